// Device contexts: creation, saved states, colours, modes and capabilities.
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/drawing/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/drawing/SurfaceDC.h"
#include "platform/gdi/drawing/Region.h"

using platform::gdi::DeviceContext;

namespace {

// Fixed values, reported for memory DCs and as the screen's resolution.
constexpr int kScreenDpi = 96;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

template <typename T>
T Swap(T& field, T value) {
  T previous = field;
  field = value;
  return previous;
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
  // A null hdc is allowed. A non-null one must be a known DC, although the new memory DC does not
  // depend on it.
  if (hdc && !DeviceContext::FromHandle(hdc)) return nullptr;
  return DeviceContext::CreateMemory()->Handle();
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  // Hands the deletion to RequestDelete and reports success.
  dc->RequestDelete();
  return TRUE;
}

int SaveDC(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc && dc->Restore(nSavedDC) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // Memory DCs and unknown handles report the fixed screen size.
  bool window = dc && !dc->IsMemory();
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kScreenDpi;
    case HORZRES:
      return window ? dc->Width() : kScreenWidth;
    case VERTRES:
      return window ? dc->Height() : kScreenHeight;
    case HORZSIZE:
      // Millimetres are pixels * 25.4 / dpi. Example: 1920*254/960 = 508.
      return (window ? dc->Width() : kScreenWidth) * 254 / (kScreenDpi * 10);
    case VERTSIZE:
      return (window ? dc->Height() : kScreenHeight) * 254 / (kScreenDpi * 10);
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case SHADEBLENDCAPS:
      return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_GRAD_RECT;
    default:
      return 0;
  }
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // The top byte is cleared, so 0x01FF0000 is stored as 0xFF0000.
  return dc ? Swap(dc->State().textColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc ? dc->State().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc ? Swap(dc->State().bkColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc ? dc->State().bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // Any other mode returns 0 and leaves the state unchanged.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return Swap(dc->State().bkMode, mode);
}

int GetBkMode(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc ? dc->State().bkMode : 0;
}

int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // Accepts modes from BLACKONWHITE to HALFTONE inclusive. Of these, StretchBlt treats only
  // HALFTONE differently.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Swap(dc->State().stretchMode, mode);
}

int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  return dc ? dc->State().stretchMode : 0;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  // The old origin is written out only when lppt is non-null.
  POINT previous = Swap(dc->State().brushOrigin, POINT{x, y});
  if (lppt) *lppt = previous;
  return TRUE;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
  int64_t denominator = nDenominator;
  // Rounded half away from zero, as Windows rounds.
  bool negative = (product < 0) != (denominator < 0);
  // The 64-bit product cannot overflow. Example: MulDiv(7,1,2) gives (7+1)/2=4, and MulDiv(-7,1,2)
  // gives -4. A result outside the int range returns -1.
  int64_t magnitude = (std::abs(product) + std::abs(denominator) / 2) / std::abs(denominator);
  int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

namespace platform::gdi {

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN clip) {
  // A null clip passes a null region.
  const pixman_region32_t* region = clip ? RegionPixman(clip) : nullptr;
  DeviceContext* dc = DeviceContext::CreateSurface(surface, origin, region);
  return dc ? dc->Handle() : nullptr;
}

void DeleteSurfaceDC(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // Deletes only non-memory DCs. Memory DCs are left to DeleteDC.
  if (dc && !dc->IsMemory()) dc->RequestDelete();
}

bool SurfaceDCTouched(HDC hdc) {
  const DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // False for an unknown handle.
  return dc && dc->Accessed();
}

}  // namespace platform::gdi
