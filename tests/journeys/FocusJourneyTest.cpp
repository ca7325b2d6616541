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
};

const AddDialog kAddDialogs[] = {
    {"plan", L"tabPlan", L"AddPlanBtn", L"AddPlanBtn", L"AddPlanWnd"},
    {"route", L"tabRouteManagement", L"AddRouteBtn", L"AddRouteBtn", L"AddRouteWnd"},
    {"people", L"tabPeopleManagement", L"AddPeopleBtn", L"AddPeopleBtn", L"AddPeopleWnd"},
    {"reader", L"tabEquipmentManagement", L"AddDeviceBtn", L"AddDeviceBtn", L"CAddDeviceWnd"},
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

INSTANTIATE_TEST_SUITE_P(AddDialogs, FocusJourney, ::testing::ValuesIn(kAddDialogs),
                         [](const ::testing::TestParamInfo<AddDialog>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace journeys
