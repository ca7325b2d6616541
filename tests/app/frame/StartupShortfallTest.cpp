// A start-up whose patrol-server lists cannot all be read (an error status, garbage, a cut
// reply, nesting past the parser's limit, a list trickling past its deadline): the frame
// says so in the program's words, the home page shows no count and no chart passed off
// as real, and selecting the home page again loads the lists anew once the server answers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CommonTools/net/HttpHelper.h"
#include "app/frame/home/CHomePageWndEx.h"
#include "platform/base/text/CodePage.h"
#include "testing/http/HttpReply.h"
#include "tests/app/frame/support/FrameTest.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CControlUI.h"

namespace {

using frametest::FrameTest;

const wchar_t kUnread[] = L"基础数据加载失败，请检查网络后点击主页刷新!";
const wchar_t* const kCounts[] = {L"label_peopleNum", L"label_positionNum", L"label_DeviceNum", L"label_SafeNum",
                                  L"label_TodayPlanNum"};

struct ShortfallCase {
  const char* what;
  const char* path;
  test_support::HttpReply reply;
};

void PrintTo(const ShortfallCase& c, std::ostream* os) { *os << c.what; }

class StartupShortfall : public FrameTest, public ::testing::WithParamInterface<ShortfallCase> {
 protected:
  StartupShortfall() {
    Json::Value person;
    person["iID"] = 1;
    person["strName"] = u8"张三";
    world.patrol.people().seed(person);
  }
  ~StartupShortfall() override {
    if (HWND box = MessageBoxWindow()) ::PostMessageW(box, WM_CLOSE, 0, 0);
    CloseFrame();
  }

  std::wstring Label(const wchar_t* name) {
    std::wstring text;
    OnFrameThread([&] {
      CHomePageWndEx* home = frame->GetHomePage();
      SkinUI::CControlUI* label = home != nullptr ? shelltest::FindControl(home->GetHWND(), name) : nullptr;
      if (label != nullptr) text = label->GetText().GetData();
    });
    return text;
  }
};

TEST_P(StartupShortfall, IsToldAndShowsNoFigureUntilTheHomePageLoadsThemAnew) {
  const ShortfallCase& c = GetParam();
  world.http().route("GET", c.path, c.reply);
  waitForUserPhoto = false;
  OpenFrame();
  const HWND box = MessageBoxWindow();
  ASSERT_NE(box, nullptr) << "nothing told the user";
  EXPECT_EQ(MessageBoxText(box), kUnread);
  Answer(L"close");
  for (const wchar_t* count : kCounts) EXPECT_EQ(Label(count), L"--") << platform::codepage::WideToUtf8(count);
  bool ring = true;
  OnFrameThread([&] {
    auto* piechart =
        static_cast<SkinUI::CContainerUI*>(shelltest::FindControl(frame->GetHomePage()->GetHWND(), L"PiechartVL"));
    ring = piechart != nullptr && piechart->GetCount() > 0;
  });
  EXPECT_FALSE(ring);

  // The server answers again; the home page's refresh loads the lists anew.
  world.http().route("GET", c.path, test_support::HttpReply(200, "[]"));
  ClickControl(hwnd, L"tabPlan");
  ClickControl(hwnd, L"tabMain");
  WaitForCaches();
  EXPECT_EQ(MessageBoxWindow(), nullptr);
  EXPECT_EQ(Label(L"label_peopleNum"), L"1");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StartupShortfall,
    ::testing::Values(
        ShortfallCase{"the plan list answers 500", "/api/InspectPlan/Get",
                      test_support::HttpReply(500, "Internal Server Error")},
        ShortfallCase{"the reader list answers 401", "/api/InspectDevice/Get", test_support::HttpReply(401, "")},
        ShortfallCase{"the checkpoint list is garbage", "/api/InspectPositionDevice/Get",
                      test_support::HttpReply(200, "<html>bad gateway</html>")},
        ShortfallCase{"the route list is cut off", "/api/InspectRoute/Get",
                      test_support::HttpReply(200, "[{\"iID\":1,\"strName\":\"x\"},{\"iID\":2,")
                          .misbehave(test_support::HttpReply::Misbehaviour::CloseMidBody)},
        ShortfallCase{"the plan list nests past the parser's limit", "/api/InspectPlan/Get",
                      test_support::HttpReply(200, std::string(5000, '[') + std::string(5000, ']'))},
        // An empty building tree that was never read is no school without buildings.
        ShortfallCase{"the campuses answer 500", "/campusInfo/getCampusInfo",
                      test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html")}),
    [](const ::testing::TestParamInfo<ShortfallCase>& info) { return "case" + std::to_string(info.index); });

// A plan list that trickles a byte every half second never goes quiet for the read
// limit, and ends only at its deadline (shortened here): the frame stays, and says so.
class TrickledStartup : public FrameTest {
 protected:
  ~TrickledStartup() override {
    CommonTools::http_helper::instance()->set_deadline(CommonTools::http_helper::kDefaultDeadline);
    if (HWND box = MessageBoxWindow()) ::PostMessageW(box, WM_CLOSE, 0, 0);
    CloseFrame();
  }
};

TEST_F(TrickledStartup, APlanListTricklingPastItsDeadlineIsToldAndTheFrameStays) {
  CommonTools::http_helper::instance()->set_deadline(std::chrono::seconds(2));
  world.http().route("GET", "/api/InspectPlan/Get",
                     test_support::HttpReply(200, std::string(100, ' ') + "[]").trickle(std::chrono::milliseconds(500)));
  waitForUserPhoto = false;
  OpenFrame();
  const HWND box = MessageBoxWindow();
  ASSERT_NE(box, nullptr) << "nothing told the user";
  EXPECT_EQ(MessageBoxText(box), kUnread);
  EXPECT_TRUE(::IsWindowVisible(hwnd));
}

}  // namespace
