#pragma once
// Sibling order: topmost windows above the others, owned windows above their owner.
// Lock held for every call.
#include <vector>

#include "platform/user/window/WindowObject.h"

namespace platform::user {

class ZOrder {
 public:
  // Places `w` among its siblings as SetWindowPos's insert-after asks (HWND_TOP,
  // HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling), changing WS_EX_TOPMOST
  // for the two topmost values, and for HWND_BOTTOM, on `w` and the windows it owns.
  // `w` may be unlinked.
  static void Place(WindowObject* w, HWND after);
  static void Raise(WindowObject* w) { Place(w, nullptr); }
  static void Unlink(WindowObject* w);
  // Puts the listed top-level windows in the order the desktop shows them (topmost
  // first), each into one of the places the listed windows held, so the windows the
  // desktop does not show keep theirs.
  static void FollowDesktop(const std::vector<WindowObject*>& topToBottom);

 private:
  static void LiftOwned(WindowObject* owner);
};

}  // namespace platform::user
