// Layered windows: a per-pixel-alpha picture handed over whole, or whole-window opacity.
#include "platform/base/core/Error.h"
#include "platform/gdi/drawing/DCPixels.h"
#include "platform/user/window/Layered.h"
#include "platform/user/window/LayeredOps.h"
#include "platform/user/window/Styles.h"
#include "platform/user/window/WindowHelpers.h"
#include "platform/user/window/WindowPos.h"

using namespace platform::user;

namespace {

// Scales every premultiplied channel by a constant alpha.
void ApplyConstantAlpha(cairo_surface_t* image, BYTE alpha, bool opaque) {
  // Flushed before the pixels are read directly and marked dirty afterwards, as cairo requires for
  // direct access.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      // Without source alpha the alpha byte is forced to 0xFF first, so the picture is fully
      // opaque before the constant is applied.
      if (opaque) p |= 0xFF000000u;
      if (alpha != 255) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          const uint32_t c = (p >> shift) & 0xFF;
          // All four bytes, alpha included, are scaled with rounding: a channel of 200 at alpha
          // 128 becomes (25600 + 127) / 255 = 100. Alpha 255 leaves pixels unchanged.
          out |= ((c * alpha + 127) / 255) << shift;
        }
        p = out;
      }
      row[x] = p;
    }
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace

BOOL UpdateLayeredWindow(HWND hWnd, HDC, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc, COLORREF,
                         BLENDFUNCTION* pblend, DWORD dwFlags) {
  RECT rect;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hWnd);
    // Only windows with WS_EX_LAYERED take a layered picture.
    if (!w || !(w->exStyle & WS_EX_LAYERED)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    rect = ScreenRectOf(w);
  }
  // Position and size change only when they differ from the current screen rect; SetWindowPos runs
  // after the lock is let go, keeps Z order and activation, and skips redraw.
  const bool moves = pptDst && (pptDst->x != rect.left || pptDst->y != rect.top);
  const bool sizes = psize && (psize->cx != rect.right - rect.left || psize->cy != rect.bottom - rect.top);
  if (moves || sizes) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    if (!moves) flags |= SWP_NOMOVE;
    if (!sizes) flags |= SWP_NOSIZE;
    SetWindowPos(hWnd, nullptr, pptDst ? pptDst->x : 0, pptDst ? pptDst->y : 0, psize ? psize->cx : 0,
                 psize ? psize->cy : 0, flags);
  }
  // A missing size means the window's current size, which is also how much of the source is
  // copied.
  const int width = psize ? psize->cx : rect.right - rect.left;
  const int height = psize ? psize->cy : rect.bottom - rect.top;
  cairo_surface_t* image = nullptr;
  // A null source DC keeps the previous picture and only presents again.
  if (hdcSrc) {
    image = platform::gdi::CopyDCPixels(hdcSrc, pptSrc ? pptSrc->x : 0, pptSrc ? pptSrc->y : 0, width, height);
    if (!image) return FALSE;
    const BYTE alpha = pblend ? pblend->SourceConstantAlpha : 255;
    // Opaque when ULW_OPAQUE is set, no blend is given, or the blend lacks AC_SRC_ALPHA.
    const bool opaque = (dwFlags & ULW_OPAQUE) || !pblend || !(pblend->AlphaFormat & AC_SRC_ALPHA);
    ApplyConstantAlpha(image, alpha, opaque);
  }
  Guard guard = UserLock::Acquire();
  // Looked up again because the window may have gone while the lock was down; the new image is
  // then freed.
  WindowObject* w = FindWindowObject(hWnd);
  if (!w) {
    if (image) cairo_surface_destroy(image);
    return FALSE;
  }
  if (image) {
    // The window owns its layered image and frees the previous one when it is replaced.
    if (w->layeredImage) cairo_surface_destroy(w->layeredImage);
    w->layeredImage = image;
  }
  PresentTopLevel(RootOf(w));
  return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF, BYTE bAlpha, DWORD dwFlags) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->layeredFlags = dwFlags;
  // The flags are always stored, the alpha only with LWA_ALPHA; the backend is given the stored
  // alpha either way.
  if (dwFlags & LWA_ALPHA) w->layeredAlpha = bAlpha;
  if (w->surface) {
    if (platform::backend::Backend* b = ActiveBackend()) b->SetOpacity(w->surface, w->layeredAlpha);
  }
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  // The color key always reads back as 0; failure sets no last error.
  if (pcrKey) *pcrKey = 0;
  if (pbAlpha) *pbAlpha = w->layeredAlpha;
  if (pdwFlags) *pdwFlags = w->layeredFlags;
  return TRUE;
}
