#pragma once
// Each window's kept picture, and which windows have changes the X thread has not
// taken yet. A window that presents faster than the display takes its pictures skips
// the ones in between: the X thread sends the union of what changed.
#include <cairo.h>
#include <pixman.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/backend/BackendTypes.h"
#include "platform/backend/x11/PixelImage.h"
#include "platform/backend/x11/PresentSlot.h"

namespace platform::x11 {

class PresentQueue {
 public:
  // Owner thread: copies the picture over the window's kept one where `painted` says it
  // may have changed (null: anywhere). True when it changed and the X thread must be
  // told (it was not told already).
  bool Put(backend::SurfaceId id, cairo_surface_t* image, bool perPixelAlpha, const pixman_region32_t* painted);
  // A present naming the window's kept picture, when a change waits.
  std::optional<PixelImage> Take(backend::SurfaceId id);
  void Drop(backend::SurfaceId id);

 private:
  struct Entry {
    std::shared_ptr<PresentSlot> slot = std::make_shared<PresentSlot>();
    bool perPixelAlpha = false;
    bool announced = false;
  };

  std::mutex mutex_;
  std::map<backend::SurfaceId, Entry> entries_;
};

}  // namespace platform::x11
