/*
 * A list row that is a single plain control drawing its own content. Its index, owner, selection
 * and hot state are held in m_state, which the IListItemUI methods forward to. A double click or
 * Enter on an enabled row activates it and sends "itemactivate". Every other event goes to the
 * owner, or to the plain control when the row has no owner.
 */
#include "ui/controls/lists/CListElementUI.h"

#include <cwchar>

#include "ui/controls/lists/IListOwnerUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace SkinUI {

CListElementUI::CListElementUI() = default;

CListElementUI::~CListElementUI() = default;

LPCTSTR CListElementUI::GetClassName() const { return L"ListElementUI"; }

LPVOID CListElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr) {
    // Returns the IListItemUI base, whose address differs from this, so callers must cast to the
    // interface they asked for.
    if (wcscmp(pstrName, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
    if (wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CListElementUI*>(this);
  }
  return CControlUI::GetInterface(pstrName);
}

UINT CListElementUI::GetBehaviorFlags() const { return CListItemState::kRowBehaviorFlags; }

bool CListElementUI::Activate() {
  // The notification is sent only after the base accepts the activation; without a manager the
  // call still returns true.
  if (!CControlUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"itemactivate");
  return true;
}

void CListElementUI::SetVisible(bool bVisible) {
  CControlUI::SetVisible(bVisible);
  m_state.AfterVisibilityChange(*this);
}

void CListElementUI::SetEnabled(bool bEnable) {
  CControlUI::SetEnabled(bEnable);
  // Uses IsEnabled rather than bEnable, so the hot state is dropped only when the row actually
  // ends up disabled.
  if (!IsEnabled()) m_state.SetHot(false);
}

bool CListElementUI::IsMouseEvent(const UIEventRecord& event) {
  return event.Type >= UIEVENT_MOUSEMOVE && event.Type <= UIEVENT_SCROLLWHEEL;
}

void CListElementUI::PassToOwner(UIEventRecord& event) {
  if (m_state.GetOwner() != nullptr) {
    m_state.GetOwner()->HandleEvent(event);
  } else {
    CControlUI::HandleEvent(event);
  }
}

void CListElementUI::HandleEvent(UIEventRecord& event) {
  // A row with the mouse turned off does no mouse handling of its own, so a double click on it
  // never activates it.
  if (!IsMouseEnabled() && IsMouseEvent(event)) {
    PassToOwner(event);
    return;
  }
  const bool bActivating =
      event.Type == UIEVENT_DBLCLICK || (event.Type == UIEVENT_KEYDOWN && event.chKey == VK_RETURN);
  // On a disabled row, a double click or Enter is not consumed; it falls through to the owner like
  // any other event.
  if (bActivating && IsEnabled()) {
    // Repainted first: the "itemactivate" handler may remove the row.
    CListItemState::InvalidateVisiblePart(*this);
    Activate();
    return;
  }
  PassToOwner(event);
}

// Only "selected" goes through the state; other names reach the plain control.
const CAttributeTable<CListElementUI>::Entry CListElementUI::kAttributes[] = {
    {L"selected", [](CListElementUI& c, LPCTSTR v) { c.m_state.ApplySelectedAttribute(c, v); }},
};

void CListElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CListElementUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CControlUI::SetAttribute(pstrName, pstrValue);
}

int CListElementUI::GetIndex() const { return m_state.GetIndex(); }

void CListElementUI::SetIndex(int iIndex) { m_state.SetIndex(iIndex); }

IListOwnerUI* CListElementUI::GetOwner() const { return m_state.GetOwner(); }

void CListElementUI::SetOwner(CControlUI* pOwner) { m_state.SetOwner(pOwner); }

bool CListElementUI::IsSelected() const { return m_state.IsSelected(); }

bool CListElementUI::Select(bool bSelect) { return m_state.Select(*this, bSelect); }

bool CListElementUI::IsExpanded() const { return false; }

bool CListElementUI::Expand(bool) { return false; }

}  // namespace SkinUI
