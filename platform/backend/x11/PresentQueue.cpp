/*
 * Tracks, for each surface, a shared PresentSlot holding the kept picture, the last perPixelAlpha,
 * and whether the X thread was told of a change it has not taken yet. Put fills the slot and sets
 * that flag once. Take clears the flag and returns a present naming the slot. Drop erases the
 * entry, while any slot already handed out lives on through its shared_ptr.
 */
#include "platform/backend/x11/PresentQueue.h"

namespace platform::x11 {

bool PresentQueue::Put(backend::SurfaceId id, cairo_surface_t* image, bool perPixelAlpha,
                       const pixman_region32_t* painted) {
  std::shared_ptr<PresentSlot> slot;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slot = entries_[id].slot;
  }
  // Compared and copied outside the queue's lock: other windows present meanwhile.
  if (!slot->Update(image, perPixelAlpha, painted)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.slot != slot) return false;  // dropped meanwhile
  it->second.perPixelAlpha = perPixelAlpha;
  // Told already and not taken since: the slot's changed region keeps growing, so the one Take
  // still to come covers both presents.
  if (it->second.announced) return false;
  it->second.announced = true;
  return true;
}

std::optional<PixelImage> PresentQueue::Take(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.announced) return std::nullopt;
  it->second.announced = false;
  PixelImage present;
  present.perPixelAlpha = it->second.perPixelAlpha;
  present.source = it->second.slot;
  return present;
}

void PresentQueue::Drop(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.erase(id);
}

}  // namespace platform::x11
