/*
 * A list row whose cells are child controls laid out left to right. Its index, owner, selection
 * and hot state live in m_state, which most of the IListItemUI methods forward to. After the
 * layout places the cells, a row owned by a plain list moves each cell sideways under the header
 * column of the same index. Input goes first to HandleRowEvent, and whatever that leaves goes to
 * the owner through PassToOwner. Painting fills the row's background from the owner's item info
 * before the cells draw over it.
 */
#include "ui/controls/lists/CListContainerElementUI.h"

#include <cwchar>

#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/IListOwnerUI.h"
#include "ui/controls/lists/IListUI.h"
#include "ui/controls/lists/ListItemInfo.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"

namespace SkinUI {

namespace {

// Relies on the mouse event types being numbered one after another from move to wheel; any type in
// that range counts as a mouse event.
bool IsMouseEvent(int type) { return type >= UIEVENT_MOUSEMOVE && type <= UIEVENT_SCROLLWHEEL; }

}  // namespace

CListContainerElementUI::CListContainerElementUI() = default;

CListContainerElementUI::~CListContainerElementUI() = default;

LPCTSTR CListContainerElementUI::GetClassName() const { return L"ListContainerElementUI"; }

// "ListItem" returns the IListItemUI base. Under multiple inheritance that pointer is not the same
// address as this, so callers must cast the result to the type they asked for. Other names go to
// the layout.
LPVOID CListContainerElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr) {
    if (wcscmp(pstrName, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
    if (wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CListContainerElementUI*>(this);
  }
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

UINT CListContainerElementUI::GetBehaviorFlags() const { return CListItemState::kRowBehaviorFlags; }

// The notification goes out only after the base accepts the activation; without a manager the row
// still reports success.
bool CListContainerElementUI::Activate() {
  if (!CControlUI::Activate()) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"itemactivate");
  return true;
}

void CListContainerElementUI::SetPos(RECT rc) {
  CHorizontalLayoutUI::SetPos(rc);
  AlignCellsToColumns();
}

// Cells and columns are paired by index. Cells past the header's column count keep the layout's
// position, and columns past the cell count are ignored. Only left and right change, so the
// layout's top and bottom stay. For example, a column at 120..200 moves cell 1 to 120..200 at its
// old height. A column whose left and right are both 0 has not been placed yet, so its cell is
// left alone.
void CListContainerElementUI::AlignCellsToColumns() {
  // Only a plain list lines cells up with its header: trees, menus and combo boxes
  // lay their rows out freely.
  CControlUI* pOwner = m_state.GetOwnerControl();
  // Exact class-name match, so a row owned by a control reporting any other class name is never
  // aligned.
  if (pOwner == nullptr || wcscmp(pOwner->GetClassName(), L"ListUI") != 0) return;
  IListUI* pList = static_cast<IListUI*>(pOwner->GetInterface(L"IList"));
  CListHeaderUI* pHeader = pList != nullptr ? pList->GetHeader() : nullptr;
  if (pHeader == nullptr || !pHeader->IsVisible()) return;
  const int nCells = m_items.GetSize();
  for (int i = 0; i < nCells && i < pHeader->GetCount(); ++i) {
    const RECT& rcColumn = pHeader->GetItemAt(i)->GetPos();
    if (rcColumn.left == 0 && rcColumn.right == 0) continue;
    CControlUI* pCell = static_cast<CControlUI*>(m_items[i]);
    RECT rcCell = pCell->GetPos();
    rcCell.left = rcColumn.left;
    rcCell.right = rcColumn.right;
    pCell->SetPos(rcCell);
  }
}

void CListContainerElementUI::SetVisible(bool bVisible) {
  CHorizontalLayoutUI::SetVisible(bVisible);
  // Runs after the base, so the state works from the row's new visibility.
  m_state.AfterVisibilityChange(*this);
}

void CListContainerElementUI::SetEnabled(bool bEnable) {
  CHorizontalLayoutUI::SetEnabled(bEnable);
  // Checks IsEnabled rather than bEnable, so the hot state is cleared only when the row really
  // ends up disabled.
  if (!IsEnabled()) m_state.SetHot(false);
}

// The owner gets the same event record unchanged; a row without an owner falls back to the
// layout's default handling.
void CListContainerElementUI::PassToOwner(UIEventRecord& event) {
  if (m_state.GetOwner() != nullptr) {
    m_state.GetOwner()->HandleEvent(event);
  } else {
    CHorizontalLayoutUI::HandleEvent(event);
  }
}

// Returns true for a consumed event. A double click is consumed even on a disabled row, so it
// never reaches the owner. Enter on a disabled row, and any other key, go on to the owner. A
// context menu is reported only when the row uses one. Anything else is decided by the state's
// mouse handling.
bool CListContainerElementUI::HandleRowEvent(UIEventRecord& event) {
  switch (event.Type) {
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) {
        // Repainted first: the "itemactivate" handler may remove the row.
        CListItemState::InvalidateVisiblePart(*this);
        Activate();
      }
      return true;
    case UIEVENT_KEYDOWN:
      if (event.chKey != VK_RETURN || !IsEnabled()) return false;
      CListItemState::InvalidateVisiblePart(*this);
      Activate();
      return true;
    case UIEVENT_TIMER:
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"timer", event.wParam, event.lParam);
      return true;
    case UIEVENT_CONTEXTMENU:
      if (!IsContextMenuUsed()) return false;
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"menu", event.wParam, event.lParam);
      return true;
    default:
      return m_state.HandleMouse(*this, *this, event);
  }
}

void CListContainerElementUI::HandleEvent(UIEventRecord& event) {
  // A row with the mouse turned off skips its own handling of mouse events, double clicks
  // included, and hands them straight to the owner.
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    PassToOwner(event);
    return;
  }
  if (HandleRowEvent(event)) return;
  PassToOwner(event);
}

// Only "selected" is handled here, through the state; every other name falls to the layout in
// SetAttribute.
const CAttributeTable<CListContainerElementUI>::Entry CListContainerElementUI::kAttributes[] = {
    {L"selected", [](CListContainerElementUI& c, LPCTSTR v) { c.m_state.ApplySelectedAttribute(c, v); }},
};

void CListContainerElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CListContainerElementUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

void CListContainerElementUI::Paint(HDC hDC, const RECT& rcPaint) {
  // Stores the visible part in m_rcPaint for the drawing below. When the row does not meet the
  // painted area, nothing is drawn, the cells included.
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  DrawItemBackground(hDC, m_rcItem);
  CHorizontalLayoutUI::Paint(hDC, rcPaint);
}

// Steps run in order. A non-zero state colour fills the visible part, with 0 meaning no fill. If
// the state draws a state image, the row stops there. The row's own background image is drawn only
// on rows the state calls background rows, and the bottom line still follows. Without an own
// image, the owner's shared background is tried, and if it draws, the line is skipped. The line is
// drawn only when its colour is non-zero.
void CListContainerElementUI::DrawItemBackground(HDC hDC, const RECT& rcItem) {
  ListItemInfo* pInfo = m_state.GetInfo();
  if (pInfo == nullptr) return;
  const DWORD dwColor = m_state.GetBkColor(*pInfo, IsEnabled());
  if (dwColor != 0) CSkinRenderer::DrawColor(hDC, m_rcPaint, AdjustColor(dwColor));
  if (m_state.DrawStateImage(*this, hDC, *pInfo, IsEnabled())) return;
  const bool bOwnImage = m_diBk.IsUsable();
  if (bOwnImage && m_state.IsBackgroundRow(*pInfo)) DrawImage(hDC, m_diBk);
  if (!bOwnImage && DrawImage(hDC, pInfo->diBk)) return;
  if (pInfo->dwLineColor != 0) CListItemState::DrawBottomLine(hDC, rcItem, pInfo->dwLineColor);
}

int CListContainerElementUI::GetIndex() const { return m_state.GetIndex(); }

void CListContainerElementUI::SetIndex(int iIndex) { m_state.SetIndex(iIndex); }

IListOwnerUI* CListContainerElementUI::GetOwner() const { return m_state.GetOwner(); }

void CListContainerElementUI::SetOwner(CControlUI* pOwner) { m_state.SetOwner(pOwner); }

bool CListContainerElementUI::IsSelected() const { return m_state.IsSelected(); }

bool CListContainerElementUI::Select(bool bSelect) { return m_state.Select(*this, bSelect); }

// Rows of this kind never expand, so Expand always reports false and changes nothing.
bool CListContainerElementUI::IsExpanded() const { return false; }

bool CListContainerElementUI::Expand(bool) { return false; }

void CListContainerElementUI::DrawItemText(HDC, const RECT&) {}

}  // namespace SkinUI
