// The pager under the long lists: which rows a page holds, what the bar says and which of
// its buttons work, and where a deletion leaves the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/lists/ListPager.h"
#include "testing/ui/ControlHarness.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/lists/CListLabelElementUI.h"

namespace {

using controltest::ControlHarness;

const wchar_t kPagedList[] =
    L"<Window size=\"600,300\"><Font name=\"微软雅黑\" size=\"14\" default=\"true\"/><VerticalLayout>"
    L"<List name=\"list\" height=\"200\"/><Label name=\"nocontent\" height=\"20\"/>"
    L"<HorizontalLayout name=\"PageShow_t\" height=\"30\">"
    L"<Button name=\"btn_prev_page_t\" width=\"40\"/><Label name=\"page_count_t\" width=\"60\"/>"
    L"<Label name=\"current_page_t\" width=\"40\"/><Button name=\"btn_next_page_t\" width=\"40\"/>"
    L"<Label name=\"count\" width=\"40\"/></HorizontalLayout></VerticalLayout></Window>";

struct PageCase {
  const char* name;
  int rows;
  int page;
  std::wstring pages;       // the bar's count
  std::vector<int> stored;  // the stored rows listed, first and last
  bool prev;
  bool next;
  bool bar;
};

const PageCase kPageCases[] = {
    {"one full page", 20, 1, L"共1页", {0, 19}, false, false, false},
    {"the second of two full pages", 40, 2, L"共2页", {20, 39}, true, false, true},
    {"the first of two full pages", 40, 1, L"共2页", {0, 19}, false, true, true},
    {"a last page of one row", 41, 3, L"共3页", {40, 40}, true, false, true},
};

TEST(ListPager, APageListsItsTwentyRowsAndTheBarFollowsIt) {
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(c.name);
    platform::headless::TestDriver driver;
    ControlHarness h(driver, kPagedList);
    ASSERT_TRUE(h.Created());
    std::vector<int> stored;
    int current = 0;
    h.OnGui([&] {
      ListPager pager(h.Manager(), ListPager::Names{L"t", L"count", L"nocontent", false, false},
                      RECT{0, 0, 1280, 720});
      auto* list = h.Find<SkinUI::CListUI>(L"list");
      pager.Display(list, c.rows, c.page, current, [&](int row, int index) {
        EXPECT_EQ(row, static_cast<int>(stored.size()));
        stored.push_back(index);
        list->Add(new SkinUI::CListLabelElementUI);
      });
    });
    EXPECT_EQ(current, c.page);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ((std::vector<int>{stored.front(), stored.back()}), c.stored);
    EXPECT_EQ(static_cast<int>(stored.size()), c.stored[1] - c.stored[0] + 1);
    h.OnGui([&] {
      EXPECT_EQ(std::wstring(h.Find(L"page_count_t")->GetText().GetData()), c.pages);
      EXPECT_EQ(std::wstring(h.Find(L"current_page_t")->GetText().GetData()), std::to_wstring(c.page));
      EXPECT_EQ(h.Find(L"btn_prev_page_t")->IsEnabled(), c.prev);
      EXPECT_EQ(h.Find(L"btn_next_page_t")->IsEnabled(), c.next);
      EXPECT_EQ(h.Find(L"PageShow_t")->IsVisible(), c.bar);
    });
  }
}

// A jump goes to any page there is; an empty list has none to go to, and says nothing
// (a box would hold the call open).
TEST(ListPager, AJumpReachesTheLastPageAndAnEmptyListHasNone) {
  const struct {
    int rows;
    const wchar_t* typed;
    int page;
  } cases[] = {{41, L"3", 3}, {41, L"1", 1}, {0, L"1", 0}};
  for (const auto& c : cases) {
    platform::headless::TestDriver driver;
    ControlHarness h(driver, kPagedList);
    ASSERT_TRUE(h.Created());
    h.OnGui([&] {
      ListPager pager(h.Manager(), ListPager::Names{L"t", L"count", L"nocontent", false, false},
                      RECT{0, 0, 1280, 720});
      h.Find(L"current_page_t")->SetText(c.typed);
      EXPECT_EQ(pager.JumpTarget(h.Window(), c.rows), c.page) << c.rows << " rows, typed " << c.typed;
      if (c.page == 0) return;
      EXPECT_EQ(h.Find(L"btn_prev_page_t")->IsEnabled(), c.page != 1);
      EXPECT_EQ(h.Find(L"btn_next_page_t")->IsEnabled(), c.page != 3);
    });
  }
}

// After a deletion the user stays on the page, unless it no longer exists.
TEST(ListPager, ADeletionLeavesTheSamePageOrTheLastOne) {
  const struct {
    int rows;
    int current;
    int page;
  } cases[] = {{41, 3, 3}, {40, 3, 2}, {40, 2, 2}, {20, 2, 1}, {1, 1, 1}, {0, 1, 1}, {0, 2, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ListPager::PageAfterDelete(c.rows, c.current), c.page) << c.rows << " rows, page " << c.current;
  }
}

}  // namespace
