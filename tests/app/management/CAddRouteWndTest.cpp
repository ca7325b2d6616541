// The route dialog driven by real clicks and typed text against the fake patrol server:
// the campus tree and its ticks, adding and saving a route with its checkpoint links, the
// map page's URL through a scripted browser, the digital-centre button, and the refusals
// the dialog reports (a route without a type, text the wire's code page cannot hold).
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "app/management/CAddRouteWnd.h"
#include "app/shell/messages/ShellServices.h"
#include "data/access/StartupCaches.h"
#include "data/access/StartupListFailures.h"
#include "data/services/DAL_Digital_Lessmark.h"
#include "testing/http/HttpReply.h"
#include "platform/base/text/CodePage.h"
#include "platform/base/process/Shell.h"
#include "testing/services/QueryValues.h"
#include "testing/services/WireJson.h"
#include "tests/app/management/support/WaysOut.h"
#include "testing/user/UserInput.h"
#include "tests/app/shell/support/ShellWindowTest.h"
#include "tests/app/shell/support/ToastLog.h"
#include "tests/data/support/CampusWorld.h"
#include "tests/ui/controls/support/ScriptedBrowserScope.h"
#include "tests/ui/controls/support/ScriptedOleControl.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/lists/CTreeNodeUI.h"
#include "ui/controls/lists/CTreeViewUI.h"

namespace {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::ImagesOf;
using shelltest::OnWindowThread;
using Strings = std::vector<std::wstring>;

// Only its address matters: ShowToast is handed to the test's handler.
char g_toastWindowStandIn;

// A message box as the dialog showed it: its text and its kind's icon.
struct Message {
  // The text of the box's VContext control. It is empty when no message box was open, because
  // TakeMessage then returns a default Message; the tests check for "no box" by expecting L"".
  std::wstring text;
  // The background image of VContext, cut before " dest=" so that only the file part is compared.
  // Icon builds the expected value in the same form.
  std::wstring icon;
};

// The icon's picture of a message box; where it sits follows the text's length.
std::wstring Icon(const std::wstring& file) { return L"file='MessageUI/图标（中）---" + file + L"'"; }
// Keeps everything before the first " dest=". If the image string has no dest part, find returns
// npos and substr keeps the whole string.
std::wstring IconFile(const std::wstring& image) { return image.substr(0, image.find(L" dest=")); }

// Each test gets a fresh fixture. The constructor seeds the shared caches (g_mapCampus,
// g_mapDigiArea, g_mapInspectPosDevice) and the fake patrol server's checkpoints together, so the
// tree the dialog builds from the caches agrees with the checkpoints it fetches from the server.
class AddRouteDialog : public shelltest::ShellWindowTest {
 protected:
  AddRouteDialog() {
    // North campus: 东楼 with checkpoints on floors 3 and 1, 西楼 with none (hidden),
    // 南楼 with one; south campus: 图书馆.
    AddCampus(1, "北校区", {{10, "东楼"}, {11, "西楼"}, {12, "南楼"}});
    AddCampus(2, "南校区", {{20, "图书馆"}});
    // 天台 on floor 3 is seeded before 东门 on floor 1. The expected tree still lists 东门_1层 first, so
    // the ascending floor order cannot come from insertion order.
    AddCheckpoint(3, "天台", 10, 3);
    AddCheckpoint(5, "东门", 10, 1);
    AddCheckpoint(9, "南门", 12, 2);
    AddCheckpoint(21, "书库", 20, 1);
    g_pFeedBackWnd = reinterpret_cast<PhotoFeedBackWindow*>(&g_toastWindowStandIn);
  }
  // A dialog that is still open is closed through its own close button, and the driver waits idle,
  // so the modal task posted in Open ends before window is destroyed. The shell-execute hook is
  // cleared as well, so a hook capturing one test's locals cannot outlive that test.
  ~AddRouteDialog() override {
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
      ClickControl(hwnd, L"btn_close");
      driver.WaitIdle();
    }
    window.reset();
    platform::SetShellExecuteHook(nullptr);
    g_pFeedBackWnd = nullptr;
  }

  // Every building gets floorNumber 5. Each is put into the campus's listArea and into
  // g_mapDigiArea under its building id. The campus itself goes into g_mapCampus only after its
  // list is complete.
  void AddCampus(int id, const std::string& name, const std::vector<std::pair<int, std::string>>& buildings) {
    CampusInfo campus;
    campus.campusId = id;
    campus.campusName = name;
    for (const auto& building : buildings) {
      DigiAreaInfo area;
      area.campusId = id;
      area.buildingId = building.first;
      area.buildingName = building.second;
      area.floorNumber = 5;
      campus.listArea.push_back(area);
      g_mapDigiArea.Put(area.buildingId, area);
    }
    g_mapCampus.Put(id, campus);
  }
  // Writes each checkpoint twice. The fake patrol server gets a wire record whose name is
  // converted to UTF-8 with to_utf8 from gbk. g_mapInspectPosDevice gets an InspectPosDeviceInfo
  // with the same id, building, floor and code, e.g. id 3 gives code "C3".
  void AddCheckpoint(int id, const std::string& name, int building, int floor) {
    Json::Value record;
    record["iID"] = id;
    record["strName"] = CommonTools::to_utf8(name, "gbk");
    record["iAreaID"] = building;
    record["ifloor"] = floor;
    record["strCode"] = "C" + std::to_string(id);
    world.patrol.checkpoints().seed(record);
    InspectPosDeviceInfo checkpoint;
    checkpoint.iID = id;
    checkpoint.strName = name;
    checkpoint.iAreaID = building;
    checkpoint.ifloor = floor;
    checkpoint.strCode = record["strCode"].asString();
    g_mapInspectPosDevice.Put(id, checkpoint);
  }
  // Route 7 "夜巡" of type 2 on the north campus, linked to 东门 (5) and 南门 (9).
  InspectRouteInfo NightRoute() {
    Json::Value record;
    record["iID"] = 7;
    record["strName"] = u8"夜巡";
    record["iType"] = 2;
    // Only the route's id, name and type go to the server's route table. No link records are
    // seeded for it there, so its links to 5 and 9 exist only in the mapArea of the returned cache
    // entry.
    world.plans.routes().seed(record);
    InspectRouteInfo route;
    route.iID = 7;
    // The server record above takes a u8 literal. The cache takes the plain narrow literal, the
    // same narrow form AddCheckpoint converts from gbk.
    route.strName = "夜巡";
    route.iType = 2;
    route.strAnnouncerID = "u1";
    route.strReserve = "2022-07-01 08:00:00";
    route.iCampusID = 1;
    // mapArea is keyed by building id, and only iDeviceID is set. buildingName is left empty here,
    // unlike in SouthRoute, so CachedLinks of this entry reads ":5" and ":9" until a save fills
    // the names in.
    route.mapArea[10].listDevice.push_back(InspectRouteDeviceInfo{});
    route.mapArea[10].listDevice.back().iDeviceID = 5;
    route.mapArea[12].listDevice.push_back(InspectRouteDeviceInfo{});
    route.mapArea[12].listDevice.back().iDeviceID = 9;
    return route;
  }

  // Route 8 "书库线" of type 4 on the south campus, linked to 书库 (21) and 阅览室 (22) on
  // the server; `campus` is the campus its cache entry names (-1 for a route added in
  // this session, before anybody worked its campus out).
  InspectRouteInfo SouthRoute(int campus, int id = 8) {
    // Seeds 阅览室 only if the server does not already have it. A test that calls SouthRoute twice in
    // one fixture, like the second-campus loop, would otherwise seed checkpoint 22 twice.
    if (world.patrol.checkpoints().find(22).isNull()) AddCheckpoint(22, "阅览室", 20, 2);
    Json::Value record;
    record["iID"] = id;
    record["strName"] = u8"书库线";
    record["iType"] = 4;
    world.plans.routes().seed(record);
    InspectRouteInfo route;
    route.iID = id;
    route.strName = "书库线";
    route.iType = 4;
    route.strAnnouncerID = "u1";
    route.strReserve = "2022-07-01 08:00:00";
    route.iCampusID = campus;
    // Each checkpoint is linked both on the server and in the cache. buildingId and buildingName
    // are assigned again on every pass, always to 20 and 图书馆.
    for (const int checkpoint : {21, 22}) {
      Json::Value link;
      link["iRouteId"] = id;
      link["iDeviceID"] = checkpoint;
      world.plans.links().seed(link);
      route.mapArea[20].buildingId = 20;
      route.mapArea[20].buildingName = "图书馆";
      route.mapArea[20].listDevice.push_back(InspectRouteDeviceInfo{});
      route.mapArea[20].listDevice.back().iDeviceID = checkpoint;
    }
    return route;
  }
  // Reads the fake server's link table rather than the recorded requests. The ids are sorted so
  // the result does not depend on storage order, e.g. route 8 from SouthRoute gives {21, 22}.
  std::vector<int> ServerLinks(int route) {
    std::vector<int> ids;
    for (const Json::Value& link : world.plans.links().all()) {
      if (link["iRouteId"].asInt() == route) ids.push_back(link["iDeviceID"].asInt());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Reads the control on the window's own thread, as every helper here does. FindControl's result
  // is used directly, so the name must be a control the dialog has.
  bool Enabled(LPCTSTR name) {
    bool enabled = false;
    OnWindowThread(hwnd, [&] { enabled = FindControl(hwnd, name)->IsEnabled(); });
    return enabled;
  }

  // Sets result to -1 before the dialog exists, so -1 means "still open". Creation, LoadRoute and
  // ShowModal run in one task posted to the UI thread because ShowModal holds that task until the
  // dialog ends. Its return value is stored in result at that point.
  void Open(int mode, const InspectRouteInfo* route = nullptr) {
    result = -1;
    // The tests pass 1 for a new route and 2 to edit one. Mode 2 shows the 编辑路线 title and saves
    // through Update; mode 1 saves through Add.
    window = std::make_unique<CAddRouteWnd>(static_cast<DialogMode>(mode));
    ui.Post([this, route] {
      window->CreateWithStyle(frame, L"新增路线", 0, 0);
      // LoadRoute runs before the modal loop starts, so the route's name, campus and ticks are in
      // place when the test first reads the dialog.
      if (route != nullptr) window->LoadRoute(*route);
      window->CenterWindow();
      result = static_cast<int>(window->ShowModal());
    });
    // The buildings' checkpoints come from the dialog's worker.
    Settle();
    // hwnd is read only after Settle, by which time the posted task has created the window.
    // ASSERT_NE returns only from Open, so a failure here does not by itself stop the calling
    // test.
    hwnd = window->GetHWND();
    ASSERT_NE(hwnd, nullptr);
  }
  // The tree's rows: buildings, and their checkpoints indented with a "+" when ticked.
  Strings Tree() {
    Strings rows;
    OnWindowThread(hwnd, [&] {
      auto* tree = static_cast<SkinUI::CTreeViewUI*>(FindControl(hwnd, L"treeArealist"));
      for (int i = 0; i < tree->GetCount(); ++i) {
        auto* node = static_cast<SkinUI::CTreeNodeUI*>(tree->GetItemAt(i)->GetInterface(L"TreeNode"));
        // The tree's items include child nodes as well as top-level ones. Only nodes without a
        // parent start a group here; each one's children are then listed under it.
        if (node == nullptr || node->GetParentNode() != nullptr) continue;
        rows.push_back(node->GetItemText().GetData());
        for (int k = 0; k < node->GetCountChild(); ++k) {
          SkinUI::CTreeNodeUI* child = node->GetChildNode(k);
          std::wstring row = L" " + std::wstring(child->GetItemText().GetData());
          for (int c = 0; c < child->GetCount(); ++c) {
            SkinUI::CControlUI* box = child->GetItemAt(c);
            // Only option controls whose names start with pos_ count, so other options on a row
            // add no "+". For example, a ticked 东门 gives the row " 东门_1层+".
            if (box->GetInterface(L"Option") == nullptr) continue;
            if (std::wstring(box->GetName().GetData()).rfind(L"pos_", 0) != 0) continue;
            if (static_cast<SkinUI::CCheckBoxUI*>(box)->IsSelected()) row += L"+";
          }
          rows.push_back(row);
        }
      }
    });
    return rows;
  }
  bool Ticked(int checkpoint) {
    bool ticked = false;
    OnWindowThread(hwnd, [&] {
      auto* box = static_cast<SkinUI::CCheckBoxUI*>(FindControl(hwnd, (L"pos_" + std::to_wstring(checkpoint)).c_str()));
      // A checkpoint without a box, such as one in a building of another campus, reads as not
      // ticked instead of failing.
      ticked = box != nullptr && box->IsSelected();
    });
    return ticked;
  }
  void Tick(int checkpoint) {
    // Clicks the box through the real input path, then waits for the UI to go idle, so the next
    // read sees the new state.
    ClickControl(hwnd, (L"pos_" + std::to_wstring(checkpoint)).c_str());
    ASSERT_TRUE(driver.WaitIdle());
  }
  // Clicks the box of a building, which carries the building's id.
  void ClickBuilding(int building) {
    // {-1, -1} marks "not found". The centre is converted to screen coordinates because it is
    // handed to driver.Click, and a later matching box would overwrite an earlier one.
    POINT centre = {-1, -1};
    OnWindowThread(hwnd, [&] {
      auto* tree = static_cast<SkinUI::CTreeViewUI*>(FindControl(hwnd, L"treeArealist"));
      for (int i = 0; i < tree->GetCount(); ++i) {
        auto* node = static_cast<SkinUI::CContainerUI*>(tree->GetItemAt(i)->GetInterface(L"Container"));
        for (int c = 0; node != nullptr && c < node->GetCount(); ++c) {
          SkinUI::CControlUI* box = node->GetItemAt(c);
          // A building's box is named area_ck and carries the building id as its user-data text,
          // e.g. "10" for 东楼.
          if (box->GetName() != L"area_ck" || box->GetUserData() != std::to_wstring(building).c_str()) continue;
          const RECT rc = box->GetPos();
          centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
          ::ClientToScreen(hwnd, &centre);
        }
      }
    });
    ASSERT_NE(centre.x, -1) << "no box for building " << building;
    driver.Click(centre.x, centre.y);
    ASSERT_TRUE(driver.WaitIdle());
  }
  void SelectCampus(const std::wstring& name) {
    input.PickCombo(hwnd, L"Comb_CampusName", name);
    // Settle and not just WaitIdle, because a new campus rebuilds the tree from checkpoints
    // fetched on the dialog's worker.
    Settle();
  }
  // Types the name and picks the type by its shown text. No wait follows, so the caller's next
  // step (a tick or a press) must do the waiting.
  void Fill(const std::wstring& name, const std::wstring& type) {
    input.Type(hwnd, L"Edit_RouteName", name);
    input.PickCombo(hwnd, L"Comb_RouteType", type);
  }
  // The save goes to the server on the dialog's worker; this waits for its outcome.
  void PressOk() {
    ClickControl(hwnd, L"btn_Ok");
    Settle();
  }
  // The open message box, closed afterwards by the button its kind has.
  Message TakeMessage() {
    // With no box open this returns an empty Message, which is how several tests assert that no
    // box was shown.
    const HWND box = FindWindowOfClass(L"MessagWnd");
    if (box == nullptr) return {};
    Message shown;
    bool hasYes = false;
    OnWindowThread(box, [&] {
      SkinUI::CControlUI* context = FindControl(box, L"VContext");
      shown.text = context->GetText().GetData();
      shown.icon = IconFile(ImagesOf::Background(context));
      SkinUI::CControlUI* yes = shelltest::ControlIfAny(box, L"yes");
      hasYes = yes != nullptr && yes->IsVisible();
    });
    // A box with a visible yes button is answered yes and any other box is closed, so the dialog
    // carries on the way a confirmed or dismissed box would let it.
    ClickControl(box, hasYes ? L"yes" : L"close");
    driver.WaitIdle();
    return shown;
  }
  std::vector<Json::Value> Bodies(const std::string& path) { return world.requestBodies(path); }
  // Checkpoint ids in the order their link requests were sent, unlike ServerLinks, which sorts.
  // Saving route 7 after ticking 3 gives {3, 5, 9}.
  std::vector<int> LinkedIds(const std::string& path) {
    std::vector<int> ids;
    for (const Json::Value& body : Bodies(path)) ids.push_back(body["iPositionDeviceID"].asInt());
    return ids;
  }
  // The cached route's links as "building:checkpoint".
  std::vector<std::string> CachedLinks(int routeId) {
    std::vector<std::string> links;
    // A route missing from the cache gives an empty list.
    const std::optional<InspectRouteInfo> route = g_mapInspectRoute.Find(routeId);
    if (!route) return links;
    for (const auto& area : route->mapArea) {
      for (const auto& link : area.second.listDevice) {
        links.push_back(area.second.buildingName + ":" + std::to_string(link.iDeviceID));
      }
    }
    return links;
  }
  // Each toast text carries its seconds after a slash, e.g. L"获取Brenholt地址失败/3".
  Strings Toasts() { return toasts.TextsWithSeconds(); }

  // The fake servers, request recorder and log behind every request the dialog sends.
  CampusWorld world;
  userinput::UserInput input{driver};
  // Replaces the browser control, so the dialog's map-page navigations land in
  // ScriptedOleControl::Last()->navigated.
  oletest::ScriptedBrowserScope browser{ui};
  // Created on the test thread but shown on the UI thread. The destructor closes it through the UI
  // before resetting it.
  std::unique_ptr<CAddRouteWnd> window;
  HWND hwnd = nullptr;
  // Atomic because ShowModal's task writes it on the UI thread while the test thread reads it. It
  // is -1 while open; in these tests it then holds 1 after a save and 2 after close or cancel.
  std::atomic<int> result{-1};
  shelltest::ToastLog toasts;
};

TEST_F(AddRouteDialog, ShowsTheCampusBuildingsWithCheckpointsFloorsAscending) {
  // Opening picks the first campus without any user choice. Switching to the south campus and back
  // rebuilds the tree each time, and 西楼 never gets a row because it has no checkpoint.
  Open(1);
  EXPECT_EQ(Tree(), (Strings{L"东楼", L" 东门_1层", L" 天台_3层", L"南楼", L" 南门_2层"}))
      << "row 0 chosen from an empty selection still builds the tree; 西楼 has no checkpoint";
  SelectCampus(L"南校区");
  EXPECT_EQ(Tree(), (Strings{L"图书馆", L" 书库_1层"}));
  SelectCampus(L"北校区");
  EXPECT_EQ(Tree(), (Strings{L"东楼", L" 东门_1层", L" 天台_3层", L"南楼", L" 南门_2层"}));
}

// Campuses and buildings the start-up load could not read are no school without any: the
// tree says the read failed where the buildings would be.
TEST_F(AddRouteDialog, BuildingsThatCouldNotBeReadAreToldWhereTheTreeWouldBe) {
  // The caches are emptied and the real campus read is made to fail with a 500. That failure is
  // installed as the buildings' start-up failure, so the tree's only row is the failure text.
  g_mapCampus.Clear();
  g_mapDigiArea.Clear();
  world.http().route("GET", "/campusInfo/getCampusInfo",
                     test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html"));
  DalResult<std::map<int, CampusInfo>> campuses = DAL_Digital_Lessmark().ReadCampusInfo();
  ASSERT_FALSE(campuses.Ok());
  StartupListFailures failures;
  failures.Set(StartupList::Buildings, campuses.Failure());
  StartupListFailures::Install(failures);
  Open(1);
  EXPECT_EQ(Tree(), (Strings{L"楼栋查询失败，服务器出错(500)，请稍后重试!"}));
}

TEST_F(AddRouteDialog, AnEditedRouteShowsItsLinkedCheckpointsTicked) {
  const InspectRouteInfo route = NightRoute();
  Open(2, &route);
  // The ticks come from route 7's mapArea links to 5 and 9; 天台 (3) is not linked and stays
  // unticked.
  EXPECT_EQ(Tree(), (Strings{L"东楼", L" 东门_1层+", L" 天台_3层", L"南楼", L" 南门_2层+"}));
  OnWindowThread(hwnd, [&] {
    EXPECT_EQ(std::wstring(FindControl(hwnd, L"lab_title")->GetText().GetData()), L"编辑路线");
    EXPECT_EQ(std::wstring(FindControl(hwnd, L"Edit_RouteName")->GetText().GetData()), L"夜巡");
  });
}

// The name's tooltip follows what is typed: a renamed route does not keep telling its
// old name.
TEST_F(AddRouteDialog, TheNamesTooltipFollowsTheNameTyped) {
  const InspectRouteInfo route = NightRoute();
  Open(2, &route);
  input.Type(hwnd, L"Edit_RouteName", L"北门夜巡");
  std::wstring tip;
  OnWindowThread(hwnd, [&] { tip = FindControl(hwnd, L"Edit_RouteName")->GetToolTip().GetData(); });
  EXPECT_EQ(tip, L"北门夜巡");
}

TEST_F(AddRouteDialog, BuildingBoxTicksAndClearsItsCheckpoints) {
  Open(1);
  // Ticking 9 first shows that the building box touches only its own building's checkpoints. A
  // second click on the same box clears 3 and 5 again.
  Tick(9);
  const auto fetchesBefore = Bodies("/api/InspectPositionDevice/GetByAreaID").size();
  ClickBuilding(10);
  EXPECT_TRUE(Ticked(3));
  EXPECT_TRUE(Ticked(5));
  EXPECT_TRUE(Ticked(9)) << "another building's box is left alone";
  EXPECT_EQ(Bodies("/api/InspectPositionDevice/GetByAreaID").size(), fetchesBefore)
      << "the building's checkpoints are the tree's own: a click asks the server nothing";
  ClickBuilding(10);
  EXPECT_FALSE(Ticked(3));
  EXPECT_FALSE(Ticked(5));
  EXPECT_TRUE(Ticked(9));
}

TEST_F(AddRouteDialog, SavingAnEditedRouteRewritesItsLinksInCheckpointOrder) {
  const InspectRouteInfo route = NightRoute();
  g_mapInspectRoute.Put(7, route);
  Open(2, &route);
  // Ticking 3 adds it to 5 and 9, which are already linked. The save then sends one Update, one
  // Delete of the old links and three Adds in checkpoint order, and the cache gains the building
  // names NightRoute left empty.
  Tick(3);
  world.http().clear_requests();
  PressOk();
  EXPECT_EQ(result.load(), 1);

  const auto updates = Bodies("/api/InspectRoute/Update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(Bodies("/api/InspectRouteDevice/Delete").size(), 1u);
  EXPECT_EQ(LinkedIds("/api/InspectRouteDevice/Add"), (std::vector<int>{3, 5, 9}));
  std::vector<std::string> order;
  // Only the first link request is checked: the Delete must come before any Add.
  for (const auto& request : world.http().requests()) {
    if (request.path().rfind("/api/InspectRouteDevice/", 0) == 0) order.push_back(request.path());
  }
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "/api/InspectRouteDevice/Delete") << "links go before the new ones are added";
  EXPECT_EQ(world.plans.links().size(), 3u);
  EXPECT_EQ(CachedLinks(7), (std::vector<std::string>{"东楼:3", "东楼:5", "南楼:9"}));
  EXPECT_EQ(g_mapInspectRoute.At(7).strName, "夜巡");
}

TEST_F(AddRouteDialog, AnEmptyNameIsRefusedBeforeAnyWrite) {
  Open(1);
  // Checkpoint 5 is ticked so that only the empty name can cause the refusal. A request count of 0
  // shows the check runs before anything is sent.
  Tick(5);
  world.http().clear_requests();
  PressOk();
  const Message shown = TakeMessage();
  EXPECT_EQ(shown.text, L"线路名称不能为空!");
  EXPECT_EQ(shown.icon, Icon(L"提示.png"));
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(world.http().request_count(), 0u);
}

TEST_F(AddRouteDialog, TheCloseAndCancelButtonsEndTheDialogWithNothingWritten) {
  // Each way out reseeds route 7 and snapshots its cached links, then checks that ending with 2
  // left the cache, the name and the request count as they were.
  for (const managementtest::WayOut& c : managementtest::kWaysOut) {
    SCOPED_TRACE(managementtest::Describe(c));
    const InspectRouteInfo route = NightRoute();
    g_mapInspectRoute.Put(7, route);
    const std::vector<std::string> links = CachedLinks(7);
    // Only mode 2 loads route 7; any other mode opens with no route.
    Open(c.mode, c.mode == 2 ? &route : nullptr);
    Fill(L"晨巡", L"安防");
    Tick(3);
    world.http().clear_requests();
    input.Click(hwnd, c.button);
    input.WaitFor("the dialog to end", [&] { return result.load() != -1; });
    EXPECT_EQ(result.load(), 2);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(world.http().request_count(), 0u);
    ASSERT_EQ(g_mapInspectRoute.Size(), 1u);
    EXPECT_EQ(g_mapInspectRoute.At(7).strName, "夜巡");
    EXPECT_EQ(CachedLinks(7), links);
  }
}

TEST_F(AddRouteDialog, NavigatesTheMapPageOnlyWhenItsFileExists) {
  namespace fs = std::filesystem;
  const std::wstring folder = CommonTools::get_exe_dir();
  const fs::path pageFolder = fs::path(folder) / "InspectRecord";
  // Removes the page folder under the executable's directory, so the first open finds no file and
  // must only log the missing path.
  fs::remove_all(pageFolder);

  Open(1);
  const std::string missing = "未发现InspectRecord\\index.html: " +
                              std::string(fs::path(folder).string()) + "\\InspectRecord\\index.html\n";
  bool logged = false;
  for (const std::string& line : world.logLines()) logged = logged || line.find(missing) != std::string::npos;
  EXPECT_TRUE(logged) << "the missing page is logged";
  ASSERT_NE(oletest::ScriptedOleControl::Last(), nullptr);
  EXPECT_TRUE(oletest::ScriptedOleControl::Last()->navigated.empty());

  fs::create_directories(pageFolder);
  std::ofstream(pageFolder / "index.html") << "<html></html>";
  // The fixed part of the query the dialog builds. The route type follows Type= and the server
  // address follows QVBaseAddr.
  const std::wstring query = L"&Date=2021-10-26&width=900&height=610&Type=";
  // The server's address goes as a query value: "/" and ":" percent-encoded.
  std::wstring server;
  for (const char c : world.session().m_strServerAddr.Get()) {
    server += c == '/' ? L"%2F" : c == ':' ? L"%3A" : std::wstring(1, static_cast<wchar_t>(c));
  }
  const std::wstring page = folder + L"\\InspectRecord\\index.html?token=tok&userID=u1&campusId=";
  SelectCampus(L"南校区");
  // Only the campus change after the page file exists navigates, so exactly one URL is expected:
  // campus 2 and InspectRecordID -1.
  const Strings added = oletest::ScriptedOleControl::Last()->navigated;
  EXPECT_EQ(added, (Strings{page + L"2&InspectRecordID=-1" + query + L"4&QVBaseAddr=" + server}))
      << "a new route has no id before its first save";
  ClickControl(hwnd, L"btn_close");
  driver.WaitIdle();

  const InspectRouteInfo route = NightRoute();
  Open(2, &route);
  // Editing route 7 navigates at open, with its campus 1 and its id.
  EXPECT_EQ(oletest::ScriptedOleControl::Last()->navigated,
            (Strings{page + L"1&InspectRecordID=7" + query + L"3&QVBaseAddr=" + server}));
  ClickControl(hwnd, L"btn_close");
  driver.WaitIdle();
  fs::remove_all(pageFolder);
}

TEST_F(AddRouteDialog, DigitalCentreButtonOpensTheCentreOrSaysWhy) {
  const char* const centre = "http://brenholt.test/centre";
  // Each case sets the platform's E01 address and whether user u1 holds the IC0002 identity. The
  // shell hook records the open instead of running it.
  const struct {
    const char* name;
    const char* address;  // the platform's digital-campus address
    bool identity;
    // A ShellExecute-style result: values above 32 mean success, so 42 opens and 2 is a failure
    // that shows a toast.
    INT_PTR shellResult;
    Strings opened;
    Strings toasts;
  } cases[] = {
      {"no identity", centre, false, 42, {}, {L"获取Brenholt地址失败/3"}},
      {"opened", centre, true, 42, {L"open http://brenholt.test/centre?qv_tk=tok&qv_ic=IC0002 5"}, {}},
      {"shell failed", centre, true, 2, {L"open http://brenholt.test/centre?qv_tk=tok&qv_ic=IC0002 5"},
       {L"跳转Brenholt失败/3"}},
      // The token never goes to anything but a web page.
      {"a file address", "file:///home/guard/.ssh/id_rsa", true, 42, {}, {L"跳转Brenholt失败/3"}},
      {"a program's scheme", "ms-settings:privacy", true, 42, {}, {L"跳转Brenholt失败/3"}},
  };
  world.platform.add_identity(test_support::FakeIdentity{"IC0002", "保卫处", "", 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.platform.set_address("E01", c.address);
    if (c.identity) {
      // The user is added only in cases that need the identity; without it the dialog cannot build
      // the address and reports that.
      world.platform.add_user(test_support::FakePlatformUser{"u1", "李四", "男", "", "", "s1", 2, {"IC0002"}});
    }
    Strings opened;
    platform::SetShellExecuteHook([&](const std::wstring& verb, const std::wstring& file, const std::wstring&,
                                      const std::wstring&, int show) {
      opened.push_back(verb + L" " + file + L" " + std::to_wstring(show));
      return c.shellResult;
    });
    toasts.Clear();
    Open(1);
    ClickControl(hwnd, L"Btn_GoDigitizing");
    Settle();  // the platform is asked on the dialog's worker
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(Toasts(), c.toasts);
    ClickControl(hwnd, L"btn_close");
    driver.WaitIdle();
    platform::SetShellExecuteHook(nullptr);
  }
}

TEST_F(AddRouteDialog, ARefusedRouteWriteSaysSoAndStaysOpen) {
  const struct {
    int mode;
    const char* path;
    std::wstring message;
  } cases[] = {{1, "/api/InspectRoute/Add", L"添加失败!"}, {2, "/api/InspectRoute/Update", L"编辑失败!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Answering "-1" with status 200 is the server's refusal of the route write. It replaces any
    // earlier route for the path.
    world.http().route("POST", c.path, test_support::HttpReply(200, "-1"));
    const InspectRouteInfo route = NightRoute();
    g_mapInspectRoute.Clear();
    // Only mode 2 caches route 7, so the test can check that a refused update leaves it unchanged
    // and that a refused add caches nothing.
    if (c.mode == 2) g_mapInspectRoute.Put(7, route);
    Open(c.mode, c.mode == 2 ? &route : nullptr);
    Fill(L"晨巡", L"设备");
    Tick(3);
    world.http().clear_requests();
    PressOk();
    const Message shown = TakeMessage();
    EXPECT_EQ(shown.text, c.message);
    EXPECT_EQ(shown.icon, Icon(L"操作失败.png"));
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(result.load(), -1);
    EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Add").empty()) << "no link is written for a refused route";
    EXPECT_EQ(g_mapInspectRoute.Size(), c.mode == 2 ? 1u : 0u);
    if (c.mode == 2) {
      EXPECT_EQ(g_mapInspectRoute.At(7).strName, "夜巡") << "the cached route is untouched";
    }
    ClickControl(hwnd, L"btn_close");
    driver.WaitIdle();
  }
}

// A route the server never took is told by why: only the network's failure asks the user
// to check it, and the server's own refusal keeps the dialog's text.
TEST_F(AddRouteDialog, AnAddThatFailsSaysWhyAndStaysOpen) {
  const struct {
    const char* name;
    test_support::HttpReply reply;
    std::wstring message;
  } cases[] = {
      {"connection cut", test_support::HttpReply::close_without_answer(), L"添加失败，请检查网络后重试!"},
      {"server error", test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html"),
       L"添加失败，服务器出错(500)，请稍后重试!"},
      {"refused", test_support::HttpReply(200, "-1"), L"添加失败!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the reply for the add path, so earlier cases do not carry over.
    world.http().route("POST", "/api/InspectRoute/Add", c.reply);
    g_mapInspectRoute.Clear();
    Open(1, nullptr);
    Fill(L"晨巡", L"设备");
    Tick(3);
    world.http().clear_requests();
    PressOk();
    const Message shown = TakeMessage();
    EXPECT_EQ(shown.text, c.message);
    EXPECT_EQ(shown.icon, Icon(L"操作失败.png"));
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Add").empty()) << "no link is written for a route not taken";
    EXPECT_EQ(g_mapInspectRoute.Size(), 0u);
    ClickControl(hwnd, L"btn_close");
    driver.WaitIdle();
  }
}

TEST_F(AddRouteDialog, FailedLinksAreReportedTheDialogStaysAndTheNextPressEndsWithTheTickedSet) {
  // The server refuses the link to 东门 (5) once and stores the others.
  bool refuseFive = true;
  // Accepted links get their new id from the server table. refuseFive makes only the link to 5
  // fail, and only until the flag is cleared.
  world.http().route("POST", "/api/InspectRouteDevice/Add", [&](const test_support::RecordedRequest& request) {
    Json::Value body;
    test_support::read_wire_json(request.body, body);
    if (body["iPositionDeviceID"].asInt() == 5 && refuseFive) return test_support::HttpReply(200, "-1");
    return test_support::HttpReply(200, std::to_string(world.plans.links().add(body)));
  });
  Open(1);
  Fill(L"晨巡", L"设备");
  // ClickBuilding(10) ticks 3 and 5 and Tick(9) adds 南门, so the save sends links for {3, 5, 9}.
  ClickBuilding(10);
  Tick(9);
  // The log is cleared so the count below sees only this save's errors.
  world.clearLog();
  PressOk();
  const Message shown = TakeMessage();
  EXPECT_EQ(shown.text, L"巡更点保存失败，请重新编辑路线!");
  EXPECT_EQ(shown.icon, Icon(L"操作失败.png"));
  Settle();
  EXPECT_EQ(result.load(), -1) << "the dialog stays with what the user ticked";
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(LinkedIds("/api/InspectRouteDevice/Add"), (std::vector<int>{3, 5, 9}));
  ASSERT_EQ(g_mapInspectRoute.Size(), 1u);
  // The route was still added, so the cache has exactly one entry. Its id came from the server's
  // reply and must be positive.
  const int id = g_mapInspectRoute.Copy().begin()->first;
  EXPECT_GT(id, 0);
  EXPECT_EQ(g_mapInspectRoute.Copy().begin()->second.strName, "晨巡");
  EXPECT_EQ(g_mapInspectRoute.Copy().begin()->second.strAnnouncerID, "u1");
  EXPECT_EQ(CachedLinks(id), (std::vector<std::string>{"东楼:3", "南楼:9"})) << "the cache holds what the server took";
  int errors = 0;
  // Exactly one error line, for the single refused link to 5.
  for (const std::string& line : world.logLines()) errors += line == "[DAL_InspectRouteDevice_Add]出错\n" ? 1 : 0;
  EXPECT_EQ(errors, 1);

  // The next press updates the stored route instead of adding it again.
  refuseFive = false;
  world.http().clear_requests();
  PressOk();
  // The second press updates route id instead of adding a second route. Its links end as the
  // ticked set, 5 included.
  EXPECT_EQ(result.load(), 1);
  EXPECT_TRUE(Bodies("/api/InspectRoute/Add").empty());
  ASSERT_EQ(Bodies("/api/InspectRoute/Update").size(), 1u);
  EXPECT_EQ(Bodies("/api/InspectRoute/Update")[0]["iID"].asString(), std::to_string(id));
  EXPECT_EQ(world.plans.links().size(), 3u) << "the server ends with exactly the ticked set";
  EXPECT_EQ(CachedLinks(id), (std::vector<std::string>{"东楼:3", "东楼:5", "南楼:9"}));
}

TEST_F(AddRouteDialog, ANewRouteIsAddedWithTheTypeShownAndItsTickedCheckpoints) {
  const struct {
    const char* what;
    std::wstring chosen;  // "" leaves the type combo as the dialog opened
    int type;
  } cases[] = {{"the type the dialog starts on", L"", 0}, {"a type chosen in the drop-down", L"消防", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_mapInspectRoute.Clear();
    world.http().clear_requests();
    Open(1);
    EXPECT_EQ(Text(hwnd, L"Comb_RouteType"), L"安防");
    input.Type(hwnd, L"Edit_RouteName", L"晨巡");
    if (!c.chosen.empty()) input.PickCombo(hwnd, L"Comb_RouteType", c.chosen);
    Tick(5);
    Tick(9);
    PressOk();
    // The dialog shows no box of its own on success, so TakeMessage finds none.
    EXPECT_EQ(TakeMessage().text, L"") << "the openers report the outcome";
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_EQ(result.load(), 1);

    const auto added = Bodies("/api/InspectRoute/Add");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]["strName"].asString(), u8"晨巡");
    EXPECT_EQ(added[0]["iType"].asInt(), c.type);
    EXPECT_EQ(LinkedIds("/api/InspectRouteDevice/Add"), (std::vector<int>{5, 9}));
    EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Delete").empty()) << "a route added just now has no links to clear";
    ASSERT_EQ(g_mapInspectRoute.Size(), 1u);
    const InspectRouteInfo cached = g_mapInspectRoute.Copy().begin()->second;
    EXPECT_EQ(cached.iType, c.type);
    EXPECT_EQ(cached.strName, "晨巡");
    EXPECT_EQ(CachedLinks(cached.iID), (std::vector<std::string>{"东楼:5", "南楼:9"}));
  }
}

TEST_F(AddRouteDialog, ARouteWithoutAValidTypeIsRefusedUntilOneIsChosen) {
  // A route stored with type -1 before the dialog started on a type.
  InspectRouteInfo route = NightRoute();
  // A type of -1 leaves the type combo empty, which the dialog must refuse before it writes
  // anything.
  route.iType = -1;
  g_mapInspectRoute.Put(7, route);
  Open(2, &route);
  EXPECT_EQ(Text(hwnd, L"Comb_RouteType"), L"");
  world.http().clear_requests();
  PressOk();
  const Message shown = TakeMessage();
  EXPECT_EQ(shown.text, L"请选择线路类型!");
  EXPECT_EQ(shown.icon, Icon(L"提示.png"));
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(world.http().request_count(), 0u) << "nothing is written";

  // Picking 食堂 saves type 3, both in the Update body and in the cache.
  input.PickCombo(hwnd, L"Comb_RouteType", L"食堂");
  PressOk();
  EXPECT_EQ(TakeMessage().text, L"");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 1);
  const auto updates = Bodies("/api/InspectRoute/Update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["iType"].asInt(), 3);
  EXPECT_EQ(g_mapInspectRoute.At(7).iType, 3);
}

TEST_F(AddRouteDialog, ANameTheCodePageCannotHoldIsRefusedBeforeAnyWrite) {
  Open(1);
  // The emoji cannot be held by the wire's code page. The save is refused before any request, and
  // nothing is cached.
  input.Type(hwnd, L"Edit_RouteName", L"晨巡\U0001F600");
  Tick(5);
  world.http().clear_requests();
  PressOk();
  const Message shown = TakeMessage();
  EXPECT_EQ(shown.text, L"包含无法保存的字符!");
  EXPECT_EQ(shown.icon, Icon(L"提示.png"));
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(world.http().request_count(), 0u);
  EXPECT_TRUE(g_mapInspectRoute.Empty());
}

TEST_F(AddRouteDialog, ARouteOfTheSecondCampusShowsItsOwnBuildingsAndARenameKeepsItsLinks) {
  const struct {
    const char* what;
    int cachedCampus;
    int route;
  } cases[] = {{"added in this session, its campus not yet worked out", -1, 8}, {"read at start-up", 2, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const InspectRouteInfo route = SouthRoute(c.cachedCampus, c.route);
    g_mapInspectRoute.Put(c.route, route);
    Open(2, &route);
    EXPECT_EQ(Text(hwnd, L"Comb_CampusName"), L"南校区");
    EXPECT_EQ(Tree(), (Strings{L"图书馆", L" 书库_1层+", L" 阅览室_2层+"}));
    input.Type(hwnd, L"Edit_RouteName", L"书库夜巡线");
    world.http().clear_requests();
    PressOk();
    EXPECT_EQ(result.load(), 1);
    ASSERT_EQ(Bodies("/api/InspectRoute/Update").size(), 1u);
    // Renaming alone leaves the link table untouched: no Delete and no Add. The server still holds
    // 21 and 22.
    EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Delete").empty()) << "the ticks did not change";
    EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Add").empty());
    EXPECT_EQ(ServerLinks(c.route), (std::vector<int>{21, 22}));
    EXPECT_EQ(CachedLinks(c.route), (std::vector<std::string>{"图书馆:21", "图书馆:22"}));
    EXPECT_EQ(g_mapInspectRoute.At(c.route).strName, "书库夜巡线");
  }
}

TEST_F(AddRouteDialog, AClearOfTheOldLinksThatFailsAddsNoneAndKeepsTheDialog) {
  const InspectRouteInfo route = SouthRoute(2);
  g_mapInspectRoute.Put(8, route);
  // The Delete of the old links is refused with "-1".
  world.http().route("POST", "/api/InspectRouteDevice/Delete", test_support::HttpReply(200, "-1"));
  Open(2, &route);
  // Unticking 22 changes the link set, so the save has to clear the old links first; the refused
  // Delete must stop the Adds.
  Tick(22);
  world.http().clear_requests();
  PressOk();
  EXPECT_EQ(TakeMessage().text, L"巡更点保存失败，请重新编辑路线!");
  Settle();
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(result.load(), -1);
  EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Add").empty()) << "added beside the old ones they would stand twice";
  EXPECT_EQ(CachedLinks(8), (std::vector<std::string>{"图书馆:21", "图书馆:22"}));
}

TEST_F(AddRouteDialog, ABuildingWhoseCheckpointsCannotBeReadIsToldAndTheSaveWaitsForThem) {
  const InspectRouteInfo route = NightRoute();
  g_mapInspectRoute.Put(7, route);
  // The patrol server is down while the dialog opens and at the first press.
  std::atomic<bool> down{true};
  // The handler reads down from the server's thread, hence the atomic. Once the server is up, it
  // answers with the fake checkpoints of the requested area.
  world.http().route("GET", "/api/InspectPositionDevice/GetByAreaID", [&](const test_support::RecordedRequest& request) {
    if (down) return test_support::HttpReply(500, "down");
    const int area = std::atoi(test_support::query_values(request.target)["iAreaID"].c_str());
    Json::Value rows(Json::arrayValue);
    for (const Json::Value& row : world.patrol.checkpoints().all()) {
      if (row["iAreaID"].asInt() == area) rows.append(row);
    }
    return test_support::HttpReply(200, test_support::write_wire_json(rows), "application/json; charset=utf-8");
  });
  // Opening fetches each building's checkpoints, so the failure box is already showing.
  Open(2, &route);
  const Message shown = TakeMessage();
  EXPECT_EQ(shown.text, L"获取巡更点失败!");
  EXPECT_EQ(shown.icon, Icon(L"操作失败.png"));

  world.http().clear_requests();
  PressOk();
  EXPECT_TRUE(Bodies("/api/InspectRoute/Update").empty()) << "links the tree could not show would be lost";
  EXPECT_TRUE(Bodies("/api/InspectRouteDevice/Delete").empty());
  EXPECT_FALSE(Bodies("/api/InspectPositionDevice/GetByAreaID").empty()) << "the press asks for the buildings again";
  EXPECT_EQ(TakeMessage().text, L"获取巡更点失败!");

  down = false;
  // The first press after recovery only refetches and rebuilds the tree. The dialog stays open,
  // and the second press saves.
  PressOk();
  EXPECT_EQ(Tree(), (Strings{L"东楼", L" 东门_1层+", L" 天台_3层", L"南楼", L" 南门_2层+"}));
  PressOk();
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(CachedLinks(7).size(), 2u);
}

TEST_F(AddRouteDialog, WhileTheSaveIsAwayTheDialogAnswersAndNoSecondSaveIsSent) {
  Open(1);
  Fill(L"晨巡", L"设备");
  Tick(5);
  // Every request is held for 400 ms, long enough for the clicks below to land while the save is
  // still pending.
  world.http().hold_every_request(std::chrono::milliseconds(400));
  ClickControl(hwnd, L"btn_Ok");
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the save is still on its way";
  EXPECT_FALSE(Enabled(L"btn_Ok"));
  EXPECT_FALSE(Enabled(L"Edit_RouteName"));
  EXPECT_FALSE(Enabled(L"pos_9")) << "a tick now would not be saved";
  // Clicks on the disabled Ok button and on checkpoint 9 must change nothing. The single Add and
  // the single link to 5 below show that they did not.
  ClickControl(hwnd, L"btn_Ok");
  ClickControl(hwnd, L"pos_9");
  ASSERT_TRUE(driver.WaitIdle());
  // The window still takes the pointer: the cancel button shows it hovered.
  input.Hover(hwnd, L"btn_Cancel");
  EXPECT_TRUE(input.Hot(hwnd, L"btn_Cancel")) << "the window still paints a hover";
  EXPECT_GT(platform::WindowWorker::Outstanding(), 0) << "all this came before the server answered";
  Settle();
  // The hold is reset to zero so later requests are answered at once.
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(Bodies("/api/InspectRoute/Add").size(), 1u);
  EXPECT_EQ(LinkedIds("/api/InspectRouteDevice/Add"), (std::vector<int>{5}));
}

// The server keeps 255 characters of a name, the name edit's own limit.
TEST_F(AddRouteDialog, ALongNameStopsAtWhatTheServerKeepsAndIsSavedAsShown) {
  // 250 wide characters plus ten digits make 260. The edit keeps the first 255: 250 巡 followed by
  // "01234".
  const std::wstring typed = std::wstring(250, L'巡') + L"0123456789";
  const std::wstring kept = typed.substr(0, 255);
  Open(1);
  input.Type(hwnd, L"Edit_RouteName", typed);
  EXPECT_EQ(Text(hwnd, L"Edit_RouteName"), kept);
  Tick(5);
  PressOk();
  EXPECT_EQ(result.load(), 1);
  const auto added = Bodies("/api/InspectRoute/Add");
  ASSERT_EQ(added.size(), 1u);
  // The UTF-8 name sent to Add, widened back, equals what the edit kept.
  EXPECT_EQ(platform::codepage::Utf8ToWide(added[0]["strName"].asString()), kept);
}

}  // namespace
