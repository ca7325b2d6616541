/*
 * Checks which pixels the line, polyline, rectangle, fill, frame, pixel and ellipse calls cover on
 * a DibCanvas, pixel by pixel where the shape is small. Each test selects a pen or brush, draws,
 * and compares canvas.At against opaque colour words. It then selects the previous object back
 * before deleting its own.
 */
#include <gtest/gtest.h>

#include "tests/platform/gdi/support/DibCanvas.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

struct LineCase {
  const char* what;
  POINT from, to;
  // Half-open, like RECT: left and top included, right and bottom excluded.
  RECT covered;  // exactly these pixels are drawn
};

TEST(LineTo, DrawsUpToButNotIncludingTheEndPoint) {
  const LineCase cases[] = {
      {"rightwards", {2, 3}, {8, 3}, {2, 3, 8, 4}},
      {"leftwards", {8, 3}, {2, 3}, {3, 3, 9, 4}},
      {"downwards", {4, 1}, {4, 7}, {4, 1, 5, 7}},
      {"upwards", {4, 7}, {4, 1}, {4, 2, 5, 8}},
  };
  for (const LineCase& c : cases) {
    DibCanvas canvas(12, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    POINT previous{};
    MoveToEx(canvas.dc(), c.from.x, c.from.y, &previous);
    // A new DC's current position is (0,0), which MoveToEx reports before moving.
    EXPECT_EQ(previous.x, 0) << c.what;
    ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
    // Every pixel is checked, so a stray pixel outside the line fails as well as a missing one.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) {
        bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
        ASSERT_EQ(canvas.At(x, y) == kRed, inside) << c.what << " at " << x << "," << y;
      }
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
}

TEST(Polyline, DrawsEverySegmentButTheLastPoint) {
  DibCanvas canvas(12, 12);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), pen);
  const POINT corner[] = {{2, 2}, {8, 2}, {8, 8}};
  ASSERT_TRUE(Polyline(canvas.dc(), corner, 3));
  for (int i = 2; i < 8; ++i) {
    EXPECT_EQ(canvas.At(i, 2), kRed) << "first segment " << i;
    EXPECT_EQ(canvas.At(8, i), kRed) << "second segment " << i;
  }
  EXPECT_EQ(canvas.At(8, 8), 0u);
  // Columns 2 to 7 of row 2 and rows 2 to 7 of column 8 make 12 pixels; the shared corner (8,2)
  // belongs to the second segment, and the end (8,8) is left out.
  EXPECT_EQ(canvas.CountNot(0, RECT{0, 0, 12, 12}), 12);
  EXPECT_FALSE(Polyline(canvas.dc(), corner, 1)) << "one point is no line";
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

TEST(Rectangle, PenFramesAndBrushFills) {
  DibCanvas canvas(12, 12);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
  // The pen frames columns 2 to 9 and rows 2 to 7; the brush fills inside the frame.
  ASSERT_TRUE(Rectangle(canvas.dc(), 2, 2, 10, 8));
  EXPECT_EQ(canvas.At(2, 2), kRed);
  EXPECT_EQ(canvas.At(9, 7), kRed);
  EXPECT_EQ(canvas.At(5, 2), kRed);
  EXPECT_EQ(canvas.At(3, 3), kBlue);
  EXPECT_EQ(canvas.At(8, 6), kBlue);
  EXPECT_EQ(canvas.At(10, 5), 0u);
  EXPECT_EQ(canvas.At(5, 8), 0u);
  // Without a pen the fill stops a pixel short.
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  canvas.Fill(0);
  // With the null pen the brush covers (2,2)-(9,7) only, so (9,6) stays empty.
  Rectangle(canvas.dc(), 2, 2, 10, 8);
  EXPECT_EQ(canvas.At(2, 2), kBlue);
  EXPECT_EQ(canvas.At(8, 6), kBlue);
  EXPECT_EQ(canvas.At(9, 6), 0u);
  SelectObject(canvas.dc(), oldPen);
  SelectObject(canvas.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(FillRect, SystemColourIndexAndFrame) {
  DibCanvas canvas(6, 6);
  RECT all{0, 0, 6, 6};
  // A small integer of COLOR_WINDOW + 1 in place of a brush stands for that system colour, white
  // in the default scheme.
  ASSERT_TRUE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1))));
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu);
  // The hollow brush paints nothing; a handle that is no brush fails.
  EXPECT_TRUE(FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu);
  HRGN notABrush = CreateRectRgn(0, 0, 1, 1);
  // A region handle passed as a brush makes FillRect fail.
  EXPECT_FALSE(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(notABrush)));
  DeleteObject(notABrush);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT inner{1, 1, 5, 5};
  // (1,1)-(5,5) is framed on columns 1 and 4 and rows 1 and 4, leaving (5,5) white.
  FrameRect(canvas.dc(), &inner, red);
  EXPECT_EQ(canvas.At(1, 1), kRed);
  EXPECT_EQ(canvas.At(4, 4), kRed);
  EXPECT_EQ(canvas.At(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu);
  // Each edge one pixel thick, on the rectangle's last row and column.
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(canvas.At(i, 1), kRed) << "top " << i;
    EXPECT_EQ(canvas.At(i, 4), kRed) << "bottom " << i;
    EXPECT_EQ(canvas.At(1, i), kRed) << "left " << i;
    EXPECT_EQ(canvas.At(4, i), kRed) << "right " << i;
  }
  EXPECT_EQ(canvas.At(2, 3), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.At(3, 2), 0xFFFFFFFFu);
  DeleteObject(red);
}

TEST(PixelsAndEllipses, ReadBackAndCoverage) {
  DibCanvas canvas(40, 40);
  // SetPixel returns the colour it set.
  EXPECT_EQ(SetPixel(canvas.dc(), 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 4), RGB(1, 2, 3));
  // x = 40 is just past the 40-pixel width, so GetPixel reports CLR_INVALID.
  EXPECT_EQ(GetPixel(canvas.dc(), 40, 0), CLR_INVALID);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc(), red);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Ellipse(canvas.dc(), 0, 0, 40, 40);
  int covered = canvas.CountNot(0, RECT{0, 0, 40, 40});
  // A radius-20 disc is about 1257 pixels; the coverage may differ by up to 8%, about 100 pixels.
  EXPECT_NEAR(covered, 3.14159 * 20 * 20, 3.14159 * 20 * 20 * 0.08);
  EXPECT_EQ(canvas.At(20, 20), kRed);
  EXPECT_EQ(canvas.At(0, 0), 0u);
  SelectObject(canvas.dc(), old);
  DeleteObject(red);
}

}  // namespace
