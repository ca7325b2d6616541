// Pictures saved as PNG read back with the same pixels; what cannot be saved says so.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/gdi/objects/PngFile.h"

namespace {

using platform::gdi::PngFile;

// Rows are reached through the surface's stride rather than width*4 because rows may be padded.
// The flush makes pending drawing visible in the buffer. ARGB32 pixels are native-endian words, so
// the result compares directly with 0xAARRGGBB literals.
uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// The process id is part of the name, so suites run in parallel do not write over each other's
// files.
std::string Scratch(const std::string& name) {
  return ::testing::TempDir() + "png-file-" + std::to_string(getpid()) + "-" + name;
}

TEST(PngFile, ASavedPictureReadsBackPixelForPixel) {
  // Opaque colours and a transparent corner: the alpha and every channel must survive.
  const uint32_t pixels[2][3] = {{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}, {0xFFFFFFFFu, 0xFF123456u, 0x00000000u}};
  // Every pixel is either fully opaque or all zero, so cairo's premultiplied alpha stores each one
  // unchanged and can be compared word for word after the round trip.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  for (int y = 0; y < 2; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
    for (int x = 0; x < 3; ++x) row[x] = pixels[y][x];
  }
  // The buffer was written directly, so cairo must be told it changed before Save reads the
  // surface.
  cairo_surface_mark_dirty(image);
  const std::string path = Scratch("round-trip.png");

  ASSERT_TRUE(PngFile::Save(image, path));
  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(read), 3);
  EXPECT_EQ(cairo_image_surface_get_height(read), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(read, x, y), pixels[y][x]) << x << "," << y;
  }
  cairo_surface_destroy(read);
  cairo_surface_destroy(image);
  unlink(path.c_str());
}

TEST(PngFile, NothingToSaveOrNowhereToSaveItFails) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
  struct Case {
    const char* what;
    cairo_surface_t* image;
    std::string path;
  } const cases[] = {
      {"no image", nullptr, Scratch("none.png")},
      {"a folder that does not exist", image, Scratch("missing-folder/picture.png")},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(PngFile::Save(c.image, c.path)) << c.what;
    // A nonzero result from access means the path does not exist, so a failed save must leave no
    // partial file behind.
    EXPECT_NE(access(c.path.c_str(), F_OK), 0) << c.what << ": no file is left";
  }
  cairo_surface_destroy(image);
}

}  // namespace
