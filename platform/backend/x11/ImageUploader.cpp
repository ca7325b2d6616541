#include "platform/backend/x11/ImageUploader.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend/x11/ErrorTrap.h"

namespace platform::x11 {
namespace {

// Read at each allocation, so a test can run both roads in one process.
bool SharedMemoryAllowed() {
  const char* value = std::getenv("PLATFORM_X11_SHM");
  return !(value && std::strcmp(value, "0") == 0);
}

// Attaches the segment over an anonymous mapping of its size made for it, and gives it
// back with munmap (which detaches a segment as shmdt does): the thread checker follows
// mmap and munmap but not shmat and shmdt. Attached where the kernel chose, the segment
// kept the checker's record of what had lain there before (the C library unmaps the
// stacks of finished threads behind its back), and the X thread's first write into it
// was reported against a read of a thread that had never seen it. Outside the checker
// this costs one mapping call per segment. Null when either step fails.
char* AttachOverReservation(int id, size_t bytes) {
  void* range = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (range == MAP_FAILED) return nullptr;
  void* attached = shmat(id, range, SHM_REMAP);
  if (attached == reinterpret_cast<void*>(-1)) {
    munmap(range, bytes);
    return nullptr;
  }
  return static_cast<char*>(attached);
}

}  // namespace

ImageUploader::ImageUploader(XConnection& connection) : connection_(connection) {}

ImageUploader::~ImageUploader() { ReleaseImage(); }

void ImageUploader::ReleaseShared() {
  if (!shared_) return;
  XShmDetach(connection_.display(), &shm_);
  XSync(connection_.display(), False);
  munmap(shm_.shmaddr, sharedBytes_);
  shm_ = XShmSegmentInfo{};
  sharedBytes_ = 0;
  shared_ = false;
}

void ImageUploader::ReleaseImage() {
  if (!image_) return;
  ReleaseShared();
  image_->data = nullptr;  // the memory is the segment's or buffer_'s, not Xlib's
  XDestroyImage(image_);
  image_ = nullptr;
  putPending_ = false;
}

bool ImageUploader::AllocateShared(int width, int height) {
  Display* display = connection_.display();
  image_ = XShmCreateImage(display, connection_.visual(), unsigned(connection_.depth()), ZPixmap, nullptr, &shm_,
                           unsigned(width), unsigned(height));
  if (!image_) return false;
  const size_t bytes = size_t(image_->bytes_per_line) * size_t(height);
  shm_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (shm_.shmid < 0) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shm_.shmaddr = image_->data = AttachOverReservation(shm_.shmid, bytes);
  shm_.readOnly = False;
  bool attached = false;
  if (shm_.shmaddr) {
    ErrorTrap trap(display);
    XShmAttach(display, &shm_);
    attached = trap.Clean();
  }
  // Marked for removal now, so the segment goes with the last detach, crash or not.
  shmctl(shm_.shmid, IPC_RMID, nullptr);
  if (attached) {
    sharedBytes_ = bytes;
    shared_ = true;
    return true;
  }
  if (shm_.shmaddr) munmap(shm_.shmaddr, bytes);
  shm_ = XShmSegmentInfo{};
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  // A server on another machine shares no memory: plain requests from now on.
  connection_.disableShm();
  return false;
}

bool ImageUploader::AllocatePlain(int width, int height) {
  buffer_.assign(size_t(width) * size_t(height), 0);
  image_ = XCreateImage(connection_.display(), connection_.visual(), unsigned(connection_.depth()), ZPixmap, 0,
                        reinterpret_cast<char*>(buffer_.data()), unsigned(width), unsigned(height), 32, width * 4);
  if (!image_) return false;
  image_->byte_order = LSBFirst;  // our pixels are little-endian words; Xlib swaps for the server
  return true;
}

bool ImageUploader::Resize(int width, int height) {
  if (image_ && width == width_ && height == height_) return false;
  ReleaseImage();
  buffer_.clear();
  buffer_.shrink_to_fit();
  width_ = width;
  height_ = height;
  if (width <= 0 || height <= 0) return true;
  if (connection_.hasShm() && SharedMemoryAllowed() && AllocateShared(width, height)) return true;
  AllocatePlain(width, height);
  return true;
}

void ImageUploader::Write(const uint32_t* pixels, const pixman_region32_t& area) {
  if (!image_ || !pixels) return;
  // The server may still be reading the segment for the last put.
  if (putPending_ && shared_) XSync(connection_.display(), False);
  putPending_ = false;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&area), &count);
  for (int i = 0; i < count; ++i) {
    const int left = std::max(boxes[i].x1, 0), right = std::min(boxes[i].x2, width_);
    const int top = std::max(boxes[i].y1, 0), bottom = std::min(boxes[i].y2, height_);
    if (right <= left) continue;
    const size_t rowBytes = size_t(right - left) * 4;
    for (int y = top; y < bottom; ++y) {
      std::memcpy(image_->data + size_t(y) * size_t(image_->bytes_per_line) + size_t(left) * 4,
                  pixels + size_t(y) * size_t(width_) + size_t(left), rowBytes);
    }
  }
}

void ImageUploader::Put(Drawable target, GC gc, int x, int y, int width, int height, Counts* counts) {
  if (!image_) return;
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
  if (right <= left || bottom <= top) return;
  Display* display = connection_.display();
  if (counts) {
    ++counts->puts;
    counts->pixels += uint64_t(right - left) * uint64_t(bottom - top);
    if (shared_) ++counts->sharedPuts;
  }
  if (shared_) {
    XShmPutImage(display, target, gc, image_, left, top, left, top, unsigned(right - left), unsigned(bottom - top),
                 False);
    putPending_ = true;
  } else {
    XPutImage(display, target, gc, image_, left, top, left, top, unsigned(right - left), unsigned(bottom - top));
  }
}

}  // namespace platform::x11
