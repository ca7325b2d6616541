#pragma once
// A tooltip window whose one tool is the window that owns it, told about by its handle,
// for the tests of where a tip shows and what it takes from its owner.
#include "platform/win32.h"

namespace test {

struct OwnerTooltip {
  HWND tip = nullptr;  // null when the window could not be made
  TTTOOLINFOW info{};  // the tool as added: what TTM_TRACKACTIVATE takes
  bool added = false;  // whether TTM_ADDTOOLW took the tool

  // Made on the calling thread. `text` stays the caller's: a test may change it after.
  static OwnerTooltip Make(HWND owner, wchar_t* text);
};

}  // namespace test
