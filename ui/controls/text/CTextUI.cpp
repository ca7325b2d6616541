/*
 * Draws a word-wrapped label whose markup links are recorded during each paint and then answer the
 * mouse. DrawText fills m_rcLinks, m_sLinks and m_nLinks through the renderer, and HandleEvent,
 * LinkAt and the link getters only read what the last paint left there. Moving onto or off a link
 * repaints, and a button-up over a link sends "link" with its index. MeasureSize finds an
 * automatic width by running the same drawing in calculate mode.
 */
#include "ui/controls/text/CTextUI.h"

#include <cwchar>

#include "ui/core/control/CMouseToParent.h"
#include "ui/core/control/UIFindFlags.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// Measuring rectangles stop here.
const int kUnbounded = 9999;

}  // namespace

// Hover -1 means no link is under the mouse; words break and the text sits 2 pixels in from each
// side unless the skin says otherwise.
CTextUI::CTextUI() : m_nLinks(0), m_rcLinks{}, m_nHoverLink(-1), m_dwShadowColor(0) {
  m_uTextStyle = DT_WORDBREAK;
  m_rcTextPadding.left = 2;
  m_rcTextPadding.right = 2;
}

CTextUI::~CTextUI() = default;

LPCTSTR CTextUI::GetClassName() const { return L"TextUI"; }

LPVOID CTextUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CTextUI*>(this);
  return CLabelUI::GetInterface(pstrName);
}

// Cursor messages are asked for only while the control is enabled and the last paint found at
// least one link.
UINT CTextUI::GetBehaviorFlags() const { return IsEnabled() && m_nLinks > 0 ? UINT(UIFLAG_SETCURSOR) : 0u; }

void CTextUI::SetText(LPCTSTR pstrText) {
  // A null text compares as the empty string, so clearing an already empty text does nothing and
  // asks for no layout.
  if (m_sText == (pstrText != nullptr ? pstrText : L"")) return;
  CControlUI::SetText(pstrText);
  if (m_pParent != nullptr) m_pParent->RequestLayout();
}

void CTextUI::SetShadowColor(DWORD dwColor) { m_dwShadowColor = dwColor; }

DWORD CTextUI::GetShadowColor() const { return m_dwShadowColor; }

int CTextUI::GetLinkCount() const { return m_nLinks; }

CUIString CTextUI::GetLinkContent(int iIndex) const {
  if (iIndex < 0 || iIndex >= m_nLinks) return CUIString();
  return m_sLinks[iIndex];
}

RECT CTextUI::GetLinkRect(int iIndex) const {
  if (iIndex < 0 || iIndex >= m_nLinks) return RECT{0, 0, 0, 0};
  return m_rcLinks[iIndex];
}

int CTextUI::GetHoverLink() const { return m_nHoverLink; }

// The first rectangle that holds the point wins; before any paint m_nLinks is 0 and the answer is
// always -1.
int CTextUI::LinkAt(POINT pt) const {
  for (int i = 0; i < m_nLinks; ++i) {
    if (::PtInRect(&m_rcLinks[i], pt)) return i;
  }
  return -1;
}

void CTextUI::HandleEvent(UIEventRecord& event) {
  if (CMouseToParent::Pass<CLabelUI>(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      // Off every link the label's own cursor handling runs.
      if (LinkAt(event.ptMouse) < 0) break;
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
      // Pressing only repaints; the notification waits for the button-up over a link.
      if (!IsEnabled() || LinkAt(event.ptMouse) < 0) break;
      Invalidate();
      return;
    case UIEVENT_BUTTONUP: {
      if (!IsEnabled()) break;
      const int iLink = LinkAt(event.ptMouse);
      if (iLink < 0) break;
      // The window may rebuild this text in its handler: nothing of it is used after.
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"link", static_cast<WPARAM>(iLink));
      return;
    }
    // The context menu event stops here and never reaches the label.
    case UIEVENT_CONTEXTMENU:
      return;
    case UIEVENT_MOUSEMOVE: {
      if (!IsEnabled() || m_nLinks == 0) break;
      const int iHover = LinkAt(event.ptMouse);
      // Moving within the same link, or from one spot off all links to another, repaints nothing.
      if (iHover == m_nHoverLink) break;
      m_nHoverLink = iHover;
      Invalidate();
      return;
    }
    case UIEVENT_MOUSELEAVE:
      if (!IsEnabled() || m_nLinks == 0 || m_nHoverLink == -1) break;
      m_nHoverLink = -1;
      Invalidate();
      return;
    default:
      break;
  }
  CLabelUI::HandleEvent(event);
}

const CAttributeTable<CTextUI>::Entry CTextUI::kAttributes[] = {
    {L"shadowcolor", [](CTextUI& c, LPCTSTR v) { c.SetShadowColor(CUIValueParser::ReadColor(v)); }},
};

void CTextUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CTextUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CLabelUI::SetAttribute(pstrName, pstrValue);
}

SIZE CTextUI::MeasureSize(SIZE szAvailable) {
  // Only an automatic width uses the measured text; the height stays the skin's.
  if (m_bAutoCalcWidth && m_pManager != nullptr) {
    // The box starts 9999 square and loses the padding; DT_CALCRECT shrinks it to the text, and
    // the padding is added back, so a text measured 50 wide with padding 2 and 2 gives a width of
    // 54.
    RECT rcText = {0, 0, kUnbounded, kUnbounded};
    rcText.left += m_rcTextPadding.left;
    rcText.right -= m_rcTextPadding.right;
    const UINT uStyle = m_uTextStyle | DT_CALCRECT;
    HDC hDC = m_pManager->GetPaintDC();
    if (m_bShowHtml) {
      // A zero count and null arrays: measuring records no links and leaves those of the last
      // paint as they are.
      int nLinks = 0;
      CSkinRenderer::DrawMarkupText(hDC, m_pManager, rcText, m_sText, m_dwTextColor, nullptr, nullptr, nLinks, uStyle);
    } else {
      CSkinRenderer::DrawPlainText(hDC, m_pManager, rcText, m_sText, m_dwTextColor, m_iFont, uStyle);
    }
    m_cxyFixed.cx = rcText.right - rcText.left + m_rcTextPadding.left + m_rcTextPadding.right;
  }
  return CControlUI::MeasureSize(szAvailable);
}

void CTextUI::DrawText(HDC hDC) {
  // An empty text clears the links, so rectangles of an earlier text take no clicks.
  if (m_sText.IsEmpty()) {
    m_nLinks = 0;
    return;
  }
  if (m_pManager == nullptr) return;
  TakeDefaultColors();
  RECT rc = GetTextRect();
  const DWORD dwColor = GetStateTextColor();
  if (m_bShowHtml) {
    // m_nLinks goes in as the room in m_rcLinks and m_sLinks and is passed by reference with them.
    m_nLinks = MAX_LINK;
    CSkinRenderer::DrawMarkupText(hDC, m_pManager, rc, m_sText, dwColor, m_rcLinks, m_sLinks, m_nLinks, m_uTextStyle);
    return;
  }
  // Plain text has no links; those of an earlier markup text would take clicks.
  m_nLinks = 0;
  // The shadow goes first, one pixel right and down, so the text drawn after covers all of it but
  // its edge.
  if (m_dwShadowColor != 0) {
    RECT rcShadow = rc;
    ::OffsetRect(&rcShadow, 1, 1);
    CSkinRenderer::DrawPlainText(hDC, m_pManager, rcShadow, m_sText, m_dwShadowColor, m_iFont, m_uTextStyle);
  }
  CSkinRenderer::DrawPlainText(hDC, m_pManager, rc, m_sText, dwColor, m_iFont, m_uTextStyle);
}

}  // namespace SkinUI
