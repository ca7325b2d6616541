/*
 * Holds a text with its colours, font index, padding and DrawText flags, and paints it on one
 * line. Skin attributes go through the kAttributes table, which either writes the flags directly
 * or calls the setters; each setter repaints only when its value changes. Names the table does not
 * know fall through to CControlUI. When autocalcwidth is on, MeasureSize recomputes the width from
 * the text on every layout. DrawText fills any colour left at 0 from the window's defaults, then
 * draws plain or markup text.
 */
#include "ui/controls/text/CLabelUI.h"

#include <cwchar>

#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// Only the exact lowercase word "true" counts; "True" or "1" is false.
bool IsTrue(LPCTSTR pstrValue) { return wcscmp(pstrValue, L"true") == 0; }

// A substring test, so one value may hold several words, and a word also matches inside a longer
// one.
bool Contains(LPCTSTR pstrValue, LPCTSTR pstrWord) { return wcsstr(pstrValue, pstrWord) != nullptr; }

// The words act in a fixed order, whatever order the skin wrote them in. "left" and
// "right" drop the single-line flag that every "valign" word sets: which of the two
// attributes a skin writes last decides whether a button or text wraps.
UINT ApplyAlign(UINT uStyle, LPCTSTR pstrValue) {
  // Example: "left center" first clears all three flags and then sets DT_CENTER, so center wins.
  // "center right" ends with DT_RIGHT.
  if (Contains(pstrValue, L"left")) uStyle &= ~(DT_CENTER | DT_RIGHT | DT_SINGLELINE);
  if (Contains(pstrValue, L"center")) {
    uStyle &= ~DT_RIGHT;
    uStyle |= DT_CENTER;
  }
  if (Contains(pstrValue, L"right")) {
    uStyle &= ~(DT_CENTER | DT_SINGLELINE);
    uStyle |= DT_RIGHT;
  }
  return uStyle;
}

// Each word also sets DT_SINGLELINE, without which DrawText ignores DT_VCENTER and DT_BOTTOM. The
// words are checked in the order top, center, bottom, so "top bottom" ends up bottom-aligned.
UINT ApplyVerticalAlign(UINT uStyle, LPCTSTR pstrValue) {
  if (Contains(pstrValue, L"top")) {
    uStyle &= ~(DT_VCENTER | DT_BOTTOM);
    uStyle |= DT_SINGLELINE;
  }
  if (Contains(pstrValue, L"center")) {
    uStyle &= ~DT_BOTTOM;
    uStyle |= DT_VCENTER | DT_SINGLELINE;
  }
  if (Contains(pstrValue, L"bottom")) {
    uStyle &= ~DT_VCENTER;
    uStyle |= DT_BOTTOM | DT_SINGLELINE;
  }
  return uStyle;
}

}  // namespace

// The style starts as DT_VCENTER alone. Colours of 0 take the window's default at the first paint,
// and font -1 is the default font.
CLabelUI::CLabelUI()
    : m_dwTextColor(0),
      m_dwDisabledTextColor(0),
      m_iFont(-1),
      m_uTextStyle(DT_VCENTER),
      m_rcTextPadding{0, 0, 0, 0},
      m_bShowHtml(false),
      m_bAutoCalcWidth(false) {}

CLabelUI::~CLabelUI() = default;

LPCTSTR CLabelUI::GetClassName() const { return L"LabelUI"; }

LPVOID CLabelUI::GetInterface(LPCTSTR pstrName) {
  // Answers with itself for its own interface name; any other name goes to the base.
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CLabelUI*>(this);
  return CControlUI::GetInterface(pstrName);
}

bool CLabelUI::IsAutoCalcWidth() const { return m_bAutoCalcWidth; }

void CLabelUI::SetAutoCalcWidth(bool bAutoCalcWidth) { m_bAutoCalcWidth = bAutoCalcWidth; }

DWORD CLabelUI::GetTextColor() const { return m_dwTextColor; }

void CLabelUI::SetTextColor(DWORD dwTextColor) {
  // When the colour is unchanged there is no repaint.
  if (m_dwTextColor == dwTextColor) return;
  m_dwTextColor = dwTextColor;
  Invalidate();
}

DWORD CLabelUI::GetDisabledTextColor() const { return m_dwDisabledTextColor; }

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor) {
  if (m_dwDisabledTextColor == dwTextColor) return;
  m_dwDisabledTextColor = dwTextColor;
  Invalidate();
}

int CLabelUI::GetFont() const { return m_iFont; }

void CLabelUI::SetFont(int index) {
  if (m_iFont == index) return;
  m_iFont = index;
  Invalidate();
}

RECT CLabelUI::GetTextPadding() const { return m_rcTextPadding; }

void CLabelUI::SetText(LPCTSTR pstrText) {
  // Comparing first spares the base's work and a parent relayout when the text is the same.
  if (m_sText == pstrText) return;
  CControlUI::SetText(pstrText);
  // The width comes from the text, so the parent must lay out again for a new width to take
  // effect.
  if (m_bAutoCalcWidth) RequestParentLayout();
}

void CLabelUI::SetTextPadding(RECT rc) {
  if (::EqualRect(&m_rcTextPadding, &rc)) return;
  m_rcTextPadding = rc;
  Invalidate();
}

bool CLabelUI::IsShowHtml() const { return m_bShowHtml; }

void CLabelUI::SetShowHtml(bool bShowHtml) {
  if (m_bShowHtml == bShowHtml) return;
  m_bShowHtml = bShowHtml;
  Invalidate();
}

UINT CLabelUI::GetTextStyle() const { return m_uTextStyle; }

void CLabelUI::HandleEvent(UIEventRecord& event) {
  // The focus flag without the base's repaint: a label looks the same focused.
  if (event.Type == UIEVENT_SETFOCUS) {
    m_bFocused = true;
    return;
  }
  if (event.Type == UIEVENT_KILLFOCUS) {
    m_bFocused = false;
    return;
  }
  CControlUI::HandleEvent(event);
}

// Each entry runs its lambda for the matching name. Entries that call setters repaint; the ones
// that write m_uTextStyle change it without a repaint.
const CAttributeTable<CLabelUI>::Entry CLabelUI::kAttributes[] = {
    {L"align", [](CLabelUI& c, LPCTSTR v) { c.m_uTextStyle = ApplyAlign(c.m_uTextStyle, v); }},
    {L"valign", [](CLabelUI& c, LPCTSTR v) { c.m_uTextStyle = ApplyVerticalAlign(c.m_uTextStyle, v); }},
    {L"endellipsis",
     [](CLabelUI& c, LPCTSTR v) {
       // Any value other than "true" clears the ellipsis flag.
       if (IsTrue(v)) {
         c.m_uTextStyle |= DT_END_ELLIPSIS;
       } else {
         c.m_uTextStyle &= ~DT_END_ELLIPSIS;
       }
     }},
    {L"font", [](CLabelUI& c, LPCTSTR v) { c.SetFont(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"textcolor", [](CLabelUI& c, LPCTSTR v) { c.SetTextColor(CUIValueParser::ReadColor(v)); }},
    {L"disabledtextcolor", [](CLabelUI& c, LPCTSTR v) { c.SetDisabledTextColor(CUIValueParser::ReadColor(v)); }},
    {L"textpadding", [](CLabelUI& c, LPCTSTR v) { c.SetTextPadding(CUIValueParser::ReadRect(v)); }},
    {L"showhtml", [](CLabelUI& c, LPCTSTR v) { c.SetShowHtml(IsTrue(v)); }},
    {L"autocalcwidth", [](CLabelUI& c, LPCTSTR v) { c.SetAutoCalcWidth(IsTrue(v)); }},
};

void CLabelUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Apply returns false for a name that is not in the table, and that name then goes to
  // CControlUI.
  if (CAttributeTable<CLabelUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CControlUI::SetAttribute(pstrName, pstrValue);
}

int CLabelUI::GetFontHeight() const {
  // Returns 0 before the control is in a window, because fonts belong to the manager.
  if (m_pManager == nullptr) return 0;
  return m_pManager->GetFontInfo(m_iFont)->tm.tmHeight;
}

SIZE CLabelUI::MeasureSize(SIZE szAvailable) {
  // Measured on every layout, so that the width follows the text.
  if (m_bAutoCalcWidth && m_pManager != nullptr) {
    // Measured in a box of no width, a text that may end in an ellipsis would be only the
    // ellipsis: the whole text is measured, and the paint cuts it where "maxwidth" stops it.
    const UINT measure = m_uTextStyle & ~(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    RECT rcText = {0, 0, 0, 0};
    CSkinRenderer::DrawPlainText(m_pManager->GetPaintDC(), m_pManager, rcText, m_sText, m_dwTextColor, m_iFont,
                                 DT_CALCRECT | measure);
    // Example: a text measuring 50 pixels with padding of 4 on the left and 6 on the right gives a
    // fixed width of 60.
    m_cxyFixed.cx = rcText.right - rcText.left + m_rcTextPadding.left + m_rcTextPadding.right;
  }
  // With a fixed height, the base decides the size. Otherwise the height is one font line plus 4
  // (20 for a 16-pixel font), and the width is the one just computed or set.
  if (m_cxyFixed.cy != 0) return CControlUI::MeasureSize(szAvailable);
  return SIZE{m_cxyFixed.cx, GetFontHeight() + 4};
}

void CLabelUI::TakeDefaultColors() {
  if (m_pManager == nullptr) return;
  // Only zero colours are replaced, and the replacement is stored, so a later change to the
  // window's default does not reach this label.
  if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
  if (m_dwDisabledTextColor == 0) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
}

RECT CLabelUI::GetTextRect() const {
  RECT rc = m_rcItem;
  rc.left += m_rcTextPadding.left;
  rc.top += m_rcTextPadding.top;
  rc.right -= m_rcTextPadding.right;
  rc.bottom -= m_rcTextPadding.bottom;
  return rc;
}

// The colour is chosen by enabled state alone.
DWORD CLabelUI::GetStateTextColor() const { return IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor; }

void CLabelUI::DrawTextWithStyle(HDC hDC, RECT& rc, DWORD dwColor, UINT uStyle) {
  if (m_bShowHtml) {
    int nLinks = 0;
    // Markup drawing is given no link rects, so the link count is discarded.
    CSkinRenderer::DrawMarkupText(hDC, m_pManager, rc, m_sText, dwColor, nullptr, nullptr, nLinks, uStyle);
    return;
  }
  CSkinRenderer::DrawPlainText(hDC, m_pManager, rc, m_sText, dwColor, m_iFont, uStyle);
}

void CLabelUI::DrawText(HDC hDC) {
  // Colours and fonts belong to a window: nothing to draw with before there is one.
  if (m_pManager == nullptr) return;
  // Colours are fixed before the empty check, so even an empty label takes its defaults.
  TakeDefaultColors();
  RECT rc = GetTextRect();
  if (m_sText.IsEmpty()) return;
  // DT_SINGLELINE is always added, whatever align and valign left in the style.
  DrawTextWithStyle(hDC, rc, GetStateTextColor(), m_uTextStyle | DT_SINGLELINE);
}

}  // namespace SkinUI
