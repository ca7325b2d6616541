#include "tools/gallery/WhiteShare.h"

#include <algorithm>
#include <cstdint>

namespace gallery {

namespace {

const uint32_t kNearWhite = 0xF0;

bool IsWhite(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) >= kNearWhite && ((pixel >> 8) & 0xFF) >= kNearWhite && (pixel & 0xFF) >= kNearWhite;
}

}  // namespace

double WhiteShare::Of(cairo_surface_t* image, const RECT& area) {
  if (image == nullptr) return 0;
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int left = std::max(0, static_cast<int>(area.left));
  const int top = std::max(0, static_cast<int>(area.top));
  const int right = std::min(width, static_cast<int>(area.right));
  const int bottom = std::min(height, static_cast<int>(area.bottom));
  if (right <= left || bottom <= top) return 0;
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  long white = 0;
  for (int y = top; y < bottom; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<long>(y) * stride);
    for (int x = left; x < right; ++x) {
      if (IsWhite(row[x])) ++white;
    }
  }
  return static_cast<double>(white) / (static_cast<double>(right - left) * (bottom - top));
}

}  // namespace gallery
