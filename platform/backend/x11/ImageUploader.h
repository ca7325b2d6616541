#pragma once
// Holds a window's last presented picture where the X server can read it, and puts
// any part of it on the window: through a MIT-SHM segment when the server shares
// memory with us and the segment attaches, else with plain XPutImage (always so when
// the environment says PLATFORM_X11_SHM=0). X thread only.
#include "platform/backend/x11/XHeaders.h"
#include <X11/extensions/XShm.h>
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend/x11/XConnection.h"

namespace platform::x11 {

class ImageUploader {
 public:
  explicit ImageUploader(XConnection& connection);
  ~ImageUploader();
  ImageUploader(const ImageUploader&) = delete;
  ImageUploader& operator=(const ImageUploader&) = delete;

  // What presents have put on a window so far (exposures not counted), for tests and
  // benchmarks: an idle program sends nothing.
  struct Counts {
    uint64_t puts = 0;        // put requests
    uint64_t pixels = 0;      // pixels they carried
    uint64_t sharedPuts = 0;  // of them through MIT-SHM
  };

  // Makes the held picture width x height; true when it was made anew (its pixels are
  // then undefined, and all of it must be written).
  bool Resize(int width, int height);
  // Copies `area` of `pixels` (the whole picture, width x height, no padding) into the
  // held picture.
  void Write(const uint32_t* pixels, const pixman_region32_t& area);
  // Copies the picture's part (x, y, width, height) to the same place on `target`;
  // adds what it sent to `counts` when given.
  void Put(Drawable target, GC gc, int x, int y, int width, int height, Counts* counts = nullptr);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool shared() const { return shared_; }

 private:
  bool AllocateShared(int width, int height);
  bool AllocatePlain(int width, int height);
  void ReleaseShared();
  void ReleaseImage();

  XConnection& connection_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  size_t sharedBytes_ = 0;  // the segment's mapped length, for munmap
  bool shared_ = false;
  bool putPending_ = false;
  std::vector<uint32_t> buffer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::x11
