/*
 * Carries out positioning and show commands on the window's owning thread. Each step takes the
 * user lock only briefly to read or write the window record and lets it go before sending
 * messages, so the procedure may call back in; every reacquisition looks the handle up again
 * because the window may have been destroyed meanwhile. SetWindowPosOnOwner is the core:
 * WM_WINDOWPOSCHANGING, then z-order, rectangle and visibility, backend sync, WM_NCCALCSIZE,
 * invalidation and WM_WINDOWPOSCHANGED. The show commands take a ShowFacts snapshot, set the
 * minimise or maximise bits (saving the normal rectangle) and then call it.
 */
#include "platform/user/window/WindowPosOps.h"

#include <algorithm>

#include "platform/user/window/ActivationOps.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/Monitor.h"
#include "platform/user/window/PaintOps.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowHelpers.h"
#include "platform/user/window/ZOrder.h"

namespace platform::user {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Hidden wins over minimised, which wins over maximised.
backend::ShowState ShowStateOf(const WindowObject* w) {
  if (!w->Visible()) return backend::ShowState::Hidden;
  if (w->style & WS_MINIMIZE) return backend::ShowState::Minimized;
  if (w->style & WS_MAXIMIZE) return backend::ShowState::Maximized;
  return backend::ShowState::Normal;
}

// Lock held: mirrors a top-level window's state into the backend.
void SyncSurface(WindowObject* w) {
  backend::Backend* b = ActiveBackend();
  // Windows with no backend surface have nothing to mirror.
  if (!b || !w->surface) return;
  b->MoveSurface(w->surface, w->rect);
  b->SetTopmost(w->surface, (w->exStyle & WS_EX_TOPMOST) != 0);
  b->SetShowState(w->surface, ShowStateOf(w));
}

// Lock held: the windows `owner` owns follow it into or out of the topmost band.
void SyncOwnedTopmost(const WindowObject* owner) {
  backend::Backend* b = ActiveBackend();
  if (!b) return;
  // Recurses down the ownership chain so windows owned by owned windows are updated too; each
  // surface takes its own WS_EX_TOPMOST bit.
  for (WindowObject* s : OwnedWindows(owner)) {
    if (s->surface) b->SetTopmost(s->surface, (s->exStyle & WS_EX_TOPMOST) != 0);
    SyncOwnedTopmost(s);
  }
}

// Example: rect (10,20)-(110,220) with client (2,3)-(98,197) gives (12,23)-(108,217) in parent
// coordinates.
RECT ClientInParent(const WindowObject* w) {
  return RECT{w->rect.left + w->client.left, w->rect.top + w->client.top, w->rect.left + w->client.right,
              w->rect.top + w->client.bottom};
}

}  // namespace

BOOL SetWindowPosOnOwner(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  // pos is what WM_WINDOWPOSCHANGING may rewrite; everything after that message uses its values,
  // not the arguments.
  WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
  RECT oldRect;
  RECT oldClient;
  bool wasVisible;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hwnd);
    // The desktop cannot be positioned; an unknown handle also fails here.
    if (!w || IsDesktop(w)) return FALSE;
    oldRect = w->rect;
    oldClient = ClientInParent(w);
    wasVisible = w->Visible();
    // NOMOVE and NOSIZE are resolved to the current values before the changing message, so the
    // procedure sees a full rectangle.
    if (flags & SWP_NOMOVE) {
      pos.x = oldRect.left;
      pos.y = oldRect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = oldRect.right - oldRect.left;
      pos.cy = oldRect.bottom - oldRect.top;
    }
  }
  // Sent without the lock: the procedure may call back in or destroy the window.
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageInternal(hwnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&pos));
  // Negative sizes from the caller or the procedure are clamped: cx=-5 gives a zero-width
  // rectangle.
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);
  const RECT newRect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  // Only width and height are compared; a pure move leaves this false.
  const bool sizeChanged = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                           (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
  bool isChild;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hwnd);
    // The window may have been destroyed while WM_WINDOWPOSCHANGING ran.
    if (!w) return FALSE;
    isChild = w->IsChild();
    // Hiding keeps the window's place: ShowWindow names no place, and a hidden
    // window's place matters only once it shows, which raises it.
    const bool hideInPlace = (pos.flags & SWP_HIDEWINDOW) && pos.hwndInsertAfter == HWND_TOP;
    if (!(pos.flags & SWP_NOZORDER) && !hideInPlace) ZOrder::Place(w, pos.hwndInsertAfter);
    w->rect = newRect;
    if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~DWORD(WS_VISIBLE);
    if (sizeChanged) {
      // Until WM_NCCALCSIZE answers, the client area is the whole window.
      w->client = RECT{0, 0, newRect.right - newRect.left, newRect.bottom - newRect.top};
    }
    // Backend surface, owned windows' topmost state and stacking are synced while the lock still
    // holds the new state.
    SyncSurface(w);
    if (w->IsTopLevel()) {
      SyncOwnedTopmost(w);
      SyncStacking();
    }
  }
  // A frame change alone also asks the procedure to recompute the client area.
  if (sizeChanged || (pos.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &pos;
    SendMessageInternal(hwnd, WM_NCCALCSIZE, TRUE, LPARAM(&params));
    Guard guard = UserLock::Acquire();
    if (WindowObject* w = FindWindowObject(hwnd)) {
      const RECT& c = params.rgrc[0];
      // The procedure answers in parent coordinates; subtracting the new window origin gives
      // window coordinates, e.g. newRect.left 100 and answer 104 give client.left 4.
      w->client = RECT{c.left - newRect.left, c.top - newRect.top, c.right - newRect.left, c.bottom - newRect.top};
    }
  }
  bool nowVisible;
  RECT newClient;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hwnd);
    if (!w) return FALSE;
    nowVisible = w->Visible();
    newClient = ClientInParent(w);
    const bool shown = nowVisible && !wasVisible;
    const bool clientResized = (newClient.right - newClient.left) != (oldClient.right - oldClient.left) ||
                               (newClient.bottom - newClient.top) != (oldClient.bottom - oldClient.top);
    // Redraws the window and its descendants when it appeared, its client area changed size or its
    // frame changed, unless SWP_NOREDRAW.
    if (!(pos.flags & SWP_NOREDRAW) && (shown || clientResized || (pos.flags & SWP_FRAMECHANGED))) {
      InvalidateWindowTree(w, true);
    }
    // A child that hid or moved uncovers part of its parent, given by the old rectangle in the
    // parent's client coordinates; nothing is done if it was hidden before and after.
    if (isChild && w->parent && (!nowVisible || !SameRect(oldRect, newRect)) && (wasVisible || nowVisible)) {
      InvalidateParentArea(w->parent, oldRect);
    }
    // The root's top-level image is resized whenever this window's client size changed or it
    // appeared.
    if (clientResized || shown) ResizeTopLevelImage(RootOf(w));
    // Windows below a top-level window that went away or moved show again: they repaint.
    if (!isChild && wasVisible && (!nowVisible || !SameRect(oldRect, newRect))) InvalidateUncovered(w, oldRect);
  }
  UINT changedFlags = pos.flags;
  // These flags tell the receiver of WM_WINDOWPOSCHANGED whether the client area moved or resized.
  if (newClient.left == oldClient.left && newClient.top == oldClient.top) changedFlags |= SWP_NOCLIENTMOVE;
  if ((newClient.right - newClient.left) == (oldClient.right - oldClient.left) &&
      (newClient.bottom - newClient.top) == (oldClient.bottom - oldClient.top) && !(flags & SWP_STATECHANGED)) {
    changedFlags |= SWP_NOCLIENTSIZE;
  }
  if (!(changedFlags & SWP_NOCLIENTSIZE)) {
    // The default procedure's WM_SIZE below is the window's first one.
    Guard guard = UserLock::Acquire();
    if (WindowObject* w = FindWindowObject(hwnd)) w->sizePending = false;
  }
  // Only a visible top-level window without SWP_NOACTIVATE is activated, before the changed
  // message is sent.
  if (!isChild && nowVisible && !(pos.flags & SWP_NOACTIVATE)) ActivateWindow(hwnd, WA_ACTIVE);
  WINDOWPOS changed = pos;
  changed.flags = changedFlags;
  SendMessageInternal(hwnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&changed));
  // A top-level window that was visible and now is hidden hands activation on after
  // WM_WINDOWPOSCHANGED.
  if (!isChild && wasVisible && !nowVisible) ActivateAfter(hwnd);
  return TRUE;
}

// Defaults: the maximised size is the monitor's full size at its top-left corner (ptMaxPosition is
// relative to the monitor, as Maximize adds its origin); tracking limits come from system metrics,
// and the procedure may rewrite any of them.
MINMAXINFO QueryMinMaxInfo(HWND hwnd, RECT* monitorRect) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
  mmi.ptMaxPosition = POINT{0, 0};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageInternal(hwnd, WM_GETMINMAXINFO, 0, LPARAM(&mmi));
  if (monitorRect) *monitorRect = info.rcMonitor;
  return mmi;
}

namespace {

// Snapshot taken under the lock so the show steps can decide without holding it; valid stays false
// for an unknown handle or the desktop.
struct ShowFacts {
  bool valid = false;
  bool visible = false;
  bool child = false;
  bool minimized = false;
  bool maximized = false;
  RECT rect{};
  RECT normal{};
  bool restoreToMaximized = false;
};

ShowFacts Facts(HWND hwnd) {
  ShowFacts facts;
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  if (!w || IsDesktop(w)) return facts;
  facts.valid = true;
  facts.visible = w->Visible();
  facts.child = w->IsChild();
  facts.minimized = (w->style & WS_MINIMIZE) != 0;
  facts.maximized = (w->style & WS_MAXIMIZE) != 0;
  facts.rect = w->rect;
  // Falls back to the current rectangle when none was saved, so Restore always has a rectangle to
  // go to.
  facts.normal = w->hasNormalRect ? w->normalRect : w->rect;
  facts.restoreToMaximized = w->restoreToMaximized;
  return facts;
}

// The normal rectangle is saved only when asked and while the window is in neither state, so going
// from maximised to minimised keeps the pre-maximise rectangle.
void SetStateBits(HWND hwnd, DWORD set, DWORD clear, bool saveNormal) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  if (!w) return;
  if (saveNormal && !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    w->normalRect = w->rect;
    w->hasNormalRect = true;
  }
  w->style = (w->style | set) & ~clear;
}

void Maximize(HWND hwnd, bool activate) {
  const ShowFacts facts = Facts(hwnd);
  RECT monitor;
  const MINMAXINFO mmi = QueryMinMaxInfo(hwnd, &monitor);
  // Example: a 1920x1080 monitor with a max track of 1600x1200 gives 1600x1080.
  const int cx = std::min(mmi.ptMaxSize.x, mmi.ptMaxTrackSize.x);
  const int cy = std::min(mmi.ptMaxSize.y, mmi.ptMaxTrackSize.y);
  // WM_SHOWWINDOW goes out only when the window was hidden; Minimize, Restore and Show do the
  // same.
  if (!facts.visible) SendMessageInternal(hwnd, WM_SHOWWINDOW, TRUE, 0);
  SetStateBits(hwnd, WS_MAXIMIZE, WS_MINIMIZE, true);
  UINT flags = SWP_NOZORDER | SWP_FRAMECHANGED | SWP_STATECHANGED | SWP_SHOWWINDOW;
  // Children never take activation.
  if (!activate || facts.child) flags |= SWP_NOACTIVATE;
  SetWindowPosOnOwner(hwnd, nullptr, monitor.left + mmi.ptMaxPosition.x, monitor.top + mmi.ptMaxPosition.y, cx, cy,
                      flags);
}

void Minimize(HWND hwnd, bool activateNext) {
  const ShowFacts facts = Facts(hwnd);
  if (!facts.visible) SendMessageInternal(hwnd, WM_SHOWWINDOW, TRUE, 0);
  {
    Guard guard = UserLock::Acquire();
    // Remembers a minimise from the maximised state so the next restore maximises again.
    if (WindowObject* w = FindWindowObject(hwnd)) w->restoreToMaximized = facts.maximized;
  }
  SetStateBits(hwnd, WS_MINIMIZE, WS_MAXIMIZE, !facts.maximized);
  // Rectangle stays as it is; the state bits, frame recalculation and redraw do the work.
  SetWindowPosOnOwner(hwnd, nullptr, 0, 0, 0, 0,
                      SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_STATECHANGED |
                          SWP_SHOWWINDOW);
  if (activateNext && !facts.child) ActivateAfter(hwnd);
}

void Restore(HWND hwnd, bool activate) {
  const ShowFacts facts = Facts(hwnd);
  // A window minimised from maximised goes back to maximised instead of its normal rectangle.
  if (facts.minimized && facts.restoreToMaximized) {
    Maximize(hwnd, activate);
    return;
  }
  if (!facts.visible) SendMessageInternal(hwnd, WM_SHOWWINDOW, TRUE, 0);
  SetStateBits(hwnd, 0, WS_MINIMIZE | WS_MAXIMIZE, false);
  {
    Guard guard = UserLock::Acquire();
    if (WindowObject* w = FindWindowObject(hwnd)) w->restoreToMaximized = false;
  }
  UINT flags = SWP_NOZORDER | SWP_FRAMECHANGED | SWP_STATECHANGED | SWP_SHOWWINDOW;
  if (!activate || facts.child) flags |= SWP_NOACTIVATE;
  const RECT& r = facts.normal;
  SetWindowPosOnOwner(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
}

void Show(HWND hwnd, bool activate) {
  const ShowFacts facts = Facts(hwnd);
  if (!facts.visible) SendMessageInternal(hwnd, WM_SHOWWINDOW, TRUE, 0);
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
  if (facts.child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  if (!activate) flags |= SWP_NOACTIVATE;
  // A visible window that must not be activated needs nothing more, so SW_SHOWNA on it sends no
  // messages.
  if (facts.visible && (flags & SWP_NOACTIVATE)) return;
  SetWindowPosOnOwner(hwnd, nullptr, 0, 0, 0, 0, flags);
}

}  // namespace

// Clears sizePending first so later shows skip it; a minimised window's WM_SIZE carries no size,
// and WM_MOVE carries the client origin in the parent's coordinates.
void SendFirstSizeAndMove(HWND hwnd) {
  RECT client;
  RECT rect;
  DWORD style;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hwnd);
    if (!w) return;
    w->sizePending = false;
    client = w->client;
    rect = w->rect;
    style = w->style;
  }
  if (style & WS_MINIMIZE) {
    SendMessageInternal(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  } else {
    const WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageInternal(hwnd, WM_SIZE, kind, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  }
  SendMessageInternal(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left + client.left, rect.top + client.top));
}

namespace {

bool SizePending(HWND hwnd) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  return w && w->sizePending;
}

BOOL ShowWindowCommand(HWND hwnd, int command, const ShowFacts& facts) {
  switch (command) {
    case SW_HIDE:
      // Hiding a hidden window sends nothing and returns FALSE.
      if (!facts.visible) return FALSE;
      SendMessageInternal(hwnd, WM_SHOWWINDOW, FALSE, 0);
      // Only the active window's hiding moves activation and the z-order.
      SetWindowPosOnOwner(hwnd, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW |
                              (facts.child || ::GetActiveWindow() != hwnd ? SWP_NOACTIVATE | SWP_NOZORDER : 0));
      break;
    case SW_SHOWMAXIMIZED:
      Maximize(hwnd, true);
      break;
    case SW_MINIMIZE:
      Minimize(hwnd, true);
      break;
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      Minimize(hwnd, false);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE:
      // These commands restore only a minimised or maximised window; otherwise they just show it.
      if (facts.minimized || facts.maximized) {
        Restore(hwnd, command != SW_SHOWNOACTIVATE);
      } else {
        Show(hwnd, command != SW_SHOWNOACTIVATE);
      }
      break;
    case SW_SHOWNA:
      Show(hwnd, false);
      break;
    case SW_SHOW:
    default:
      Show(hwnd, true);
      break;
  }
  // The answer is the visibility before the command, not success.
  return facts.visible ? TRUE : FALSE;
}

}  // namespace

BOOL ShowWindowOnOwner(HWND hwnd, int command) {
  const ShowFacts facts = Facts(hwnd);
  if (!facts.valid) return FALSE;
  const BOOL answer = ShowWindowCommand(hwnd, command, facts);
  // A window still owed its first WM_SIZE and WM_MOVE gets them after any command but SW_HIDE,
  // once the new state is in place.
  if (command != SW_HIDE && SizePending(hwnd)) SendFirstSizeAndMove(hwnd);
  return answer;
}

}  // namespace platform::user
