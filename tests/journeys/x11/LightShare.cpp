/*
 * Captures a rectangle of the screen and returns the fraction of grid-sampled pixels whose red,
 * green and blue bytes are all above 200.
 */
#include "tests/journeys/x11/LightShare.h"

#include <cairo.h>

#include <cstdint>

#include "testing/x11/ScreenCapture.h"

namespace journeys {

double LightShare(const RECT& area) {
  if (area.right <= area.left || area.bottom <= area.top) return 0;
  cairo_surface_t* image = platform::x11::ScreenCapture::Grab(area);
  if (image == nullptr) return 0;
  int light = 0, all = 0;
  for (int y = 2; y < area.bottom - area.top - 2; y += 9) {
    for (int x = 2; x < area.right - area.left - 2; x += 9) {
      const uint32_t rgb = platform::x11::ScreenCapture::PixelAt(image, x, y);
      ++all;
      light += ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200 && (rgb & 0xFF) > 200;
    }
  }
  cairo_surface_destroy(image);
  return all == 0 ? 0 : double(light) / all;
}

}  // namespace journeys
