// The plan page inside the main frame: a card's "查看结果" moves the frame to the results.
#include <gtest/gtest.h>

#include <string>

#include <json/json.h>

#include "platform/base/text/CodePage.h"
#include "data/access/StartupCaches.h"

#include "app/management/CPatrolPlanUI.h"
#include "tests/app/frame/support/FrameTest.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/control/CTabLayoutUI.h"
#include "ui/core/window/CWindowWnd.h"

namespace {

class PlanPageInFrame : public frametest::FrameTest {
 protected:
  // The plan whose card the tests look at, cached at start-up.
  PlanPageInFrame() {
    Json::Value plan;
    plan["ID"] = 8;
    plan["Name"] = u8"西门夜巡";
    plan["iRouteID"] = 0;
    plan["iAnnouncerID"] = "";
    plan["iEquipmentID"] = 0;
    plan["iType"] = 0;
    plan["strDate"] = "2024-03-01&2024-03-31";
    plan["strTime"] = "08:00-09:00";
    plan["Inspectpeople"] = "";
    plan["strWeek"] = "1111111";
    plan["strRemark"] = "";
    world.plans.plans().seed(plan);
  }
  bool Selected(LPCTSTR tab) {
    bool selected = false;
    OnFrameThread([&] {
      selected = static_cast<SkinUI::COptionUI*>(shelltest::FindControl(hwnd, tab))->IsSelected();
    });
    return selected;
  }
  static std::wstring PlanName(int id) {
    const std::optional<InspectPlanInfo> plan = g_mapInspectPlan.Find(id);
    return !plan ? std::wstring() : platform::codepage::GbkToWide(plan->strName);
  }
  bool Shown(int page) {
    SkinUI::CWindowWnd* window = frame->GetPage(page);
    return window != nullptr && ::IsWindowVisible(window->GetHWND());
  }
  // What a card's menu button does (its menu opened where the pointer is), then a click
  // on the menu's 查看结果.
  void LookAtResultsFromCardMenu(int planId) {
    ::PostMessageW(frame->GetPage(2)->GetHWND(), CPatrolPlanUI::WM_PLANMENU, 0, planId);
    driver.WaitIdle();
    const HWND menu = shelltest::FindWindowOfClass(L"SkinMenuWnd");
    ASSERT_NE(menu, nullptr);
    const POINT look = shelltest::ControlCentre(menu, L"menu_LookPlan");
    ASSERT_NE(look.x, -1);
    driver.Click(look.x, look.y);
    driver.WaitIdle();
  }
};

TEST_F(PlanPageInFrame, LookingAtAPlansResultsSelectsTheResultsPage) {
  OpenFrame();
  ClickControl(hwnd, L"tabPlan");
  driver.WaitIdle();
  ASSERT_TRUE(Shown(2));
  driver.MoveMouse(400, 400);
  ASSERT_NO_FATAL_FAILURE(LookAtResultsFromCardMenu(8));
  EXPECT_TRUE(Selected(L"tabResultManagement"));
  EXPECT_FALSE(Selected(L"tabPlan"));
  EXPECT_TRUE(Shown(6));
  EXPECT_FALSE(Shown(2));
  std::wstring search;
  OnFrameThread([&] { search = shelltest::FindControl(frame->GetPage(6)->GetHWND(), L"Rich_PlanFind")->GetText().GetData(); });
  EXPECT_EQ(search, PlanName(8)) << "the results page searches for the card's plan";
  // The keyboard stays with the page the item opened: the menu, closing after it, does not
  // hand it back to the frame, whose focused control is still the plan tab.
  HWND focus = nullptr;
  OnFrameThread([&] { focus = ::GetFocus(); });
  const HWND results = frame->GetPage(6)->GetHWND();
  EXPECT_TRUE(focus == results || ::IsChild(results, focus)) << "the focus went back to the frame's tab";
}

// 查看结果 after the system log was the results page's last sub-tab: the plan's runs are
// on the results sub-tab, and that is the one shown, searching for the card's plan.
TEST_F(PlanPageInFrame, LookingAtAPlansResultsShowsTheResultsSubTabWhicheverWasLast) {
  OpenFrame();
  ClickControl(hwnd, L"tabResultManagement");
  driver.WaitIdle();
  ASSERT_TRUE(Shown(6));
  const HWND results = frame->GetPage(6)->GetHWND();
  ClickControl(results, L"tablog");
  driver.WaitIdle();
  ClickControl(hwnd, L"tabPlan");
  driver.WaitIdle();
  ASSERT_TRUE(Shown(2));
  driver.MoveMouse(400, 400);
  ASSERT_NO_FATAL_FAILURE(LookAtResultsFromCardMenu(8));
  ASSERT_TRUE(Shown(6));
  int shownTab = -1;
  bool resultOption = false, logOption = true, listShown = false;
  std::wstring search;
  OnFrameThread([&] {
    shownTab = static_cast<SkinUI::CTabLayoutUI*>(shelltest::FindControl(results, L"tabLayout"))->GetCurrentIndex();
    resultOption = static_cast<SkinUI::COptionUI*>(shelltest::FindControl(results, L"tabResult"))->IsSelected();
    logOption = static_cast<SkinUI::COptionUI*>(shelltest::FindControl(results, L"tablog"))->IsSelected();
    listShown = shelltest::FindControl(results, L"list-Result")->IsVisible();
    search = shelltest::FindControl(results, L"Rich_PlanFind")->GetText().GetData();
  });
  EXPECT_EQ(shownTab, 0) << "the sub-tab shown is not 巡更结果";
  EXPECT_TRUE(resultOption);
  EXPECT_FALSE(logOption);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(search, L"西门夜巡");
}

// The pointer rests on the tab (long enough for its tooltip's hover) and goes straight into
// the page below, a window of its own: the frame hears only that the pointer left it. After
// 查看结果 the plan tab must look as any unselected tab, not as one under the pointer.
TEST_F(PlanPageInFrame, ATabThePointerRestedOnIsNotLeftHotWhenThePointerGoesIntoThePage) {
  OpenFrame();
  const POINT tab = shelltest::ControlCentre(hwnd, L"tabPlan");
  ASSERT_NE(tab.x, -1);
  driver.MoveMouse(tab.x, tab.y);
  driver.Click(tab.x, tab.y);
  driver.WaitIdle();
  ASSERT_TRUE(Shown(2));
  driver.Advance(2000);  // the hover falls due
  driver.WaitIdle();
  driver.MoveMouse(400, 400);
  driver.WaitIdle();
  ASSERT_NO_FATAL_FAILURE(LookAtResultsFromCardMenu(8));
  ASSERT_TRUE(Shown(6));
  UINT state = 0;
  OnFrameThread([&] { state = static_cast<SkinUI::COptionUI*>(shelltest::FindControl(hwnd, L"tabPlan"))->GetButtonState(); });
  EXPECT_EQ(state & SkinUI::UISTATE_HOT, 0u) << "the plan tab is drawn as under the pointer (its white text)";
  EXPECT_FALSE(Selected(L"tabPlan"));
}

}  // namespace
