// The result page when the patrol server cannot be read or answers late: a failed read
// is told and leaves what the page showed (never rates worked out from no records), and
// the log's query runs off the page's thread, its search button taking no input meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>
#include <string>
#include <vector>

#include "app/records/CResultWndEx.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/HttpReply.h"
#include "testing/http/ServerLimits.h"
#include "tests/app/records/ResultPageTest.h"

namespace {

using records_test::Texts;
// The server answers its error: the network is fine, and the words say so.
const wchar_t kReadFailed[] = L"查询失败，服务器出错(500)，请稍后重试!";

test_support::HttpReply ServerError() { return test_support::HttpReply(500, "down"); }

// A tab of the page, the list it shows, and the query behind its find button.
struct QueriedTab {
  CResultWndEx::Tab tab;
  const wchar_t* button;
  const wchar_t* list;
  const char* path;
  const wchar_t* find;
};

class ResultReadFailure : public records_test::ResultPageTest {
 protected:
  // The tab, opened, lists three rows; then its query fails: the failure is told and
  // the rows stay.
  void FailTheQueryOfAShownTab(const QueriedTab& queried) {
    FillTab(queried.tab, 3);
    Open();
    Click(queried.button);
    ASSERT_EQ(Column(queried.list, 1).size(), 3u);
    TakeToasts();

    world.http().route("GET", queried.path, ServerError());
    Click(queried.find);
    EXPECT_EQ(TakeToasts(), Texts{kReadFailed});
    EXPECT_EQ(Column(queried.list, 1).size(), 3u);
  }
};

// A results read that fails must not show every scheduled slot as 0% passed, 100% missed.
TEST_F(ResultReadFailure, AFailedResultsReadShowsNoRatesAndKeepsTheRowsShown) {
  FillTab(CResultWndEx::TAB_RESULTS, 3);
  Open();
  const Texts passRates = Column(L"list-Result", 5);
  const Texts missRates = Column(L"list-Result", 6);
  ASSERT_EQ(passRates.size(), 3u);
  TakeToasts();

  world.http().route("GET", "/api/InspectRecord/GetByDate", ServerError());
  Click(L"InspectRecordFind");
  EXPECT_EQ(TakeToasts(), Texts{kReadFailed});
  EXPECT_EQ(Column(L"list-Result", 5), passRates);
  EXPECT_EQ(Column(L"list-Result", 6), missRates);
  EXPECT_EQ(page->ResultRows().size(), 3u) << "what an export writes is kept too";
}

TEST_F(ResultReadFailure, APageOpenedWithoutTheServersRunsListsNothing) {
  FillTab(CResultWndEx::TAB_RESULTS, 3);
  world.http().route("GET", "/api/InspectRecord/GetByDate", ServerError());
  Open();
  EXPECT_TRUE(Column(L"list-Result", 5).empty()) << "no pass rate from a failed read";
  EXPECT_TRUE(page->ResultRows().empty());
  EXPECT_EQ(TakeToasts(), Texts{kReadFailed});
}

TEST_F(ResultReadFailure, AFailedLogQueryIsToldAndKeepsTheEntriesShown) {
  ASSERT_NO_FATAL_FAILURE(
      FailTheQueryOfAShownTab({CResultWndEx::TAB_SYSTEM_LOG, L"tablog", L"list-log", "/api/InspectLog/Get", L"btn_logfind"}));
  EXPECT_TRUE(Enabled(L"btn_logfind")) << "the next try";
}

// The log read as the page opened failed: the tab, once chosen, asks again and tells.
TEST_F(ResultReadFailure, TheLogTabAsksAgainAfterAFailedOpeningRead) {
  FillTab(CResultWndEx::TAB_SYSTEM_LOG, 2);
  world.http().route("GET", "/api/InspectLog/Get", ServerError());
  Open();
  TakeToasts();
  Click(L"tablog");
  EXPECT_EQ(TakeToasts(), Texts{kReadFailed});
  EXPECT_TRUE(Column(L"list-log", 1).empty());
}

// Device records that could not be read are told, by the query button and by the fetch
// behind a page shown, and the records shown stay.
TEST_F(ResultReadFailure, AFailedDeviceRecordReadIsToldAndKeepsTheRecordsShown) {
  ASSERT_NO_FATAL_FAILURE(FailTheQueryOfAShownTab({CResultWndEx::TAB_DEVICE_RECORDS, L"tabRecord", L"list-Record",
                                                   "/api/DeviceRecord/Get", L"btn_DeviceRecordfind"}));
  EXPECT_EQ(page->FilteredDeviceRecords().size(), 3u) << "what an export writes is kept too";

  Click(L"tabResult");
  Click(L"tabRecord");
  EXPECT_EQ(TakeToasts(), Texts{kReadFailed});
  EXPECT_EQ(Column(L"list-Record", 1).size(), 3u);
}

// The rows a failed query leaves are marked as the query before's until a query answers:
// the toast goes after two seconds and left them standing as if they were the answer.
TEST_F(ResultReadFailure, TheRowsAFailedDeviceRecordQueryLeavesAreMarkedUntilOneAnswers) {
  ASSERT_NO_FATAL_FAILURE(FailTheQueryOfAShownTab({CResultWndEx::TAB_DEVICE_RECORDS, L"tabRecord", L"list-Record",
                                                   "/api/DeviceRecord/Get", L"btn_DeviceRecordfind"}));
  EXPECT_TRUE(Visible(L"lab_DeviceRecordStale"));
  EXPECT_EQ(Text(L"lab_DeviceRecordStale"), std::wstring(L"以下为上次查询的结果，本次") + kReadFailed);

  world.http().route("GET", "/api/DeviceRecord/Get", test_support::HttpReply(200, "[]", "application/json"));
  Click(L"btn_DeviceRecordfind");
  EXPECT_FALSE(Visible(L"lab_DeviceRecordStale"));
  EXPECT_TRUE(Column(L"list-Record", 1).empty());
}

TEST_F(ResultReadFailure, TheLogIsQueriedOffThePagesThread) {
  FillTab(CResultWndEx::TAB_SYSTEM_LOG, 2);
  Open();
  Click(L"tablog");
  ASSERT_EQ(Column(L"list-log", 1).size(), 2u);
  FillTab(CResultWndEx::TAB_SYSTEM_LOG, 3);
  world.http().hold_every_request(std::chrono::milliseconds(1500));
  ClickControl(hwnd, L"btn_logfind");
  ASSERT_TRUE(driver.WaitIdle()) << "the page answers while the server holds the log";
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the log is still on its way";
  EXPECT_FALSE(Enabled(L"btn_logfind")) << "no second query while one runs";
  EXPECT_EQ(Column(L"list-log", 1).size(), 2u) << "the entries held meanwhile";
  Settle();
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(Column(L"list-log", 1).size(), 3u);
  EXPECT_TRUE(Enabled(L"btn_logfind"));
}

// A tab whose rows are still on their way says so in place of its list, and says "暂无数据"
// only once the server answered with none; a read that failed with nothing read before
// says it failed. The server holds the tab's read until the test has looked.
struct LoadingCase {
  const char* name;
  const wchar_t* option;
  const wchar_t* placeholder;
  const char* path;
  bool fails;
  const wchar_t* answered;  // what the placeholder says once the read is in
};

std::ostream& operator<<(std::ostream& out, const LoadingCase& c) { return out << c.name; }

class ResultListLoading : public records_test::ResultPageTest, public ::testing::WithParamInterface<LoadingCase> {
 protected:
  static constexpr std::chrono::milliseconds kHeld{120000};

  // The page as the frame opens it, without waiting for its reads.
  void OpenWhileHeld() {
    ui.Call([this] {
      page = std::make_unique<CResultWndEx>();
      hwnd = page->Create(frame, L"结果查看", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
    });
    ASSERT_TRUE(driver.WaitIdle());
    ASSERT_NE(hwnd, nullptr);
  }
  bool WaitAsked(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& request : world.http().requests()) {
        if (request.path() == path) return true;
      }
      driver.WaitIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

TEST_P(ResultListLoading, AnEmptyListSaysLoadingUntilItsReadAnswers) {
  const LoadingCase& c = GetParam();
  test_support::ServerLimits limits;
  limits.max_delay = kHeld;
  world.http().set_limits(limits);
  world.http().hold_path(c.path, kHeld);
  if (c.fails) world.http().route("GET", c.path, ServerError());
  OpenWhileHeld();
  ClickControl(hwnd, c.option);
  ASSERT_TRUE(WaitAsked(c.path));
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(Visible(c.placeholder));
  EXPECT_EQ(Text(c.placeholder), L"加载中…") << "the tab's rows are on their way";

  world.http().hold_path(c.path, std::chrono::milliseconds(0));
  Settle();
  EXPECT_TRUE(Visible(c.placeholder));
  EXPECT_EQ(Text(c.placeholder), c.answered);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, ResultListLoading,
    ::testing::Values(
        LoadingCase{"NoDeviceRecords", L"tabRecord", L"hlNoDeviceRecordContent", "/api/DeviceRecord/Get", false, L"暂无数据"},
        LoadingCase{"DeviceRecordsUnread", L"tabRecord", L"hlNoDeviceRecordContent", "/api/DeviceRecord/Get", true, L"查询失败"},
        LoadingCase{"NoLog", L"tablog", L"hlNoLogContent", "/api/InspectLog/Get", false, L"暂无数据"},
        LoadingCase{"LogUnread", L"tablog", L"hlNoLogContent", "/api/InspectLog/Get", true, L"查询失败"}),
    [](const ::testing::TestParamInfo<LoadingCase>& info) { return info.param.name; });

}  // namespace
