// Frames into a window from another thread.
#include <cstring>

#include "platform/user/window/ChildFrame.h"
#include "platform/user/window/ChildFrameStore.h"
#include "platform/user/window/LayeredOps.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;

namespace {

// Far beyond any camera; keeps the size arithmetic inside an int.
const int kLargestSide = 16384;

// Copies the frame row by row into tightly packed rows. Padding the caller's stride may carry is
// dropped, so a 640-wide frame keeps 2560 bytes a row even when the caller's stride is 2624.
std::shared_ptr<const platform::backend::ChildFrame> CopyFrame(const void* pixels, int width, int height,
                                                               int stride) {
  auto frame = std::make_shared<platform::backend::ChildFrame>();
  frame->width = width;
  frame->height = height;
  frame->stride = width * 4;
  const size_t rowBytes = static_cast<size_t>(frame->stride);
  frame->pixels.reset(new uint8_t[rowBytes * static_cast<size_t>(height)]);
  const auto* source = static_cast<const uint8_t*>(pixels);
  for (int y = 0; y < height; ++y) {
    std::memcpy(frame->pixels.get() + rowBytes * static_cast<size_t>(y),
                source + static_cast<size_t>(stride) * static_cast<size_t>(y), rowBytes);
  }
  return frame;
}

// Has the window's top-level picture presented again on the window's own thread, which
// paints into that picture; the caller does not wait.
void AskForPresent(HWND hwnd) {
  RunOnOwnerThread(hwnd, [hwnd]() -> LRESULT {
    Guard guard = UserLock::Acquire();
    // The flag is cleared before presenting. Frames stored before this point are shown by this
    // present, and a frame stored afterwards asks for a new one.
    ChildFrameStore::Instance().PresentDone(hwnd);
    if (WindowObject* w = FindWindowObject(hwnd)) PresentTopLevel(RootOf(w));
    return 0;
  }, false);
}

// Lock held.
WindowObject* FramedWindow(HWND hwnd) {
  WindowObject* w = FindWindowObject(hwnd);
  if (!w || IsDesktop(w)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w;
}

}  // namespace

namespace platform {

BOOL PresentFrame(HWND hwnd, const void* pixels, int width, int height, int stride) {
  // The side limit keeps width * 4 at or below 65536, so neither this check nor the copy's size
  // can overflow an int. The stride must cover at least one row of pixels.
  if (!pixels || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || stride < width * 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    Guard guard = UserLock::Acquire();
    // This first check spares the large copy for a window that is already gone. The window is
    // checked again after the copy, because it may be destroyed while the lock is free.
    if (!FramedWindow(hwnd)) return FALSE;
  }
  // Copied outside the lock: a frame is megabytes.
  std::shared_ptr<const backend::ChildFrame> frame = CopyFrame(pixels, width, height, stride);
  bool ask = false;
  {
    Guard guard = UserLock::Acquire();
    if (!FramedWindow(hwnd)) return FALSE;
    ChildFrameStore& store = ChildFrameStore::Instance();
    store.Set(hwnd, frame);
    if (backend::Backend* b = ActiveBackend()) b->ChildFrameChanged(hwnd, frame);
    // Only the first frame after a present asks for another one. Later frames that arrive before
    // that present has run just replace the stored frame.
    ask = store.MarkPresentWanted(hwnd);
  }
  if (ask) AskForPresent(hwnd);
  return TRUE;
}

BOOL ClearFrame(HWND hwnd) {
  {
    Guard guard = UserLock::Acquire();
    if (!FramedWindow(hwnd)) return FALSE;
    // A window that had no frame has nothing to restore, so no present is asked for and the call
    // still succeeds.
    if (!ChildFrameStore::Instance().Remove(hwnd)) return TRUE;
    if (backend::Backend* b = ActiveBackend()) b->ChildFrameChanged(hwnd, nullptr);
  }
  // The entry, and its flag with it, is gone, so this present is always asked for and is not
  // merged with others.
  AskForPresent(hwnd);
  return TRUE;
}

}  // namespace platform
