// The rows' look of a list and of a combo box, changed in code while the control
// shows: the window shows at once what a skin giving the same look from the start
// shows, for every kind of change: a colour or alignment only repaints, while a font or
// a text padding also changes how high the rows are.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testing/ui/ControlHarness.h"
#include "testing/ui/ListFixture.h"
#include "tests/ui/controls/support/TestSkin.h"
#include "ui/controls/lists/CListLabelElementUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/popups/CComboUI.h"

namespace {

using controltest::ControlHarness;
using controltest::ControlPixels;
using controltest::ListFixture;
using controltest::TestSkin;
using platform::headless::TestDriver;
using SkinUI::CComboUI;
using SkinUI::CListUI;

// Pixels that differ between two pictures of the same control.
int Differing(const ControlPixels& a, const ControlPixels& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height() + 1;
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return differing;
}

// Pictures of one control: as the skin without the look builds it, as a skin with the
// look as attributes builds it, and the first once a setter gave it the look.
struct Pictures {
  ControlPixels plain;
  ControlPixels skinned;
  ControlPixels restyled;
};

template <class Control>
Pictures Picture(const std::function<std::wstring(const std::wstring&)>& skin, LPCTSTR name,
                 const std::wstring& attributes, const std::function<void(Control&)>& prepare,
                 const std::function<void(Control&)>& restyle) {
  Pictures pictures;
  {
    TestDriver driver;
    ControlHarness h(driver, skin(attributes));
    EXPECT_TRUE(h.Created());
    h.OnGui([&] { prepare(*h.Find<Control>(name)); });
    pictures.skinned = h.Pixels(name);
  }
  TestDriver driver;
  ControlHarness h(driver, skin(L""));
  EXPECT_TRUE(h.Created());
  h.OnGui([&] { prepare(*h.Find<Control>(name)); });
  pictures.plain = h.Pixels(name);
  h.OnGui([&] { restyle(*h.Find<Control>(name)); });
  pictures.restyled = h.Pixels(name);
  return pictures;
}

template <class Control>
struct RestyleCase {
  const char* what;
  std::wstring attributes;
  std::function<void(Control&)> restyle;
};

template <class Control>
void PrintTo(const RestyleCase<Control>& c, std::ostream* os) {
  *os << c.what;
}

void ExpectShownAtOnce(const Pictures& pictures) {
  ASSERT_GT(Differing(pictures.plain, pictures.skinned), 0) << "the look changes nothing: the case proves nothing";
  EXPECT_EQ(Differing(pictures.restyled, pictures.skinned), 0);
}

// --- The list: auto-height label rows, the middle one selected ---

std::wstring ListSkin(const std::wstring& attributes) {
  ListFixture rows(4);
  rows.ListAttributes(L"header=\"hidden\" " + attributes);
  return TestSkin(rows.Markup());
}

void SelectMiddleRow(CListUI& list) { list.SelectItem(1); }

using ListCase = RestyleCase<CListUI>;
class ListRestyle : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListRestyle, ShowsAtOnceWhatTheSkinWouldShow) {
  const ListCase& c = GetParam();
  ExpectShownAtOnce(Picture<CListUI>(ListSkin, L"list", c.attributes, SelectMiddleRow, c.restyle));
}

INSTANTIATE_TEST_SUITE_P(
    ItemStyle, ListRestyle,
    ::testing::Values(
        ListCase{"a larger font makes every row taller", L"itemfont=\"1\"", [](CListUI& l) { l.SetItemFont(1); }},
        ListCase{"a text padding makes every row taller and moves the text", L"itemtextpadding=\"30,10,0,10\"",
                 [](CListUI& l) { l.SetItemTextPadding(RECT{30, 10, 0, 10}); }},
        ListCase{"centred text", L"itemalign=\"center\"",
                 [](CListUI& l) { l.SetItemTextStyle(DT_VCENTER | DT_CENTER); }},
        ListCase{"the selected row's background", L"itemselectedbkcolor=\"#FFFF0000\"",
                 [](CListUI& l) { l.SetSelectedItemBkColor(0xFFFF0000); }},
        ListCase{"alternate rows' background", L"itembkcolor=\"#FF00FF00\" itemaltbk=\"true\"",
                 [](CListUI& l) {
                   l.SetItemBkColor(0xFF00FF00);
                   l.SetAlternateBk(true);
                 }},
        ListCase{"a line under each row", L"itemlinecolor=\"#FF0000FF\"",
                 [](CListUI& l) { l.SetItemLineColor(0xFF0000FF); }}));

// --- The combo's face: it shows the selected row in the rows' look ---

std::wstring ComboSkin(const std::wstring& attributes) {
  return TestSkin(L"<Combo name=\"combo\" float=\"true\" pos=\"10,20,210,60\" bkcolor=\"#FF000000\" " + attributes +
                  L"/>");
}

void FillAndSelect(CComboUI& combo) {
  for (int i = 0; i < 3; ++i) {
    auto* pRow = new SkinUI::CListLabelElementUI;
    pRow->SetAttribute(L"text", (L"Row " + std::to_wstring(i)).c_str());
    combo.Add(pRow);
  }
  combo.SelectItem(1);
}

using ComboCase = RestyleCase<CComboUI>;
class ComboRestyle : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboRestyle, TheFaceShowsAtOnceWhatTheSkinWouldShow) {
  const ComboCase& c = GetParam();
  ExpectShownAtOnce(Picture<CComboUI>(ComboSkin, L"combo", c.attributes, FillAndSelect, c.restyle));
}

INSTANTIATE_TEST_SUITE_P(
    ItemStyle, ComboRestyle,
    ::testing::Values(
        ComboCase{"the selected row's text colour", L"itemselectedtextcolor=\"#FFFF0000\"",
                  [](CComboUI& c) { c.SetSelectedItemTextColor(0xFFFF0000); }},
        ComboCase{"another font", L"itemfont=\"0\"", [](CComboUI& c) { c.SetItemFont(0); }},
        ComboCase{"right-aligned text", L"itemalign=\"right\"",
                  [](CComboUI& c) { c.SetItemTextStyle(DT_VCENTER | DT_RIGHT); }},
        ComboCase{"a text padding", L"itemtextpadding=\"40,0,0,0\"",
                  [](CComboUI& c) { c.SetItemTextPadding(RECT{40, 0, 0, 0}); }}));

// The open drop-down shows the rows in its own window: a look changed meanwhile shows
// there too, as the combo's own window knows nothing of that window's rows.
TEST(ComboDropDownRestyle, AnOpenDropDownShowsTheNewLookAtOnce) {
  TestDriver driver;
  ControlHarness h(driver, ComboSkin(L""));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] { FillAndSelect(*h.Find<CComboUI>(L"combo")); });
  h.Click(L"combo");
  const std::vector<controltest::OpenWindow> opened = h.OpenWindows(L"ComboWnd");
  ASSERT_EQ(opened.size(), 1u);
  const RECT rcDropDown = {0, 0, opened[0].rect.right - opened[0].rect.left,
                           opened[0].rect.bottom - opened[0].rect.top};
  const uint32_t kRed = 0xFFFF0000;
  driver.WaitIdle();
  ASSERT_EQ(ControlPixels(opened[0].hwnd, rcDropDown).Count(kRed), 0);

  h.OnGui([&] { h.Find<CComboUI>(L"combo")->SetItemBkColor(kRed); });
  driver.WaitIdle();
  EXPECT_GT(ControlPixels(opened[0].hwnd, rcDropDown).Count(kRed), 1000) << "the rows not selected turn red";
}

}  // namespace
