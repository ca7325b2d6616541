/*
 * Runs the child window that a windowed hosted control works in, reached through its CActiveXCtrl
 * site. Init makes it a visible child of the given parent with no size. It answers painting,
 * erasing, focus, mouse activation and the wheel itself and leaves the rest to CWindowWnd. Clicks
 * and focus activate the control through DoVerb, which finds the control from the site's host by
 * QueryControl.
 */
#include "ui/controls/hosts/CActiveXWnd.h"

#include "platform/gdi/objects/ScopedGdiObject.h"
#include "ui/controls/hosts/CActiveXCtrl.h"
#include "ui/controls/hosts/CActiveXUI.h"

namespace SkinUI {

using platform::com::ComPtr;

CActiveXWnd::CActiveXWnd(CActiveXCtrl* pOwner) : m_pOwner(pOwner) {}

CActiveXWnd::~CActiveXWnd() {
  // The window is destroyed only while it still exists, since the destruction of its parent may
  // already have taken it.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HWND CActiveXWnd::Init(HWND hWndParent) {
  return Create(hWndParent, L"UIActiveX", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
}

LPCTSTR CActiveXWnd::GetWindowClassName() const { return L"ActiveXWnd"; }

LRESULT CActiveXWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lRes = 0;
  // Handlers set bHandled to false to let CWindowWnd process the message as well.
  bool bHandled = true;
  switch (uMsg) {
    case WM_PAINT:
      lRes = OnPaint(uMsg, wParam, lParam, bHandled);
      break;
    case WM_SETFOCUS:
      lRes = OnSetFocus(uMsg, wParam, lParam, bHandled);
      break;
    case WM_KILLFOCUS:
      lRes = OnKillFocus(uMsg, wParam, lParam, bHandled);
      break;
    case WM_ERASEBKGND:
      lRes = OnEraseBkgnd(uMsg, wParam, lParam, bHandled);
      break;
    case WM_MOUSEACTIVATE:
      lRes = OnMouseActivate(uMsg, wParam, lParam, bHandled);
      break;
    case WM_MOUSEWHEEL:
      // The wheel stays with the control instead of scrolling the window behind it.
      break;
    default:
      bHandled = false;
  }
  if (bHandled) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void CActiveXWnd::DoVerb(LONG iVerb) {
  // The site's owner is null once the host has released the control, and then no verb is sent.
  CActiveXUI* pHost = m_pOwner->GetOwner();
  if (pHost == nullptr) return;
  ComPtr<IOleObject> control;
  if (FAILED(pHost->QueryControl(IID_IOleObject, control.PutVoid())) || !control) return;
  ComPtr<IOleClientSite> clientSite = m_pOwner->ClientSite();
  control->DoVerb(iVerb, nullptr, clientSite.Get(), 0, m_hWnd, &pHost->GetPos());
}

LRESULT CActiveXWnd::OnMouseActivate(UINT, WPARAM, LPARAM, bool& bHandled) {
  ComPtr<IOleObject> control;
  if (CActiveXUI* pHost = m_pOwner->GetOwner()) pHost->QueryControl(IID_IOleObject, control.PutVoid());
  DWORD dwMiscStatus = 0;
  if (control) control->GetMiscStatus(DVASPECT_CONTENT, &dwMiscStatus);
  // For controls with OLEMISC_NOUIACTIVATE the message ends here, and the default handling is
  // skipped.
  if ((dwMiscStatus & OLEMISC_NOUIACTIVATE) != 0) return 0;
  if (!m_pOwner->IsInPlaceActive()) DoVerb(OLEIVERB_INPLACEACTIVATE);
  bHandled = false;
  return 0;
}

LRESULT CActiveXWnd::OnSetFocus(UINT, WPARAM, LPARAM, bool& bHandled) {
  bHandled = false;
  m_pOwner->SetFocused(true);
  // Focus UI-activates the control only when it is not already UI-active; the site is told of the
  // focus every time.
  if (!m_pOwner->IsUIActivated()) DoVerb(OLEIVERB_UIACTIVATE);
  return 0;
}

LRESULT CActiveXWnd::OnKillFocus(UINT, WPARAM, LPARAM, bool& bHandled) {
  bHandled = false;
  m_pOwner->SetFocused(false);
  return 0;
}

LRESULT CActiveXWnd::OnEraseBkgnd(UINT, WPARAM, LPARAM, bool& bHandled) {
  // With a view object the erase is claimed and nothing is drawn; without one the default erase
  // runs.
  if (m_pOwner->GetViewObject() == nullptr) bHandled = false;
  return 1;
}

// Where the control's own window does not cover the host (it may wait for its first
// page), the skin's background shows, never a sheet of the system's colour.
LRESULT CActiveXWnd::OnPaint(UINT, WPARAM, LPARAM, bool&) {
  PAINTSTRUCT ps = {};
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  const CActiveXUI* owner = m_pOwner != nullptr ? m_pOwner->GetOwner() : nullptr;
  const DWORD colour = owner != nullptr ? owner->GetSkinBackground() : 0;
  // The alpha byte is dropped: 0xFF336699 gives RGB(0x33,0x66,0x99).
  if (hdc != nullptr && colour != 0) {
    // Skin colours are ARGB; a brush takes the red in the low byte.
    const platform::gdi::ScopedGdiObject<HBRUSH> brush(
        ::CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF)));
    ::FillRect(hdc, &ps.rcPaint, brush.Get());
  }
  ::EndPaint(m_hWnd, &ps);
  // bHandled is left true, so the default paint never runs after EndPaint.
  return 1;
}

}  // namespace SkinUI
