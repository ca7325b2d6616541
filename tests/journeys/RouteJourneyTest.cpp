// The route page as the security office uses it: a route added with checkpoints ticked
// in the building tree (an empty name refused first), edited and shown again, deleted;
// a route a plan patrols cannot be deleted; a route of the second campus edited there
// keeps its checkpoints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonTools/text/Conversions.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

// Each test runs in a logged-in admin frame with the route tab open; the helpers below bind
// JourneyWorld's card and dialog helpers to this page's control names.
class RouteJourney : public JourneyWorld {
 protected:
  // Opening the tab waits until the add button shows.
  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
    OpenTab(L"tabRouteManagement", L"AddRouteBtn");
  }

  void TearDown() override { CloseIfRunning(frame); }

  // Index of the route card whose RouteName shows name. The tests read -1 as "no such card".
  int CardOf(const std::wstring& name) { return JourneyWorld::CardOf(frame, L"TileLayout_route", L"RouteName", name); }
  // Opens the card's btn_Route menu and picks item, for example menu_EditRoute or
  // menu_deleteRoute.
  void ChooseFromCardMenu(const std::wstring& route, const std::wstring& item) {
    JourneyWorld::ChooseFromCardMenu(frame, L"TileLayout_route", L"RouteName", L"btn_Route", route, item);
  }
  // Called after each OK, so the next step starts with no route dialog whether or not the save
  // closed it.
  void CancelIfOpen(HWND dialog) { JourneyWorld::CancelIfOpen(dialog, L"AddRouteWnd"); }

  HWND frame = nullptr;
};

TEST_F(RouteJourney, ARouteIsAddedWithTickedCheckpointsEditedAndDeleted) {
  // The server's route count is kept so each refused save can be shown to have stored nothing.
  const size_t routesBefore = plans().routes().all().size();
  user.Click(frame, L"AddRouteBtn");
  HWND dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  // With the name left empty, OK must be refused and the dialog must stay open.
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"线路名称不能为空!");
  ASSERT_TRUE(user.IsOpen(L"AddRouteWnd"));
  EXPECT_EQ(plans().routes().all().size(), routesBefore);

  // A new route starts on the first type, never on none.
  EXPECT_EQ(user.Text(dialog, L"Comb_RouteType"), L"安防");
  // A name the wire's code page cannot hold is refused, not stored altered.
  user.Type(dialog, L"Edit_RouteName", L"夜查\U0001F600线");
  // A checkpoint is ticked so that the name is the only field left wrong.
  user.TickTreeRow(dialog, L"treeArealist", L"实验楼东门_1层");
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"包含无法保存的字符!");
  ASSERT_TRUE(user.IsOpen(L"AddRouteWnd"));
  EXPECT_EQ(plans().routes().all().size(), routesBefore);
  // The row is ticked again here and once more below, so each tick toggles it. The form is back to
  // no checkpoints before the real entry.
  user.TickTreeRow(dialog, L"treeArealist", L"实验楼东门_1层");

  user.Type(dialog, L"Edit_RouteName", L"实验楼夜查线");
  // The second type, which the server stores as iType 2.
  user.PickCombo(dialog, L"Comb_RouteType", L"消防");
  user.TickTreeRow(dialog, L"treeArealist", L"实验楼东门_1层");
  user.TickTreeRow(dialog, L"treeArealist", L"危化品仓库_1层");
  user.Click(dialog, L"btn_Ok");
  CancelIfOpen(dialog);

  Json::Value saved = ServerRoute("实验楼夜查线");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved["iType"].asInt(), 2);
  const int route = saved["iID"].asInt();
  // Sorted, since the check compares against LinkedCheckpoints by order and not as a set.
  std::vector<int> expected = {CheckpointId("实验楼东门"), CheckpointId("危化品仓库")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(LinkedCheckpoints(route), expected);
  EXPECT_GE(CardOf(L"实验楼夜查线"), 0);

  // Editing: a new name, one checkpoint more.
  ChooseFromCardMenu(L"实验楼夜查线", L"menu_EditRoute");
  dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(user.Text(dialog, L"Edit_RouteName"), L"实验楼夜查线");
  EXPECT_EQ(user.Text(dialog, L"Comb_RouteType"), L"消防");
  user.Type(dialog, L"Edit_RouteName", L"实验楼全夜线");
  // A third checkpoint; the route keeps the id read above.
  user.TickTreeRow(dialog, L"treeArealist", L"实验楼配电间_4层");
  user.Click(dialog, L"btn_Ok");
  CancelIfOpen(dialog);
  saved = ServerRoute("实验楼全夜线");
  ASSERT_FALSE(saved.isNull());
  // The new id is appended, then the list is sorted again before comparing.
  expected.push_back(CheckpointId("实验楼配电间"));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(LinkedCheckpoints(route), expected);

  // Shown again as saved.
  ChooseFromCardMenu(L"实验楼全夜线", L"menu_EditRoute");
  dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(user.Text(dialog, L"Edit_RouteName"), L"实验楼全夜线");
  EXPECT_EQ(user.Text(dialog, L"Comb_RouteType"), L"消防");
  CancelIfOpen(dialog);

  // Answering yes confirms the delete. The card, the server row, and an audit entry naming the
  // route are then checked.
  ChooseFromCardMenu(L"实验楼全夜线", L"menu_deleteRoute");
  EXPECT_EQ(user.Answer(L"yes"), L"是否删除路线?");
  user.Settle();
  EXPECT_TRUE(ServerRoute("实验楼全夜线").isNull());
  EXPECT_EQ(CardOf(L"实验楼全夜线"), -1);
  const std::vector<std::string> events = AuditEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), std::string("删除路线-实验楼全夜线")), events.end());
}

TEST_F(RouteJourney, ARouteSavedOnTheSecondCampusKeepsItsCheckpointsThroughARename) {
  user.Click(frame, L"AddRouteBtn");
  HWND dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  // The route is filled on the second campus with two of its checkpoints.
  FillEastCampusDormRoute(dialog, L"东湖夜查线", {L"宿舍A栋门厅_1层", L"宿舍A栋楼顶_6层"});
  user.Click(dialog, L"btn_Ok");
  user.Settle();
  CancelIfOpen(dialog);
  const Json::Value saved = ServerRoute("东湖夜查线");
  ASSERT_FALSE(saved.isNull());
  const int route = saved["iID"].asInt();
  std::vector<int> expected = {CheckpointId("宿舍A栋门厅"), CheckpointId("宿舍A栋楼顶")};
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(LinkedCheckpoints(route), expected);

  // Opened again from its card: its own campus, its checkpoints ticked.
  ChooseFromCardMenu(L"东湖夜查线", L"menu_EditRoute");
  dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  user.Settle();
  // Reopened, the dialog must select the route's own campus, not the first one.
  EXPECT_EQ(user.Text(dialog, L"Comb_CampusName"), L"东湖校区");
  // Tree items are named pos_ followed by the checkpoint id; both saved ones must show selected.
  EXPECT_TRUE(user.Selected(dialog, L"pos_" + std::to_wstring(expected[0])));
  EXPECT_TRUE(user.Selected(dialog, L"pos_" + std::to_wstring(expected[1])));
  user.Type(dialog, L"Edit_RouteName", L"东湖通宵线");
  user.Click(dialog, L"btn_Ok");
  user.Settle();
  CancelIfOpen(dialog);
  const Json::Value renamed = ServerRoute("东湖通宵线");
  ASSERT_FALSE(renamed.isNull());
  // The same iID shows the rename updated the route rather than adding a new one.
  EXPECT_EQ(renamed["iID"].asInt(), route);
  EXPECT_EQ(LinkedCheckpoints(route), expected) << "a rename leaves the links on the server as they were";
}

// This route is in a plan, so deleting it must be refused with no confirmation; the server row and
// the card stay.
TEST_F(RouteJourney, ARouteAPlanPatrolsIsNotDeleted) {
  ChooseFromCardMenu(L"实验楼消防线", L"menu_deleteRoute");
  EXPECT_EQ(user.Answer(), L"当前巡更线路已存在于巡更计划中，\r\n不能进行删除！");
  EXPECT_FALSE(ServerRoute("实验楼消防线").isNull());
  EXPECT_GE(CardOf(L"实验楼消防线"), 0);
}

}  // namespace
}  // namespace journeys
