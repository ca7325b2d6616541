// The shadow's pop-up at work: following its host through the host's window
// procedure, and drawing itself for the host's current rectangle.
#include "ui/core/manager/CShadowUI.h"

#include <cstring>

#include "platform/gdi/objects/ScopedCompatibleDC.h"
#include "platform/gdi/objects/ScopedGdiObject.h"
#include "platform/gdi/objects/ScopedSelectObject.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"

namespace SkinUI {

// Stands in as the host's window procedure. The map lookup, and at WM_NCDESTROY the erasure of the
// entry, happen under the lock; the rest runs without it. Each message, whatever the case below
// does, ends in the host's saved procedure.
LRESULT CALLBACK CShadowUI::HostWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CShadowUI* pThis = nullptr;
  {
    std::lock_guard<std::mutex> lock(GetShadowMapLock());
    std::map<HWND, CShadowUI*>& map = GetShadowMap();
    auto it = map.find(hwnd);
    if (it != map.end()) pThis = it->second;
    if (pThis != nullptr && uMsg == WM_NCDESTROY) map.erase(it);
  }
  // A window with no entry, such as one whose WM_NCDESTROY has already been handled, gets default
  // handling.
  if (pThis == nullptr) return ::DefWindowProcW(hwnd, uMsg, wParam, lParam);
  // The host's own procedure may delete the object that embeds this shadow.
  const WNDPROC pfnSaved = pThis->m_OriParentProc;

  switch (uMsg) {
    case WM_MOVE:
      if ((pThis->m_Status & SS_VISABLE) != 0) {
        RECT rcWnd = {0, 0, 0, 0};
        ::GetWindowRect(hwnd, &rcWnd);
        // Only the place changes on a move; the pop-up keeps its size and pixels.
        const POINT pt = pThis->PopupOrigin(rcWnd);
        ::SetWindowPos(pThis->m_hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
      }
      break;
    case WM_SIZE:
      if ((pThis->m_Status & SS_ENABLED) == 0) break;
      // A maximized or minimized host hides the shadow; a later restoring WM_SIZE shows it again
      // while the host is visible.
      if (wParam == SIZE_MAXIMIZED || wParam == SIZE_MINIMIZED) {
        ::ShowWindow(pThis->m_hWnd, SW_HIDE);
        pThis->m_Status &= ~SS_VISABLE;
      } else if ((pThis->m_Status & SS_PARENTVISIBLE) != 0) {
        // Growing by a drag repaints the host many times: the larger shadow waits for
        // the host's next paint. A smaller one is drawn at once, so no old shadow
        // shows from under the host.
        if (LOWORD(lParam) > LOWORD(pThis->m_WndSize) || HIWORD(lParam) > HIWORD(pThis->m_WndSize)) {
          pThis->m_bUpdate = true;
        } else {
          pThis->Update(hwnd);
        }
        if ((pThis->m_Status & SS_VISABLE) == 0) {
          ::ShowWindow(pThis->m_hWnd, SW_SHOWNA);
          pThis->m_Status |= SS_VISABLE;
        }
      }
      // Kept for every WM_SIZE of a created pop-up, maximized and minimized included, as the base
      // of the next comparison: with 400x300 kept, 410x300 waits for WM_PAINT and 390x300 is drawn
      // at once.
      pThis->m_WndSize = lParam;
      break;
    case WM_PAINT:
      // Set by a growing WM_SIZE or by the host being shown; drawn once, then cleared.
      if (pThis->m_bUpdate) {
        pThis->Update(hwnd);
        pThis->m_bUpdate = false;
      }
      break;
    case WM_EXITSIZEMOVE:
      // A final draw once a move or resize by drag ends.
      if ((pThis->m_Status & SS_VISABLE) != 0) pThis->Update(hwnd);
      break;
    case WM_SHOWWINDOW:
      if ((pThis->m_Status & SS_ENABLED) == 0) break;
      // wParam 0 means the host is being hidden, so both the shown and the host-visible bits go.
      if (wParam == 0) {
        ::ShowWindow(pThis->m_hWnd, SW_HIDE);
        pThis->m_Status &= ~(SS_VISABLE | SS_PARENTVISIBLE);
      } else if ((pThis->m_Status & SS_PARENTVISIBLE) == 0) {
        // The first paint of the shown host draws the shadow for its rectangle.
        pThis->m_bUpdate = true;
        ::ShowWindow(pThis->m_hWnd, SW_SHOWNA);
        pThis->m_Status |= SS_VISABLE | SS_PARENTVISIBLE;
      }
      break;
    case WM_DESTROY:
      // The pop-up goes with its host; m_hWnd is cleared so the destroyed handle is not used
      // again.
      if (pThis->m_hWnd != nullptr) ::DestroyWindow(pThis->m_hWnd);
      pThis->m_hWnd = nullptr;
      break;
    case WM_NCDESTROY:
      // The entry was erased under the lock above; from here the shadow has no host.
      pThis->m_hHost = nullptr;
      break;
    default:
      break;
  }
  return ::CallWindowProcW(pfnSaved, hwnd, uMsg, wParam, lParam);
}

// Image mode puts the host inside the nine-grid's corners. Otherwise the shadow reaches out by the
// size on each side, shifted by the offset: host left 100, size 5 and x offset 2 give 97.
POINT CShadowUI::PopupOrigin(const RECT& rcHost) const {
  if (m_bIsImageMode) return POINT{rcHost.left - m_rcShadowCorner.left, rcHost.top - m_rcShadowCorner.top};
  return POINT{rcHost.left + m_nxOffset - m_nSize, rcHost.top + m_nyOffset - m_nSize};
}

// Sizes a 32-bit DIB to the host plus the shadow margins and fills it from the image or from
// MakeShadow. It then moves the pop-up and hands the pixels to UpdateLayeredWindow. A 400x300 host
// with size 5 gives a 410x310 bitmap.
void CShadowUI::Update(HWND hParent) {
  RECT rcParent = {0, 0, 0, 0};
  ::GetWindowRect(hParent, &rcParent);
  int nWidth = 0;
  int nHeight = 0;
  if (m_bIsImageMode) {
    if (m_sShadowImage.IsEmpty()) return;
    nWidth = rcParent.right - rcParent.left + m_rcShadowCorner.left + m_rcShadowCorner.right;
    nHeight = rcParent.bottom - rcParent.top + m_rcShadowCorner.top + m_rcShadowCorner.bottom;
  } else {
    // A shadow of size 0 is never drawn.
    if (m_nSize == 0) return;
    nWidth = rcParent.right - rcParent.left + 2 * m_nSize;
    nHeight = rcParent.bottom - rcParent.top + 2 * m_nSize;
  }
  // A negative size can leave nothing: a host 30 wide with size -20 gives -10, and nothing is
  // drawn.
  if (nWidth <= 0 || nHeight <= 0) return;

  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = nWidth;
  bmi.bmiHeader.biHeight = nHeight;  // bottom-up, as MakeShadow fills it
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  bmi.bmiHeader.biSizeImage = static_cast<DWORD>(nWidth) * nHeight * 4;
  void* pvBits = nullptr;
  const platform::gdi::ScopedGdiObject<HBITMAP> bitmap(
      ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0));
  // On failure the pop-up keeps its old place and pixels.
  if (!bitmap || pvBits == nullptr) return;
  const platform::gdi::ScopedCompatibleDC memDC(nullptr);
  const HDC hMemDC = memDC.Get();
  const platform::gdi::ScopedSelectObject selection(hMemDC, bitmap.Get());

  bool bDrawn = true;
  if (m_bIsImageMode) {
    const UIImageRecord* pImage = m_pManager != nullptr ? m_pManager->GetImageEx(m_sShadowImage) : nullptr;
    if (pImage == nullptr) {
      // An image that cannot be loaded leaves the pop-up unchanged.
      bDrawn = false;
    } else {
      const RECT rcPaint = {0, 0, nWidth, nHeight};
      const RECT rcBmpPart = {0, 0, pImage->nWidth, pImage->nHeight};
      CSkinRenderer::DrawBitmap(hMemDC, pImage->hBitmap, rcPaint, rcPaint, rcBmpPart, m_rcShadowCorner,
                                pImage->bAlpha, 255, true, false, false);
    }
  } else {
    std::memset(pvBits, 0, bmi.bmiHeader.biSizeImage);
    MakeShadow(static_cast<uint32_t*>(pvBits), hParent, &rcParent);
  }

  if (bDrawn) {
    POINT ptDst = PopupOrigin(rcParent);
    SIZE szWnd = {nWidth, nHeight};
    POINT ptSrc = {0, 0};
    // Per-pixel alpha from the bitmap at full constant opacity, so the DIB has to hold
    // premultiplied pixels.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::MoveWindow(m_hWnd, ptDst.x, ptDst.y, nWidth, nHeight, FALSE);
    ::UpdateLayeredWindow(m_hWnd, nullptr, &ptDst, &szWnd, hMemDC, &ptSrc, 0, &bf, ULW_ALPHA);
  }
}

}  // namespace SkinUI
