/*
 * Writes a cairo surface as a PNG and returns false on any cairo error.
 */
#include "platform/gdi/objects/PngFile.h"

namespace platform::gdi {

bool PngFile::Save(cairo_surface_t* image, const std::string& path) {
  if (image == nullptr) return false;
  return cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform::gdi
