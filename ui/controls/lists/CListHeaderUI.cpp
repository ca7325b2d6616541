/*
 * The row of column headers above a list. It places its columns in two passes. The first pass adds
 * up what columns with a width take, and the second places each column, sharing the rest among
 * columns of width 0. In scale mode, a header item's width is a percentage of the header's width
 * less the parent's vertical bar. Its measured size is the sum of its children's widths and a
 * height no lower than the default font allows.
 */
#include "ui/controls/lists/CListHeaderUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/controls/lists/CListHeaderItemUI.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// Room around the default font's line in a header whose columns measure lower.
const int kMinHeightMargin = 6;

// Applied min first and max last, so a maximum below the minimum wins.
int ClampWidth(const CControlUI* pControl, int cx) {
  cx = std::max(cx, pControl->GetMinWidth());
  return std::min(cx, pControl->GetMaxWidth());
}

int ClampHeight(const CControlUI* pControl, int cy) {
  cy = std::max(cy, pControl->GetMinHeight());
  return std::min(cy, pControl->GetMaxHeight());
}

// Only visible, non-floating columns take room in the row.
bool IsPlaced(const CControlUI* pControl) { return pControl->IsVisible() && !pControl->IsFloat(); }

}  // namespace

CListHeaderUI::CListHeaderUI() : m_bScaleHeader(false) {}

CListHeaderUI::~CListHeaderUI() = default;

LPCTSTR CListHeaderUI::GetClassName() const { return L"ListHeaderUI"; }

LPVOID CListHeaderUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CListHeaderUI*>(this);
  return CHorizontalLayoutUI::GetInterface(pstrName);
}

bool CListHeaderUI::IsScaleHeader() const { return m_bScaleHeader; }

void CListHeaderUI::SetScaleHeader(bool bScale) {
  if (m_bScaleHeader == bScale) return;
  m_bScaleHeader = bScale;
  RequestLayout();
}

const CAttributeTable<CListHeaderUI>::Entry CListHeaderUI::kAttributes[] = {
    {L"scaleheader", [](CListHeaderUI& c, LPCTSTR v) { c.SetScaleHeader(CUIValueParser::IsTrue(v)); }},
};

void CListHeaderUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CListHeaderUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

// For example, a 500-wide header over a list whose vertical bar is 17 wide gives 483. When the
// parent is not a container, or has no bar, the full width is used.
int CListHeaderUI::ScaledWidth() const {
  int cx = m_rcItem.right - m_rcItem.left;
  // The bar's room goes whether or not the bar shows, so that columns keep their
  // widths as rows come and go.
  const CContainerUI* pList = ControlAs<CContainerUI>(m_pParent);
  const CScrollBarUI* pBar = pList != nullptr ? pList->GetVerticalScrollBar() : nullptr;
  if (pBar != nullptr) cx -= pBar->GetFixedWidth();
  return cx;
}

// In scale mode a header item gets a share of the scaled width, rounded down, so 30 percent of 483
// is 144. A scale of 0 gives 0, which makes the column share leftover room instead. Other children
// always measure themselves.
int CListHeaderUI::ColumnWidth(CControlUI* pColumn, SIZE szAvailable) const {
  if (!m_bScaleHeader) return pColumn->MeasureSize(szAvailable).cx;
  CListHeaderItemUI* pItem = ControlAs<CListHeaderItemUI>(pColumn);
  if (pItem == nullptr) return pColumn->MeasureSize(szAvailable).cx;
  return ScaledWidth() * pItem->GetScale() / 100;
}

// For example, 400 available with two fixed columns of 100, no paddings or gaps, and two columns
// of width 0 gives each of those 100. With three such columns and 200 left, the share is 66 and
// the last takes 200 - 132 = 68. When fixed columns need more than the room, cxLeft is 0 and the
// row runs past the right edge.
void CListHeaderUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  if (m_items.IsEmpty()) return;
  RECT rcInner = m_rcItem;
  rcInner.left += m_rcInset.left;
  rcInner.top += m_rcInset.top;
  rcInner.right -= m_rcInset.right;
  rcInner.bottom -= m_rcInset.bottom;
  const SIZE szAvailable = {rcInner.right - rcInner.left, rcInner.bottom - rcInner.top};

  // What the columns with a width take, paddings and gaps included.
  int cxTaken = 0;
  int nAdjustables = 0;
  int nPlaced = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pColumn = static_cast<CControlUI*>(m_items[i]);
    if (!IsPlaced(pColumn)) continue;
    const int cx = ColumnWidth(pColumn, szAvailable);
    const RECT rcPadding = pColumn->GetPadding();
    cxTaken += rcPadding.left + rcPadding.right;
    if (cx == 0) {
      ++nAdjustables;
    } else {
      cxTaken += ClampWidth(pColumn, cx);
    }
    ++nPlaced;
  }
  cxTaken += (nPlaced - 1) * m_iChildPadding;
  const int cxLeft = std::max(0, szAvailable.cx - cxTaken);
  const int cxShare = nAdjustables > 0 ? cxLeft / nAdjustables : 0;

  int x = rcInner.left;
  int iAdjustable = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pColumn = static_cast<CControlUI*>(m_items[i]);
    if (!pColumn->IsVisible()) continue;
    if (pColumn->IsFloat()) {
      // Floating columns are placed by their own float position and take no room in the row.
      SetFloatPos(i);
      continue;
    }
    const RECT rcPadding = pColumn->GetPadding();
    int cx = ColumnWidth(pColumn, szAvailable);
    if (cx == 0) {
      ++iAdjustable;
      // The last one takes what the division left over as well.
      cx = iAdjustable == nAdjustables ? cxLeft - cxShare * (nAdjustables - 1) : cxShare;
    }
    cx = ClampWidth(pColumn, cx);
    // Without a fixed height, a column fills the header's inner height less its own top and bottom
    // padding, then is clamped.
    int cy = pColumn->GetFixedHeight();
    if (cy == 0) cy = szAvailable.cy - rcPadding.top - rcPadding.bottom;
    cy = ClampHeight(pColumn, cy);
    const int left = x + rcPadding.left;
    const int top = rcInner.top + rcPadding.top;
    pColumn->SetPos(RECT{left, top, left + cx, top + cy});
    x += rcPadding.left + cx + rcPadding.right + m_iChildPadding;
  }
}

// The width adds each child's measured width, with no paddings or gaps. A fixed height is returned
// as it is. Otherwise the height is the taller of the tallest child and the font's height plus 6.
// Without a manager and a fixed height, the height stays 0.
SIZE CListHeaderUI::MeasureSize(SIZE szAvailable) {
  SIZE sz = {0, m_cxyFixed.cy};
  int cyTallest = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    const SIZE szColumn = static_cast<CControlUI*>(m_items[i])->MeasureSize(szAvailable);
    sz.cx += szColumn.cx;
    cyTallest = std::max(cyTallest, static_cast<int>(szColumn.cy));
  }
  if (sz.cy != 0 || m_pManager == nullptr) return sz;
  sz.cy = std::max(cyTallest, static_cast<int>(m_pManager->GetDefaultFontInfo()->tm.tmHeight) + kMinHeightMargin);
  return sz;
}

}  // namespace SkinUI
