#pragma once
// A picture for the X thread: premultiplied ARGB32, top-down, no padding. A window's
// present carries no pixels of its own but the window's kept picture, `source`, where
// the X thread reads what changed.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/core/PixelAllocator.h"

namespace platform::x11 {

class PresentSlot;

struct PixelImage {
  int width = 0;
  int height = 0;
  bool perPixelAlpha = false;
  // In memory a forked child does not inherit (see PixelBlock): a window's kept picture
  // is written at every present.
  std::vector<uint32_t, PixelAllocator<uint32_t>> pixels;
  std::shared_ptr<PresentSlot> source;

  // Copies `image`; a picture that is not layered is made opaque on the way.
  static PixelImage Copy(cairo_surface_t* image, bool perPixelAlpha);
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace platform::x11
