/*
 * Keeps a control's hot state bit in step with the mouse. Follow reacts to enter and leave events,
 * Set to a direct request, and both write the bit with SetStateFlag and invalidate the control.
 */
#include "ui/core/control/CHotTracking.h"

#include "ui/core/control/UIButtonState.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/control/UIEventRecord.h"

namespace SkinUI {

bool CHotTracking::Follow(CControlUI& control, UINT& uState, const UIEventRecord& event) {
  if (event.Type != UIEVENT_MOUSEENTER && event.Type != UIEVENT_MOUSELEAVE) return false;
  if (!control.IsEnabled()) return false;
  SetStateFlag(uState, UISTATE_HOT, event.Type == UIEVENT_MOUSEENTER);
  control.Invalidate();
  return true;
}

void CHotTracking::Set(CControlUI& control, UINT& uState, bool bHot) {
  if (((uState & UISTATE_HOT) != 0) == bHot) return;
  SetStateFlag(uState, UISTATE_HOT, bHot);
  control.Invalidate();
}

}  // namespace SkinUI
