#pragma once
// How much of a part of a screen picture is white: a page that has not drawn yet shows
// a blank white sheet, which the theme's dark windows never do over a large area.
#include <cairo.h>

#include "platform/win32.h"

namespace gallery {

class WhiteShare {
 public:
  // The share (0 to 1) of the pixels of `area` (in the image's coordinates, clipped to it)
  // whose every channel is at least 0xF0; 0 for an empty area.
  static double Of(cairo_surface_t* image, const RECT& area);
};

}  // namespace gallery
