#pragma once
// What a window of constant opacity (SetLayeredWindowAttributes with LWA_ALPHA) shows on
// a display without a compositing manager, where the server has no window alpha: the
// screen under the window, read just before it maps, with the window's picture laid
// over it at that opacity. The program's own windows under it are drawn from their kept
// pictures over what the screen showed: the screen may still hold a menu that has just
// gone, until the window under it has repainted. The dimming shade thus darkens the
// frame under it instead of hiding it. What changes under the window while it shows is
// not followed.
#include "platform/backend/x11/XHeaders.h"

#include <cstdint>
#include <vector>

#include "platform/backend/x11/PixelImage.h"
#include "platform/backend/BackendTypes.h"

namespace platform::x11 {

class Backdrop {
 public:
  // Reads the screen's `rect` (root coordinates); the part off the screen reads black.
  // False (and nothing kept) when the screen's pixels are not 32-bit true colour.
  bool Capture(Display* display, Window root, const RECT& rect);
  // Draws a picture of the program's own (premultiplied, over what is there) whose
  // window lies at `at` on the screen.
  void Draw(const PixelImage& picture, const RECT& at);
  void Clear();
  bool Holds(int width, int height) const { return !pixels_.empty() && width == width_ && height == height_; }
  // The picture's colours over the kept screen at `alpha`, opaque.
  std::vector<uint32_t> Under(const PixelImage& picture, BYTE alpha) const;
  // One pixel of an opaque picture over one screen pixel at `alpha`.
  static uint32_t Blend(uint32_t picture, uint32_t screen, BYTE alpha);

 private:
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  POINT origin_{0, 0};  // the kept part's top left on the screen
};

}  // namespace platform::x11
