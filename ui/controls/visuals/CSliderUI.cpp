/*
 * Turns mouse and wheel input into a progress value and draws a thumb over the bar. A press sets
 * the captured flag in m_uButtonState and takes the value under the point. Moves while captured
 * write m_nValue straight from ValueAt. The release clears the flag and sends "valuechanged". The
 * wheel steps the value through SetValue, but only while not captured. GetThumbRect and ValueAt
 * map value to pixels and back over the same track (the control's length less the thumb's), and
 * DrawStateImages reads the hot and captured flags to pick the thumb image.
 */
#include "ui/controls/visuals/CSliderUI.h"

#include <cwchar>

#include "ui/core/control/CMouseToParent.h"
#include "ui/core/control/CHotTracking.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/control/UIFindFlags.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// An exact, case-sensitive match: "TRUE" or "1" reads as false.
bool IsTrue(LPCTSTR pstrValue) { return wcscmp(pstrValue, L"true") == 0; }

bool IsSet(const CImageAttribute& image) { return !image.GetAttributeString().IsEmpty(); }

// Gives the image a new description; false when it already had that one.
bool ReplaceImage(CImageAttribute& image, LPCTSTR pStrImage) {
  // A null description counts as empty, so clearing an image that is already empty returns false
  // and causes no repaint.
  if (image.GetAttributeString() == (pStrImage != nullptr ? pStrImage : L"")) return false;
  image.SetAttributeString(pStrImage);
  return true;
}

// What a wheel event's wParam says.
const WORD kWheelUp = 0;
const WORD kWheelDown = 1;

}  // namespace

// A 10 by 10 thumb, a wheel step of 1 and no "movevaluechanged" notifications until the skin asks
// for them.
CSliderUI::CSliderUI() : m_szThumb{10, 10}, m_uButtonState(0), m_nStep(1), m_bSendMove(false) {
  // Replaces the inherited text style, so a slider's text is centred on one line.
  m_uTextStyle = DT_CENTER | DT_SINGLELINE;
}

CSliderUI::~CSliderUI() = default;

LPCTSTR CSliderUI::GetClassName() const { return L"SliderUI"; }

LPVOID CSliderUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CSliderUI*>(this);
  return CProgressUI::GetInterface(pstrName);
}

// Asks for cursor events only while enabled; HandleEvent checks IsEnabled again before it sets the
// hand cursor.
UINT CSliderUI::GetBehaviorFlags() const { return IsEnabled() ? UINT(UIFLAG_SETCURSOR) : 0u; }

void CSliderUI::SetEnabled(bool bEnable) {
  CControlUI::SetEnabled(bEnable);
  // Clearing both flags ends a drag without any notification, and the thumb falls back to its
  // plain image.
  if (!IsEnabled()) m_uButtonState = 0;
}

int CSliderUI::GetChangeStep() const { return m_nStep; }

// Not checked: a step of 0 leaves the value alone but the wheel still notifies, and a negative
// step turns the wheel's direction round.
void CSliderUI::SetChangeStep(int nStep) { m_nStep = nStep; }

void CSliderUI::SetThumbSize(SIZE szXY) { m_szThumb = szXY; }

void CSliderUI::SetThumbImage(LPCTSTR pStrImage) {
  if (ReplaceImage(m_diThumb, pStrImage)) Invalidate();
}

void CSliderUI::SetThumbHotImage(LPCTSTR pStrImage) {
  if (ReplaceImage(m_diThumbHot, pStrImage)) Invalidate();
}

void CSliderUI::SetThumbPushedImage(LPCTSTR pStrImage) {
  if (ReplaceImage(m_diThumbPushed, pStrImage)) Invalidate();
}

void CSliderUI::SetCanSendMove(bool bCanSend) { m_bSendMove = bCanSend; }

bool CSliderUI::GetCanSendMove() const { return m_bSendMove; }

UINT CSliderUI::GetButtonState() const { return m_uButtonState; }

RECT CSliderUI::GetThumbRect() const {
  const RECT& rc = m_rcItem;
  const int tw = m_szThumb.cx;
  const int th = m_szThumb.cy;
  const int nSpan = GetSpan();
  if (m_bHorizontal) {
    // The track is the width less the thumb. For example, with a control spanning x 0 to 110, a
    // thumb 10 wide and a range of 0 to 100, a value of 50 gives 100 * 50 / 100 + 0 = 50, so the
    // thumb spans 50 to 60; integer division truncates.
    const int left = (rc.right - rc.left - tw) * (m_nValue - m_nMin) / nSpan + rc.left;
    const int top = (rc.bottom + rc.top - th) / 2;
    return RECT{left, top, left + tw, top + th};
  }
  const int left = (rc.right + rc.left - tw) / 2;
  // Vertical sliders grow upward: at the minimum the thumb's bottom meets the control's bottom,
  // and at the maximum its top meets the control's top.
  const int top = rc.bottom - th - (rc.bottom - rc.top - th) * (m_nValue - m_nMin) / nSpan;
  return RECT{left, top, left + tw, top + th};
}

// Within half a thumb of either end the value is that end's, so the middle part never
// divides by a track of 0 or less.
int CSliderUI::ValueAt(POINT pt) const {
  const RECT& rc = m_rcItem;
  if (m_bHorizontal) {
    const int h = m_szThumb.cx / 2;
    // When the control is narrower than the thumb, both end tests can hold; the right end is
    // tested first, so it wins with the maximum. Example: x 0 to 110, thumb 10, range 0 to 100: x
    // = 55 gives 100 * (55 - 0 - 5) / 100 + 0 = 50, the inverse of GetThumbRect.
    if (pt.x >= rc.right - h) return m_nMax;
    if (pt.x <= rc.left + h) return m_nMin;
    return (m_nMax - m_nMin) * (pt.x - rc.left - h) / (rc.right - rc.left - m_szThumb.cx) + m_nMin;
  }
  const int h = m_szThumb.cy / 2;
  // Vertical ends are swapped: the bottom is the minimum, and it is tested first.
  if (pt.y >= rc.bottom - h) return m_nMin;
  if (pt.y <= rc.top + h) return m_nMax;
  return (m_nMax - m_nMin) * (rc.bottom - pt.y - h) / (rc.bottom - rc.top - m_szThumb.cy) + m_nMin;
}

void CSliderUI::HandleEvent(UIEventRecord& event) {
  if (CMouseToParent::Pass<CLabelUI>(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      // A disabled slider leaves the press to the base handler.
      if (!IsEnabled()) break;
      OnPress(event.ptMouse);
      return;
    case UIEVENT_BUTTONUP:
      // A release is not gated on IsEnabled or on a preceding press; OnRelease takes the value
      // under the point either way.
      OnRelease(event.ptMouse);
      return;
    // Swallowed, so the base handler never sees a context menu request over the slider.
    case UIEVENT_CONTEXTMENU:
      return;
    case UIEVENT_SCROLLWHEEL:
      // Any other wheel code goes on to the base handler.
      if (LOWORD(event.wParam) != kWheelUp && LOWORD(event.wParam) != kWheelDown) break;
      OnWheel(LOWORD(event.wParam) == kWheelUp);
      return;
    case UIEVENT_MOUSEMOVE:
      OnMouseMove(event.ptMouse);
      return;
    case UIEVENT_SETCURSOR:
      if (!IsEnabled()) break;
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return;
    case UIEVENT_MOUSELEAVE:
      if (CHotTracking::Follow(*this, m_uButtonState, event)) return;
      break;
    default:
      break;
  }
  CControlUI::HandleEvent(event);
}

// A press takes the value of the point silently; the release reports it.
void CSliderUI::OnPress(POINT pt) {
  // Capture is set even when the value stays or is out of range, so a drag that follows still
  // moves the thumb.
  m_uButtonState |= UISTATE_CAPTURED;
  const int nValue = ValueAt(pt);
  if (nValue == m_nValue || !IsInRange(nValue)) return;
  m_nValue = nValue;
  Invalidate();
}

void CSliderUI::OnRelease(POINT pt) {
  m_uButtonState &= ~UISTATE_CAPTURED;
  const int nValue = ValueAt(pt);
  // The value is reported even when it equals the one the press already set.
  if (!IsInRange(nValue)) return;
  m_nValue = nValue;
  Invalidate();
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"valuechanged");
}

// Reported even when the value stays, at either end or during a drag.
void CSliderUI::OnWheel(bool bUp) {
  // SetValue drops a result outside the range, so at 100 of 0..100 with step 5 the value stays
  // put; at 50 it becomes 55.
  if ((m_uButtonState & UISTATE_CAPTURED) == 0) SetValue(m_nValue + (bUp ? m_nStep : -m_nStep));
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"valuechanged");
}

void CSliderUI::OnMouseMove(POINT pt) {
  const bool bDragging = (m_uButtonState & UISTATE_CAPTURED) != 0;
  // Written directly, without SetValue or IsInRange; ValueAt stays between the ends as long as the
  // minimum does not exceed the maximum.
  if (bDragging) m_nValue = ValueAt(pt);
  // The rectangle is taken after the value moves, so hot tracking follows the dragged thumb.
  const RECT rcThumb = GetThumbRect();
  if (IsEnabled() && ::PtInRect(&rcThumb, pt)) {
    m_uButtonState |= UISTATE_HOT;
  } else {
    m_uButtonState &= ~UISTATE_HOT;
  }
  Invalidate();
  // Last: the window's handler may take the slider away.
  if (bDragging && m_bSendMove && m_pManager != nullptr) m_pManager->SendNotify(this, L"movevaluechanged");
}

const CAttributeTable<CSliderUI>::Entry CSliderUI::kAttributes[] = {
    {L"thumbimage", [](CSliderUI& c, LPCTSTR v) { c.SetThumbImage(v); }},
    {L"thumbhotimage", [](CSliderUI& c, LPCTSTR v) { c.SetThumbHotImage(v); }},
    {L"thumbpushedimage", [](CSliderUI& c, LPCTSTR v) { c.SetThumbPushedImage(v); }},
    {L"thumbsize", [](CSliderUI& c, LPCTSTR v) { c.SetThumbSize(CUIValueParser::ReadSize(v)); }},
    {L"step", [](CSliderUI& c, LPCTSTR v) { c.SetChangeStep(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"sendmove", [](CSliderUI& c, LPCTSTR v) { c.SetCanSendMove(IsTrue(v)); }},
};

void CSliderUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CSliderUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  // Names in the slider's table are tried first, so they shadow any progress attribute of the same
  // name.
  CProgressUI::SetAttribute(pstrName, pstrValue);
}

void CSliderUI::DrawStateImages(HDC hDC) {
  // The bar is drawn first, so the thumb lies on top of it.
  CProgressUI::DrawStateImages(hDC);
  RECT rcThumb = GetThumbRect();
  ::OffsetRect(&rcThumb, -m_rcItem.left, -m_rcItem.top);
  m_sThumbModify.Format(L"dest='%d,%d,%d,%d'", rcThumb.left, rcThumb.top, rcThumb.right, rcThumb.bottom);
  if ((m_uButtonState & UISTATE_CAPTURED) != 0) {
    // A captured thumb with no pushed image skips the hot one and uses the plain image.
    if (IsSet(m_diThumbPushed)) {
      DrawImageModified(hDC, m_diThumbPushed, m_sThumbModify);
      return;
    }
  } else if ((m_uButtonState & UISTATE_HOT) != 0 && IsSet(m_diThumbHot)) {
    DrawImageModified(hDC, m_diThumbHot, m_sThumbModify);
    return;
  }
  // With no image set at all, no thumb is drawn.
  if (IsSet(m_diThumb)) DrawImageModified(hDC, m_diThumb, m_sThumbModify);
}

}  // namespace SkinUI
