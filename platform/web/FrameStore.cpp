/*
 * Holds one copy of the latest rendering behind a mutex, so Store on the engine's thread and
 * CopyTo on the view's thread never see a half-written frame. The serial rises by one for each
 * stored rendering, which lets a painter tell whether it has already copied the latest.
 */
#include "platform/web/FrameStore.h"

#include <algorithm>
#include <cstring>

namespace platform::web {

bool FrameStore::Store(const uint8_t* pixels, int width, int height, int stride) {
  // The stride must hold at least four bytes per pixel; the stored copy drops any row padding and
  // packs rows at width * 4 bytes.
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * 4) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  // The engine draws again on its own (a damage after its own drawing): the same
  // picture is no new rendering, and nobody repaints for it.
  if (width == width_ && height == height_ && Same(pixels, stride)) return false;
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    std::memcpy(&pixels_[static_cast<size_t>(y) * width * 4], pixels + static_cast<size_t>(y) * stride,
                static_cast<size_t>(width) * 4);
  }
  width_ = width;
  height_ = height;
  ++serial_;
  return true;
}

bool FrameStore::Same(const uint8_t* pixels, int stride) const {
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    if (std::memcmp(&pixels_[static_cast<size_t>(y) * rowBytes], pixels + static_cast<size_t>(y) * stride, rowBytes) != 0) {
      return false;
    }
  }
  return true;
}

uint64_t FrameStore::CopyTo(uint8_t* bits, int width, int height, int pitch) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (bits == nullptr || width <= 0 || height <= 0) return serial_;
  if (pitch == 0) pitch = width * 4;
  if (pitch < width * 4) return serial_;
  // Example: a 1000 x 700 buffer over an 800 x 600 rendering gets the rendering's 800 columns on
  // its first 600 rows and 0xFF bytes, opaque white, everywhere else.
  const int covered = std::min(width, width_);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = bits + static_cast<size_t>(y) * pitch;
    int done = 0;
    if (y < height_) {
      std::memcpy(row, &pixels_[static_cast<size_t>(y) * width_ * 4], static_cast<size_t>(covered) * 4);
      done = covered;
    }
    std::memset(row + static_cast<size_t>(done) * 4, 0xFF, static_cast<size_t>(width - done) * 4);
  }
  return serial_;
}

uint64_t FrameStore::Serial() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return serial_;
}

bool FrameStore::HasFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return width_ > 0;
}

}  // namespace platform::web
