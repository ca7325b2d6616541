/*
 * A list that takes only menu items: Add, AddAt, Remove and the index calls refuse any other
 * control. Each item added has its item children hidden, so that they show only once the item
 * opens its sub-menu. The menu's size is the widest shown item by the sum of their heights.
 */
#include "ui/controls/popups/CMenuUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/popups/CMenuElementUI.h"
#include "ui/core/control/ControlAs.h"
#include "ui/core/control/IContainerUI.h"

namespace SkinUI {

CMenuUI::CMenuUI() {
  // The list's header has no place in a menu.
  if (GetHeader() != nullptr) GetHeader()->SetVisible(false);
}

CMenuUI::~CMenuUI() = default;

LPCTSTR CMenuUI::GetClassName() const { return L"MenuUI"; }

LPVOID CMenuUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && _wcsicmp(pstrName, kInterfaceName) == 0) return static_cast<CMenuUI*>(this);
  return CListUI::GetInterface(pstrName);
}

bool CMenuUI::IsMenuItem(CControlUI* pControl) {
  return ControlAs<CMenuElementUI>(pControl) != nullptr;
}

void CMenuUI::HideSubItems(CControlUI* pItem) {
  // An item that is not a container has no sub-items to hide.
  IContainerUI* pContainer = static_cast<IContainerUI*>(pItem->GetInterface(L"IContainer"));
  if (pContainer == nullptr) return;
  for (int i = 0; i < pContainer->GetCount(); ++i) {
    CControlUI* pChild = pContainer->GetItemAt(i);
    // Only the parent visibility drops; OpenSubMenu sets it back together with the item's own.
    if (IsMenuItem(pChild)) pChild->SetParentVisible(false);
  }
}

SIZE CMenuUI::MeasureSize(SIZE szAvailable) {
  SIZE sz = {0, 0};
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* pItem = GetItemAt(i);
    // Hidden items take no room.
    if (!pItem->IsVisible()) continue;
    const SIZE szItem = pItem->MeasureSize(szAvailable);
    sz.cx = std::max(sz.cx, szItem.cx);
    sz.cy += szItem.cy;
  }
  return sz;
}

int CMenuUI::GetItemIndex(CControlUI* pControl) const {
  // A control that is no menu item gets -1, even when it is inside the list.
  if (!IsMenuItem(pControl)) return -1;
  return CListUI::GetItemIndex(pControl);
}

bool CMenuUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  if (!IsMenuItem(pControl)) return false;
  return CListUI::SetItemIndex(pControl, iIndex);
}

bool CMenuUI::Add(CControlUI* pControl) {
  if (!IsMenuItem(pControl)) return false;
  HideSubItems(pControl);
  return CListUI::Add(pControl);
}

bool CMenuUI::AddAt(CControlUI* pControl, int iIndex) {
  if (!IsMenuItem(pControl)) return false;
  HideSubItems(pControl);
  return CListUI::AddAt(pControl, iIndex);
}

bool CMenuUI::Remove(CControlUI* pControl) {
  if (!IsMenuItem(pControl)) return false;
  return CListUI::Remove(pControl);
}

}  // namespace SkinUI
