#pragma once
// A window's latest picture, kept from one present to the next. The owner thread
// copies each new picture over it and notes which tiles changed; the X thread then
// sends only those. Only the tiles the window painted since the last present are read:
// a small paint of a big window compares a few tiles, not the whole window. No picture is allocated per frame (only when the size changes),
// and a frame that changed nothing sends nothing.
#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/backend/x11/PixelImage.h"

namespace platform::x11 {

class PresentSlot {
 public:
  // The changed parts are found in tiles of this size: small enough that a caret or
  // a clock sends little, large enough that the comparison stays a plain loop.
  static constexpr int kTileWidth = 64;
  static constexpr int kTileHeight = 16;

  PresentSlot();
  ~PresentSlot();
  PresentSlot(const PresentSlot&) = delete;
  PresentSlot& operator=(const PresentSlot&) = delete;

  // Owner thread. Copies `image` over the kept picture (made opaque unless
  // `perPixelAlpha`) where `painted` says it may have changed, all of it when null or
  // when the size or `perPixelAlpha` changed; true when any part of it changed since
  // the last copy.
  bool Update(cairo_surface_t* image, bool perPixelAlpha, const pixman_region32_t* painted);
  // X thread. Calls `use` with the picture and what changed since the last call (then
  // forgotten). The X thread may wait for the server while it sends, so `use` gets a
  // copy of its own: the owner thread's next picture never waits for the send.
  void Take(const std::function<void(const PixelImage& picture, const pixman_region32_t& changed)>& use);
  // Calls `use` with the picture, a copy as for Take.
  void Read(const std::function<void(const PixelImage& picture)>& use);

 private:
  void CopyAll(const unsigned char* data, int stride, uint32_t fill);
  // Marks in tileMask_ the tiles `painted` touches, every tile when null.
  void MarkPaintedTiles(const pixman_region32_t* painted);
  void CopyChangedTiles(const unsigned char* data, int stride, uint32_t fill);
  // The marked tiles [spanLeft, spanRight) of one band: read only when all are unchanged.
  void CopyChangedSpan(const unsigned char* data, int stride, uint32_t fill, int top, int bottom, int spanLeft,
                       int spanRight);
  bool SpanUnchanged(const unsigned char* data, int stride, int top, int bottom, int left, int right) const;
  // Brings the sending copy up to the kept picture within `area` (all of it when the size
  // changed). Both locks held.
  void CopyToSent(const pixman_region32_t& area);

  std::mutex mutex_;  // the kept picture and what changed in it
  PixelImage picture_;
  pixman_region32_t changed_;
  std::vector<pixman_box32_t> tiles_;  // kept, so a frame allocates nothing
  std::vector<uint8_t> tileMask_;      // the tiles to compare, band by band; kept too
  // The X thread's copy, kept between sends like the picture; taken before mutex_.
  std::mutex sendMutex_;
  PixelImage sent_;
};

}  // namespace platform::x11
