// The tile and tab layouts as skins use them, and the tab layout's page selection.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/core/support/SkinTestSupport.h"
#include "ui/core/control/CTabLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"

namespace {

using SkinUI::CControlUI;
using SkinUI::CTabLayoutUI;

// One parameterized case: the markup is loaded into a client of the given size, and each named
// control must end up at its rectangle.
struct GridCase {
  // Also becomes the gtest name through CaseName, so it holds only letters.
  const char* what;
  const wchar_t* skin;
  SIZE client;
  std::vector<std::pair<const wchar_t*, RECT>> expected;
};

// Test output names a case by what it checks.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

std::string CaseName(const ::testing::TestParamInfo<GridCase>& info) { return info.param.what; }

class TileAndTab : public skintest::SkinTest, public ::testing::WithParamInterface<GridCase> {};

// Load gives null when the markup does not build, and the assertion then leaves the lambda before
// any control is looked up.
TEST_P(TileAndTab, PlacesEveryChild) {
  const GridCase& c = GetParam();
  OnGui([&] {
    ASSERT_NE(Load(c.skin, c.client), nullptr);
    // The control's name is streamed so that a failure says which entry of the case was wrong.
    for (const auto& e : c.expected) EXPECT_EQ(e.second, PosOf(e.first)) << uitest::Narrow(e.first);
  });
}

// Each expected rectangle follows from the cell width the client leaves. First case: five columns
// are asked for, but only 400 / 130 = 3 fit, so each cell is 400 / 3 = 133 wide, c ends at 399,
// and d wraps to y 40. Second case: three 100-wide cells each lose half the padding, 5, on every
// inner side, giving a 0-95, b 105-195 and c 205-300; the second row starts at 40 + 10 = 50.
const GridCase kTileCases[] = {
    {"ItemWidthDecidesTheColumnsAndAFourthChildWraps",
     L"<Window><TileLayout name=\"grid\" itemsize=\"130,0\" columns=\"5\"><Control name=\"a\" height=\"40\"/>"
     L"<Control name=\"b\" height=\"40\"/><Control name=\"c\" height=\"40\"/><Control name=\"d\" height=\"40\"/>"
     L"</TileLayout></Window>",
     {400, 200},
     {{L"a", {0, 0, 133, 40}}, {L"b", {133, 0, 266, 40}}, {L"c", {266, 0, 399, 40}}, {L"d", {0, 40, 133, 80}}}},
    {"ChildPaddingIsHalvedAtTheOuterEdges",
     L"<Window><TileLayout columns=\"3\" childpadding=\"10\"><Control name=\"a\" height=\"40\"/>"
     L"<Control name=\"b\" height=\"40\"/><Control name=\"c\" height=\"40\"/><Control name=\"d\" height=\"40\"/>"
     L"</TileLayout></Window>",
     {300, 200},
     {{L"a", {0, 0, 95, 40}}, {L"b", {105, 0, 195, 40}}, {L"c", {205, 0, 300, 40}}, {L"d", {0, 50, 95, 90}}}},
    {"RowIsAsHighAsItsTallestAndChildrenAreCentred",
     L"<Window><TileLayout columns=\"3\"><Control name=\"a\" width=\"50\" height=\"40\"/>"
     L"<Control name=\"b\" height=\"60\"/><Control name=\"c\" height=\"50\"/><Control name=\"d\" height=\"10\"/>"
     L"</TileLayout></Window>",
     {300, 200},
     {{L"a", {25, 10, 75, 50}}, {L"b", {100, 0, 200, 60}}, {L"c", {200, 5, 300, 55}}, {L"d", {0, 60, 100, 70}}}},
    {"InsetAndPaddingShrinkTheCell",
     L"<Window><TileLayout columns=\"2\" inset=\"10,10,10,10\"><Control name=\"a\" height=\"20\" padding=\"4,2,6,0\"/>"
     L"<Control name=\"b\" height=\"20\"/></TileLayout></Window>",
     {220, 100},
     {{L"a", {14, 12, 104, 32}}, {L"b", {110, 11, 210, 31}}}},
    {"HiddenAndFloatChildrenTakeNoCell",
     L"<Window><TileLayout columns=\"2\"><Control name=\"h\" height=\"20\" visible=\"false\"/>"
     L"<Control name=\"f\" float=\"true\" pos=\"1,2,11,12\"/><Control name=\"a\" height=\"20\"/>"
     L"<Control name=\"b\" height=\"20\"/></TileLayout></Window>",
     {200, 100},
     {{L"h", {0, 0, 0, 0}}, {L"f", {1, 2, 11, 12}}, {L"a", {0, 0, 100, 20}}, {L"b", {100, 0, 200, 20}}}},
};

// Third case: the row is 60 high from b. a, 50 by 40 in a 100-wide cell, sits centred at (25,10),
// c at y 5, and d starts the next row at 60. Fourth case: the inset leaves 200, or two 100-wide
// cells from x 10. a's padding puts it at 14-104 by 12-32, and b, 20 high in a 22-high row, is
// centred at 11. Fifth case: the hidden control keeps an empty rectangle, the floating one keeps
// its own pos, and a and b take the first two cells.
INSTANTIATE_TEST_SUITE_P(Tile, TileAndTab, ::testing::ValuesIn(kTileCases), CaseName);

// A tab layout places only its shown page, and the others keep an empty rectangle. With no
// selectedid, p0 fills the inset area, 5-95 by 5-75. With selectedid 1, p1 fills the client less
// its padding: 100 - 3 = 97 and 80 - 4 = 76. A page with a fixed width and a maxheight stays at 40
// by 30 in the top left.
const GridCase kTabCases[] = {
    {"OnlyTheFirstPageIsPlacedOverTheInnerRectangle",
     L"<Window><TabLayout inset=\"5,5,5,5\"><Control name=\"p0\"/><Control name=\"p1\"/><Control name=\"p2\"/>"
     L"</TabLayout></Window>",
     {100, 80},
     {{L"p0", {5, 5, 95, 75}}, {L"p1", {0, 0, 0, 0}}, {L"p2", {0, 0, 0, 0}}}},
    {"SelectedIdInTheMarkupPicksThePage",
     L"<Window><TabLayout selectedid=\"1\"><Control name=\"p0\"/><Control name=\"p1\" padding=\"1,2,3,4\"/>"
     L"</TabLayout></Window>",
     {100, 80},
     {{L"p1", {1, 2, 97, 76}}}},
    {"PageKeepsItsFixedSizeAndLimits",
     L"<Window><TabLayout><Control name=\"p0\" width=\"40\" maxheight=\"30\"/></TabLayout></Window>",
     {100, 80},
     {{L"p0", {0, 0, 40, 30}}}},
};

// Runs the same PlacesEveryChild test over the tab cases, under the prefix Tab.
INSTANTIATE_TEST_SUITE_P(Tab, TileAndTab, ::testing::ValuesIn(kTabCases), CaseName);

// Three plain pages in a 100 by 80 client, shared by every TabPages test.
const wchar_t kThreePages[] =
    L"<Window><TabLayout name=\"tabs\"><Control name=\"p0\"/><Control name=\"p1\"/><Control name=\"p2\"/>"
    L"</TabLayout></Window>";

class TabPages : public skintest::SkinTest {
 protected:
  CTabLayoutUI* LoadTabs() { return static_cast<CTabLayoutUI*>(Load(kThreePages, SIZE{100, 80})); }
  // "1" for a page that shows, "0" for a hidden one, in order.
  std::string Shown(CTabLayoutUI* tabs) {
    std::string shown;
    // For example "010" when page 1 of three is shown.
    for (int i = 0; i < tabs->GetCount(); ++i) shown += tabs->GetItemAt(i)->IsVisible() ? '1' : '0';
    return shown;
  }
};

// The "tabselect" notifications a listener received, as "new,old" pairs.
std::vector<std::string> TabSelects(const uitest::LogListener& listener, CTabLayoutUI* tabs) {
  // Records of other types are skipped. Each tabselect must name the layout as its sender, and
  // wParam and lParam become the new and old index, so going from page 0 to page 2 gives "2,0".
  std::vector<std::string> selects;
  for (const auto& record : listener.records) {
    if (record.sType != L"tabselect") continue;
    EXPECT_EQ(tabs, record.pSender);
    selects.push_back(std::to_string(record.wParam) + "," + std::to_string(record.lParam));
  }
  return selects;
}

TEST_F(TabPages, SelectingShowsFocusesAndNotifiesOnce) {
  uitest::Lines log;
  uitest::LogListener listener(&log);
  OnGui([&] {
    CTabLayoutUI* tabs = LoadTabs();
    ASSERT_NE(tabs, nullptr);
    // The listener is added after loading, so the first selection of page 0 sends it nothing.
    Manager().AddNotifier(&listener);
    EXPECT_EQ(0, tabs->GetCurrentIndex());
    EXPECT_EQ("100", Shown(tabs));

    // Selecting shows only the chosen page, gives it the focus, lays it over the whole client and
    // sends one tabselect.
    EXPECT_TRUE(tabs->SelectItem(2));
    EXPECT_EQ("001", Shown(tabs));
    EXPECT_EQ(Find(L"p2"), Manager().GetFocus());
    EXPECT_EQ((RECT{0, 0, 100, 80}), PosOf(L"p2"));
    EXPECT_EQ(std::vector<std::string>{"2,0"}, TabSelects(listener, tabs));

    // Selecting the current page again still succeeds but sends no second tabselect, and indexes
    // outside 0..2 are refused; the unchanged list shows both.
    EXPECT_TRUE(tabs->SelectItem(2));
    EXPECT_FALSE(tabs->SelectItem(3));
    EXPECT_FALSE(tabs->SelectItem(-1));
    EXPECT_EQ(std::vector<std::string>{"2,0"}, TabSelects(listener, tabs));
    // SelectItemByControl finds the page's index; a control that is not one of the pages, such as
    // the layout itself, is refused.
    EXPECT_TRUE(tabs->SelectItemByControl(Find(L"p1")));
    EXPECT_EQ(1, tabs->GetCurrentIndex());
    EXPECT_FALSE(tabs->SelectItemByControl(tabs));
    Manager().RemoveNotifier(&listener);
  });
}

// The current index is an index into the pages, so each insert or removal before the shown page
// must shift it to keep naming the same control.
TEST_F(TabPages, CurrentIndexFollowsItsPageThroughInsertsAndRemovals) {
  OnGui([&] {
    CTabLayoutUI* tabs = LoadTabs();
    ASSERT_NE(tabs, nullptr);
    tabs->SelectItem(1);
    CControlUI* current = tabs->GetItemAt(1);

    // A page inserted at 0 arrives hidden and pushes the shown page from index 1 to 2.
    auto* front = new CControlUI;
    ASSERT_TRUE(tabs->AddAt(front, 0));
    EXPECT_FALSE(front->IsVisible());
    EXPECT_EQ(2, tabs->GetCurrentIndex());
    EXPECT_EQ(current, tabs->GetItemAt(tabs->GetCurrentIndex()));

    ASSERT_TRUE(tabs->Remove(front));
    EXPECT_EQ(1, tabs->GetCurrentIndex());
    EXPECT_EQ(current, tabs->GetItemAt(tabs->GetCurrentIndex()));

    // Inserted at the shown page's own index, the new page goes before it, hidden.
    auto* before = new CControlUI;
    ASSERT_TRUE(tabs->AddAt(before, 1));
    EXPECT_EQ(2, tabs->GetCurrentIndex());
    EXPECT_EQ(current, tabs->GetItemAt(tabs->GetCurrentIndex()));
    EXPECT_EQ("0010", Shown(tabs));
    ASSERT_TRUE(tabs->Remove(before));
    EXPECT_EQ(current, tabs->GetItemAt(tabs->GetCurrentIndex()));

    // Removing the current last page falls back to page 0.
    tabs->SelectItem(2);
    ASSERT_TRUE(tabs->RemoveAt(2));
    EXPECT_EQ(0, tabs->GetCurrentIndex());
    EXPECT_EQ("10", Shown(tabs));

    // With no pages left the index is -1; the next Add becomes page 0 and is shown at once.
    tabs->RemoveAll();
    EXPECT_EQ(-1, tabs->GetCurrentIndex());
    auto* page = new CControlUI;
    ASSERT_TRUE(tabs->Add(page));
    EXPECT_EQ(0, tabs->GetCurrentIndex());
    EXPECT_TRUE(page->IsVisible());
  });
}

// A TabLayout made in code has no pages, so selectedid 1 has nothing to select and the index stays
// -1.
TEST_F(TabPages, SelectedIdSetInCodeOnAnEmptyTabSelectsNothing) {
  OnGui([&] {
    CTabLayoutUI tabs;
    tabs.SetAttribute(L"selectedid", L"1");
    EXPECT_EQ(-1, tabs.GetCurrentIndex());
  });
}

}  // namespace
