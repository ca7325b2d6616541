/*
 * Shared event rules for drawn controls that a native window may cover; the answer is true only
 * for the cursor over an enabled host and for the wheel while that window is open.
 */
#include "ui/controls/hosts/CNativeHostEvents.h"

#include "ui/core/manager/CWindowManagerUI.h"

namespace SkinUI {

bool CNativeHostEvents::Handle(CControlUI& host, bool windowOpen, UIEventRecord& event) {
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      if (!host.IsEnabled()) return false;
      ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
      return true;
    case UIEVENT_WINDOWSIZE:
      if (windowOpen && host.GetManager() != nullptr) host.GetManager()->SetFocusNeeded(&host);
      return false;
    case UIEVENT_SCROLLWHEEL:
      return windowOpen;
    case UIEVENT_KILLFOCUS:
      if (host.IsEnabled()) host.Invalidate();
      return false;
    default:
      return false;
  }
}

}  // namespace SkinUI
