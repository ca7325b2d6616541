/*
 * An edit box control that paints its own text and, while it has focus, hosts a native edit
 * window, CEditWnd, over itself. The control holds the text, the styles, the limit and the
 * colours, and each setter sends its change to the native window when one is open. Focus on an
 * enabled control, or a click on a focused control, opens the window. The window reports back
 * through StoreNativeText, KeepSelection and NativeWindowClosed, and the destructor detaches the
 * window and destroys it. DrawText paints the text, masked in password mode, or the tip value when
 * the text is empty.
 */
#include "ui/controls/text/CEditUI.h"

#include <cwchar>

#include "ui/controls/text/CEditWnd.h"
#include "ui/core/control/CMouseToParent.h"
#include "ui/controls/hosts/CNativeHostEvents.h"
#include "ui/core/control/CHotTracking.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/control/UIFindFlags.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// Only the exact lowercase "true" counts, so "TRUE" or "1" give false.
bool IsTrue(LPCTSTR pstrValue) { return wcscmp(pstrValue, L"true") == 0; }

const DWORD kTipColor = 0xFFBAC0C5;
const DWORD kSystemColours = 0xFFFFFFFF;

}  // namespace

CEditUI::CEditUI()
    : m_pWindow(nullptr),
      m_uMaxChar(255),
      m_bReadOnly(false),
      m_bPasswordMode(false),
      m_cPasswordChar(L'*'),
      m_uButtonState(0),
      m_dwTipValueColor(kTipColor),
      m_dwNativeBkColor(kSystemColours),
      m_dwNativeTextColor(0),
      m_uEditStyle(0) {
  // Text inset is 4 on the left and right and 3 on the top and bottom.
  SetTextPadding(RECT{4, 3, 4, 3});
  SetBkColor(0xFFFFFFFF);
}

CEditUI::~CEditUI() {
  if (m_pWindow == nullptr) return;
  // The window would otherwise report to a control that is gone.
  CEditWnd* pWindow = m_pWindow;
  // Cleared first, so that from here on the control reads as having no native window.
  m_pWindow = nullptr;
  pWindow->ForgetOwner();
  ::DestroyWindow(pWindow->GetHWND());
}

LPCTSTR CEditUI::GetClassName() const { return L"EditUI"; }

LPVOID CEditUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CEditUI*>(this);
  return CLabelUI::GetInterface(pstrName);
}

// A disabled control is neither a tab stop nor a cursor setter.
UINT CEditUI::GetBehaviorFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

void CEditUI::SetText(LPCTSTR pstrText) {
  // Stored first and then written into the open native window, so both hold the same text; with no
  // window, only the painted text changes.
  m_sText = pstrText;
  if (m_pWindow != nullptr) ::SetWindowTextW(m_pWindow->GetHWND(), m_sText);
  Invalidate();
}

// Only stores the text: unlike SetText, it neither writes to the native window nor repaints.
void CEditUI::StoreNativeText(LPCTSTR pstrText) { m_sText = pstrText; }

// This range is sent back as EM_SETSEL when focus returns with kFocusReturned.
void CEditUI::KeepSelection(DWORD dwStart, DWORD dwEnd) {
  m_dwKeptSelStart = dwStart;
  m_dwKeptSelEnd = dwEnd;
}

void CEditUI::NativeWindowClosed() {
  m_pWindow = nullptr;
  Invalidate();
}

void CEditUI::OpenNativeWindow() {
  // Callers check that m_pWindow is null first; this method does not.
  m_pWindow = new CEditWnd();
  m_pWindow->Init(this);
}

void CEditUI::SelectAllNative() {
  if (m_pWindow == nullptr) return;
  const int nSize = ::GetWindowTextLengthW(m_pWindow->GetHWND());
  ::SendMessageW(m_pWindow->GetHWND(), EM_SETSEL, 0, nSize == 0 ? 1 : nSize);
}

void CEditUI::SetPos(RECT rc) {
  CLabelUI::SetPos(rc);
  if (m_pWindow == nullptr) return;
  // The base layout runs first, then an open native window moves to CalPos's rectangle without a
  // change of z-order or activation.
  const RECT rcPos = m_pWindow->CalPos();
  ::SetWindowPos(m_pWindow->GetHWND(), nullptr, rcPos.left, rcPos.top, rcPos.right - rcPos.left,
                 rcPos.bottom - rcPos.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CEditUI::SetVisible(bool bVisible) {
  CLabelUI::SetVisible(bVisible);
  // Hiding the control while its native window is open clears the manager's focus.
  if (!IsVisible() && m_pWindow != nullptr && m_pManager != nullptr) m_pManager->SetFocus(nullptr);
}

void CEditUI::SetParentVisible(bool bVisible) {
  CLabelUI::SetParentVisible(bVisible);
  if (!IsVisible() && m_pWindow != nullptr && m_pManager != nullptr) m_pManager->SetFocus(nullptr);
}

void CEditUI::SetEnabled(bool bEnable) {
  CLabelUI::SetEnabled(bEnable);
  // Clears every state bit, including hot; DrawStateImages sets the focused and disabled bits
  // again on the next paint.
  if (!IsEnabled()) m_uButtonState = 0;
}

void CEditUI::HandleEvent(UIEventRecord& event) {
  // Mouse events passed to the parent, and events taken by the native host helper, end here.
  if (CMouseToParent::Pass<CLabelUI>(*this, event)) return;
  if (CNativeHostEvents::Handle(*this, m_pWindow != nullptr, event)) return;
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
      if (!IsEnabled()) break;
      // Focus while a window is already open changes nothing and skips the label's handling.
      if (m_pWindow != nullptr) return;
      OpenNativeWindow();
      // Only a return of focus with kFocusReturned restores the kept selection; ordinary focus
      // leaves the window's own selection.
      if (event.wParam == kFocusReturned && m_pWindow != nullptr) {
        ::SendMessageW(m_pWindow->GetHWND(), EM_SETSEL, m_dwKeptSelStart, m_dwKeptSelEnd);
      }
      Invalidate();
      break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
    case UIEVENT_RBUTTONDOWN:
      // Clicks on a disabled edit are swallowed and never reach the label.
      if (!IsEnabled()) return;
      if (m_pManager != nullptr) m_pManager->ReleaseCapture();
      // A click on a focused control with no window reopens the window, and selects all only when
      // the point lies inside the control. With a window open, the click selects all. A click on
      // an unfocused control with no window does nothing here.
      if (IsFocused() && m_pWindow == nullptr) {
        OpenNativeWindow();
        if (::PtInRect(&m_rcItem, event.ptMouse)) SelectAllNative();
      } else if (m_pWindow != nullptr) {
        SelectAllNative();
      }
      return;
    // Swallowed, so the label does no hover or click handling for them.
    case UIEVENT_MOUSEMOVE:
    case UIEVENT_BUTTONUP:
    case UIEVENT_CONTEXTMENU:
      return;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
      // Follow updates the hot bit; when it takes the event, the label's handling is skipped.
      if (CHotTracking::Follow(*this, m_uButtonState, event)) return;
      break;
    default:
      break;
  }
  CLabelUI::HandleEvent(event);
}

void CEditUI::SetMaxChar(int uMax) {
  // An unchanged value returns early and sends no message to the window.
  if (m_uMaxChar == uMax) return;
  m_uMaxChar = uMax;
  if (m_pWindow != nullptr) ::SendMessageW(m_pWindow->GetHWND(), EM_LIMITTEXT, static_cast<WPARAM>(m_uMaxChar), 0);
}

int CEditUI::GetMaxChar() const { return m_uMaxChar; }

void CEditUI::SetReadOnly(bool bReadOnly) {
  if (m_bReadOnly == bReadOnly) return;
  m_bReadOnly = bReadOnly;
  if (m_pWindow != nullptr) ::SendMessageW(m_pWindow->GetHWND(), EM_SETREADONLY, m_bReadOnly ? TRUE : FALSE, 0);
  Invalidate();
}

bool CEditUI::IsReadOnly() const { return m_bReadOnly; }

void CEditUI::SetPasswordMode(bool bPasswordMode) {
  if (m_bPasswordMode == bPasswordMode) return;
  // Only repaints; an open native window gets no message, unlike the read-only and
  // password-character setters.
  m_bPasswordMode = bPasswordMode;
  Invalidate();
}

bool CEditUI::IsPasswordMode() const { return m_bPasswordMode; }

void CEditUI::SetPasswordChar(TCHAR cPasswordChar) {
  if (m_cPasswordChar == cPasswordChar) return;
  m_cPasswordChar = cPasswordChar;
  if (m_pWindow != nullptr) {
    ::SendMessageW(m_pWindow->GetHWND(), EM_SETPASSWORDCHAR, static_cast<WPARAM>(m_cPasswordChar), 0);
  }
  Invalidate();
}

TCHAR CEditUI::GetPasswordChar() const { return m_cPasswordChar; }

void CEditUI::SetNumberOnly(bool bNumberOnly) {
  // Only m_uEditStyle, as GetEditStyle returns it, changes; an open native window keeps its style.
  if (bNumberOnly) {
    m_uEditStyle |= ES_NUMBER;
  } else {
    m_uEditStyle &= ~static_cast<UINT>(ES_NUMBER);
  }
}

void CEditUI::SetTipValue(LPCTSTR pStrTipValue) { m_sTipValue = pStrTipValue; }

CUIString CEditUI::GetTipValue() const { return m_sTipValue; }

void CEditUI::SetTipValueColor(LPCTSTR pStrColor) { m_dwTipValueColor = CUIValueParser::ReadColor(pStrColor); }

DWORD CEditUI::GetTipValueColor() const { return m_dwTipValueColor; }

void CEditUI::SetNativeTextColor(LPCTSTR pStrColor) { m_dwNativeTextColor = CUIValueParser::ReadColor(pStrColor); }

DWORD CEditUI::GetNativeTextColor() const { return m_dwNativeTextColor; }

void CEditUI::SetNativeBkColor(DWORD dwBkColor) { m_dwNativeBkColor = dwBkColor; }

DWORD CEditUI::GetNativeBkColor() const { return m_dwNativeBkColor; }

UINT CEditUI::GetEditStyle() const { return m_uEditStyle; }

// Boolean attributes go through IsTrue, so any value but "true" turns them off; passwordchar takes
// the first character of the value.
const CAttributeTable<CEditUI>::Entry CEditUI::kAttributes[] = {
    {L"readonly", [](CEditUI& c, LPCTSTR v) { c.SetReadOnly(IsTrue(v)); }},
    {L"numberonly", [](CEditUI& c, LPCTSTR v) { c.SetNumberOnly(IsTrue(v)); }},
    {L"password", [](CEditUI& c, LPCTSTR v) { c.SetPasswordMode(IsTrue(v)); }},
    {L"passwordchar", [](CEditUI& c, LPCTSTR v) { c.SetPasswordChar(*v); }},
    {L"maxchar", [](CEditUI& c, LPCTSTR v) { c.SetMaxChar(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"tipvalue", [](CEditUI& c, LPCTSTR v) { c.SetTipValue(v); }},
    {L"tipvaluecolor", [](CEditUI& c, LPCTSTR v) { c.SetTipValueColor(v); }},
    {L"nativetextcolor", [](CEditUI& c, LPCTSTR v) { c.SetNativeTextColor(v); }},
    {L"nativebkcolor", [](CEditUI& c, LPCTSTR v) { c.SetNativeBkColor(CUIValueParser::ReadColor(v)); }},
};

void CEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Names not in the table fall through to the label.
  if (CAttributeTable<CEditUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CLabelUI::SetAttribute(pstrName, pstrValue);
}

SIZE CEditUI::MeasureSize(SIZE szAvailable) {
  // A fixed height uses the base measure; otherwise the size is the fixed width by the font height
  // plus 6, so a 12-pixel font gives a height of 18.
  if (m_cxyFixed.cy != 0) return CControlUI::MeasureSize(szAvailable);
  return SIZE{m_cxyFixed.cx, GetFontHeight() + 6};
}

void CEditUI::DrawStateImages(HDC hDC) {
  // The state bits are refreshed from the live focus and enabled states before an image is chosen.
  SetStateFlag(m_uButtonState, UISTATE_FOCUSED, IsFocused());
  SetStateFlag(m_uButtonState, UISTATE_DISABLED, !IsEnabled());
  CImageAttribute* pImage = &m_diNormal;
  if ((m_uButtonState & UISTATE_DISABLED) != 0) {
    pImage = &m_diDisabled;
  } else if ((m_uButtonState & UISTATE_FOCUSED) != 0) {
    pImage = &m_diFocused;
  } else if ((m_uButtonState & UISTATE_HOT) != 0) {
    pImage = &m_diHot;
  }
  // The order is disabled, focused, hot, normal; a state with no image falls back to normal, and
  // an empty normal image draws nothing.
  if (pImage->GetAttributeString().IsEmpty()) pImage = &m_diNormal;
  if (!pImage->GetAttributeString().IsEmpty()) DrawImage(hDC, *pImage);
}

void CEditUI::DrawText(HDC hDC) {
  if (m_pManager == nullptr) return;
  TakeDefaultColors();
  // Text equal to the tip also counts as the tip, so it gets the tip colour and no password
  // masking.
  const bool bTip = m_sText.IsEmpty() || m_sText == m_sTipValue;
  CUIString sShown = bTip ? m_sTipValue : m_sText;
  DWORD dwColor = bTip ? m_dwTipValueColor : m_dwTextColor;
  if (!bTip && m_bPasswordMode) {
    sShown.Empty();
    // One mask character for each text character, so "abc" becomes "***".
    for (int i = 0; i < m_sText.GetLength(); ++i) sShown += m_cPasswordChar;
  }
  // The disabled colour wins over both the text colour and the tip colour.
  if (!IsEnabled()) dwColor = m_dwDisabledTextColor;
  RECT rc = GetTextRect();
  // The text is always drawn on a single line, whatever m_uTextStyle holds.
  CSkinRenderer::DrawPlainText(hDC, m_pManager, rc, sShown, dwColor, m_iFont, m_uTextStyle | DT_SINGLELINE);
}

}  // namespace SkinUI
