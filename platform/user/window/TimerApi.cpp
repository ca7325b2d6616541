// Timers: per thread, on the process clock, coalesced.
#include "platform/base/core/Error.h"
#include "platform/base/process/Module.h"
#include "platform/user/window/Timer.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;

// Sets or restarts a timer on the calling thread's queue. A window timer is keyed by (hWnd,
// nIDEvent), and only the thread that owns the window may set it. A thread timer (null hWnd) whose
// id is not already on this thread's queue is stored under a fresh id from the queue's counter,
// not under nIDEvent.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  if (hWnd) {
    WindowObject* w = FindWindowObject(hWnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  // Out-of-range periods are clamped, not refused: 0 becomes USER_TIMER_MINIMUM (10), and anything
  // above USER_TIMER_MAXIMUM becomes that maximum.
  if (uElapse < USER_TIMER_MINIMUM) uElapse = USER_TIMER_MINIMUM;
  if (uElapse > USER_TIMER_MAXIMUM) uElapse = USER_TIMER_MAXIMUM;
  UINT_PTR id = nIDEvent;
  TimerEntry* existing = nullptr;
  for (TimerEntry& t : queue->timers) {
    if (t.hwnd == hWnd && t.id == id) existing = &t;
  }
  if (!hWnd && !existing) id = queue->nextThreadTimerId++;
  TimerEntry entry;
  entry.hwnd = hWnd;
  entry.id = id;
  entry.elapse = uElapse;
  entry.proc = lpTimerFunc;
  // The whole entry is rewritten on a reset, so a restarted timer's next due time counts from this
  // call.
  entry.due = Now() + uElapse;
  if (existing) {
    *existing = entry;  // same window and id: the timer starts over
  } else {
    queue->timers.push_back(entry);
  }
  queue->Wake();
  if (!hWnd) return id;
  // A window timer reports its id, with id 0 reported as 1 so the call still reads as success. A
  // thread timer reports the id it was stored under, which is the one KillTimer must be given.
  return id ? id : 1;
}

// Removes only a timer on the calling thread's own queue that matches both hWnd and uIDEvent. A
// timer set from another thread is not found, and no match fails with ERROR_INVALID_PARAMETER.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  Guard guard = UserLock::Acquire();
  if (hWnd) {
    WindowObject* w = FindWindowObject(hWnd);
    if (!w || w->threadId != GetCurrentThreadId()) {
      SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
  }
  ThreadQueue* queue = ThreadQueue::Current();
  for (auto it = queue->timers.begin(); it != queue->timers.end(); ++it) {
    if (it->hwnd == hWnd && it->id == uIDEvent) {
      queue->timers.erase(it);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
