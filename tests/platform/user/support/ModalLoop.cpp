/*
 * Runs a window modally on the calling thread: its owner is disabled while the window exists, a
 * WM_CLOSE posted to it gives the result through its wParam, and a WM_QUIT ends the loop and is
 * posted again.
 */
#include "tests/platform/user/support/ModalLoop.h"

namespace test {

int RunModal(HWND hwnd) {
  HWND owner = GetWindow(hwnd, GW_OWNER);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  if (owner) EnableWindow(owner, FALSE);
  int result = 0;
  MSG msg{};
  bool quit = false;
  while (IsWindow(hwnd)) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    // Caught before dispatch, because dispatching the close may destroy the window and end the
    // loop.
    if (msg.message == WM_CLOSE && msg.hwnd == hwnd) {
      result = int(msg.wParam);
      if (owner) {
        EnableWindow(owner, TRUE);
        SetFocus(owner);
      }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (owner) {
    EnableWindow(owner, TRUE);
    SetFocus(owner);
  }
  // msg still holds the WM_QUIT, so its wParam is the exit code passed on.
  if (quit) PostQuitMessage(int(msg.wParam));
  return result;
}

}  // namespace test
