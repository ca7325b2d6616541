// The result page over the fake patrol server and a simulated reader: the reader import
// in each of its endings, the plan shown from the plan page, a row's run opened, the
// focus the frame asks for, and the sub-skins built by element name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/records/CResultWndEx.h"
#include "app/records/RecordsFile.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "platform/base/files/Path.h"
#include "platform/reader/ReaderSimulatorControl.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/HttpReply.h"
#include "testing/services/DeviceRecordRefusals.h"
#include "testing/services/QueryValues.h"
#include "testing/services/WireJson.h"
#include "tests/app/records/ResultPageTest.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using shelltest::FindControl;
using shelltest::OnWindowThread;

// The pinned day's reader time at 08:30:00 (YYMMDDhhmmss), so that the device tab's
// default range keeps the record.
std::string Line(const std::string& personHex) { return "2 1 " + personHex + " 123 a b c d e 240105083000 x y z"; }

using ResultPage = records_test::ResultPageTest;
using records_test::Texts;

TEST_F(ResultPage, SubSkinsAreBuiltByElementNameInAnyCase) {
  Open();
  OnWindowThread(hwnd, [&] {
    for (const wchar_t* name : {L"list-Result", L"list-Record", L"list-log", L"ImportBtn"}) {
      EXPECT_NE(FindControl(hwnd, name), nullptr) << name;
    }
    for (const wchar_t* element : {L"inspectrecord", L"DEVICERECORD", L"SystemLog"}) {
      SkinUI::CControlUI* built = page->CreateControl(element);
      EXPECT_NE(built, nullptr) << element;
      delete built;
    }
    EXPECT_EQ(page->CreateControl(L"Unknown"), nullptr);
  });
}

// The server answers the log late: the results tab is listed meanwhile, and the log tab,
// chosen before the log came, shows it once it does.
TEST_F(ResultPage, OpeningListsTheFirstTabWithoutWaitingForTheOtherTabsFetches) {
  FillTab(CResultWndEx::TAB_SYSTEM_LOG, 2);
  {
    InspectPlanInfo plan;
    plan.iID = 1;
    plan.strName = "巡查01";
    plan.strStartDate = "2024-01-01";
    plan.strEndDate = "2024-12-31";
    plan.strWeek = "1111111";
    PlanTimeSpan slot;
    slot.strStart = "08:00";
    slot.strEnd = "09:00";
    plan.listTime.push_back(slot);
    g_mapInspectPlan.Put(1, plan);
  }
  const std::string log = test_support::write_wire_json(world.patrol.audit_log().all());
  world.http().route("GET", "/api/InspectLog/Get",
                     test_support::HttpReply(200, log, "application/json; charset=utf-8")
                         .after(std::chrono::milliseconds(5000)));
  ui.Call([this] {
    page = std::make_unique<CResultWndEx>();
    hwnd = page->Create(frame, L"结果查看", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  });
  ASSERT_TRUE(driver.WaitIdle());
  // The results come from a worker of their own, well before the log.
  const auto listed = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Column(L"list-Result", 2).empty()) {
    ASSERT_LT(std::chrono::steady_clock::now(), listed) << "the results never came";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(driver.WaitIdle());
  }
  bool fetching = false;
  OnWindowThread(hwnd, [&] { fetching = page->IsFetching(); });
  EXPECT_TRUE(fetching) << "the log is still on its way";
  EXPECT_EQ(Column(L"list-Result", 2), (Texts{L"巡查01"}));
  // Not Click: it waits for the page's fetches, and the log is to be chosen before it came.
  ClickControl(hwnd, L"tablog");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(Column(L"list-log", 1).empty());

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (fetching) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the log never came";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(driver.WaitIdle());
    OnWindowThread(hwnd, [&] { fetching = page->IsFetching(); });
  }
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Column(L"list-log", 1), (Texts{L"1", L"2"}));
}

// Listing the results asks the server for the range's runs and works out every plan's
// slots; a slow server leaves the page answering: a page turn shows the rows held at once,
// and the turned page stays in view when the rows come again.
TEST_F(ResultPage, AResultPageTurnShowsTheRowsHeldAtOnceWhileTheServerIsSlow) {
  FillTab(CResultWndEx::TAB_RESULTS, 25);
  Open();
  ASSERT_EQ(Column(L"list-Result", 1).size(), 20u);
  world.http().route("GET", "/api/InspectRecord/GetByDate",
                     test_support::HttpReply(200, "[]", "application/json; charset=utf-8")
                         .after(std::chrono::milliseconds(1500)));
  ClickControl(hwnd, L"btn_next_page_InspectRecord");
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the runs are still on their way";
  EXPECT_EQ(Column(L"list-Result", 1), (Texts{L"21", L"22", L"23", L"24", L"25"})) << "the rows held, at once";

  Settle();
  EXPECT_EQ(Column(L"list-Result", 1), (Texts{L"21", L"22", L"23", L"24", L"25"}));
  EXPECT_EQ(page->CurrentPage(CResultWndEx::TAB_RESULTS), 2);
  EXPECT_EQ(Text(L"lab_ResultlistCounts"), L"25");
}

// The device records the page asks for on opening are the server's current ones: the tab
// chosen while they are on their way waits for them rather than asking for them again,
// and shows them when they come.
TEST_F(ResultPage, TheDeviceRecordTabChosenWhileTheOpeningFetchRunsRidesOnIt) {
  FillTab(CResultWndEx::TAB_DEVICE_RECORDS, 25);
  const std::string records = test_support::write_wire_json(world.patrol.device_records().all());
  world.http().route("GET", "/api/DeviceRecord/Get",
                     test_support::HttpReply(200, records, "application/json; charset=utf-8")
                         .after(std::chrono::milliseconds(1500)));
  ui.Call([this] {
    page = std::make_unique<CResultWndEx>();
    hwnd = page->Create(frame, L"结果查看", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool fetching = false;
  while (!fetching) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the opening fetch never started";
    ASSERT_TRUE(driver.WaitIdle());
    OnWindowThread(hwnd, [&] { fetching = page->IsFetching(); });
  }
  ClickControl(hwnd, L"tabRecord");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(Column(L"list-Record", 1).empty()) << "nothing held yet";

  Settle();
  int fetches = 0;
  for (const auto& request : world.http().requests()) fetches += request.path() == "/api/DeviceRecord/Get";
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(Column(L"list-Record", 1).size(), 20u);
  EXPECT_EQ(Text(L"lab_RecordlistCounts"), L"25");
}

// A device-record page turn shows the records held at once while the server is slow to
// send them again; when they come and differ, the page in view is drawn again.
TEST_F(ResultPage, ADeviceRecordPageTurnShowsAtOnceAndRedrawsWhenTheRecordsChanged) {
  FillTab(CResultWndEx::TAB_DEVICE_RECORDS, 25);
  Open();
  Click(L"tabRecord");
  ASSERT_EQ(Column(L"list-Record", 1).size(), 20u);
  SeedDeviceRecord(26, "0000000001", "P1", "240105083000");
  const std::string records = test_support::write_wire_json(world.patrol.device_records().all());
  world.http().route("GET", "/api/DeviceRecord/Get",
                     test_support::HttpReply(200, records, "application/json; charset=utf-8")
                         .after(std::chrono::milliseconds(3000)));
  ClickControl(hwnd, L"btn_next_page_DeviceRecord");
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the records are still on their way";
  EXPECT_EQ(Column(L"list-Record", 1), (Texts{L"21", L"22", L"23", L"24", L"25"})) << "the held records, at once";

  Settle();
  EXPECT_EQ(Column(L"list-Record", 1), (Texts{L"21", L"22", L"23", L"24", L"25", L"26"}));
  EXPECT_EQ(Text(L"lab_RecordlistCounts"), L"26");
}

// Page turns while the records are on their way ask the server nothing more: each reply
// holds every record the school has.
TEST_F(ResultPage, DeviceRecordPageTurnsShareTheFetchOnItsWay) {
  FillTab(CResultWndEx::TAB_DEVICE_RECORDS, 65);
  Open();
  Click(L"tabRecord");
  const std::string records = test_support::write_wire_json(world.patrol.device_records().all());
  world.http().route("GET", "/api/DeviceRecord/Get",
                     test_support::HttpReply(200, records, "application/json; charset=utf-8")
                         .after(std::chrono::milliseconds(2000)));
  world.http().clear_requests();
  for (int turn = 0; turn < 3; ++turn) {
    ClickControl(hwnd, L"btn_next_page_DeviceRecord");
    ASSERT_TRUE(driver.WaitIdle());
  }
  Settle();
  int fetches = 0;
  for (const auto& request : world.http().requests()) fetches += request.path() == "/api/DeviceRecord/Get";
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(Column(L"list-Record", 1), (Texts{L"61", L"62", L"63", L"64", L"65"}));
}

// A page turn lists by the search and range in view now, though the records held and the
// search are those of the page before.
TEST_F(ResultPage, ADeviceRecordPageTurnKeepsByTheRangeInViewNow) {
  FillTab(CResultWndEx::TAB_DEVICE_RECORDS, 25);
  Open();
  Click(L"tabRecord");
  ClickControl(hwnd, L"btn_next_page_DeviceRecord");
  Settle();
  ASSERT_EQ(Column(L"list-Record", 1), (Texts{L"21", L"22", L"23", L"24", L"25"}));
  PickTime(L"btnStartTime", 8, 20);
  ClickControl(hwnd, L"btn_prev_page_DeviceRecord");
  Settle();
  EXPECT_EQ(Column(L"list-Record", 7), (Texts{L"2024-01-05 08:20:00", L"2024-01-05 08:21:00", L"2024-01-05 08:22:00",
                                              L"2024-01-05 08:23:00", L"2024-01-05 08:24:00"}))
      << "one record a minute from 08:00";
  EXPECT_EQ(Text(L"lab_RecordlistCounts"), L"5");
}

TEST_F(ResultPage, ShowPlanResultsSearchesForACachedPlanOnly) {
  {
    InspectPlanInfo plan;
    plan.iID = 4;
    plan.strName = "东区夜巡";
    g_mapInspectPlan.Put(4, plan);
  }
  Open();
  OnWindowThread(hwnd, [&] {
    page->ShowPlanResults(5);
    EXPECT_EQ(std::wstring(FindControl(hwnd, L"Rich_PlanFind")->GetText().GetData()), L"");
    page->ShowPlanResults(4);
    EXPECT_EQ(std::wstring(FindControl(hwnd, L"Rich_PlanFind")->GetText().GetData()), L"东区夜巡");
  });
}

// The plan-type combo lists "全部" and then the types in their order (安防 is type 0):
// a choice keeps only the runs of that type and starts again from page 1.
TEST_F(ResultPage, ThePlanTypeChoiceKeepsThatTypesRunsFromTheFirstPage) {
  FillTab(CResultWndEx::TAB_RESULTS, 25);
  {
    g_mapInspectPlan.Change([](std::map<int, InspectPlanInfo>& plans) {
      for (auto& [id, plan] : plans) plan.iType = id <= 21 ? 1 : 0;
    });
  }
  Open();
  Click(L"tabResult");
  Click(L"btn_next_page_InspectRecord");
  ASSERT_EQ(page->CurrentPage(CResultWndEx::TAB_RESULTS), 2);

  PickRow(L"Comb_ResultPlanType", 2);
  EXPECT_EQ(Text(L"Comb_ResultPlanType"), L"设备");
  EXPECT_EQ(page->CurrentPage(CResultWndEx::TAB_RESULTS), 1);
  EXPECT_EQ(Text(L"lab_ResultlistCounts"), L"21");
  EXPECT_EQ(Column(L"list-Result", 1).size(), 20u);

  PickRow(L"Comb_ResultPlanType", 1);
  EXPECT_EQ(Text(L"lab_ResultlistCounts"), L"4");
  records_test::Texts names = Column(L"list-Result", 2);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (records_test::Texts{L"巡查22", L"巡查23", L"巡查24", L"巡查25"}));

  PickRow(L"Comb_ResultPlanType", 4);
  EXPECT_EQ(Text(L"lab_ResultlistCounts"), L"0");
  EXPECT_TRUE(Visible(L"hlNoInspectRecordContent"));
}

// The row's "查看" carries the plan id and the run key, which the view is opened with.
TEST_F(ResultPage, TheViewButtonOpensTheRunOfItsRow) {
  {
    InspectPlanInfo plan;
    plan.iID = 12;
    plan.strName = "东区夜巡";
    plan.strStartDate = "2024-01-01";
    plan.strEndDate = "2024-01-31";
    plan.strWeek = "0000100";
    PlanTimeSpan slot;
    slot.strStart = "14:00";
    slot.strEnd = "15:30";
    plan.listTime.push_back(slot);
    g_mapInspectPlan.Put(12, plan);
  }
  Open();
  EXPECT_EQ(ButtonData(L"list-Result", 0, L"btn_Look"), L"12&2024-01-05/14:00-15:30");
  world.http().clear_requests();
  ClickInRow(L"list-Result", 0, L"btn_Look");
  const HWND view = shelltest::FindWindowOfClass(L"LookPlanWnd");
  ASSERT_NE(view, nullptr) << "the run's view opens";
  EXPECT_FALSE(::IsWindowEnabled(hwnd)) << "it runs modally over the page";
  std::wstring title;
  OnWindowThread(hwnd, [&] { title = shelltest::FindControl(view, L"lab_title")->GetText().GetData(); });
  EXPECT_EQ(title, L"东区夜巡");
  bool asked = false;
  for (const auto& request : world.http().requests()) {
    auto query = test_support::query_values(request.target);
    asked = asked || (request.path() == "/api/InspectRecord/GetByIDAndTime" && query["ID"] == "12" &&
                      query["strTime"] == "2024-01-05/14:00-15:30");
  }
  EXPECT_TRUE(asked) << "the view reads the row's run";
  ClickControl(view, L"btn_close");
  Settle();
  EXPECT_EQ(shelltest::FindWindowOfClass(L"LookPlanWnd"), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(hwnd));
}

// The plan-type filter's drop-down (全部 and the seven types) shows its rows whole: none,
// "清洁卫生" least of all, is cut through at its foot; the scroll bar brings the rows below.
TEST_F(ResultPage, ThePlanTypesDropDownCutsNoRow) {
  Open();
  ClickControl(hwnd, L"Comb_ResultPlanType");
  ASSERT_TRUE(driver.WaitIdle());
  const HWND drop = shelltest::FindWindowOfClass(L"ComboWnd");
  ASSERT_NE(drop, nullptr) << "the drop-down did not open";
  RECT client{};
  ::GetClientRect(drop, &client);
  std::vector<std::wstring> cut, whole;
  OnWindowThread(hwnd, [&] {
    auto* combo = static_cast<SkinUI::CComboUI*>(FindControl(hwnd, L"Comb_ResultPlanType"));
    for (int i = 0; i < combo->GetCount(); ++i) {
      SkinUI::CControlUI* row = combo->GetItemAt(i);
      const RECT rc = row->GetPos();
      // Inside the one-pixel border: wholly shown, wholly below, or cut.
      if (rc.top >= client.bottom - 1) continue;
      (rc.bottom <= client.bottom - 1 ? whole : cut).push_back(row->GetText().GetData());
    }
  });
  EXPECT_EQ(cut, std::vector<std::wstring>{});
  EXPECT_NE(std::find(whole.begin(), whole.end(), L"清洁卫生"), whole.end());
  driver.Tap(VK_ESCAPE);
  ASSERT_TRUE(driver.WaitIdle());
}

TEST_F(ResultPage, FocusGoesToTheSearchButtonOfTheTabInView) {
  Open();
  const struct {
    const wchar_t* tab;
    const wchar_t* find;
  } cases[] = {{L"tabRecord", L"btn_DeviceRecordfind"}, {L"tablog", L"btn_logfind"}, {L"tabResult", L"InspectRecordFind"}};
  for (const auto& c : cases) {
    ClickControl(hwnd, c.tab);
    ASSERT_TRUE(driver.WaitIdle());
    OnWindowThread(hwnd, [&] {
      FindControl(hwnd, L"Rich_PlanFind")->SetFocus();
      page->FocusCurrentSearch();
      SkinUI::CControlUI* focused = shelltest::ManagerOf(hwnd)->GetFocus();
      ASSERT_NE(focused, nullptr);
      EXPECT_EQ(std::wstring(focused->GetName().GetData()), c.find);
    });
  }
}

// A date field opens its picker on the focus, so a tab's first focus must not land on one.
TEST_F(ResultPage, SwitchingTabsFocusesTheSearchButtonAndOpensNoDatePicker) {
  Open();
  const auto pickerOpen = [this] {
    bool open = false;
    ::EnumChildWindows(
        hwnd,
        [](HWND child, LPARAM found) -> BOOL {
          wchar_t name[64] = {0};
          ::GetClassNameW(child, name, 64);
          if (std::wstring(name) != L"DateTimeWnd" || !::IsWindowVisible(child)) return TRUE;
          *reinterpret_cast<bool*>(found) = true;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&open));
    return open;
  };
  const struct {
    const wchar_t* tab;
    const wchar_t* find;
  } cases[] = {{L"tabRecord", L"btn_DeviceRecordfind"},
               {L"tablog", L"btn_logfind"},
               {L"tabResult", L"InspectRecordFind"},
               {L"tablog", L"btn_logfind"},
               {L"tabRecord", L"btn_DeviceRecordfind"}};
  for (const auto& c : cases) {
    ClickControl(hwnd, c.tab);
    Settle();
    const std::string tab = platform::codepage::WideToUtf8(c.tab);
    EXPECT_FALSE(pickerOpen()) << "a date picker opened on its own after " << tab;
    std::wstring focused;
    OnWindowThread(hwnd, [&] {
      SkinUI::CControlUI* control = shelltest::ManagerOf(hwnd)->GetFocus();
      if (control != nullptr) focused = control->GetName().GetData();
    });
    EXPECT_EQ(focused, c.find) << tab;
  }
}

// One process runs every ending, since the records file beside the program is shared.
TEST_F(ResultPage, ImportEndsEachWayWithTheReaderClosedLast) {
  Open();
  const struct {
    const char* what;
    std::function<void(platform::reader::ReaderSimulatorControl&, test_support::DeviceRecordRefusals&)> setUp;
    std::vector<std::wstring> toasts;
    size_t posted;
    bool readerEmptied;
    const char* logged;  // the level-3 line the case ends with; null for none
    bool refreshFails = false;  // the server's list cannot be read after the posts
  } cases[] = {
      {"no reader", [](auto& r, auto&) { r.SetPresent(false); }, {L"设备未连接，请先连接巡更设备!"}, 0, false,
       "登陆巡更设备失败，OpenDevice()接口返回值-1！"},
      {"no id", [](auto& r, auto&) { r.InjectFailure(4, -3); }, {L"获取巡更设备ID失败!"}, 0, false,
       "获取巡更设备ID失败，GetDeviceId()接口返回值-3！"},
      {"records refused", [](auto& r, auto&) { r.InjectFailure(7, -5); }, {L"获取巡更设备ID失败!"}, 0, false,
       "获取巡更设备ID失败，GetRecords()接口返回值-5！"},
      {"no records", [](auto&, auto&) {}, {L"当前巡更设备无巡更记录!"}, 0, false, nullptr},
      {"count mismatch",
       [](auto& r, auto&) {
         r.SetPendingRecords({Line("1A2B"), Line("FF")});
         r.SetRecordsCountOverride(3);
       },
       {L"读取巡更设备记录失败!"}, 0, false, "巡更设备记录数量3，实际读取数量2！"},
      // The reader counts two records but leaves no file beside the program.
      {"no records file",
       [](auto& r, auto&) {
         std::remove(platform::NativePath(RecordsFile::Path()).c_str());
         r.InjectFailure(7, 2);
       },
       {L"记录文件不存在读取失败!", L"读取巡更设备记录失败!"}, 0, false, "巡更设备记录数量2，实际读取数量0！"},
      {"every record posted", [](auto& r, auto&) { r.SetPendingRecords({Line("1A2B"), Line("FF")}); },
       {L"读取巡更设备记录成功,共读取2条记录"}, 2, true, nullptr},
      {"a post refused",
       [](auto& r, auto& refusals) {
         r.SetPendingRecords({Line("1A2B"), Line("FE")});
         refusals.refuse("0000000254");
       },
       {L"读取巡更设备记录失败!"}, 1, false, "上传巡更设备记录失败1条，共2条！"},
      {"every record posted, the list not read again",
       [](auto& r, auto&) { r.SetPendingRecords({Line("1A2B"), Line("FD")}); },
       {L"读取巡更设备记录成功,共读取2条记录", L"查询失败，服务器出错(500)，请稍后重试!"}, 2, true, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reader.Reset();
    test_support::DeviceRecordRefusals refusals(world.patrol);
    c.setUp(reader, refusals);
    const size_t before = world.patrol.device_records().size();
    const size_t lines = records_test::TextLog::Lines().size();
    const bool held = reader.HasPendingRecords();
    TakeToasts();
    size_t shownBefore = 0;
    OnWindowThread(hwnd, [&] { shownBefore = page->FilteredDeviceRecords().size(); });
    if (c.refreshFails) {
      world.patrol.http().route("GET", "/api/DeviceRecord/Get", test_support::HttpReply(500, "<html>busy</html>"));
    }
    ClickControl(hwnd, L"ImportBtn");
    Settle();
    EXPECT_EQ(shelltest::FindWindowOfClass(L"LoadingGifWnd"), nullptr) << "the busy window closed";
    EXPECT_EQ(TakeToasts(), c.toasts);
    EXPECT_EQ(world.patrol.device_records().size() - before, c.posted);
    const std::vector<std::string> calls = reader.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().substr(0, 2), "2 ") << calls.back();
    EXPECT_EQ(reader.HasPendingRecords(), held && !c.readerEmptied) << "the reader is emptied only after every post";
    if (c.logged != nullptr) {
      ASSERT_TRUE(records_test::TextLog::WaitForLines(lines + 1));
      EXPECT_EQ(records_test::TextLog::Lines().back(), c.logged);
    }
    if (c.posted == 0) continue;
    if (c.refreshFails) {
      // A list that could not be read is not an empty one: the rows shown stay.
      OnWindowThread(hwnd, [&] { EXPECT_EQ(page->FilteredDeviceRecords().size(), shownBefore); });
      continue;
    }
    // The tab shows what the server holds after the posts.
    OnWindowThread(hwnd, [&] { EXPECT_EQ(page->FilteredDeviceRecords().size(), world.patrol.device_records().size()); });
  }
  const Json::Value posted = world.patrol.device_records().all();
  ASSERT_GE(posted.size(), 1u);
  EXPECT_EQ(posted[0]["iType"].asInt(), 2);
  EXPECT_EQ(posted[0]["strPeopleCode"].asString(), "0000006699");
  EXPECT_EQ(posted[0]["strDeviceCode"].asString(), "12345678");
  EXPECT_EQ(posted[0]["strInspectPositionDeviceCode"].asString(), "123");
  EXPECT_EQ(posted[0]["strReserve"].asString(), "--");
}

}  // namespace
