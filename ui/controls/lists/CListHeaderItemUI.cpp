/*
 * A column header that tracks its state in one bit word, m_uButtonState. A press inside the
 * separator's grab area sets the dragging bit. Each mouse move then changes the fixed width and
 * asks the header's parent for a new layout, and the release ends the drag. A press anywhere else
 * sets the pushed bit and sends "headerclick", and the release clears that bit. Attributes arrive
 * through a name table, and painting picks a state picture, the separator picture and the text.
 * Without a fixed height, the header item measures its height from the default font.
 */
#include "ui/controls/lists/CListHeaderItemUI.h"

#include <cwchar>

#include "ui/core/control/CMouseToParent.h"
#include "ui/core/control/CHotTracking.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// A press on the separator holds it, as a pressed button holds the mouse.
const UINT kStateDragging = UISTATE_CAPTURED;

// How far a press inside the column still grabs its separator.
const int kGrabMargin = 4;
// Room above and below the text of a column header without a fixed height.
const int kTextMargin = 14;

// A substring test, so a value such as "left center" matches both words.
bool Contains(LPCTSTR pstrValue, LPCTSTR pstrWord) { return wcsstr(pstrValue, pstrWord) != nullptr; }

}  // namespace

// By default the separator is 4 wide at the right edge and text is centred on one line. A font of
// -1 and a text colour of 0 defer to defaults. The minimum width of 16 also bounds dragging, as
// TrackDrag rejects any width at or below it.
CListHeaderItemUI::CListHeaderItemUI()
    : m_ptLastMouse{0, 0},
      m_bDragable(true),
      m_uButtonState(0),
      m_iSepWidth(4),
      m_dwTextColor(0),
      m_iFont(-1),
      m_uTextStyle(DT_CENTER | DT_VCENTER | DT_SINGLELINE),
      m_bShowHtml(false),
      m_rcTextPadding{2, 0, 2, 0},
      m_nScale(0) {
  m_cxyMin.cx = 16;
}

CListHeaderItemUI::~CListHeaderItemUI() = default;

LPCTSTR CListHeaderItemUI::GetClassName() const { return L"ListHeaderItemUI"; }

LPVOID CListHeaderItemUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CListHeaderItemUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

UINT CListHeaderItemUI::GetBehaviorFlags() const {
  // Set-cursor events only where there is a separator to show the sizing cursor over.
  if (IsEnabled() && m_iSepWidth != 0) return UIFLAG_SETCURSOR;
  return 0;
}

void CListHeaderItemUI::SetEnabled(bool bEnable) {
  CContainerUI::SetEnabled(bEnable);
  // Clears every state bit at once, pushed, hot and dragging alike.
  if (!IsEnabled()) m_uButtonState = 0;
}

bool CListHeaderItemUI::IsDragable() const { return m_bDragable; }

void CListHeaderItemUI::SetDragable(bool bDragable) {
  m_bDragable = bDragable;
  // Clears only the dragging bit; a pushed or hot state stays.
  if (!m_bDragable) m_uButtonState &= ~kStateDragging;
}

int CListHeaderItemUI::GetSepWidth() const { return m_iSepWidth; }

void CListHeaderItemUI::SetSepWidth(int iWidth) { m_iSepWidth = iWidth; }

DWORD CListHeaderItemUI::GetTextColor() const { return m_dwTextColor; }

void CListHeaderItemUI::SetTextColor(DWORD dwTextColor) { m_dwTextColor = dwTextColor; }

int CListHeaderItemUI::GetFont() const { return m_iFont; }

void CListHeaderItemUI::SetFont(int index) { m_iFont = index; }

RECT CListHeaderItemUI::GetTextPadding() const { return m_rcTextPadding; }

void CListHeaderItemUI::SetTextPadding(RECT rc) {
  if (::EqualRect(&m_rcTextPadding, &rc)) return;
  m_rcTextPadding = rc;
  Invalidate();
}

bool CListHeaderItemUI::IsShowHtml() const { return m_bShowHtml; }

void CListHeaderItemUI::SetShowHtml(bool bShowHtml) {
  if (m_bShowHtml == bShowHtml) return;
  m_bShowHtml = bShowHtml;
  Invalidate();
}

void CListHeaderItemUI::SetSepImage(LPCTSTR pStrImage) {
  // A null picture is compared as an empty string, so setting the same picture again causes no
  // repaint.
  if (m_diSep.GetAttributeString() == (pStrImage != nullptr ? pStrImage : L"")) return;
  m_diSep.SetAttributeString(pStrImage);
  Invalidate();
}

UINT CListHeaderItemUI::GetTextStyle() const { return m_uTextStyle; }

int CListHeaderItemUI::GetScale() const { return m_nScale; }

void CListHeaderItemUI::SetScale(int nScale) { m_nScale = nScale; }

// A non-negative width gives a strip of that width inside the right edge, and a negative one a
// strip of the same size inside the left edge. For example, an item at 100..220 with width 4 gives
// 216..220, and with -4 gives 100..104. A width of 0 gives an empty rectangle at the right edge.
RECT CListHeaderItemUI::GetThumbRect() const {
  if (m_iSepWidth >= 0) {
    return RECT{m_rcItem.right - m_iSepWidth, m_rcItem.top, m_rcItem.right, m_rcItem.bottom};
  }
  return RECT{m_rcItem.left, m_rcItem.top, m_rcItem.left - m_iSepWidth, m_rcItem.bottom};
}

// For an item at 100..220, width 4 grabs at 212..220 and width -4 at 100..108.
RECT CListHeaderItemUI::GetGrabRect() const {
  RECT rc = GetThumbRect();
  if (m_iSepWidth >= 0) {
    rc.left -= kGrabMargin;
  } else {
    rc.right += kGrabMargin;
  }
  return rc;
}

bool CListHeaderItemUI::IsDragging() const { return (m_uButtonState & kStateDragging) != 0; }

// For example, with no fixed width, an item 100 wide and the mouse moving from 300 to 310 gives a
// width of 110, or 90 with a left-hand separator. A step that would reach the minimum width or
// less is dropped without moving m_ptLastMouse, so the next move is measured from the last
// accepted point.
void CListHeaderItemUI::TrackDrag(POINT ptMouse) {
  // From the width the last step asked for: moves can come faster than layouts.
  const int cxNow = m_cxyFixed.cx != 0 ? m_cxyFixed.cx : m_rcItem.right - m_rcItem.left;
  const int dx = ptMouse.x - m_ptLastMouse.x;
  // The right edge follows the mouse; a left-hand separator moves the left edge.
  const int cx = m_iSepWidth >= 0 ? cxNow + dx : cxNow - dx;
  if (cx <= GetMinWidth()) return;
  m_cxyFixed.cx = cx;
  m_ptLastMouse = ptMouse;
  RelayoutList();
}

void CListHeaderItemUI::RelayoutList() {
  // The header's parent lays out the header, the column rectangles and the rows.
  if (m_pParent != nullptr) m_pParent->RequestParentLayout();
}

void CListHeaderItemUI::HandleEvent(UIEventRecord& event) {
  // When the parent takes the event, nothing below runs.
  if (CMouseToParent::Pass<CContainerUI>(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
      // Focus changes still reach the container after the repaint.
      Invalidate();
      break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK: {
      // A disabled header swallows presses without passing them on.
      if (!IsEnabled()) return;
      const RECT rcGrab = GetGrabRect();
      if (::PtInRect(&rcGrab, event.ptMouse)) {
        // On a column that cannot be dragged, a press on the separator is still consumed, with no
        // push and no click.
        if (m_bDragable) {
          m_uButtonState |= kStateDragging;
          m_ptLastMouse = event.ptMouse;
        }
        return;
      }
      m_uButtonState |= UISTATE_PUSHED;
      // Repainted before the click is reported: its handler may rebuild the list.
      Invalidate();
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"headerclick");
      return;
    }
    case UIEVENT_BUTTONUP:
      // The release ends a drag with one more layout; otherwise it clears a press. A release ends
      // whichever of the two is active.
      if (IsDragging()) {
        m_uButtonState &= ~kStateDragging;
        RelayoutList();
      } else if ((m_uButtonState & UISTATE_PUSHED) != 0) {
        m_uButtonState &= ~UISTATE_PUSHED;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSEMOVE:
      // Moves are consumed whether or not a drag is active, so they never reach the container.
      if (IsDragging()) TrackDrag(event.ptMouse);
      return;
    case UIEVENT_SETCURSOR: {
      const RECT rcGrab = GetGrabRect();
      if (IsEnabled() && m_bDragable && ::PtInRect(&rcGrab, event.ptMouse)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return;
      }
      break;
    }
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
      // Hover goes to the shared hot-tracking helper with this item's state word.
      CHotTracking::Follow(*this, m_uButtonState, event);
      return;
    default:
      break;
  }
  CContainerUI::HandleEvent(event);
}

const CAttributeTable<CListHeaderItemUI>::Entry CListHeaderItemUI::kAttributes[] = {
    {L"dragable", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetDragable(CUIValueParser::IsTrue(v)); }},
    {L"sepwidth", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetSepWidth(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"align",
     [](CListHeaderItemUI& c, LPCTSTR v) {
       // The words are tested left, center, right, and each later match overrides an earlier one,
       // so "left right" ends up right-aligned.
       if (Contains(v, L"left")) c.m_uTextStyle &= ~(DT_CENTER | DT_RIGHT);
       if (Contains(v, L"center")) c.m_uTextStyle = (c.m_uTextStyle & ~DT_RIGHT) | DT_CENTER;
       if (Contains(v, L"right")) c.m_uTextStyle = (c.m_uTextStyle & ~DT_CENTER) | DT_RIGHT;
     }},
    {L"endellipsis",
     [](CListHeaderItemUI& c, LPCTSTR v) {
       if (CUIValueParser::IsTrue(v)) {
         c.m_uTextStyle |= DT_END_ELLIPSIS;
       } else {
         c.m_uTextStyle &= ~DT_END_ELLIPSIS;
       }
     }},
    {L"font", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetFont(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"textcolor", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetTextColor(CUIValueParser::ReadColor(v)); }},
    {L"textpadding", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetTextPadding(CUIValueParser::ReadRect(v)); }},
    {L"showhtml", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetShowHtml(CUIValueParser::IsTrue(v)); }},
    {L"sepimage", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetSepImage(v); }},
    {L"scale", [](CListHeaderItemUI& c, LPCTSTR v) { c.SetScale(CUIValueParser::ReadDecimal(v, nullptr)); }},
};

void CListHeaderItemUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CListHeaderItemUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

SIZE CListHeaderItemUI::MeasureSize(SIZE szAvailable) {
  // With a fixed height, the container measures. Otherwise the width is the fixed width, where 0
  // makes the header share out leftover room, and the height is the font's height plus 14. For
  // example, a 16-pixel font gives 30, and without a manager the height is 14.
  if (m_cxyFixed.cy != 0) return CContainerUI::MeasureSize(szAvailable);
  const int cyFont = m_pManager != nullptr ? m_pManager->GetDefaultFontInfo()->tm.tmHeight : 0;
  return SIZE{m_cxyFixed.cx, cyFont + kTextMargin};
}

void CListHeaderItemUI::DrawStateImages(HDC hDC) {
  // The focused bit is refreshed at every paint from the real focus.
  SetStateFlag(m_uButtonState, UISTATE_FOCUSED, IsFocused());
  // The priority is pushed, then hot, then focused, then normal. A chosen picture with no string
  // falls back to the normal one.
  CImageAttribute* pImage = &m_diNormal;
  if ((m_uButtonState & UISTATE_PUSHED) != 0) {
    pImage = &m_diPushed;
  } else if ((m_uButtonState & UISTATE_HOT) != 0) {
    pImage = &m_diHot;
  } else if ((m_uButtonState & UISTATE_FOCUSED) != 0) {
    pImage = &m_diFocused;
  }
  DrawImage(hDC, pImage->GetAttributeString().IsEmpty() ? m_diNormal : *pImage);
  if (m_diSep.GetAttributeString().IsEmpty()) return;
  RECT rcThumb = GetThumbRect();
  ::OffsetRect(&rcThumb, -m_rcItem.left, -m_rcItem.top);
  DrawImageInRect(hDC, m_diSep, rcThumb);
}

void CListHeaderItemUI::DrawText(HDC hDC) {
  if (m_pManager == nullptr) return;
  // A colour of 0 is replaced with the window's default at the first paint and kept afterwards,
  // even when there is no text.
  if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
  if (m_sText.IsEmpty()) return;
  RECT rcText = m_rcItem;
  rcText.left += m_rcTextPadding.left;
  rcText.top += m_rcTextPadding.top;
  rcText.right -= m_rcTextPadding.right;
  rcText.bottom -= m_rcTextPadding.bottom;
  // Single-line drawing is forced whatever the align attributes set.
  const UINT uStyle = m_uTextStyle | DT_SINGLELINE;
  if (m_bShowHtml) {
    int nLinks = 0;
    // Markup text is drawn without m_iFont, and the link count it returns is not used.
    CSkinRenderer::DrawMarkupText(hDC, m_pManager, rcText, m_sText, m_dwTextColor, nullptr, nullptr, nLinks, uStyle);
    return;
  }
  CSkinRenderer::DrawPlainText(hDC, m_pManager, rcText, m_sText, m_dwTextColor, m_iFont, uStyle);
}

}  // namespace SkinUI
