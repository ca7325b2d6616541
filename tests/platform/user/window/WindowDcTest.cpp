// Device contexts the window layer hands out: the screen's, and the clip region an
// application has selected (none until it selects one).
#include <gtest/gtest.h>

#include <functional>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/TraceWindow.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using test::TraceWindow;
using test::WindowSpec;

// Both a null window and the desktop window yield a screen DC with 32 bits per pixel, 96 logical
// pixels per inch and no selected clip, and ReleaseDC answers 1 for each.
TEST(ScreenDc, TheDesktopsIsTheScreensLikeNoWindowAtAll) {
  TestDriver driver;
  GuiThread gui;
  gui.Call([&] {
    for (HWND window : {HWND(nullptr), GetDesktopWindow()}) {
      HDC hdc = GetDC(window);
      ASSERT_NE(hdc, nullptr);
      EXPECT_EQ(GetObjectType(hdc), DWORD(OBJ_DC));
      EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), 32);
      EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
      // GetClipRgn fills a region the caller already owns, so a 1 x 1 region is made before the
      // call and deleted after it; an answer of 0 means no clip was selected.
      HRGN region = CreateRectRgn(0, 0, 1, 1);
      EXPECT_EQ(GetClipRgn(hdc, region), 0);
      DeleteObject(region);
      EXPECT_EQ(ReleaseDC(window, hdc), 1);
    }
  });
}

struct ClipCase {
  const char* what;
  std::function<void(HDC)> clip;  // what the application does to the DC
  int answer;                     // GetClipRgn's
  RECT box;                       // of the region read, when there is one
};

// Lets gtest print a failing parameter by its description.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.what; }

class SelectedClip : public test::TracedCaseTest<ClipCase> {};

// A window of 100 x 80 with an update region of (10, 10)-(50, 40) to paint.
TEST_P(SelectedClip, IsNoneUntilTheApplicationSelectsOne) {
  const ClipCase& c = GetParam();
  gui.Call([&] {
    HWND w = TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 80}});
    // Painting once first takes up whatever creation left to paint, so the update region that
    // BeginPaint gets is just the rectangle invalidated next.
    UpdateWindow(w);
    RECT dirty{10, 10, 50, 40};
    InvalidateRect(w, &dirty, FALSE);
    HDC window = GetDC(w);
    PAINTSTRUCT ps;
    HDC painting = BeginPaint(w, &ps);
    HDC memory = CreateCompatibleDC(nullptr);
    // The same case runs on a window DC, a paint DC and a memory DC. Even the paint DC, which is
    // limited to the dirty rectangle, reports no clip of its own until the case selects one.
    for (HDC hdc : {window, painting, memory}) {
      c.clip(hdc);
      HRGN region = CreateRectRgn(0, 0, 1, 1);
      EXPECT_EQ(GetClipRgn(hdc, region), c.answer);
      RECT box{};
      GetRgnBox(region, &box);
      const RECT expected = c.answer ? c.box : RECT{0, 0, 1, 1};  // untouched without a clip
      EXPECT_EQ(box.left, expected.left);
      EXPECT_EQ(box.top, expected.top);
      EXPECT_EQ(box.right, expected.right);
      EXPECT_EQ(box.bottom, expected.bottom);
      DeleteObject(region);
    }
    // Released in the reverse order of acquisition.
    DeleteDC(memory);
    EndPaint(w, &ps);
    ReleaseDC(w, window);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectedClip,
    ::testing::Values(ClipCase{"as handed out", [](HDC) {}, 0, {}},
                      ClipCase{"a region selected", [](HDC hdc) {
                                 // Deleting the region right after selecting it still leaves the
                                 // DC clipped to (5, 6)-(30, 20), so the DC holds a clip of its
                                 // own rather than the deleted region.
                                 HRGN r = CreateRectRgn(5, 6, 30, 20);
                                 SelectClipRgn(hdc, r);
                                 DeleteObject(r);
                               },
                               1, {5, 6, 30, 20}},
                      ClipCase{"a rectangle intersected", [](HDC hdc) { IntersectClipRect(hdc, 2, 3, 40, 30); }, 1,
                               {2, 3, 40, 30}},
                      ClipCase{"selected and then taken away", [](HDC hdc) {
                                 // Selecting a null region removes the clip the intersection made,
                                 // so GetClipRgn answers 0.
                                 IntersectClipRect(hdc, 2, 3, 40, 30);
                                 SelectClipRgn(hdc, nullptr);
                               },
                               0, {}},
                      ClipCase{"selected inside a saved state that is restored", [](HDC hdc) {
                                 // RestoreDC brings back the saved state, which had no clip, and
                                 // this drops the intersection made after the save.
                                 const int saved = SaveDC(hdc);
                                 IntersectClipRect(hdc, 2, 3, 40, 30);
                                 RestoreDC(hdc, saved);
                               },
                               0, {}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
