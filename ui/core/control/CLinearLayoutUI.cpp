/*
 * Implements both linear layouts from one template on the axis, with Axis mapping every rectangle,
 * size and point onto along and across the stacking direction. SetPos takes off the inset and the
 * scroll bars, MeasureChildren sums the fixed extents, and PlaceChildren hands each visible child
 * its rectangle and returns the content extent. The horizontal form then fits its horizontal bar.
 * A separator drag runs from button-down through TrackMove on each move to button-up, which
 * commits it; m_rcNewPos and the dragging bit of m_uButtonState carry it between events.
 */
#include "ui/core/control/CLinearLayoutUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIRect.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// Bit of m_uButtonState held for the whole of a separator drag, from button-down in the strip to
// button-up.
const UINT kStateDragging = 0x40;
// The drag track: black at alpha 0xAA over everything painted.
const DWORD kTrackColor = 0xAA000000;

// Rectangles, sizes and points read along the stacking axis (Start, End, Along) or
// across it (CrossStart, CrossEnd, Across).
template <bool bVertical>
struct Axis {
  static LONG& Start(RECT& rc) { return bVertical ? rc.top : rc.left; }
  static LONG& End(RECT& rc) { return bVertical ? rc.bottom : rc.right; }
  static LONG Start(const RECT& rc) { return bVertical ? rc.top : rc.left; }
  static LONG End(const RECT& rc) { return bVertical ? rc.bottom : rc.right; }
  static LONG& CrossStart(RECT& rc) { return bVertical ? rc.left : rc.top; }
  static LONG& CrossEnd(RECT& rc) { return bVertical ? rc.right : rc.bottom; }
  static LONG CrossStart(const RECT& rc) { return bVertical ? rc.left : rc.top; }
  static LONG CrossEnd(const RECT& rc) { return bVertical ? rc.right : rc.bottom; }
  static int Extent(const RECT& rc) { return End(rc) - Start(rc); }

  static LONG& Along(SIZE& sz) { return bVertical ? sz.cy : sz.cx; }
  static LONG Along(const SIZE& sz) { return bVertical ? sz.cy : sz.cx; }
  static LONG Across(const SIZE& sz) { return bVertical ? sz.cx : sz.cy; }
  static LONG Along(const POINT& pt) { return bVertical ? pt.y : pt.x; }
  static LONG Across(const POINT& pt) { return bVertical ? pt.x : pt.y; }

  static int MinAlong(const CControlUI* p) { return bVertical ? p->GetMinHeight() : p->GetMinWidth(); }
  static int MaxAlong(const CControlUI* p) { return bVertical ? p->GetMaxHeight() : p->GetMaxWidth(); }
  static int FixedAcross(const CControlUI* p) { return bVertical ? p->GetFixedWidth() : p->GetFixedHeight(); }

  // Raised to the minimum first, so a maximum below the minimum wins.
  static int ClampAlong(const CControlUI* p, int v) {
    if (v < MinAlong(p)) v = MinAlong(p);
    if (v > MaxAlong(p)) v = MaxAlong(p);
    return v;
  }
  // Same order as ClampAlong with the limits across the axis, so a maximum below the minimum wins.
  static int ClampAcross(const CControlUI* p, int v) {
    const int vMin = bVertical ? p->GetMinWidth() : p->GetMinHeight();
    const int vMax = bVertical ? p->GetMaxWidth() : p->GetMaxHeight();
    if (v < vMin) v = vMin;
    if (v > vMax) v = vMax;
    return v;
  }
};

}  // namespace

template <UILayoutAxis kAxis>
CLinearLayoutUI<kAxis>::CLinearLayoutUI()
    : m_iSepSize(0), m_uButtonState(0), m_ptLastMouse{0, 0}, m_rcNewPos{0, 0, 0, 0}, m_bImmMode(false) {}

template <UILayoutAxis kAxis>
CLinearLayoutUI<kAxis>::~CLinearLayoutUI() = default;

template <UILayoutAxis kAxis>
UINT CLinearLayoutUI<kAxis>::GetBehaviorFlags() const {
  // Set-cursor events are asked for only while there is a separator to point at and the layout is
  // enabled.
  if (IsEnabled() && m_iSepSize != 0) return UIFLAG_SETCURSOR;
  return 0;
}

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::SetSepSize(int iSize) {
  m_iSepSize = iSize;
}

template <UILayoutAxis kAxis>
int CLinearLayoutUI<kAxis>::GetSepSize() const {
  return m_iSepSize;
}

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::SetSepImmMode(bool bImmediately) {
  if (m_bImmMode == bImmediately) return;
  // Without immediate mode a running drag is drawn by PaintOverlay through the host's post-paint
  // list, so leaving that mode mid-drag takes the layout off the list.
  if (IsDragging() && !m_bImmMode && m_pHost != nullptr) m_pHost->RemovePostPaint(this);
  m_bImmMode = bImmediately;
}

template <UILayoutAxis kAxis>
bool CLinearLayoutUI<kAxis>::IsSepImmMode() const {
  return m_bImmMode;
}

template <UILayoutAxis kAxis>
bool CLinearLayoutUI<kAxis>::IsDragging() const {
  return (m_uButtonState & kStateDragging) != 0;
}

template <UILayoutAxis kAxis>
RECT CLinearLayoutUI<kAxis>::GetSeparatorRect(bool bTracking) const {
  using A = Axis<kVertical>;
  const RECT& rc = (bTracking && IsDragging()) ? m_rcNewPos : m_rcItem;
  RECT rcStrip = rc;
  // A non-negative size puts the strip at the end edge, and a negative one puts it at the start
  // edge with a width of minus the size. For a layout from 0 to 200, size 4 gives 196..200 and
  // size -4 gives 0..4.
  if (m_iSepSize >= 0) {
    A::Start(rcStrip) = A::End(rc) - m_iSepSize;
    if (kVertical) A::Start(rcStrip) = std::max(A::Start(rc), A::Start(rcStrip));
  } else {
    A::End(rcStrip) = A::Start(rc) - m_iSepSize;
    if (kVertical) A::End(rcStrip) = std::min(A::End(rcStrip), A::End(rc));
  }
  return rcStrip;
}

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::SetPos(RECT rc) {
  // The base class stores the position in m_rcItem first, and the children are laid inside that
  // stored rectangle rather than the argument.
  CControlUI::SetPos(rc);
  rc = m_rcItem;
  rc.left += m_rcInset.left;
  rc.top += m_rcInset.top;
  rc.right -= m_rcInset.right;
  rc.bottom -= m_rcInset.bottom;

  if (!kVertical && m_items.IsEmpty()) {
    UpdateScrollBars(rc, 0, 0);
    return;
  }

  const bool bHorizontalBar = IsBarShown(m_pHorizontalScrollBar);
  if (IsBarShown(m_pVerticalScrollBar)) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (bHorizontalBar) rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();

  if (m_items.IsEmpty()) {
    UpdateScrollBars(rc, 0, 0);
    return;
  }

  SIZE szAvailable = {rc.right - rc.left, rc.bottom - rc.top};
  // Adding the bar's range lays the children out over the full scrolled width, not just the
  // visible part.
  if (bHorizontalBar) szAvailable.cx += m_pHorizontalScrollBar->GetScrollRange();

  const int iNeeded = PlaceChildren(rc, szAvailable);
  if (kVertical) {
    UpdateScrollBars(rc, 0, iNeeded);
    return;
  }
  // The bar is fitted to the content width just found, and rc, shortened or lengthened by the
  // bar's height, is what UpdateScrollBars gets.
  FitHorizontalBar(rc, iNeeded);
  UpdateScrollBars(rc, iNeeded, 0);
}

template <UILayoutAxis kAxis>
typename CLinearLayoutUI<kAxis>::Measured CLinearLayoutUI<kAxis>::MeasureChildren(SIZE szAvailable) const {
  using A = Axis<kVertical>;
  Measured measured = {0, 0, 0};
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    // Hidden and float children neither count nor take room in the total.
    if (!pControl->IsVisible() || pControl->IsFloat()) continue;
    int iExtent = A::Along(pControl->MeasureSize(szAvailable));
    // A child measuring 0 along the axis takes a share of the leftover, and only its paddings
    // count towards the fixed total. Others are clamped here as PlaceChildren will clamp them.
    if (iExtent == 0) {
      ++measured.nAdjustables;
    } else {
      iExtent = A::ClampAlong(pControl, iExtent);
    }
    const RECT rcPadding = pControl->GetPadding();
    measured.iFixed += iExtent + A::Start(rcPadding) + A::End(rcPadding);
    ++measured.nMeasured;
  }
  // Gaps sit only between measured children: three children with a padding of 5 add 10.
  measured.iFixed += (measured.nMeasured - 1) * m_iChildPadding;
  return measured;
}

template <UILayoutAxis kAxis>
int CLinearLayoutUI<kAxis>::PlaceChildren(const RECT& rc, SIZE szAvailable) {
  using A = Axis<kVertical>;
  const Measured measured = MeasureChildren(szAvailable);
  // What the division leaves over goes to nobody: it stays empty after the last child.
  int iShare = 0;
  if (measured.nAdjustables > 0) {
    // Example: 300 available, 100 fixed and 3 adjustable children give 66 each, and 2 pixels stay
    // unused. When the fixed part exceeds the room the share is 0, and each adjustable child gets
    // only what its minimum clamps it to.
    iShare = std::max(0, (A::Along(szAvailable) - measured.iFixed) / measured.nAdjustables);
  }

  POINT ptOrigin = {rc.left, rc.top};
  // Children are shifted back by the scroll positions, so scrolling moves them without changing
  // the content extent.
  if (IsBarShown(m_pHorizontalScrollBar)) ptOrigin.x -= m_pHorizontalScrollBar->GetScrollPos();
  if (kVertical && IsBarShown(m_pVerticalScrollBar)) ptOrigin.y -= m_pVerticalScrollBar->GetScrollPos();
  int iPos = A::Along(ptOrigin);
  const int iCross = A::Across(ptOrigin);

  SIZE szRemaining = szAvailable;
  int iNeeded = 0;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    if (!pControl->IsVisible()) continue;
    if (pControl->IsFloat()) {
      // Float children are placed by SetFloatPos and take no room in the row.
      SetFloatPos(i);
      continue;
    }
    const RECT rcPadding = pControl->GetPadding();
    A::Along(szRemaining) -= A::Start(rcPadding);
    // Each child is measured again against what remains after the children before it, so a size
    // that depends on the room sees the shrinking remainder.
    int iExtent = A::Along(pControl->MeasureSize(szRemaining));
    if (iExtent == 0) iExtent = iShare;
    iExtent = A::ClampAlong(pControl, iExtent);

    // Across the axis a child keeps its fixed extent. Without one it stretches over the available
    // size less its cross paddings, never below 0, then stays within its cross limits.
    int iCrossExtent = A::FixedAcross(pControl);
    if (iCrossExtent == 0) iCrossExtent = A::Across(szAvailable) - A::CrossStart(rcPadding) - A::CrossEnd(rcPadding);
    if (iCrossExtent < 0) iCrossExtent = 0;
    iCrossExtent = A::ClampAcross(pControl, iCrossExtent);

    RECT rcChild;
    A::Start(rcChild) = iPos + A::Start(rcPadding);
    A::End(rcChild) = A::Start(rcChild) + iExtent;
    A::CrossStart(rcChild) = iCross + A::CrossStart(rcPadding);
    A::CrossEnd(rcChild) = A::CrossStart(rcChild) + iCrossExtent;
    pControl->SetPos(rcChild);

    // The next child starts past this one's extent, both its paddings and the child padding. The
    // needed total leaves out the child padding, which the return adds once per gap.
    iPos += iExtent + m_iChildPadding + A::Start(rcPadding) + A::End(rcPadding);
    iNeeded += iExtent + A::Start(rcPadding) + A::End(rcPadding);
    A::Along(szRemaining) -= iExtent + m_iChildPadding + A::End(rcPadding);
  }
  return iNeeded + (measured.nMeasured - 1) * m_iChildPadding;
}

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::FitHorizontalBar(RECT& rc, int cxNeeded) {
  if (m_pHorizontalScrollBar == nullptr) return;
  const int cxInner = rc.right - rc.left;
  // Example: 500 needed in 300 gives a range of 200. The position resets to 0 only when the bar is
  // newly shown; a bar already visible keeps its position and only gets the new range.
  if (cxNeeded > cxInner) {
    if (m_pHorizontalScrollBar->IsVisible()) {
      m_pHorizontalScrollBar->SetScrollRange(cxNeeded - cxInner);
      return;
    }
    m_pHorizontalScrollBar->SetVisible(true);
    m_pHorizontalScrollBar->SetScrollRange(cxNeeded - cxInner);
    m_pHorizontalScrollBar->SetScrollPos(0);
    rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
    return;
  }
  // Content that fits hides a shown bar, zeroes its range and position, and gives its height back
  // to rc.
  if (!m_pHorizontalScrollBar->IsVisible()) return;
  m_pHorizontalScrollBar->SetVisible(false);
  m_pHorizontalScrollBar->SetScrollRange(0);
  m_pHorizontalScrollBar->SetScrollPos(0);
  rc.bottom += m_pHorizontalScrollBar->GetFixedHeight();
}

template <UILayoutAxis kAxis>
bool CLinearLayoutUI<kAxis>::TrackMove(POINT ptMouse) {
  using A = Axis<kVertical>;
  const LONG iMouse = A::Along(ptMouse);
  const LONG iDelta = iMouse - A::Along(m_ptLastMouse);
  // The last point moves on even when the move is then ignored, so the next delta is measured from
  // here.
  m_ptLastMouse = ptMouse;
  const int iMin = kVertical ? GetMinHeight() : GetMinWidth();
  const int iMax = kVertical ? GetMaxHeight() : GetMaxWidth();
  const int iOld = A::Extent(m_rcNewPos);
  // The vertical layout adds the separator size where the horizontal one subtracts it.
  const int iReach = kVertical ? m_iSepSize : -m_iSepSize;
  RECT rc = m_rcNewPos;
  // End-edge separator: a move outward counts only once the mouse reaches the edge plus the reach,
  // and a move inward only once the mouse is at or before the edge.
  if (m_iSepSize >= 0) {
    if (iDelta > 0 && iMouse < A::End(m_rcNewPos) + iReach) return false;
    if (iDelta < 0 && iMouse > A::End(m_rcNewPos)) return false;
    A::End(rc) += iDelta;
    // Example: a minimum of 100, an extent of 120 and a move of -30 give 90, which snaps to 100.
    // Once the layout sits at the limit, further moves past it are dropped.
    if (A::Extent(rc) <= iMin) {
      if (iOld <= iMin) return false;
      A::End(rc) = A::Start(rc) + iMin;
    }
    if (A::Extent(rc) >= iMax) {
      if (iOld >= iMax) return false;
      A::End(rc) = A::Start(rc) + iMax;
    }
  } else {
    // Start-edge separator, the mirror of the branch above: the start edge moves and the end
    // stays.
    if (iDelta > 0 && iMouse < A::Start(m_rcNewPos)) return false;
    if (iDelta < 0 && iMouse > A::Start(m_rcNewPos) + iReach) return false;
    A::Start(rc) += iDelta;
    if (A::Extent(rc) <= iMin) {
      if (iOld <= iMin) return false;
      A::Start(rc) = A::End(rc) - iMin;
    }
    if (A::Extent(rc) >= iMax) {
      if (iOld >= iMax) return false;
      A::Start(rc) = A::End(rc) - iMax;
    }
  }

  // The strip before the move is joined below with the strip after it and the resting strip, so
  // the repaint covers every place the track was or is drawn.
  CUIRect rcInvalidate = GetSeparatorRect(true);
  m_rcNewPos = rc;
  // The fixed size along the axis takes the new extent, so the parent's next layout keeps it.
  A::Along(m_cxyFixed) = A::Extent(m_rcNewPos);
  // Immediate mode applies the rectangle at once and has the parent lay out again, with no track
  // overlay to repaint.
  if (m_bImmMode) {
    m_rcItem = m_rcNewPos;
    RequestParentLayout();
    return true;
  }
  rcInvalidate.Join(GetSeparatorRect(true));
  rcInvalidate.Join(GetSeparatorRect(false));
  if (m_pHost != nullptr) m_pHost->Invalidate(rcInvalidate);
  return true;
}

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::HandleEvent(UIEventRecord& event) {
  if (m_iSepSize != 0) {
    if (event.Type == UIEVENT_BUTTONDOWN && IsEnabled()) {
      const RECT rcSeparator = GetSeparatorRect(false);
      // A press in the strip starts a drag from the current rectangle and stops here; a press
      // elsewhere goes on to the container.
      if (::PtInRect(&rcSeparator, event.ptMouse)) {
        m_uButtonState |= kStateDragging;
        m_ptLastMouse = event.ptMouse;
        m_rcNewPos = m_rcItem;
        if (!m_bImmMode && m_pHost != nullptr) m_pHost->AddPostPaint(this);
        return;
      }
    }
    if (event.Type == UIEVENT_BUTTONUP && IsDragging()) {
      m_uButtonState &= ~kStateDragging;
      // Button-up commits the dragged rectangle even when no move was taken, which leaves it as it
      // was.
      m_rcItem = m_rcNewPos;
      if (!m_bImmMode && m_pHost != nullptr) m_pHost->RemovePostPaint(this);
      RequestParentLayout();
      return;
    }
    if (event.Type == UIEVENT_MOUSEMOVE && IsDragging()) {
      TrackMove(event.ptMouse);
      return;
    }
    // Over the enabled strip the cursor becomes the sizing arrow for the axis, and the event stops
    // here.
    if (event.Type == UIEVENT_SETCURSOR) {
      const RECT rcSeparator = GetSeparatorRect(false);
      if (IsEnabled() && ::PtInRect(&rcSeparator, event.ptMouse)) {
        ::SetCursor(::LoadCursorW(nullptr, kVertical ? IDC_SIZENS : IDC_SIZEWE));
        return;
      }
    }
  }
  // Every event not taken above, and every event when there is no separator, goes to the
  // container.
  CContainerUI::HandleEvent(event);
}

// The first attribute's name depends on the axis, so one table serves both layouts; values are
// read as a decimal number and as a true/false flag.
template <UILayoutAxis kAxis>
const typename CAttributeTable<CLinearLayoutUI<kAxis>>::Entry CLinearLayoutUI<kAxis>::kAttributes[2] = {
    {kVertical ? L"sepheight" : L"sepwidth",
     [](CLinearLayoutUI& c, LPCTSTR v) { c.SetSepSize(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"sepimm", [](CLinearLayoutUI& c, LPCTSTR v) { c.SetSepImmMode(CUIValueParser::IsTrue(v)); }},
};

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // The layout's own attributes are looked up first; any other name goes to the container.
  if (CAttributeTable<CLinearLayoutUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

template <UILayoutAxis kAxis>
void CLinearLayoutUI<kAxis>::PaintOverlay(HDC hDC, const RECT& /*rcPaint*/) {
  // Only a drag without immediate mode draws the track, over the strip of the rectangle being
  // dragged.
  if (!IsDragging() || m_bImmMode) return;
  CSkinRenderer::DrawColor(hDC, GetSeparatorRect(true), kTrackColor);
}

// These instantiations match the extern declarations in the header, so the template's members are
// compiled here for both axes.
template class CLinearLayoutUI<UILayoutAxis::Horizontal>;
template class CLinearLayoutUI<UILayoutAxis::Vertical>;

}  // namespace SkinUI
