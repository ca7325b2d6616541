// The plan dialog driven by real clicks, keys and typed text: a new plan added and a loaded
// one saved again through the dialog (the type and route chosen in their drop-downs, the
// dates typed into the date pickers, the times picked in the time picker), time-slot rows
// and their container's height, the people tiles and their filter, the weekday shortcuts
// and remark counter of a loaded plan, the counter typed into, and text the wire's code
// page cannot hold refused, with the people, routes and plans on the fake patrol server.
#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "CommonTools/session/global_singleton.h"
#include "app/management/CAddPlanWnd.h"
#include "app/management/PlanSaver.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/services/WireJson.h"
#include "ui/core/control/UIButtonState.h"
#include "platform/base/time/Clock.h"
#include "platform/base/text/CodePage.h"
#include "testing/base/PinnedWallClock.h"
#include "testing/ui/LayoutFaults.h"
#include "tests/app/management/support/WaysOut.h"
#include "testing/user/UserInput.h"
#include "tests/app/shell/support/ShellWindowTest.h"
#include "tests/data/support/CampusWorld.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "data/access/StartupCaches.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CScrollBarUI.h"

namespace {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::OnWindowThread;
using Strings = std::vector<std::wstring>;

// Today is pinned, so that the dates typed lie ahead of it whenever the test runs.
struct PinnedToday : test_support::PinnedWallClock {
  // The pinned day is 2026-12-10, so a typed start of 2026-12-11 is the next day.
  PinnedToday() : PinnedWallClock(test_support::LocalTime(2026, 12, 10, 10)) {}
};

// The fixture seeds three people on the fake patrol server and three routes in the local route
// cache. Open shows CAddPlanWnd modally on the UI thread, and result holds ShowModal's return
// value, staying at -1 until the dialog ends.
class AddPlanDialog : public shelltest::ShellWindowTest {
 protected:
  AddPlanDialog() {
    // Group masks as "%07d": 1000000 is type 0 only, 100 type 4 only, 1100000 types 0 and 1.
    SeedPerson(12, u8"张三", 1000000);
    // Taken as "%07d", position 0 is set for 张三 and 王五, position 1 for 王五 only, and position 4 for
    // 李四 only. The people filter's expectations rest on these masks.
    SeedPerson(15, u8"李四", 100);
    SeedPerson(3, u8"王五", 1100000);
    // Two routes of type 2 (消防) and one of type 0 (安防).
    AddRoute(4, "东线", 0);
    AddRoute(7, "夜巡", 2);
    AddRoute(8, "西线", 2);
  }
  ~AddPlanDialog() override {
    // A dialog left open is closed through btn_close, which ends its modal loop before the fixture
    // goes away.
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
      ClickControl(hwnd, L"btn_close");
      driver.WaitIdle();
    }
  }
  // The people go onto the server, not into a local cache; the dialog reads them there.
  void SeedPerson(int id, const char* utf8Name, int group) {
    Json::Value person;
    person["iID"] = id;
    person["strName"] = utf8Name;
    person["iGroup"] = group;
    world.patrol.people().seed(person);
  }
  void AddRoute(int id, const std::string& name, int type) {
    InspectRouteInfo route;
    route.iID = id;
    route.strName = name;
    route.iType = type;
    g_mapInspectRoute.Put(id, route);
  }
  // Plan 9 "north", running since 2026-12-01 until 2027-01-31 on working days from 08:00
  // to 10:00 with 李四 on route 西线, in the cache and on the server.
  InspectPlanInfo RunningPlan() {
    // iPlanState 2 is the state that later tests treat as under way: the start-date picker of such
    // a plan is disabled.
    InspectPlanInfo plan;
    plan.iID = 9;
    plan.strName = "north";
    plan.iType = 2;
    plan.iRouteID = 8;
    plan.strRouteName = "西线";
    plan.iPlanState = 2;
    plan.strStartDate = "2026-12-01";
    plan.strEndDate = "2027-01-31";
    plan.strWeek = "1111100";
    plan.strTime = "08:00-10:00";
    // listTime holds the same span as strTime, built by the saver's own reader.
    plan.listTime = {PlanSaver::ReadSpan("08:00", "10:00")};
    plan.listPeople = {{15, "李四"}};
    plan.strRemark = "巡查东门";
    // The server's record carries only the id and the name; the cache holds the full plan.
    Json::Value record;
    record["ID"] = plan.iID;
    record["strName"] = plan.strName;
    world.plans.plans().seed(record);
    g_mapInspectPlan.Put(plan.iID, plan);
    return plan;
  }
  // Ticks the people tile that shows the name.
  void TickPerson(const std::wstring& name) {
    POINT centre{-1, -1};
    OnWindowThread(hwnd, [&] {
      auto* people = static_cast<SkinUI::CContainerUI*>(FindControl(hwnd, L"TileLayout_People"));
      for (int i = 0; i < people->GetCount(); ++i) {
        SkinUI::CControlUI* box = people->GetItemAt(i);
        // Tiles are matched by their shown text. When several tiles share a name, the last one
        // wins.
        if (box->GetText() != name.c_str()) continue;
        const RECT rc = box->GetPos();
        centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(hwnd, &centre);
      }
    });
    // This fails when a filter has hidden that person's tile.
    ASSERT_NE(centre.x, -1) << "no tile for that person";
    driver.Click(centre.x, centre.y);
    ASSERT_TRUE(driver.WaitIdle());
  }
  // The rows the route combo offers.
  Strings Routes() {
    Strings rows;
    OnWindowThread(hwnd, [&] {
      auto* routes = static_cast<SkinUI::CComboUI*>(FindControl(hwnd, L"Comb_route")->GetInterface(L"Combo"));
      for (int i = 0; i < routes->GetCount(); ++i) rows.push_back(routes->GetItemAt(i)->GetText().GetData());
    });
    return rows;
  }
  std::wstring Shown(LPCTSTR name) {
    std::wstring text = L"<none>";
    OnWindowThread(hwnd, [&] {
      if (SkinUI::CControlUI* control = FindControl(hwnd, name)) text = control->GetText().GetData();
    });
    return text;
  }
  // Everything a valid new plan needs, typed and clicked: type 消防, route 西线, the
  // dates, Monday to Saturday, one slot 07:30-09:00, 王五 and 张三.
  void FillNewPlan(const std::wstring& name, const std::wstring& remark) {
    // The type is picked before the route because the route combo is refilled for each type; 西线
    // exists only under 消防.
    input.PickCombo(hwnd, L"Comb_PlanType", L"消防");
    input.PickCombo(hwnd, L"Comb_route", L"西线");
    input.Type(hwnd, L"Edit_PlanName", name);
    input.PickDate(hwnd, L"dt_Startdate", 2026, 12, 11, hwnd, L"lb_remark_count");
    input.PickDate(hwnd, L"dt_Enddate", 2027, 1, 31, hwnd, L"lb_remark_count");
    // WorkingDayck ticks Monday to Friday and Week6 adds Saturday, which gives the 1111110 the
    // save test expects.
    input.Click(hwnd, L"WorkingDayck");
    input.Click(hwnd, L"Week6");
    // The first added row's pickers are numbered 1.
    input.Click(hwnd, L"btnAddTime");
    input.PickTime(hwnd, L"btnSetStartTime1", 7, 30);
    input.PickTime(hwnd, L"btnSetEndTime1", 9, 0);
    // 王五 (id 3) and 张三 (id 12) are sent in tile order as "3&12", whatever order they were ticked
    // in.
    TickPerson(L"王五");
    TickPerson(L"张三");
    input.Type(hwnd, L"Edit_remark", remark);
  }

  // The tests pass 1 for a new plan and 2 together with a loaded plan. The plan pointer is read
  // inside the posted task, so it must stay alive until that task has run, and the Settle below
  // waits for that.
  void Open(int mode, const InspectPlanInfo* plan = nullptr) {
    result = -1;
    window = std::make_unique<CAddPlanWnd>(static_cast<DialogMode>(mode));
    // ShowModal blocks the posted task until the dialog ends, which is why result is atomic: it is
    // written on the UI thread and read on the test thread.
    ui.Post([this, plan] {
      window->CreateWithStyle(frame, L"添加巡更计划", 0, 0);
      if (plan != nullptr) window->LoadPlan(*plan);
      window->CenterWindow();
      result = static_cast<int>(window->ShowModal());
    });
    // The people come from the dialog's worker.
    Settle();
    hwnd = window->GetHWND();
    ASSERT_NE(hwnd, nullptr);
  }
  int Rows() {
    int rows = 0;
    OnWindowThread(hwnd, [&] { rows = static_cast<SkinUI::CContainerUI*>(FindControl(hwnd, L"TimeVtc"))->GetCount(); });
    return rows;
  }
  // The slots' container is 40 pixels per row, up to three rows, and stays at 120 pixels after
  // that.
  int SlotHeight() {
    int height = 0;
    OnWindowThread(hwnd, [&] { height = FindControl(hwnd, L"TimeVtc")->GetFixedHeight(); });
    return height;
  }
  // The names on the people tiles, with "+" for a ticked one.
  std::vector<std::wstring> Tiles() {
    std::vector<std::wstring> tiles;
    OnWindowThread(hwnd, [&] {
      auto* people = static_cast<SkinUI::CContainerUI*>(FindControl(hwnd, L"TileLayout_People"));
      for (int i = 0; i < people->GetCount(); ++i) {
        auto* box = static_cast<SkinUI::CCheckBoxUI*>(people->GetItemAt(i));
        tiles.push_back(std::wstring(box->GetText().GetData()) + (box->IsSelected() ? L"+" : L""));
      }
    });
    return tiles;
  }
  std::wstring Counter() {
    std::wstring text;
    OnWindowThread(hwnd, [&] { text = FindControl(hwnd, L"lb_remark_count")->GetText().GetData(); });
    return text;
  }
  bool Ticked(LPCTSTR name) {
    bool ticked = false;
    OnWindowThread(hwnd, [&] { ticked = static_cast<SkinUI::CCheckBoxUI*>(FindControl(hwnd, name))->IsSelected(); });
    return ticked;
  }
  // The text of the open message box, after which it is closed with "确定" (or its close
  // button when it has none).
  std::wstring TakeMessage() {
    // No box returns an empty string, so a test can assert that nothing was said.
    const HWND box = FindWindowOfClass(L"MessagWnd");
    if (box == nullptr) return L"";
    std::wstring text;
    bool hasYes = false;
    OnWindowThread(box, [&] {
      text = FindControl(box, L"VContext")->GetText().GetData();
      SkinUI::CControlUI* yes = shelltest::ControlIfAny(box, L"yes");
      hasYes = yes != nullptr && yes->IsVisible();
    });
    // A failure's box has only its close button.
    ClickControl(box, hasYes ? L"yes" : L"close");
    driver.WaitIdle();
    return text;
  }

  PinnedToday today;
  CampusWorld world;
  userinput::UserInput input{driver};
  std::unique_ptr<CAddPlanWnd> window;
  HWND hwnd = nullptr;
  std::atomic<int> result{-1};
};

TEST_F(AddPlanDialog, AddsRowsUpToSixAndDeletesTheLastDownToOne) {
  Open(1);
  // Each row adds 40 pixels up to the third row; rows four to six scroll inside 120 pixels.
  const int heights[] = {40, 80, 120, 120, 120, 120};
  for (int rows = 1; rows <= 6; ++rows) {
    ClickControl(hwnd, L"btnAddTime");
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(SlotHeight(), heights[rows - 1]);
    EXPECT_EQ(TakeMessage(), L"");
  }
  ClickControl(hwnd, L"btnAddTime");
  ASSERT_TRUE(driver.WaitIdle());
  // The seventh add is refused and the six rows stay.
  EXPECT_EQ(TakeMessage(), L"最多支持6个时间段!");
  EXPECT_EQ(Rows(), 6);
  OnWindowThread(hwnd, [&] { EXPECT_NE(FindControl(hwnd, L"btnSetEndTime6"), nullptr); });

  // Each delete removes the last row. For example, at 5 rows the height is 40 × min(5,3) = 120,
  // and at 2 rows it is 80.
  for (int rows = 5; rows >= 1; --rows) {
    ClickControl(hwnd, L"btndeleteTime");
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(SlotHeight(), 40 * std::min(rows, 3));
  }
  OnWindowThread(hwnd, [&] { EXPECT_EQ(shelltest::ControlIfAny(hwnd, L"btnSetStartTime2"), nullptr) << "the last row went"; });
  // The last remaining row cannot be deleted.
  ClickControl(hwnd, L"btndeleteTime");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(TakeMessage(), L"时间段的数量大于1!");
  EXPECT_EQ(Rows(), 1);
}

// With more time slots than it shows, the slots' scroll bar stands beside them, not at
// the dialog's far edge, and nothing in the dialog lies over anything else.
TEST_F(AddPlanDialog, TheTimeSlotsScrollBarStandsBesideTheSlots) {
  Open(1);
  // The four clicks are queued and a single WaitIdle follows them; four rows exceed the three-row
  // height.
  for (int rows = 1; rows <= 4; ++rows) ClickControl(hwnd, L"btnAddTime");
  ASSERT_TRUE(driver.WaitIdle());
  RECT bar = {};
  RECT slot = {};
  bool shown = false;
  std::vector<std::string> faults;
  OnWindowThread(hwnd, [&] {
    auto* slots = static_cast<SkinUI::CContainerUI*>(FindControl(hwnd, L"TimeVtc"));
    shown = slots->GetVerticalScrollBar() != nullptr && slots->GetVerticalScrollBar()->IsVisible();
    if (shown) bar = slots->GetVerticalScrollBar()->GetPos();
    slot = FindControl(hwnd, L"btnSetEndTime1")->GetPos();
    faults = controltest::LayoutFaults(*slots->GetManager(), *slots->GetManager()->GetRoot());
  });
  ASSERT_TRUE(shown) << "four slots in the room of three scroll";
  EXPECT_GE(bar.left, slot.right);
  // For example, a slot's right edge at 300 and the bar at 312 is a 12-pixel gap, within the 20
  // allowed.
  EXPECT_LE(bar.left - slot.right, 20) << "the bar stands " << bar.left - slot.right << " pixels right of the slots";
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(AddPlanDialog, FiltersPeopleByTypePositionAndLosesTicks) {
  Open(1);
  // The tiles come out here as ids 3, 12 and 15, not in seeding order (12, 15, 3).
  EXPECT_EQ(Tiles(), (std::vector<std::wstring>{L"王五", L"张三", L"李四"}));
  ClickControl(hwnd, L"SelectAll");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Tiles(), (std::vector<std::wstring>{L"王五+", L"张三+", L"李四+"}));
  // Row k of the filter is position k: 全部, then the seven types.
  const struct {
    std::wstring row;
    std::vector<std::wstring> tiles;
  } filters[] = {
      {L"安防", {L"王五", L"张三"}}, {L"设备", {L"王五"}}, {L"宿舍检查", {L"李四"}}, {L"教学", {}},
      {L"全部", {L"王五", L"张三", L"李四"}},
  };
  for (const auto& filter : filters) {
    input.PickCombo(hwnd, L"Comb_People", filter.row);
    EXPECT_EQ(Tiles(), filter.tiles) << platform::codepage::WideToUtf8(filter.row);
  }
}

TEST_F(AddPlanDialog, SaysEmptyNameFirstAndStaysOpen) {
  Open(1);
  ClickControl(hwnd, L"btn_Ok");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(TakeMessage(), L"计划名称不能为空!");
  EXPECT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(result.load(), -1);
}

TEST_F(AddPlanDialog, LoadedWeekdayMasksTickTheirShortcuts) {
  const struct {
    const char* mask;
    bool workingDays, everyDay;
  } cases[] = {{"1111100", true, false}, {"1111111", false, true}, {"1010100", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    InspectPlanInfo plan;
    plan.iID = 9;
    plan.strName = "north";
    plan.iPlanState = 2;
    plan.strWeek = c.mask;
    plan.strStartDate = "2022-07-01";
    plan.strEndDate = "2022-07-31";
    // The tile still reads 李四: the tick follows id 15, while the shown name comes from the
    // server's record.
    plan.listPeople = {{15, "li"}};
    Open(2, &plan);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(Ticked((L"Week" + std::to_wstring(i)).c_str()), c.mask[i - 1] == '1');
    EXPECT_EQ(Ticked(L"WorkingDayck"), c.workingDays);
    EXPECT_EQ(Ticked(L"SelectAllDate"), c.everyDay);
    EXPECT_EQ(Tiles(), (std::vector<std::wstring>{L"王五", L"张三", L"李四+"}));
    OnWindowThread(hwnd, [&] {
      // An edited plan opens with its start date shut and the edit title.
      EXPECT_FALSE(FindControl(hwnd, L"dt_Startdate")->IsEnabled());
      EXPECT_EQ(std::wstring(FindControl(hwnd, L"lab_title")->GetText().GetData()), L"编辑计划");
    });
    ClickControl(hwnd, L"btn_Cancel");
    ASSERT_TRUE(driver.WaitIdle());
    // Cancel ends the modal loop with 2.
    EXPECT_EQ(result.load(), 2);
  }
}

TEST_F(AddPlanDialog, TimePickerOpensUnderItsButtonAndSetsTheTimeOnlyWhenConfirmed) {
  Open(1);
  ClickControl(hwnd, L"btnAddTime");
  ASSERT_TRUE(driver.WaitIdle());
  std::wstring before;
  RECT button = {};
  OnWindowThread(hwnd, [&] {
    before = FindControl(hwnd, L"btnSetStartTime1")->GetText().GetData();
    button = FindControl(hwnd, L"btnSetStartTime1")->GetPos();
  });
  RECT dialog = {};
  ::GetWindowRect(hwnd, &dialog);
  // The cancelled pass runs first, so it checks the original time before any time has been
  // confirmed.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    ClickControl(hwnd, L"btnSetStartTime1");
    ASSERT_TRUE(driver.WaitIdle());
    const HWND picker = FindWindowOfClass(L"CTimeWnd");
    ASSERT_NE(picker, nullptr);
    RECT placed = {};
    ::GetWindowRect(picker, &placed);
    // The picker's anchor is the button's bottom-left on the screen, 5 pixels up; it
    // places itself 30 pixels right of it.
    EXPECT_EQ(placed.left, dialog.left + button.left + 30);
    EXPECT_EQ(placed.top, dialog.top + button.bottom - 5);
    input.ClickItemWithText(picker, L"listHour", L"09");
    input.ClickItemWithText(picker, L"listMinute", L"45");
    input.Click(picker, confirm ? L"btnOk" : L"btnCancel");
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_FALSE(::IsWindow(picker));
    OnWindowThread(hwnd, [&] {
      EXPECT_EQ(std::wstring(FindControl(hwnd, L"btnSetStartTime1")->GetText().GetData()), confirm ? L"09:45" : before);
    });
  }
}

TEST_F(AddPlanDialog, RouteButtonWithARouteNoLongerCachedOpensNothing) {
  Open(1);
  // No route of type 1 is seeded, so 设备 leaves the route combo empty.
  input.PickCombo(hwnd, L"Comb_PlanType", L"设备");
  EXPECT_EQ(Routes(), Strings{}) << "no route of that type";
  input.Click(hwnd, L"btn_Route");
  EXPECT_EQ(TakeMessage(), L"线路为空!");

  input.PickCombo(hwnd, L"Comb_PlanType", L"安防");
  EXPECT_EQ(Shown(L"Comb_route"), L"东线");
  // The route was deleted elsewhere after the combo was filled.
  g_mapInspectRoute.Clear();
  // The combo still shows 东线, but the cache no longer holds it, so no route window opens and no
  // message is shown.
  input.Click(hwnd, L"btn_Route");
  EXPECT_EQ(FindWindowOfClass(L"AddRouteWnd"), nullptr);
  EXPECT_EQ(TakeMessage(), L"");
  EXPECT_TRUE(::IsWindow(hwnd));
}

TEST_F(AddPlanDialog, RemarkCounterFollowsTheTypedCharacters) {
  Open(1);
  ClickControl(hwnd, L"Edit_remark");
  ASSERT_TRUE(driver.WaitIdle());
  // The commit is nine CJK characters plus "ABC", and the counter gives 12, counting characters
  // rather than bytes.
  driver.Commit(L"每日巡查东门和西门ABC");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Counter(), L"12/80");
  driver.Tap(VK_BACK);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Counter(), L"11/80");
  // Seventy-five more after 11 would be 86, but the field stops at 80.
  driver.Commit(std::wstring(75, L'x'));
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Counter(), L"80/80");
}

// What is typed as the dialog opens lands in the plan's name, for a new plan and for an
// edited one: the keyboard does not start on the close button.
TEST_F(AddPlanDialog, OpensWithTheCaretInThePlansName) {
  const InspectPlanInfo running = RunningPlan();
  // The cast gives the initializer list a single element type, so both a new plan and an edited
  // plan run through the same loop.
  for (const InspectPlanInfo* plan : {static_cast<const InspectPlanInfo*>(nullptr), &running}) {
    SCOPED_TRACE(plan == nullptr ? "a new plan" : "an edited plan");
    Open(plan == nullptr ? 1 : 2, plan);
    driver.Commit(L"东门");
    ASSERT_TRUE(driver.WaitIdle());
    std::wstring name;
    OnWindowThread(hwnd, [&] { name = FindControl(hwnd, L"Edit_PlanName")->GetText().GetData(); });
    EXPECT_NE(name.find(L"东门"), std::wstring::npos) << "typed text went elsewhere; the name reads " << platform::codepage::WideToUtf8(name);
    ClickControl(hwnd, L"btn_close");
    ASSERT_TRUE(driver.WaitIdle());
  }
  // The dialog is already closed, so it is cleared here so that the destructor does not touch it.
  hwnd = nullptr;
}

// A user without the routes' right has no route button; the route field then takes its
// room, so the fields after it stand in line with those of the other rows.
TEST_F(AddPlanDialog, WithoutTheRouteButtonTheFieldsStayInLine) {
  // The session's rights are saved and put back right after the positions are read, before any
  // check runs.
  global_singleton& session = global_singleton::get_mutable_instance();
  const int allRights = session.m_nAllRights.Get();
  const int allModules = session.m_nAllModules;
  const std::map<std::string, int> modules = session.m_mapModules;
  session.m_nAllRights.Set(0);
  session.m_nAllModules = 0;
  // With no rights and only the plan module, the route button is hidden.
  session.m_mapModules = {{"巡更计划", 1}};
  Open(1);
  RECT route{}, device{}, start{}, end{};
  bool buttonShown = true;
  OnWindowThread(hwnd, [&] {
    buttonShown = FindControl(hwnd, L"btn_Route")->IsVisible();
    route = FindControl(hwnd, L"Comb_route")->GetPos();
    device = FindControl(hwnd, L"Comb_Device")->GetPos();
    start = FindControl(hwnd, L"dt_Startdate")->GetPos();
    end = FindControl(hwnd, L"dt_Enddate")->GetPos();
  });
  session.m_nAllRights.Set(allRights);
  session.m_nAllModules = allModules;
  session.m_mapModules = modules;
  EXPECT_FALSE(buttonShown);
  EXPECT_EQ(device.left, end.left) << "巡更设备 is out of line with 结束日期";
  EXPECT_EQ(route.left, start.left);
  EXPECT_EQ(route.right, start.right) << "the route field does not take the button's room";
}

TEST_F(AddPlanDialog, ANewPlanIsSavedWithExactlyWhatWasTypedAndClicked) {
  Open(1);
  // A new plan's first type is 安防, whose only route is 东线.
  EXPECT_EQ(Shown(L"Comb_PlanType"), L"安防") << "a new plan starts on the first type";
  EXPECT_EQ(Routes(), (Strings{L"东线"}));
  input.PickCombo(hwnd, L"Comb_PlanType", L"消防");
  EXPECT_EQ(Routes(), (Strings{L"夜巡", L"西线"})) << "the routes follow the chosen type";
  EXPECT_EQ(Shown(L"Comb_route"), L"夜巡");
  FillNewPlan(L"消防夜巡", L"东门西门各一次");
  input.Click(hwnd, L"btn_Ok");
  Settle();  // the save answers from the dialog's worker
  EXPECT_EQ(TakeMessage(), L"添加成功!");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 1);

  const std::vector<Json::Value> requests = world.requestBodies("/api/InspectPlan/Add");
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(world.plans.plans().size(), 1u) << "the server stored it";
  const Json::Value& sent = requests.front();
  EXPECT_EQ(sent["strName"].asString(), u8"消防夜巡");
  EXPECT_EQ(sent["iType"].asString(), "2");
  EXPECT_EQ(sent["iRouteID"].asString(), "8");
  // The start and end dates are joined with "&".
  EXPECT_EQ(sent["strDate"].asString(), "2026-12-11&2027-01-31");
  EXPECT_EQ(sent["strTime"].asString(), "07:30-09:00");
  EXPECT_EQ(sent["strWeek"].asString(), "1111110");
  EXPECT_EQ(sent["Inspectpeople"].asString(), "3&12") << "tile order";
  EXPECT_EQ(sent["strRemark"].asString(), u8"东门西门各一次");

  ASSERT_EQ(g_mapInspectPlan.Size(), 1u);
  const InspectPlanInfo cached = g_mapInspectPlan.Copy().begin()->second;
  // The cached id is the one the fake server assigned.
  EXPECT_EQ(cached.iID, world.plans.plans().all()[0]["ID"].asInt());
  EXPECT_EQ(cached.strName, "消防夜巡");
  EXPECT_EQ(cached.iType, 2);
  EXPECT_EQ(cached.iRouteID, 8);
  EXPECT_EQ(cached.strRouteName, "西线");
  EXPECT_EQ(cached.strStartDate, "2026-12-11");
  EXPECT_EQ(cached.strEndDate, "2027-01-31");
  // The plan starts on 2026-12-11, the day after the pinned 2026-12-10, which gives state 1.
  EXPECT_EQ(cached.iPlanState, 1) << "it starts tomorrow";
  EXPECT_EQ(cached.strRemark, "东门西门各一次");
  ASSERT_EQ(cached.listPeople.size(), 2u);
  EXPECT_EQ(cached.listPeople.front().strName, "王五");
}

TEST_F(AddPlanDialog, AnEditedPlanKeepsItsDatesRouteAndRemarkThroughTheDialog) {
  const InspectPlanInfo plan = RunningPlan();
  Open(2, &plan);
  EXPECT_EQ(Shown(L"Comb_PlanType"), L"消防");
  EXPECT_EQ(Shown(L"Comb_route"), L"西线") << "it opens on its own route, not the type's first";
  // The remark 巡查东门 is four characters.
  EXPECT_EQ(Counter(), L"4/80") << "the counter counts the loaded remark";
  EXPECT_EQ(Shown(L"dt_Startdate"), L"2026-12-01");
  EXPECT_EQ(Shown(L"dt_Enddate"), L"2027-01-31");
  input.OpenAndLeaveDate(hwnd, L"dt_Enddate", hwnd, L"lb_remark_count");
  EXPECT_EQ(Shown(L"dt_Enddate"), L"2027-01-31") << "opening and leaving the picker keeps the date";
  input.Click(hwnd, L"btn_Ok");
  Settle();  // the save answers from the dialog's worker
  EXPECT_EQ(TakeMessage(), L"编辑成功!");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 1);

  // An edited plan goes to Update, not Add.
  const std::vector<Json::Value> updates = world.requestBodies("/api/InspectPlan/Update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["strDate"].asString(), "2026-12-01&2027-01-31");
  EXPECT_EQ(updates[0]["iRouteID"].asString(), "8");
  EXPECT_EQ(updates[0]["strRemark"].asString(), u8"巡查东门");
  EXPECT_EQ(g_mapInspectPlan.At(9).strEndDate, "2027-01-31");
}

TEST_F(AddPlanDialog, TheCloseAndCancelButtonsEndTheDialogWithNothingSent) {
  for (const managementtest::WayOut& c : managementtest::kWaysOut) {
    SCOPED_TRACE(managementtest::Describe(c));
    // RunningPlan puts plan 9 back into the cache on every pass, so the cache count checks only
    // that nothing was added.
    const InspectPlanInfo plan = RunningPlan();
    Open(c.mode, c.mode == 2 ? &plan : nullptr);
    if (c.mode == 1) {
      FillNewPlan(L"消防夜巡", L"东门");
    } else {
      input.Type(hwnd, L"Edit_PlanName", L"south");
    }
    input.Click(hwnd, c.button);
    // Either button ends the modal loop with 2.
    input.WaitFor("the dialog to end", [&] { return result.load() != -1; });
    EXPECT_EQ(result.load(), 2);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(world.requestBodies("/api/InspectPlan/Add").empty());
    EXPECT_TRUE(world.requestBodies("/api/InspectPlan/Update").empty());
    ASSERT_EQ(g_mapInspectPlan.Size(), 1u) << "only the seeded plan is cached";
    EXPECT_EQ(g_mapInspectPlan.At(9).strName, "north");
  }
}

TEST_F(AddPlanDialog, TheWeekdayShortcutsTickTheirDaysForTheSave) {
  const struct {
    int mode;
    const wchar_t* shortcut;
    const char* week;
  } cases[] = {
      {1, L"SelectAllDate", "1111111"},
      {2, L"SelectAllDate", "1111111"},
      {2, L"WorkingDayck", "1111100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(c.shortcut) + (c.mode == 1 ? " adding" : " editing"));
    world.http().clear_requests();
    InspectPlanInfo plan = RunningPlan();
    // Weekends only: neither shortcut is ticked, and either click changes the days.
    plan.strWeek = "0000011";
    g_mapInspectPlan.Put(plan.iID, plan);
    Open(c.mode, c.mode == 2 ? &plan : nullptr);
    // For a new plan, FillNewPlan has already ticked Monday to Saturday, and SelectAllDate then
    // adds Sunday.
    if (c.mode == 1) FillNewPlan(L"消防夜巡", L"东门");
    // From 0000011, WorkingDayck gives 1111100: the shortcut sets the days rather than adding to
    // them.
    input.Click(hwnd, c.shortcut);
    for (int day = 1; day <= 7; ++day) {
      EXPECT_EQ(input.Selected(hwnd, L"Week" + std::to_wstring(day)), c.week[day - 1] == '1') << "Week" << day;
    }
    input.Click(hwnd, L"btn_Ok");
    Settle();  // the save answers from the dialog's worker
    EXPECT_EQ(input.Answer(), c.mode == 1 ? L"添加成功!" : L"编辑成功!");
    input.WaitFor("the dialog to end", [&] { return result.load() != -1; });
    const std::vector<Json::Value> sent = world.requestBodies(c.mode == 1 ? "/api/InspectPlan/Add" : "/api/InspectPlan/Update");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front()["strWeek"].asString(), c.week);
    // The cache is cleared so that the next case starts again from RunningPlan's single plan.
    g_mapInspectPlan.Clear();
  }
}

TEST_F(AddPlanDialog, TextTheCodePageCannotHoldIsRefusedBeforeSending) {
  // U+1F600 and U+20000 have no GBK code; they would reach the server as "?".
  const struct {
    const char* what;
    std::wstring name, remark;
  } cases[] = {
      {"an emoji in the name", L"消防\U0001F600", L"东门"},
      {"a rare ideograph in the remark", L"消防", L"东门\U00020000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(1);
    FillNewPlan(c.name, c.remark);
    input.Click(hwnd, L"btn_Ok");
    Settle();  // the save answers from the dialog's worker
    EXPECT_EQ(TakeMessage(), L"包含无法保存的字符!");
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(result.load(), -1);
    EXPECT_TRUE(world.requestBodies("/api/InspectPlan/Add").empty()) << "nothing is sent";
    EXPECT_TRUE(g_mapInspectPlan.Empty());
    // The refused text stays in the field for the user to change.
    EXPECT_EQ(Shown(L"Edit_PlanName"), c.name) << "the user's text stays to be mended";
    ClickControl(hwnd, L"btn_close");
    ASSERT_TRUE(driver.WaitIdle());
  }
}

TEST_F(AddPlanDialog, TypingStopsAtTheRemarksLimitAndTheSavedRemarkIsWhatTheFieldShows) {
  Open(1);
  // That is 86 characters; the field keeps 70 东 followed by "0123456789", and that is exactly what
  // is saved.
  const std::wstring typed = std::wstring(70, L'东') + L"0123456789ABCDEF";
  FillNewPlan(L"消防夜巡", typed);
  EXPECT_EQ(Shown(L"Edit_remark"), typed.substr(0, 80));
  EXPECT_EQ(Counter(), L"80/80");
  input.Click(hwnd, L"btn_Ok");
  Settle();  // the save answers from the dialog's worker
  EXPECT_EQ(TakeMessage(), L"添加成功!");
  const std::vector<Json::Value> sent = world.requestBodies("/api/InspectPlan/Add");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(platform::codepage::Utf8ToWide(sent.front()["strRemark"].asString()), typed.substr(0, 80));
}

// What a paste puts on the clipboard.
void PutOnClipboard(const std::wstring& text) {
  // With a null owner, the clipboard opens for the calling task. After SetClipboardData, the
  // system owns the block, so it is not freed here.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  // The size includes the terminating null, which the copy below brings along.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  std::wmemcpy(static_cast<WCHAR*>(::GlobalLock(block)), text.c_str(), text.size() + 1);
  ::GlobalUnlock(block);
  ::SetClipboardData(CF_UNICODETEXT, block);
  ::CloseClipboard();
}

// The server keeps 255 characters of a name, the name edit's own limit: a name between the
// 32 other dialogs take and 255 is the user's whole name.
TEST_F(AddPlanDialog, ALongNameStopsAtWhatTheServerKeepsTypedOrPastedAndIsSavedAsShown) {
  const std::wstring longName = std::wstring(150, L'东') + std::wstring(150, L'x');
  // Three hundred characters are cut to 150 东 followed by 105 "x".
  const std::wstring kept = longName.substr(0, 255);
  const struct {
    const char* how;
    bool paste;
  } cases[] = {{"typed", false}, {"pasted", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The cache and recorded requests are reset so that each case sees only its own Add.
    g_mapInspectPlan.Clear();
    world.http().clear_requests();
    Open(1);
    // The name is left empty here and filled by typing or by pasting below.
    FillNewPlan(L"", L"东门");
    if (c.paste) {
      PutOnClipboard(longName);
      ClickControl(hwnd, L"Edit_PlanName");
      ASSERT_TRUE(driver.WaitIdle());
      input.KeyWith(VK_CONTROL, 'V');
    } else {
      input.Type(hwnd, L"Edit_PlanName", longName);
    }
    EXPECT_EQ(Shown(L"Edit_PlanName"), kept) << "the field holds what the server keeps";
    input.Click(hwnd, L"btn_Ok");
    Settle();
    EXPECT_EQ(TakeMessage(), L"添加成功!");
    const std::vector<Json::Value> sent = world.requestBodies("/api/InspectPlan/Add");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(platform::codepage::Utf8ToWide(sent.front()["strName"].asString()), kept);
  }
}

TEST_F(AddPlanDialog, TheDialogShowsAtOnceAndFillsThePeopleWhenTheyComeOrSaysTheyCannot) {
  // Held: the dialog is up and answering before the people are.
  world.http().hold_every_request(std::chrono::milliseconds(300));
  result = -1;
  window = std::make_unique<CAddPlanWnd>(DialogMode::Add);
  ui.Post([this] {
    window->CreateWithStyle(frame, L"添加巡更计划", 0, 0);
    window->CenterWindow();
    result = static_cast<int>(window->ShowModal());
  });
  ASSERT_TRUE(driver.WaitIdle());
  hwnd = window->GetHWND();
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the people are still on their way";
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  EXPECT_TRUE(Tiles().empty());
  // OK stays disabled until the people have come.
  EXPECT_FALSE(input.Enabled(hwnd, L"btn_Ok")) << "a save now would find nobody ticked";
  ClickControl(hwnd, L"btnAddTime");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Rows(), 1) << "the dialog answers meanwhile";
  Settle();
  // The hold is lifted so that later requests are not delayed.
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(Tiles(), (std::vector<std::wstring>{L"王五", L"张三", L"李四"}));
  EXPECT_TRUE(input.Enabled(hwnd, L"btn_Ok"));
  ClickControl(hwnd, L"btn_close");
  input.WaitFor("the dialog to end", [&] { return result.load() != -1; });

  // A patrol server that cannot be asked: said, and the people filter asks again.
  std::atomic<bool> down{true};
  // While down, the people read fails with 500; afterwards it serves the server's stored people as
  // JSON.
  world.http().route("GET", "/api/InspectPeople/Get", [&](const test_support::RecordedRequest&) {
    if (down) return test_support::HttpReply(500, "down");
    return test_support::HttpReply(200, test_support::write_wire_json(world.patrol.people().all()),
                                   "application/json; charset=utf-8");
  });
  Open(1);
  EXPECT_EQ(TakeMessage(), L"获取巡更人员失败!");
  EXPECT_TRUE(Tiles().empty());
  down = false;
  // Picking a filter reads the people again, and only 安防's people come back.
  input.PickCombo(hwnd, L"Comb_People", L"安防");
  Settle();
  EXPECT_EQ(Tiles(), (std::vector<std::wstring>{L"王五", L"张三"})) << "the people of the group chosen";
}

TEST_F(AddPlanDialog, WhileTheSaveIsAwayTheDialogAnswersAndACloseWaitsForTheOutcome) {
  Open(1);
  FillNewPlan(L"消防夜巡", L"东门");
  // The save is held for 400 ms so that everything below happens while it is away.
  world.http().hold_every_request(std::chrono::milliseconds(400));
  ClickControl(hwnd, L"btn_Ok");
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the save is still on its way";
  for (const wchar_t* name : {L"btn_Ok", L"Edit_PlanName", L"Comb_route", L"TileLayout_People", L"Week1"}) {
    EXPECT_FALSE(input.Enabled(hwnd, name)) << "nothing the save read takes input";
  }
  // A second OK on the disabled button sends nothing.
  ClickControl(hwnd, L"btn_Ok");
  ASSERT_TRUE(driver.WaitIdle());
  input.Hover(hwnd, L"btn_Cancel");
  EXPECT_TRUE(input.Hot(hwnd, L"btn_Cancel")) << "the window still paints a hover";
  ClickControl(hwnd, L"btn_Cancel");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_GT(platform::WindowWorker::Outstanding(), 0) << "all this came before the server answered";
  // Cancel during the save does not end the dialog.
  EXPECT_EQ(result.load(), -1) << "the close waits for the save";
  Settle();
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(TakeMessage(), L"添加成功!");
  input.WaitFor("the dialog to end", [&] { return result.load() != -1; });
  EXPECT_EQ(result.load(), 1);
  // One Add in total, despite the two OK clicks.
  EXPECT_EQ(world.requestBodies("/api/InspectPlan/Add").size(), 1u) << "a save is never sent twice";
  EXPECT_EQ(g_mapInspectPlan.Size(), 1u);
}

TEST_F(AddPlanDialog, AFailedSaveGivesTheFormBackWithTheRunningPlansStartDateStillShut) {
  InspectPlanInfo plan = RunningPlan();
  plan.listPeople = {{15, "李四"}};
  g_mapInspectPlan.Put(plan.iID, plan);
  // Every Update is answered with "-1", which the dialog treats as a failure.
  world.http().route("POST", "/api/InspectPlan/Update", test_support::HttpReply(200, "-1"));
  Open(2, &plan);
  EXPECT_FALSE(input.Enabled(hwnd, L"dt_Startdate")) << "a plan under way keeps its start";
  input.Click(hwnd, L"btn_Ok");
  Settle();
  EXPECT_EQ(TakeMessage(), L"编辑失败，请检查计划名称是否重复!");
  EXPECT_EQ(result.load(), -1);
  EXPECT_FALSE(input.Enabled(hwnd, L"dt_Startdate")) << "the failed save did not open it";
  // After the failure, the form takes input again, apart from the start date.
  EXPECT_TRUE(input.Enabled(hwnd, L"btn_Ok"));
  EXPECT_TRUE(input.Enabled(hwnd, L"Edit_PlanName"));
  // The failed edit leaves the cached plan as it was.
  EXPECT_EQ(g_mapInspectPlan.At(9).strName, "north") << "the cache keeps what the server has";
}

}  // namespace
