// How a window manager answers WM_PAINT: the pending layout first (and
// "windowinit" once per root), the focus a layout was awaited for, then the
// painter shows the tree.
#include "ui/core/manager/CWindowManagerUI.h"

#include "ui/core/control/CControlUI.h"

namespace SkinUI {
namespace {

CControlUI* CALLBACK FindControlFromUpdate(CControlUI* pThis, LPVOID) {
  return pThis->IsUpdateNeeded() ? pThis : nullptr;
}

}  // namespace

void CWindowManagerUI::OnPaint() {
  m_windowThread.Check("CWindowManagerUI::OnPaint");
  RECT rcUpdate = {0, 0, 0, 0};
  if (!::GetUpdateRect(m_hWndPaint, &rcUpdate, FALSE)) return;
  if (m_pRoot != nullptr && (m_bUpdateNeeded || m_bFocusNeeded)) {
    // Laid out before the paint begins, so that what the layout and the focus invalidate
    // is painted now: inside the paint it would ask for a second one, often of the whole
    // window. "windowinit" may close the window.
    const std::weak_ptr<const void> alive = Lifetime();
    if (m_bUpdateNeeded) LayoutPending();
    if (alive.expired() || !::IsWindow(m_hWndPaint)) return;
    if (m_bFocusNeeded) SetNextTabControl();
    if (alive.expired() || !::IsWindow(m_hWndPaint)) return;
    ::GetUpdateRect(m_hWndPaint, &rcUpdate, FALSE);
  }
  PAINTSTRUCT ps = {};
  ::BeginPaint(m_hWndPaint, &ps);
  if (m_pRoot == nullptr || !ClipToShownPart(ps)) {
    ::EndPaint(m_hWndPaint, &ps);
    return;
  }
  m_painter.Paint(ps, rcUpdate, *m_pRoot, m_aPostPaintControls);
  ::EndPaint(m_hWndPaint, &ps);
  // A layout requested while painting runs at the next paint.
  if (m_bUpdateNeeded) ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
}

// The part of an ordinary window the paint can change: a child window over it (a page over
// the frame) hides what the window would paint there, and painting the tree under it is
// wasted. A layered window's picture is handed over whole, children or not. False when
// nothing shows.
bool CWindowManagerUI::ClipToShownPart(PAINTSTRUCT& ps) const {
  if (m_painter.IsLayered()) return true;
  RECT rcShown = {0, 0, 0, 0};
  if (ps.hdc == nullptr || ::GetClipBox(ps.hdc, &rcShown) == NULLREGION) return false;
  return ::IntersectRect(&ps.rcPaint, &ps.rcPaint, &rcShown) != FALSE;
}

void CWindowManagerUI::LayoutPending() {
  m_bUpdateNeeded = false;
  RECT rcClient = {0, 0, 0, 0};
  ::GetClientRect(m_hWndPaint, &rcClient);
  if (::IsRectEmpty(&rcClient)) return;
  if (m_pRoot->IsUpdateNeeded()) {
    // A minimised window keeps its layout until it is restored.
    if (!::IsIconic(m_hWndPaint)) m_pRoot->SetPos(rcClient);
  } else {
    CControlUI* pLast = nullptr;
    while (CControlUI* pControl =
               m_pRoot->FindControl(&FindControlFromUpdate, nullptr, UIFIND_VISIBLE | UIFIND_ME_FIRST)) {
      // A control whose placing does not settle it would hold the window here for good.
      if (pControl == pLast) break;
      pControl->SetPos(pControl->GetPos());
      pLast = pControl;
    }
  }
  m_painter.SetDirtyRect(rcClient);
  if (m_bFirstLayout) {
    m_bFirstLayout = false;
    SendNotify(m_pRoot.get(), L"windowinit", 0, 0, false);
  }
}

}  // namespace SkinUI
