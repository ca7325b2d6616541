/*
 * Gives the horizontal instance of the linear layout its class and interface names, and maps the
 * separator width onto the shared separator size.
 */
#include "ui/core/control/CHorizontalLayoutUI.h"

#include <cwchar>

namespace SkinUI {

CHorizontalLayoutUI::CHorizontalLayoutUI() = default;

CHorizontalLayoutUI::~CHorizontalLayoutUI() = default;

LPCTSTR CHorizontalLayoutUI::GetClassName() const { return L"HorizontalLayoutUI"; }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName) {
  // A query for its own interface name returns this layout; a null or any other name goes to the
  // container's lookup.
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) {
    return static_cast<CHorizontalLayoutUI*>(this);
  }
  return CContainerUI::GetInterface(pstrName);
}

void CHorizontalLayoutUI::SetSepWidth(int iWidth) { SetSepSize(iWidth); }

int CHorizontalLayoutUI::GetSepWidth() const { return GetSepSize(); }

}  // namespace SkinUI
