#pragma once
// The picture of one top-level window: the window and every child window it holds
// draw into it (children at their offsets, clipped), and it is what the backend is
// handed to present.
#include <cairo.h>
#include <pixman.h>

#include <mutex>
#include <vector>

#include "platform/base/core/WinTypes.h"

namespace platform::user {

class TopLevelImage {
 public:
  TopLevelImage(int width, int height);
  ~TopLevelImage();
  TopLevelImage(const TopLevelImage&) = delete;
  TopLevelImage& operator=(const TopLevelImage&) = delete;

  // Keeps what was drawn at the top-left; device contexts on the old picture keep
  // their own reference until released.
  void Resize(int width, int height);
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::mutex& Mutex() { return mutex_; }

  // Where the picture may differ from the one last presented (window coordinates),
  // gathered until a present takes it: what device contexts drew, and all of it while
  // the picture is new or was resized. Under the user lock.
  void AddPainted(const pixman_region32_t& area);
  void AddPaintedAll();
  // Adds what was gathered to `into` and starts gathering anew.
  void TakePainted(pixman_region32_t* into);
  // The carets laid over the picture when it was last presented: the next present must
  // send where they were, to wipe them. Under the user lock.
  std::vector<RECT>& PresentedCarets() { return presentedCarets_; }

 private:
  cairo_surface_t* surface_;
  int width_;
  int height_;
  std::mutex mutex_;
  pixman_region32_t painted_;
  std::vector<RECT> presentedCarets_;
};

}  // namespace platform::user
