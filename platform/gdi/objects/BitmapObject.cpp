/*
 * Holds a bitmap's bits in Windows row layout (1, 24 or 32 bits per pixel, rows top-down or
 * bottom-up, each row padded) together with a cairo ARGB32 surface for drawing. For top-down
 * 32-bit bitmaps the surface wraps the bits themselves. In every other case it draws into a
 * separate pixel buffer: Unpack fills it from the bits on the first Acquire, and Pack writes it
 * back on the last Release when a holder reported a change. Acquire and Release are counted, so
 * they can nest.
 */
#include "platform/gdi/objects/BitmapObject.h"

#include <cstring>
#include <limits>
#include <new>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/objects/ObjectTable.h"

namespace platform::gdi {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

int StrideFor(int width, int bitsPerPixel) {
  switch (bitsPerPixel) {
    // 1-bit rows are padded to whole 16-bit words (width 10 gives 2 bytes, width 17 gives 4), and
    // 24-bit rows to 4 bytes (width 5 gives 16 bytes).
    case 1: return (width + 15) / 16 * 2;
    case 24: return (width * 3 + 3) / 4 * 4;
    default: return width * 4;
  }
}

// A monochrome bit is white when the colour is nearer white than black.
bool NearerWhite(uint32_t pixel) {
  const int sum = int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
  // True when the channel mean exceeds 127.5: grey 128 sums to 384 and 768 > 765, so it is white,
  // while grey 127 gives 762 and counts as black.
  return sum * 2 > 3 * 255;
}

}  // namespace

BitmapObject* BitmapObject::Create(int width, int height, int bitsPerPixel, bool bottomUp) {
  if (width <= 0 || height <= 0) return nullptr;
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
  // Limits width * height so that a buffer of 4 bytes per pixel stays within int32.
  if (static_cast<int64_t>(width) * height > std::numeric_limits<int32_t>::max() / 4) return nullptr;
  const int stride = StrideFor(width, bitsPerPixel);
  const size_t size = static_cast<size_t>(stride) * height;
  PixelBlock bits(size);
  // An allocation failure turns into a null result.
  if (!bits) return nullptr;
  return new BitmapObject(width, height, bitsPerPixel, bottomUp, stride, std::move(bits));
}

BitmapObject::BitmapObject(int width, int height, int bitsPerPixel, bool bottomUp, int stride,
                           PixelBlock bits)
    : GdiObject(OBJ_BITMAP),
      width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      bottomUp_(bottomUp),
      stride_(stride),
      bits_(std::move(bits)) {
  uint8_t* data = bits_.Data();
  // Only top-down 32-bit bits already match the surface's layout; every other format needs a
  // converted copy.
  if (bottomUp_ || bitsPerPixel_ != 32) {
    pixels_ = PixelBlock(static_cast<size_t>(width) * height * 4);
    data = pixels_.Data();
  }
  surface_ = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, width * 4);
}

BitmapObject::~BitmapObject() { cairo_surface_destroy(surface_); }

BitmapObject* BitmapObject::FromHandle(HGDIOBJ handle) {
  return ObjectTable::FindAs<BitmapObject>(handle, OBJ_BITMAP);
}

uint8_t* BitmapObject::BitsRow(int y) {
  // Bottom-up storage keeps row 0 last: with height 4, y 0 reads stored row 3.
  return bits_.Data() + static_cast<size_t>(stride_) * (bottomUp_ ? height_ - 1 - y : y);
}

void BitmapObject::Unpack() {
  for (int y = 0; y < height_; ++y) {
    const uint8_t* from = BitsRow(y);
    auto* to = reinterpret_cast<uint32_t*>(pixels_.Data() + static_cast<size_t>(width_) * 4 * y);
    switch (bitsPerPixel_) {
      case 1:
        // The high bit is the leftmost pixel; set bits become opaque white and clear bits opaque
        // black.
        for (int x = 0; x < width_; ++x) to[x] = (from[x / 8] & (0x80 >> (x % 8))) ? kOpaqueWhite : kOpaqueBlack;
        break;
      case 24:
        for (int x = 0; x < width_; ++x) {
          const uint8_t* p = from + x * 3;
          // The stored bytes are in blue, green, red order, and alpha is made opaque.
          to[x] = kOpaqueBlack | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
        break;
      default: std::memcpy(to, from, static_cast<size_t>(width_) * 4); break;
    }
  }
}

void BitmapObject::Pack() {
  for (int y = 0; y < height_; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(pixels_.Data() + static_cast<size_t>(width_) * 4 * y);
    uint8_t* to = BitsRow(y);
    switch (bitsPerPixel_) {
      case 1:
        for (int x = 0; x < width_; ++x) {
          const uint8_t bit = uint8_t(0x80 >> (x % 8));
          // Only this pixel's bit changes, so the padding bits at the end of the row keep their
          // values.
          to[x / 8] = NearerWhite(from[x]) ? uint8_t(to[x / 8] | bit) : uint8_t(to[x / 8] & ~bit);
        }
        break;
      case 24:
        for (int x = 0; x < width_; ++x) {
          uint8_t* p = to + x * 3;
          // Alpha is dropped.
          p[0] = uint8_t(from[x]);
          p[1] = uint8_t(from[x] >> 8);
          p[2] = uint8_t(from[x] >> 16);
        }
        break;
      default: std::memcpy(to, from, static_cast<size_t>(width_) * 4); break;
    }
  }
}

cairo_surface_t* BitmapObject::Acquire() {
  if (acquired_++ == 0) {
    if (!SurfaceIsTheBits()) Unpack();
    // mark_dirty tells cairo the memory changed behind its back; modified_ restarts for this round
    // of use.
    cairo_surface_mark_dirty(surface_);
    modified_ = false;
  }
  return surface_;
}

void BitmapObject::Release(bool modified) {
  // A change reported by any nested holder is kept until the last release.
  modified_ = modified_ || modified;
  if (--acquired_ > 0) return;
  // flush makes cairo finish pending drawing into memory before Pack reads it; when the surface is
  // the bits, the flush alone updates them.
  cairo_surface_flush(surface_);
  if (!SurfaceIsTheBits() && modified_) Pack();
}

}  // namespace platform::gdi
