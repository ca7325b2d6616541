#pragma once
// The hot flag of a control's state follows the mouse: set when it enters the
// control, cleared when it leaves, and the control drawn again in its new look.
#include "platform/win32.h"

namespace SkinUI {

class CControlUI;
struct UIEventRecord;

class CHotTracking {
 public:
  // The mouse entering or leaving an enabled control: the flag follows and the control
  // repaints. False for any other event and for a disabled control, which the caller
  // hands on as it would without hot tracking.
  static bool Follow(CControlUI& control, UINT& uState, const UIEventRecord& event);
  // Sets or clears the flag, repainting only when it changes.
  static void Set(CControlUI& control, UINT& uState, bool bHot);
};

}  // namespace SkinUI
