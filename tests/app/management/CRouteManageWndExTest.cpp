// The route page as a child of the stand-in main frame, driven by real clicks against the
// fake patrol server: the cards and their building rows, the filters with the own-routes
// box kept across searches, the card menu opened after the press, the delete refused for a
// route in use and refused by the server, and the add and edit dialogs.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/management/CPatrolRouteUI.h"
#include "app/management/CardGrid.h"
#include "app/management/CRouteManageWndEx.h"
#include "app/shell/messages/ShellServices.h"
#include "data/access/StartupCaches.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/user/UserInput.h"
#include "tests/app/management/support/DeviceWindowTest.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::ImagesOf;
using shelltest::ManagerOf;
using shelltest::OnWindowThread;
using Names = std::vector<std::wstring>;

// Only its address matters: ShowToast goes to the fixture's handler.
char g_toastWindowStandIn;

// Window class of the card menu: ChooseFromMenu, CloseMenu and the tests that expect no menu open
// all look it up by this class.
const wchar_t kMenuWindow[] = L"SkinMenuWnd";

// Owns the page under test and its child window; routes put in the cache before Open show at once,
// while routes added later wait until the page is asked for its list again.
class RoutePage : public devicetest::DeviceWindowTest {
 public:
  RoutePage() {
    CoverWorkArea();
    // The toast window is non-null for every test unless a test clears it; the destructor sets it
    // back to null.
    g_pFeedBackWnd = reinterpret_cast<PhotoFeedBackWindow*>(&g_toastWindowStandIn);
  }
  // Dialogs and menus go first, then the page's window and object are released together inside one
  // call on the UI thread, and WaitIdle drains what that posts before the globals are reset.
  ~RoutePage() override {
    CloseOpened();
    CloseMenu();
    ui.Call([this] {
      // page is null when a test has already released it, and its window may already be destroyed,
      // so both are checked.
      if (page && ::IsWindow(page->GetHWND())) ::DestroyWindow(page->GetHWND());
      page.reset();
    });
    driver.WaitIdle();
    g_pFeedBackWnd = nullptr;
    // Plans put in by UseRouteInPlan would otherwise mark routes as used in the next test.
    g_mapInspectPlan.Clear();
  }

  // A route in the cache and on the server; `links` maps a building to its checkpoints.
  void AddRoute(int id, const std::string& name, int type, const std::string& announcer,
                const std::vector<std::pair<int, std::vector<int>>>& links = {}) {
    InspectRouteInfo route;
    route.iID = id;
    route.strName = name;
    route.iType = type;
    route.strAnnouncerID = announcer;
    // Any announcer other than "u1" is named 李四, which the card test reads back from Announcer.
    route.strAnnouncerName = announcer == "u1" ? "张三" : "李四";
    for (const auto& building : links) {
      // Each pair becomes one area keyed by building id and named 楼 plus that id, with one link
      // per checkpoint named 点 plus its id, the names the card test expects.
      RouteAreaInfo& area = route.mapArea[building.first];
      area.buildingId = building.first;
      area.buildingName = "楼" + std::to_string(building.first);
      for (int checkpoint : building.second) {
        InspectRouteDeviceInfo link;
        link.iDeviceID = checkpoint;
        link.strDeviceName = "点" + std::to_string(checkpoint);
        area.listDevice.push_back(link);
      }
    }
    g_mapInspectRoute.Put(id, route);
    // The server's record carries only the id; name, type and links live in the cache alone.
    Json::Value record;
    record["iID"] = id;
    world.plans.routes().seed(record);
  }
  void UseRouteInPlan(int plan, int route) {
    // The first change makes the plan's entry with its id, the second points it at the route,
    // which is what shows the route as used.
    g_mapInspectPlan.Change([&](auto& cached) { cached[plan].iID = plan; });
    g_mapInspectPlan.Change([&](auto& cached) { cached[plan].iRouteID = route; });
  }
  void ForgetPlans() {
    g_mapInspectPlan.Clear();
  }

  HWND Open() {
    page = std::make_unique<CRouteManageWndEx>();
    ui.Call([this] { hwnd = page->Create(frame, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 0); });
    driver.WaitIdle();
    return hwnd;
  }

  // Runs `look` on each card of the grid, in order.
  template <class Look>
  void EachCard(Look look) {
    // Runs on the window's thread, as the control tree is read there; every item of the grid is
    // taken to be a route card, and only cards the grid holds at the time are visited.
    OnWindowThread(hwnd, [&] {
      auto* tiles = static_cast<SkinUI::CTileLayoutUI*>(FindControl(hwnd, L"TileLayout_route"));
      for (int i = 0; i < tiles->GetCount(); ++i) look(static_cast<CPatrolRouteUI*>(tiles->GetItemAt(i)));
    });
  }
  // Names come in grid order; no cards gives an empty list.
  Names CardNames() {
    Names names;
    EachCard([&](CPatrolRouteUI* card) { names.push_back(Part(card, L"RouteName")->GetText().GetData()); });
    return names;
  }
  // Searching from the card keeps same-named parts of other cards out of the result.
  SkinUI::CControlUI* Part(CPatrolRouteUI* card, LPCTSTR name) {
    return ManagerOf(hwnd)->FindSubControlByName(card, name);
  }
  // Counts cards to the index asked; an index past the last card leaves the result empty.
  std::wstring Background(int card) {
    std::wstring image;
    int i = 0;
    EachCard([&](CPatrolRouteUI* each) {
      if (i++ == card) image = ImagesOf::Background(each);
    });
    return image;
  }

  // Presses the menu button of a card; the menu opens once the click is over.
  void OpenCardMenu(int card) {
    // The centre stays at -1 when no card has that index, which the assert then reports; otherwise
    // it is the midpoint of btn_Route, turned into screen coordinates because the driver clicks on
    // the screen.
    POINT centre = {-1, -1};
    int i = 0;
    EachCard([&](CPatrolRouteUI* each) {
      if (i++ != card) return;
      const RECT rc = Part(each, L"btn_Route")->GetPos();
      centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
      ::ClientToScreen(hwnd, &centre);
    });
    ASSERT_NE(centre.x, -1) << "no card " << card;
    driver.Click(centre.x, centre.y);
    // Settle gives the page time to open the menu after the click has been handled.
    Settle();
  }
  void ChooseFromMenu(LPCTSTR item) {
    const HWND menu = FindWindowOfClass(kMenuWindow);
    ASSERT_NE(menu, nullptr) << "no menu open";
    ClickControl(menu, item);
    Settle();
  }
  void CloseMenu() {
    // WM_CLOSE is posted to each menu found and WaitIdle lets it be handled before the next
    // search, so the loop ends only when no menu window is left.
    for (HWND menu = FindWindowOfClass(kMenuWindow); menu != nullptr; menu = FindWindowOfClass(kMenuWindow)) {
      ::PostMessageW(menu, WM_CLOSE, 0, 0);
      driver.WaitIdle();
    }
  }

  std::vector<std::string> AuditEvents() {
    std::vector<std::string> events;
    // Events come in the order of the audit log.
    for (const Json::Value& entry : world.patrol.audit_log().all()) events.push_back(entry["strEvent"].asString());
    return events;
  }
  // Requests to the delete path, taken as all paths less the others: paths {list, delete, list}
  // give 3 - 2 = 1.
  size_t DeleteRequests() { return Paths().size() - NonDeletePaths(); }
  size_t NonDeletePaths() {
    size_t others = 0;
    for (const std::string& path : Paths()) {
      if (path != "/api/InspectRoute/Delete") ++others;
    }
    return others;
  }

  std::unique_ptr<CRouteManageWndEx> page;
  // Stays null until Open.
  HWND hwnd = nullptr;
};

// --- Cards -------------------------------------------------------------------------------

TEST_F(RoutePage, ACardShowsItsRouteAndOneRowABuildingWithASquareACheckpoint) {
  // Route 3 has building 10 with six checkpoints and building 12 with one; route 4 has no
  // buildings, so its card has no rows.
  AddRoute(3, "东区夜间巡查路线一号线", 1, "u1", {{10, {1, 2, 3, 4, 5, 6}}, {12, {9}}});
  AddRoute(4, "门岗", 6, "u2");
  Open();
  ASSERT_EQ(CardNames(), (Names{L"东区夜间巡查路线一号线", L"门岗"}));
  EXPECT_EQ(Text(hwnd, L"lab_RouteCounts"), L"2");
  int card = 0;
  EachCard([&](CPatrolRouteUI* each) {
    SCOPED_TRACE(card);
    const InspectRouteInfo& route = each->GetRoute();
    // 22 bytes of GBK make 198 pixels, more than the name may take.
    EXPECT_EQ(Part(each, L"RouteName")->GetFixedWidth(), card == 0 ? 150 : 36);
    EXPECT_EQ(Part(each, L"RouteName")->GetToolTip(), Part(each, L"RouteName")->GetText());
    EXPECT_EQ(ImagesOf::Background(Part(each, L"Routetype")),
              card == 0 ? L"file='1首页/设备.png' dest='8,0,38,15'" : L"file='1首页/考试自习.png'");
    EXPECT_EQ(std::wstring(Part(each, L"Announcer")->GetText().GetData()), card == 0 ? L"张三" : L"李四");
    EXPECT_EQ(std::wstring(Part(each, L"btn_Route")->GetUserData().GetData()), std::to_wstring(route.iID));
    // Every card has the same fixed size and padding, whatever its route.
    EXPECT_EQ(each->GetFixedWidth(), 324);
    EXPECT_EQ(each->GetFixedHeight(), 260);
    EXPECT_EQ(each->GetPadding().left, 10);
    EXPECT_EQ(each->GetPadding().top, 20);
    ++card;
  });

  // The first card's rows: the building's name, then its squares five to a row.
  EachCard([&](CPatrolRouteUI* each) {
    if (each->GetRoute().iID != 3) return;
    auto* areas = static_cast<SkinUI::CContainerUI*>(Part(each, L"TileLayout_area"));
    ASSERT_EQ(areas->GetCount(), 2);
    // One row per building, in the order of their ids, with as many squares as checkpoints.
    const int squares[] = {6, 1};
    const wchar_t* buildings[] = {L"楼10", L"楼12"};
    for (int row = 0; row < 2; ++row) {
      auto* line = static_cast<SkinUI::CContainerUI*>(areas->GetItemAt(row));
      ASSERT_EQ(line->GetCount(), 2);
      EXPECT_EQ(std::wstring(line->GetItemAt(0)->GetText().GetData()), buildings[row]);
      auto* tile = static_cast<SkinUI::CTileLayoutUI*>(line->GetItemAt(1)->GetInterface(L"TileLayout"));
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->GetColumns(), 5);
      ASSERT_EQ(tile->GetCount(), squares[row]);
      EXPECT_EQ(std::wstring(tile->GetItemAt(0)->GetToolTip().GetData()), row == 0 ? L"点1" : L"点9");
      EXPECT_EQ(ImagesOf::Background(tile->GetItemAt(0)), L"file='3巡更线路/巡更点未检查.png'");
    }
    auto* first = static_cast<SkinUI::CContainerUI*>(static_cast<SkinUI::CContainerUI*>(areas->GetItemAt(0))->GetItemAt(1));
    EXPECT_EQ(first->GetItemAt(5)->GetPos().left, first->GetItemAt(0)->GetPos().left)
        << "the sixth checkpoint starts the second row";
    EXPECT_GT(first->GetItemAt(5)->GetPos().top, first->GetItemAt(0)->GetPos().top);
  });
  shelltest::SavePicture(frame, "route-page-cards");
}

// A big school's list keeps no copy of its routes: a card coming into view shows its route
// as the cache holds it then, and whether a plan uses it now.
TEST_F(RoutePage, CardsComingIntoViewShowTheirRoutesAsTheCacheHoldsThemThen) {
  static const int kRoutes = 120;
  // 120 routes named 1001 to 1120, all of type 0 and announcer u1.
  for (int id = 1; id <= kRoutes; ++id) AddRoute(id, std::to_string(1000 + id), 0, "u1");
  Open();
  // The rename is done on the UI thread after the page has opened, and touches only the cache.
  ui.Call([] {
    g_mapInspectRoute.Change([](std::map<int, InspectRouteInfo>& routes) { routes[kRoutes].strName = "北线"; });
  });
  UseRouteInPlan(30, kRoutes);

  // The name and background of the last route's card; nothing while no card shows it.
  auto lastCard = [&] {
    std::pair<std::wstring, std::wstring> shown;
    OnWindowThread(hwnd, [&] {
      auto* tiles = static_cast<SkinUI::CContainerUI*>(FindControl(hwnd, L"TileLayout_route"));
      for (int i = 0; i < tiles->GetCount(); ++i) {
        SkinUI::CControlUI* menu = ManagerOf(hwnd)->FindSubControlByName(tiles->GetItemAt(i), L"btn_Route");
        // The last card is found by the route id its menu button carries, since its name may have
        // changed.
        if (menu == nullptr || menu->GetUserData() != std::to_wstring(kRoutes).c_str()) continue;
        shown = {Part(static_cast<CPatrolRouteUI*>(tiles->GetItemAt(i)), L"RouteName")->GetText().GetData(),
                 ImagesOf::Background(tiles->GetItemAt(i))};
      }
    });
    return shown;
  };
  ASSERT_EQ(lastCard().first, L"") << "the last route is far below the screen";
  const POINT centre = shelltest::ControlCentre(hwnd, L"TileLayout_route");
  driver.MoveMouse(centre.x, centre.y);
  // At most 2000 notches, so a list that never reaches the last route fails instead of hanging.
  for (int notch = 0; notch < 2000 && lastCard().first.empty(); ++notch) driver.Wheel(-WHEEL_DELTA);
  EXPECT_EQ(lastCard().first, L"北线");
  EXPECT_EQ(lastCard().second, CPatrolRouteUI::kUsedBackground);
}

TEST_F(RoutePage, NoRouteShowsThePlaceholderInTheMiddleOfThePage) {
  Open();
  RECT work = {0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(Text(hwnd, L"lab_RouteCounts"), L"0");
  EXPECT_TRUE(Visible(hwnd, L"hlNoContent"));
  EXPECT_FALSE(Visible(hwnd, L"TileLayout_route"));
  RECT padding = {};
  OnWindowThread(hwnd, [&] { padding = FindControl(hwnd, L"hlNoContent")->GetPadding(); });
  // The placeholder is centred in the page: with a work area 1920 wide and 1040 high, left is 960
  // - 110 = 850 and top is (1040 - 180) / 2 - 90 = 340.
  EXPECT_EQ(padding.left, (work.right - work.left) / 2 - 110);
  EXPECT_EQ(padding.top, (work.bottom - 180) / 2 - 90);
  RECT placed = {};
  ::GetWindowRect(hwnd, &placed);
  EXPECT_EQ(placed.top, 150);
  EXPECT_EQ(placed.right - placed.left, work.right - work.left);
  EXPECT_EQ(placed.bottom - placed.top, work.bottom - 180);
  int columns = 0;
  OnWindowThread(hwnd, [&] {
    columns = static_cast<SkinUI::CTileLayoutUI*>(FindControl(hwnd, L"TileLayout_route"))->GetColumns();
  });
  // 1920 gives five columns, 1366 four, 1300 three.
  EXPECT_EQ(columns, (work.right - work.left) > 1670 ? 5 : (work.right - work.left) > 1300 ? 4 : 3);
}

// --- Filters -----------------------------------------------------------------------------

TEST_F(RoutePage, TheOwnRoutesBoxStaysInForceAcrossSearchesAndTypeChanges) {
  // Two routes of each type and two of each announcer, so each filter halves the list.
  AddRoute(1, "北门夜巡", 0, "u1");
  AddRoute(2, "北门日巡", 0, "u2");
  AddRoute(3, "南门夜巡", 2, "u1");
  AddRoute(4, "南门日巡", 2, "u2");
  Open();
  ASSERT_EQ(CardNames().size(), 4u);

  // Ticked, the box keeps the u1 routes.
  Click(hwnd, L"MyRoute_CK");
  EXPECT_EQ(CardNames(), (Names{L"北门夜巡", L"南门夜巡"}));
  Type(hwnd, L"Rich_RouteFind", L"南门");
  EXPECT_EQ(CardNames(), Names{L"南门夜巡"});
  EXPECT_TRUE(Visible(hwnd, L"btn_clear"));
  Click(hwnd, L"btn_Routefind");
  EXPECT_EQ(CardNames(), Names{L"南门夜巡"});
  Click(hwnd, L"btn_clear");
  EXPECT_EQ(CardNames(), (Names{L"北门夜巡", L"南门夜巡"})) << "clearing the search keeps the box";
  EXPECT_FALSE(Visible(hwnd, L"btn_clear"));
  Select(hwnd, L"Comb_RoutePlanType", 3);  // type 2
  EXPECT_EQ(CardNames(), Names{L"南门夜巡"});

  // Unticking keeps the type still picked, so both routes of type 2 show.
  Click(hwnd, L"MyRoute_CK");
  EXPECT_EQ(CardNames(), (Names{L"南门夜巡", L"南门日巡"}));
  // Choice 0 drops the type filter: the name search then finds routes of both types.
  Select(hwnd, L"Comb_RoutePlanType", 0);
  Type(hwnd, L"Rich_RouteFind", L"日");
  EXPECT_EQ(CardNames(), (Names{L"北门日巡", L"南门日巡"}));
  EXPECT_EQ(Text(hwnd, L"lab_RouteCounts"), L"2");
}

// The cache is read again from the server while the page stays open (the frame's start-up
// loader does so); a user who asks for the list again, by the search button or by Return
// in the name field, sees the routes as they are now, with the own-routes box kept.
TEST_F(RoutePage, TheSearchButtonAndReturnShowTheRoutesTheCacheHasNow) {
  userinput::UserInput user{driver};
  AddRoute(1, "北门夜巡", 0, "u1");
  AddRoute(2, "北门日巡", 0, "u2");
  Open();
  user.Click(hwnd, L"MyRoute_CK");
  ASSERT_EQ(CardNames(), Names{L"北门夜巡"});
  const struct {
    const char* way;
    std::function<void()> act;
  } cases[] = {
      {"the search button", [&] { user.Click(hwnd, L"btn_Routefind"); }},
      {"Return in the name field",
       [&] {
         user.Click(hwnd, L"Rich_RouteFind");
         user.Key(VK_RETURN);
       }},
  };
  // The first case adds route 11 and the second route 12, each with an own route and another's:
  // the cards before the act are 1 and then 2, and after it 2 and then 3, since only the u1 route
  // joins.
  int id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    ++id;
    ui.Call([&] {
      // Called on the UI thread, as the cache is changed there while the page is open.
      AddRoute(id, "东门巡查" + std::to_string(id), 0, "u1");
      AddRoute(id + 100, "西门巡查" + std::to_string(id), 0, "u2");
    });
    const std::wstring added = L"东门巡查" + std::to_wstring(id);
    EXPECT_EQ(CardNames().size(), static_cast<size_t>(id - 10)) << "the cards wait to be asked";
    c.act();
    const Names names = CardNames();
    EXPECT_NE(std::find(names.begin(), names.end(), added), names.end());
    EXPECT_EQ(names.size(), static_cast<size_t>(id - 9)) << "still only the own routes";
  }
}

// --- The card menu -----------------------------------------------------------------------

struct AlignmentCase {
  POINT cursor;
  DWORD flags;
};

TEST(CardMenuAlignment, OpensOnTheSideOfTheCursorThatKeepsTheRouteMenuOnTheScreen) {
  // With a menu of 130 by 190, x 1790 still fits (1790 + 130 = 1920) while 1791 turns the menu to
  // the other side, and y 850 fits (850 + 190 = 1040) while 851 opens it upward.
  const SIZE screen = {1920, 1040};
  const AlignmentCase cases[] = {
      {{100, 100}, 4 | 2},     {{1790, 100}, 4 | 2},   {{1791, 100}, 4 | 8},
      {{100, 850}, 4 | 2},     {{100, 851}, 16 | 2},   {{1900, 1000}, 16 | 8},
  };
  for (const AlignmentCase& c : cases) {
    EXPECT_EQ(CardGrid::MenuAlignment(c.cursor, SIZE{130, 190}, screen), c.flags) << c.cursor.x << "," << c.cursor.y;
  }
}

TEST_F(RoutePage, ARouteInUseCannotBeDeletedUntilNoPlanUsesIt) {
  AddRoute(7, "夜巡", 2, "u1");
  // Plan 30 using route 7 gives its card the used background and refuses the delete.
  UseRouteInPlan(30, 7);
  Open();
  EXPECT_EQ(Background(0), CPatrolRouteUI::kUsedBackground);

  OpenCardMenu(0);
  EXPECT_EQ(page->GetSelectedRoute(), 7);
  ChooseFromMenu(L"menu_deleteRoute");
  const devicetest::Message refusal = Answer();
  EXPECT_EQ(refusal.text, L"当前巡更线路已存在于巡更计划中，\r\n不能进行删除！");
  // Kind 1 is the refusal that only informs; the later question is kind 2.
  EXPECT_EQ(refusal.kind, 1);
  EXPECT_EQ(DeleteRequests(), 0u);

  // The plan went on the plan page; the next refresh sees it gone.
  ForgetPlans();
  Click(hwnd, L"btn_Routefind");
  EXPECT_EQ(Background(0), CPatrolRouteUI::kUnusedBackground);
  OpenCardMenu(0);
  ChooseFromMenu(L"menu_deleteRoute");
  // Answering with the cancel control sends nothing.
  const devicetest::Message question = Answer(L"cancle");
  EXPECT_EQ(question.text, L"是否删除路线?");
  EXPECT_EQ(question.kind, 2);
  EXPECT_EQ(DeleteRequests(), 0u) << "cancelled";

  OpenCardMenu(0);
  ChooseFromMenu(L"menu_deleteRoute");
  Answer();
  // The body carries the id as a number.
  EXPECT_EQ(LastBody("/api/InspectRoute/Delete"), "{\"iID\":7}\n");
  // The audit event is 删除路线- followed by the route's name.
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除路线-夜巡"});
  EXPECT_FALSE(g_mapInspectRoute.Contains(7));
  EXPECT_TRUE(CardNames().empty());
  EXPECT_TRUE(Visible(hwnd, L"hlNoContent"));
  EXPECT_EQ(Toasts(), std::vector<std::wstring>{L"删除成功!"});
}

TEST_F(RoutePage, WhileADeleteIsAwayThePageAnswersAndOpensNoOtherCardMenu) {
  AddRoute(7, "夜巡", 2, "u1");
  AddRoute(8, "早巡", 2, "u1");
  Open();
  // Every request is held back 400 ms, so the delete stays on its way through the steps below.
  world.http().hold_every_request(std::chrono::milliseconds(400));
  OpenCardMenu(0);
  ChooseFromMenu(L"menu_deleteRoute");
  const HWND question = FindWindowOfClass(L"MessagWnd");
  ASSERT_NE(question, nullptr);
  ClickControl(question, L"yes");
  ASSERT_TRUE(driver.WaitIdle());
  // Outstanding counts worker jobs not yet finished; above zero, the delete's answer has not come
  // back.
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the delete is still on its way";
  // The other card's menu button: no menu while the outcome is on its way.
  POINT centre = {-1, -1};
  int i = 0;
  EachCard([&](CPatrolRouteUI* each) {
    if (i++ != 1) return;
    const RECT rc = Part(each, L"btn_Route")->GetPos();
    centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hwnd, &centre);
  });
  driver.Click(centre.x, centre.y);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(FindWindowOfClass(kMenuWindow), nullptr);
  // The page still answers: the search narrows the cards at once.
  userinput::UserInput input(driver);
  input.Type(hwnd, L"Rich_RouteFind", L"早");
  EXPECT_EQ(CardNames(), Names{L"早巡"});
  EXPECT_GT(platform::WindowWorker::Outstanding(), 0) << "all this came before the server answered";
  // The search is cleared before the server answers, so the final cards show the delete and not
  // the filter.
  input.Type(hwnd, L"Rich_RouteFind", L"");
  Settle();
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_FALSE(g_mapInspectRoute.Contains(7));
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除路线-夜巡"}) << "after the delete, once";
  EXPECT_EQ(CardNames(), Names{L"早巡"});
}

// The cache has changed whether or not there is a toast to say so.
TEST_F(RoutePage, WithoutTheToastWindowTheCardsStillFollowADelete) {
  AddRoute(7, "夜巡", 2, "u1");
  AddRoute(8, "早巡", 2, "u1");
  // With no toast window the page still has to update the cache and the cards.
  g_pFeedBackWnd = nullptr;
  Open();
  OpenCardMenu(0);
  ChooseFromMenu(L"menu_deleteRoute");
  Answer();
  EXPECT_EQ(CardNames(), Names{L"早巡"});
  EXPECT_EQ(Text(hwnd, L"lab_RouteCounts"), L"1");
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(RoutePage, ADeleteTheServerDoesNotAnswerWithOneChangesNothing) {
  // The server knows no such route, or cannot be reached.
  const std::string reachable = world.session().m_strServerAddr.Get();
  // Each pass puts the route back in the cache, opens a new page and closes it at the end, so the
  // second pass does not start from the first's page.
  for (const bool unreachable : {false, true}) {
    SCOPED_TRACE(unreachable ? "unreachable" : "refused");
    InspectRouteInfo route;
    route.iID = 7;
    route.strName = "夜巡";
    g_mapInspectRoute.Put(7, route);
    // A base address that refuses connections stands for a server that cannot be reached.
    world.session().m_strServerAddr.Set(unreachable ? RefusingBaseUrl() + "/" : reachable);
    Open();
    OpenCardMenu(0);
    ChooseFromMenu(L"menu_deleteRoute");
    Answer();
    // Only the network's failure asks the user to check it; the refusal keeps the page's text.
    EXPECT_EQ(Toasts().back(), unreachable ? L"删除失败，请检查网络后重试!" : L"删除失败!");
    EXPECT_TRUE(g_mapInspectRoute.Contains(7));
    EXPECT_EQ(CardNames(), Names{L"夜巡"});
    ui.Call([this] {
      ::DestroyWindow(hwnd);
      page.reset();
    });
  }
  // The real address is restored for the rest of the fixture.
  world.session().m_strServerAddr.Set(reachable);
  // Neither failed delete may leave an audit event.
  EXPECT_TRUE(AuditEvents().empty());
}

TEST_F(RoutePage, TheMenuEditsTheRouteAndAddRouteAddsOne) {
  AddRoute(7, "夜巡", 2, "u1");
  Open();
  OpenCardMenu(0);
  ChooseFromMenu(L"menu_EditRoute");
  // Editing opens the same dialog as adding, told apart by its title.
  HWND dialog = FindWindowOfClass(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  wchar_t title[64] = {0};
  ::GetWindowTextW(dialog, title, 64);
  EXPECT_STREQ(title, L"编辑巡更路线");
  // The dialog opens with the route's current name.
  EXPECT_EQ(Text(dialog, L"Edit_RouteName"), L"夜巡");
  TypeOver(dialog, L"Edit_RouteName", L"夜巡二");
  Click(dialog, L"btn_Ok");
  EXPECT_EQ(FindWindowOfClass(L"AddRouteWnd"), nullptr);
  EXPECT_EQ(CardNames(), Names{L"夜巡二"});
  EXPECT_EQ(Toasts(), std::vector<std::wstring>{L"编辑成功!"});

  Click(hwnd, L"AddRouteBtn");
  dialog = FindWindowOfClass(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  ::GetWindowTextW(dialog, title, 64);
  EXPECT_STREQ(title, L"新增巡更路线");
  // Cancelling the add dialog adds no card.
  Click(dialog, L"btn_Cancel");
  EXPECT_EQ(CardNames().size(), 1u) << "cancelled";
  Click(hwnd, L"AddRouteBtn");
  dialog = FindWindowOfClass(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  TypeOver(dialog, L"Edit_RouteName", L"早巡");
  Click(dialog, L"btn_Ok");
  EXPECT_EQ(CardNames(), (Names{L"夜巡二", L"早巡"}));
  // A new route's card follows the existing one.
  EXPECT_EQ(Toasts().back(), L"添加成功!");
}

}  // namespace
