/*
 * Picks how many card columns fit the work area and opens a card's menu at the cursor with
 * alignment flags that keep it on the screen. OpenMenu reads the cursor, gets the flags from
 * MenuAlignment against the cached full-screen size, moves focus to the page's root window,
 * creates the menu, hides the optional item and then resizes the menu.
 */
#include "app/management/CardGrid.h"

#include "ui/controls/popups/CMenuWnd.h"
#include "ui/core/control/CControlUI.h"

namespace {

// These local flags pair with CMenuWnd's ALIGN_TOP and ALIGN_LEFT; MenuAlignment ORs one vertical
// and one horizontal flag together.
const DWORD kMenuBelow = 4;
const DWORD kMenuRight = 2;

SIZE FullScreen() {
  // This is a function-local static, so it is read on the first call, and later changes to the
  // screen metrics are not seen.
  static const SIZE size = {::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)};
  return size;
}

}  // namespace

int CardGrid::Columns(int workWidth) {
  // The tests are strict, so 1400 gives 4 columns and exactly 1300 gives 3.
  if (workWidth > 1670) return 5;
  if (workWidth > 1300) return 4;
  return 3;
}

DWORD CardGrid::MenuAlignment(POINT cursor, SIZE menu, SIZE screen) {
  // With the cursor at y 900, a menu 190 high and a screen 1040 high, 1090 > 1040, so the menu
  // opens above the cursor.
  const DWORD vertical = cursor.y + menu.cy > screen.cy ? SkinUI::CMenuWnd::ALIGN_TOP : kMenuBelow;
  const DWORD horizontal = cursor.x + menu.cx > screen.cx ? SkinUI::CMenuWnd::ALIGN_LEFT : kMenuRight;
  return vertical | horizontal;
}

void CardGrid::OpenMenu(HWND page, SkinUI::CWindowManagerUI& manager, LPCTSTR skin, SIZE menu, LPCTSTR leftOut) {
  POINT cursor = {0, 0};
  ::GetCursorPos(&cursor);
  const DWORD flags = MenuAlignment(cursor, menu, FullScreen());
  ::SetFocus(::GetAncestor(page, GA_ROOT));
  SkinUI::CMenuWnd* opened = SkinUI::CMenuWnd::CreateMenu(nullptr, skin, cursor, &manager, nullptr, flags);
  if (opened == nullptr) return;
  // ResizeMenu comes after the item is hidden, so it runs on the menu as it will finally be shown.
  if (leftOut != nullptr) {
    SkinUI::CControlUI* item = opened->Manager().FindControl(leftOut);
    if (item != nullptr) item->SetVisible(false);
  }
  opened->ResizeMenu();
}
