// Layered windows with and without a compositing manager: translucency where one
// runs, and never black where none does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "testing/driver/GuiThread.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/x11/SmokeWindow.h"

namespace {

using platform::headless::GuiThread;
using x11test::SmokeSpec;
using x11test::SmokeWindow;
using x11test::TestDisplay;

const uint32_t kBlue = 0x0000FF, kRed = 0xFF0000;

bool CompositorExpected() {
  const char* mode = std::getenv("X11_SMOKE_MODE");
  return mode && std::strcmp(mode, "compositor") == 0;
}

// An opaque blue window with a layered window over it: half-transparent red, with a
// fully transparent strip of 50 pixels on its left.
class LayeredTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    if (CompositorExpected()) {
      ASSERT_TRUE(TestDisplay::WaitUntil([this] { return display_.CompositorRunning(); }))
          << "xcompmgr never took _NET_WM_CM_S0";
    }
    gui_.Call([this] {
      SmokeSpec back;
      back.rect = RECT{300, 600, 600, 800};
      back.colour = RGB(0, 0, 255);
      backdrop_ = SmokeWindow::Create(back);
      ShowWindow(backdrop_, SW_SHOWNOACTIVATE);
      UpdateWindow(backdrop_);
      SmokeSpec top;
      top.rect = RECT{350, 650, 550, 750};
      top.exStyle = WS_EX_LAYERED;
      layered_ = SmokeWindow::Create(top);
      SmokeWindow::ShowLayered(layered_, 200, 100, 0x80800000u, 50);
      ShowWindow(layered_, SW_SHOWNOACTIVATE);
    });
    ASSERT_TRUE(TestDisplay::FlushBackend());
  }

  TestDisplay display_;
  GuiThread gui_;
  HWND backdrop_ = nullptr;
  HWND layered_ = nullptr;
};

TEST_F(LayeredTest, CompositorShowsTranslucency) {
  if (!display_.CompositorRunning()) GTEST_SKIP() << "no compositing manager on this display";
  // Half red over blue, and the transparent strip shows the blue below.
  EXPECT_TRUE(display_.WaitForPixel(500, 700, 0x80007F, 3)) << std::hex << display_.ScreenPixel(500, 700);
  EXPECT_TRUE(display_.WaitForPixel(370, 700, kBlue, 3)) << std::hex << display_.ScreenPixel(370, 700);
  display_.SaveScreen("layered-composited");
}

TEST_F(LayeredTest, WithoutCompositorNothingIsBlack) {
  if (display_.CompositorRunning()) GTEST_SKIP() << "a compositing manager runs on this display";
  // The translucent part shows its own colour, the transparent strip is cut away.
  EXPECT_TRUE(display_.WaitForPixel(500, 700, kRed, 3)) << std::hex << display_.ScreenPixel(500, 700);
  EXPECT_TRUE(display_.WaitForPixel(370, 700, kBlue)) << std::hex << display_.ScreenPixel(370, 700);
  display_.SaveScreen("layered-plain");
}

// The shade's way: one opacity for the whole window (the toast's too). Over a compositor
// it blends; without one the backend lays the picture over the screen it covers, so the
// window below shows through, darkened, instead of being hidden.
TEST_F(LayeredTest, AWindowOfOneOpacityShowsTheWindowUnderIt) {
  HWND shade = nullptr;
  gui_.Call([&] {
    SmokeSpec spec;
    spec.rect = RECT{250, 550, 650, 850};
    spec.colour = RGB(255, 0, 0);
    shade = SmokeWindow::ShowOfOneOpacity(spec, 128);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  // Half red over the blue window, and over the bare root where the blue one is not.
  EXPECT_TRUE(display_.WaitForPixel(320, 620, 0x80007F, 3)) << std::hex << display_.ScreenPixel(320, 620);
  EXPECT_NE(display_.ScreenPixel(270, 570), kRed) << "the root under the window shows through too";
  display_.SaveScreen("one-opacity");
  // Hidden and shown again over what has changed under it, it shows that.
  HWND green = nullptr;
  gui_.Call([&] {
    ShowWindow(shade, SW_HIDE);
    SmokeSpec spec;
    spec.rect = RECT{300, 600, 400, 700};
    spec.colour = RGB(0, 255, 0);
    green = SmokeWindow::Create(spec);
    ShowWindow(green, SW_SHOWNOACTIVATE);
    UpdateWindow(green);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display_.WaitForPixel(320, 620, 0x00FF00)) << "the green window shows";
  gui_.Call([&] {
    SetWindowPos(shade, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display_.WaitForPixel(320, 620, 0x807F00, 3)) << std::hex << display_.ScreenPixel(320, 620);
  EXPECT_TRUE(display_.WaitForPixel(580, 780, 0x80007F, 3)) << std::hex << display_.ScreenPixel(580, 780);
  gui_.Call([&] {
    DestroyWindow(green);
    DestroyWindow(shade);
  });
}

// The frame's clock goes on under the shade while a dialog is up: a window under a
// window of one opacity that paints anew shows its new picture through it, and the part
// it did not paint stays as it was.
TEST_F(LayeredTest, AWindowPaintingUnderTheShadeShowsItsNewPictureThroughIt) {
  COLORREF colour = RGB(0, 0, 255);
  HWND clock = nullptr, shade = nullptr;
  gui_.Call([&] {
    SmokeSpec spec;
    spec.rect = RECT{700, 600, 900, 800};
    spec.hook = [&colour](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH brush = CreateSolidBrush(colour);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    };
    clock = SmokeWindow::Show(spec);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display_.WaitForPixel(720, 620, 0x0000FF)) << "the clock's window shows";
  gui_.Call([&] {
    // Shown as the shade is, active, so that a window manager stacks it on top.
    SmokeSpec over;
    over.rect = RECT{650, 550, 950, 850};
    over.colour = RGB(255, 0, 0);
    shade = SmokeWindow::ShowOfOneOpacity(over, 128, SW_SHOWNORMAL);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display_.WaitForPixel(720, 620, 0x80007F, 3)) << std::hex << display_.ScreenPixel(720, 620);
  gui_.Call([&] {
    colour = RGB(0, 255, 0);
    RECT top = {0, 0, 200, 100};
    InvalidateRect(clock, &top, FALSE);
    UpdateWindow(clock);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display_.WaitForPixel(720, 620, 0x807F00, 3)) << "the part painted anew: " << std::hex
                                                             << display_.ScreenPixel(720, 620);
  EXPECT_TRUE(display_.WaitForPixel(720, 780, 0x80007F, 3)) << "the part left as it was: " << std::hex
                                                             << display_.ScreenPixel(720, 780);
  display_.SaveScreen("painting-under-shade");
  gui_.Call([&] {
    DestroyWindow(shade);
    DestroyWindow(clock);
  });
}

// A menu item opens a dialog: the shade opens over the frame while the menu is still
// up, and the menu closes after. The shade shows the frame under it, not the menu.
TEST_F(LayeredTest, AMenuClosedAsTheShadeOpensLeavesNoTraceUnderIt) {
  HWND menu = nullptr, shade = nullptr;
  gui_.Call([&] {
    SmokeSpec m;
    m.rect = RECT{310, 610, 340, 640};
    m.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    m.colour = RGB(0, 255, 0);
    m.owner = backdrop_;
    menu = SmokeWindow::Create(m);
    ShowWindow(menu, SW_SHOWNOACTIVATE);
    UpdateWindow(menu);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display_.WaitForPixel(325, 625, 0x00FF00)) << "the menu shows";
  gui_.Call([&] {
    SmokeSpec spec;
    spec.rect = RECT{300, 600, 600, 800};
    spec.colour = RGB(255, 0, 0);
    shade = SmokeWindow::ShowOfOneOpacity(spec, 128);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  gui_.Call([&] { ShowWindow(menu, SW_HIDE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display_.WaitForPixel(320, 620, 0x80007F, 3)) << std::hex << display_.ScreenPixel(320, 620);
  EXPECT_TRUE(display_.WaitForPixel(325, 625, 0x80007F, 3)) << "where the menu was: " << std::hex
                                                             << display_.ScreenPixel(325, 625);
  display_.SaveScreen("menu-closed-under-shade");
  gui_.Call([&] {
    DestroyWindow(shade);
    DestroyWindow(menu);
  });
}

TEST_F(LayeredTest, ShadowsShowOnlyWithACompositor) {
  HWND shadow = nullptr;
  gui_.Call([&] {
    SmokeSpec spec;
    spec.rect = RECT{340, 640, 560, 760};
    spec.exStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    spec.owner = layered_;
    shadow = SmokeWindow::Create(spec);
    SmokeWindow::ShowLayered(shadow, 220, 120, 0x40000000u, 0);
    ShowWindow(shadow, SW_SHOWNA);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const unsigned long native = TestDisplay::NativeWindow(shadow);
  ASSERT_NE(native, 0u);
  EXPECT_TRUE(display_.OverrideRedirect(native));
  if (display_.CompositorRunning()) {
    EXPECT_TRUE(TestDisplay::WaitUntil([&] { return display_.Viewable(native); })) << "shown over a compositor";
  } else {
    EXPECT_FALSE(display_.Viewable(native)) << "a shadow without a compositor would be a black frame";
  }
}

}  // namespace
