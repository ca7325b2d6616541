#include "ui/core/manager/CManagerPainter.h"

#include <cstring>

#include "platform/gdi/objects/ScopedSelectObject.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIPtrArray.h"

namespace SkinUI {
namespace {

void PaintOverlays(const CUIPtrArray& aPostPaint, HDC hDC, const RECT& rcPaint) {
  // By index: an overlay may take itself off the list.
  for (int i = 0; i < aPostPaint.GetSize(); ++i) {
    static_cast<CControlUI*>(aPostPaint[i])->PaintOverlay(hDC, rcPaint);
  }
}

}  // namespace

CManagerPainter::CManagerPainter(CWindowManagerUI& manager)
    : m_manager(manager),
      m_pOffscreenBits(nullptr),
      m_bLayered(false),
      m_rcLayeredUpdate{0, 0, 0, 0},
      m_rcLayeredInset{0, 0, 0, 0},
      m_bLayeredChanged(false) {}

CManagerPainter::~CManagerPainter() { DeleteOffscreen(); }

void CManagerPainter::SetLayered(bool bLayered) { m_bLayered = bLayered; }

bool CManagerPainter::IsLayered() const { return m_bLayered; }

void CManagerPainter::SetOpaqueInset(const RECT& rcInset) { m_rcLayeredInset = rcInset; }

void CManagerPainter::RequestFullRepaint() { m_bLayeredChanged = true; }

void CManagerPainter::AddDirtyRect(const RECT& rc) {
  if (m_bLayered) ::UnionRect(&m_rcLayeredUpdate, &m_rcLayeredUpdate, &rc);
}

void CManagerPainter::SetDirtyRect(const RECT& rc) { m_rcLayeredUpdate = rc; }

void CManagerPainter::DeleteOffscreen() {
  m_dcOffscreen.Reset();
  m_bmpOffscreen.Reset();
  m_pOffscreenBits = nullptr;
}

// A window's bitmap is kept from paint to paint, relayouts included, as long as the window
// keeps its size: a big window's bitmap is megabytes, and making it anew is slow.
bool CManagerPainter::KeepsOffscreen(const RECT& rcClient) const {
  if (!m_dcOffscreen || !m_bmpOffscreen) return false;
  const SIZE szBitmap = OffscreenSize();
  return szBitmap.cx == rcClient.right - rcClient.left && szBitmap.cy == rcClient.bottom - rcClient.top;
}

HBITMAP CManagerPainter::OffscreenBitmap() const { return m_bmpOffscreen.Get(); }

SIZE CManagerPainter::OffscreenSize() const {
  BITMAP bm = {};
  if (!m_bmpOffscreen || ::GetObjectW(m_bmpOffscreen.Get(), sizeof(bm), &bm) == 0) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void CManagerPainter::Paint(const PAINTSTRUCT& ps, const RECT& rcUpdate, CControlUI& root,
                            const CUIPtrArray& aPostPaint) {
  if (m_bLayered) {
    PaintLayered(ps, rcUpdate, root, aPostPaint);
  } else {
    PaintOpaque(ps, root, aPostPaint);
  }
}

void CManagerPainter::PaintOpaque(const PAINTSTRUCT& ps, CControlUI& root, const CUIPtrArray& aPostPaint) {
  RECT rcClient = {0, 0, 0, 0};
  ::GetClientRect(m_manager.GetPaintWindow(), &rcClient);
  if (!KeepsOffscreen(rcClient)) {
    const HDC hDcPaint = m_manager.GetPaintDC();
    m_dcOffscreen = platform::gdi::ScopedCompatibleDC(hDcPaint);
    m_bmpOffscreen.Reset(
        ::CreateCompatibleBitmap(hDcPaint, rcClient.right - rcClient.left, rcClient.bottom - rcClient.top));
  }
  if (!m_dcOffscreen || !m_bmpOffscreen) return;
  const HDC hDcOffscreen = m_dcOffscreen.Get();
  const platform::gdi::ScopedSelectObject selection(hDcOffscreen, m_bmpOffscreen.Get());
  const int iSaveDC = ::SaveDC(hDcOffscreen);
  root.Paint(hDcOffscreen, ps.rcPaint);
  PaintOverlays(aPostPaint, hDcOffscreen, ps.rcPaint);
  ::RestoreDC(hDcOffscreen, iSaveDC);
  ::BitBlt(ps.hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, hDcOffscreen, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
}

void CManagerPainter::PaintLayered(const PAINTSTRUCT& ps, const RECT& rcUpdate, CControlUI& root,
                                   const CUIPtrArray& aPostPaint) {
  const HWND hWnd = m_manager.GetPaintWindow();
  const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
  if ((dwExStyle & WS_EX_LAYERED) == 0) {
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(dwExStyle | WS_EX_LAYERED));
  }
  RECT rcClient = {0, 0, 0, 0};
  ::GetClientRect(hWnd, &rcClient);
  RECT rcPaint = rcUpdate;
  if (m_bLayeredChanged) {
    m_bLayeredChanged = false;
    rcPaint = rcClient;
  } else {
    ::UnionRect(&rcPaint, &rcUpdate, &m_rcLayeredUpdate);
  }
  ::SetRectEmpty(&m_rcLayeredUpdate);

  if (!KeepsOffscreen(rcClient) || m_pOffscreenBits == nullptr) {
    const HDC hDcPaint = m_manager.GetPaintDC();
    m_dcOffscreen = platform::gdi::ScopedCompatibleDC(hDcPaint);
    m_bmpOffscreen.Reset(CSkinRenderer::Create32BitDIB(hDcPaint, rcClient.right - rcClient.left,
                                                       rcClient.bottom - rcClient.top, &m_pOffscreenBits));
  }
  if (!m_dcOffscreen || !m_bmpOffscreen || m_pOffscreenBits == nullptr) return;
  const HDC hDcOffscreen = m_dcOffscreen.Get();
  // The dirty rectangle collects whatever was invalidated, even outside the window:
  // clearing and painting stay inside the bitmap.
  const SIZE szBitmap = OffscreenSize();
  const RECT rcBitmap = {0, 0, szBitmap.cx, szBitmap.cy};
  if (!::IntersectRect(&rcPaint, &rcPaint, &rcBitmap)) ::SetRectEmpty(&rcPaint);

  const platform::gdi::ScopedSelectObject selection(hDcOffscreen, m_bmpOffscreen.Get());
  const int iSaveDC = ::SaveDC(hDcOffscreen);
  const size_t nStride = static_cast<size_t>(szBitmap.cx) * 4;
  for (LONG y = rcPaint.top; y < rcPaint.bottom; ++y) {
    std::memset(m_pOffscreenBits + y * nStride + static_cast<size_t>(rcPaint.left) * 4, 0,
                static_cast<size_t>(rcPaint.right - rcPaint.left) * 4);
  }
  root.Paint(hDcOffscreen, rcPaint);
  m_manager.DrawCaret(hDcOffscreen, rcPaint);
  PaintOverlays(aPostPaint, hDcOffscreen, ps.rcPaint);
  MakeInsetOpaque(rcClient, rcPaint, nStride);
  ::RestoreDC(hDcOffscreen, iSaveDC);

  RECT rcWnd = {0, 0, 0, 0};
  ::GetWindowRect(hWnd, &rcWnd);
  POINT ptDst = {rcWnd.left, rcWnd.top};
  SIZE szDst = {rcWnd.right - rcWnd.left, rcWnd.bottom - rcWnd.top};
  POINT ptSrc = {0, 0};
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(hWnd, nullptr, &ptDst, &szDst, hDcOffscreen, &ptSrc, 0, &bf, ULW_ALPHA);
}

void CManagerPainter::MakeInsetOpaque(const RECT& rcClient, const RECT& rcPaint, size_t nStride) {
  const RECT& rcInset = m_rcLayeredInset;
  if (rcInset.left <= 0 && rcInset.top <= 0 && rcInset.right <= 0 && rcInset.bottom <= 0) return;
  // A rich edit draws its text without alpha; the inset makes that part opaque.
  RECT rcOpaque = {rcClient.left + rcInset.left, rcClient.top + rcInset.top, rcClient.right - rcInset.right,
                   rcClient.bottom - rcInset.bottom};
  if (!::IntersectRect(&rcOpaque, &rcOpaque, &rcPaint)) return;
  for (LONG y = rcOpaque.top; y < rcOpaque.bottom; ++y) {
    BYTE* pRow = m_pOffscreenBits + y * nStride;
    for (LONG x = rcOpaque.left; x < rcOpaque.right; ++x) pRow[x * 4 + 3] = 255;
  }
}

}  // namespace SkinUI
