// Key state, capture, mouse tracking and the pointer.
#include "platform/base/core/Error.h"
#include "platform/base/process/Module.h"
#include "platform/user/window/DesktopState.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;
namespace backend = platform::backend;

namespace {

// Turns a key byte into GetKeyState form: the down bit gives 0x8000, which is negative as a SHORT,
// and the toggle bit gives 1, so 0x81 becomes 0x8001.
SHORT StateOf(BYTE value) { return SHORT(((value & 0x80) ? 0x8000 : 0) | (value & 0x01)); }

}  // namespace

// Reads the calling thread's key state, not the process-wide array that GetAsyncKeyState reads;
// keys outside 0 to 255 give 0.
SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  return StateOf(queue->keys[size_t(nVirtKey)]);
}

SHORT GetAsyncKeyState(int vKey) {
  if (vKey < 0 || vKey > 255) return 0;
  Guard guard = UserLock::Acquire();
  // Only the down bit is reported; the toggle bit is not.
  return SHORT((DesktopState::Instance().keys[size_t(vKey)] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) return FALSE;
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  for (size_t i = 0; i < 256; ++i) lpKeyState[i] = queue->keys[i];
  return TRUE;
}

HWND SetCapture(HWND hWnd) {
  HWND previous;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hWnd);
    // Only a window of the calling thread, and not the desktop, can take the capture; another
    // thread's window fails with ERROR_ACCESS_DENIED and an unknown handle with
    // ERROR_INVALID_WINDOW_HANDLE.
    if (!w || IsDesktop(w) || w->threadId != GetCurrentThreadId()) {
      SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    DesktopState& desk = DesktopState::Instance();
    previous = desk.capture;
    // Capturing again with the window that already holds the capture sends no message.
    if (previous == hWnd) return previous;
    desk.capture = hWnd;
    // The pointer grab goes to the surface of the window's root.
    if (backend::Backend* b = ActiveBackend()) b->GrabPointer(RootOf(w)->surface);
  }
  // WM_CAPTURECHANGED goes to the losing window after the lock is released, with the new capture
  // in lParam.
  if (previous) SendMessageInternal(previous, WM_CAPTURECHANGED, 0, LPARAM(hWnd));
  // Only a capture of this thread is reported back to it.
  return IsCallingThreadOwner(previous) ? previous : nullptr;
}

BOOL ReleaseCapture() {
  HWND previous;
  {
    Guard guard = UserLock::Acquire();
    DesktopState& desk = DesktopState::Instance();
    WindowObject* w = FindWindowObject(desk.capture);
    // No capture, or a capture held by another thread, is left alone and the call still succeeds.
    if (!w || w->threadId != GetCurrentThreadId()) return TRUE;
    previous = desk.capture;
    desk.capture = nullptr;
    if (backend::Backend* b = ActiveBackend()) b->UngrabPointer();
  }
  SendMessageInternal(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(DesktopState::Instance().capture);
  // Another thread's capture reads as null.
  return w && w->threadId == GetCurrentThreadId() ? w->handle : nullptr;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  if (!lpEventTrack || lpEventTrack->cbSize < sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::Current();
  MouseTracking& tracking = queue->tracking;
  const DWORD flags = lpEventTrack->dwFlags;
  // TME_QUERY fills in the current tracking and changes nothing; the flags read 0 when no window
  // is tracked.
  if (flags & TME_QUERY) {
    lpEventTrack->dwFlags = tracking.hwnd ? tracking.flags : 0;
    lpEventTrack->hwndTrack = tracking.hwnd;
    lpEventTrack->dwHoverTime = tracking.hoverTime;
    return TRUE;
  }
  WindowObject* w = FindWindowObject(lpEventTrack->hwndTrack);
  if (!w || w->threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD kinds = flags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
  // Cancel clears only the named kinds, and only for the tracked window; once neither hover nor
  // leave remains the tracking is reset.
  if (flags & TME_CANCEL) {
    if (tracking.hwnd == w->handle) {
      tracking.flags &= ~kinds;
      if (!(tracking.flags & (TME_HOVER | TME_LEAVE))) tracking = MouseTracking{};
    }
    return TRUE;
  }
  const DesktopState& desk = DesktopState::Instance();
  // One window is tracked per thread: asking for a different one drops what was tracked before.
  if (tracking.hwnd != w->handle) tracking = MouseTracking{};
  tracking.hwnd = w->handle;
  tracking.flags |= kinds;
  if (flags & TME_HOVER) {
    // HOVER_DEFAULT means 400 milliseconds; the hover is timed from the pointer's place and the
    // time now.
    tracking.hoverTime = lpEventTrack->dwHoverTime == HOVER_DEFAULT ? 400 : lpEventTrack->dwHoverTime;
    tracking.anchor = desk.cursor;
    tracking.anchorTime = Now();
  }
  // Asked while the pointer is already elsewhere: the leave comes at once.
  WindowObject* under = WindowAtPoint(desk.cursor);
  if ((flags & TME_LEAVE) && under != w) {
    // The leave is posted and the tracking ends, so the caller must ask for TME_LEAVE again to
    // hear of a later leave.
    queue->Post(MakeMessage(w->handle, (flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0));
    tracking = MouseTracking{};
  }
  // Wakes the thread's queue so a waiting message loop sees the posted leave or the new tracking.
  queue->Wake();
  return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) { return TrackMouseEvent(lpEventTrack); }

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  Guard guard = UserLock::Acquire();
  *lpPoint = DesktopState::Instance().cursor;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  Guard guard = UserLock::Acquire();
  // Only the stored position changes; the backend's pointer is not moved here.
  DesktopState::Instance().cursor = POINT{X, Y};
  return TRUE;
}

UINT GetDoubleClickTime() {
  Guard guard = UserLock::Acquire();
  return DesktopState::Instance().doubleClickTime;
}
