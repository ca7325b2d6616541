/*
 * Keeps the last clicked menu item's name in a function-local static made on first call; a null
 * name stores an empty string.
 */
#include "ui/controls/popups/MenuClickedItemName.h"

namespace SkinUI {
namespace {

CUIString& ClickedName() {
  static CUIString s_name;
  return s_name;
}

}  // namespace

void SetMenuClickedItemName(LPCTSTR pstrName) { ClickedName() = pstrName != nullptr ? pstrName : L""; }

CUIString GetMenuClickedItemName() { return ClickedName(); }

}  // namespace SkinUI
