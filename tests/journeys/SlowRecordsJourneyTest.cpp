// The records against a campus server that holds every answer a second, as a distant or
// loaded one does: the report download, the system log, a run opened from the results and
// its exception record. Each time the window answers a click while the server holds the
// job's request, and the job's outcome on the server (or in the written file) is the one
// asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonTools/text/Conversions.h"
#include "platform/base/time/Clock.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/base/LocalTime.h"
#include "testing/files/ScratchFolder.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "testing/services/QueryValues.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

using test_support::CivilDate;
namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kHold{1000};

// What every slow journey does: the campus server holds each answer from then on, and a
// window is looked at as soon as it shows, while its job is still on its way.
class SlowJourney : public JourneyWorld {
 protected:
  using JourneyWorld::JourneyWorld;

  void HoldEveryAnswer() { patrol().http().hold_every_request(kHold); }


  HWND Showing(const wchar_t* className) {
    HWND found = nullptr;
    user.WaitFor(CommonTools::wstring_to_string(className) + " to show", [&] {
      found = ::FindWindowW(className, nullptr);
      return found != nullptr && ::IsWindowVisible(found);
    });
    return found;
  }
};

class SlowRecordsJourney : public SlowJourney {
 protected:
  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { CloseAtFullSpeed(frame, {L"ExceptionRecord", L"LookPlanWnd"}); }

  HWND frame = nullptr;
  CivilDate today = CivilDate::today();
};

// The download reads each plan behind the busy window, whose thread answers while the
// server holds the reads; the report is written once all are in.
TEST_F(SlowRecordsJourney, TheDownloadAnswersWhileThePlansAreReadAndWritesTheReport) {
  HWND dialog = OpenDownload(frame);
  ASSERT_NE(dialog, nullptr);
  test_support::ScratchFolder folder;
  ChooseFolder(dialog, folder.path());
  user.Click(dialog, L"monthck");
  const std::size_t plans = this->plans().plans().all().size();
  ASSERT_GT(plans, 0u);
  patrol().http().clear_requests();
  HoldEveryAnswer();
  user.Click(dialog, L"btn_Ok");
  HWND busy = Showing(L"LoadingGifWnd");
  ASSERT_NE(busy, nullptr);
  // While the server holds the plans' reads, the busy window's thread answers: it is read
  // as it shows the work under way. (Its count of the plans read shows at scale, in
  // BigSchoolDownloadJourney: here the three come at once.)
  std::wstring shown;
  EXPECT_TRUE(user.WaitFor("the busy window during the reads", [&] {
    if (platform::WindowWorker::Outstanding() == 0 || !::IsWindow(busy)) return false;
    shown = user.Text(busy, L"lab_context");
    return true;
  }));
  EXPECT_EQ(shown.find(L"程序执行中，请稍候..."), 0u) << CommonTools::wstring_to_string(shown);
  EXPECT_TRUE(user.WaitClosed(L"DownWindow"));
  patrol().http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(RequestsTo("/api/InspectRecord/GetrecordRorDownLoad"), plans) << "one read per plan";
  for (const auto& request : patrol().http().requests()) {
    if (request.path() != "/api/InspectRecord/GetrecordRorDownLoad") continue;
    EXPECT_EQ(test_support::query_values(request.target)["iType"], "3") << "the month asked for";
  }
  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(folder.path())) written.push_back(entry.path());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_GT(fs::file_size(written.front()), 0u);
}

// The log is queried while the page keeps answering: another tab can be chosen meanwhile,
// and the log tab shows the server's entries once they are in.
TEST_F(SlowRecordsJourney, TheLogIsQueriedWhileThePageAnswers) {
  OpenTab(L"tabResultManagement", L"list-Result");
  user.Click(frame, L"tablog");
  user.WaitShown(frame, L"dt_Startdate");
  // The log's days are today's as the page opened, which may be just past the midnight
  // that followed the login: the search starts the day before.
  const CivilDate dayBefore = today.plus(-1);
  user.PickDate(frame, L"dt_Startdate", dayBefore.year, dayBefore.month, dayBefore.day, frame, L"lab_loglistCounts");
  user.Click(frame, L"btn_logfind");
  user.WaitShown(frame, L"list-log");
  user.Settle();
  HoldEveryAnswer();
  user.Type(frame, L"Rich_LogFind", L"登陆巡更系统");
  user.Click(frame, L"btn_logfind");
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the log is on its way";
  user.Click(frame, L"tabResult");
  EXPECT_TRUE(user.Selected(frame, L"tabResult")) << "the page answers a click while the log comes";
  user.Click(frame, L"tablog");
  // The search button takes input again once the log is in. Other jobs (the frame's login
  // check, held like every answer) may still be under way then.
  EXPECT_TRUE(user.WaitFor("the log's entries", [&] {
    return user.Enabled(frame, L"btn_logfind") && !user.Items(frame, L"list-log").empty();
  }));
  for (const std::wstring& row : user.Items(frame, L"list-log")) {
    EXPECT_NE(row.find(L"登陆巡更系统"), std::wstring::npos) << CommonTools::wstring_to_string(row);
  }
}

// A run opened from the results shows its view at once; the view answers a click while
// the run's records come, and lists them when they do.
TEST_F(SlowRecordsJourney, ARunsViewAnswersWhileItsRecordsCome) {
  OpenTab(L"tabResultManagement", L"list-Result");
  const CivilDate weekAgo = today.plus(-6);
  user.PickDate(frame, L"dt_SResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  user.Settle();
  const std::vector<std::wstring> plansShown = user.ItemTexts(frame, L"list-Result", L"UserName");
  const auto row = std::find(plansShown.begin(), plansShown.end(), std::wstring(L"本部夜巡"));
  ASSERT_NE(row, plansShown.end());
  // The home page has read today's runs that have begun, late in the day all of them.
  patrol().http().clear_requests();
  HoldEveryAnswer();
  user.ClickInItem(frame, L"list-Result", static_cast<int>(row - plansShown.begin()), L"btn_Look");
  const HWND view = Showing(L"LookPlanWnd");
  ASSERT_NE(view, nullptr);
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the run's records are on their way";
  EXPECT_EQ(user.Text(view, L"lab_title"), L"本部夜巡");
  EXPECT_FALSE(user.Enabled(view, L"btn_ExceptionRecord")) << "nothing reads the records before they are in";
  const bool folded = user.Selected(view, L"hide_CK");
  user.Click(view, L"hide_CK");
  EXPECT_NE(user.Selected(view, L"hide_CK"), folded) << "the view answers a click while the records come";
  // The exception record opens once the records are in; the frame's login check, held
  // like every answer, may be under way then.
  EXPECT_TRUE(user.WaitFor("the run's checkpoints", [&] {
    return user.Enabled(view, L"btn_ExceptionRecord") && !user.ItemTexts(view, L"list-Curplan", L"Name").empty();
  }));
  EXPECT_EQ(RequestsTo("/api/InspectRecord/GetByIDAndTime"), 1u);
  patrol().http().hold_every_request(std::chrono::milliseconds(0));
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

// A big school: ten thousand plans, one read each. The busy window keeps counting them as
// they come (its thread answers throughout), and the report is written once all are in.
class BigSchoolDownloadJourney : public SlowJourney {
 protected:
  BigSchoolDownloadJourney() : SlowJourney(campus_server::SchoolSize::Parse("plans=10000")) {}
  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { CloseIfRunning(frame); }

  HWND frame = nullptr;
};

TEST_F(BigSchoolDownloadJourney, TenThousandPlansAreReadWhileTheBusyWindowCountsThem) {
  HWND dialog = OpenDownload(frame);
  ASSERT_NE(dialog, nullptr);
  test_support::ScratchFolder folder;
  ChooseFolder(dialog, folder.path());
  patrol().http().clear_requests();
  user.Click(dialog, L"btn_Ok");
  HWND busy = Showing(L"LoadingGifWnd");
  ASSERT_NE(busy, nullptr);
  std::vector<std::wstring> counts;
  EXPECT_TRUE(user.WaitFor("the reads to end", [&] {
    if (!::IsWindow(busy)) return true;
    const std::wstring text = user.Text(busy, L"lab_context");
    if (counts.empty() || counts.back() != text) counts.push_back(text);
    return false;
  }));
  EXPECT_GE(counts.size(), 3u) << "the busy window showed the count move on";
  EXPECT_TRUE(user.WaitClosed(L"DownWindow"));
  std::size_t reads = 0;
  for (const auto& request : patrol().http().requests()) {
    reads += request.path() == "/api/InspectRecord/GetrecordRorDownLoad" ? 1 : 0;
  }
  EXPECT_EQ(reads, plans().plans().all().size());
  EXPECT_GE(reads, 10000u);
  std::size_t written = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) written += fs::file_size(entry.path()) > 0 ? 1 : 0;
  EXPECT_EQ(written, 1u);
}

// 张伟 notes an anomaly on his round under way (the clock pinned inside today's morning
// slot of the night patrol): the exception record opens at once and answers while its
// record comes, and the save, sent while the dialog answers, lands once on the server.
class SlowExceptionRecordJourney : public SlowJourney {
 protected:
  ~SlowExceptionRecordJourney() override { platform::UnpinWallClock(); }

  void SetUp() override {
    plan = ServerPlan("本部夜巡");
    ASSERT_FALSE(plan.isNull());
    ASSERT_TRUE(PinInsideMorningRound(plan, day));
    LogInOnThisMachine("xg01");
    StartProgram();
    frame = MainFrame();
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { CloseAtFullSpeed(frame, {L"ExceptionRecord", L"LookPlanWnd"}); }

  Json::Value plan;
  CivilDate day;
  HWND frame = nullptr;
};

TEST_F(SlowExceptionRecordJourney, TheRecordOpensAtOnceAndItsSaveLandsOnce) {
  ShowResults(frame, day, day);
  const HWND view = OpenMorningRun(frame, day);
  ASSERT_NE(view, nullptr);
  user.Settle();

  HoldEveryAnswer();
  user.Click(view, L"btn_ExceptionRecord");
  const HWND dialog = Showing(L"ExceptionRecord");
  ASSERT_NE(dialog, nullptr);
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the record is on its way";
  EXPECT_FALSE(user.Enabled(dialog, L"btn_Ok")) << "no save before the record is in";
  user.ClickItemWithText(dialog, L"TileLayout_ExceptionRecord", L"行政楼大门");
  EXPECT_TRUE(user.WaitFor("the record to be in", [&] { return user.Enabled(dialog, L"btn_Ok"); }));
  const std::wstring remark = L"大门锁损坏";
  user.Type(dialog, L"Edit_remark", remark);
  user.Click(dialog, L"btn_Ok");
  EXPECT_FALSE(user.Enabled(dialog, L"btn_Ok")) << "the dialog answers while the save is on its way, and takes no second";
  EXPECT_TRUE(user.WaitClosed(L"ExceptionRecord"));
  patrol().http().hold_every_request(std::chrono::milliseconds(0));
  const std::vector<Json::Value> saved = ExceptionRecords(TimeKey(day, "07000830"));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(test_support::gbk_from_wire(saved[0]["strRemark"].asString()), CommonTools::wstring_to_string(remark));
  user.Settle();
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

}  // namespace
}  // namespace journeys
