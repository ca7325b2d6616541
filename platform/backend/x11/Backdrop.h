#pragma once
// What a window of constant opacity (SetLayeredWindowAttributes with LWA_ALPHA) shows on
// a display without a compositing manager, where the server has no window alpha: the
// screen under the window, read just before it maps, with the window's picture laid
// over it at that opacity. The program's own windows under it are drawn from their kept
// pictures over what the screen showed: the screen may still hold a menu that has just
// gone, until the window under it has repainted. The dimming shade thus darkens the
// frame under it instead of hiding it. The program's windows under it that paint anew
// while it shows (the title bar's clock under the shade) are laid over the screen kept
// as it first was, so the window goes on showing them.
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
  // window lies at `at` on the screen, within `clip` (screen coordinates) when given.
  void Draw(const PixelImage& picture, const RECT& at, const RECT* clip = nullptr);
  // Puts the screen as first read back over `area` (screen coordinates), for the
  // program's windows to be drawn over it again.
  void Restore(const RECT& area);
  void Clear();
  bool Holds(int width, int height) const { return !pixels_.empty() && width == width_ && height == height_; }
  // The picture's colours over the kept screen at `alpha`, opaque; within `only` (the
  // picture's coordinates) when given, zero elsewhere.
  std::vector<uint32_t> Under(const PixelImage& picture, BYTE alpha, const RECT* only = nullptr) const;
  // One pixel of an opaque picture over one screen pixel at `alpha`.
  static uint32_t Blend(uint32_t picture, uint32_t screen, BYTE alpha);

 private:
  // The part of `area` (screen coordinates) the kept screen holds, as rows and columns
  // of it; false when none.
  bool Overlap(const RECT& area, RECT* inside) const;

  std::vector<uint32_t> screen_;  // as read, before any window of ours was drawn over it
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  POINT origin_{0, 0};  // the kept part's top left on the screen
};

}  // namespace platform::x11
