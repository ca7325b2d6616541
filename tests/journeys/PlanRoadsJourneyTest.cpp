// The plan page's side roads and what the plan dialog saves, each checked on the server
// and in the window: a user without the results or routes module is offered neither the
// card's results nor the dialog's route editing, while one who holds them is; of two
// routes that share a name the plan gets the one picked; a route renamed from the plan
// dialog shows as saved in the dialog and on the cards and the plan saves with it; names
// of blanks alone are refused in the plan and route dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonTools/text/Conversions.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

using test_support::CivilDate;

std::string Gbk(const Json::Value& value) { return test_support::gbk_from_wire(value.asString()); }

class PlanRoads : public JourneyWorld {
 protected:
  void TearDown() override {
    if (frame == nullptr || ProgramEnded()) return;
    for (const wchar_t* dialog : {L"AddRouteWnd", L"AddPlanWnd"}) {
      // A dialog the test never opened has no class yet, and nothing to cancel.
      WNDCLASSEXW info = {};
      info.cbSize = sizeof(info);
      if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), dialog, &info)) continue;
      if (user.IsOpen(dialog)) user.Click(user.Window(dialog), L"btn_Cancel");
    }
    EXPECT_TRUE(CloseProgram());
  }

  void StartOnPlans(const std::string& userID) {
    frame = StartLoggedIn(userID);
    ASSERT_NE(frame, nullptr);
    OpenTab(L"tabPlan", L"AddPlanBtn");
  }

  // Seeds a route on the server before the program starts, under the next free id.
  int SeedRoute(const std::string& gbkName, int type) {
    int id = 1;
    for (const Json::Value& row : plans().routes().all()) id = std::max(id, row["iID"].asInt() + 1);
    Json::Value route;
    route["iID"] = id;
    route["strName"] = test_support::wire_text(gbkName);
    route["iType"] = type;
    route["iAnnouncerID"] = "admin";
    route["strReserve"] = "2024-01-01 09:00:00";
    return plans().routes().seed(route);
  }

  Json::Value ServerRoute(int id) { return plans().routes().find(id); }

  int ServerRouteId(const std::string& gbkName) {
    for (const Json::Value& row : plans().routes().all()) {
      if (Gbk(row["strName"]) == gbkName) return row["iID"].asInt();
    }
    return 0;
  }

  // Everything a new plan needs but its name, type and route: tomorrow for a week, every
  // day, 12:00-12:30, 陈磊.
  void FillTheRest(HWND dialog) {
    const CivilDate start = CivilDate::today().plus(1);
    const CivilDate end = start.plus(7);
    user.PickDate(dialog, L"dt_Startdate", start.year, start.month, start.day, dialog, L"lb_remark_count");
    user.PickDate(dialog, L"dt_Enddate", end.year, end.month, end.day, dialog, L"lb_remark_count");
    if (!user.Selected(dialog, L"SelectAllDate")) user.Click(dialog, L"SelectAllDate");
    user.Click(dialog, L"btnAddTime");
    user.PickTime(dialog, L"btnSetStartTime1", 12, 0);
    user.PickTime(dialog, L"btnSetEndTime1", 12, 30);
    user.ClickItemWithText(dialog, L"TileLayout_People", L"陈磊");
  }

  // The route a card shows, "" when no card shows the plan.
  std::wstring CardRoute(const std::wstring& plan) {
    const int card = CardOf(frame, L"TileLayout_plan", L"PlanName", plan);
    const std::vector<std::wstring> routes = user.ItemTexts(frame, L"TileLayout_plan", L"PlanRoute");
    if (card < 0 || card >= static_cast<int>(routes.size())) return L"";
    return routes[static_cast<size_t>(card)];
  }

  HWND frame = nullptr;
};

// 周明 holds the plan page and the 消防 type alone; 王建国 holds everything.
TEST_F(PlanRoads, EachSideRoadIsOfferedOnlyToAUserWhoHoldsItsModule) {
  const struct {
    const char* user;
    bool results;
    bool routes;
  } users[] = {
      {"bwc02", false, false},
      {kAdmin, true, true},
  };
  for (const auto& u : users) {
    SCOPED_TRACE(u.user);
    const Json::Value routesBefore = plans().routes().all();
    StartOnPlans(u.user);
    EXPECT_EQ(user.Visible(frame, L"tabResultManagement"), u.results);
    EXPECT_EQ(user.Visible(frame, L"tabRouteManagement"), u.routes);

    // The card's menu, then its edit.
    const int card = CardOf(frame, L"TileLayout_plan", L"PlanName", L"实验楼消防检查");
    ASSERT_GE(card, 0);
    user.ClickInItem(frame, L"TileLayout_plan", card, L"btn_Plan");
    const HWND menu = user.Window(L"SkinMenuWnd");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(user.Visible(menu, L"menu_EditPlan"));
    EXPECT_EQ(user.Visible(menu, L"menu_LookPlan"), u.results);
    user.Click(menu, L"menu_EditPlan");
    HWND dialog = user.Window(L"AddPlanWnd");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(user.Visible(dialog, L"btn_Route"), u.routes);
    user.Click(dialog, L"btn_Cancel");
    ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));

    // The new plan's dialog.
    user.Click(frame, L"AddPlanBtn");
    dialog = user.Window(L"AddPlanWnd");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(user.Visible(dialog, L"btn_Route"), u.routes);
    if (u.routes) {
      user.Click(dialog, L"btn_Route");
      const HWND routeDialog = user.Window(L"AddRouteWnd");
      ASSERT_NE(routeDialog, nullptr);
      user.Click(routeDialog, L"btn_Cancel");
      ASSERT_TRUE(user.WaitClosed(L"AddRouteWnd"));
    }
    user.Click(dialog, L"btn_Cancel");
    ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));
    EXPECT_EQ(plans().routes().all(), routesBefore) << "no route changed";

    if (u.results) {
      JourneyWorld::ChooseFromCardMenu(frame, L"TileLayout_plan", L"PlanName", L"btn_Plan", L"实验楼消防检查",
                                       L"menu_LookPlan");
      EXPECT_TRUE(user.WaitShown(frame, L"Rich_PlanFind"));
      EXPECT_TRUE(user.Selected(frame, L"tabResultManagement"));
      EXPECT_EQ(user.Text(frame, L"Rich_PlanFind"), L"实验楼消防检查");
    } else {
      EXPECT_FALSE(user.Selected(frame, L"tabResultManagement")) << "no road led to the results";
      EXPECT_TRUE(user.Selected(frame, L"tabPlan"));
    }
    ASSERT_TRUE(CloseProgram());
    frame = nullptr;
  }
}

class SameNameRoutes : public PlanRoads {
 protected:
  SameNameRoutes() {
    first = SeedRoute("重名线", 2);
    second = SeedRoute("重名线", 2);
  }
  int first = 0;
  int second = 0;
};

TEST_F(SameNameRoutes, ThePlanGetsTheRoutePicked) {
  StartOnPlans(kAdmin);
  user.Click(frame, L"AddPlanBtn");
  const HWND dialog = user.Window(L"AddPlanWnd");
  ASSERT_NE(dialog, nullptr);
  user.Type(dialog, L"Edit_PlanName", L"重名线复查");
  user.PickCombo(dialog, L"Comb_PlanType", L"消防");
  const std::vector<std::wstring> rows = user.Items(dialog, L"Comb_route");
  ASSERT_EQ(std::count(rows.begin(), rows.end(), L"重名线"), 2);
  // The first of the two, then the row under it.
  user.PickCombo(dialog, L"Comb_route", L"重名线");
  user.Key(VK_DOWN);
  EXPECT_EQ(user.Text(dialog, L"Comb_route"), L"重名线");
  FillTheRest(dialog);
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"添加成功!");
  ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));
  const Json::Value saved = ServerPlan("重名线复查");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved["iRouteID"].asInt(), second);

  // Opened again, it shows the route it has.
  JourneyWorld::ChooseFromCardMenu(frame, L"TileLayout_plan", L"PlanName", L"btn_Plan", L"重名线复查",
                                   L"menu_EditPlan");
  const HWND again = user.Window(L"AddPlanWnd");
  ASSERT_NE(again, nullptr);
  user.Click(again, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"编辑成功!");
  ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));
  EXPECT_EQ(ServerPlan("重名线复查")["iRouteID"].asInt(), second) << "an edit keeps the route";
}

TEST_F(PlanRoads, ARouteRenamedFromThePlanDialogIsTheOneSaved) {
  StartOnPlans(kAdmin);
  const int route = ServerRouteId("实验楼消防线");
  ASSERT_GT(route, 0);
  ASSERT_EQ(CardRoute(L"实验楼消防检查"), L"实验楼消防线");
  user.Click(frame, L"AddPlanBtn");
  const HWND dialog = user.Window(L"AddPlanWnd");
  ASSERT_NE(dialog, nullptr);
  user.Type(dialog, L"Edit_PlanName", L"消防复查");
  user.PickCombo(dialog, L"Comb_PlanType", L"消防");
  user.PickCombo(dialog, L"Comb_route", L"实验楼消防线");

  user.Click(dialog, L"btn_Route");
  const HWND routeDialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(routeDialog, nullptr);
  EXPECT_EQ(user.Text(routeDialog, L"Edit_RouteName"), L"实验楼消防线");
  user.Type(routeDialog, L"Edit_RouteName", L"实验楼消防新线");
  user.Click(routeDialog, L"btn_Ok");
  ASSERT_TRUE(user.WaitClosed(L"AddRouteWnd"));
  EXPECT_EQ(Gbk(ServerRoute(route)["strName"]), "实验楼消防新线");

  EXPECT_EQ(user.Text(dialog, L"Comb_route"), L"实验楼消防新线") << "the choice kept, as saved";
  const std::vector<std::wstring> rows = user.Items(dialog, L"Comb_route");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), L"实验楼消防线"), 0);
  FillTheRest(dialog);
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"添加成功!");
  ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));
  const Json::Value saved = ServerPlan("消防复查");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved["iRouteID"].asInt(), route);

  EXPECT_EQ(CardRoute(L"消防复查"), L"实验楼消防新线");
  EXPECT_EQ(CardRoute(L"实验楼消防检查"), L"实验楼消防新线") << "the other plan on that route";
}

TEST_F(PlanRoads, NamesOfBlanksAloneAreRefused) {
  StartOnPlans(kAdmin);
  const size_t plansBefore = plans().plans().all().size();
  user.Click(frame, L"AddPlanBtn");
  HWND dialog = user.Window(L"AddPlanWnd");
  ASSERT_NE(dialog, nullptr);
  user.PickCombo(dialog, L"Comb_PlanType", L"消防");
  user.PickCombo(dialog, L"Comb_route", L"实验楼消防线");
  FillTheRest(dialog);
  for (const wchar_t* blank : {L"   ", L"\x3000\x3000"}) {
    user.Type(dialog, L"Edit_PlanName", blank);
    user.Click(dialog, L"btn_Ok");
    EXPECT_EQ(user.Answer(), L"计划名称不能为空!");
    ASSERT_TRUE(user.IsOpen(L"AddPlanWnd"));
  }
  // Blanks around a name are kept as typed.
  user.Type(dialog, L"Edit_PlanName", L" 消防午巡 ");
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"添加成功!");
  ASSERT_TRUE(user.WaitClosed(L"AddPlanWnd"));
  EXPECT_EQ(plans().plans().all().size(), plansBefore + 1);
  EXPECT_FALSE(ServerPlan(" 消防午巡 ").isNull());
  const std::vector<std::string> events = AuditEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string("添加巡更计划-")), 0);

  const size_t routesBefore = plans().routes().all().size();
  OpenTab(L"tabRouteManagement", L"AddRouteBtn");
  user.Click(frame, L"AddRouteBtn");
  dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  user.Type(dialog, L"Edit_RouteName", L"  ");
  user.TickTreeRow(dialog, L"treeArealist", L"实验楼东门_1层");
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"线路名称不能为空!");
  ASSERT_TRUE(user.IsOpen(L"AddRouteWnd"));
  user.Click(dialog, L"btn_Cancel");
  ASSERT_TRUE(user.WaitClosed(L"AddRouteWnd"));
  EXPECT_EQ(plans().routes().all().size(), routesBefore);
}

}  // namespace
}  // namespace journeys
