#pragma once
// The end a signal asks for (SIGTERM, SIGINT, SIGHUP), taken on the thread that owns the
// program's windows, as the program's own exit ends: the last steps it was given (the
// exit records, once the main frame ran) on a worker within the exit's budget while this
// thread serves its messages, the log's last lines, then ExitProcess, whose hooks remove
// the temporary downloads and write the logs out. A second signal while those steps run
// ends it at once.
#include <functional>

#include "platform/win32.h"

class SignalEnd {
 public:
  // On the window thread, once the log is open.
  SignalEnd();
  ~SignalEnd();
  SignalEnd(const SignalEnd&) = delete;
  SignalEnd& operator=(const SignalEnd&) = delete;

  void SetLastSteps(std::function<void()> steps) { m_lastSteps = std::move(steps); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void End(int signal);

  HWND m_hwnd = nullptr;
  std::function<void()> m_lastSteps;
  bool m_ending = false;
};
