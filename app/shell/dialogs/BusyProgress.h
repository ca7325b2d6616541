#pragma once
// How far a job behind the busy window has come, told to the busy window from the job's
// thread: it posts, so the job never waits on the window, and it posts only when the
// shown share changes, so that ten thousand small steps make a hundred messages.
#include <atomic>
#include <cstddef>

#include "platform/win32.h"

class BusyProgress {
 public:
  // The message the busy window takes: done in wParam, of total in lParam.
  enum : UINT { WM_BUSY_PROGRESS = WM_APP + 301 };

  explicit BusyProgress(HWND hwndBusy) : m_hwndBusy(hwndBusy) {}

  void Report(std::size_t done, std::size_t total) const;

 private:
  HWND m_hwndBusy;
  mutable std::atomic<int> m_shownPercent{-1};
};
