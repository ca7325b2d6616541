// The headless backend on its own: surfaces, pictures, stacking, the clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/registry/BackendRegistry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/VirtualClock.h"
#include "platform/base/time/Clock.h"

namespace {

using platform::backend::SurfaceDesc;
using platform::headless::HeadlessBackend;

// Returns an ARGB32 image, owned by the caller, with every pixel set to `pixel`. Rows are reached
// through the stride, which may exceed width times 4. mark_dirty tells cairo that its data was
// written directly.
cairo_surface_t* Filled(int width, int height, uint32_t pixel) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* data = cairo_image_surface_get_data(image);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(image));
    for (int x = 0; x < width; ++x) row[x] = pixel;
  }
  cairo_surface_mark_dirty(image);
  return image;
}

// Reads pixel (0, 0) as one packed 32-bit value, the same way Filled wrote it.
uint32_t FirstPixel(cairo_surface_t* image) { return *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image)); }

// One table row: whether the present is layered, the value presented, and the value CopyImage is
// expected to return.
struct PresentCase {
  bool perPixelAlpha;
  uint32_t presented;
  uint32_t readBack;
};

class Presenting : public ::testing::TestWithParam<PresentCase> {};

// The table expects a non-layered present to force alpha to 0xFF and keep the colour bytes. So
// 0x80402010 reads back as 0xFF402010, and fully transparent 0 reads back as opaque black
// 0xFF000000. A layered present returns 0x80402010 unchanged.
TEST_P(Presenting, OnlyLayeredPicturesKeepTheirAlpha) {
  HeadlessBackend backend;
  SurfaceDesc desc;
  desc.hwnd = HWND(0x1000);
  desc.rect = RECT{0, 0, 4, 4};
  const auto id = backend.CreateSurface(desc);
  cairo_surface_t* image = Filled(4, 4, GetParam().presented);
  backend.Present(id, image, GetParam().perPixelAlpha, nullptr);
  cairo_surface_destroy(image);  // the backend keeps its own copy
  // The copy is looked up by the descriptor's HWND rather than by the surface id, and the test
  // destroys it afterwards.
  cairo_surface_t* copy = backend.CopyImage(desc.hwnd);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(FirstPixel(copy), GetParam().readBack);
  cairo_surface_destroy(copy);
}

INSTANTIATE_TEST_SUITE_P(Table, Presenting,
                         ::testing::Values(PresentCase{false, 0x80402010u, 0xFF402010u},
                                           PresentCase{true, 0x80402010u, 0x80402010u},
                                           PresentCase{false, 0x00000000u, 0xFF000000u}));

// The backend writes each picture over the last one of the same size: every present
// still shows exactly its own picture, with the alpha rule of its own call.
TEST(HeadlessBackend, EachPresentShowsItsOwnPicture) {
  HeadlessBackend backend;
  SurfaceDesc desc;
  desc.hwnd = HWND(0x1800);
  const auto id = backend.CreateSurface(desc);
  struct Step {
    int width, height;
    uint32_t presented;
    bool perPixelAlpha;
    uint32_t readBack;
  } steps[] = {
      {4, 3, 0x80402010u, true, 0x80402010u},
      {4, 3, 0x80402010u, false, 0xFF402010u},
      {4, 3, 0x40102030u, true, 0x40102030u},
      {6, 2, 0x00000000u, false, 0xFF000000u},
      {6, 2, 0x20000000u, true, 0x20000000u},
  };
  // The steps switch alpha mode at one size and then change from 4x3 to 6x2. Checking both the
  // first and the last pixel would therefore show anything left from the previous picture.
  for (const Step& step : steps) {
    cairo_surface_t* image = Filled(step.width, step.height, step.presented);
    backend.Present(id, image, step.perPixelAlpha, nullptr);
    cairo_surface_destroy(image);
    cairo_surface_t* copy = backend.CopyImage(desc.hwnd);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(copy), step.width);
    EXPECT_EQ(cairo_image_surface_get_height(copy), step.height);
    const unsigned char* data = cairo_image_surface_get_data(copy);
    // `last` is the bottom-right pixel, found on row height-1 through the stride at column
    // width-1: (3, 2) for the 4x3 steps and (5, 1) for 6x2.
    const auto* last = reinterpret_cast<const uint32_t*>(data + (step.height - 1) * cairo_image_surface_get_stride(copy));
    EXPECT_EQ(FirstPixel(copy), step.readBack) << std::hex << step.presented;
    EXPECT_EQ(last[step.width - 1], step.readBack) << std::hex << step.presented;
    cairo_surface_destroy(copy);
  }
}

// The window layer names where it painted since the last present: the rest of the kept
// picture stays as it was, as on a screen, so a window test sees a part the layer forgot
// to name. A new size, a change of alpha or no region at all takes the whole picture.
TEST(HeadlessBackend, APresentTakesWhatWasPaintedAndAllOfANewSizeOrAlpha) {
  HeadlessBackend backend;
  SurfaceDesc desc;
  desc.hwnd = HWND(0x1C00);
  const auto id = backend.CreateSurface(desc);
  const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, green = 0xFF00FF00u;
  struct Step {
    const char* what;
    int width;
    uint32_t presented;
    bool perPixelAlpha;
    bool wholeRegion;  // null: anywhere
    std::vector<RECT> painted;
    uint32_t atCorner, atPainted;  // read back at (0, 0) and at (2, 1)
  } steps[] = {
      {"the first picture, with nothing said painted", 4, red, false, false, {}, red, red},
      {"a painted pixel", 4, blue, false, false, {RECT{2, 1, 3, 2}}, red, blue},
      {"two painted rectangles", 4, green, false, false, {RECT{0, 0, 1, 1}, RECT{2, 1, 4, 3}}, green, green},
      {"nothing painted", 4, red, false, false, {}, green, green},
      {"anywhere", 4, blue, false, true, {}, blue, blue},
      {"layered now", 4, red, true, false, {}, red, red},
      {"a new size", 5, green, true, false, {}, green, green},
  };
  // Trace: step 1 is the first picture, so it is taken whole despite an empty region. Step 2 names
  // only (2, 1), which turns blue while the corner stays red. Step 3's two rectangles cover both
  // probes, making them green. Step 4 names nothing, so green stays. Step 5 passes null, turning
  // all blue. Steps 6 and 7 change alpha and size, so each is taken whole.
  for (const Step& step : steps) {
    cairo_surface_t* image = Filled(step.width, 3, step.presented);
    pixman_region32_t painted;
    pixman_region32_init(&painted);
    for (const RECT& r : step.painted) {
      // pixman takes x, y, width and height, so each RECT becomes its extents: RECT{2, 1, 3, 2} is
      // a 1x1 box at (2, 1).
      pixman_region32_union_rect(&painted, &painted, r.left, r.top, unsigned(r.right - r.left),
                                 unsigned(r.bottom - r.top));
    }
    // A step that lists no rectangles still passes an initialized, empty region unless wholeRegion
    // asks for null.
    backend.Present(id, image, step.perPixelAlpha, step.wholeRegion ? nullptr : &painted);
    pixman_region32_fini(&painted);
    cairo_surface_destroy(image);
    cairo_surface_t* copy = backend.CopyImage(desc.hwnd);
    ASSERT_NE(copy, nullptr) << step.what;
    EXPECT_EQ(cairo_image_surface_get_width(copy), step.width) << step.what;
    const unsigned char* data = cairo_image_surface_get_data(copy);
    // One stride into the data is row y = 1, so row[2] is the probed pixel (2, 1).
    const auto* row = reinterpret_cast<const uint32_t*>(data + cairo_image_surface_get_stride(copy));
    EXPECT_EQ(FirstPixel(copy), step.atCorner) << step.what;
    EXPECT_EQ(row[2], step.atPainted) << step.what;
    cairo_surface_destroy(copy);
  }
}

TEST(HeadlessBackend, SavesPicturesAsPngAndTracksStacking) {
  HeadlessBackend backend;
  SurfaceDesc a, b;
  a.hwnd = HWND(0x2000);
  b.hwnd = HWND(0x3000);
  const auto ia = backend.CreateSurface(a);
  const auto ib = backend.CreateSurface(b);
  // StackingOrder lists windows from the top down. b, created last, comes first, and Restack({ia,
  // ib}) then puts a on top.
  EXPECT_EQ(backend.StackingOrder(), (std::vector<HWND>{b.hwnd, a.hwnd})) << "new surfaces go on top";
  backend.Restack({ia, ib});
  EXPECT_EQ(backend.StackingOrder(), (std::vector<HWND>{a.hwnd, b.hwnd}));
  // Named after the process: the same test may run in another build's run at once.
  const std::string prefix = ::testing::TempDir() + "headless-" + std::to_string(getpid());
  // Saving fails while the surface has had no picture presented.
  EXPECT_FALSE(backend.SaveImagePng(a.hwnd, prefix + "-never.png")) << "nothing presented yet";
  cairo_surface_t* image = Filled(3, 2, 0xFF00FF00u);
  backend.Present(ia, image, false, nullptr);
  cairo_surface_destroy(image);
  const std::string path = prefix + "-surface.png";
  ASSERT_TRUE(backend.SaveImagePng(a.hwnd, path));
  // The PNG is read back with cairo, and the opaque green pixel and width 3 are checked after the
  // round trip.
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(loaded), 3);
  EXPECT_EQ(FirstPixel(loaded), 0xFF00FF00u);
  cairo_surface_destroy(loaded);
  std::remove(path.c_str());
  // After DestroySurface, Surface(a.hwnd) finds nothing for that window.
  backend.DestroySurface(ia);
  EXPECT_FALSE(backend.Surface(a.hwnd).has_value());
}

TEST(HeadlessBackend, DefaultScreenAndVirtualClock) {
  // The default layout is one 1920x1080 monitor whose work area ends at 1040, leaving 40 rows at
  // the bottom.
  const auto monitors = HeadlessBackend::DefaultMonitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].bounds.right, 1920);
  EXPECT_EQ(monitors[0].bounds.bottom, 1080);
  EXPECT_EQ(monitors[0].work.bottom, 1040);
  HeadlessBackend backend;
  const uint64_t before = platform::ClockMilliseconds();
  // Advancing the virtual clock by 8000 ms moves ClockMilliseconds and GetTickCount by exactly
  // that. GetTickCount is compared as a DWORD, so it wraps like the truncated sum.
  platform::headless::VirtualClock::Advance(8000);
  EXPECT_EQ(platform::ClockMilliseconds(), before + 8000);
  EXPECT_EQ(GetTickCount(), DWORD(before + 8000));
}

TEST(BackendRegistry, TheTestRunnerAsksForHeadless) {
  EXPECT_EQ(platform::backend::BackendRegistry::RequestedName(), "headless");
  std::string error;
  // Active fills `error` when it returns null, and the assertion message prints it.
  ASSERT_NE(platform::backend::BackendRegistry::Active(&error), nullptr) << error;
  EXPECT_TRUE(platform::backend::BackendRegistry::Active()->ClockIsVirtual());
}

}  // namespace
