#pragma once
// A plain window of the calling thread for as long as the object lives: the thread then
// owns a window, as the program's window threads do.
#include "platform/win32.h"

namespace test_support {

class ThreadWindow {
 public:
  ThreadWindow();
  ~ThreadWindow();
  ThreadWindow(const ThreadWindow&) = delete;
  ThreadWindow& operator=(const ThreadWindow&) = delete;

  HWND get() const { return m_hwnd; }

 private:
  HWND m_hwnd;
};

}  // namespace test_support
