#include "ui/core/manager/CManagerPainter.h"

#include <algorithm>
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

// The ordinary windows of a thread paint one at a time, so they share one off-screen bitmap,
// as big as the biggest of them: a page shown for the first time paints at once instead of
// making, and touching for the first time, megabytes of its own.
struct SharedOffscreen {
  platform::gdi::ScopedCompatibleDC dc;
  platform::gdi::ScopedGdiObject<HBITMAP> bitmap;
  LPBYTE bits = nullptr;
  SIZE size = {0, 0};
  bool inUse = false;  // a paint inside a paint makes a bitmap of its own
};

SharedOffscreen& ThreadOffscreen() {
  thread_local SharedOffscreen shared;
  return shared;
}

// Grows the thread's bitmap to hold a client area of `size`; false when it cannot.
bool FitThreadOffscreen(HDC hDcPaint, SIZE size) {
  SharedOffscreen& shared = ThreadOffscreen();
  if (shared.bitmap && shared.size.cx >= size.cx && shared.size.cy >= size.cy) return true;
  const SIZE grown = {std::max(shared.size.cx, size.cx), std::max(shared.size.cy, size.cy)};
  shared.bitmap.Reset();
  shared.bits = nullptr;
  shared.size = SIZE{0, 0};
  if (!shared.dc) shared.dc = platform::gdi::ScopedCompatibleDC(hDcPaint);
  if (!shared.dc) return false;
  shared.bitmap.Reset(CSkinRenderer::Create32BitDIB(hDcPaint, grown.cx, grown.cy, &shared.bits));
  if (!shared.bitmap || shared.bits == nullptr) {
    shared.bitmap.Reset();
    shared.bits = nullptr;
    return false;
  }
  shared.size = grown;
  return true;
}

// Clears `rc` of the thread's bitmap: what the tree leaves unpainted shows as in a new bitmap,
// not as another window left it.
void ClearThreadOffscreen(const RECT& rc) {
  SharedOffscreen& shared = ThreadOffscreen();
  const LONG right = std::min<LONG>(rc.right, shared.size.cx), bottom = std::min<LONG>(rc.bottom, shared.size.cy);
  const LONG left = std::max<LONG>(rc.left, 0), top = std::max<LONG>(rc.top, 0);
  if (right <= left) return;
  const size_t nStride = static_cast<size_t>(shared.size.cx) * 4;
  for (LONG y = top; y < bottom; ++y) {
    std::memset(shared.bits + y * nStride + static_cast<size_t>(left) * 4, 0, static_cast<size_t>(right - left) * 4);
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

HBITMAP CManagerPainter::OffscreenBitmap() const {
  if (m_bmpOffscreen || m_bLayered) return m_bmpOffscreen.Get();
  return ThreadOffscreen().bitmap.Get();
}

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
  const HDC hDcPaint = m_manager.GetPaintDC();
  SharedOffscreen& shared = ThreadOffscreen();
  if (!shared.inUse && FitThreadOffscreen(hDcPaint, SIZE{rcClient.right - rcClient.left, rcClient.bottom - rcClient.top})) {
    // A window that had a bitmap of its own gives it up.
    DeleteOffscreen();
    shared.inUse = true;
    ClearThreadOffscreen(ps.rcPaint);
    PaintOffscreen(ps, root, aPostPaint, shared.dc.Get(), shared.bitmap.Get());
    shared.inUse = false;
    return;
  }
  if (!KeepsOffscreen(rcClient)) {
    m_dcOffscreen = platform::gdi::ScopedCompatibleDC(hDcPaint);
    m_bmpOffscreen.Reset(
        ::CreateCompatibleBitmap(hDcPaint, rcClient.right - rcClient.left, rcClient.bottom - rcClient.top));
  }
  if (!m_dcOffscreen || !m_bmpOffscreen) return;
  PaintOffscreen(ps, root, aPostPaint, m_dcOffscreen.Get(), m_bmpOffscreen.Get());
}

void CManagerPainter::PaintOffscreen(const PAINTSTRUCT& ps, CControlUI& root, const CUIPtrArray& aPostPaint,
                                     HDC hDcOffscreen, HBITMAP hBitmap) {
  const platform::gdi::ScopedSelectObject selection(hDcOffscreen, hBitmap);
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
