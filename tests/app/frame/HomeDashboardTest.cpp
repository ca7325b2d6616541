// The home page's figures and charts: the counts from the caches, the pass-rate buckets
// asked per plan of the chosen type, the two scripts the chart page runs, the ring, and
// what the tabs, the type combo and the two buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "CommonTools/text/Conversions.h"
#include "app/frame/home/DashboardChart.h"
#include "app/shell/dialogs/BkWindow.h"
#include "data/access/StartupCaches.h"
#include "testing/http/HttpReply.h"
#include "testing/http/RecordedRequest.h"
#include "testing/user/UserInput.h"
#include "testing/web/ScriptedWebEngine.h"
#include "tests/app/frame/support/HomePageTest.h"
#include "ui/controls/visuals/CPieChartUI.h"
#include "ui/controls/hosts/CWkeWebkitUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

using frametest::HomePageTest;
using frametest::LocalTime;
using frametest::MakePlan;
using frametest::WaitForHomeReading;

// ---- Labels and scripts ------------------------------------------------------------------

struct LabelCase {
  // The name PrintTo prints for a case; range picks the period kind, which this table uses as 1
  // days, 2 weeks, 3 months and 4 years.
  const char* what;
  int range;
  SYSTEMTIME today;
  std::vector<std::wstring> labels;  // today's period first
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter is named by its
// `what` and its struct is not dumped as bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.what; }

class ChartLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ChartLabels, NameTheSevenPeriodsBackFromToday) {
  const LabelCase& c = GetParam();
  std::vector<std::wstring> labels;
  // back runs from 0 to PERIODS-1, so each expected vector holds seven labels. For example, days
  // back from 2027-01-03 reach "12-31" at back 3.
  for (int back = 0; back < DashboardChart::PERIODS; ++back) labels.push_back(DashboardChart::Label(c.range, back, c.today));
  EXPECT_EQ(labels, c.labels);
}

// The cases sit on calendar edges. 2028 is a leap year, so two days back from March 2 is "2-29".
// Months wrap from 1月 to 12月, and weeks name only today's period differently.
const LabelCase kLabelCases[] = {
    {"days across the new year", 1, LocalTime(2027, 1, 3),
     {L"1-3", L"1-2", L"1-1", L"12-31", L"12-30", L"12-29", L"12-28"}},
    {"days across the end of February", 1, LocalTime(2028, 3, 2),
     {L"3-2", L"3-1", L"2-29", L"2-28", L"2-27", L"2-26", L"2-25"}},
    {"weeks", 2, LocalTime(2026, 12, 8), {L"本周", L"第2周", L"第3周", L"第4周", L"第5周", L"第6周", L"第7周"}},
    {"months from February", 3, LocalTime(2026, 2, 14), {L"2月", L"1月", L"12月", L"11月", L"10月", L"9月", L"8月"}},
    {"years", 4, LocalTime(2026, 12, 8), {L"2026", L"2025", L"2024", L"2023", L"2022", L"2021", L"2020"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ChartLabels, ::testing::ValuesIn(kLabelCases));

// Builds the two items DataScript lists for one period, the pass item then the miss item, in its
// exact text. For example, "2026" with 75 and 25 gives a 合格率 item of 75 and a 漏检率 item of 25.
std::wstring Pair(const std::wstring& label, int pass, int miss) {
  return L"{ name: '" + label + L"', value: " + std::to_wstring(pass) + L", group: '合格率' },{ name: '" + label +
         L"', value: " + std::to_wstring(miss) + L", group: '漏检率' }";
}

// buckets are keyed by slot 1..7; rates are indexed by back, so rates[0] is today's period.
struct ScriptCase {
  const char* what;
  PassRateBuckets buckets;
  std::vector<std::pair<int, int>> rates;  // pass and miss, today's period first
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.what; }

class ChartScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ChartScript, ListsAPassAndAMissItemPerPeriod) {
  const ScriptCase& c = GetParam();
  const SYSTEMTIME today = LocalTime(2026, 12, 8);
  std::wstring items;
  // Commas go only between periods, never before the first, matching the array text DataScript
  // builds.
  for (int back = 0; back < 7; ++back) {
    if (back > 0) items += L",";
    items += Pair(DashboardChart::Label(DashboardChart::YEAR, back, today), c.rates[back].first, c.rates[back].second);
  }
  // The cases show that slot 7 is back 0 and slot 1 is back 6. In "mixed", slots 7, 5 and 1 land
  // at indexes 0, 2 and 6.
  EXPECT_EQ(DashboardChart::DataScript(DashboardChart::YEAR, c.buckets, today), L"var data = [" + items + L"];");
}

// Every slot from 1 to 7 is filled with an empty bucket first, so DataScript always sees seven
// periods. The listed slots then get (passed, missed), with the third field 0.
PassRateBuckets Buckets(std::vector<std::pair<int, std::pair<int, int>>> filled) {
  PassRateBuckets buckets;
  for (int slot = 1; slot <= 7; ++slot) buckets[slot] = PassRateBucket();
  for (const auto& entry : filled) buckets[entry.first] = PassRateBucket{entry.second.first, entry.second.second, 0};
  return buckets;
}

// An empty bucket gives 0 and 0 rather than a division by a zero total. Slot 7 with 3 passed and 1
// missed gives 3/4, which is 75 and 25.
const ScriptCase kScriptCases[] = {
    {"empty", Buckets({}), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {"only the current period", Buckets({{7, {3, 1}}}), {{75, 25}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    // The miss rate makes the two add up to 100: 2 of 3 passed is 66 and 34.
    {"mixed", Buckets({{7, {2, 1}}, {5, {1, 0}}, {1, {0, 4}}}),
     {{66, 34}, {0, 0}, {100, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 100}}},
    // Nothing passed: the miss rate is its own share, rounded down.
    {"no pass with misses", Buckets({{7, {0, 3}}}), {{0, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Table, ChartScript, ::testing::ValuesIn(kScriptCases));

// The script is fixed text and refers to the `data` variable. The page test below checks that the
// data script runs just before it.
TEST(ChartDrawScript, CallsDrawBarsOnTheMainElementInTheDarkTheme) {
  EXPECT_EQ(DashboardChart::DrawScript(), L"DrawBars(data, 'main', {xName:'时间', yName:'合格率'}, true,'dark');");
}

// ---- The page ----------------------------------------------------------------------------

class HomeDashboard : public HomePageTest {
 protected:
  // The scripted engine is installed before any page is built, so the page's chart host loads into
  // it. The destructor removes the shade before uninstalling the engine.
  HomeDashboard() : engine(test_support::ScriptedWebEngine::Install()) {}
  ~HomeDashboard() override {
    ForgetShade();
    test_support::ScriptedWebEngine::Uninstall();
  }

  // In the order of their targets: the plans are asked over several connections at once,
  // so the order they arrive in is the scheduler's.
  std::vector<std::string> PassRateRequests() {
    std::vector<std::string> targets;
    for (const auto& request : world.http().requests()) {
      if (request.path() == "/api/InspectRecord/GetPassRate") {
        // The target is cut at "/api/", so the host part of the request does not affect the
        // comparison.
        targets.push_back(request.target.substr(request.target.find("/api/")));
      }
    }
    std::sort(targets.begin(), targets.end());
    return targets;
  }
  // Controls are read on the page's thread through OnPage.
  std::wstring Text(LPCTSTR name) {
    std::wstring text;
    OnPage([&] { text = shelltest::FindControl(hwnd, name)->GetText().GetData(); });
    return text;
  }
  // The ring's (late, missed, passed); all -1 when there is none.
  std::vector<int> Ring() {
    // Stays all -1 when PiechartVL is empty or its first item is not a pie chart, as when the
    // failure words take the ring's place.
    std::vector<int> ring{-1, -1, -1};
    OnPage([&] {
      auto* box = dynamic_cast<SkinUI::CContainerUI*>(shelltest::FindControl(hwnd, L"PiechartVL"));
      if (box->GetCount() == 0) return;
      auto* chart = dynamic_cast<SkinUI::CPieChartUI*>(box->GetItemAt(0));
      if (chart != nullptr) ring = {chart->GetLate(), chart->GetMissed(), chart->GetPassed()};
    });
    return ring;
  }
  // The scripts the chart page ran, the newest last.
  std::vector<std::string> Scripts() {
    // WaitIdle first, so scripts that DrawCharts posted have reached the engine before its list is
    // read.
    driver.WaitIdle();
    return engine->LastView().scripts;
  }
  // The hidden BkWindow is created on the UI thread, owned by the page, and published through
  // g_pBkWnd. The download test expects DownWindow to be owned by this window.
  void MakeShade() {
    ui.Call([this] {
      shade = new BkWindow;
      shade->CreateHidden(hwnd);
      g_pBkWnd = shade;
    });
  }
  // A second call returns at once because shade is nulled. The global is cleared before the
  // delete, so it never names a freed window.
  void ForgetShade() {
    if (shade == nullptr) return;
    const HWND window = shade->GetHWND();
    // The window is destroyed on the page's thread, and only if it still exists.
    if (::IsWindow(window)) OnPage([window] { ::DestroyWindow(window); });
    g_pBkWnd = nullptr;
    delete shade;
    shade = nullptr;
  }
  HWND WaitForWindow(const wchar_t* className) {
    // Polls up to 2000 times with 5 ms sleeps and returns nullptr if no window of the class
    // appears.
    for (int i = 0; i < 2000; ++i) {
      driver.WaitIdle();
      if (HWND found = shelltest::FindWindowOfClass(className)) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
  }

  std::shared_ptr<test_support::ScriptedWebEngine> engine;
  BkWindow* shade = nullptr;
};

TEST_F(HomeDashboard, CountsPeopleCheckpointsReadersAndEachTypesPlansStillToRun) {
  // The caches give two people, one device and three position devices. These are the single
  // figures expected below.
  g_mapPeople.Put(1, PeopleInfo());
  g_mapPeople.Put(2, PeopleInfo());
  g_mapInspectDevice.Put(1, InspectDeviceInfo());
  {
    for (int id = 1; id <= 3; ++id) g_mapInspectPosDevice.Put(id, InspectPosDeviceInfo());
  }
  // Type 0: one not started, one running, one finished; type 6 one finished; type 9 none.
  const int states[][3] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 6, 3}, {5, 9, 1}, {6, 3, 2}};
  for (const auto& s : states) {
    InspectPlanInfo plan = MakePlan(s[0], s[1], "2020-01-01", "2020-01-02", "0000000");
    plan.iPlanState = s[2];
    AddPlan(plan);
  }
  // The caches are filled before the page opens, because the figures are read while it is built.
  OpenPage();
  // Each "a/b" counts a type's plans whose state is not 3 over all its plans. Type 0 has states 1,
  // 2 and 3, which gives "2/3".
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"label_peopleNum", L"2"},   {L"label_positionNum", L"3"},  {L"label_DeviceNum", L"1"},
      {L"label_SafeNum", L"2/3"},   {L"label_DevicePlanNum", L"0/0"}, {L"label_fireNum", L"0/0"},
      {L"label_CanteenNum", L"1/1"}, {L"label_DormitoryNum", L"0/0"}, {L"label_healthNum", L"0/0"},
      {L"label_TestNum", L"0/1"},
  };
  // The streamed name says which label failed.
  for (const auto& row : expected) EXPECT_EQ(Text(row.first), row.second) << row.first;
}

TEST_F(HomeDashboard, AsksThePassRateOfEachPlanOfTheTypeAndSumsTheBuckets) {
  AddPlan(MakePlan(3, 0, "2026-01-01", "2026-12-31", "1111111"));
  AddPlan(MakePlan(4, 1, "2026-01-01", "2026-12-31", "1111111"));
  AddPlan(MakePlan(8, 0, "2026-01-01", "2026-12-31", "1111111"));
  // Each served entry is slot, total and passed; missed is total minus passed. Two type-0 plans
  // each answering {7,4,3} sum to 6 passed and 2 missed, and {5,2,0} gives 0 and 4.
  ServePassRates({{7, 4, 3}, {5, 2, 0}});
  OpenPage();
  // Plan 4, of type 1, is never asked. iType=1 is the day range the page opens with.
  EXPECT_EQ(PassRateRequests(), (std::vector<std::string>{
                                    "/api/InspectRecord/GetPassRate?iPlanID=3&strDate=2026-12-08&iType=1",
                                    "/api/InspectRecord/GetPassRate?iPlanID=8&strDate=2026-12-08&iType=1"}));
  PassRateBuckets buckets;
  OnPage([&] { buckets = page->GetBuckets(); });
  // All seven slots exist even where no rate came; slot 1 stays empty with a total of 0.
  EXPECT_EQ(buckets.size(), 7u);
  EXPECT_EQ(buckets[7].passed, 6);
  EXPECT_EQ(buckets[7].missed, 2);
  EXPECT_EQ(buckets[5].passed, 0);
  EXPECT_EQ(buckets[5].missed, 4);
  EXPECT_EQ(buckets[1].Total(), 0);
}

TEST_F(HomeDashboard, DrawsTheBarsThroughTheChartPageAndTheRingOfTheCurrentPeriod) {
  AddPlan(MakePlan(3, 0, "2026-01-01", "2026-12-31", "1111111"));
  ServePassRates({{7, 4, 3}});
  OpenPage();
  // A page was loaded into the web view, and MessageBox was bound so its script can call back.
  EXPECT_NE(engine->LastView().loads.empty() ? std::string() : engine->LastView().loads[0], std::string());
  EXPECT_NE(engine->BoundNames().count("MessageBox"), 0u);
  OnPage([&] { page->DrawCharts(1); });
  const std::vector<std::string> scripts = Scripts();
  ASSERT_GE(scripts.size(), 2u);
  PassRateBuckets buckets;
  OnPage([&] { buckets = page->GetBuckets(); });
  const std::wstring data = DashboardChart::DataScript(1, buckets, LocalTime(2026, 12, 8));
  // The engine records scripts as UTF-8, so the expected wide text is converted before comparing.
  EXPECT_EQ(scripts[scripts.size() - 2], SkinUI::CWkeWebkitUI::wide_to_utf8(data.c_str()));
  EXPECT_EQ(scripts.back(), SkinUI::CWkeWebkitUI::wide_to_utf8(DashboardChart::DrawScript().c_str()));
  // Current slot 7 has 3 of 4 passed, which gives late 0, missed 25 and passed 75.
  EXPECT_EQ(Ring(), (std::vector<int>{0, 25, 75}));
}

// One plan's rates that cannot be read make no chart: the others' sum would be rates the
// school does not have (a plan answering an error page showed 漏检率 100%). Neither bars
// nor ring; the words in their place, and the chart again once the rates read.
TEST_F(HomeDashboard, RatesOfAPlanThatCannotBeReadDrawNoChartAndSaySo) {
  AddPlan(MakePlan(3, 0, "2026-01-01", "2026-12-31", "1111111"));
  AddPlan(MakePlan(8, 0, "2026-01-01", "2026-12-31", "1111111"));
  // Plan 8 answers a 500 HTML page and plan 3 valid rates, so exactly one plan of the type is
  // unreadable.
  world.http().route("GET", "/api/InspectRecord/GetPassRate", [](const test_support::RecordedRequest& request) {
    if (request.target.find("iPlanID=8") != std::string::npos) {
      return test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html");
    }
    return test_support::HttpReply(
        200, "[{\"dateflag\":7,\"iTodalNum\":4,\"InspectRecordPassRateList\":[{\"iID\":1},{\"iID\":2},{\"iID\":3}]}]",
        "application/json");
  });
  OpenPage();
  OnPage([&] { page->DrawCharts(1); });
  const std::wstring words = L"查询失败，服务器出错(500)，请稍后重试!";
  std::wstring ringWords;
  bool webShown = true;
  bool wordsShown = false;
  OnPage([&] {
    auto* box = dynamic_cast<SkinUI::CContainerUI*>(shelltest::FindControl(hwnd, L"PiechartVL"));
    // On failure PiechartVL holds one item carrying the words instead of a pie chart.
    if (box->GetCount() == 1) ringWords = box->GetItemAt(0)->GetText().GetData();
    webShown = shelltest::FindControl(hwnd, L"WkeWeb")->IsVisible();
    wordsShown = shelltest::FindControl(hwnd, L"HistogramFailure")->IsVisible();
  });
  EXPECT_EQ(Ring(), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(ringWords, words);
  EXPECT_FALSE(webShown);
  EXPECT_TRUE(wordsShown);
  EXPECT_EQ(Text(L"HistogramFailure"), words);

  // From here every plan answers; leaving the day tab and coming back asks the rates again.
  ServePassRates({{7, 4, 3}});
  ClickControl(hwnd, L"tabYear");
  ClickControl(hwnd, L"tabToday");
  // Waits for the reading started by the tab click before looking at the charts.
  WaitForHomeReading(driver, hwnd, *page);
  OnPage([&] {
    webShown = shelltest::FindControl(hwnd, L"WkeWeb")->IsVisible();
    wordsShown = shelltest::FindControl(hwnd, L"HistogramFailure")->IsVisible();
  });
  EXPECT_TRUE(webShown);
  EXPECT_FALSE(wordsShown);
  EXPECT_EQ(Ring(), (std::vector<int>{0, 25, 75}));
}

TEST_F(HomeDashboard, AnEmptyCurrentPeriodDrawsNoRing) {
  AddPlan(MakePlan(3, 0, "2026-01-01", "2026-12-31", "1111111"));
  // Rates exist only for slot 6, so the current period, slot 7, has a total of 0.
  ServePassRates({{6, 4, 3}});
  OpenPage();
  OnPage([&] { page->DrawCharts(1); });
  EXPECT_EQ(Ring(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(HomeDashboard, TheChartsAreDrawnASecondAfterThePageIsBuilt) {
  OpenPage();
  // Nothing is drawn when the page opens; the draw waits for CHARTS_DELAY_MS.
  EXPECT_EQ(page->GetDrawChartsCount(), 0);
  driver.Advance(CHomePageWndEx::CHARTS_DELAY_MS);
  driver.WaitIdle();
  EXPECT_EQ(page->GetDrawChartsCount(), 1);
  driver.Advance(CHomePageWndEx::CHARTS_DELAY_MS);
  driver.WaitIdle();
  // A second delay adds no draw, so the timer fires once.
  EXPECT_EQ(page->GetDrawChartsCount(), 1) << "once";
}

// The page's texts are copied whole, however long, into the plain system box.
TEST_F(HomeDashboard, ThePagesMessageBoxShowsCaptionAndTextWhole) {
  OpenPage();
  const std::string caption = u8"巡更统计图的说明标题，共有三十个字符：一二三四五六七八九十一";
  const std::string text = u8"本页面显示最近七个时间段的巡更合格率与漏检率统计结果甲乙丙丁";
  // Acts as the chart page's script calling the bound MessageBox with a caption and a text.
  engine->CallFromPage(engine->LastView().id, "MessageBox",
                       {platform::web::ScriptValue::FromString(caption), platform::web::ScriptValue::FromString(text)});
  std::vector<platform::user::OpenMessageBox> boxes;
  // Polls up to 2000 times with 5 ms sleeps until the driver reports an open box.
  for (int i = 0; i < 2000 && boxes.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    driver.WaitIdle();
    boxes = driver.MessageBoxes();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(SkinUI::CWkeWebkitUI::wide_to_utf8(boxes[0].caption.c_str()), caption);
  EXPECT_EQ(SkinUI::CWkeWebkitUI::wide_to_utf8(boxes[0].text.c_str()), text);
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
  // The box is answered so none stays open past the test.
  EXPECT_TRUE(driver.AnswerMessageBox(IDOK));
  driver.WaitIdle();
}

// Holds the tab's control name, the range it selects, and the texts the histogram and ring labels
// should show.
struct TabCase {
  const wchar_t* tab;
  int range;
  const wchar_t* histogram;
  const wchar_t* ring;
};

class RangeTabs : public HomeDashboard, public ::testing::WithParamInterface<TabCase> {};

TEST_P(RangeTabs, RenameTheChartsAndDrawTheRangeAgain) {
  const TabCase& c = GetParam();
  AddPlan(MakePlan(3, 0, "2026-01-01", "2026-12-31", "1111111"));
  ServePassRates({{7, 2, 1}});
  OpenPage();
  // Requests and scripts are counted from after opening, so only the click's own are seen.
  world.http().clear_requests();
  const size_t before = Scripts().size();
  ClickControl(hwnd, c.tab);
  WaitForHomeReading(driver, hwnd, *page);
  EXPECT_EQ(Text(L"Histogramlab"), c.histogram);
  EXPECT_EQ(Text(L"Piechartlab"), c.ring);
  EXPECT_EQ(page->GetRange(), c.range);
  EXPECT_EQ(PassRateRequests(),
            (std::vector<std::string>{"/api/InspectRecord/GetPassRate?iPlanID=3&strDate=2026-12-08&iType=" +
                                      std::to_string(c.range)}));
  // One click adds exactly two scripts, the data script and the draw script.
  EXPECT_EQ(Scripts().size(), before + 2);
}

const TabCase kTabCases[] = {
    {L"tabWeek", 2, L"周巡更统计图", L"本周平均巡更合格率"},
    {L"tabMonth", 3, L"月巡更统计图", L"本月平均巡更合格率"},
    {L"tabYear", 4, L"年巡更统计图", L"本年平均巡更合格率"},
};

INSTANTIATE_TEST_SUITE_P(Tabs, RangeTabs, ::testing::ValuesIn(kTabCases));

// Year then today must restore the day range, 1, and its labels.
TEST_F(HomeDashboard, TheTodayTabComesBackToDays) {
  OpenPage();
  ClickControl(hwnd, L"tabYear");
  ClickControl(hwnd, L"tabToday");
  driver.WaitIdle();
  EXPECT_EQ(Text(L"Histogramlab"), L"天巡更统计图");
  EXPECT_EQ(Text(L"Piechartlab"), L"当天平均巡更合格率");
  EXPECT_EQ(page->GetRange(), 1);
}

TEST_F(HomeDashboard, ChoosingATypeAsksItsPlansInTheCurrentRange) {
  AddPlan(MakePlan(3, 0, "2026-01-01", "2026-12-31", "1111111"));
  AddPlan(MakePlan(5, 2, "2026-01-01", "2026-12-31", "1111111"));
  ServePassRates({{7, 2, 1}});
  OpenPage();
  ClickControl(hwnd, L"tabMonth");
  WaitForHomeReading(driver, hwnd, *page);
  // Only requests made after the tab switch are kept, so the combo's own request is checked.
  world.http().clear_requests();
  // Picking 消防 asks only plan 5, of type 2, and keeps the month range, 3, as iType.
  userinput::UserInput(driver).PickCombo(hwnd, L"Comb_Type", L"消防");
  WaitForHomeReading(driver, hwnd, *page);
  EXPECT_EQ(PassRateRequests(),
            (std::vector<std::string>{"/api/InspectRecord/GetPassRate?iPlanID=5&strDate=2026-12-08&iType=3"}));
}

TEST_F(HomeDashboard, ASlotsButtonOpensItsPlanRunBehindTheBusyWindow) {
  // Plan 12 has one slot today, and that slot's run has one passed record.
  AddPlan(MakePlan(12, 0, "2026-12-01", "2026-12-31", "1111111", "08:00-09:00"));
  ServeRunRecords({1});
  OpenPage();
  ClickControl(hwnd, L"LookPlan_btn");
  // The view is made first, then the busy window reads the run; the view shows once it closed.
  HWND view = nullptr;
  // Waits until the view both exists and is visible, up to 2000 polls of 5 ms.
  for (int i = 0; i < 2000 && (view == nullptr || !::IsWindowVisible(view)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    driver.WaitIdle();
    view = shelltest::FindWindowOfClass(L"LookPlanWnd");
  }
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(shelltest::FindWindowOfClass(L"LoadingGifWnd"), nullptr) << "the busy window closed when the run was read";
  // The buffer is zero-filled, so a failed GetWindowTextW compares as an empty title.
  wchar_t title[64] = {0};
  ::GetWindowTextW(view, title, 64);
  EXPECT_STREQ(title, L"查看巡更计划");
  EXPECT_FALSE(::IsWindowEnabled(hwnd)) << "the view runs modally over the page";
  std::wstring shown;
  OnPage([&] { shown = shelltest::FindControl(view, L"lab_title")->GetText().GetData(); });
  // Plans are named 计划 followed by their id, so this shows plan 12.
  EXPECT_EQ(shown, L"计划12") << "the view shows the slot's plan";
  ClickControl(view, L"btn_close");
  driver.WaitIdle();
  EXPECT_EQ(shelltest::FindWindowOfClass(L"LookPlanWnd"), nullptr);
  // Closing the view enables the page again.
  EXPECT_TRUE(::IsWindowEnabled(hwnd));
}

TEST_F(HomeDashboard, TheDownloadOpensOverTheShadeAndHidesItAfter) {
  OpenPage();
  MakeShade();
  ClickControl(hwnd, L"DownLoadBtn");
  // The shade must exist before the click, since the test expects it to own the download window.
  const HWND window = WaitForWindow(L"DownWindow");
  ASSERT_NE(window, nullptr);
  wchar_t title[64] = {0};
  ::GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"下载报告");
  EXPECT_TRUE(::IsWindowVisible(shade->GetHWND()));
  EXPECT_EQ(::GetWindow(window, GW_OWNER), shade->GetHWND());
  ClickControl(window, L"btn_close");
  driver.WaitIdle();
  // Closing the download window hides the shade again; it is not destroyed, and ForgetShade does
  // that.
  EXPECT_FALSE(::IsWindowVisible(shade->GetHWND()));
}

}  // namespace
