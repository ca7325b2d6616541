#include "platform/backend/x11/Backdrop.h"

#include <X11/Xutil.h>

#include <algorithm>

#include "platform/backend/x11/ErrorTrap.h"

namespace platform::x11 {
namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

}  // namespace

uint32_t Backdrop::Blend(uint32_t picture, uint32_t screen, BYTE alpha) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t mixed = (Channel(picture, shift) * alpha + Channel(screen, shift) * (255u - alpha) + 127u) / 255u;
    out |= mixed << shift;
  }
  return out;
}

bool Backdrop::Capture(Display* display, Window root, const RECT& rect) {
  Clear();
  const int width = int(rect.right - rect.left), height = int(rect.bottom - rect.top);
  if (width <= 0 || height <= 0) return false;
  XWindowAttributes screen{};
  if (!XGetWindowAttributes(display, root, &screen)) return false;
  // Only the part on the screen can be read.
  const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
  const int right = std::min<int>(rect.right, screen.width), bottom = std::min<int>(rect.bottom, screen.height);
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
        uint32_t* out = &pixels[size_t(y - rect.top) * size_t(width) + size_t(left - rect.left)];
        for (int x = 0; x < right - left; ++x) out[x] = 0xFF000000u | (row[x] & 0x00FFFFFFu);
      }
    }
    if (image != nullptr) XDestroyImage(image);
    if (!trueColour || !trap.Clean()) return false;
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  origin_ = POINT{rect.left, rect.top};
  return true;
}

void Backdrop::Draw(const PixelImage& picture, const RECT& at) {
  if (pixels_.empty() || picture.pixels.empty()) return;
  const int left = std::max<int>(at.left, origin_.x), top = std::max<int>(at.top, origin_.y);
  const int right = std::min<int>({int(at.left) + picture.width, int(at.right), int(origin_.x) + width_});
  const int bottom = std::min<int>({int(at.top) + picture.height, int(at.bottom), int(origin_.y) + height_});
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t src = picture.At(x - at.left, y - at.top);
      uint32_t& dst = pixels_[size_t(y - origin_.y) * size_t(width_) + size_t(x - origin_.x)];
      const uint32_t alpha = picture.perPixelAlpha ? src >> 24 : 255u;
      if (alpha == 255u) {
        dst = 0xFF000000u | (src & 0x00FFFFFFu);
        continue;
      }
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t mixed = Channel(src, shift) + (Channel(dst, shift) * (255u - alpha) + 127u) / 255u;
        out |= std::min(mixed, 255u) << shift;
      }
      dst = out;
    }
  }
}

void Backdrop::Clear() {
  pixels_.clear();
  width_ = height_ = 0;
}

std::vector<uint32_t> Backdrop::Under(const PixelImage& picture, BYTE alpha) const {
  std::vector<uint32_t> out(picture.pixels.size());
  for (size_t i = 0; i < out.size() && i < pixels_.size(); ++i) out[i] = Blend(picture.pixels[i], pixels_[i], alpha);
  return out;
}

}  // namespace platform::x11
