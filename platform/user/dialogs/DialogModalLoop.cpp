/*
 * Runs a dialog modally on the caller's thread: the owner's top-level window is disabled while the
 * dialog shows, messages are pumped until the dialog is done or gone, then the owner is re-enabled
 * and activated before the dialog is destroyed.
 */
#include "platform/user/dialogs/DialogModalLoop.h"

#include "platform/user/window/Focus.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Monitor.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {

HWND DialogModalLoop::OwnerTop(HWND owner) { return owner ? GetAncestor(owner, GA_ROOT) : nullptr; }

// Falls back to the active window when no owner is given.
HWND DialogModalLoop::AskingTop(HWND owner) { return OwnerTop(owner != nullptr ? owner : GetActiveWindow()); }

void DialogModalLoop::Centre(HWND dialog, int width, int height) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(GetWindow(dialog, GW_OWNER), MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& work = info.rcWork;
  // Centred in the work area of the owner's monitor, the primary one without an owner: work 0 to
  // 1920 and width 400 give x 760.
  SetWindowPos(dialog, nullptr, (work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2, width,
               height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogModalLoop::Run(HWND dialog, HWND ownerTop, const std::function<bool()>& done,
                          const std::function<void()>& beforeClose) {
  // Disabled only when it was enabled, and re-enabled only then, so an owner already disabled
  // stays so.
  const bool disabledOwner = ownerTop && IsWindowEnabled(ownerTop);
  if (disabledOwner) EnableWindow(ownerTop, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  const std::optional<int> quitCode = Pump([&] { return done() || !IsWindow(dialog); });
  if (beforeClose) beforeClose();
  if (disabledOwner) EnableWindow(ownerTop, TRUE);
  if (ownerTop && IsWindowVisible(ownerTop)) SetActiveWindow(ownerTop);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  // A WM_QUIT that ended the pump is posted again after cleanup so the outer loop quits too.
  if (quitCode) PostQuitMessage(*quitCode);
}

std::optional<int> DialogModalLoop::Pump(const std::function<bool()>& done) {
  MSG msg;
  // `done` is checked before each wait, so a dialog closed during dispatch ends the loop.
  while (!done()) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) return int(msg.wParam);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return std::nullopt;
}

}  // namespace platform::user
