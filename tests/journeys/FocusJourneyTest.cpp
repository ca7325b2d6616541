// Tab through the add dialogs: every control the keyboard lands on shows that it holds the
// focus, the controls the dialogs make in code for the school's data (the plan's weekday
// boxes and time buttons, the route's checkpoint boxes, the people's tiles) as well as
// those their skins lay out. Without the mark Tab then Enter presses or ticks something
// nobody sees chosen.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "platform/base/text/CodePage.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace journeys {
namespace {

// The skins' one focus mark.
const DWORD kFocusMark = 0xFFD7F334;

struct AddDialog {
  const char* label;
  const wchar_t* tab;      // the main frame's tab of the page
  const wchar_t* shown;    // a control the page shows once it is open
  const wchar_t* button;   // the page's add button
  const wchar_t* dialog;   // the dialog's window class
  const wchar_t* field;    // its first field, where typing starts
};

const AddDialog kAddDialogs[] = {
    {"plan", L"tabPlan", L"AddPlanBtn", L"AddPlanBtn", L"AddPlanWnd", L"Edit_PlanName"},
    {"route", L"tabRouteManagement", L"AddRouteBtn", L"AddRouteBtn", L"AddRouteWnd", L"Edit_RouteName"},
    {"people", L"tabPeopleManagement", L"AddPeopleBtn", L"AddPeopleBtn", L"AddPeopleWnd", L"Rich_PeopleFind"},
    {"reader", L"tabEquipmentManagement", L"AddDeviceBtn", L"AddDeviceBtn", L"CAddDeviceWnd", L"Edit_Device_Name"},
};

void PrintTo(const AddDialog& add, std::ostream* os) { *os << "the " << add.label << " dialog"; }

class FocusJourney : public JourneyWorld, public ::testing::WithParamInterface<AddDialog> {
 protected:
  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { CloseIfRunning(frame); }

  HWND frame = nullptr;
};

TEST_P(FocusJourney, EveryControlTabLandsOnInAnAddDialogShowsTheFocus) {
  const AddDialog& add = GetParam();
  OpenTab(add.tab, add.shown);
  user.Click(frame, add.button);
  const HWND dialog = user.Window(add.dialog);
  ASSERT_NE(dialog, nullptr) << "the " << add.label << " dialog did not open";
  std::set<std::wstring> visited, unmarked;
  std::wstring first;
  // Round the dialog's tab stops once: Tab wraps to the first after the last.
  for (int presses = 0; presses < 120; ++presses) {
    user.Key(VK_TAB);
    std::wstring name;
    DWORD mark = 0;
    bool read = false;
    user.Read(dialog, L"btn_close", [&](SkinUI::CControlUI* close) {
      if (close == nullptr) return;
      read = true;
      SkinUI::CControlUI* focus = close->GetManager()->GetFocus();
      if (focus == nullptr) return;
      name = std::wstring(focus->GetClassName()) + L" \"" + focus->GetName().GetData() + L"\" " +
             std::to_wstring(reinterpret_cast<uintptr_t>(focus));
      mark = focus->GetFocusBorderColor();
    });
    ASSERT_TRUE(read) << "the " << add.label << " dialog has no close button to read its focus through";
    if (name.empty()) continue;
    if (name == first) break;
    if (first.empty()) first = name;
    visited.insert(name);
    if (mark != kFocusMark) unmarked.insert(name);
  }
  EXPECT_GT(visited.size(), 3u) << "Tab reaches almost nothing in the " << add.label << " dialog";
  for (const std::wstring& name : unmarked) {
    ADD_FAILURE() << "the " << add.label << " dialog's " << platform::codepage::WideToUtf8(name) << " shows no focus mark";
  }
  CancelIfOpen(dialog, add.dialog);
}

// What is typed as an add dialog opens lands in its first field, not on its close button.
TEST_P(FocusJourney, TypingAsAnAddDialogOpensFillsItsFirstField) {
  const AddDialog& add = GetParam();
  OpenTab(add.tab, add.shown);
  user.Click(frame, add.button);
  const HWND dialog = user.Window(add.dialog);
  ASSERT_NE(dialog, nullptr) << "the " << add.label << " dialog did not open";
  user.TypeHere(L"1234");
  EXPECT_EQ(user.Text(dialog, add.field), L"1234");
  CancelIfOpen(dialog, add.dialog);
}

INSTANTIATE_TEST_SUITE_P(AddDialogs, FocusJourney, ::testing::ValuesIn(kAddDialogs),
                         [](const ::testing::TestParamInfo<AddDialog>& info) { return std::string(info.param.label); });

// Tab in a page's field moves through that page's fields, as in a dialog: the page is a
// window inside the frame, and the frame, offered the key first, must not take it for
// its own tabs. The system log is a page inside the results page.
struct PageField {
  const char* label;
  const wchar_t* tab;     // the main frame's tab of the page
  const wchar_t* shown;   // a control the page shows once it is open
  const wchar_t* inner;   // the page's own tab to its inner page, or null
  const wchar_t* field;   // the field clicked into
  const wchar_t* typed;   // what the user types after coming back to it
};

const PageField kPageFields[] = {
    {"people", L"tabPeopleManagement", L"AddPeopleBtn", nullptr, L"Rich_PeopleFind", L"张"},
    {"log", L"tabResultManagement", L"list-Result", L"tablog", L"Rich_LogFind", L"登录"},
};

void PrintTo(const PageField& page, std::ostream* os) { *os << "the " << page.label << " page"; }

class PageTabJourney : public JourneyWorld, public ::testing::WithParamInterface<PageField> {
 protected:
  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { CloseIfRunning(frame); }

  // The field's own manager's focus: "field" when the field holds it, the control's
  // name otherwise, "" for none.
  std::wstring PageFocus(const std::wstring& field) {
    std::wstring focus;
    user.Read(frame, field, [&](SkinUI::CControlUI* control) {
      SkinUI::CControlUI* focused = control->GetManager()->GetFocus();
      if (focused == control) focus = L"field";
      else if (focused != nullptr) focus = std::wstring(focused->GetClassName()) + L" " + focused->GetName().GetData();
    });
    return focus;
  }

  HWND frame = nullptr;
};

TEST_P(PageTabJourney, TabMovesThroughThePagesFieldsAndTypingLandsInTheFieldComeBackTo) {
  const PageField& page = GetParam();
  OpenTab(page.tab, page.shown);
  if (page.inner != nullptr) user.Click(frame, page.inner);
  ASSERT_TRUE(user.WaitShown(frame, page.field));
  user.Click(frame, page.field);
  ASSERT_EQ(PageFocus(page.field), L"field");
  user.Key(VK_TAB);
  const std::wstring next = PageFocus(page.field);
  EXPECT_NE(next, L"field") << "Tab left the focus on the field";
  EXPECT_NE(next, L"") << "Tab took the focus out of the page";
  user.KeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(PageFocus(page.field), L"field") << "Shift+Tab from " << platform::codepage::WideToUtf8(next);
  user.TypeHere(page.typed);
  EXPECT_EQ(user.Text(frame, page.field), page.typed);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTabJourney, ::testing::ValuesIn(kPageFields),
                         [](const ::testing::TestParamInfo<PageField>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace journeys
