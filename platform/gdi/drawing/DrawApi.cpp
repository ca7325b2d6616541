// Fills, pixels, lines and shapes. GDI drawing is not anti-aliased and leaves opaque
// pixels.
#include <algorithm>

#include "platform/gdi/objects/BrushObject.h"
#include "platform/gdi/drawing/DeviceContext.h"
#include "platform/gdi/drawing/DrawScope.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/PenObject.h"
#include "platform/gdi/drawing/PixelFill.h"

using namespace platform::gdi;

namespace {

// Hollow brushes paint nothing, yet the calls still succeed; Invalid means the handle names no
// brush.
enum class BrushKind { Invalid, Hollow, Solid };

// A brush handle, or a system colour index + 1 as FillRect accepts.
BrushKind BrushColor(HBRUSH hbr, COLORREF* color) {
  auto value = reinterpret_cast<uintptr_t>(hbr);
  // Small handle values are system colour indices plus one: a value of 6 reads GetSysColor(5).
  if (value >= 1 && value <= COLOR_MENUBAR + 1) {
    *color = GetSysColor(static_cast<int>(value - 1));
    return BrushKind::Solid;
  }
  BrushObject* brush = BrushObject::FromHandle(hbr);
  if (!brush) return BrushKind::Invalid;
  // A brush that does not paint gives no colour.
  if (!brush->Paints()) return BrushKind::Hollow;
  *color = brush->Color();
  return BrushKind::Solid;
}

RECT Normalised(int left, int top, int right, int bottom) {
  // Example: (10, 5, 2, 8) becomes {2, 5, 10, 8}.
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void SetPenSource(cairo_t* cr, const PenObject& pen) {
  COLORREF c = pen.Color();
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_set_line_width(cr, pen.Width());
  // Dash lengths are in logical pixels, because the cairo context is only translated, never
  // scaled.
  static const double kDash[] = {18, 6};
  static const double kDot[] = {3, 3};
  static const double kDashDot[] = {9, 6, 3, 6};
  static const double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (pen.Style()) {
    case PS_DASH:
      cairo_set_dash(cr, kDash, 2, 0);
      break;
    case PS_DOT:
      cairo_set_dash(cr, kDot, 2, 0);
      break;
    case PS_DASHDOT:
      cairo_set_dash(cr, kDashDot, 4, 0);
      break;
    case PS_DASHDOTDOT:
      cairo_set_dash(cr, kDashDotDot, 6, 0);
      break;
    default:
      // Solid and unknown styles clear the dash, so a pattern set earlier on the context does not
      // carry over.
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
  }
}

// A line from one point up to, not including, the other. Straight one-pixel solid
// lines are filled exactly; others go through cairo without anti-aliasing.
void DrawLine(DeviceContext& dc, POINT from, POINT to) {
  PenObject* pen = dc.State().pen;
  // With no pen, or a pen that does not draw, nothing is drawn.
  if (!pen || !pen->Draws()) return;
  DrawScope scope(dc, true);
  if (!scope.Visible()) return;
  bool straight = from.x == to.x || from.y == to.y;
  if (straight && pen->Width() == 1 && pen->Style() == PS_SOLID) {
    RECT rect;
    // Backwards lines shift by one so the start pixel is kept and the end is left out: from.x 10
    // to to.x 4 fills x 5 to 10.
    if (from.y == to.y)
      rect = to.x >= from.x ? RECT{from.x, from.y, to.x, from.y + 1} : RECT{to.x + 1, from.y, from.x + 1, from.y + 1};
    else
      rect = to.y >= from.y ? RECT{from.x, from.y, from.x + 1, to.y} : RECT{from.x, to.y + 1, from.x + 1, from.y + 1};
    // Filling directly skips the rasteriser, so the result is exact pixels.
    FillLogicalRect(scope, rect, OpaquePixel(pen->Color()));
    return;
  }
  cairo_t* cr = scope.Cairo();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetPenSource(cr, *pen);
  // The half-pixel offset puts the path through pixel centres, so a one-pixel-wide stroke covers
  // one row of pixels rather than straddling two.
  cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
  cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
  cairo_stroke(cr);
}

}  // namespace

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = DeviceContext::FromHandle(hDC);
  COLORREF color = 0;
  if (!dc || !lprc) return 0;
  BrushKind kind = BrushColor(hbr, &color);
  // Null arguments or an invalid brush return 0; a hollow brush returns 1 without drawing.
  if (kind != BrushKind::Solid) return kind == BrushKind::Hollow ? 1 : 0;
  DrawScope scope(*dc, true);
  // The rectangle is not normalised; an inverted one fills nothing, because the clip intersection
  // clears it.
  FillLogicalRect(scope, *lprc, OpaquePixel(color));
  return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = DeviceContext::FromHandle(hDC);
  COLORREF color = 0;
  if (!dc || !lprc) return 0;
  BrushKind kind = BrushColor(hbr, &color);
  if (kind != BrushKind::Solid) return kind == BrushKind::Hollow ? 1 : 0;
  const RECT& r = *lprc;
  // An empty rectangle succeeds without drawing.
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  DrawScope scope(*dc, true);
  uint32_t pixel = OpaquePixel(color);
  // Four one-pixel strips lie inside the rectangle: {0, 0, 4, 3} gets rows y 0 and 2 and columns x
  // 0 and 3, and the corners are written twice.
  FillLogicalRect(scope, RECT{r.left, r.top, r.right, r.top + 1}, pixel);
  FillLogicalRect(scope, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
  FillLogicalRect(scope, RECT{r.left, r.top, r.left + 1, r.bottom}, pixel);
  FillLogicalRect(scope, RECT{r.right - 1, r.top, r.right, r.bottom}, pixel);
  return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return CLR_INVALID;
  DrawScope scope(*dc, true);
  // The point is moved into device coordinates and tested against the clip, so a clipped pixel
  // returns CLR_INVALID instead of the colour.
  if (!scope.Visible() || !pixman_region32_contains_point(const_cast<pixman_region32_t*>(scope.Clip().Get()),
                                                          x + scope.OriginX(), y + scope.OriginY(), nullptr))
    return CLR_INVALID;
  FillLogicalRect(scope, RECT{x, y, x + 1, y + 1}, OpaquePixel(color));
  // Only the low 24 bits of the colour are returned.
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return CLR_INVALID;
  // A read-only scope, so EndAccess does not mark the surface modified.
  DrawScope scope(*dc, false);
  if (!scope.Visible() || !pixman_region32_contains_point(const_cast<pixman_region32_t*>(scope.Clip().Get()),
                                                          x + scope.OriginX(), y + scope.OriginY(), nullptr))
    return CLR_INVALID;
  // Stride is in bytes; each pixel is one 32-bit word.
  const auto* row = reinterpret_cast<const uint32_t*>(scope.Pixels() +
                                                      static_cast<size_t>(y + scope.OriginY()) * scope.Stride());
  uint32_t pixel = row[x + scope.OriginX()];
  // Red is bits 16–23 and blue bits 0–7; the alpha byte is dropped.
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  // Only the current position changes; the old one goes to lppt when it is given.
  if (lppt) *lppt = dc->State().position;
  dc->State().position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  // The end point is excluded when drawing and then becomes the position, so chained LineTo calls
  // never draw a shared point twice.
  DrawLine(*dc, dc->State().position, POINT{x, y});
  dc->State().position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc || !apt || cpt < 2) return FALSE;
  // The current position is neither used nor updated, and since each segment excludes its end, the
  // last point is not drawn.
  for (int i = 1; i < cpt; ++i) DrawLine(*dc, apt[i - 1], apt[i]);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  RECT r = Normalised(left, top, right, bottom);
  PenObject* pen = dc->State().pen;
  BrushObject* brush = dc->State().brush;
  DrawScope scope(*dc, true);
  if (!pen || !pen->Draws()) {
    // Without a pen the fill stops one pixel short on the right and bottom.
    if (brush && brush->Paints())
      FillLogicalRect(scope, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, OpaquePixel(brush->Color()));
    return TRUE;
  }
  // Example: {0, 0, 10, 10} with w 2 fills the interior {2, 2, 8, 8} and the borders {0, 0, 10,
  // 2}, {0, 8, 10, 10}, {0, 0, 2, 10} and {8, 0, 10, 10}; min and max keep a thin rectangle's
  // strips from crossing the opposite edge.
  int w = pen->Width();
  if (brush && brush->Paints())
    FillLogicalRect(scope, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, OpaquePixel(brush->Color()));
  uint32_t pixel = OpaquePixel(pen->Color());
  FillLogicalRect(scope, RECT{r.left, r.top, r.right, std::min(r.bottom, r.top + w)}, pixel);
  FillLogicalRect(scope, RECT{r.left, std::max(r.top, r.bottom - w), r.right, r.bottom}, pixel);
  FillLogicalRect(scope, RECT{r.left, r.top, std::min(r.right, r.left + w), r.bottom}, pixel);
  FillLogicalRect(scope, RECT{std::max(r.left, r.right - w), r.top, r.right, r.bottom}, pixel);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  RECT r = Normalised(left, top, right, bottom);
  // Shapes less than two pixels wide or tall succeed without drawing.
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return TRUE;
  DrawScope scope(*dc, true);
  if (!scope.Visible()) return TRUE;
  cairo_t* cr = scope.Cairo();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Save and restore wrap only the path, so the scale does not stretch the pen's stroke width.
  cairo_save(cr);
  cairo_translate(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
  // Example: {0, 0, 10, 10} centres at (5, 5) with radius 4.5.
  cairo_scale(cr, (r.right - r.left - 1) / 2.0, (r.bottom - r.top - 1) / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_restore(cr);
  BrushObject* brush = dc->State().brush;
  if (brush && brush->Paints()) {
    COLORREF c = brush->Color();
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    // The path is kept so the pen can stroke the same outline.
    cairo_fill_preserve(cr);
  }
  PenObject* pen = dc->State().pen;
  if (pen && pen->Draws()) {
    SetPenSource(cr, *pen);
    cairo_stroke(cr);
  }
  // Clears a path that was not stroked away.
  cairo_new_path(cr);
  return TRUE;
}
