/*
 * Keeps a window's picture between presents and finds what changed in tiles of kTileWidth by
 * kTileHeight. On the owner thread, Update either recopies everything when the size or
 * perPixelAlpha differs, or it marks the painted tiles, skips runs whose bytes are equal, copies
 * the rest with CopyRow and adds the changed tiles to changed_. On the X thread, Take and Read
 * bring sent_ up to date under both locks and then call back with only sendMutex_ held, so a
 * present copying into picture_ never waits for a send.
 */
#include "platform/backend/x11/PresentSlot.h"

#include <algorithm>
#include <cstring>

namespace platform::x11 {
namespace {

// Copies `count` pixels with `fill` set, and says whether any differed from what
// `to` held. One pass, no branch: the compiler turns it into vector code.
bool CopyRow(const uint32_t* from, uint32_t* to, int count, uint32_t fill) {
  // differs gathers the XOR of each old and new pixel and is non-zero exactly when some pixel
  // changed; e.g. old 0xFF102030 and source 0x00102030 with fill 0xFF000000 give 0xFF102030, XOR
  // 0, so no change.
  uint32_t differs = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t pixel = from[i] | fill;
    differs |= pixel ^ to[i];
    to[i] = pixel;
  }
  return differs != 0;
}

}  // namespace

PresentSlot::PresentSlot() { pixman_region32_init(&changed_); }

PresentSlot::~PresentSlot() { pixman_region32_fini(&changed_); }

bool PresentSlot::Update(cairo_surface_t* image, bool perPixelAlpha, const pixman_region32_t* painted) {
  // Only image surfaces have pixel data to read; a null or other surface counts as no change.
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  // Flushing makes cairo's pending drawing land in the data before it is read.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (!data) return false;
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  // A picture that is not layered is shown opaque, whatever alpha its pixels hold.
  const uint32_t fill = perPixelAlpha ? 0u : 0xFF000000u;
  std::lock_guard<std::mutex> lock(mutex_);
  // A new size or alpha mode makes every kept pixel stale, so the whole picture is recopied and
  // marked changed; shrink_to_fit gives back memory after a window shrinks.
  if (width != picture_.width || height != picture_.height || perPixelAlpha != picture_.perPixelAlpha) {
    picture_.width = width;
    picture_.height = height;
    picture_.perPixelAlpha = perPixelAlpha;
    picture_.pixels.resize(size_t(width) * size_t(height));
    picture_.pixels.shrink_to_fit();
    CopyAll(data, stride, fill);
    pixman_region32_fini(&changed_);
    pixman_region32_init_rect(&changed_, 0, 0, unsigned(width), unsigned(height));
    // A picture with no pixels reports no change.
    return width > 0 && height > 0;
  }
  // Only painted tiles are compared, so a pixel that differs outside `painted` is not picked up.
  MarkPaintedTiles(painted);
  CopyChangedTiles(data, stride, fill);
  // No tile changed: changed_ keeps what earlier presents left, and the caller posts nothing.
  if (tiles_.empty()) return false;
  pixman_region32_t tiles;
  // The tiles are added to changed_ instead of replacing it, because the X thread may not have
  // taken the earlier changes yet.
  pixman_region32_init_rects(&tiles, tiles_.data(), int(tiles_.size()));
  pixman_region32_union(&changed_, &changed_, &tiles);
  pixman_region32_fini(&tiles);
  return true;
}

void PresentSlot::CopyAll(const unsigned char* data, int stride, uint32_t fill) {
  // Source rows are stepped by stride, which may be wider than width times four, and written
  // packed into picture_.
  for (int y = 0; y < picture_.height; ++y) {
    CopyRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)),
            picture_.pixels.data() + size_t(y) * size_t(picture_.width), picture_.width, fill);
  }
}

void PresentSlot::MarkPaintedTiles(const pixman_region32_t* painted) {
  // Counts round up: a 130-pixel-wide picture has (130+63)/64 = 3 columns, the last one 2 pixels
  // wide.
  const int columns = (picture_.width + kTileWidth - 1) / kTileWidth;
  const int bands = (picture_.height + kTileHeight - 1) / kTileHeight;
  // assign reuses the mask's storage once it has grown; with null `painted` every tile starts
  // marked.
  tileMask_.assign(size_t(columns) * size_t(bands), painted ? 0 : 1);
  if (!painted) return;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(painted), &count);
  for (int i = 0; i < count; ++i) {
    // Boxes are clipped to the picture, and a box lying wholly outside it is skipped.
    const int left = std::max(boxes[i].x1, 0), right = std::min(boxes[i].x2, picture_.width);
    const int top = std::max(boxes[i].y1, 0), bottom = std::min(boxes[i].y2, picture_.height);
    if (right <= left || bottom <= top) continue;
    // A box from y 10 to 40 touches bands 10/16 = 0 through 39/16 = 2; from x 60 to 70 it sets
    // columns 0 through 69/64 = 1.
    for (int band = top / kTileHeight; band <= (bottom - 1) / kTileHeight; ++band) {
      uint8_t* row = tileMask_.data() + size_t(band) * size_t(columns);
      std::fill(row + left / kTileWidth, row + (right - 1) / kTileWidth + 1, uint8_t(1));
    }
  }
}

// A span the new picture leaves as it was is only read: an idle window's clock changes a
// few tiles a second, and writing the whole span back each time cost more than reading
// it. Equal bytes mean nothing changed, since the kept pixels carry the fill.
bool PresentSlot::SpanUnchanged(const unsigned char* data, int stride, int top, int bottom, int left,
                                int right) const {
  // Raw bytes are compared without the fill, so a difference only in alpha that the fill would
  // overwrite still sends the span on to the copy, which then judges each tile.
  const size_t spanBytes = size_t(right - left) * sizeof(uint32_t);
  for (int y = top; y < bottom; ++y) {
    const unsigned char* from = data + size_t(y) * size_t(stride) + size_t(left) * sizeof(uint32_t);
    const uint32_t* kept = picture_.pixels.data() + size_t(y) * size_t(picture_.width) + size_t(left);
    // Stops at the first row that differs.
    if (std::memcmp(from, kept, spanBytes) != 0) return false;
  }
  return true;
}

void PresentSlot::CopyChangedTiles(const unsigned char* data, int stride, uint32_t fill) {
  tiles_.clear();
  const int width = picture_.width;
  const int columns = (width + kTileWidth - 1) / kTileWidth;
  // Each band is kTileHeight rows (the last may be shorter), and band picks the mask row.
  for (int top = 0, band = 0; top < picture_.height; top += kTileHeight, ++band) {
    const int bottom = std::min(top + kTileHeight, picture_.height);
    const uint8_t* marked = tileMask_.data() + size_t(band) * size_t(columns);
    // Runs of marked tiles are joined into one span, so the byte comparison covers them in one
    // pass per row.
    for (int first = 0; first < columns;) {
      if (!marked[first]) {
        ++first;
        continue;
      }
      int end = first + 1;
      while (end < columns && marked[end]) ++end;
      // The right edge is clipped to the width because the last column may be partial.
      CopyChangedSpan(data, stride, fill, top, bottom, first * kTileWidth, std::min(end * kTileWidth, width));
      first = end;
    }
  }
}

void PresentSlot::CopyChangedSpan(const unsigned char* data, int stride, uint32_t fill, int top, int bottom,
                                  int spanLeft, int spanRight) {
  // An unchanged span costs only reads; otherwise each tile in it is copied and tested on its own,
  // so only tiles that really changed are recorded.
  if (SpanUnchanged(data, stride, top, bottom, spanLeft, spanRight)) return;
  const int width = picture_.width;
  for (int left = spanLeft; left < spanRight; left += kTileWidth) {
    const int right = std::min(left + kTileWidth, spanRight);
    bool changed = false;
    // Every row is copied even after a change is found, since CopyRow both copies and compares.
    for (int y = top; y < bottom; ++y) {
      const auto* from = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)) + left;
      changed |= CopyRow(from, picture_.pixels.data() + size_t(y) * size_t(width) + left, right - left, fill);
    }
    if (!changed) continue;
    // Neighbours in a band join, so a changed row of tiles is one rectangle.
    if (!tiles_.empty() && tiles_.back().y1 == top && tiles_.back().x2 == left) {
      // Tiles at x 0 and 64 of one band become the single box from 0 to 128.
      tiles_.back().x2 = right;
    } else {
      tiles_.push_back(pixman_box32_t{left, top, right, bottom});
    }
  }
}

void PresentSlot::CopyToSent(const pixman_region32_t& area) {
  sent_.perPixelAlpha = picture_.perPixelAlpha;
  // A new size makes the sending copy take the whole picture, whatever `area` holds.
  if (sent_.width != picture_.width || sent_.height != picture_.height) {
    sent_.width = picture_.width;
    sent_.height = picture_.height;
    sent_.pixels = picture_.pixels;
    return;
  }
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&area), &count);
  for (int i = 0; i < count; ++i) {
    // Boxes are clipped as in MarkPaintedTiles; both copies are packed with the same width, so one
    // offset serves both.
    const int left = std::max(boxes[i].x1, 0), right = std::min(boxes[i].x2, picture_.width);
    const int top = std::max(boxes[i].y1, 0), bottom = std::min(boxes[i].y2, picture_.height);
    if (right <= left) continue;
    for (int y = top; y < bottom; ++y) {
      const size_t at = size_t(y) * size_t(picture_.width) + size_t(left);
      std::memcpy(sent_.pixels.data() + at, picture_.pixels.data() + at, size_t(right - left) * sizeof(uint32_t));
    }
  }
}

void PresentSlot::Take(const std::function<void(const PixelImage&, const pixman_region32_t&)>& use) {
  // sendMutex_ keeps sent_ steady for the whole callback and keeps Take and Read apart; mutex_ is
  // held only for the copy, so Update waits at most that long.
  std::lock_guard<std::mutex> sending(sendMutex_);
  pixman_region32_t changed;
  pixman_region32_init(&changed);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pixman_region32_copy(&changed, &changed_);
    // Cleared as it is copied, so a change is handed to one Take only.
    pixman_region32_clear(&changed_);
    CopyToSent(changed);
  }
  use(sent_, changed);
  pixman_region32_fini(&changed);
}

void PresentSlot::Read(const std::function<void(const PixelImage&)>& use) {
  std::lock_guard<std::mutex> sending(sendMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // What changed since the last take is copied too; it stays to be taken.
    CopyToSent(changed_);
  }
  use(sent_);
}

}  // namespace platform::x11
