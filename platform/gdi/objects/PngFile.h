#pragma once
// The one place a window's or the screen's picture becomes a PNG file, so that the
// headless backend's pictures and the X display's read the same way.
#include <cairo.h>

#include <string>

namespace platform::gdi {

class PngFile {
 public:
  // Writes the image to the native path `path`; false for no image or a file that cannot
  // be written.
  static bool Save(cairo_surface_t* image, const std::string& path);
};

}  // namespace platform::gdi
