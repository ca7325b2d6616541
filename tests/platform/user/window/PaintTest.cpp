// Update regions, painting into the presented picture, child composition, layered
// windows and window shapes.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/PresentedImage.h"
#include "tests/platform/user/support/TracedTest.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::headless::TestDriver;
using test::TraceWindow;
using test::WindowSpec;
typedef std::vector<std::string> Lines;

using Painting = test::TracedTest;

// A 100 x 100 frame painted red, with a blue child at (20, 30)-(60, 50); the frame and the child.
std::pair<HWND, HWND> RedFrameWithBlueChild(test::Trace& trace) {
  // WS_CLIPCHILDREN keeps the frame's red fill out of the child's area.
  WindowSpec frameSpec{"frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, {0, 0, 100, 100}};
  frameSpec.hook = TraceWindow::PaintWith(RGB(255, 0, 0));
  HWND frame = TraceWindow::Create(trace, frameSpec);
  // The rectangle reads left, top, right, bottom in the frame's client coordinates, giving a 40 x
  // 20 child.
  WindowSpec childSpec{"child", WS_CHILD | WS_VISIBLE, 0, {20, 30, 60, 50}, frame};
  childSpec.hook = TraceWindow::PaintWith(RGB(0, 0, 255));
  return {frame, TraceWindow::Create(trace, childSpec)};
}

TEST_F(Painting, UpdateRegionAccumulatesAndBeginPaintValidates) {
  gui.Call([&] {
    HWND w = TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP, 0, {0, 0, 100, 100}});
    RECT r;
    // A fresh window that is not visible has no update region yet.
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    RECT a{10, 10, 20, 20}, b{50, 40, 60, 70};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    // The update rectangle is the bounding box of both: (10,10)-(20,20) with (50,40)-(60,70) gives
    // (10,10)-(60,70).
    EXPECT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 70);
    PAINTSTRUCT ps;
    EXPECT_NE(BeginPaint(w, &ps), nullptr);
    EXPECT_EQ(ps.rcPaint.right, 60);
    EndPaint(w, &ps);
    // BeginPaint and EndPaint validated the whole region.
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    EXPECT_FALSE(InvalidateRect(nullptr, nullptr, FALSE)) << "a null window invalidates nothing";
  });
}

TEST_F(Painting, ChildWindowsAreComposedIntoTheTopLevelPicture) {
  HWND frame = nullptr;
  gui.Call([&] { frame = RedFrameWithBlueChild(trace).first; });
  ASSERT_TRUE(driver.WaitIdle());
  // Pixels read as 0xAARRGGBB. The right and bottom edges are exclusive: (59,49) is the child's
  // last pixel and (60,50) is frame red again.
  EXPECT_EQ(test::PresentedImage(driver, frame).At(5, 5), 0xFFFF0000u);
  EXPECT_EQ(test::PresentedImage(driver, frame).At(25, 35), 0xFF0000FFu);
  EXPECT_EQ(test::PresentedImage(driver, frame).At(59, 49), 0xFF0000FFu);
  EXPECT_EQ(test::PresentedImage(driver, frame).At(60, 50), 0xFFFF0000u);
}

// A present hands the backend only what was drawn since the last one, and the backend
// keeps the rest: what a device context still held has drawn goes with the next present of
// any window of the picture, before and after such a present, and small paints side by
// side both show.
TEST_F(Painting, WhatAHeldDcDrewGoesWithTheNextPresentOfAnyWindowOfThePicture) {
  HWND frame = nullptr, child = nullptr;
  gui.Call([&] { std::tie(frame, child) = RedFrameWithBlueChild(trace); });
  ASSERT_TRUE(driver.WaitIdle());
  // The brush is deleted after each fill, so the repeated fills below keep no GDI objects alive.
  const auto fill = [](HDC hdc, RECT area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &area, brush);
    DeleteObject(brush);
  };
  // UpdateWindow paints the child at once, which produces a present of the child only.
  const auto repaintChild = [&] {
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(child);
  };
  // Reads a fresh copy of the frame's presented picture on each call.
  const auto at = [&](int x, int y) { return test::PresentedImage(driver, frame).At(x, y); };
  const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, yellow = 0xFFFFFF00u;
  HDC held = nullptr;
  gui.Call([&] {
    // Held until the final Call, across both child presents.
    held = GetDC(frame);
    fill(held, RECT{5, 5, 15, 15}, RGB(0, 255, 0));
    repaintChild();
  });
  EXPECT_EQ(at(10, 10), green) << "drawn before another window presented";
  // (40,40) lies inside the child's (20,30)-(60,50), so it is blue.
  EXPECT_EQ(at(40, 40), 0xFF0000FFu) << "the window that presented";
  gui.Call([&] {
    fill(held, RECT{80, 80, 90, 90}, RGB(255, 255, 0));
    repaintChild();
  });
  EXPECT_EQ(at(85, 85), yellow) << "drawn after that present, the DC still held";
  gui.Call([&] {
    ReleaseDC(frame, held);
    // Two adjacent 2 x 2 squares, each drawn through its own DC. Pixel 71 falls in the first and
    // 73 in the second; 74 lies past both exclusive right edges, so it stays red.
    for (const auto& [area, colour] : {std::pair{RECT{70, 10, 72, 12}, RGB(0, 255, 0)},
                                       std::pair{RECT{72, 10, 74, 12}, RGB(255, 255, 0)}}) {
      HDC hdc = GetDC(frame);
      fill(hdc, area, colour);
      ReleaseDC(frame, hdc);
    }
  });
  EXPECT_EQ(at(71, 11), green);
  EXPECT_EQ(at(73, 11), yellow);
  EXPECT_EQ(at(74, 11), red);
  EXPECT_EQ(at(10, 10), green) << "kept from before";
}

TEST_F(Painting, LayeredPictureKeepsAlphaAndOpacityIsStored) {
  HWND w = nullptr;
  gui.Call([&] {
    w = TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP | WS_VISIBLE, 0, {0, 0, 40, 40}});
    SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) | WS_EX_LAYERED);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 40;
    // A negative height makes the bitmap top-down, so index i lies in row i / 40 from the top.
    bmi.bmiHeader.biHeight = -40;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    // The first 800 pixels fill rows 0 to 19; rows 20 to 39 have alpha 0.
    for (int i = 0; i < 40 * 40; ++i) pixels[i] = i < 40 * 20 ? 0x80400000u : 0u;  // half-transparent red, then clear
    HGDIOBJ old = SelectObject(memory, bitmap);
    // `dst` places the window on the screen at (300, 200), which the surface rectangle reports
    // below.
    POINT dst{300, 200}, src{0, 0};
    SIZE size{40, 40};
    // AC_SRC_ALPHA blends by each pixel's alpha, with the constant alpha left at 255.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(UpdateLayeredWindow(w, screen, &dst, &size, memory, &src, 0, &blend, ULW_ALPHA));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Stored apart from the per-pixel picture; the surface reports it as `opacity`.
    EXPECT_TRUE(SetLayeredWindowAttributes(w, 0, 150, LWA_ALPHA));
  });
  ASSERT_TRUE(driver.WaitIdle());
  // The presented pixel keeps the bitmap's value, alpha byte included.
  EXPECT_EQ(test::PresentedImage(driver, w).At(5, 5), 0x80400000u);
  auto surface = driver.Backend().Surface(w);
  ASSERT_TRUE(surface.has_value());
  EXPECT_TRUE(surface->perPixelAlpha);
  EXPECT_EQ(surface->opacity, 150);
  EXPECT_EQ(surface->rect.left, 300);
  // A fully transparent pixel of a layered picture lets the click through.
  EXPECT_EQ(WindowFromPoint(POINT{305, 205}), w);
  // Screen y 235 is row 35 of the window, in the alpha-0 half, so no window is found there; y 205
  // is row 5, in the half-transparent half.
  EXPECT_EQ(WindowFromPoint(POINT{305, 235}), nullptr);
}

using WindowShapes = test::TracedTest;

TEST_F(WindowShapes, RegionShapesHitTestingAndIsCopiedBack) {
  HWND w = nullptr;
  gui.Call([&] {
    w = TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP | WS_VISIBLE, 0, {100, 100, 200, 200}});
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    // No region has been set yet, so ERROR comes back and `probe` is left untouched.
    EXPECT_EQ(GetWindowRgn(w, probe), ERROR);
    // The region handle is handed to the window and is not deleted here; GetWindowRgn then copies
    // the shape into `probe`.
    EXPECT_TRUE(SetWindowRgn(w, CreateRectRgn(0, 0, 50, 100), TRUE));
    EXPECT_EQ(GetWindowRgn(w, probe), SIMPLEREGION);
    RECT box;
    GetRgnBox(probe, &box);
    EXPECT_EQ(box.right, 50);
    DeleteObject(probe);
  });
  // The region spans window x 0 to 50, which is screen x 100 to 150. So x 120 hits the window, and
  // x 170 falls outside the shape and finds no window.
  EXPECT_EQ(WindowFromPoint(POINT{120, 150}), w);
  EXPECT_EQ(WindowFromPoint(POINT{170, 150}), nullptr);
}

}  // namespace
