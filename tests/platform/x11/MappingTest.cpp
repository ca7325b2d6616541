// Windows reach the display: they map with what was painted, in the role that
// decides how they are mapped, and follow the layer's moves and z-order.
#include <gtest/gtest.h>

#include "testing/driver/GuiThread.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/x11/SmokeWindow.h"

namespace {

using platform::headless::GuiThread;
using x11test::SmokeSpec;
using x11test::SmokeWindow;
using x11test::TestDisplay;

// Screen pixels are read as 0xRRGGBB, while RGB() builds a COLORREF in the other byte order, so a
// window painted RGB(0, 0, 255) reads back as kBlue.
const uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// One window role: its styles, whether it gets an owner window, and whether its native window is
// expected to bypass the window manager with override-redirect.
struct RoleCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  bool owned;
  bool overrideRedirect;
};

class RoleTest : public testing::TestWithParam<RoleCase> {};

// Each case paints a blue window and waits for that colour at the centre of its rect (280, 210 is
// midway in 200..360 by 150..270). It checks the native window's override-redirect flag against
// the case, then checks that destroying the window leaves it unviewable.
TEST_P(RoleTest, MapsWithItsPictureAndRole) {
  const RoleCase& c = GetParam();
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  HWND window = nullptr;
  gui.Call([&] {
    SmokeSpec spec;
    spec.rect = RECT{200, 150, 360, 270};
    spec.style = c.style;
    spec.exStyle = c.exStyle;
    spec.colour = RGB(0, 0, 255);
    spec.owner = c.owned ? SmokeWindow::CreateOwner(false) : nullptr;
    window = SmokeWindow::Show(spec);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(280, 210, kBlue)) << c.name << ": the painted colour never showed";
  display.SaveScreen(std::string("role-") + c.name);
  const unsigned long native = TestDisplay::NativeWindow(window);
  ASSERT_NE(native, 0u);
  EXPECT_EQ(display.OverrideRedirect(native), c.overrideRedirect) << c.name;
  gui.Call([&] { DestroyWindow(window); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_FALSE(display.Viewable(native));
}

// Menus (tool window, topmost, owned) and no-activate popups expect override-redirect; plain and
// owned popups go through the window manager. The name generator uses each case's name as the
// test's suffix, so names must stay unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Roles, RoleTest,
                         testing::Values(RoleCase{"plain_popup", WS_POPUP, 0, false, false},
                                         RoleCase{"owned_dialog", WS_POPUP, 0, true, false},
                                         RoleCase{"menu", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, true, true},
                                         RoleCase{"no_activate", WS_POPUP, WS_EX_NOACTIVATE, false, true}),
                         [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

// Red covers 100..300 by 100..250 and blue covers 200..400 by 150..300. The point (250, 200) lies
// where they overlap and (120, 120) lies only in red, so the first check tests the stacking and
// the second tests the mapping.
TEST(Mapping, FollowsMovesAndZOrder) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  HWND red = nullptr, blue = nullptr;
  gui.Call([&] {
    SmokeSpec a;
    a.rect = RECT{100, 100, 300, 250};
    a.colour = RGB(255, 0, 0);
    red = SmokeWindow::Create(a);
    SmokeSpec b;
    b.rect = RECT{200, 150, 400, 300};
    b.colour = RGB(0, 0, 255);
    blue = SmokeWindow::Create(b);
    ShowWindow(red, SW_SHOWNOACTIVATE);
    ShowWindow(blue, SW_SHOWNOACTIVATE);
    UpdateWindow(red);
    UpdateWindow(blue);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(250, 200, kBlue)) << "the later window is on top";
  EXPECT_TRUE(display.WaitForPixel(120, 120, kRed));

  // Raising without moving, resizing or activating changes only the stacking, so the overlap point
  // must turn red.
  gui.Call([&] { SetWindowPos(red, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(250, 200, kRed)) << "raised over the other";

  // The new rect is 500..700 by 400..550, clear of blue, so (550, 450) is red and the old overlap
  // shows blue again.
  gui.Call([&] { MoveWindow(red, 500, 400, 200, 150, TRUE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(550, 450, kRed)) << "moved";
  EXPECT_TRUE(display.WaitForPixel(250, 200, kBlue)) << "uncovered what it left";
  display.SaveScreen("moves-and-zorder");
}

TEST(Mapping, WindowRegionCutsTheWindow) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  HWND back = nullptr, front = nullptr;
  gui.Call([&] {
    SmokeSpec b;
    b.rect = RECT{600, 100, 800, 300};
    b.colour = RGB(0, 255, 0);
    back = SmokeWindow::Create(b);
    SmokeSpec f;
    f.rect = RECT{600, 100, 800, 300};
    f.colour = RGB(255, 0, 0);
    front = SmokeWindow::Create(f);
    // The region is in window coordinates, so on screen it is 650..750 by 150..250. The point
    // (700, 200) falls inside it, and (610, 110) falls outside, where the green window behind
    // shows.
    SetWindowRgn(front, CreateRectRgn(50, 50, 150, 150), TRUE);
    ShowWindow(back, SW_SHOWNOACTIVATE);
    ShowWindow(front, SW_SHOWNOACTIVATE);
    UpdateWindow(back);
    UpdateWindow(front);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(700, 200, kRed)) << "inside the region";
  EXPECT_TRUE(display.WaitForPixel(610, 110, kGreen)) << "outside the region the window below shows";
  (void)back;
}

TEST(Mapping, OpacityIsPublishedForTheCompositor) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  HWND window = nullptr;
  gui.Call([&] {
    SmokeSpec spec;
    spec.exStyle = WS_EX_LAYERED;
    window = SmokeWindow::Create(spec);
    SetLayeredWindowAttributes(window, 0, 128, LWA_ALPHA);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const unsigned long native = TestDisplay::NativeWindow(window);
  const std::vector<long> opacity = display.CardinalProperty(native, "_NET_WM_WINDOW_OPACITY");
  ASSERT_EQ(opacity.size(), 1u);
  // _NET_WM_WINDOW_OPACITY is a 32-bit cardinal with 0xFFFFFFFF as opaque; alpha 128 repeated in
  // each byte gives 0x80808080.
  EXPECT_EQ(uint32_t(opacity[0]), 0x80808080u) << "128 of 255, scaled to the full 32 bits";
  // Full alpha is expected to remove the property rather than set it to 0xFFFFFFFF.
  gui.Call([&] { SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.CardinalProperty(native, "_NET_WM_WINDOW_OPACITY").empty()) << "opaque again: no property";
}

}  // namespace

namespace {

TEST(Mapping, MonitorsComeFromTheDisplay) {
  // The suite's Xvfb screen is 1280 x 1024; a window manager may take some for panels.
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // The point (10, 10) lies on the primary monitor. rcMonitor must be the whole screen; rcWork may
  // shrink for panels but must stay inside it and not be empty.
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTOPRIMARY), &info));
  EXPECT_EQ(info.rcMonitor.left, 0);
  EXPECT_EQ(info.rcMonitor.top, 0);
  EXPECT_EQ(info.rcMonitor.right, 1280);
  EXPECT_EQ(info.rcMonitor.bottom, 1024);
  EXPECT_TRUE(info.dwFlags & MONITORINFOF_PRIMARY);
  EXPECT_GE(info.rcWork.left, info.rcMonitor.left);
  EXPECT_LE(info.rcWork.right, info.rcMonitor.right);
  EXPECT_LT(info.rcWork.top, info.rcWork.bottom);
}

}  // namespace
