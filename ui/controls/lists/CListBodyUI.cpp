/*
 * Lays out the rows of a list body and scrolls them. The needed width comes from the owner's
 * header when it has columns, otherwise from the widest placed row. Visible, non-floating rows are
 * stacked top to bottom, and rows that measure zero height share the height left over. The
 * horizontal bar is shown or hidden to match the needed width. When all placed rows share one
 * height and overflow, the body is cut to end on a whole row and vertical scrolling snaps to row
 * steps. Sideways scrolling also shifts the header's columns and copies their positions into the
 * owner's list info.
 */
#include "ui/controls/lists/CListBodyUI.h"

#include <algorithm>

#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/lists/ListItemInfo.h"
#include "ui/core/control/CScrollBarUI.h"

namespace SkinUI {

namespace {

// Only such rows are stacked and measured; floating rows get their place from SetFloatPos instead.
bool IsPlaced(const CControlUI* pControl) { return pControl->IsVisible() && !pControl->IsFloat(); }

// The minimum is applied before the maximum, so the maximum wins when they conflict: min 50, max
// 40 and cx 30 give 40.
int ClampWidth(const CControlUI* pControl, int cx) {
  cx = std::max(cx, pControl->GetMinWidth());
  return std::min(cx, pControl->GetMaxWidth());
}

int ClampHeight(const CControlUI* pControl, int cy) {
  cy = std::max(cy, pControl->GetMinHeight());
  return std::min(cy, pControl->GetMaxHeight());
}

// Makes column headers of a hidden header count as visible while they are placed,
// so that the columns keep their widths for the rows.
class HiddenColumnsShown {
 public:
  // Only a header that exists and is hidden is kept. For a shown or null header the constructor
  // and destructor both do nothing.
  explicit HiddenColumnsShown(CListHeaderUI* pHeader)
      : m_pHeader(pHeader != nullptr && !pHeader->IsVisible() ? pHeader : nullptr) {
    SetColumnsVisible(true);
  }
  ~HiddenColumnsShown() { SetColumnsVisible(false); }
  HiddenColumnsShown(const HiddenColumnsShown&) = delete;
  HiddenColumnsShown& operator=(const HiddenColumnsShown&) = delete;

 private:
  void SetColumnsVisible(bool bVisible) {
    if (m_pHeader == nullptr) return;
    for (int i = 0; i < m_pHeader->GetCount(); ++i) m_pHeader->GetItemAt(i)->SetParentVisible(bVisible);
  }

  CListHeaderUI* m_pHeader;
};

}  // namespace

CListBodyUI::CListBodyUI(CListUI* pOwner) : m_pOwner(pOwner), m_cyWholeRow(0) {}

CListBodyUI::~CListBodyUI() = default;

// A header with columns decides the width even when rows measure wider; a negative measure becomes
// 0.
int CListBodyUI::NeededWidth(SIZE szAvailable) const {
  CListHeaderUI* pHeader = m_pOwner != nullptr ? m_pOwner->GetHeader() : nullptr;
  if (pHeader != nullptr && pHeader->GetCount() > 0)
    return std::max(0, static_cast<int>(pHeader->MeasureSize(szAvailable).cx));
  int cxNeeded = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pRow = static_cast<CControlUI*>(m_items[i]);
    if (!IsPlaced(pRow)) continue;
    cxNeeded = std::max(cxNeeded, ClampWidth(pRow, pRow->MeasureSize(szAvailable).cx));
  }
  return cxNeeded;
}

// The first pass adds up fixed heights, paddings and gaps. In the second pass, rows that measured
// 0 share what is left: 91 pixels over two such rows gives 45 and 46.
int CListBodyUI::PlaceRows(const RECT& rc, SIZE szAvailable, int cxNeeded) {
  int cyTaken = 0;
  int nAdjustables = 0;
  int nPlaced = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pRow = static_cast<CControlUI*>(m_items[i]);
    if (!IsPlaced(pRow)) continue;
    const RECT rcPadding = pRow->GetPadding();
    const int cy = pRow->MeasureSize(szAvailable).cy;
    cyTaken += rcPadding.top + rcPadding.bottom;
    if (cy == 0) {
      ++nAdjustables;
    } else {
      cyTaken += ClampHeight(pRow, cy);
    }
    ++nPlaced;
  }
  cyTaken += (nPlaced - 1) * m_iChildPadding;
  const int cyLeft = std::max(0, szAvailable.cy - cyTaken);
  const int cyShare = nAdjustables > 0 ? cyLeft / nAdjustables : 0;

  int x = rc.left;
  int y = rc.top;
  // Rows are placed already shifted by the scroll positions, so a relayout keeps the current
  // scroll.
  if (IsBarShown(m_pHorizontalScrollBar)) x -= m_pHorizontalScrollBar->GetScrollPos();
  if (IsBarShown(m_pVerticalScrollBar)) y -= m_pVerticalScrollBar->GetScrollPos();
  int cyNeeded = 0;
  int iAdjustable = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pRow = static_cast<CControlUI*>(m_items[i]);
    if (!pRow->IsVisible()) continue;
    if (pRow->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const RECT rcPadding = pRow->GetPadding();
    int cy = pRow->MeasureSize(szAvailable).cy;
    if (cy == 0) {
      ++iAdjustable;
      // The last adjustable row takes the remainder of the integer division, so no pixel of cyLeft
      // is lost.
      cy = iAdjustable == nAdjustables ? cyLeft - cyShare * (nAdjustables - 1) : cyShare;
    }
    cy = ClampHeight(pRow, cy);
    // A row is as wide as the columns need or as the room minus its side padding, whichever is
    // larger.
    const int cx =
        ClampWidth(pRow, std::max(cxNeeded, static_cast<int>(szAvailable.cx - rcPadding.left - rcPadding.right)));
    const int left = x + rcPadding.left;
    const int top = y + rcPadding.top;
    pRow->SetPos(RECT{left, top, left + cx, top + cy});
    y += rcPadding.top + cy + rcPadding.bottom + m_iChildPadding;
    cyNeeded += rcPadding.top + cy + rcPadding.bottom;
  }
  // This is the rows' total height including the gaps between them, which UpdateScrollBars uses
  // for the vertical range.
  return cyNeeded + std::max(0, nPlaced - 1) * m_iChildPadding;
}

// Returns true only when the bar's visibility changed. A bar that is already shown only gets its
// range updated and keeps its position.
bool CListBodyUI::FitHorizontalBar(int cxNeeded, int cxAvailable) {
  if (m_pHorizontalScrollBar == nullptr) return false;
  if (cxNeeded > cxAvailable) {
    m_pHorizontalScrollBar->SetScrollRange(cxNeeded - cxAvailable);
    if (m_pHorizontalScrollBar->IsVisible()) return false;
    m_pHorizontalScrollBar->SetVisible(true);
    m_pHorizontalScrollBar->SetScrollPos(0);
    return true;
  }
  if (!m_pHorizontalScrollBar->IsVisible()) return false;
  m_pHorizontalScrollBar->SetVisible(false);
  m_pHorizontalScrollBar->SetScrollRange(0);
  m_pHorizontalScrollBar->SetScrollPos(0);
  return true;
}

// Returns a step only when every placed row has no vertical padding and the same positive height,
// and together they overflow; otherwise it returns 0. Five rows of 20 with padding 2 in 100 pixels
// need 108, so the step is 22.
int CListBodyUI::WholeRowStep(SIZE szAvailable) const {
  int cyRow = 0;
  int nRows = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pRow = static_cast<CControlUI*>(m_items[i]);
    if (!IsPlaced(pRow)) continue;
    const RECT rcPadding = pRow->GetPadding();
    if (rcPadding.top != 0 || rcPadding.bottom != 0) return 0;
    const int cy = ClampHeight(pRow, pRow->MeasureSize(szAvailable).cy);
    if (cy <= 0 || (cyRow != 0 && cy != cyRow)) return 0;
    cyRow = cy;
    ++nRows;
  }
  if (nRows == 0 || nRows * cyRow + (nRows - 1) * m_iChildPadding <= szAvailable.cy) return 0;
  return cyRow + m_iChildPadding;
}

// Rounds to the nearest multiple of the step: with a step of 22, 30 becomes 22 and 34 becomes 44.
int CListBodyUI::WholeRowPos(int cy) const {
  if (m_cyWholeRow <= 0 || cy <= 0) return cy;
  return (cy + m_cyWholeRow / 2) / m_cyWholeRow * m_cyWholeRow;
}

void CListBodyUI::SetPos(RECT rc) {
  // Rows of one height that overflow the list: it ends below its last whole row, so no
  // strip of the next row shows under it; what is left stays the list's own face.
  int cyInner = rc.bottom - rc.top - m_rcInset.top - m_rcInset.bottom;
  if (IsBarShown(m_pHorizontalScrollBar)) cyInner -= m_pHorizontalScrollBar->GetFixedHeight();
  m_cyWholeRow = WholeRowStep(SIZE{rc.right - rc.left - m_rcInset.left - m_rcInset.right, cyInner});
  // With 100 inner pixels, padding 2 and a step of 22, nWhole is 4 and the bottom loses 14 pixels.
  // The floor of 1 keeps one row even when the room is shorter than a row.
  if (m_cyWholeRow > 0) {
    const int nWhole = std::max(1, (cyInner + m_iChildPadding) / m_cyWholeRow);
    rc.bottom -= std::max(0, cyInner - (nWhole * m_cyWholeRow - m_iChildPadding));
  }
  CControlUI::SetPos(rc);
  RECT rcInner = GetInnerRect();
  const SIZE szAvailable = {rcInner.right - rcInner.left, rcInner.bottom - rcInner.top};
  const int cxNeeded = NeededWidth(szAvailable);

  // A bar that comes or goes changes the room of the rows: place them again.
  if (FitHorizontalBar(cxNeeded, szAvailable.cx)) {
    // The second call measures again with the bar's height taken into account.
    SetPos(m_rcItem);
    return;
  }

  CListHeaderUI* pHeader = m_pOwner != nullptr ? m_pOwner->GetHeader() : nullptr;
  // The header keeps its width but moves left by the horizontal scroll, so the columns stay above
  // their cells.
  if (pHeader != nullptr && IsBarShown(m_pHorizontalScrollBar)) {
    RECT rcHeader = pHeader->GetPos();
    const int cxHeader = rcHeader.right - rcHeader.left;
    rcHeader.left = rcInner.left - m_pHorizontalScrollBar->GetScrollPos();
    rcHeader.right = rcHeader.left + cxHeader;
    // The guard must outlive the header's SetPos, so that the columns of a hidden header keep
    // their widths.
    HiddenColumnsShown shown(pHeader);
    pHeader->SetPos(rcHeader);
  }

  // An empty list places nothing, and its scroll ranges are updated with a height of 0.
  const int cyNeeded = m_items.IsEmpty() ? 0 : PlaceRows(rcInner, szAvailable, cxNeeded);
  UpdateScrollBars(rcInner, cxNeeded, cyNeeded);
}

// When the body has an owner, the owner gets every event and the body's own layout never sees it.
void CListBodyUI::HandleEvent(UIEventRecord& event) {
  if (m_pOwner != nullptr) {
    m_pOwner->HandleEvent(event);
    return;
  }
  CVerticalLayoutUI::HandleEvent(event);
}

void CListBodyUI::ShiftColumns(int dx) {
  CListHeaderUI* pHeader = m_pOwner != nullptr ? m_pOwner->GetHeader() : nullptr;
  if (pHeader == nullptr) return;
  ListItemInfo* pInfo = m_pOwner->GetListInfo();
  HiddenColumnsShown shown(pHeader);
  // The count is capped at kListMaxColumns before pInfo->rcColumn is indexed.
  const int nColumns = std::min(pHeader->GetCount(), kListMaxColumns);
  for (int i = 0; i < nColumns; ++i) {
    CControlUI* pColumn = pHeader->GetItemAt(i);
    if (!IsPlaced(pColumn)) continue;
    RECT rcColumn = pColumn->GetPos();
    rcColumn.left -= dx;
    rcColumn.right -= dx;
    pColumn->SetPos(rcColumn);
    // The position is read back after SetPos, so the list info holds where the column actually
    // went.
    pInfo->rcColumn[i] = pColumn->GetPos();
  }
}

// With whole rows, one line is one row step; otherwise the base layout's line step is used.
void CListBodyUI::ScrollLineUp() {
  if (m_cyWholeRow <= 0) {
    CVerticalLayoutUI::ScrollLineUp();
    return;
  }
  SIZE sz = GetScrollPos();
  sz.cy -= m_cyWholeRow;
  SetScrollPos(sz);
}

void CListBodyUI::ScrollLineDown() {
  if (m_cyWholeRow <= 0) {
    CVerticalLayoutUI::ScrollLineDown();
    return;
  }
  SIZE sz = GetScrollPos();
  sz.cy += m_cyWholeRow;
  SetScrollPos(sz);
}

// The position is snapped to a row and then clamped by the bar. The deltas are taken from what
// each bar actually accepted, so rows move exactly as far as the bars did. A hidden bar leaves its
// delta at 0.
void CListBodyUI::SetScrollPos(SIZE szPos) {
  szPos.cy = WholeRowPos(szPos.cy);
  int dx = 0;
  int dy = 0;
  if (IsBarShown(m_pVerticalScrollBar)) {
    const int iLast = m_pVerticalScrollBar->GetScrollPos();
    m_pVerticalScrollBar->SetScrollPos(szPos.cy);
    dy = m_pVerticalScrollBar->GetScrollPos() - iLast;
  }
  if (IsBarShown(m_pHorizontalScrollBar)) {
    const int iLast = m_pHorizontalScrollBar->GetScrollPos();
    m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
    dx = m_pHorizontalScrollBar->GetScrollPos() - iLast;
  }
  if (dx == 0 && dy == 0) return;
  // Columns first: rows moving sideways line their cells up with them.
  if (dx != 0) ShiftColumns(dx);
  // Rows are moved by the delta instead of being laid out again, which keeps their sizes as they
  // are.
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pRow = static_cast<CControlUI*>(m_items[i]);
    if (!IsPlaced(pRow)) continue;
    RECT rcRow = pRow->GetPos();
    ::OffsetRect(&rcRow, -dx, -dy);
    pRow->SetPos(rcRow);
  }
  Invalidate();
}

}  // namespace SkinUI
