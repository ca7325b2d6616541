/*
 * Keeps a copy of the screen under a window and composes the program's own pictures over it on the
 * CPU. Capture fills two buffers: screen_ stays as read, while pixels_ takes the pictures that
 * Draw lays over it. Restore copies screen_ back over an area of pixels_ so those pictures can be
 * drawn again, and Under blends a window's picture over pixels_ at one opacity. Overlap turns
 * screen coordinates into the kept buffers' rows and columns for Draw and Restore.
 */
#include "platform/backend/x11/Backdrop.h"

#include <X11/Xutil.h>

#include <algorithm>

#include "platform/backend/x11/ErrorTrap.h"

namespace platform::x11 {
namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

}  // namespace

uint32_t Backdrop::Blend(uint32_t picture, uint32_t screen, BYTE alpha) {
  // Starts opaque and mixes the three colour bytes at shifts 0, 8 and 16 with rounding. A picture
  // byte of 255 over a screen byte of 0 at alpha 128 gives (32640 + 127) / 255 = 128.
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t mixed = (Channel(picture, shift) * alpha + Channel(screen, shift) * (255u - alpha) + 127u) / 255u;
    out |= mixed << shift;
  }
  return out;
}

bool Backdrop::Capture(Display* display, Window root, const RECT& rect) {
  // Cleared first, so every failure below leaves nothing kept and Holds false.
  Clear();
  const int width = int(rect.right - rect.left), height = int(rect.bottom - rect.top);
  if (width <= 0 || height <= 0) return false;
  XWindowAttributes screen{};
  if (!XGetWindowAttributes(display, root, &screen)) return false;
  // Only the part on the screen can be read.
  const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
  const int right = std::min<int>(rect.right, screen.width), bottom = std::min<int>(rect.bottom, screen.height);
  // Starts opaque black, so the off-screen part stays black. When the rect lies wholly off the
  // screen, nothing is read and the capture still succeeds.
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFF000000u);
  if (right > left && bottom > top) {
    ErrorTrap trap(display);
    XImage* image = XGetImage(display, root, left, top, unsigned(right - left), unsigned(bottom - top), AllPlanes,
                              ZPixmap);
    const bool trueColour = image != nullptr && image->bits_per_pixel == 32 && image->red_mask == 0xFF0000ul &&
                            image->green_mask == 0x00FF00ul && image->blue_mask == 0x0000FFul;
    if (trueColour) {
      for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y - top) * size_t(image->bytes_per_line));
        // Image rows count from the clamped top, kept rows from rect.top. With rect.left = -10,
        // the first pixel read lands at column 10.
        uint32_t* out = &pixels[size_t(y - rect.top) * size_t(width) + size_t(left - rect.left)];
        for (int x = 0; x < right - left; ++x) out[x] = 0xFF000000u | (row[x] & 0x00FFFFFFu);
      }
    }
    if (image != nullptr) XDestroyImage(image);
    // An X error caught by the trap, or pixels not in this 32-bit layout, fail the capture.
    if (!trueColour || !trap.Clean()) return false;
  }
  screen_ = pixels;
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  origin_ = POINT{rect.left, rect.top};
  return true;
}

bool Backdrop::Overlap(const RECT& area, RECT* inside) const {
  // With origin (100, 50), width 50 and area (90, 60, 200, 80), this gives columns 0 to 50 and
  // rows 10 to 30.
  inside->left = std::max<LONG>(area.left - origin_.x, 0);
  inside->top = std::max<LONG>(area.top - origin_.y, 0);
  inside->right = std::min<LONG>(area.right - origin_.x, width_);
  inside->bottom = std::min<LONG>(area.bottom - origin_.y, height_);
  return !pixels_.empty() && inside->right > inside->left && inside->bottom > inside->top;
}

void Backdrop::Draw(const PixelImage& picture, const RECT& at, const RECT* clip) {
  if (pixels_.empty() || picture.pixels.empty()) return;
  RECT bounds = {at.left, at.top, std::min<LONG>(at.left + picture.width, at.right),
                 std::min<LONG>(at.top + picture.height, at.bottom)};
  if (clip != nullptr) {
    bounds = RECT{std::max(bounds.left, clip->left), std::max(bounds.top, clip->top),
                  std::min(bounds.right, clip->right), std::min(bounds.bottom, clip->bottom)};
  }
  RECT inside{};
  if (!Overlap(bounds, &inside)) return;
  for (int y = int(inside.top); y < int(inside.bottom); ++y) {
    for (int x = int(inside.left); x < int(inside.right); ++x) {
      // Kept x plus the origin is the screen x; less the window's left, it is the picture's
      // column.
      const uint32_t src = picture.At(x + origin_.x - at.left, y + origin_.y - at.top);
      uint32_t& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
      const uint32_t alpha = picture.perPixelAlpha ? src >> 24 : 255u;
      if (alpha == 255u) {
        dst = 0xFF000000u | (src & 0x00FFFFFFu);
        continue;
      }
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        // Premultiplied over: the source byte plus the destination's share left by alpha, clamped
        // at 255. Source 64 over destination 200 at alpha 128 gives 64 + 100 = 164. A picture
        // without per-pixel alpha is taken as opaque.
        const uint32_t mixed = Channel(src, shift) + (Channel(dst, shift) * (255u - alpha) + 127u) / 255u;
        out |= std::min(mixed, 255u) << shift;
      }
      dst = out;
    }
  }
}

void Backdrop::Restore(const RECT& area) {
  RECT inside{};
  if (!Overlap(area, &inside)) return;
  for (int y = int(inside.top); y < int(inside.bottom); ++y) {
    const size_t row = size_t(y) * size_t(width_);
    std::copy(screen_.begin() + long(row + size_t(inside.left)), screen_.begin() + long(row + size_t(inside.right)),
              pixels_.begin() + long(row + size_t(inside.left)));
  }
}

void Backdrop::Clear() {
  screen_.clear();
  pixels_.clear();
  width_ = height_ = 0;
}

std::vector<uint32_t> Backdrop::Under(const PixelImage& picture, BYTE alpha, const RECT* only) const {
  std::vector<uint32_t> out(picture.pixels.size());
  // A kept screen smaller than the picture gives all zeros. Otherwise the same index i reads both
  // buffers, so they are read as having the same width.
  if (pixels_.size() < out.size()) return out;
  const int width = picture.width;
  RECT area = {0, 0, width, picture.height};
  if (only != nullptr) {
    area = RECT{std::max<LONG>(only->left, 0), std::max<LONG>(only->top, 0), std::min<LONG>(only->right, width),
                std::min<LONG>(only->bottom, picture.height)};
  }
  for (int y = int(area.top); y < int(area.bottom); ++y) {
    for (int x = int(area.left); x < int(area.right); ++x) {
      const size_t i = size_t(y) * size_t(width) + size_t(x);
      out[i] = Blend(picture.pixels[i], pixels_[i], alpha);
    }
  }
  return out;
}

}  // namespace platform::x11
