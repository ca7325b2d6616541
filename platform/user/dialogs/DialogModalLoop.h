#pragma once
// The modal loop of the layer's own dialogs (the message box, the shell's choosers):
// the owner's top-level window is disabled while the dialog runs, every message of the
// calling thread is dispatched (its other windows and timers go on), and a WM_QUIT met
// on the way ends the loop and is posted again for the loop outside.
#include <functional>
#include <optional>

#include "platform/base/core/WinTypes.h"

namespace platform::user {

class DialogModalLoop {
 public:
  // The top-level window a dialog of `owner` is owned by; null for none.
  static HWND OwnerTop(HWND owner);
  // The top-level window a dialog of `owner` stands for: the owner's, or without one
  // the calling thread's active window, the one the user asked from.
  static HWND AskingTop(HWND owner);
  // Sizes the dialog and centres it in the work area of its owner's monitor (the
  // primary one without an owner).
  static void Centre(HWND dialog, int width, int height);
  // Shows `dialog` and dispatches until `done` says so or the dialog is destroyed;
  // `beforeClose` runs while the owner is still disabled. Destroys the dialog.
  static void Run(HWND dialog, HWND ownerTop, const std::function<bool()>& done,
                  const std::function<void()>& beforeClose = nullptr);
  // Dispatches the calling thread's messages until `done` says so. A WM_QUIT ends it
  // early and its exit code is returned, for the caller to post again once its owner is
  // enabled.
  static std::optional<int> Pump(const std::function<bool()>& done);
};

}  // namespace platform::user
