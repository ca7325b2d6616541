/*
 * Writes exact pixels: a COLORREF becomes an opaque 32-bit pixel, and a logical rectangle is moved
 * into device coordinates and cut by the scope's clip. Each remaining box is then filled with
 * pixman_fill.
 */
#include "platform/gdi/drawing/PixelFill.h"

#include "platform/gdi/drawing/DrawScope.h"

namespace platform::gdi {

uint32_t OpaquePixel(COLORREF color) {
  uint32_t r = GetRValue(color);
  uint32_t g = GetGValue(color);
  uint32_t b = GetBValue(color);
  // Example: RGB(0x12, 0x34, 0x56) becomes 0xFF123456; with alpha at full, premultiplied and plain
  // values are equal.
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

PixRegion DeviceArea(const DrawScope& scope, const RECT& rect) {
  PixRegion area(scope.Clip());
  area.IntersectRect(rect.left + scope.OriginX(), rect.top + scope.OriginY(), rect.right + scope.OriginX(),
                     rect.bottom + scope.OriginY());
  return area;
}

void FillLogicalRect(DrawScope& scope, const RECT& rect, uint32_t pixel) {
  // Nothing is drawn without a surface or with an empty clip.
  if (!scope.Visible()) return;
  PixRegion area = DeviceArea(scope, rect);
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(area.Get(), &count);
  auto* pixels = reinterpret_cast<uint32_t*>(scope.Pixels());
  // pixman's fill writes whole vector registers at a time: a full-window background
  // costs a fraction of a per-pixel loop.
  int strideWords = scope.Stride() / 4;
  for (int i = 0; i < count; ++i) {
    pixman_fill(pixels, strideWords, 32, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1,
                boxes[i].y2 - boxes[i].y1, pixel);
  }
}

}  // namespace platform::gdi
