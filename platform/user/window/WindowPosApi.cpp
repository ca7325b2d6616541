// Geometry and show state; calls on another thread's window run on that thread.
#include "platform/backend/registry/BackendRegistry.h"
#include "platform/backend/ForeignWindows.h"
#include "platform/base/core/Error.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowHelpers.h"
#include "platform/user/window/WindowPos.h"
#include "platform/user/window/WindowPosOps.h"

using namespace platform::user;

// SWP_ASYNCWINDOWPOS is stripped before the owner sees the flags and only chooses whether to wait;
// without waiting the call reports TRUE once RunOnOwnerThread set ran, not the owner's result.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  bool ran = false;
  const bool wait = !(uFlags & SWP_ASYNCWINDOWPOS);
  const UINT flags = uFlags & ~UINT(SWP_ASYNCWINDOWPOS);
  const LRESULT result = RunOnOwnerThread(hWnd, [=]() -> LRESULT {
    return SetWindowPosOnOwner(hWnd, hWndInsertAfter, X, Y, cx, cy, flags);
  }, wait, &ran);
  if (!ran) return FALSE;
  return wait ? BOOL(result) : TRUE;
}

// Z-order and activation are kept; bRepaint FALSE becomes SWP_NOREDRAW, which stops the window
// tree from being invalidated.
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!bRepaint) flags |= SWP_NOREDRAW;
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, flags);
}

namespace {

// Another process's window (the single-instance restore) can only be restored, and
// only the desktop can do it.
BOOL ShowForeignWindow(HWND hWnd, int nCmdShow) {
  auto* desktop = dynamic_cast<platform::backend::ForeignWindows*>(platform::backend::BackendRegistry::Active());
  if (!desktop || nCmdShow != SW_RESTORE) return FALSE;
  return desktop->RestoreForeignWindow(hWnd) ? TRUE : FALSE;
}

}  // namespace

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  // Another process's handle has no record in the local table, so it goes to the backend, which
  // accepts only SW_RESTORE.
  if (platform::backend::ForeignWindows::IsForeignHandle(hWnd)) return ShowForeignWindow(hWnd, nCmdShow);
  bool ran = false;
  const LRESULT result =
      RunOnOwnerThread(hWnd, [=]() -> LRESULT { return ShowWindowOnOwner(hWnd, nCmdShow); }, true, &ran);
  // The owner's answer is whether the window was visible before the command, not whether the
  // command succeeded.
  return ran ? BOOL(result) : FALSE;
}

// Raises without moving or sizing; a visible top-level window is also activated, since
// SWP_NOACTIVATE is not passed.
BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  return WithWindow(hWnd, FALSE, [lpRect](WindowObject* w) {
    *lpRect = ScreenRectOf(w);
    return TRUE;
  });
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  return WithWindow(hWnd, FALSE, [lpRect](WindowObject* w) {
    *lpRect = IsDesktop(w) ? RECT{0, 0, w->Width(), w->Height()} : RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
  });
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  return WithWindow(hWnd, FALSE, [lpPoint](WindowObject* w) {
    // Adds the screen position of the client origin; ScreenToClient below subtracts the same
    // origin, so the two undo each other.
    const POINT origin = ClientOriginOnScreen(w);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
  });
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  return WithWindow(hWnd, FALSE, [lpPoint](WindowObject* w) {
    const POINT origin = ClientOriginOnScreen(w);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
  });
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  Guard guard = UserLock::Acquire();
  // A null handle stands for the desktop, so points can be mapped to or from screen coordinates.
  WindowObject* from = hWndFrom ? FindWindowObject(hWndFrom) : Desktop();
  WindowObject* to = hWndTo ? FindWindowObject(hWndTo) : Desktop();
  if (!from || !to) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const POINT a = ClientOriginOnScreen(from);
  const POINT b = ClientOriginOnScreen(to);
  // Example: a source client origin at (100,50) and a target at (30,20) give dx=70, dy=30, added
  // to every point.
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  // A null array still yields the offset without touching memory.
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  // Low word is the horizontal offset, high word the vertical one, each cut to 16 bits.
  return MAKELONG(WORD(dx), WORD(dy));
}

// No window has a system frame here: the client area is the whole window.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD, BOOL, DWORD) { return lpRect ? TRUE : FALSE; }

// Forwards with no extended style; since there is no frame the rectangle is returned unchanged.
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
  return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  if (!lpwndpl) return FALSE;
  return WithWindow(hWnd, FALSE, [lpwndpl](WindowObject* w) {
    lpwndpl->flags = 0;
    // Minimised wins over maximised, then visibility decides between normal and hidden.
    lpwndpl->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                       : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                       : w->Visible()             ? SW_SHOWNORMAL
                                                  : SW_HIDE;
    // Minimised and maximised positions are not tracked and always read as (-1,-1).
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    // Only a minimised or maximised window with a saved normal rectangle reports something other
    // than its current rectangle.
    lpwndpl->rcNormalPosition =
        (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) && w->hasNormalRect ? w->normalRect : w->rect;
    return TRUE;
  });
}

HWND WindowFromPoint(POINT Point) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = WindowAtPoint(Point);
  return w ? w->handle : nullptr;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  return WithWindow(hWndParent, HWND(nullptr), [hWndParent, Point](WindowObject* parent) -> HWND {
    // Point is in the parent's client coordinates; a point outside gives null rather than the
    // parent.
    if (Point.x < 0 || Point.y < 0 || Point.x >= parent->ClientWidth() || Point.y >= parent->ClientHeight()) {
      return nullptr;
    }
    // children is kept topmost first, so the first child whose rectangle holds the point wins,
    // whatever its visibility.
    for (WindowObject* child : parent->children) {
      const RECT& r = child->rect;
      if (Point.x >= r.left && Point.x < r.right && Point.y >= r.top && Point.y < r.bottom) return child->handle;
    }
    // No child covers the point, so the parent itself is the answer.
    return hWndParent;
  });
}
