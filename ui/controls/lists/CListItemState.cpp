/*
 * Implements the state every list row shares: it binds a row to its owner through the owner's
 * "IListOwner" interface, keeps selection and hover in step with that owner, and chooses colours
 * and pictures by state when the row paints. Selection flows from row to owner: Select, the mouse
 * handler and the skin attribute all end in the owner's SelectItem, while hover stays with the
 * row. Each repaint asked here goes through InvalidateVisiblePart, which clips the row to what its
 * container and its ancestors show.
 */
#include "ui/controls/lists/CListItemState.h"

#include "ui/controls/lists/IListItemUI.h"
#include "ui/controls/lists/IListOwnerUI.h"
#include "ui/controls/lists/ListItemInfo.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

void CListItemState::SetOwner(CControlUI* pOwner) {
  // A control that does not answer to "IListOwner" counts as no owner, and the owner control is
  // then cleared too, so the two fields are both set or both null.
  m_pOwner = pOwner != nullptr ? static_cast<IListOwnerUI*>(pOwner->GetInterface(L"IListOwner")) : nullptr;
  m_pOwnerControl = m_pOwner != nullptr ? pOwner : nullptr;
}

bool CListItemState::Select(CControlUI& row, bool bSelect) {
  if (!row.IsEnabled()) return false;
  // Asking for the state the row already has succeeds with no repaint and no call to the owner.
  if (m_bSelected == bSelect) return true;
  m_bSelected = bSelect;
  // Repainted before the owner hears of it: its "itemselect" handler may remove the row.
  InvalidateVisiblePart(row);
  // Only selecting is passed on; deselecting a row leaves the owner's current selection as it was.
  if (bSelect && m_pOwner != nullptr) m_pOwner->SelectItem(m_iIndex, false);
  return true;
}

void CListItemState::AfterVisibilityChange(CControlUI& row) {
  // The flag is cleared directly rather than through Select, which refuses disabled rows and would
  // ask to repaint a row that no longer shows.
  if (row.IsVisible() || !m_bSelected) return;
  m_bSelected = false;
  if (m_pOwner != nullptr) m_pOwner->SelectItem(-1, false);
}

void CListItemState::ApplySelectedAttribute(CControlUI& row, LPCTSTR pstrValue) {
  if (CUIValueParser::IsTrue(pstrValue)) {
    Select(row, true);
    return;
  }
  // The owner's selection goes with the row's, so that the two never disagree.
  if (m_pOwner != nullptr && m_bSelected && m_pOwner->GetCurSel() == m_iIndex) {
    m_pOwner->SelectItem(-1, false);
    return;
  }
  // A row with no owner, or one that is not the owner's current selection, only drops its own
  // flag.
  Select(row, false);
}

bool CListItemState::HandleMouse(CControlUI& row, IListItemUI& item, UIEventRecord& event) {
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
      // A press on a disabled row is still consumed. The repaint comes before item.Select because
      // Select does nothing for a row that is already selected, and the press should still repaint
      // it.
      if (row.IsEnabled()) {
        InvalidateVisiblePart(row);
        item.Select(true);
      }
      return true;
    case UIEVENT_BUTTONUP:
      // Wherever the press began: selection happened at the press, and a press on
      // another row with the release here is a click here.
      if (row.IsEnabled() && row.GetManager() != nullptr) row.GetManager()->SendNotify(&row, L"itemclick");
      return true;
    case UIEVENT_MOUSEMOVE:
      // Moves are consumed, because hover follows only enter and leave.
      return true;
    case UIEVENT_MOUSEENTER:
      if (row.IsEnabled()) {
        SetHot(true);
        InvalidateVisiblePart(row);
      }
      return true;
    case UIEVENT_MOUSELEAVE:
      // Leaving does not check enabled, so a row disabled while hot still loses its hover.
      if (IsHot()) {
        SetHot(false);
        InvalidateVisiblePart(row);
      }
      return true;
    default:
      return false;
  }
}

ListItemInfo* CListItemState::GetInfo() const { return m_pOwner != nullptr ? m_pOwner->GetListInfo() : nullptr; }

DWORD CListItemState::GetTextColor(const ListItemInfo& info, bool bEnabled) const {
  DWORD dwColor = info.dwTextColor;
  if (m_bHot) dwColor = info.dwHotTextColor;
  if (m_bSelected) dwColor = info.dwSelectedTextColor;
  if (!bEnabled) dwColor = info.dwDisabledTextColor;
  return dwColor;
}

// With alternate backgrounds on, rows 0, 2 and 4 keep dwBkColor and rows 1 and 3 get 0. With them
// off, every row keeps it.
bool CListItemState::IsBackgroundRow(const ListItemInfo& info) const { return !info.bAlternateBk || m_iIndex % 2 == 0; }

DWORD CListItemState::GetBkColor(const ListItemInfo& info, bool bEnabled) const {
  DWORD dwColor = IsBackgroundRow(info) ? info.dwBkColor : 0;
  // The hot, selected and disabled colours replace the base colour even on rows that the
  // alternation left blank.
  if (m_bHot) dwColor = info.dwHotBkColor;
  if (m_bSelected) dwColor = info.dwSelectedBkColor;
  if (!bEnabled) dwColor = info.dwDisabledBkColor;
  return dwColor;
}

void CListItemState::DrawItemText(CControlUI& row, HDC hDC, const RECT& rcItem) const {
  const CUIString& text = row.GetText();
  if (text.IsEmpty()) return;
  const ListItemInfo* pInfo = GetInfo();
  CWindowManagerUI* pManager = row.GetManager();
  if (pInfo == nullptr || pManager == nullptr) return;
  const DWORD dwColor = GetTextColor(*pInfo, row.IsEnabled());
  RECT rcText = rcItem;
  rcText.left += pInfo->rcTextPadding.left;
  rcText.top += pInfo->rcTextPadding.top;
  rcText.right -= pInfo->rcTextPadding.right;
  rcText.bottom -= pInfo->rcTextPadding.bottom;
  // DT_SINGLELINE is added whatever the skin's style, so row text never wraps.
  const UINT uStyle = pInfo->uTextStyle | DT_SINGLELINE;
  if (pInfo->bShowHtml) {
    int nLinks = 0;
    // With no link arrays and no room given, markup is drawn but no link rectangles are kept for
    // this row.
    CSkinRenderer::DrawMarkupText(hDC, pManager, rcText, text, dwColor, nullptr, nullptr, nLinks, uStyle);
  } else {
    CSkinRenderer::DrawPlainText(hDC, pManager, rcText, text, dwColor, pInfo->nFont, uStyle);
  }
}

bool CListItemState::DrawStateImage(CControlUI& row, HDC hDC, ListItemInfo& info, bool bEnabled) const {
  // Each state's picture is tried only in that state, and a draw that fails falls through to the
  // next. A selected row without a selected picture can therefore still show its hot one.
  if (!bEnabled && row.DrawImage(hDC, info.diDisabled)) return true;
  if (m_bSelected && row.DrawImage(hDC, info.diSelected)) return true;
  return m_bHot && row.DrawImage(hDC, info.diHot);
}

void CListItemState::DrawBottomLine(HDC hDC, const RECT& rcItem, DWORD dwColor) {
  // Top and bottom are equal, so the line lies along the row's last pixel row.
  const RECT rcLine = {rcItem.left, rcItem.bottom - 1, rcItem.right, rcItem.bottom - 1};
  CSkinRenderer::DrawLine(hDC, rcLine, 1, dwColor);
}

void CListItemState::InvalidateVisiblePart(CControlUI& row) {
  CWindowManagerUI* pManager = row.GetManager();
  // A row with no manager, or a hidden row, has nothing on screen to repaint.
  if (pManager == nullptr || !row.IsVisible()) return;
  CControlUI* pParent = row.GetParent();
  CContainerUI* pContainer = ControlAs<CContainerUI>(pParent);
  // Without a container parent there is no scrolling area to clip against, so the whole row is
  // invalidated.
  if (pContainer == nullptr) {
    row.Invalidate();
    return;
  }
  // For example, a container at (0,0)-(200,300) with an inset of 1 on each side and a visible
  // vertical bar 16 wide clips to (1,1)-(183,299).
  RECT rcArea = pContainer->GetPos();
  const RECT rcInset = pContainer->GetInset();
  rcArea.left += rcInset.left;
  rcArea.top += rcInset.top;
  rcArea.right -= rcInset.right;
  rcArea.bottom -= rcInset.bottom;
  const CScrollBarUI* pVertical = pContainer->GetVerticalScrollBar();
  if (pVertical != nullptr && pVertical->IsVisible()) rcArea.right -= pVertical->GetFixedWidth();
  const CScrollBarUI* pHorizontal = pContainer->GetHorizontalScrollBar();
  if (pHorizontal != nullptr && pHorizontal->IsVisible()) rcArea.bottom -= pHorizontal->GetFixedHeight();

  RECT rcInvalidate = {0, 0, 0, 0};
  // A row scrolled wholly out of the area repaints nothing.
  if (!::IntersectRect(&rcInvalidate, &rcArea, &row.GetPos())) return;
  // The walk starts above the container because rcArea already lies within it. Each ancestor
  // narrows the rectangle, and an empty intersection at any level stops the repaint; the copy
  // keeps IntersectRect's output apart from its input.
  for (const CControlUI* pAncestor = pParent->GetParent(); pAncestor != nullptr; pAncestor = pAncestor->GetParent()) {
    const RECT rcTemp = rcInvalidate;
    if (!::IntersectRect(&rcInvalidate, &rcTemp, &pAncestor->GetPos())) return;
  }
  pManager->Invalidate(rcInvalidate);
}

}  // namespace SkinUI
