/*
 * Keeps the last picture a headless window presented, with its shape and window state, so tests
 * can read back what a screen would show. Present copies into an ARGB32 image the surface owns,
 * reusing it while the size holds and copying only the painted boxes through CopyBox. CopyImage
 * hands out a separate copy, and SetShape and ShapeContains keep a pixman region for hit tests.
 * The destructor releases both the kept image and the region.
 */
#include "platform/backend/headless/HeadlessSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::headless {
namespace {

// Copies row by row because the two strides can differ, moving only width * 4 bytes of each row.
// The flush before reading and the mark_dirty after writing keep cairo's view of both buffers in
// step. The caller owns the returned surface.
cairo_surface_t* CopySurface(cairo_surface_t* source) {
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(source);
  const int srcStride = cairo_image_surface_get_stride(source);
  const int dstStride = cairo_image_surface_get_stride(copy);
  const unsigned char* src = cairo_image_surface_get_data(source);
  unsigned char* dst = cairo_image_surface_get_data(copy);
  for (int y = 0; y < height && src && dst; ++y) {
    std::memcpy(dst + y * dstStride, src + y * srcStride, size_t(width) * 4);
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}

// Copies the rows [top, bottom) and columns [left, right) of `source` into `target` of
// the same size, making them opaque on the way for a window that is not layered: such a
// window shows opaque whatever alpha its pixels hold.
void CopyBox(cairo_surface_t* source, cairo_surface_t* target, const pixman_box32_t& box, bool opaque) {
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  // The box is clamped to the source, and the target must be the same size (Present checks this
  // with SameSize). On a 16-wide image, a box of (-5, 0, 20, 10) copies columns 0 to 15.
  const int left = std::max(box.x1, 0), right = std::min(box.x2, width);
  const int top = std::max(box.y1, 0), bottom = std::min(box.y2, height);
  const int srcStride = cairo_image_surface_get_stride(source);
  const int dstStride = cairo_image_surface_get_stride(target);
  const unsigned char* src = cairo_image_surface_get_data(source);
  unsigned char* dst = cairo_image_surface_get_data(target);
  if (!src || !dst) return;
  // ORing 0xFF000000 sets the alpha byte of each ARGB32 word to full; with per-pixel alpha the
  // word is copied as it is.
  const uint32_t alpha = opaque ? 0xFF000000u : 0;
  for (int y = top; y < bottom; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(srcStride));
    auto* to = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(dstStride));
    for (int x = left; x < right; ++x) to[x] = from[x] | alpha;
  }
}

bool SameSize(cairo_surface_t* a, cairo_surface_t* b) {
  return cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
         cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b);
}

}  // namespace

HeadlessSurface::HeadlessSurface(const backend::SurfaceDesc& d) : desc(d) { pixman_region32_init(&shape_); }

HeadlessSurface::~HeadlessSurface() {
  if (image_) cairo_surface_destroy(image_);
  pixman_region32_fini(&shape_);
}

// The last picture's pixels are written over when the size stays: a fresh picture per
// frame cost an allocation and its first touch of every page.
void HeadlessSurface::Present(cairo_surface_t* image, bool alpha, const pixman_region32_t* painted) {
  const bool alphaChanged = alpha != perPixelAlpha;
  perPixelAlpha = alpha;
  ++presentCount;
  // A size change or a null image drops the kept picture, so it is remade below and copied whole.
  // A null image leaves no picture, and CopyImage then returns null.
  if (image_ && (!image || !SameSize(image_, image))) {
    cairo_surface_destroy(image_);
    image_ = nullptr;
  }
  if (!image) return;
  // A change of alpha mode also forces a whole copy: the opaque flag given to CopyBox changes, and
  // pixels outside the painted region would otherwise keep the old alpha.
  const bool whole = !image_ || !painted || alphaChanged;
  if (!image_) {
    image_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                        cairo_image_surface_get_height(image));
  }
  cairo_surface_flush(image);
  cairo_surface_flush(image_);
  if (whole) {
    const pixman_box32_t all{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    CopyBox(image, image_, all, !alpha);
  } else {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(painted), &count);
    for (int i = 0; i < count; ++i) CopyBox(image, image_, boxes[i], !alpha);
  }
  cairo_surface_mark_dirty(image_);
}

void HeadlessSurface::SetShape(const pixman_region32_t* shape) {
  // Null means no shape, and ShapeContains then answers true for every point; a given region is
  // copied, so the caller keeps its own.
  hasShape = shape != nullptr;
  if (shape) {
    pixman_region32_copy(&shape_, const_cast<pixman_region32_t*>(shape));
  } else {
    pixman_region32_clear(&shape_);
  }
}

cairo_surface_t* HeadlessSurface::CopyImage() const { return image_ ? CopySurface(image_) : nullptr; }

bool HeadlessSurface::ShapeContains(int x, int y) const {
  if (!hasShape) return true;
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&shape_), x, y, nullptr);
}

}  // namespace platform::headless
