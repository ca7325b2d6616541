/*
 * Runs on the thread that retrieves input: Next takes each raw entry queued by the router and
 * translates it once into a MSG. The result is kept in the queue, so peeking and later removal see
 * the same message. Translation may send WM_NCHITTEST, WM_MOUSEACTIVATE and WM_SETCURSOR, so the
 * user lock is let go around it and the entry is found again by serial afterwards. Mouse input
 * picks client or non-client messages from the hit code and may become a double click; keyboard,
 * wheel and char input go to the thread's focus window or, failing that, its active window.
 */
#include "platform/user/window/InputTranslator.h"

#include <cstdlib>

#include "platform/user/window/ActivationOps.h"
#include "platform/user/window/DesktopState.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/Monitor.h"
#include "platform/user/window/WindowHelpers.h"

namespace platform::user {
namespace {

// Non-client mouse messages mirror the client ones in the same order: WM_LBUTTONDOWN 0x201 minus
// 0x160 is WM_NCLBUTTONDOWN 0xA1.
const UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// Only the three buttons, Shift and Control are reported.
WPARAM MouseKeyFlags(const std::array<BYTE, 256>& keys) {
  WPARAM flags = 0;
  if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// Lock held. `message` is the down message (client or non-client) before the check.
UINT ApplyDoubleClick(HWND hwnd, UINT message, bool allowed, POINT screen, DWORD time) {
  LastClick& last = DesktopState::Instance().lastClick;
  const DWORD limit = DesktopState::Instance().doubleClickTime;
  // Near means within half the double-click rectangle on each axis: with SM_CXDOUBLECLK of 4, the
  // second click may land up to 2 pixels away.
  const bool near = std::abs(screen.x - last.screen.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(screen.y - last.screen.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // The message must match too, so the same button in the same area. The unsigned difference
  // survives the tick count wrapping: 0xFFFFFF00 followed by 0x00000010 is 272 ms apart.
  const bool second = last.valid && last.hwnd == hwnd && last.message == message &&
                      DWORD(time - DWORD(last.time)) <= limit && near;
  if (second && allowed) {
    // Cleared so a third quick click starts a new pair instead of making another double click.
    last.valid = false;
    return message + 2;  // the DBLCLK message follows its DOWN and UP
  }
  // A click that does not complete a pair, or is not allowed to, becomes the first click of the
  // next pair.
  last = LastClick{hwnd, message, screen, time, true};
  return message;
}

}  // namespace

InputTranslator::Result InputTranslator::Next(Guard& guard, ThreadQueue& queue, const MessageFilter& filter,
                                              bool remove, MSG* out) {
  // Entries are scanned in order, and the first untranslated one is translated before any later
  // entry is looked at. Translated entries the filter rejects are passed over, so later input can
  // still be taken.
  for (size_t i = 0; i < queue.input.size(); ++i) {
    RawInput& raw = queue.input[i];
    if (!raw.translated) {
      // Copied because the vector may change or reallocate while the lock is down and window
      // procedures run.
      const RawInput copy = raw;
      guard.unlock();
      MSG msg{};
      const bool delivered = Translate(queue, copy, &msg);
      guard.lock();
      // Found again by serial, as its index may have moved; if it was removed meanwhile, nothing
      // is updated. Input that goes nowhere is erased.
      for (auto it = queue.input.begin(); it != queue.input.end(); ++it) {
        if (it->serial != copy.serial) continue;
        if (delivered) {
          it->translated = true;
          it->msg = msg;
        } else {
          queue.input.erase(it);
        }
        break;
      }
      // Retry in either case: the queue must be scanned again from the start.
      return Result::Retry;
    }
    if (!filter.Matches(raw.msg.hwnd, raw.msg.message)) continue;
    *out = raw.msg;
    // Retrieval sets the thread's key state to the snapshot taken with this input.
    queue.keys = raw.keys;
    if (raw.kind == InputKind::Key && raw.down) {
      // Kept so TranslateMessage can recognize this key-down and use the backend's text for it.
      queue.lastKeyText = raw.text;
      queue.lastKeyMessage = raw.msg;
    }
    // Without removal the entry stays translated, so a later retrieval returns the same MSG
    // without sending the hit test again.
    if (remove) queue.input.erase(queue.input.begin() + long(i));
    return Result::Message;
  }
  return Result::None;
}

bool InputTranslator::Translate(ThreadQueue& queue, const RawInput& raw, MSG* out) {
  // Wheel, Char and Key input all take the keyboard path.
  if (raw.kind == InputKind::Mouse) return TranslateMouse(queue, raw, out);
  return TranslateKeyboard(queue, raw, out);
}

bool InputTranslator::TranslateMouse(ThreadQueue& queue, const RawInput& raw, MSG* out) {
  const HWND hwnd = raw.target;
  UINT message = raw.mouseMessage;
  const POINT s = raw.screen;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hwnd);
    if (!w) return false;
    // With capture there is no hit test, activation or cursor message: coordinates are always
    // client-relative, negative outside the window, and double clicks follow CS_DBLCLKS.
    if (DesktopState::Instance().capture == hwnd) {
      const POINT origin = ClientOriginOnScreen(w);
      if (IsButtonDown(message)) message = ApplyDoubleClick(hwnd, message, (w->cls->style & CS_DBLCLKS) != 0, s, raw.time);
      *out = MSG{hwnd, message, MouseKeyFlags(raw.keys), MAKELPARAM(s.x - origin.x, s.y - origin.y), raw.time, s};
      return true;
    }
    // A disabled window gets no mouse input unless it holds the capture.
    if (!w->Enabled()) return false;
  }
  // Sent with the lock released; the window may be destroyed during this and the following sends,
  // hence the second lookup below.
  const LRESULT hit = SendMessageInternal(hwnd, WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y));
  // Transparent parts drop the input here rather than passing it to a window underneath.
  if (hit == HTTRANSPARENT) return false;
  // A refused activation on a button press drops the press.
  if (IsButtonDown(message) && !MouseActivate(hwnd, int(hit), message)) return false;
  bool captured;
  {
    Guard guard = UserLock::Acquire();
    // Read again because capture may have been set during the sends above; WM_SETCURSOR goes out
    // only while nothing has the capture.
    captured = DesktopState::Instance().capture != nullptr;
  }
  if (!captured) SendMessageInternal(hwnd, WM_SETCURSOR, WPARAM(hwnd), MAKELPARAM(hit, message));
  // HTERROR still gets its WM_SETCURSOR before the input is dropped.
  if (hit == HTERROR) return false;

  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  if (!w) return false;
  const bool client = hit == HTCLIENT;
  if (!client) message -= kNonClientOffset;
  // Tested on the original message, since `message` may already be shifted to its non-client form;
  // non-client double clicks are always allowed.
  if (IsButtonDown(raw.mouseMessage)) {
    const bool allowed = !client || (w->cls->style & CS_DBLCLKS) != 0;
    message = ApplyDoubleClick(hwnd, message, allowed, s, raw.time);
  }
  MouseTracking& tracking = queue.tracking;
  // Leave tracking of the client area ends when the pointer moves onto this window's non-client
  // part: WM_MOUSELEAVE is posted and the tracking cleared.
  if (tracking.hwnd == hwnd && (tracking.flags & TME_LEAVE) && !(tracking.flags & TME_NONCLIENT) && !client) {
    queue.Post(MakeMessage(hwnd, WM_MOUSELEAVE, 0, 0));
    tracking = MouseTracking{};
  }
  const POINT origin = ClientOriginOnScreen(w);
  // Client messages carry MK_ flags and client coordinates; non-client ones carry the hit code and
  // screen coordinates.
  const WPARAM wp = client ? MouseKeyFlags(raw.keys) : WPARAM(hit);
  const LPARAM lp = client ? MAKELPARAM(s.x - origin.x, s.y - origin.y) : MAKELPARAM(s.x, s.y);
  *out = MSG{hwnd, message, wp, lp, raw.time, s};
  return true;
}

bool InputTranslator::TranslateKeyboard(ThreadQueue& queue, const RawInput& raw, MSG* out) {
  Guard guard = UserLock::Acquire();
  // Keys go to the focus window, or to the active window when the thread has no focus; none, or a
  // disabled one, drops the input.
  const HWND target = queue.focus ? queue.focus : queue.active;
  WindowObject* w = FindWindowObject(target);
  if (!w || !w->Enabled()) return false;
  const POINT at = DesktopState::Instance().cursor;
  if (raw.kind == InputKind::Wheel) {
    // The wheel delta goes in the high word beside the MK_ flags; the position is in screen
    // coordinates.
    const WPARAM wp = MAKEWPARAM(MouseKeyFlags(raw.keys), raw.wheelDelta);
    *out = MSG{target, WM_MOUSEWHEEL, wp, MAKELPARAM(raw.screen.x, raw.screen.y), raw.time, raw.screen};
    return true;
  }
  if (raw.kind == InputKind::Char) {
    *out = MSG{target, WM_CHAR, WPARAM(raw.text.empty() ? 0 : raw.text[0]), 1, raw.time, at};
    return true;
  }
  const bool alt = (raw.keys[VK_MENU] & 0x80) != 0;
  const bool ctrl = (raw.keys[VK_CONTROL] & 0x80) != 0;
  // System keys are Alt without Ctrl, F10, Alt itself, or any key while only the active window is
  // set; Ctrl+Alt stays an ordinary key.
  const bool sys = (alt && !ctrl) || raw.vk == VK_F10 || raw.vk == VK_MENU || !queue.focus;
  UINT message = raw.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // lParam holds a repeat count of 1 in the low word, bit 29 for Alt held, bit 30 for previously
  // down (repeats and every release) and bit 31 for a release; the scan code bits stay zero. A
  // first Alt+F press gives WM_SYSKEYDOWN with 0x20000001, and a plain A release gives WM_KEYUP
  // with 0xC0000001.
  LPARAM lp = 1;
  if (alt) lp |= LPARAM(1) << 29;
  if (raw.repeat || !raw.down) lp |= LPARAM(1) << 30;
  if (!raw.down) lp |= LPARAM(DWORD(1) << 31);
  *out = MSG{target, message, WPARAM(raw.vk), lp, raw.time, at};
  return true;
}

}  // namespace platform::user
