/*
 * Lays visible non-floating children out in a grid, row by row, and places visible floating
 * children on their own. The column count comes from SetColumns, or from the item width when that
 * is above 0. SetPos works out the cell width, calls MeasureRow at each row's start for the
 * tallest member's height, then centres each child in its cell with the child padding split
 * between neighbouring columns. The scroll positions shift where the grid starts, and the height
 * reached goes to the scroll bars.
 */
#include "ui/core/control/CTileLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// A row is measured against an unbounded height.
const int kUnboundedHeight = 9999;

// Max is applied after min, so it wins when a child's min exceeds its max.
SIZE ClampSize(const CControlUI* pControl, SIZE sz) {
  sz.cx = std::min(std::max<int>(sz.cx, pControl->GetMinWidth()), pControl->GetMaxWidth());
  sz.cy = std::min(std::max<int>(sz.cy, pControl->GetMinHeight()), pControl->GetMaxHeight());
  return sz;
}

}  // namespace

CTileLayoutUI::CTileLayoutUI() : m_szItem{0, 0}, m_nColumns(1) {}

CTileLayoutUI::~CTileLayoutUI() = default;

LPCTSTR CTileLayoutUI::GetClassName() const { return L"TileLayoutUI"; }

LPVOID CTileLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CTileLayoutUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

SIZE CTileLayoutUI::GetItemSize() const { return m_szItem; }

void CTileLayoutUI::SetItemSize(SIZE szItem) {
  if (m_szItem.cx == szItem.cx && m_szItem.cy == szItem.cy) return;
  m_szItem = szItem;
  RequestLayout();
}

int CTileLayoutUI::GetColumns() const { return m_nColumns; }

void CTileLayoutUI::SetColumns(int nCols) {
  // Zero or negative counts are ignored; SetPos also replaces the count whenever the item width is
  // above 0.
  if (nCols <= 0) return;
  m_nColumns = nCols;
  RequestLayout();
}

int CTileLayoutUI::MeasureRow(int iFirst, int nPlaced, int cxCell) {
  int cyRow = 0;
  int iColumn = nPlaced;
  for (int i = iFirst; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    // Skips the same children SetPos skips, so both count the same members per row.
    if (!pControl->IsVisible() || pControl->IsFloat()) continue;
    const RECT rcPadding = pControl->GetPadding();
    SIZE szAvailable = {cxCell - rcPadding.left - rcPadding.right, kUnboundedHeight};
    // The outer columns give up half the gap, the inner ones all of it.
    if (iColumn == nPlaced || (iColumn + 1) % m_nColumns == 0) {
      // With a gap of 10 and three cells of 100, the outer ones offer 95 and the middle one 90,
      // matching the cell edges SetPos computes.
      szAvailable.cx -= m_iChildPadding / 2;
    } else {
      szAvailable.cx -= m_iChildPadding;
    }
    szAvailable.cx = std::min(std::max<int>(szAvailable.cx, pControl->GetMinWidth()), pControl->GetMaxWidth());
    const SIZE szTile = ClampSize(pControl, pControl->MeasureSize(szAvailable));
    // Vertical padding is included because SetPos uses this height as the cell's bottom.
    cyRow = std::max<int>(cyRow, szTile.cy + rcPadding.top + rcPadding.bottom);
    if (++iColumn % m_nColumns == 0) break;
  }
  return cyRow;
}

void CTileLayoutUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  rc = m_rcItem;
  rc.left += m_rcInset.left;
  rc.top += m_rcInset.top;
  rc.right -= m_rcInset.right;
  rc.bottom -= m_rcInset.bottom;
  if (m_items.IsEmpty()) {
    UpdateScrollBars(rc, 0, 0);
    return;
  }
  const bool bVertical = IsBarShown(m_pVerticalScrollBar);
  const bool bHorizontal = IsBarShown(m_pHorizontalScrollBar);
  // Shown bars take their fixed thickness off the area before columns are worked out.
  if (bVertical) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (bHorizontal) rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();

  // 350 across with items 100 wide gives 3 columns; an area narrower than one item gives 0, raised
  // to 1 below.
  if (m_szItem.cx > 0) m_nColumns = (rc.right - rc.left) / m_szItem.cx;
  if (m_nColumns == 0) m_nColumns = 1;

  int cxCell = (rc.right - rc.left) / m_nColumns;
  // With a horizontal bar the cells spread over the visible width plus the scroll range: 300 plus
  // 60 over 3 columns gives 120.
  if (bHorizontal) cxCell = (rc.right - rc.left + m_pHorizontalScrollBar->GetScrollRange()) / m_nColumns;

  const int iStartX = rc.left - (bHorizontal ? m_pHorizontalScrollBar->GetScrollPos() : 0);
  POINT ptTile = {iStartX, rc.top - (bVertical ? m_pVerticalScrollBar->GetScrollPos() : 0)};
  int cyRow = 0;
  int nPlaced = 0;
  int cyNeeded = 0;
  const int iHalfPadding = m_iChildPadding / 2;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    if (!pControl->IsVisible()) continue;
    if (pControl->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    RECT rcTile = {ptTile.x, ptTile.y, ptTile.x + cxCell, ptTile.y};
    // Measured once at each row's first tile and reused for the rest of the row.
    if (nPlaced % m_nColumns == 0) cyRow = MeasureRow(i, nPlaced, cxCell);

    const RECT rcPadding = pControl->GetPadding();
    rcTile.left += rcPadding.left + iHalfPadding;
    rcTile.right -= rcPadding.right + iHalfPadding;
    // Inner sides lose half the gap each; the first column's left and the last column's right lose
    // none.
    if (nPlaced % m_nColumns == 0) rcTile.left -= iHalfPadding;
    if ((nPlaced + 1) % m_nColumns == 0) rcTile.right += iHalfPadding;
    rcTile.top = ptTile.y + rcPadding.top;
    rcTile.bottom = ptTile.y + cyRow;

    const SIZE szCell = {rcTile.right - rcTile.left, rcTile.bottom - rcTile.top};
    SIZE szTile = pControl->MeasureSize(szCell);
    // A zero extent fills the cell; after clamping the tile is centred: cell 90 by 40, tile 50 by
    // 20, sits 20 in and 10 down.
    if (szTile.cx == 0) szTile.cx = szCell.cx;
    if (szTile.cy == 0) szTile.cy = szCell.cy;
    szTile = ClampSize(pControl, szTile);
    const int iLeft = (rcTile.left + rcTile.right - szTile.cx) / 2;
    const int iTop = (rcTile.top + rcTile.bottom - szTile.cy) / 2;
    pControl->SetPos(RECT{iLeft, iTop, iLeft + szTile.cx, iTop + szTile.cy});

    if (++nPlaced % m_nColumns == 0) {
      ptTile.x = iStartX;
      ptTile.y += cyRow + m_iChildPadding;
      cyRow = 0;
    } else {
      ptTile.x += cxCell;
    }
    // Adding the scroll position back makes the content height independent of how far the view is
    // scrolled.
    cyNeeded = rcTile.bottom - rc.top;
    if (bVertical) cyNeeded += m_pVerticalScrollBar->GetScrollPos();
  }

  UpdateScrollBars(rc, 0, cyNeeded);
}

const CAttributeTable<CTileLayoutUI>::Entry CTileLayoutUI::kAttributes[] = {
    {L"itemsize", [](CTileLayoutUI& c, LPCTSTR v) { c.SetItemSize(CUIValueParser::ReadSize(v)); }},
    {L"columns", [](CTileLayoutUI& c, LPCTSTR v) { c.SetColumns(CUIValueParser::ReadDecimal(v, nullptr)); }},
};

void CTileLayoutUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CTileLayoutUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace SkinUI
