/*
 * Wraps a windowless rich edit text host in a container control. Attributes build up a style word
 * that OnInit passes once, in a create struct, when it makes the host; OnInit also registers the
 * control as a message filter. FilterMessage then routes raw window messages from the host window
 * to the text services, and TxSendMessage is the single path in, where Return can be intercepted.
 * The services report back through OnTxNotify. SetPos gives the host its client rect and manages a
 * vertical bar that appears on demand. Paint draws the services' content, the tip text when empty,
 * children and bars.
 */
#include "ui/controls/text/CRichEditUI.h"

#include <cwchar>
#include <vector>

#include "ui/core/control/CMouseToParent.h"
#include "ui/controls/text/CTxtWinHost.h"
#include "ui/core/control/CHotTracking.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinClip.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {
namespace {

// The initial text colour, which ShownTextColor returns while the control is enabled.
const DWORD kDefaultTextColor = 0xFF000001;
const DWORD kTipColor = 0xFFBAC0C5;
// The value GetLimitText reports until "maxchar" or SetLimitText changes it.
const int kDefaultLimit = 0x7FFF;
// The mouse messages the services take, WM_MOUSEFIRST to the last button message.
const UINT kMouseLast = 0x020D;
// The bits that "endellipsis" adds to the style the host is created with.
const LONG kEndEllipsis = 0x8000;

// The style attributes only ever add their bits: "false" leaves the style as it was.
void AddStyleWhenTrue(LONG& lStyle, LPCTSTR pstrValue, LONG lBits) {
  if (CUIValueParser::IsTrue(pstrValue)) lStyle |= lBits;
}

bool IsMouseMessage(UINT uMsg) { return uMsg >= WM_MOUSEFIRST && uMsg <= kMouseLast; }

bool IsKeyMessage(UINT uMsg) { return uMsg >= WM_KEYFIRST && uMsg <= WM_KEYLAST; }

}  // namespace

// The style starts as ES_MULTILINE, so a single-line box needs "multiline" set to "false". Tab,
// Return and Ctrl+Return all go to the services by default.
CRichEditUI::CRichEditUI()
    : m_bVScrollBarFixing(false),
      m_bWantTab(true),
      m_bWantReturn(true),
      m_bWantCtrlReturn(true),
      m_bRich(true),
      m_bReadOnly(false),
      m_dwTextColor(kDefaultTextColor),
      m_iFont(-1),
      m_iLimitText(kDefaultLimit),
      m_lTwhStyle(ES_MULTILINE),
      m_bInited(false),
      m_uButtonState(0),
      m_rcTextPadding{0, 0, 0, 0},
      m_dwTipValueColor(kTipColor) {}

CRichEditUI::~CRichEditUI() {
  // Without a host there is nothing to forget and no filter to remove, because OnInit adds the
  // filter only when it creates a host.
  if (!m_pTwh) return;
  // The host may outlive this call (it is inside one of its own calls): it reports
  // nothing more to a control that is gone.
  m_pTwh->ForgetOwner();
  m_pTwh.Reset();
  if (m_pManager != nullptr) m_pManager->RemoveMessageFilter(this);
}

LPCTSTR CRichEditUI::GetClassName() const { return L"RichEditUI"; }

LPVOID CRichEditUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CRichEditUI*>(this);
  return CContainerUI::GetInterface(pstrName);
}

UINT CRichEditUI::GetBehaviorFlags() const { return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0; }

// --- Text ---

CUIString CRichEditUI::GetText() const {
  // Before OnInit creates the host, this returns the stored string; afterwards it returns the
  // services' own text.
  if (!m_pTwh) return m_sText;
  const long nLength = GetTextLength(GTL_DEFAULT);
  // One slot more than the length for the terminator: 5 characters give 6 WCHARs, so cb is 12
  // bytes.
  std::vector<WCHAR> buffer(size_t(nLength) + 1, 0);
  GETTEXTEX info{};
  info.cb = DWORD(buffer.size() * sizeof(WCHAR));
  info.flags = GT_DEFAULT;
  info.codepage = CP_WINUNICODE;
  LRESULT lResult = 0;
  // TxSendMessage is non-const, so the const reader casts to call it.
  const_cast<CRichEditUI*>(this)->TxSendMessage(EM_GETTEXTEX, WPARAM(&info), LPARAM(buffer.data()), &lResult);
  return CUIString(buffer.data());
}

long CRichEditUI::GetTextLength(DWORD dwFlags) const {
  GETTEXTLENGTHEX info{};
  info.flags = dwFlags;
  info.codepage = CP_WINUNICODE;
  LRESULT lResult = 0;
  const_cast<CRichEditUI*>(this)->TxSendMessage(EM_GETTEXTLENGTHEX, WPARAM(&info), 0, &lResult);
  return long(lResult);
}

void CRichEditUI::SetText(LPCTSTR pstrText) {
  // Stored in every case, so a host created later by OnInit starts with this text.
  m_sText = pstrText;
  if (!m_pTwh) return;
  // The colour is set first so the replacing text takes the shown colour. All text is then
  // selected and replaced without an undo record.
  m_pTwh->SetColor(ShownTextColor());
  SetSel(0, -1);
  ReplaceSel(pstrText, false);
}

void CRichEditUI::SetSel(LONG nStartChar, LONG nEndChar) {
  CHARRANGE range{nStartChar, nEndChar};
  LRESULT lResult = 0;
  TxSendMessage(EM_EXSETSEL, 0, LPARAM(&range), &lResult);
}

void CRichEditUI::ReplaceSel(LPCTSTR lpszNewText, bool bCanUndo) {
  LRESULT lResult = 0;
  TxSendMessage(EM_REPLACESEL, bCanUndo ? TRUE : FALSE, LPARAM(lpszNewText), &lResult);
}

// --- Properties ---

void CRichEditUI::SetTextColor(DWORD dwTextColor) {
  if (m_dwTextColor == dwTextColor) return;
  m_dwTextColor = dwTextColor;
  if (m_pTwh) m_pTwh->SetColor(ShownTextColor());
}

DWORD CRichEditUI::GetTextColor() { return m_dwTextColor; }

DWORD CRichEditUI::ShownTextColor() const {
  // A disabled control in a window shows the manager's disabled colour. Without a manager, the own
  // colour is used.
  if (!IsEnabled() && m_pManager != nullptr) return m_pManager->GetDefaultDisabledColor();
  return m_dwTextColor;
}

void CRichEditUI::SetFont(int index) {
  if (m_iFont == index) return;
  m_iFont = index;
  // The index is kept even when there is no host or manager to pass it to.
  if (!m_pTwh || m_pManager == nullptr) return;
  m_pTwh->SetFont(m_pManager->GetFont(m_iFont));
}

int CRichEditUI::GetFont() const { return m_iFont; }

void CRichEditUI::SetLimitText(int iChars) {
  if (m_iLimitText == iChars) return;
  m_iLimitText = iChars;
  // The host hears the new limit only if it already exists.
  if (m_pTwh) m_pTwh->SetMaxLength(m_iLimitText);
}

int CRichEditUI::GetLimitText() const { return m_iLimitText; }

void CRichEditUI::SetRich(bool bRich) {
  if (m_bRich == bRich) return;
  m_bRich = bRich;
  if (m_pTwh) m_pTwh->SetRichTextFlag(bRich);
}

bool CRichEditUI::IsRich() const { return m_bRich; }

void CRichEditUI::SetWantTab(bool bWantTab) { m_bWantTab = bWantTab; }

bool CRichEditUI::IsWantTab() { return m_bWantTab; }

void CRichEditUI::SetWantReturn(bool bWantReturn) { m_bWantReturn = bWantReturn; }

bool CRichEditUI::IsWantReturn() const { return m_bWantReturn; }

void CRichEditUI::SetWantCtrlReturn(bool bWantCtrlReturn) { m_bWantCtrlReturn = bWantCtrlReturn; }

bool CRichEditUI::IsWantCtrlReturn() const { return m_bWantCtrlReturn; }

bool CRichEditUI::IsReadOnly() const { return m_bReadOnly; }

void CRichEditUI::SetTextPadding(RECT rc) {
  m_rcTextPadding = rc;
  Invalidate();
}

RECT CRichEditUI::GetTextPadding() const { return m_rcTextPadding; }

void CRichEditUI::SetTipValue(LPCTSTR pStrTipValue) { m_sTipValue = pStrTipValue; }

CUIString CRichEditUI::GetTipValue() const { return m_sTipValue; }

void CRichEditUI::SetTipValueColor(LPCTSTR pStrColor) { m_dwTipValueColor = CUIValueParser::ReadColor(pStrColor); }

DWORD CRichEditUI::GetTipValueColor() const { return m_dwTipValueColor; }

UINT CRichEditUI::GetEditStyle() const { return UINT(m_lTwhStyle); }

void CRichEditUI::SetEnabled(bool bEnable) {
  // The colour is pushed to the host before the base changes the enabled flag. Nothing happens
  // when the state is unchanged.
  if (m_bEnabled == bEnable) return;
  if (m_pTwh && m_pManager != nullptr) {
    m_pTwh->SetColor(bEnable ? m_dwTextColor : m_pManager->GetDefaultDisabledColor());
  }
  CContainerUI::SetEnabled(bEnable);
}

// The style attributes only change m_lTwhStyle, which reaches the services only through OnInit's
// create struct, so they take effect only if set before OnInit.
const CAttributeTable<CRichEditUI>::Entry CRichEditUI::kAttributes[] = {
    {L"vscrollbar",
     [](CRichEditUI& c, LPCTSTR v) { AddStyleWhenTrue(c.m_lTwhStyle, v, ES_DISABLENOSCROLL | WS_VSCROLL); }},
    {L"autovscroll", [](CRichEditUI& c, LPCTSTR v) { AddStyleWhenTrue(c.m_lTwhStyle, v, ES_AUTOVSCROLL); }},
    {L"hscrollbar",
     [](CRichEditUI& c, LPCTSTR v) { AddStyleWhenTrue(c.m_lTwhStyle, v, ES_DISABLENOSCROLL | WS_HSCROLL); }},
    {L"autohscroll", [](CRichEditUI& c, LPCTSTR v) { AddStyleWhenTrue(c.m_lTwhStyle, v, ES_AUTOHSCROLL); }},
    {L"wanttab", [](CRichEditUI& c, LPCTSTR v) { c.SetWantTab(CUIValueParser::IsTrue(v)); }},
    {L"wantreturn", [](CRichEditUI& c, LPCTSTR v) { c.SetWantReturn(CUIValueParser::IsTrue(v)); }},
    {L"wantctrlreturn", [](CRichEditUI& c, LPCTSTR v) { c.SetWantCtrlReturn(CUIValueParser::IsTrue(v)); }},
    {L"rich", [](CRichEditUI& c, LPCTSTR v) { c.SetRich(CUIValueParser::IsTrue(v)); }},
    {L"multiline",
     [](CRichEditUI& c, LPCTSTR v) {
       // Only the exact value "false" clears multiline; any other value leaves the style as it
       // was.
       if (wcscmp(v, L"false") == 0) c.m_lTwhStyle &= ~ES_MULTILINE;
     }},
    {L"readonly",
     [](CRichEditUI& c, LPCTSTR v) {
       // "readonly" can only turn read-only on: it sets both the style bit and the flag that
       // IsReadOnly reports.
       if (!CUIValueParser::IsTrue(v)) return;
       c.m_lTwhStyle |= ES_READONLY;
       c.m_bReadOnly = true;
     }},
    {L"password", [](CRichEditUI& c, LPCTSTR v) { AddStyleWhenTrue(c.m_lTwhStyle, v, ES_PASSWORD); }},
    {L"endellipsis", [](CRichEditUI& c, LPCTSTR v) { AddStyleWhenTrue(c.m_lTwhStyle, v, kEndEllipsis); }},
    {L"align",
     [](CRichEditUI& c, LPCTSTR v) {
       // Same pattern as the label's align: the words act in the order left, center, right, so
       // "left right" ends right-aligned.
       if (wcsstr(v, L"left") != nullptr) c.m_lTwhStyle &= ~(ES_CENTER | ES_RIGHT);
       if (wcsstr(v, L"center") != nullptr) {
         c.m_lTwhStyle &= ~ES_RIGHT;
         c.m_lTwhStyle |= ES_CENTER;
       }
       if (wcsstr(v, L"right") != nullptr) {
         c.m_lTwhStyle &= ~ES_CENTER;
         c.m_lTwhStyle |= ES_RIGHT;
       }
     }},
    {L"font", [](CRichEditUI& c, LPCTSTR v) { c.SetFont(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"textcolor",
     [](CRichEditUI& c, LPCTSTR v) {
       while (*v != 0 && *v <= L' ') ++v;
       // Leading spaces and control characters are skipped before the colour is parsed.
       c.SetTextColor(CUIValueParser::ReadColor(v));
     }},
    {L"maxchar", [](CRichEditUI& c, LPCTSTR v) { c.SetLimitText(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"textpadding", [](CRichEditUI& c, LPCTSTR v) { c.SetTextPadding(CUIValueParser::ReadRect(v)); }},
    {L"tipvalue", [](CRichEditUI& c, LPCTSTR v) { c.SetTipValue(v); }},
    {L"tipvaluecolor", [](CRichEditUI& c, LPCTSTR v) { c.SetTipValueColor(v); }},
};

void CRichEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CRichEditUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

// --- Life ---

void CRichEditUI::OnInit() {
  // m_bInited is set even if CreateTextHost returns nothing, so a failed creation is not retried.
  if (m_bInited) return;
  CREATESTRUCTW cs{};
  cs.style = m_lTwhStyle;
  cs.lpszName = m_sText.GetData();
  m_pTwh = CreateTextHost(this, &cs);
  if (m_pTwh) {
    m_pTwh->SetTransparent(true);
    LRESULT lResult = 0;
    // Clears the services' language options by sending none.
    m_pTwh->GetTextServices()->TxSendMessage(EM_SETLANGOPTIONS, 0, 0, &lResult);
    m_pTwh->InPlaceActivate(nullptr);
    if (m_pManager != nullptr) {
      // The filter is what lets FilterMessage see the host window's messages.
      m_pManager->AddMessageFilter(this);
      if (!m_bEnabled) m_pTwh->SetColor(m_pManager->GetDefaultDisabledColor());
    }
    // Reads the current event mask and adds ENM_CHANGE, so the services report EN_CHANGE to
    // OnTxNotify, which sends "textchanged".
    TxSendMessage(EM_GETEVENTMASK, 0, 0, &lResult);
    TxSendMessage(EM_SETEVENTMASK, 0, lResult | ENM_CHANGE, &lResult);
  }
  m_bInited = true;
}

HRESULT CRichEditUI::TxSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) {
  // S_FALSE tells callers that no host took the message.
  if (!m_pTwh) return S_FALSE;
  if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    // Return is kept from the services and sent as "return" when they should not see it. Example:
    // with wantreturn true and wantctrlreturn false, Ctrl+Return is sent as "return" and plain
    // Return goes to the services.
    if (!m_bWantReturn || (bCtrl && !m_bWantCtrlReturn)) {
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"return");
      if (plResult != nullptr) *plResult = 0;
      return S_OK;
    }
  }
  // Held for the call: a handler of what the services report may delete this control.
  platform::com::ComPtr<CTxtWinHost> pHost = m_pTwh;
  return pHost->GetTextServices()->TxSendMessage(msg, wParam, lParam, plResult);
}

bool CRichEditUI::OnTxViewChanged() { return true; }

void CRichEditUI::OnTxNotify(DWORD iNotify, void* pv) {
  // Every text change becomes "textchanged", and nothing goes to the window.
  if (iNotify == EN_CHANGE) {
    if (m_pManager != nullptr) m_pManager->SendNotify(this, L"textchanged");
    return;
  }
  // Only these notification codes are forwarded, and each must carry an NMHDR in pv.
  const bool bForwarded = iNotify == EN_MSGFILTER || (iNotify >= EN_SELCHANGE && iNotify <= EN_PROTECTED) ||
                          iNotify == EN_STOPNOUNDO || (iNotify >= EN_SAVECLIPBOARD && iNotify <= EN_DRAGDROPDONE);
  if (!bForwarded || pv == nullptr || m_pManager == nullptr) return;
  HWND hWnd = m_pManager->GetPaintWindow();
  NMHDR* pHeader = static_cast<NMHDR*>(pv);
  // The header is rewritten so the message appears to come from the paint window with that
  // window's ID. It is then sent to that same window as WM_NOTIFY.
  pHeader->hwndFrom = hWnd;
  pHeader->idFrom = UINT_PTR(::GetWindowLongW(hWnd, GWL_ID));
  pHeader->code = iNotify;
  ::SendMessageW(hWnd, WM_NOTIFY, WPARAM(pHeader->idFrom), LPARAM(pv));
}

// --- Input ---

void CRichEditUI::MoveCompositionToCaret() {
  if (m_pManager == nullptr) return;
  // The input method shows what is being composed at the caret.
  HWND hWnd = m_pManager->GetPaintWindow();
  // The caret position is in the paint window's client coordinates, which CFS_POINT expects.
  HIMC hImc = ::ImmGetContext(hWnd);
  if (hImc == nullptr) return;
  POINT pt{};
  ::GetCaretPos(&pt);
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = pt;
  ::ImmSetCompositionWindow(hImc, &form);
  ::ImmReleaseContext(hWnd, hImc);
}

// Returns false when there is no host.
bool CRichEditUI::IsInHostRect(POINT pt) const { return m_pTwh && ::PtInRect(&m_pTwh->GetClientRect(), pt); }

LRESULT CRichEditUI::FilterMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  // Nothing is taken while the control is hidden, disabled or without a host.
  if (!IsVisible() || !IsEnabled() || !m_pTwh) return 0;
  if (!IsMouseEnabled() && IsMouseMessage(uMsg)) return 0;
  // A wheel without Ctrl is left to the normal event path, where HandleEvent passes it to the
  // container to scroll. With Ctrl held, it goes to the services.
  if (uMsg == WM_MOUSEWHEEL && (LOWORD(wParam) & MK_CONTROL) == 0) return 0;

  if (uMsg == WM_IME_COMPOSITION) {
    MoveCompositionToCaret();
    return 0;
  }

  bool bWasHandled = true;
  // While the services hold the capture, their mouse messages go through without the position
  // checks below.
  const bool bCaptured = m_pTwh->IsCaptured();
  if (IsMouseMessage(uMsg) || uMsg == WM_SETCURSOR) {
    if (!bCaptured) {
      // A button message is taken only when this control is the one under the point, so a control
      // lying over the edit keeps its clicks.
      if (uMsg >= WM_LBUTTONDOWN && uMsg <= WM_RBUTTONUP) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_pManager->FindControlAt(pt) != this) return 0;
      }
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The wheel comes in screen coordinates, the cursor request with no point at all.
      if (uMsg == WM_SETCURSOR) ::GetCursorPos(&pt);
      if (uMsg == WM_MOUSEWHEEL || uMsg == WM_SETCURSOR) ::ScreenToClient(m_pManager->GetPaintWindow(), &pt);
      // A point outside the host's client rect, or a capture held by the manager, keeps the
      // message from the services.
      if (!IsInHostRect(pt) || m_pManager->IsCaptured()) return 0;
    }
    if (uMsg == WM_SETCURSOR) {
      // Sent to the services but not marked handled, so the manager still sends UIEVENT_SETCURSOR,
      // which HandleEvent answers.
      bWasHandled = false;
    } else if (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK || uMsg == WM_RBUTTONDOWN) {
      SetFocus();
    }
  } else if (IsKeyMessage(uMsg)) {
    // Keys go to the services only while this control has the focus.
    if (!IsFocused()) return 0;
  } else if (uMsg == WM_CONTEXTMENU) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_pManager->GetPaintWindow(), &pt);
    if (m_pManager->FindControlAt(pt) != this) return 0;
  } else if (uMsg == WM_HELP) {
    // WM_HELP reaches the services but stays unhandled for the window.
    bWasHandled = false;
  } else {
    return 0;
  }

  // Held for the call: a handler of "textchanged" or "return" may delete this control.
  platform::com::ComPtr<CTxtWinHost> pHost = m_pTwh;
  LRESULT lResult = 0;
  const HRESULT hr = TxSendMessage(uMsg, wParam, lParam, &lResult);
  // S_OK marks the message handled. Key and character messages, and mouse messages taken during a
  // capture, are marked handled whatever the services return. Any other failure leaves bHandled as
  // the caller set it.
  if (hr == S_OK) {
    bHandled = bWasHandled;
  } else if (IsKeyMessage(uMsg) || uMsg == WM_CHAR || uMsg == WM_IME_CHAR) {
    bHandled = bWasHandled;
  } else if (IsMouseMessage(uMsg) && bCaptured) {
    bHandled = bWasHandled;
  }
  return lResult;
}

void CRichEditUI::HandleEvent(UIEventRecord& event) {
  // When Pass returns true, the event has been dealt with there.
  if (CMouseToParent::Pass<CControlUI>(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      // The cursor is left to the base only when the host does not set one at the point.
      if (IsEnabled() && m_pTwh && m_pTwh->SetCursorAtPoint(nullptr, event.ptMouse)) return;
      break;
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS: {
      const bool bFocus = event.Type == UIEVENT_SETFOCUS;
      // Focused before the services hear of it, so the caret they place takes the
      // input method's composition along.
      if (bFocus) m_bFocused = true;
      if (m_pTwh) {
        // The host is activated in place on both gaining and losing the focus, before the services
        // hear of the change.
        m_pTwh->InPlaceActivate(nullptr);
        LRESULT lResult = 0;
        TxSendMessage(bFocus ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, &lResult);
      }
      m_bFocused = bFocus;
      Invalidate();
      return;
    }
    case UIEVENT_TIMER:
      if (m_pTwh) {
        LRESULT lResult = 0;
        TxSendMessage(WM_TIMER, event.wParam, event.lParam, &lResult);
      }
      return;
    case UIEVENT_SCROLLWHEEL:
      // A Ctrl+wheel has already gone to the services through FilterMessage, so the container must
      // not also scroll.
      if (event.wKeyState & MK_CONTROL) return;
      break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
    case UIEVENT_MOUSEMOVE:
    case UIEVENT_BUTTONUP:
    case UIEVENT_KEYDOWN:
    case UIEVENT_KEYUP:
    case UIEVENT_CHAR:
    case UIEVENT_SYSKEY:
      // These already reach the services as raw messages through FilterMessage, so the event path
      // drops them to avoid handling them twice.
      return;
    case UIEVENT_MOUSEENTER:
    case UIEVENT_MOUSELEAVE:
      // When Follow returns true, the hover change has been dealt with and the base is skipped.
      if (CHotTracking::Follow(*this, m_uButtonState, event)) return;
      break;
    default: break;
  }
  CContainerUI::HandleEvent(event);
}

// --- Scrolling ---

void CRichEditUI::SendScroll(UINT msg, WORD code, WORD pos) {
  LRESULT lResult = 0;
  // The code goes in the low word and the position in the high word, as WM_VSCROLL and WM_HSCROLL
  // expect.
  TxSendMessage(msg, MAKEWPARAM(code, pos), 0, &lResult);
}

void CRichEditUI::ScrollLineUp() { SendScroll(WM_VSCROLL, SB_LINEUP); }

void CRichEditUI::ScrollLineDown() {
  CScrollBarUI* pBar = m_pVerticalScrollBar;
  // The bar is only watched for plain text with a visible bar.
  const bool bWatch = !m_bRich && pBar != nullptr && pBar->IsVisible();
  const int iLast = bWatch ? pBar->GetScrollPos() : 0;
  SendScroll(WM_VSCROLL, SB_LINEDOWN);
  // Plain text may stop short of its last line: the bar goes to its end then.
  if (bWatch && pBar->GetScrollPos() <= iLast) pBar->SetScrollPos(pBar->GetScrollRange());
}

void CRichEditUI::ScrollPageUp() { SendScroll(WM_VSCROLL, SB_PAGEUP); }

void CRichEditUI::ScrollPageDown() { SendScroll(WM_VSCROLL, SB_PAGEDOWN); }

void CRichEditUI::ScrollToTop() { SendScroll(WM_VSCROLL, SB_TOP); }

void CRichEditUI::ScrollToBottom() { SendScroll(WM_VSCROLL, SB_BOTTOM); }

void CRichEditUI::ScrollLineLeft() { SendScroll(WM_HSCROLL, SB_LINELEFT); }

void CRichEditUI::ScrollLineRight() { SendScroll(WM_HSCROLL, SB_LINERIGHT); }

void CRichEditUI::ScrollPageLeft() { SendScroll(WM_HSCROLL, SB_PAGELEFT); }

void CRichEditUI::ScrollPageRight() { SendScroll(WM_HSCROLL, SB_PAGERIGHT); }

void CRichEditUI::ScrollToLeft() { SendScroll(WM_HSCROLL, SB_LEFT); }

void CRichEditUI::ScrollToRight() { SendScroll(WM_HSCROLL, SB_RIGHT); }

void CRichEditUI::SetScrollPos(SIZE szPos) {
  int cx = 0;
  int cy = 0;
  int iLastY = 0;
  // Each bar clamps the asked position itself, so cy is the movement that actually happened, not
  // the asked one.
  if (IsBarShown(m_pVerticalScrollBar)) {
    iLastY = m_pVerticalScrollBar->GetScrollPos();
    m_pVerticalScrollBar->SetScrollPos(szPos.cy);
    cy = m_pVerticalScrollBar->GetScrollPos() - iLastY;
  }
  if (IsBarShown(m_pHorizontalScrollBar)) {
    const int iLastX = m_pHorizontalScrollBar->GetScrollPos();
    m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
    cx = m_pHorizontalScrollBar->GetScrollPos() - iLastX;
  }
  if (cy != 0) {
    const int iPos = m_pVerticalScrollBar->GetScrollPos();
    // The services are told the bar's new position as a thumb position.
    SendScroll(WM_VSCROLL, SB_THUMBPOSITION, WORD(iPos));
    // If plain text did not follow a move downwards, the bar is put back where it was. Example: a
    // bar at 100 asked for 150 that reads 100 or less afterwards is set back to 100.
    if (!m_bRich && cy > 0 && m_pVerticalScrollBar->GetScrollPos() <= iLastY) {
      m_pVerticalScrollBar->SetScrollPos(iLastY);
    }
  }
  if (cx != 0) SendScroll(WM_HSCROLL, SB_THUMBPOSITION, WORD(m_pHorizontalScrollBar->GetScrollPos()));
}

// --- Layout and painting ---

LONG CRichEditUI::NaturalHeight(LONG width) const {
  // The height the services need for their content at the given width; 0 without a host or a
  // manager.
  if (!m_pTwh || m_pManager == nullptr) return 0;
  LONG lWidth = width;
  LONG lHeight = 0;
  SIZEL szExtent = {-1, -1};
  m_pTwh->GetTextServices()->TxGetNaturalSize(DVASPECT_CONTENT, m_pManager->GetPaintDC(), nullptr, nullptr,
                                              TXTNS_FITTOCONTENT, &szExtent, &lWidth, &lHeight);
  return lHeight;
}

// The text services draw a line at the top of their rectangle: a one-line box taller
// than its font lowers it to the middle, for the typed text and the placeholder alike.
void CRichEditUI::CentreSingleLine(RECT& rcRich) const {
  // Multiline text and controls without a manager stay at the top.
  if ((m_lTwhStyle & ES_MULTILINE) != 0 || m_pManager == nullptr) return;
  const UIFontRecord* font = m_pManager->GetFontInfo(m_iFont);
  const int line = font != nullptr ? static_cast<int>(font->tm.tmHeight) : 0;
  const int spare = (rcRich.bottom - rcRich.top) - line;
  // Example: a 30-pixel rect with a 16-pixel font has 14 to spare, so the top moves down by 7.
  // With less than 2 to spare, nothing moves.
  if (line <= 0 || spare < 2) return;
  rcRich.top += spare / 2;
}

void CRichEditUI::SetPos(RECT rc) {
  CControlUI::SetPos(rc);
  // Works on m_rcItem as the base has set it, shrunk by the inset, then by any shown bar.
  rc = m_rcItem;
  rc.left += m_rcInset.left;
  rc.top += m_rcInset.top;
  rc.right -= m_rcInset.right;
  rc.bottom -= m_rcInset.bottom;
  // Taken before the host is measured, so the space for the bar is reserved from the earlier
  // state.
  const bool bVBarWasShown = IsBarShown(m_pVerticalScrollBar);
  if (bVBarWasShown) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (IsBarShown(m_pHorizontalScrollBar)) rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();

  if (m_pTwh) {
    RECT rcRich = rc;
    rcRich.left += m_rcTextPadding.left;
    rcRich.right -= m_rcTextPadding.right;
    rcRich.top += m_rcTextPadding.top;
    rcRich.bottom -= m_rcTextPadding.bottom;
    CentreSingleLine(rcRich);
    m_pTwh->SetClientRect(rcRich);
    // A bar that exists but is hidden (or was shown by this code) is decided here. The content is
    // measured at the width including the bar's space: if it is taller than the box, the bar is
    // shown and reset to the top; if it fits again, a bar shown here is hidden.
    if (bVBarWasShown && (!m_pVerticalScrollBar->IsVisible() || m_bVScrollBarFixing)) {
      const LONG lHeight = NaturalHeight(rcRich.right - rcRich.left + m_pVerticalScrollBar->GetFixedWidth());
      if (lHeight > rcRich.bottom - rcRich.top) {
        m_pVerticalScrollBar->SetVisible(true);
        m_pVerticalScrollBar->SetScrollPos(0);
        m_bVScrollBarFixing = true;
      } else if (m_bVScrollBarFixing) {
        m_pVerticalScrollBar->SetVisible(false);
        m_bVScrollBarFixing = false;
      }
    }
  }

  // The bars are placed in the strips cut from rc above.
  if (IsBarShown(m_pVerticalScrollBar)) {
    m_pVerticalScrollBar->SetPos(RECT{rc.right, rc.top, rc.right + m_pVerticalScrollBar->GetFixedWidth(), rc.bottom});
  }
  if (IsBarShown(m_pHorizontalScrollBar)) {
    m_pHorizontalScrollBar->SetPos(
        RECT{rc.left, rc.bottom, rc.right, rc.bottom + m_pHorizontalScrollBar->GetFixedHeight()});
  }
  // Children share the same reduced rect.
  LayoutChildren(rc);
}

void CRichEditUI::LayoutChildren(RECT rc) {
  // Children, when a skin gives any, stand side by side: fixed widths as asked, the
  // rest shared among the others.
  int nFixed = 0;
  int nShared = 0;
  // Floating and hidden children take no share.
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    if (!pControl->IsVisible() || pControl->IsFloat()) continue;
    if (pControl->GetFixedWidth() > 0) nFixed += pControl->GetFixedWidth();
    else ++nShared;
  }
  const int nRest = rc.right - rc.left - nFixed;
  // Example: a 200-pixel rect with one child fixed at 50 and two sharing gives each of the two 75.
  // A rest below zero gives a share of 0.
  const int nShare = nShared > 0 ? std::max(0, nRest) / nShared : 0;
  int x = rc.left;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    if (!pControl->IsVisible()) continue;
    if (pControl->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const int cx = pControl->GetFixedWidth() > 0 ? pControl->GetFixedWidth() : nShare;
    pControl->SetPos(RECT{x, rc.top, x + cx, rc.bottom});
    // The child padding is added after each child, including the last.
    x += cx + m_iChildPadding;
  }
}

void CRichEditUI::Paint(HDC hDC, const RECT& rcPaint) {
  RECT rcTemp = {0, 0, 0, 0};
  // Nothing is drawn when the update rect misses the control.
  if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
  CSkinClip clip;
  CSkinRenderer::SetClip(hDC, rcTemp, clip);
  // The base paints first, so the text lies over the background and state images.
  CControlUI::Paint(hDC, rcPaint);

  if (m_pTwh) {
    RECT rcClient = m_pTwh->GetClientRect();
    const RECTL rcBounds{rcClient.left, rcClient.top, rcClient.right, rcClient.bottom};
    RECT rcUpdate = rcPaint;
    m_pTwh->GetTextServices()->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hDC, nullptr, &rcBounds, nullptr,
                                      &rcUpdate, nullptr, 0, TXTVIEW_ACTIVE);
    // When a bar shown by SetPos is no longer needed, a layout is requested so SetPos can hide it
    // again.
    if (m_bVScrollBarFixing && NaturalHeight(rcClient.right - rcClient.left) <= rcClient.bottom - rcClient.top) {
      RequestLayout();
    }
    // The tip is drawn only while the services hold no text, in the host's client rect and in the
    // control's font.
    if (!m_sTipValue.IsEmpty() && GetTextLength() == 0) {
      CSkinRenderer::DrawPlainText(hDC, m_pManager, rcClient, m_sTipValue, m_dwTipValueColor, m_iFont, DT_VCENTER);
    }
  }

  // Children and bars are painted after the text, so they lie over it.
  if (!m_items.IsEmpty()) PaintChildren(hDC, rcPaint);
  if (IsBarShown(m_pVerticalScrollBar) && ::IntersectRect(&rcTemp, &rcPaint, &m_pVerticalScrollBar->GetPos())) {
    m_pVerticalScrollBar->Paint(hDC, rcPaint);
  }
  if (IsBarShown(m_pHorizontalScrollBar) && ::IntersectRect(&rcTemp, &rcPaint, &m_pHorizontalScrollBar->GetPos())) {
    m_pHorizontalScrollBar->Paint(hDC, rcPaint);
  }
}

void CRichEditUI::DrawStateImages(HDC hDC) {
  // The order of precedence is disabled, hot, focused. A state whose image does not draw falls
  // through to the normal image.
  if (!IsEnabled()) {
    if (DrawImage(hDC, m_diDisabled)) return;
  } else if (m_uButtonState & UISTATE_HOT) {
    if (DrawImage(hDC, m_diHot)) return;
  } else if (IsFocused()) {
    if (DrawImage(hDC, m_diFocused)) return;
  }
  DrawImage(hDC, m_diNormal);
}

}  // namespace SkinUI
