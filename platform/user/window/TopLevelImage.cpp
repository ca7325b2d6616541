#include "platform/user/window/TopLevelImage.h"

#include <algorithm>

#include "platform/base/core/PixelBlock.h"

namespace platform::user {
namespace {

const cairo_user_data_key_t kBlockKey{};

// The picture's memory is a PixelBlock, which a forked child does not inherit: the web
// engine forks while windows paint, and every page of a picture written after a fork
// would fault. A size cairo cannot make gives cairo's own error surface.
cairo_surface_t* NewSurface(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  auto* block = new PixelBlock(size_t(stride) * size_t(height));
  cairo_surface_t* surface =
      *block ? cairo_image_surface_create_for_data(block->Data(), CAIRO_FORMAT_ARGB32, width, height, stride) : nullptr;
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &kBlockKey, block,
                                  [](void* owned) { delete static_cast<PixelBlock*>(owned); }) != CAIRO_STATUS_SUCCESS) {
    if (surface) cairo_surface_destroy(surface);
    delete block;
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  return surface;
}

}  // namespace

TopLevelImage::TopLevelImage(int width, int height)
    : surface_(NewSurface(width, height)), width_(width), height_(height) {
  pixman_region32_init(&painted_);
  AddPaintedAll();
}

TopLevelImage::~TopLevelImage() {
  pixman_region32_fini(&painted_);
  cairo_surface_destroy(surface_);
}

void TopLevelImage::AddPainted(const pixman_region32_t& area) {
  pixman_region32_union(&painted_, &painted_, const_cast<pixman_region32_t*>(&area));
}

void TopLevelImage::AddPaintedAll() {
  pixman_region32_fini(&painted_);
  pixman_region32_init_rect(&painted_, 0, 0, unsigned(std::max(width_, 0)), unsigned(std::max(height_, 0)));
}

void TopLevelImage::TakePainted(pixman_region32_t* into) {
  pixman_region32_union(into, into, &painted_);
  pixman_region32_clear(&painted_);
}

void TopLevelImage::Resize(int width, int height) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (width == width_ && height == height_) return;
  cairo_surface_t* next = NewSurface(width, height);
  // A surface cairo could not make (a size past its limits, or no memory for it) has
  // no picture to carry over, and cairo leaks the pattern of such a source.
  if (cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(next);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surface_);
  surface_ = next;
  width_ = width;
  height_ = height;
  AddPaintedAll();
}

}  // namespace platform::user
