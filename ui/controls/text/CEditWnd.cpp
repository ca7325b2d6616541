/*
 * Runs the native edit that a CEditUI lays over its text while it has the focus. Init reads every
 * setting from the owner and creates the window. Reflected change notifications copy the text back
 * through StoreNativeText, colour requests are answered with the owner's native colours, and
 * losing the keyboard hands the selection back and posts a close. Once the window is detached the
 * owner hears NativeWindowClosed and the object deletes itself. ForgetOwner nulls m_pOwner, which
 * every reporting path checks before it uses the owner.
 */
#include "ui/controls/text/CEditWnd.h"

#include <algorithm>
#include <vector>

#include "ui/controls/text/CEditUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace SkinUI {
namespace {

// The host window's manager sends a child's notifications back to it at the message
// + 0x2000.
const UINT kReflectedCommand = WM_COMMAND + 0x2000;
const UINT kReflectedColorEdit = WM_CTLCOLOREDIT + 0x2000;
const UINT kReflectedColorStatic = WM_CTLCOLORSTATIC + 0x2000;

// A native background colour equal to this makes OnColor return 0 without touching the DC.
const DWORD kSystemColours = 0xFFFFFFFF;

// Keeps only the red, green and blue bytes of an ARGB value, because a COLORREF has no alpha.
COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace

CEditWnd::CEditWnd() : m_pOwner(nullptr), m_bInit(false) {}

CEditWnd::~CEditWnd() = default;

LPCTSTR CEditWnd::GetWindowClassName() const { return L"EditWnd"; }

LPCTSTR CEditWnd::GetSuperclassName() const { return WC_EDITW; }

void CEditWnd::ForgetOwner() { m_pOwner = nullptr; }

RECT CEditWnd::ComputeEditRect() const {
  RECT rcPos = m_pOwner->GetPos();
  const RECT rcInset = m_pOwner->GetTextPadding();
  rcPos.left += rcInset.left;
  rcPos.top += rcInset.top;
  rcPos.right -= rcInset.right;
  rcPos.bottom -= rcInset.bottom;
  // The window is no taller than one line of the owner's font and is centred in the padded rect: a
  // 30-pixel rect with a 16-pixel font gets its top moved down by 7 and a height of 16.
  const LONG lEditHeight = m_pOwner->GetManager()->GetFontInfo(m_pOwner->GetFont())->tm.tmHeight;
  if (lEditHeight < rcPos.bottom - rcPos.top) {
    rcPos.top += (rcPos.bottom - rcPos.top - lEditHeight) / 2;
    rcPos.bottom = rcPos.top + lEditHeight;
  }
  return rcPos;
}

RECT CEditWnd::CalPos() {
  RECT rcPos = ComputeEditRect();
  CWindowManagerUI* pManager = m_pOwner->GetManager();
  // A layered host gets a popup window, so the client rect is offset by the host window's screen
  // position.
  if (!pManager->IsLayered()) return rcPos;
  RECT rcWnd = {0, 0, 0, 0};
  ::GetWindowRect(pManager->GetPaintWindow(), &rcWnd);
  ::OffsetRect(&rcPos, rcWnd.left, rcWnd.top);
  return rcPos;
}

void CEditWnd::Init(CEditUI* pOwner) {
  m_pOwner = pOwner;
  CWindowManagerUI* pManager = pOwner->GetManager();
  const RECT rcPos = CalPos();
  // Only the popup variant is created visible; the child is shown below with SW_SHOWNOACTIVATE.
  UINT uStyle = pManager->IsLayered() ? (WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL) : (WS_CHILD | ES_AUTOHSCROLL);
  if (pOwner->IsPasswordMode()) uStyle |= ES_PASSWORD;
  // If creation fails, nothing else is set and m_bInit stays false.
  if (CreateInRect(pManager->GetPaintWindow(), nullptr, uStyle, 0, rcPos) == nullptr) return;
  HFONT hFont = pOwner->GetFont() != -1 ? pManager->GetFont(pOwner->GetFont()) : nullptr;
  if (hFont == nullptr) hFont = pManager->GetDefaultFontInfo()->hFont;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
  SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(pOwner->GetMaxChar()));
  if (pOwner->IsPasswordMode()) SendMessage(EM_SETPASSWORDCHAR, static_cast<WPARAM>(pOwner->GetPasswordChar()));
  ::SetWindowTextW(m_hWnd, pOwner->GetText());
  SendMessage(EM_SETMODIFY, FALSE);
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  ::EnableWindow(m_hWnd, pOwner->IsEnabled() ? TRUE : FALSE);
  SendMessage(EM_SETREADONLY, pOwner->IsReadOnly() ? TRUE : FALSE);
  // The owner's extra style bits, such as ES_NUMBER, are added after creation.
  const LONG lStyle = ::GetWindowLongW(m_hWnd, GWL_STYLE) | static_cast<LONG>(pOwner->GetEditStyle());
  ::SetWindowLongW(m_hWnd, GWL_STYLE, lStyle);
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  ::SetFocus(m_hWnd);
  // This is set last so that the EN_CHANGE raised by SetWindowTextW above is neither copied back
  // nor sent as "textchanged".
  m_bInit = true;
}

LRESULT CEditWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_KILLFOCUS: return OnLoseFocus(uMsg, wParam, lParam);
    case kReflectedCommand:
      // EN_CHANGE copies the text to the owner; EN_UPDATE repaints the window without erasing.
      if (HIWORD(wParam) == EN_CHANGE) {
        OnTextChange();
        return 0;
      }
      if (HIWORD(wParam) == EN_UPDATE) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam != VK_RETURN) break;
      // The system edit never sees Return. Nothing is touched after the notification:
      // its handler may delete the control, and with it this window.
      if (m_pOwner != nullptr) m_pOwner->GetManager()->SendNotify(m_pOwner, L"return");
      return 0;
    case kReflectedColorEdit:
    case kReflectedColorStatic: return OnColor(reinterpret_cast<HDC>(wParam));
    default: break;
  }
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CEditWnd::OnLoseFocus(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (m_pOwner != nullptr) {
    // The selection is read before default handling, so a window opened later can restore it.
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    m_pOwner->KeepSelection(dwStart, dwEnd);
  }
  const LRESULT lRes = CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  // The close is posted rather than sent, so it runs only after the focus change has finished.
  PostMessage(WM_CLOSE);
  return lRes;
}

void CEditWnd::OnTextChange() {
  if (!m_bInit || m_pOwner == nullptr) return;
  // The length plus one for the terminator: 5 characters are read into a buffer of 6.
  const int cchLen = ::GetWindowTextLengthW(m_hWnd) + 1;
  std::vector<wchar_t> text(static_cast<size_t>(cchLen), L'\0');
  ::GetWindowTextW(m_hWnd, text.data(), cchLen);
  m_pOwner->StoreNativeText(text.data());
  // The last step: a handler may delete the control, and with it this window.
  m_pOwner->GetManager()->SendNotify(m_pOwner, L"textchanged");
}

LRESULT CEditWnd::OnColor(HDC hDC) {
  if (m_pOwner == nullptr || m_pOwner->GetNativeBkColor() == kSystemColours) return 0;
  ::SetBkMode(hDC, TRANSPARENT);
  DWORD dwTextColor = m_pOwner->GetNativeTextColor();
  // A native text colour of 0 falls back to the label's text colour.
  if (dwTextColor == 0) dwTextColor = m_pOwner->GetTextColor();
  ::SetTextColor(hDC, ToColorRef(dwTextColor));
  // The brush is created on the first request and then reused for as long as the window lives.
  if (!m_bkBrush) m_bkBrush.Reset(::CreateSolidBrush(ToColorRef(m_pOwner->GetNativeBkColor())));
  return reinterpret_cast<LRESULT>(m_bkBrush.Get());
}

void CEditWnd::OnDetached(HWND) {
  if (m_pOwner != nullptr) m_pOwner->NativeWindowClosed();
  // The object owns itself: it is deleted only here, after the owner has been told.
  delete this;
}

}  // namespace SkinUI
