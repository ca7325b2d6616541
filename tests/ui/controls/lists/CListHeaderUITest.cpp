// The list's columns: how the header shares its width among the column headers, the
// column rectangles the list records for its rows (at most 32), and the cells of
// container rows lined up under them, with the header shown, hidden and scrolled
// sideways.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testing/ui/ControlHarness.h"
#include "testing/ui/ListFixture.h"
#include "tests/ui/controls/support/TestSkin.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CScrollBarUI.h"

namespace {

using controltest::ControlHarness;
using controltest::ListFixture;
using controltest::TestSkin;

// A column's left and right edge.
struct Span {
  int left;
  int right;
  // EXPECT_EQ on vectors of spans needs this equality. Only the horizontal edges take part.
  bool operator==(const Span& other) const { return left == other.left && right == other.right; }
};

// Printed as a half-open interval, so a failing comparison shows each column's edges.
void PrintTo(const Span& s, std::ostream* os) { *os << "[" << s.left << "," << s.right << ")"; }

// Drops top and bottom, so the comparisons see horizontal layout only.
std::vector<Span> Spans(const std::vector<RECT>& rects) {
  std::vector<Span> spans;
  for (const RECT& rc : rects) spans.push_back(Span{rc.left, rc.right});
  return spans;
}

// Column headers of the given widths (0: none); `extra` goes into every one.
std::wstring Header(const std::vector<int>& widths, const std::wstring& extra = L"") {
  std::wstring markup = L"<ListHeader name=\"header\">";
  for (size_t i = 0; i < widths.size(); ++i) {
    markup += L"<ListHeaderItem name=\"c" + std::to_wstring(i) + L"\" text=\"C" + std::to_wstring(i) + L"\" ";
    // A width of 0 writes no width attribute at all, which leaves the column to share what is
    // left.
    if (widths[i] != 0) markup += L"width=\"" + std::to_wstring(widths[i]) + L"\" ";
    // `extra` follows the width, so every column header gets the same additional attributes.
    markup += extra + L"/>";
  }
  return markup + L"</ListHeader>";
}

std::wstring ScaledHeader(const std::vector<int>& scales) {
  // With scaleheader="true" each column gets a share of the width from its `scale` value. For
  // example, 25, 25 and 50 over 384 pixels (400 less a 16-pixel vertical bar) give 96, 96 and 192.
  std::wstring markup = L"<ListHeader name=\"header\" scaleheader=\"true\">";
  for (size_t i = 0; i < scales.size(); ++i) {
    markup += L"<ListHeaderItem name=\"c" + std::to_wstring(i) + L"\" scale=\"" + std::to_wstring(scales[i]) + L"\"/>";
  }
  return markup + L"</ListHeader>";
}

// One label per column for each container row. Their rectangles are the cells compared with the
// columns.
const wchar_t kThreeCells[] =
    L"<Label name=\"a\" text=\"a\"/><Label name=\"b\" text=\"b\"/><Label name=\"c\" text=\"c\"/>";

// `count` adjacent spans of `width` each from `start`. Sequence(3, 20) is [0,20), [20,40),
// [40,60).
std::vector<Span> Sequence(int count, int width, int start = 0) {
  std::vector<Span> spans;
  for (int i = 0; i < count; ++i) spans.push_back(Span{start + i * width, start + (i + 1) * width});
  return spans;
}

// One header layout with the list's column rectangles and the cells of the first container row
// expected under it.
struct ColumnCase {
  const char* what;
  std::wstring header;
  std::wstring listAttributes;
  int scrollX;                 // the body is scrolled this far sideways
  std::vector<Span> columns;   // the list's column rectangles
  std::vector<Span> cells;     // the first container row's three cells
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.what; }

class ListColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ListColumns, LineTheCellsUp) {
  const ColumnCase& c = GetParam();
  platform::headless::TestDriver driver;
  const std::wstring list = ListFixture(3, L"ListContainerElement")
                                .Header(c.header)
                                .ListAttributes(L"height=\"200\" " + c.listAttributes)
                                .RowAttributes(L"height=\"24\"")
                                .Cells(kThreeCells)
                                .Markup();
  ControlHarness h(driver, TestSkin(list));
  ASSERT_TRUE(h.Created());
  // Scrolls only when a case asks, then waits so that the columns and cells are laid out at the
  // new position.
  if (c.scrollX != 0) {
    h.OnGui([&] { h.Find<SkinUI::CListUI>(L"list")->SetScrollPos(SIZE{c.scrollX, 0}); });
    driver.WaitIdle();
  }
  EXPECT_EQ(Spans(ListFixture::ColumnRects(h)), c.columns);
  // All three rows must have the same cells as the first.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Spans(ListFixture::CellRects(h, row)), c.cells) << "row " << row;
}

// Worked numbers: three columns without widths share 400 as 133, 133 and the remaining 134. A
// width of 10 is raised to 16. Forty 20-pixel columns record only 32 rectangles, and the rows'
// three cells take the first three. With the header hidden the columns are still recorded, but the
// cells are expected evenly at 133 each, ending at 399. Scrolled by 50, the two 300-wide columns
// become [-50,250) and [250,550), and the third cell, with no column of its own, is expected at
// [350,550).
const ColumnCase kColumnCases[] = {
    {"TheLastColumnWithoutAWidthTakesTheRest", Header({100, 50, 0}), L"", 0,
     {{0, 100}, {100, 150}, {150, 400}}, {{0, 100}, {100, 150}, {150, 400}}},
    {"ColumnsWithoutWidthsShareWhatIsLeft", Header({100, 0, 0}), L"", 0, {{0, 100}, {100, 250}, {250, 400}},
     {{0, 100}, {100, 250}, {250, 400}}},
    {"TheLastAdjustableColumnTakesTheRemainder", Header({0, 0, 0}), L"", 0, {{0, 133}, {133, 266}, {266, 400}},
     {{0, 133}, {133, 266}, {266, 400}}},
    {"NarrowColumnsKeepTheirMinimumWidth", Header({10, 50, 0}), L"", 0, {{0, 16}, {16, 66}, {66, 400}},
     {{0, 16}, {16, 66}, {66, 400}}},
    {"ScaledColumnsTakeTheirShareOfTheWidthLessTheBar", ScaledHeader({25, 25, 50}), L"vscrollbar=\"true\"", 0,
     {{0, 96}, {96, 192}, {192, 384}}, {{0, 96}, {96, 192}, {192, 384}}},
    {"FortyColumnsUseThirtyTwo", Header(std::vector<int>(40, 20)), L"", 0, Sequence(32, 20), Sequence(3, 20)},
    {"AHiddenHeaderStillGivesTheColumns", Header({100, 50, 0}), L"header=\"hidden\"", 0,
     {{0, 100}, {100, 150}, {150, 400}}, {{0, 133}, {133, 266}, {266, 399}}},
    {"ScrollingSidewaysMovesColumnsAndCells", Header({300, 300}), L"hscrollbar=\"true\"", 50,
     {{-50, 250}, {250, 550}}, {{-50, 250}, {250, 550}, {350, 550}}},
    {"AHiddenHeaderScrolledSideways", Header({300, 300}), L"hscrollbar=\"true\" header=\"hidden\"", 50,
     {{-50, 250}, {250, 550}}, {{-50, 150}, {150, 350}, {350, 550}}},
};

// Names each instance after its `what`.
INSTANTIATE_TEST_SUITE_P(Headers, ListColumns, ::testing::ValuesIn(kColumnCases),
                         [](const ::testing::TestParamInfo<ColumnCase>& info) { return info.param.what; });

TEST(ListColumnsHeader, RowsOfAWideHeaderScrollSideways) {
  platform::headless::TestDriver driver;
  // Two 300-pixel columns make the header 600 wide inside a 400-pixel list, so there are 200
  // pixels to scroll.
  ControlHarness h(driver, TestSkin(ListFixture(3, L"ListContainerElement")
                                        .Header(Header({300, 300}))
                                        .ListAttributes(L"height=\"200\" hscrollbar=\"true\"")
                                        .RowAttributes(L"height=\"24\"")
                                        .Cells(kThreeCells)
                                        .Markup()));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(L"list");
    SkinUI::CScrollBarUI* pBar = pList->GetHorizontalScrollBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_EQ(pBar->GetScrollRange(), 200);
    const RECT rcRow = pList->GetItemAt(0)->GetPos();
    EXPECT_EQ(rcRow.right - rcRow.left, 600) << "rows as wide as the header";
    // Scrolling to the right end moves everything left by the full range of 200.
    pList->ScrollToRight();
  });
  driver.WaitIdle();
  const std::vector<Span> scrolled = {{-200, 100}, {100, 400}};
  EXPECT_EQ(Spans(ListFixture::ColumnRects(h)), scrolled);
  // Row 2's first cell must follow the scrolled first column too.
  EXPECT_EQ(Spans(ListFixture::CellRects(h, 2)).front(), scrolled.front());

  // Laid out again where it is, the list keeps the scrolled columns under a header
  // that starts as far left.
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(L"list");
    // Setting the same rectangle again forces a new layout at the current scroll position.
    pList->SetPos(pList->GetPos());
  });
  EXPECT_EQ(Spans(ListFixture::ColumnRects(h)), scrolled);
  // The header itself is placed 200 to the left, matching the scrolled columns.
  EXPECT_EQ(h.ControlRect(L"header").left, -200);
}

TEST(ListColumnsHeader, BothBarsAndTheirStylesGoToTheBody) {
  platform::headless::TestDriver driver;
  // Thirty 24-pixel rows (720) overflow the 200-pixel list, and the 600-wide header overflows its
  // 400 pixels, so both bars are shown. The style string sets the vertical bar's width to 12.
  ControlHarness h(driver, TestSkin(ListFixture(30)
                                        .Header(Header({300, 300}))
                                        .ListAttributes(L"height=\"200\" vscrollbar=\"true\" hscrollbar=\"true\" "
                                                        L"vscrollbarstyle=\"width=&quot;12&quot;\"")
                                        .RowAttributes(L"height=\"24\"")
                                        .Markup()));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(L"list");
    SkinUI::CScrollBarUI* pVertical = pList->GetVerticalScrollBar();
    SkinUI::CScrollBarUI* pHorizontal = pList->GetHorizontalScrollBar();
    ASSERT_NE(pVertical, nullptr);
    ASSERT_NE(pHorizontal, nullptr);
    EXPECT_EQ(pVertical->GetFixedWidth(), 12);
    EXPECT_TRUE(pVertical->IsVisible());
    EXPECT_TRUE(pHorizontal->IsVisible());
    // The list and its body must hand out the same vertical bar object, so the style set on the
    // list reaches the bar that scrolls the rows.
    EXPECT_EQ(pList->GetList()->GetVerticalScrollBar(), pVertical);
  });
}

}  // namespace
