/*
 * Takes input events from the backend, updates the shared desktop state under the user lock and
 * queues a RawInput on the thread queue that should translate it. Pointer events go to the capture
 * window, or else to the window under the pointer. Wheel, key and text events go to the foreground
 * window's queue, or to the window the keyboard was returned to. Each RawInput carries a copy of
 * the key-state array and a timestamp taken when it was routed, so later translation sees the
 * state at event time. Focus and stacking notices update the foreground fields and the z-order,
 * and deactivation after focus leaves runs on the window's owner thread.
 */
#include "platform/user/window/InputRouter.h"

#include <cstdlib>

#include "platform/user/window/ActivationOps.h"
#include "platform/user/window/DesktopState.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/KeyboardLayout.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/QueueRegistry.h"
#include "platform/user/window/WindowHelpers.h"
#include "platform/user/window/ZOrder.h"

namespace platform::user {
namespace {

// Lock held: leave and hover bookkeeping for every thread after the pointer moved.
void UpdateTracking(POINT screen, WindowObject* under) {
  // Walks every registered thread queue, since any thread may be tracking a window, not just the
  // one under the pointer.
  for (ThreadQueue* queue : QueueRegistry::Instance().Queues()) {
    MouseTracking& tracking = queue->tracking;
    if (!tracking.hwnd) continue;
    // Leaving counts only the exact window tracked: a pointer now over another window, a child
    // included, or over no window posts the leave message once and clears the tracking.
    if ((tracking.flags & TME_LEAVE) && (!under || under->handle != tracking.hwnd)) {
      const UINT message = (tracking.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
      queue->Post(MakeMessage(tracking.hwnd, message, 0, 0));
      tracking = MouseTracking{};
      continue;
    }
    // Hover tracking restarts its timer when the pointer drifts more than 2 pixels from the anchor
    // on either axis: with anchor (100,100), a move to (102,101) keeps it, while a move to
    // (103,100) resets anchor and time and wakes the queue.
    if ((tracking.flags & TME_HOVER) &&
        (std::abs(screen.x - tracking.anchor.x) > 2 || std::abs(screen.y - tracking.anchor.y) > 2)) {
      tracking.anchor = screen;
      tracking.anchorTime = Now();
      queue->Wake();
    }
  }
}

UINT ButtonMessage(backend::MouseButton button, bool down) {
  switch (button) {
    case backend::MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case backend::MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case backend::MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return 0;
}

int ButtonKey(backend::MouseButton button) {
  switch (button) {
    case backend::MouseButton::Left: return VK_LBUTTON;
    case backend::MouseButton::Right: return VK_RBUTTON;
    case backend::MouseButton::Middle: return VK_MBUTTON;
  }
  return 0;
}

// Lock held.
ThreadQueue* ForegroundQueue() {
  const DesktopState& desk = DesktopState::Instance();
  // Falls back to the window the keyboard was returned to while no foreground is set; null when
  // neither handle names a live window, and callers then drop the input.
  WindowObject* w = FindWindowObject(desk.foreground ? desk.foreground : desk.keyboardReturnedTo);
  return w ? w->queue : nullptr;
}

// Key-state byte: bit 0x80 is held, bit 0x01 is the toggle. The toggle flips only on an up-to-down
// change, so auto-repeat presses leave it alone: Caps Lock at 0x00 becomes 0x81 on press, stays
// 0x81 on repeat, becomes 0x01 on release and 0x80 on the next press. Codes above 255 are ignored.
void SetKey(std::array<BYTE, 256>& keys, UINT vk, bool down) {
  if (vk > 255) return;
  if (down) {
    if (!(keys[vk] & 0x80)) keys[vk] ^= 0x01;  // the toggle flips on each press
    keys[vk] |= 0x80;
  } else {
    keys[vk] &= 0x7F;
  }
}

}  // namespace

InputRouter& InputRouter::Instance() {
  // Allocated once and never deleted, so the router outlives static destruction at program exit.
  static InputRouter* router = new InputRouter;
  return *router;
}

void InputRouter::RouteMouse(UINT message, POINT screen) {
  Guard guard = UserLock::Acquire();
  DesktopState& desk = DesktopState::Instance();
  desk.cursor = screen;
  // Hit-tested even while something holds the capture, because leave tracking needs the window
  // actually under the pointer.
  WindowObject* under = WindowAtPoint(screen);
  if (message == WM_MOUSEMOVE) UpdateTracking(screen, under);
  // A capture window takes every mouse message regardless of position; with no capture and no
  // window under the pointer the event is dropped.
  WindowObject* target = FindWindowObject(desk.capture);
  if (!target) target = under;
  if (!target) return;
  RawInput raw;
  raw.kind = InputKind::Mouse;
  raw.mouseMessage = message;
  raw.screen = screen;
  raw.target = target->handle;
  // The key-state snapshot and time travel with the input; the translating thread later uses them
  // for MK_ flags and for the thread's own key state.
  raw.keys = desk.keys;
  raw.time = DWORD(Now());
  // Queued on the target window's own thread, which does hit testing and activation when it
  // retrieves the input.
  target->queue->AddInput(std::move(raw));
}

void InputRouter::PointerMoved(POINT screen) { RouteMouse(WM_MOUSEMOVE, screen); }

void InputRouter::ButtonChanged(backend::MouseButton button, bool down, POINT screen) {
  {
    Guard guard = UserLock::Acquire();
    // Updated in its own lock scope before routing, so the routed snapshot already shows the
    // change: a left-button down carries MK_LBUTTON.
    SetKey(DesktopState::Instance().keys, UINT(ButtonKey(button)), down);
  }
  RouteMouse(ButtonMessage(button, down), screen);
}

void InputRouter::WheelTurned(int delta, POINT screen) {
  Guard guard = UserLock::Acquire();
  DesktopState& desk = DesktopState::Instance();
  // Wheel input follows the keyboard to the foreground thread, not to the window under the
  // pointer; the translator aims it at that thread's focus window.
  ThreadQueue* queue = ForegroundQueue();
  if (!queue) return;
  RawInput raw;
  raw.kind = InputKind::Wheel;
  raw.screen = screen;
  raw.wheelDelta = delta;
  raw.keys = desk.keys;
  raw.time = DWORD(Now());
  queue->AddInput(std::move(raw));
}

void InputRouter::KeyChanged(UINT vk, bool down, const std::wstring& text) {
  Guard guard = UserLock::Acquire();
  DesktopState& desk = DesktopState::Instance();
  // Computed before SetKey, which always leaves the held bit set on a press; a press while the bit
  // was already set is an auto-repeat.
  const bool repeat = down && vk < 256 && (desk.keys[vk] & 0x80);
  SetKey(desk.keys, vk, down);
  ThreadQueue* queue = ForegroundQueue();
  if (!queue) return;
  RawInput raw;
  raw.kind = InputKind::Key;
  raw.vk = vk;
  raw.down = down;
  raw.repeat = repeat;
  raw.keys = desk.keys;
  // A press with no backend text gets its characters from the US layout, using the state after
  // this press; releases keep whatever text the backend sent.
  raw.text = (down && text.empty()) ? KeyboardLayout::Text(vk, desk.keys) : text;
  raw.time = DWORD(Now());
  queue->AddInput(std::move(raw));
}

void InputRouter::TextCommitted(const std::wstring& text) {
  Guard guard = UserLock::Acquire();
  DesktopState& desk = DesktopState::Instance();
  ThreadQueue* queue = ForegroundQueue();
  if (!queue) return;
  // Each code unit becomes its own Char input, queued in order; an empty string queues nothing.
  for (wchar_t ch : text) {
    RawInput raw;
    raw.kind = InputKind::Char;
    raw.text = std::wstring(1, ch);
    raw.keys = desk.keys;
    raw.time = DWORD(Now());
    queue->AddInput(std::move(raw));
  }
}

void InputRouter::FocusLeftProgram() {
  HWND lost;
  {
    Guard guard = UserLock::Acquire();
    lost = DesktopState::Instance().foreground;
    // Both foreground fields are cleared so keys are dropped until focus returns; keyboardLeftFrom
    // remembers what was active, for FocusReturned.
    DesktopState::Instance().foreground = nullptr;
    DesktopState::Instance().keyboardReturnedTo = nullptr;
    if (lost) DesktopState::Instance().keyboardLeftFrom = lost;
  }
  if (!lost) return;
  // Deactivation runs on the thread owning the lost window, after the lock is let go.
  RunOnOwnerThread(lost, [lost]() -> LRESULT {
    LoseForeground(lost, nullptr);
    return 0;
  }, false);
}

void InputRouter::FocusReturned(HWND hwnd) {
  {
    Guard guard = UserLock::Acquire();
    DesktopState& desk = DesktopState::Instance();
    const HWND left = desk.keyboardLeftFrom;
    desk.keyboardLeftFrom = nullptr;
    // A desktop gives the keyboard to windows as they map, whether or not the
    // program activated them: with nothing active when the keyboard left, there is
    // nothing to give back, and a window shown without activation stays inactive.
    if (desk.foreground || !FindWindowObject(left)) return;
    // Set before the lock is released, so keys arriving before SetForegroundWindow completes
    // already route to this window's thread.
    desk.keyboardReturnedTo = hwnd;
  }
  SetForegroundWindow(hwnd);
}

void InputRouter::CloseRequested(HWND hwnd) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  // Unknown handles and the desktop are ignored; the close is posted to the window's own queue as
  // WM_SYSCOMMAND with SC_CLOSE, the same command a title-bar close sends.
  if (w && !IsDesktop(w)) w->queue->Post(MakeMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0));
}

// Posted, so the window's own thread restores it when it comes to it.
void InputRouter::RestoreRequested(HWND hwnd) { PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0); }

// The desktop's order is what the user sees, so it is the order the pointer is routed
// by: a window manager may stack otherwise than the program asked.
void InputRouter::StackingChanged(const std::vector<HWND>& topToBottom) {
  Guard guard = UserLock::Acquire();
  std::vector<WindowObject*> windows;
  for (HWND hwnd : topToBottom) {
    WindowObject* w = FindWindowObject(hwnd);
    // Handles no longer known, child windows and windows being torn down are skipped; the rest
    // keep the desktop's top-to-bottom order.
    if (w && w->IsTopLevel() && !w->Gone()) windows.push_back(w);
  }
  ZOrder::FollowDesktop(windows);
}

}  // namespace platform::user
