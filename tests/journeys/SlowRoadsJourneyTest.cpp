// Routes and plans saved against a patrol server that holds every answer a second, as a
// distant or loaded one does: while each save is away the dialog still paints a hover and
// takes no second press, and what the server ends with is what the user asked for. The
// route is one of the second campus, added and then renamed; the plan patrols that
// campus's route.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/user/messages/WindowWorker.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/control/ControlAs.h"

namespace journeys {
namespace {

using test_support::CivilDate;

const auto kHold = std::chrono::milliseconds(1000);

std::string Gbk(const Json::Value& value) { return test_support::gbk_from_wire(value.asString()); }

class SlowRoads : public JourneyWorld {
 protected:
  void TearDown() override { CloseAtFullSpeed(frame, {L"AddRouteWnd", L"AddPlanWnd"}); }

  // Where a person points at the control, on the screen.
  POINT Centre(HWND window, const std::wstring& name) {
    RECT rc = {0, 0, 0, 0};
    user.Read(window, name, [&](SkinUI::CControlUI* control) { rc = control->GetPos(); });
    POINT at = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(window, &at);
    return at;
  }

  // Presses the button as a person does, without waiting for what the press sends.
  void PressAndLeave(HWND window, const std::wstring& name) {
    const POINT at = Centre(window, name);
    driver.Click(at.x, at.y);
    driver.WaitIdle();
  }

  // The pointer moved over the button: true when the window painted it hovered.
  bool ShowsHover(HWND window, const std::wstring& name) {
    const POINT at = Centre(window, name);
    driver.MoveMouse(at.x, at.y);
    driver.WaitIdle();
    bool hot = false;
    user.Read(window, name, [&](SkinUI::CControlUI* control) {
      auto* button = SkinUI::ControlAs<SkinUI::CButtonUI>(control);
      hot = button != nullptr && (button->GetButtonState() & SkinUI::UISTATE_HOT) != 0;
    });
    return hot;
  }

  // A save under way: the dialog paints a hover, its 确定 is shut and a second press
  // sends nothing. Checked before the held answer can have come.
  void ExpectAnsweringWhileAway(HWND dialog) {
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the save already ended";
    EXPECT_FALSE(user.Enabled(dialog, L"btn_Ok"));
    PressAndLeave(dialog, L"btn_Ok");
    EXPECT_TRUE(ShowsHover(dialog, L"btn_Cancel")) << "the window no longer paints";
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, kHold) << "the window answered only after the server";
  }

  HWND frame = nullptr;
};

TEST_F(SlowRoads, ARouteOfTheSecondCampusIsAddedAndRenamedWhileTheDialogAnswers) {
  frame = StartLoggedIn(kAdmin);
  ASSERT_NE(frame, nullptr);
  OpenTab(L"tabRouteManagement", L"AddRouteBtn");
  patrol().http().hold_every_request(kHold);

  user.Click(frame, L"AddRouteBtn");
  HWND dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  FillEastCampusDormRoute(dialog, L"东湖慢线", {L"宿舍A栋门厅_1层", L"宿舍A栋洗衣房_1层"});
  PressAndLeave(dialog, L"btn_Ok");
  ExpectAnsweringWhileAway(dialog);
  ASSERT_TRUE(user.WaitClosed(L"AddRouteWnd"));
  const Json::Value saved = ServerRoute("东湖慢线");
  ASSERT_FALSE(saved.isNull());
  const int route = saved["iID"].asInt();
  std::vector<int> expected = {CheckpointId("宿舍A栋门厅"), CheckpointId("宿舍A栋洗衣房")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(LinkedCheckpoints(route), expected);
  EXPECT_EQ(RequestsTo("/api/InspectRoute/Add"), 1u) << "one press, one route";

  JourneyWorld::ChooseFromCardMenu(frame, L"TileLayout_route", L"RouteName", L"btn_Route", L"东湖慢线",
                                   L"menu_EditRoute");
  dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  user.Settle();
  EXPECT_EQ(user.Text(dialog, L"Comb_CampusName"), L"东湖校区");
  user.Type(dialog, L"Edit_RouteName", L"东湖慢查线");
  patrol().http().clear_requests();
  PressAndLeave(dialog, L"btn_Ok");
  ExpectAnsweringWhileAway(dialog);
  ASSERT_TRUE(user.WaitClosed(L"AddRouteWnd"));
  EXPECT_FALSE(ServerRoute("东湖慢查线").isNull());
  EXPECT_EQ(LinkedCheckpoints(route), expected) << "the rename left the links alone";
  EXPECT_EQ(RequestsTo("/api/InspectRoute/Update"), 1u);
  EXPECT_EQ(RequestsTo("/api/InspectRouteDevice/Delete"), 0u);
}

TEST_F(SlowRoads, APlanOfTheSecondCampusIsSavedWhileTheDialogAnswers) {
  frame = StartLoggedIn(kAdmin);
  ASSERT_NE(frame, nullptr);
  OpenTab(L"tabPlan", L"AddPlanBtn");
  patrol().http().hold_every_request(kHold);
  const size_t before = plans().plans().all().size();

  user.Click(frame, L"AddPlanBtn");
  const HWND dialog = user.Window(L"AddPlanWnd");
  ASSERT_NE(dialog, nullptr);
  user.Type(dialog, L"Edit_PlanName", L"东湖午查");
  user.PickCombo(dialog, L"Comb_PlanType", L"宿舍检查");
  user.PickCombo(dialog, L"Comb_route", L"宿舍检查线");
  const CivilDate today = CivilDate::today();
  const CivilDate start = today.plus(1), end = today.plus(8);
  user.PickDate(dialog, L"dt_Startdate", start.year, start.month, start.day, dialog, L"lb_remark_count");
  user.PickDate(dialog, L"dt_Enddate", end.year, end.month, end.day, dialog, L"lb_remark_count");
  user.Click(dialog, L"WorkingDayck");
  user.Click(dialog, L"btnAddTime");
  user.PickTime(dialog, L"btnSetStartTime1", 12, 0);
  user.PickTime(dialog, L"btnSetEndTime1", 12, 30);
  user.Settle();
  user.ClickItemWithText(dialog, L"TileLayout_People", L"赵静");
  PressAndLeave(dialog, L"btn_Ok");
  ExpectAnsweringWhileAway(dialog);
  EXPECT_EQ(user.Answer(), L"添加成功!");
  ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));

  ASSERT_EQ(plans().plans().all().size(), before + 1);
  EXPECT_EQ(RequestsTo("/api/InspectPlan/Add"), 1u) << "one press, one plan";
  const Json::Value route = ServerRoute("宿舍检查线");
  bool found = false;
  for (const Json::Value& row : plans().plans().all()) {
    if (Gbk(row["Name"]) != "东湖午查") continue;
    found = true;
    EXPECT_EQ(row["iRouteID"].asInt(), route["iID"].asInt());
  }
  EXPECT_TRUE(found);
  EXPECT_GE(JourneyWorld::CardOf(frame, L"TileLayout_plan", L"PlanName", L"东湖午查"), 0);
}

}  // namespace
}  // namespace journeys
