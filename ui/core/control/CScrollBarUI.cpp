/*
 * Implements a scroll bar of two arrow buttons, a thumb and the track between them, vertical or
 * horizontal. SetPos recomputes the part rectangles from the range, position and thickness
 * whenever any of them changes. Mouse events set hot, pushed and captured bits on each part, and a
 * repeat timer started on button-down repeats line and page steps and applies a thumb drag. With
 * an owner container, scroll steps and unhandled events go to the owner; without one, the bar
 * moves its own position and sends a "scroll" notification.
 */
#include "ui/core/control/CScrollBarUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/core/control/CContainerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// State bits kept separately for each button and the thumb; PaintPart picks the part's picture
// from them.
const UINT kStateDisabled = 0x04;
const UINT kStateHot = 0x08;
const UINT kStatePushed = 0x10;
const UINT kStateCaptured = 0x40;

// What a part without pictures shows.
const DWORD kFrameColor = 0xFF85E4FF;
const int kFrameSize = 2;

// A held button waits this many ticks before it repeats.
const int kRepeatAfterTicks = 5;

bool IsMouseEvent(int type) { return type >= UIEVENT_MOUSEMOVE && type <= UIEVENT_SCROLLWHEEL; }

bool IsZero(const RECT& rc) { return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0; }

// Moves a rectangle into coordinates from the item's top-left corner, which is how DrawImageInRect
// receives the destination here.
RECT Relative(const RECT& rc, const RECT& rcOrigin) {
  return RECT{rc.left - rcOrigin.left, rc.top - rcOrigin.top, rc.right - rcOrigin.left, rc.bottom - rcOrigin.top};
}

}  // namespace

CScrollBarUI::CScrollBarUI()
    : m_pOwner(nullptr),
      m_bHorizontal(false),
      m_nRange(DEFAULT_RANGE),
      m_nScrollPos(0),
      m_nLineSize(DEFAULT_LINE_SIZE),
      m_ptLastMouse{0, 0},
      m_nLastScrollPos(0),
      m_nLastScrollOffset(0),
      m_nScrollRepeatDelay(0),
      m_bShowButton1(true),
      m_rcButton1{0, 0, 0, 0},
      m_uButton1State(0),
      m_bShowButton2(true),
      m_rcButton2{0, 0, 0, 0},
      m_uButton2State(0),
      m_rcThumb{0, 0, 0, 0},
      m_uThumbState(0) {
  // A new bar is vertical, so its thickness sits in the fixed width.
  m_cxyFixed.cx = DEFAULT_SCROLLBAR_SIZE;
}

CScrollBarUI::~CScrollBarUI() = default;

LPCTSTR CScrollBarUI::GetClassName() const { return L"ScrollBarUI"; }

LPVOID CScrollBarUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CScrollBarUI*>(this);
  return CControlUI::GetInterface(pstrName);
}

CContainerUI* CScrollBarUI::GetOwner() const { return m_pOwner; }

void CScrollBarUI::SetOwner(CContainerUI* pOwner) { m_pOwner = pOwner; }

bool CScrollBarUI::IsHorizontal() const { return m_bHorizontal; }

void CScrollBarUI::SetHorizontal(bool bHorizontal) {
  if (m_bHorizontal == bHorizontal) return;
  m_bHorizontal = bHorizontal;
  // The thickness moves to the other axis unless the skin gave one there already.
  if (m_bHorizontal) {
    if (m_cxyFixed.cy == 0) {
      m_cxyFixed.cx = 0;
      m_cxyFixed.cy = DEFAULT_SCROLLBAR_SIZE;
    }
  } else if (m_cxyFixed.cx == 0) {
    m_cxyFixed.cx = DEFAULT_SCROLLBAR_SIZE;
    m_cxyFixed.cy = 0;
  }
  // With an owner the owner lays out again, since it places the bar; otherwise the parent does.
  if (m_pOwner != nullptr) {
    m_pOwner->RequestLayout();
  } else {
    RequestParentLayout();
  }
}

int CScrollBarUI::GetScrollRange() const { return m_nRange; }

void CScrollBarUI::SetScrollRange(int nRange) {
  if (m_nRange == nRange) return;
  // A negative range becomes 0, and the position is pulled inside the new range before the parts
  // are placed again.
  m_nRange = nRange < 0 ? 0 : nRange;
  if (m_nScrollPos > m_nRange) m_nScrollPos = m_nRange;
  SetPos(m_rcItem);
}

int CScrollBarUI::GetScrollPos() const { return m_nScrollPos; }

void CScrollBarUI::SetScrollPos(int nPos) {
  // The change check runs on the requested value, before it is clamped to 0..range.
  if (m_nScrollPos == nPos) return;
  if (nPos < 0) nPos = 0;
  if (nPos > m_nRange) nPos = m_nRange;
  m_nScrollPos = nPos;
  SetPos(m_rcItem);
}

int CScrollBarUI::GetLineSize() const { return m_nLineSize; }

void CScrollBarUI::SetLineSize(int nSize) { m_nLineSize = nSize; }

bool CScrollBarUI::GetShowButton1() const { return m_bShowButton1; }

void CScrollBarUI::SetShowButton1(bool bShow) {
  if (m_bShowButton1 == bShow) return;
  m_bShowButton1 = bShow;
  SetPos(m_rcItem);
}

bool CScrollBarUI::GetShowButton2() const { return m_bShowButton2; }

void CScrollBarUI::SetShowButton2(bool bShow) {
  if (m_bShowButton2 == bShow) return;
  m_bShowButton2 = bShow;
  SetPos(m_rcItem);
}

void CScrollBarUI::SetEnabled(bool bEnable) {
  CControlUI::SetEnabled(bEnable);
  // Disabling clears every hot, pushed and captured bit, so no part stays drawn as pressed.
  if (bEnable) return;
  m_uButton1State = 0;
  m_uButton2State = 0;
  m_uThumbState = 0;
}

void CScrollBarUI::SetFocus() {
  if (m_pOwner != nullptr) {
    // The bar passes focus to its owner rather than taking it.
    m_pOwner->SetFocus();
  } else {
    CControlUI::SetFocus();
  }
}

int CScrollBarUI::Thickness() const { return m_bHorizontal ? m_cxyFixed.cy : m_cxyFixed.cx; }

int CScrollBarUI::Length() const {
  return m_bHorizontal ? m_rcItem.right - m_rcItem.left : m_rcItem.bottom - m_rcItem.top;
}

int CScrollBarUI::ShownButtonsLength() const {
  return (m_bShowButton1 ? Thickness() : 0) + (m_bShowButton2 ? Thickness() : 0);
}

// A long content would shrink the thumb to a speck: it keeps at least the length of
// its picture (so the picture's rounded ends stay whole) and never less than the
// bar is thick.
int CScrollBarUI::MinThumbLength() {
  const int thickness = Thickness();
  CImageAttribute& picture = m_thumb.normal;
  if (picture.GetAttributeString().IsEmpty() || !picture.LoadImage(m_pHost)) return thickness;
  const RECT& source = picture.GetSource();
  const int length = m_bHorizontal ? source.right - source.left : source.bottom - source.top;
  return std::max(thickness, length);
}

// Laid out along y for a vertical bar and along x for a horizontal one; the helper
// below works on the vertical form with the axes exchanged for a horizontal bar.
void CScrollBarUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  rc = m_rcItem;
  const int c = Thickness();
  // Start, end and the cross start along the bar's axes.
  const int s = m_bHorizontal ? rc.left : rc.top;
  const int e = m_bHorizontal ? rc.right : rc.bottom;
  const int x = m_bHorizontal ? rc.top : rc.left;
  auto make = [this](int from, int to, int crossFrom, int crossTo) {
    return m_bHorizontal ? RECT{from, crossFrom, to, crossTo} : RECT{crossFrom, from, crossTo, to};
  };

  // The track is the bar's length less the shown buttons. With more track than the bar is thick,
  // the buttons are square, a hidden button becomes an empty rectangle at its end, and the thumb
  // goes between them.
  int available = e - s;
  if (m_bShowButton1) available -= c;
  if (m_bShowButton2) available -= c;
  if (available > c) {
    m_rcButton1 = m_bShowButton1 ? make(s, s + c, x, x + c) : make(s, s, x, x);
    m_rcButton2 = m_bShowButton2 ? make(e - c, e, x, x + c) : make(e, e, x, x);
    const int b1End = m_bHorizontal ? m_rcButton1.right : m_rcButton1.bottom;
    const int b2Start = m_bHorizontal ? m_rcButton2.left : m_rcButton2.top;
    if (m_nRange > 0) {
      // Thumb length is length × track / (range + length). Example: length 200, thickness 16 and
      // both buttons give a track of 168, and a range of 300 gives 200 × 168 / 500 = 67. It is
      // then raised to MinThumbLength and kept within the track. Position 150 puts its start (168
      // − 67) × 150 / 300 = 50 pixels past the first button.
      int t = (e - s) * available / (m_nRange + (e - s));
      t = std::min(std::max(t, MinThumbLength()), available);
      int from = (available - t) * m_nScrollPos / m_nRange + b1End;
      int to = from + t;
      // Rounding or the minimum length can push the thumb past the second button, so it is moved
      // back to end there.
      if (to > b2Start) {
        from = b2Start - t;
        to = b2Start;
      }
      m_rcThumb = make(from, to, x, x + c);
    } else {
      // With no range the thumb fills the whole track.
      m_rcThumb = make(b1End, b2Start, x, x + c);
    }
    return;
  }
  // A bar too short for a thumb splits its length between the buttons, each at most the thickness,
  // and gets an empty thumb, which Paint skips.
  int buttonLength = (e - s) / 2;
  if (buttonLength > c) buttonLength = c;
  m_rcButton1 = m_bShowButton1 ? make(s, s + buttonLength, x, x + c) : make(s, s, x, x);
  m_rcButton2 = m_bShowButton2 ? make(e - buttonLength, e, x, x + c) : make(e, e, x, x);
  m_rcThumb = RECT{0, 0, 0, 0};
}

void CScrollBarUI::LineBack() {
  // Without an owner the bar moves itself by its line size; with one, the owner scrolls a line in
  // the bar's direction. The page steps below use the bar's length the same way.
  if (m_pOwner == nullptr) {
    SetScrollPos(m_nScrollPos - m_nLineSize);
  } else if (m_bHorizontal) {
    m_pOwner->ScrollLineLeft();
  } else {
    m_pOwner->ScrollLineUp();
  }
}

void CScrollBarUI::LineForward() {
  if (m_pOwner == nullptr) {
    SetScrollPos(m_nScrollPos + m_nLineSize);
  } else if (m_bHorizontal) {
    m_pOwner->ScrollLineRight();
  } else {
    m_pOwner->ScrollLineDown();
  }
}

void CScrollBarUI::PageBack() {
  if (m_pOwner == nullptr) {
    SetScrollPos(m_nScrollPos - Length());
  } else if (m_bHorizontal) {
    m_pOwner->ScrollPageLeft();
  } else {
    m_pOwner->ScrollPageUp();
  }
}

void CScrollBarUI::PageForward() {
  if (m_pOwner == nullptr) {
    SetScrollPos(m_nScrollPos + Length());
  } else if (m_bHorizontal) {
    m_pOwner->ScrollPageRight();
  } else {
    m_pOwner->ScrollPageDown();
  }
}

void CScrollBarUI::ApplyDrag() {
  // The drag offset counts from the position at the press, not from the last tick. An owner gets
  // its scroll position back with only the bar's axis changed.
  const int nPos = m_nLastScrollPos + m_nLastScrollOffset;
  if (m_pOwner == nullptr) {
    SetScrollPos(nPos);
  } else {
    SIZE sz = m_pOwner->GetScrollPos();
    if (m_bHorizontal) {
      sz.cx = nPos;
    } else {
      sz.cy = nPos;
    }
    m_pOwner->SetScrollPos(sz);
  }
  Invalidate();
}

void CScrollBarUI::NotifyScroll() {
  // A bar with an owner sends no notification.
  if (m_pHost != nullptr && m_pOwner == nullptr) m_pHost->SendNotify(this, L"scroll");
}

void CScrollBarUI::PassOn(UIEventRecord& event) {
  if (m_pOwner != nullptr) {
    m_pOwner->HandleEvent(event);
  } else {
    CControlUI::HandleEvent(event);
  }
}

void CScrollBarUI::OnButtonDown(const UIEventRecord& event) {
  m_nLastScrollOffset = 0;
  m_nScrollRepeatDelay = 0;
  // The repeat timer runs for any press. The point is then tested against the first button, the
  // second, the thumb, and last the track before or after the thumb.
  if (m_pHost != nullptr) m_pHost->SetTimer(this, REPEAT_TIMER_ID, REPEAT_TIMER_ELAPSE);
  const POINT pt = event.ptMouse;
  if (::PtInRect(&m_rcButton1, pt)) {
    m_uButton1State |= kStatePushed;
    LineBack();
  } else if (::PtInRect(&m_rcButton2, pt)) {
    m_uButton2State |= kStatePushed;
    LineForward();
  } else if (::PtInRect(&m_rcThumb, pt)) {
    // Grabbing the thumb records the mouse and the position; the move itself is applied by
    // ApplyDrag on timer ticks, not here.
    m_uThumbState |= kStateCaptured | kStatePushed;
    m_ptLastMouse = pt;
    m_nLastScrollPos = m_nScrollPos;
  } else if ((m_bHorizontal ? pt.x < m_rcThumb.left : pt.y < m_rcThumb.top)) {
    PageBack();
  } else {
    PageForward();
  }
  NotifyScroll();
}

void CScrollBarUI::OnButtonUp() {
  m_nScrollRepeatDelay = 0;
  m_nLastScrollOffset = 0;
  if (m_pHost != nullptr) m_pHost->KillTimer(this, REPEAT_TIMER_ID);
  // Only the first pushed part is released, in the order thumb, first button, second button.
  if ((m_uThumbState & kStateCaptured) != 0) {
    m_uThumbState &= ~(kStateCaptured | kStatePushed);
    Invalidate();
  } else if ((m_uButton1State & kStatePushed) != 0) {
    m_uButton1State &= ~kStatePushed;
    Invalidate();
  } else if ((m_uButton2State & kStatePushed) != 0) {
    m_uButton2State &= ~kStatePushed;
    Invalidate();
  }
}

void CScrollBarUI::OnMouseMove(const UIEventRecord& event) {
  const POINT pt = event.ptMouse;
  if ((m_uThumbState & kStateCaptured) != 0) {
    // The pixels the thumb can travel: the bar less the thumb and the arrow buttons
    // shown, so that the thumb stays under the mouse. A bar with no room to travel
    // (the thumb as long as the track) is not dragged.
    const int nThumb = m_bHorizontal ? m_rcThumb.right - m_rcThumb.left : m_rcThumb.bottom - m_rcThumb.top;
    const int nTrack = Length() - nThumb - ShownButtonsLength();
    if (nTrack <= 0) return;
    const int delta = m_bHorizontal ? pt.x - m_ptLastMouse.x : pt.y - m_ptLastMouse.y;
    // Example: a range of 300, a track of 100 pixels and a 10-pixel move give an offset of 30,
    // applied on the next timer tick.
    m_nLastScrollOffset = delta * m_nRange / nTrack;
    return;
  }
  // Without a drag, only the thumb's hot bit follows the mouse, and the bar repaints only when
  // that bit changes.
  const bool bWasHot = (m_uThumbState & kStateHot) != 0;
  const bool bHot = IsEnabled() && ::PtInRect(&m_rcThumb, pt);
  if (bHot == bWasHot) return;
  if (bHot) {
    m_uThumbState |= kStateHot;
  } else {
    m_uThumbState &= ~kStateHot;
  }
  Invalidate();
}

void CScrollBarUI::OnTimer() {
  ++m_nScrollRepeatDelay;
  // Each tick applies a running drag. Held buttons repeat a line once more than five ticks have
  // passed. A held track re-reads the cursor and pages towards it until the cursor is over the
  // thumb.
  if ((m_uThumbState & kStateCaptured) != 0) {
    ApplyDrag();
  } else if ((m_uButton1State & kStatePushed) != 0) {
    if (m_nScrollRepeatDelay <= kRepeatAfterTicks) return;
    LineBack();
  } else if ((m_uButton2State & kStatePushed) != 0) {
    if (m_nScrollRepeatDelay <= kRepeatAfterTicks) return;
    LineForward();
  } else {
    if (m_nScrollRepeatDelay <= kRepeatAfterTicks || m_pHost == nullptr) return;
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_pHost->GetPaintWindow(), &pt);
    const bool bBefore = m_bHorizontal ? pt.x < m_rcThumb.left : pt.y < m_rcThumb.top;
    const bool bAfter = m_bHorizontal ? pt.x > m_rcThumb.right : pt.y > m_rcThumb.bottom;
    if (bBefore) {
      PageBack();
    } else if (bAfter) {
      PageForward();
    } else {
      return;
    }
  }
  NotifyScroll();
}

void CScrollBarUI::HandleEvent(UIEventRecord& event) {
  // A bar that takes no mouse input hands mouse events to its owner or its base class.
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    PassOn(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
    case UIEVENT_CONTEXTMENU:
      // Focus and context-menu events end here and reach neither the owner nor the base class.
      return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) OnButtonDown(event);
      return;
    case UIEVENT_BUTTONUP:
      OnButtonUp();
      return;
    case UIEVENT_MOUSEMOVE:
      OnMouseMove(event);
      return;
    case UIEVENT_TIMER:
      // Timers other than the repeat timer leave the switch and are passed on.
      if (event.wParam != REPEAT_TIMER_ID) break;
      OnTimer();
      return;
    case UIEVENT_MOUSEENTER:
      if (!IsEnabled()) return;
      // Entering the bar marks both buttons hot at once, and the thumb only when the mouse is on
      // it.
      m_uButton1State |= kStateHot;
      m_uButton2State |= kStateHot;
      if (::PtInRect(&m_rcThumb, event.ptMouse)) m_uThumbState |= kStateHot;
      Invalidate();
      return;
    case UIEVENT_MOUSELEAVE:
      if (!IsEnabled()) return;
      m_uButton1State &= ~kStateHot;
      m_uButton2State &= ~kStateHot;
      m_uThumbState &= ~kStateHot;
      Invalidate();
      return;
    default:
      break;
  }
  PassOn(event);
}

bool CScrollBarUI::SetImageAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  struct Target {
    const wchar_t* prefix;
    PartImages* images;
  };
  // A name is a part prefix followed by a state, as "thumbhotimage" for the thumb's hot picture. A
  // known prefix with an unknown state returns false at once. The rail pictures are the ones drawn
  // for the grip inside the thumb.
  const Target targets[] = {{L"button1", &m_button1}, {L"button2", &m_button2}, {L"thumb", &m_thumb}, {L"rail", &m_rail}};
  for (const Target& target : targets) {
    const size_t n = wcslen(target.prefix);
    if (wcsncmp(pstrName, target.prefix, n) != 0) continue;
    LPCTSTR pstrState = pstrName + n;
    CImageAttribute* image = nullptr;
    if (wcscmp(pstrState, L"normalimage") == 0) image = &target.images->normal;
    if (wcscmp(pstrState, L"hotimage") == 0) image = &target.images->hot;
    if (wcscmp(pstrState, L"pushedimage") == 0) image = &target.images->pushed;
    if (wcscmp(pstrState, L"disabledimage") == 0) image = &target.images->disabled;
    if (image == nullptr) return false;
    image->SetAttributeString(pstrValue);
    Invalidate();
    return true;
  }
  return false;
}

// The "bk" pictures are the bar's background, set through the control's own image setters; the
// rest set direction, line size, range, position and which buttons show.
const CAttributeTable<CScrollBarUI>::Entry CScrollBarUI::kAttributes[] = {
    {L"bknormalimage", [](CScrollBarUI& c, LPCTSTR v) { c.SetNormalImage(v); }},
    {L"bkhotimage", [](CScrollBarUI& c, LPCTSTR v) { c.SetHotImage(v); }},
    {L"bkpushedimage", [](CScrollBarUI& c, LPCTSTR v) { c.SetPushedImage(v); }},
    {L"bkdisabledimage", [](CScrollBarUI& c, LPCTSTR v) { c.SetDisabledImage(v); }},
    {L"hor", [](CScrollBarUI& c, LPCTSTR v) { c.SetHorizontal(CUIValueParser::IsTrue(v)); }},
    {L"linesize", [](CScrollBarUI& c, LPCTSTR v) { c.SetLineSize(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"range", [](CScrollBarUI& c, LPCTSTR v) { c.SetScrollRange(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"value", [](CScrollBarUI& c, LPCTSTR v) { c.SetScrollPos(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"showbutton1", [](CScrollBarUI& c, LPCTSTR v) { c.SetShowButton1(CUIValueParser::IsTrue(v)); }},
    {L"showbutton2", [](CScrollBarUI& c, LPCTSTR v) { c.SetShowButton2(CUIValueParser::IsTrue(v)); }},
};

void CScrollBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Part pictures are tried first, then the table, then the base class.
  if (SetImageAttribute(pstrName, pstrValue)) return;
  if (CAttributeTable<CScrollBarUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CControlUI::SetAttribute(pstrName, pstrValue);
}

void CScrollBarUI::PaintPart(HDC hDC, const RECT& rcPart, UINT uState, PartImages& images, bool bFrame) {
  const RECT rcDest = Relative(rcPart, m_rcItem);
  CImageAttribute* pState = nullptr;
  // Disabled wins over pushed, and pushed over hot. When the state picture is unset or fails to
  // draw, the normal one is tried, and only then the frame, drawn at the part's own rectangle.
  if ((uState & kStateDisabled) != 0) {
    pState = &images.disabled;
  } else if ((uState & kStatePushed) != 0) {
    pState = &images.pushed;
  } else if ((uState & kStateHot) != 0) {
    pState = &images.hot;
  }
  if (pState != nullptr && !pState->GetAttributeString().IsEmpty() && DrawImageInRect(hDC, *pState, rcDest)) return;
  if (!images.normal.GetAttributeString().IsEmpty() && DrawImageInRect(hDC, images.normal, rcDest)) return;
  if (bFrame) CSkinRenderer::DrawRect(hDC, rcPart, kFrameSize, kFrameColor);
}

void CScrollBarUI::Paint(HDC hDC, const RECT& rcPaint) {
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;

  // The background follows the thumb's state.
  if (IsEnabled()) {
    // The disabled bit is refreshed from IsEnabled on every paint, since the background picks its
    // picture from the thumb's state.
    m_uThumbState &= ~kStateDisabled;
  } else {
    m_uThumbState |= kStateDisabled;
  }
  CImageAttribute* pBack = nullptr;
  if ((m_uThumbState & kStateDisabled) != 0) {
    pBack = &m_diDisabled;
  } else if ((m_uThumbState & kStatePushed) != 0) {
    pBack = &m_diPushed;
  } else if ((m_uThumbState & kStateHot) != 0) {
    pBack = &m_diHot;
  }
  if (pBack == nullptr || pBack->GetAttributeString().IsEmpty() || !DrawImage(hDC, *pBack)) {
    if (!m_diNormal.GetAttributeString().IsEmpty()) DrawImage(hDC, m_diNormal);
  }

  const UINT uDisabled = IsEnabled() ? 0 : kStateDisabled;
  // The buttons get the same disabled bit, and their other bits are kept.
  m_uButton1State = (m_uButton1State & ~kStateDisabled) | uDisabled;
  m_uButton2State = (m_uButton2State & ~kStateDisabled) | uDisabled;
  if (m_bShowButton1) PaintPart(hDC, m_rcButton1, m_uButton1State, m_button1, true);
  if (m_bShowButton2) PaintPart(hDC, m_rcButton2, m_uButton2State, m_button2, true);
  if (IsZero(m_rcThumb)) return;
  PaintPart(hDC, m_rcThumb, m_uThumbState, m_thumb, true);

  // The grip: a square of the bar's thickness in the middle of the thumb.
  const int c = Thickness();
  // Example: a vertical thumb from 40 to 107 with thickness 16 centres at 73, giving a grip from
  // 65 to 81. The grip has no frame fallback.
  RECT rcGrip = m_rcThumb;
  if (m_bHorizontal) {
    rcGrip.left = (m_rcThumb.left + m_rcThumb.right) / 2 - c / 2;
    rcGrip.right = rcGrip.left + c;
  } else {
    rcGrip.top = (m_rcThumb.top + m_rcThumb.bottom) / 2 - c / 2;
    rcGrip.bottom = rcGrip.top + c;
  }
  PaintPart(hDC, rcGrip, m_uThumbState, m_rail, false);
}

}  // namespace SkinUI
