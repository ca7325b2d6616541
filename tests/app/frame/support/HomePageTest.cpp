/*
 * Gives the home page's tests their building blocks. MakePlan builds plans for the global plan
 * cache. ServeRunRecords and ServePassRates set the fake HTTP server's replies. OpenPage creates
 * the page on the UI thread and polls until the page's worker has finished reading. Because the
 * page reads on creation, PinClock, AddPlan and the Serve calls must all come before OpenPage. The
 * constructor pins the clock to 2026-12-08 08:30 as a default. The destructor takes down the
 * window, the page, the pinned clock and the plan cache, in that order.
 */
#include "tests/app/frame/support/HomePageTest.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <json/json.h>

#include "data/access/StartupCaches.h"
#include "platform/base/time/Clock.h"
#include "testing/base/LocalTime.h"
#include "testing/services/GbkWire.h"

namespace frametest {

namespace {

// Parses one slot by fixed positions, for example "08:00-09:30" gives hours 8 and 9, minutes 0 and
// 30, strStart "08:00" and strEnd "09:30". Text shorter than 11 characters leaves strEnd empty.
PlanTimeSpan Slot(const std::string& text) {
  PlanTimeSpan span;
  std::sscanf(text.c_str(), "%d:%d-%d:%d", &span.iStartHour, &span.iStartMinute, &span.iEndHour, &span.iEndMinute);
  span.strStart = text.substr(0, 5);
  span.strEnd = text.size() >= 11 ? text.substr(6, 5) : "";
  return span;
}

}  // namespace

SYSTEMTIME LocalTime(int year, int month, int day, int hour, int minute) {
  return test_support::LocalTime(year, month, day, hour, minute);
}

// Every plan gets state 2 and the name "计划" followed by its id. Only id, type, dates, weekdays and
// slots vary.
InspectPlanInfo MakePlan(int id, int type, const std::string& start, const std::string& end, const std::string& week,
                         const std::string& slots) {
  InspectPlanInfo plan;
  plan.iID = id;
  plan.strName = "计划" + std::to_string(id);
  plan.iType = type;
  plan.iPlanState = 2;
  plan.strStartDate = start;
  plan.strEndDate = end;
  plan.strWeek = week;
  plan.strTime = slots;
  // Splits the slots on '&', so "08:00-09:00&13:00-14:00" gives two entries in listTime. Empty
  // slots give an empty list.
  size_t from = 0;
  while (!slots.empty() && from <= slots.size()) {
    const size_t amp = slots.find('&', from);
    plan.listTime.push_back(Slot(slots.substr(from, amp == std::string::npos ? std::string::npos : amp - from)));
    if (amp == std::string::npos) break;
    from = amp + 1;
  }
  return plan;
}

HomePageTest::HomePageTest() {
  shelltest::UseProgramSkin();
  // A default time for tests that don't choose one. PinClock replaces it, as long as it is called
  // before OpenPage.
  platform::PinWallClock(LocalTime(2026, 12, 8, 8, 30));
}

HomePageTest::~HomePageTest() {
  // The window is destroyed on its own thread before the page object that owns it is freed on the
  // UI thread.
  if (hwnd != nullptr && ::IsWindow(hwnd)) OnPage([this] { ::DestroyWindow(hwnd); });
  ui.Call([this] { page.reset(); });
  platform::UnpinWallClock();
  // The plan cache is global, so it is cleared here and the next test starts with no plans.
  g_mapInspectPlan.Clear();
}

void HomePageTest::PinClock(const SYSTEMTIME& local) { platform::PinWallClock(local); }

void HomePageTest::AddPlan(const InspectPlanInfo& plan) {
  g_mapInspectPlan.Put(plan.iID, plan);
}

// Record i gets ID i+1 and the name "点" plus (i+1). When anomalies is shorter than results, the
// rest get iAbnormal 0. For example, results {1,0} with no anomalies gives two records, both with
// iAbnormal 0. The same area answers every request to the path.
void HomePageTest::ServeRunRecords(const std::vector<int>& results, const std::vector<int>& anomalies) {
  Json::Value area;
  area["AreaID"] = 1;
  area["AreaName"] = test_support::wire_text("教学楼");
  area["PositionDevicelist"] = Json::Value(Json::arrayValue);
  for (size_t i = 0; i < results.size(); ++i) {
    Json::Value record;
    record["ID"] = static_cast<int>(i + 1);
    record["Name"] = test_support::wire_text("点" + std::to_string(i + 1));
    record["iResult"] = results[i];
    record["iAbnormal"] = i < anomalies.size() ? anomalies[i] : 0;
    area["PositionDevicelist"].append(record);
  }
  Json::Value areas(Json::arrayValue);
  areas.append(area);
  world.http().route("GET", "/api/InspectRecord/GetByIDAndTime", test_support::wire_json_reply(areas));
}

// Each period needs at least three numbers. For example, {7,4,3} becomes dateflag 7, iTodalNum 4
// and three records with iID 1 to 3. The records carry nothing but their id.
void HomePageTest::ServePassRates(const std::vector<std::vector<int>>& periods) {
  Json::Value reply(Json::arrayValue);
  for (const auto& period : periods) {
    Json::Value bucket;
    bucket["dateflag"] = period[0];
    bucket["iTodalNum"] = period[1];
    bucket["InspectRecordPassRateList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < period[2]; ++i) {
      Json::Value record;
      record["iID"] = i + 1;
      bucket["InspectRecordPassRateList"].append(record);
    }
    reply.append(bucket);
  }
  world.http().route("GET", "/api/InspectRecord/GetPassRate", test_support::wire_json_reply(reply));
}

// The driver's idle wait does not cover the page's worker, so the loop alternates: wait for idle,
// then ask the page on its own thread. It stops after 30 s. A failed ASSERT returns only from this
// helper, so the caller goes on running.
void WaitForHomeReading(platform::headless::TestDriver& driver, HWND hwnd, const CHomePageWndEx& page) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    ASSERT_TRUE(driver.WaitIdle());
    bool reading = true;
    shelltest::OnWindowThread(hwnd, [&] { reading = page.IsReading(); });
    if (!reading) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the home page's reading never came back";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(driver.WaitIdle());
}

// The page is an unparented popup of zero size. It needs no frame to read and show its data.
void HomePageTest::OpenPage() {
  ui.Call([this] {
    page = std::make_unique<CHomePageWndEx>();
    hwnd = page->Create(nullptr, L"主页", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  });
  ASSERT_NE(hwnd, nullptr);
  WaitForHomeReading(driver, hwnd, *page);
}

// The click goes through the driver's input at the control's centre, so it passes through the
// page's real hit testing.
void HomePageTest::ClickControl(HWND window, LPCTSTR name) {
  const POINT centre = shelltest::ControlCentre(window, name);
  driver.Click(centre.x, centre.y);
}

}  // namespace frametest
