/*
 * Copies a rectangle of a device context's pixels into a new ARGB32 image. It borrows the DC's
 * surface through BeginAccess and EndAccess.
 */
#include "platform/gdi/drawing/DCPixels.h"

#include "platform/gdi/drawing/DeviceContext.h"

namespace platform::gdi {

cairo_surface_t* CopyDCPixels(HDC hdc, int x, int y, int width, int height) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc || width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  cairo_surface_t* source = dc->BeginAccess();
  // If access fails, the fresh surface is still returned, fully transparent.
  if (source) {
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Negative offsets put logical (x, y) at the copy's corner. Example: x=10 and origin 5 place
    // the source at -15.
    cairo_set_source_surface(cr, source, -(x + dc->Origin().x), -(y + dc->Origin().y));
    cairo_paint(cr);
    cairo_destroy(cr);
    dc->EndAccess(false);
  }
  cairo_surface_flush(copy);
  return copy;
}

}  // namespace platform::gdi
