/*
 * Gives the vertical layout its class name and its own interface name, falling back to the
 * container's answers, and height-named accessors for the separator size the linear layout base
 * keeps.
 */
#include "ui/core/control/CVerticalLayoutUI.h"

#include <cwchar>

namespace SkinUI {

CVerticalLayoutUI::CVerticalLayoutUI() = default;

CVerticalLayoutUI::~CVerticalLayoutUI() = default;

LPCTSTR CVerticalLayoutUI::GetClassName() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CVerticalLayoutUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

void CVerticalLayoutUI::SetSepHeight(int iHeight) { SetSepSize(iHeight); }

int CVerticalLayoutUI::GetSepHeight() const { return GetSepSize(); }

}  // namespace SkinUI
