/*
 * Checks the rectangle helpers against tables of cases: emptiness, half-open point containment,
 * setting, moving and inflating, and the results of intersection, union and subtraction. Each row
 * goes through the call under test, and the whole resulting RECT is compared with the row's
 * expected value, so a call that fails must also leave the expected output.
 */
#include <gtest/gtest.h>

#include "platform/base/core/Rect.h"
#include "testing/base/RectValues.h"

namespace {

// Builds a RECT in left, top, right, bottom order, the same order as RECT's fields.
RECT R(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

TEST(Rect, Emptiness) {
  struct Case {
    RECT rect;
    bool empty;
  } cases[] = {
      {R(0, 0, 10, 10), false}, {R(0, 0, 0, 10), true},   {R(0, 0, 10, 0), true},
      {R(5, 5, 4, 10), true},   {R(-5, -5, -4, -4), false}, {R(0, 0, 1, 1), false},
  };
  // A rect is empty when right <= left or bottom <= top, so R(5, 5, 4, 10) is empty. The result is
  // compared as != FALSE because a true BOOL need not be 1.
  for (const Case& c : cases) EXPECT_EQ(IsRectEmpty(&c.rect) != FALSE, c.empty);
  // A null pointer counts as empty.
  EXPECT_TRUE(IsRectEmpty(nullptr));
}

// Left and top edges are inside and right and bottom edges are not: in R(10, 20, 30, 40), (29, 39)
// is inside and (30, 20) is outside.
TEST(Rect, PointInsideIsHalfOpen) {
  const RECT rect = R(10, 20, 30, 40);
  struct Case {
    POINT pt;
    bool inside;
  } cases[] = {
      {{10, 20}, true},  {{29, 39}, true},  {{30, 20}, false},
      {{10, 40}, false}, {{9, 25}, false},  {{15, 19}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PtInRect(&rect, c.pt) != FALSE, c.inside) << c.pt.x << "," << c.pt.y;
  }
  const RECT empty = R(5, 5, 5, 5);
  // An empty rect contains no point, not even its own corner.
  EXPECT_FALSE(PtInRect(&empty, POINT{5, 5}));
}

TEST(Rect, SettingMovingAndGrowing) {
  RECT rect;
  ASSERT_TRUE(SetRect(&rect, 1, 2, 3, 4));
  EXPECT_EQ(rect, R(1, 2, 3, 4));
  OffsetRect(&rect, 10, -2);
  EXPECT_EQ(rect, R(11, 0, 13, 2));
  InflateRect(&rect, 1, 2);
  EXPECT_EQ(rect, R(10, -2, 14, 4));
  InflateRect(&rect, -3, -3);
  // Inflating by -3 moves left 10 to 13, right 14 to 11, top -2 to 1 and bottom 4 to 1. The edges
  // cross and nothing reorders them, so the rect comes out empty.
  EXPECT_EQ(rect, R(13, 1, 11, 1));
  EXPECT_TRUE(IsRectEmpty(&rect));
  RECT copy;
  ASSERT_TRUE(CopyRect(&copy, &rect));
  EXPECT_EQ(copy, rect);
  SetRectEmpty(&copy);
  EXPECT_EQ(copy, R(0, 0, 0, 0));
  // Comparing against null is false, not a crash.
  EXPECT_FALSE(EqualRect(&copy, nullptr));
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

TEST(Rect, IntersectUnionSubtract) {
  struct Case {
    const char* what;
    RECT a, b;
    bool intersects;
    RECT intersection;
    RECT unionRect;
    bool subtractNonEmpty;
    RECT difference;
  } cases[] = {
      {"overlapping corner", R(0, 0, 10, 10), R(5, 5, 15, 15), true, R(5, 5, 10, 10),
       R(0, 0, 15, 15), true, R(0, 0, 10, 10)},
      {"disjoint", R(0, 0, 10, 10), R(20, 20, 30, 30), false, R(0, 0, 0, 0), R(0, 0, 30, 30),
       true, R(0, 0, 10, 10)},
      {"touching edges do not intersect", R(0, 0, 10, 10), R(10, 0, 20, 10), false,
       R(0, 0, 0, 0), R(0, 0, 20, 10), true, R(0, 0, 10, 10)},
      {"b inside a", R(0, 0, 10, 10), R(2, 2, 4, 4), true, R(2, 2, 4, 4), R(0, 0, 10, 10), true,
       R(0, 0, 10, 10)},
      {"b covers a", R(2, 2, 4, 4), R(0, 0, 10, 10), true, R(2, 2, 4, 4), R(0, 0, 10, 10), false,
       R(0, 0, 0, 0)},
      {"b takes the left side", R(0, 0, 10, 10), R(-5, -1, 3, 11), true, R(0, 0, 3, 10),
       R(-5, -1, 10, 11), true, R(3, 0, 10, 10)},
      {"b takes the right side", R(0, 0, 10, 10), R(6, 0, 12, 10), true, R(6, 0, 10, 10),
       R(0, 0, 12, 10), true, R(0, 0, 6, 10)},
      {"b takes the top", R(0, 0, 10, 10), R(0, -3, 10, 4), true, R(0, 0, 10, 4),
       R(0, -3, 10, 10), true, R(0, 4, 10, 10)},
      {"b takes the bottom", R(0, 0, 10, 10), R(-1, 7, 11, 20), true, R(0, 7, 10, 10),
       R(-1, 0, 11, 20), true, R(0, 0, 10, 7)},
      {"b cuts a band through the middle", R(0, 0, 10, 10), R(4, -1, 6, 11), true,
       R(4, 0, 6, 10), R(0, -1, 10, 11), true, R(0, 0, 10, 10)},
      {"a empty", R(5, 5, 5, 9), R(0, 0, 10, 10), false, R(0, 0, 0, 0), R(0, 0, 10, 10), false,
       R(0, 0, 0, 0)},
      {"b empty is ignored by union", R(1, 1, 3, 3), R(50, 50, 50, 60), false, R(0, 0, 0, 0),
       R(1, 1, 3, 3), true, R(1, 1, 3, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The output is seeded with -99 before each call, so the table proves that a failing
    // intersection or subtraction writes the zero rect instead of leaving the output untouched.
    RECT out = R(-99, -99, -99, -99);
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b) != FALSE, c.intersects);
    EXPECT_EQ(out, c.intersection);
    out = R(-99, -99, -99, -99);
    EXPECT_TRUE(UnionRect(&out, &c.a, &c.b));
    EXPECT_EQ(out, c.unionRect);
    out = R(-99, -99, -99, -99);
    // The difference shrinks a only when b covers one whole side of it. "b takes the left side"
    // spans a's full height and gives (3, 0, 10, 10), while a band through the middle leaves a
    // unchanged.
    EXPECT_EQ(SubtractRect(&out, &c.a, &c.b) != FALSE, c.subtractNonEmpty);
    EXPECT_EQ(out, c.difference);
  }
}

TEST(Rect, UnionOfTwoEmptyRectanglesIsEmpty) {
  const RECT a = R(3, 3, 3, 3);
  const RECT b = R(9, 9, 1, 1);
  RECT out = R(1, 2, 3, 4);
  // A union of two empty rects returns false and zeroes the output, while one empty operand is
  // simply ignored, as the last table row shows.
  EXPECT_FALSE(UnionRect(&out, &a, &b));
  EXPECT_EQ(out, R(0, 0, 0, 0));
}

}  // namespace
