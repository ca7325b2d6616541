// The records as the security office reads them: patrol results over a range picked in
// the date fields (a reversed range refused), paged through the page box (a page number
// with letters refused), exported and read back against the list; the device records
// and system log tabs; the home page's download window writing its report into the
// chosen folder; and a patrol person noting what went wrong on the run he is walking,
// with a photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonTools/text/Conversions.h"
#include "platform/base/time/Clock.h"
#include "platform/reader/ReaderBackend.h"
#include "platform/reader/ReaderSimulatorControl.h"
#include "testing/base/LocalTime.h"
#include "testing/base/PinnedWallClock.h"
#include "testing/files/ScratchFolder.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "testing/xlsx/XlsxWorkbook.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tests/journeys/support/WrittenSheet.h"
#include "tools/campus-server/FixturePictures.h"

namespace journeys {
namespace {

using test_support::CivilDate;

std::string Utf8(const std::wstring& text) {
  return test_support::wire_text(CommonTools::wstring_to_string(text)).asString();
}

class RecordsJourney : public JourneyWorld {
 protected:
  RecordsJourney() : reader(scratch.file("reader")) {
    reader.Reset();
    platform::reader::ReaderBackend::UseSimulator(reader.Folder());
  }
  ~RecordsJourney() override { platform::reader::ReaderBackend::UseNone(); }

  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }

  void TearDown() override { CloseIfRunning(frame); }

  std::wstring Toast() { return user.Text(user.Window(L"PhotoFeedBackWindow"), L"lab_message"); }

  // How many cells of the sheet hold exactly that text.
  static int CellsWith(const test_support::XlsxWorkbook& book, const std::string& utf8) {
    int count = 0;
    for (const auto& cell : book.cells()) count += cell.second.text == utf8;
    return count;
  }

  // The latest day on which the server holds visits of every plan of the school.
  std::optional<CivilDate> LastDayEveryPlanWasWalked() {
    std::map<int, std::set<std::string>> daysByPlan;
    for (const Json::Value& plan : plans().plans().all()) daysByPlan[plan["ID"].asInt()];
    for (const Json::Value& visit : plans().visits().all()) {
      const auto plan = daysByPlan.find(visit["iPlanID"].asInt());
      if (plan != daysByPlan.end()) plan->second.insert(visit["strDate"].asString());
    }
    if (daysByPlan.empty()) return std::nullopt;
    const std::set<std::string>& firstPlanDays = daysByPlan.begin()->second;
    for (auto day = firstPlanDays.rbegin(); day != firstPlanDays.rend(); ++day) {
      const bool everyPlan = std::all_of(daysByPlan.begin(), daysByPlan.end(),
                                         [&](const auto& plan) { return plan.second.count(*day) != 0; });
      CivilDate date;
      if (everyPlan && CivilDate::parse(*day, date)) return date;
    }
    return std::nullopt;
  }

  test_support::ScratchFolder scratch;
  platform::reader::ReaderSimulatorControl reader;
  HWND frame = nullptr;
  CivilDate today = CivilDate::today();
  // Declared last: the program is closed (TearDown) before the clock is let go.
  std::optional<test_support::PinnedWallClock> pinnedClock;
};

TEST_F(RecordsJourney, ResultsOverARangeAreShownAndExported) {
  OpenTab(L"tabResultManagement", L"list-Result");
  // A range that ends before it starts is refused.
  const CivilDate weekAgo = today.plus(-6);
  user.PickDate(frame, L"dt_SResultdate", today.year, today.month, today.day, frame, L"lab_ResultlistCounts");
  user.PickDate(frame, L"dt_EResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  EXPECT_EQ(Toast(), L"检索失败，检索开始时间不得大于结束时间!");

  user.PickDate(frame, L"dt_SResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
  user.PickDate(frame, L"dt_EResultdate", today.year, today.month, today.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  user.Settle();
  // Every page of the list, as the user pages through it.
  std::vector<std::wstring> plansShown;
  std::vector<std::wstring> passRates;
  for (int page = 0; page < 50; ++page) {
    for (const std::wstring& plan : user.ItemTexts(frame, L"list-Result", L"UserName")) plansShown.push_back(plan);
    for (const std::wstring& rate : user.ItemTexts(frame, L"list-Result", L"PassRate")) passRates.push_back(rate);
    if (!user.Visible(frame, L"PageShow_InspectRecord") || !user.Enabled(frame, L"btn_next_page_InspectRecord")) break;
    user.Click(frame, L"btn_next_page_InspectRecord");
    user.Settle();
  }
  ASSERT_FALSE(plansShown.empty());
  for (const std::wstring& plan : plansShown) {
    EXPECT_TRUE(plan == L"本部夜巡" || plan == L"实验楼消防检查" || plan == L"宿舍晚间查寝")
        << CommonTools::wstring_to_string(plan);
  }

  test_support::ScratchFolder folder;
  driver.ScriptFolder(CommonTools::string_to_wstring(folder.path()));
  user.Click(frame, L"ExportInpectRecordBtn");
  test_support::XlsxWorkbook book;
  ASSERT_TRUE(ReadWrittenSheet(user, folder, book));
  for (const wchar_t* plan : {L"本部夜巡", L"实验楼消防检查", L"宿舍晚间查寝"}) {
    EXPECT_EQ(CellsWith(book, Utf8(plan)), static_cast<int>(std::count(plansShown.begin(), plansShown.end(), plan)))
        << CommonTools::wstring_to_string(plan);
  }
  for (const std::wstring& rate : passRates) EXPECT_GE(CellsWith(book, Utf8(rate)), 1);
}

TEST_F(RecordsJourney, APageNumberThatIsNoPageIsRefusedAndTheListKept) {
  OpenTab(L"tabResultManagement", L"list-Result");
  const CivilDate weekAgo = today.plus(-6);
  user.PickDate(frame, L"dt_SResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
  user.PickDate(frame, L"dt_EResultdate", today.year, today.month, today.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  user.Settle();
  ASSERT_TRUE(user.Visible(frame, L"PageShow_InspectRecord")) << "a week of the school's runs fills two pages";
  const std::vector<std::wstring> firstPage = user.ItemTexts(frame, L"list-Result", L"Time");
  ASSERT_FALSE(firstPage.empty());

  struct Entry {
    const wchar_t* typed;
    const wchar_t* told;
  };
  const std::vector<Entry> refused = {
      {L"2a", L"跳转页数必须为数字!"}, {L"abc", L"跳转页数必须为数字!"}, {L" 2", L"跳转页数必须为数字!"},
      {L"-1", L"跳转页数必须为数字!"}, {L"", L"跳转页数不能为空!"},        {L"0", L"超过页数限制!"},
      {L"99", L"超过页数限制!"},
  };
  for (const Entry& entry : refused) {
    SCOPED_TRACE(CommonTools::wstring_to_string(entry.typed));
    user.Type(frame, L"current_page_InspectRecord", entry.typed);
    user.Click(frame, L"btn_goto_InspectRecord");
    EXPECT_EQ(user.Answer(), entry.told);
    // What the user typed stays for him to mend, and the page he was on is still shown.
    EXPECT_EQ(user.Text(frame, L"current_page_InspectRecord"), entry.typed);
    EXPECT_EQ(user.ItemTexts(frame, L"list-Result", L"Time"), firstPage);
  }

  // A number with a leading zero is still the page.
  user.Type(frame, L"current_page_InspectRecord", L"02");
  user.Click(frame, L"btn_goto_InspectRecord");
  user.Settle();
  EXPECT_EQ(user.Message(), L"");
  EXPECT_EQ(user.Text(frame, L"current_page_InspectRecord"), L"2");
  const std::vector<std::wstring> secondPage = user.ItemTexts(frame, L"list-Result", L"Time");
  ASSERT_FALSE(secondPage.empty());
  EXPECT_NE(secondPage, firstPage);
  EXPECT_TRUE(user.Enabled(frame, L"btn_prev_page_InspectRecord"));
}

TEST_F(RecordsJourney, ARunOpensInThePlanExecutionViewWithItsResults) {
  OpenTab(L"tabResultManagement", L"list-Result");
  const CivilDate weekAgo = today.plus(-6);
  user.PickDate(frame, L"dt_SResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  user.Settle();
  const std::vector<std::wstring> plansShown = user.ItemTexts(frame, L"list-Result", L"UserName");
  const std::vector<std::wstring> passRates = user.ItemTexts(frame, L"list-Result", L"PassRate");
  const auto row = std::find(plansShown.begin(), plansShown.end(), std::wstring(L"本部夜巡"));
  ASSERT_NE(row, plansShown.end());
  const int index = static_cast<int>(row - plansShown.begin());
  user.ClickInItem(frame, L"list-Result", index, L"btn_Look");
  const HWND view = user.Window(L"LookPlanWnd");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(user.Text(view, L"lab_title"), L"本部夜巡");
  EXPECT_EQ(user.Text(view, L"lab_route"), L"本部夜间安防线");
  EXPECT_EQ(user.Text(view, L"lab_people"), L"张伟,陈磊");
  EXPECT_EQ(user.Text(view, L"lab_Remark"), L"夜间重点检查门窗");
  // The view counts a visit as the results tab does.
  const std::vector<std::wstring> results = user.ItemTexts(view, L"list-Curplan", L"Result");
  ASSERT_FALSE(results.empty());
  const size_t passed = std::count(results.begin(), results.end(), std::wstring(L"合格"));
  const std::wstring rate = passRates.at(static_cast<size_t>(index));
  EXPECT_EQ(std::to_wstring(passed * 100 / results.size()), rate.substr(0, rate.find(L'%')))
      << CommonTools::wstring_to_string(rate);
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

TEST_F(RecordsJourney, DeviceRecordsAndTheSystemLogAreShown) {
  OpenTab(L"tabResultManagement", L"list-Result");
  // The results' start date picked first, so the date picker is a window the program knows.
  const CivilDate weekAgo = today.plus(-6);
  user.PickDate(frame, L"dt_SResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"tabRecord");
  user.WaitShown(frame, L"dt_RecordStartdate");
  // Switching tabs opens no date picker by itself.
  EXPECT_FALSE(user.IsOpen(L"DateTimeWnd"));
  if (user.IsOpen(L"DateTimeWnd")) user.Key(VK_ESCAPE);
  // The reader on the desk hands over its records of this morning.
  const size_t before = patrol().device_records().all().size();
  char stamp[16] = {0};
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d000100", today.year % 100, today.month, today.day);
  reader.SetPendingRecords({std::string("2 1 1A2B 123 a b c d e ") + stamp + " x y z"});
  user.Click(frame, L"ImportBtn");
  std::wstring told;
  user.WaitFor("the import to say how it went", [&] {
    told = user.IsOpen(L"PhotoFeedBackWindow") ? user.Text(user.Window(L"PhotoFeedBackWindow"), L"lab_message")
                                                : user.Message();
    return told.find(L"读取巡更设备记录") != std::wstring::npos;
  });
  EXPECT_EQ(told, L"读取巡更设备记录成功,共读取1条记录");
  if (!user.Message().empty()) user.Answer();
  EXPECT_EQ(patrol().device_records().all().size(), before + 1);
  EXPECT_FALSE(reader.HasPendingRecords());

  const CivilDate monthAgo = today.plus(-30);
  user.PickDate(frame, L"dt_RecordStartdate", monthAgo.year, monthAgo.month, monthAgo.day, frame,
                L"lab_RecordlistCounts");
  user.Click(frame, L"btn_DeviceRecordfind");
  user.Settle();
  const std::vector<std::wstring> readers = user.ItemTexts(frame, L"list-Record", L"DeviceName");
  EXPECT_EQ(readers.size(), patrol().device_records().all().size());
  EXPECT_EQ(user.Text(frame, L"lab_RecordlistCounts"), std::to_wstring(readers.size()));

  user.Click(frame, L"tablog");
  user.WaitShown(frame, L"dt_Startdate");
  EXPECT_FALSE(user.IsOpen(L"DateTimeWnd"));
  if (user.IsOpen(L"DateTimeWnd")) user.Key(VK_ESCAPE);
  // The log's days are today's as the page opened, which may be just past the midnight
  // that followed the login: the search starts the day before.
  const CivilDate dayBefore = today.plus(-1);
  user.PickDate(frame, L"dt_Startdate", dayBefore.year, dayBefore.month, dayBefore.day, frame, L"lab_loglistCounts");
  user.Click(frame, L"btn_logfind");
  user.Settle();
  // The log holds this morning's login.
  bool loggedIn = false;
  for (const std::wstring& row : user.Items(frame, L"list-log")) loggedIn = loggedIn || row.find(L"登陆巡更系统") != std::wstring::npos;
  EXPECT_TRUE(loggedIn);
  // A search keeps the entries that hold the text.
  user.Type(frame, L"Rich_LogFind", L"登陆巡更系统");
  user.Key(VK_RETURN);
  user.Settle();
  for (const std::wstring& row : user.Items(frame, L"list-log")) {
    EXPECT_NE(row.find(L"登陆巡更系统"), std::wstring::npos) << CommonTools::wstring_to_string(row);
  }
}

// The report covers the day, week, month or year the program's clock stands in. The school
// walked its plans one to three days before today, so on a Monday this week holds none of
// it: the clock is set on the last day the school walked all three plans, which each
// period holds whatever the weekday the suite runs on.
TEST_F(RecordsJourney, TheDownloadWindowWritesTheReportIntoTheChosenFolder) {
  const std::optional<CivilDate> walked = LastDayEveryPlanWasWalked();
  ASSERT_TRUE(walked.has_value()) << "the school walks each of its plans on some day";
  pinnedClock.emplace(test_support::LocalTime(walked->year, walked->month, walked->day, 12));

  HWND dialog = OpenDownload(frame);
  ASSERT_NE(dialog, nullptr);
  // No folder yet.
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(Toast(), L"请选择下载路径!");
  ASSERT_TRUE(user.IsOpen(L"DownWindow"));

  for (const wchar_t* range : {L"Dayck", L"weekck", L"monthck", L"yearck"}) {
    SCOPED_TRACE(CommonTools::wstring_to_string(range));
    if (!user.IsOpen(L"DownWindow")) {
      dialog = OpenDownload(frame);
      ASSERT_NE(dialog, nullptr);
    }
    test_support::ScratchFolder folder;
    ChooseFolder(dialog, folder.path());
    EXPECT_EQ(user.Text(dialog, L"lab_path"), CommonTools::string_to_wstring(folder.path()));
    user.Click(dialog, range);
    user.Click(dialog, L"btn_Ok");
    EXPECT_TRUE(user.WaitClosed(L"DownWindow"));
    test_support::XlsxWorkbook book;
    ASSERT_TRUE(ReadWrittenSheet(user, folder, book));
    for (const wchar_t* plan : {L"本部夜巡", L"实验楼消防检查", L"宿舍晚间查寝"}) {
      EXPECT_GE(CellsWith(book, Utf8(plan)), 1) << CommonTools::wstring_to_string(plan);
    }
  }
}

// A patrol person (张伟, who walks the night patrol's morning round) at the program while
// his round is under way: the clock is set inside today's morning slot of the fixture
// school, whatever the hour the suite runs.
class ExceptionRecordJourney : public RecordsJourney {
 protected:
  ~ExceptionRecordJourney() override { platform::UnpinWallClock(); }

  void SetUp() override {
    const Json::Value plan = ServerPlan("本部夜巡");
    ASSERT_FALSE(plan.isNull());
    planId = plan["ID"].asInt();
    ASSERT_TRUE(PinInsideMorningRound(plan, day));
    LogInOnThisMachine("xg01");
    StartProgram();
    frame = MainFrame();
    ASSERT_NE(frame, nullptr);
  }

  // The visit on record for that checkpoint in the plan's run of that day; null when none.
  Json::Value Visit(const CivilDate& on, int checkpoint) {
    for (const Json::Value& row : plans().visits().all()) {
      if (row["iPlanID"].asInt() == planId && row["strDate"].asString() == on.text() &&
          row["iPositionID"].asInt() == checkpoint) {
        return row;
      }
    }
    return Json::Value();
  }

  int CheckpointId(const std::string& gbkName) {
    for (const Json::Value& row : patrol().checkpoints().all()) {
      if (test_support::gbk_from_wire(row["strName"].asString()) == gbkName) return row["iID"].asInt();
    }
    return -1;
  }

  int planId = 0;
  CivilDate day;
};

TEST_F(ExceptionRecordJourney, TheRunUnderWayTakesAnAnomalyARemarkAndAPhoto) {
  const CivilDate yesterday = day.plus(-1);
  ShowResults(frame, yesterday, day);

  // Yesterday's round is over: its record is shown, not changed.
  HWND view = OpenMorningRun(frame, yesterday);
  ASSERT_NE(view, nullptr);
  user.Click(view, L"btn_ExceptionRecord");
  HWND dialog = user.Window(L"ExceptionRecord");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(user.Visible(dialog, L"btn_Ok"));
  EXPECT_FALSE(user.Visible(dialog, L"btn_Add"));
  EXPECT_FALSE(user.Enabled(dialog, L"Edit_remark"));
  user.Click(dialog, L"btn_Cancel");
  ASSERT_TRUE(user.WaitClosed(L"ExceptionRecord"));
  user.Click(view, L"btn_Cancel");
  ASSERT_TRUE(user.WaitClosed(L"LookPlanWnd"));

  // This morning's round, under way.
  const std::string timeKey = TimeKey(day, "07000830");
  const int gate = CheckpointId("行政楼大门");
  const Json::Value visit = Visit(day, gate);
  ASSERT_FALSE(visit.isNull()) << "the school has 张伟 at the gate this morning";
  ASSERT_EQ(visit["iAbnormal"].asInt(), 0);
  view = OpenMorningRun(frame, day);
  ASSERT_NE(view, nullptr);
  user.Click(view, L"btn_ExceptionRecord");
  dialog = user.Window(L"ExceptionRecord");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(user.Visible(dialog, L"btn_Ok")) << "his own round under way is his to note";
  const std::wstring gateBox = L"PositionDeviceCK" + std::to_wstring(visit["iID"].asInt());
  user.ClickItemWithText(dialog, L"TileLayout_ExceptionRecord", L"行政楼大门");
  EXPECT_TRUE(user.Selected(dialog, gateBox));

  // A remark the wire's code page cannot hold is refused; nothing is written.
  user.Type(dialog, L"Edit_remark", L"大门锁损坏\U0001F600");
  user.Click(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"包含无法保存的字符!");
  ASSERT_TRUE(user.IsOpen(L"ExceptionRecord"));
  EXPECT_TRUE(ExceptionRecords(timeKey).empty());
  EXPECT_EQ(Visit(day, gate)["iAbnormal"].asInt(), 0);

  const std::wstring remark = L"大门锁损坏，已报修";
  user.Type(dialog, L"Edit_remark", remark);
  EXPECT_EQ(user.Text(dialog, L"textNumberlab"), std::to_wstring(remark.size()) + L"/100");

  // The photo he took, chosen in the file dialog.
  test_support::ScratchFolder taken;
  const std::string photo = campus_server::FixturePictures::UserPhoto("xg01", false);
  test_support::ScratchFolder::write(taken.file("gate.png"), photo);
  driver.ScriptOpenFiles({CommonTools::string_to_wstring(taken.file("gate.png"))});
  // Adding waits until the run's pictures, fetched as the dialog opened, are in.
  EXPECT_TRUE(user.WaitFor("adding to be possible", [&] { return user.Enabled(dialog, L"btn_Add"); }));
  user.Click(dialog, L"btn_Add");
  EXPECT_EQ(Toast(), L"上传成功");
  EXPECT_EQ(patrol().pictures().names(planId, timeKey), std::vector<std::string>{"gate.png"});
  EXPECT_EQ(patrol().pictures().bytes(planId, timeKey, "gate.png"), photo);
  // The pictures are fetched again off the dialog's thread and show when they came.
  EXPECT_TRUE(user.WaitFor("the photo's tile", [&] { return user.Items(dialog, L"TileLayout_Pic").size() == 1u; }));

  user.Click(dialog, L"btn_Ok");
  // The save is sent off the dialog's thread; it tells when it is done.
  EXPECT_TRUE(user.WaitFor("the save to be told", [&] { return Toast() == L"添加完成!"; }));
  ASSERT_TRUE(user.WaitClosed(L"ExceptionRecord"));
  const std::vector<Json::Value> saved = ExceptionRecords(timeKey);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(test_support::gbk_from_wire(saved[0]["strRemark"].asString()), CommonTools::wstring_to_string(remark));
  EXPECT_EQ(Visit(day, gate)["iAbnormal"].asInt(), 1);

  // Shown again: the view marks the gate, and the record reopens as it was saved.
  // The view reloads the run behind its busy window.
  EXPECT_TRUE(user.WaitFor("the view to mark the gate's anomaly", [&] {
    if (user.IsOpen(L"LoadingGifWnd")) return false;
    const std::vector<std::wstring> names = user.ItemTexts(view, L"list-Curplan", L"Name");
    const std::vector<std::wstring> anomalies = user.ItemTexts(view, L"list-Curplan", L"Normal");
    const auto gateRow = std::find(names.begin(), names.end(), std::wstring(L"行政楼大门"));
    return gateRow != names.end() && anomalies.at(static_cast<size_t>(gateRow - names.begin())) == L"有异常";
  }));
  user.Click(view, L"btn_ExceptionRecord");
  dialog = user.Window(L"ExceptionRecord");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(user.Text(dialog, L"Edit_remark"), remark);
  EXPECT_EQ(user.Text(dialog, L"textNumberlab"), std::to_wstring(remark.size()) + L"/100");
  EXPECT_TRUE(user.Selected(dialog, gateBox));
  EXPECT_TRUE(user.WaitFor("the photo's tile", [&] { return user.Items(dialog, L"TileLayout_Pic").size() == 1u; }));
  user.Click(dialog, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"ExceptionRecord"));
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
  EXPECT_EQ(ExceptionRecords(timeKey).size(), 1u);
}

}  // namespace
}  // namespace journeys
