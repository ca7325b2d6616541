// A campus whose servers take a second over every answer, as over a distant or loaded
// link: the login window, the start-up and the logout keep their windows answering while
// the program waits, take no second submission, and leave on the servers what the user
// asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>
#include <string>
#include <vector>

#include "platform/user/messages/WindowWorker.h"
#include "testing/http/FakeHttpServer.h"
#include "testing/http/ServerLimits.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

constexpr std::chrono::milliseconds kHold{1000};
constexpr std::chrono::milliseconds kFiguresHold{120000};

class SlowServerJourney : public JourneyWorld {
 protected:
  void TearDown() override { CloseIfRunning(frame); }

  void HoldEveryAnswer(std::chrono::milliseconds hold) { campus_->Patrol().http().hold_every_request(hold); }

  // The home page's figures (the pass rates and today's runs) are held until the test
  // lets them go, however long the start-up took before them on a slow build; the bound
  // is the one WaitLong gives a whole start-up.
  void HoldTheFigures(bool held) {
    test_support::FakeHttpServer& http = campus_->Patrol().http();
    if (held) {
      test_support::ServerLimits limits;
      limits.max_delay = kFiguresHold;
      http.set_limits(limits);
    }
    for (const char* path : {"/api/InspectRecord/GetPassRate", "/api/InspectRecord/GetByIDAndTime"}) {
      http.hold_path(path, held ? kFiguresHold : std::chrono::milliseconds(0));
    }
  }

  // Before the program connects: the server's bound on a hold applies to the connections
  // it accepts afterwards.
  void AllowLongHolds() {
    test_support::ServerLimits limits;
    limits.max_delay = kFiguresHold;
    campus_->Patrol().http().set_limits(limits);
  }
  // The answers to those paths wait until the journey lets them go (false), whatever the
  // time it takes to look.
  void HoldPaths(std::initializer_list<std::string> paths, bool held) {
    for (const std::string& path : paths) {
      campus_->Patrol().http().hold_path(path, held ? kFiguresHold : std::chrono::milliseconds(0));
    }
  }

  // How often the server has been asked for the page's pass rates (held until let go).
  size_t FiguresAsked() {
    size_t asked = 0;
    for (const auto& request : campus_->Patrol().http().requests()) {
      if (request.path() == "/api/InspectRecord/GetPassRate") ++asked;
    }
    return asked;
  }

  // The logins the platform was asked for with an account and password.
  size_t PasswordLogins() {
    size_t logins = 0;
    for (const auto& request : campus_->Patrol().http().requests()) {
      if (request.method == "POST" && request.path() == "/UserMgr/Login/Api/OnlineUser.ashx" &&
          request.target.find("method=Login") != std::string::npos) {
        ++logins;
      }
    }
    return logins;
  }

  // As UserInput::WaitFor, with room for a start-up whose every answer is held: the
  // helper's own bound is for one step of a user, not for a whole slow start.
  bool WaitLong(const std::string& what, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < limit) {
      driver.WaitIdle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      driver.Advance(20);
    }
    ADD_FAILURE() << "waited in vain for " << what;
    return false;
  }

  HWND frame = nullptr;
};

TEST_F(SlowServerJourney, TheLoginWindowAnswersWhileThePlatformIsAskedAndLogsInOnce) {
  HoldEveryAnswer(kHold);
  StartProgram();
  const HWND login = user.Window(L"LoginWnd");
  ASSERT_NE(login, nullptr);
  user.Type(login, L"user_id", L"admin");
  user.Type(login, L"user_pwd", kAdminPassword);
  ASSERT_FALSE(user.Selected(login, L"remember_pwd"));
  user.Click(login, L"btn_login");

  // The platform holds the answer: the window still takes a tick, and neither the button
  // nor the fields start a second login.
  ASSERT_FALSE(user.Enabled(login, L"btn_login"));
  EXPECT_FALSE(user.Enabled(login, L"user_pwd"));
  user.Click(login, L"remember_pwd");
  EXPECT_TRUE(user.Selected(login, L"remember_pwd"));
  user.Click(login, L"btn_login");

  // The rest of the start-up at full speed: this journey is about the login window.
  HoldEveryAnswer(std::chrono::milliseconds(0));
  frame = MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(PasswordLogins(), 1u);
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{"登陆巡更系统"});
  // The tick given while the login was under way counted.
  const std::string settings = SettingsText();
  EXPECT_NE(settings.find("Secret_PWD="), std::string::npos) << settings;
  EXPECT_EQ(settings.find("Secret_PWD=\n"), std::string::npos) << settings;
}

TEST_F(SlowServerJourney, TheHomePageAnswersWhileItsFiguresAreStillComing) {
  HoldEveryAnswer(kHold);
  HoldTheFigures(true);
  LogInOnThisMachine(kAdmin);
  StartProgram();
  ASSERT_TRUE(WaitLong("the main frame", [&] { return ::FindWindowW(nullptr, L"duvira主界面") != nullptr; }));
  frame = user.Window(L"CMainFrameWnd");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitLong("the start-up caches", [&] { return ::FindWindowW(L"LoadingGifWnd", nullptr) == nullptr; }));
  ASSERT_TRUE(user.WaitShown(frame, L"tabWeek"));
  // The week's figures are asked for at the click and held by the slow server: the page
  // answers while they are on their way. (The start-up's own may have outlived the
  // program's read limit on a slow build by now.)
  const size_t asked = FiguresAsked();
  user.Click(frame, L"tabWeek");
  EXPECT_EQ(user.Text(frame, L"Histogramlab"), L"周巡更统计图");
  ASSERT_TRUE(WaitLong("the week's figures asked for", [&] { return FiguresAsked() > asked; }));
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0);

  HoldTheFigures(false);
  user.Settle();
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{"登陆巡更系统"});
  EXPECT_EQ(patrol().login_records().all().size(), 1u);
}

// The answers to the platform's logout and to the exit's audit entry are each held until
// the journey lets them go: the logged-out frame leaves the screen at the answer, the
// program starts anew once the platform has logged the user out (not before, or it would
// find the old login still there), and the exit is still recorded behind the new login
// window, the program ending once its answer came.
TEST_F(SlowServerJourney, TheLogoutHidesTheFrameAtOnceAndRecordsTheExitBehindIt) {
  const std::string logoutPath = "/UserMgr/Login/Api/OnlineUser.ashx";
  const std::string auditPath = "/api/InspectLog/Add";
  AllowLongHolds();
  frame = StartLoggedIn(kAdmin);
  ASSERT_NE(frame, nullptr);
  HoldPaths({logoutPath, auditPath}, true);
  const std::size_t logoutsBefore = RequestsTo(logoutPath);
  const std::size_t auditsBefore = RequestsTo(auditPath);
  user.Click(frame, L"btn_logout");
  // Answered by hand: the helper would wait for what the answer starts.
  const HWND question = user.Window(L"MessagWnd");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(user.Message(), L"您确定要退出当前账号重新登录吗？");
  user.Click(question, L"yes");
  EXPECT_FALSE(::IsWindowVisible(frame)) << "the logged-out frame is gone at once";

  ASSERT_TRUE(WaitLong("the platform asked to log out", [&] { return RequestsTo(logoutPath) > logoutsBefore; }));
  EXPECT_TRUE(Started().empty()) << "the new program waits for the platform's logout";
  HoldPaths({logoutPath}, false);
  ASSERT_TRUE(WaitLong("the program started anew", [&] { return Started().size() == 1; }));
  ASSERT_TRUE(WaitLong("the exit's audit entry sent", [&] { return RequestsTo(auditPath) > auditsBefore; }));
  // The server holds its answer: the program waits for it out of sight.
  EXPECT_FALSE(ProgramEnded()) << "the exit is still being recorded";
  EXPECT_FALSE(::IsWindowVisible(frame));

  HoldPaths({auditPath}, false);
  ASSERT_TRUE(WaitLong("the program to end after the logout", [this] { return ProgramEnded(); }));
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(Started().size(), 1u);
  EXPECT_EQ(AuditEvents(), (std::vector<std::string>{"登陆巡更系统", "退出duvira"}));
  EXPECT_EQ(platform().logged_out().size(), 1u);
}

// A platform that never answers the logout: the closing steps give up when their one
// budget is spent, the exit records included (they are not given a budget of their own
// after it), and the program still starts anew and ends.
TEST_F(SlowServerJourney, TheLogoutAndTheExitRecordsShareOneBudget) {
  const std::string logoutPath = "/UserMgr/Login/Api/OnlineUser.ashx";
  AllowLongHolds();
  frame = StartLoggedIn(kAdmin);
  ASSERT_NE(frame, nullptr);
  HoldPaths({logoutPath}, true);
  const std::size_t audits = RequestsTo("/api/InspectLog/Add");
  user.Click(frame, L"btn_logout");
  const HWND question = user.Window(L"MessagWnd");
  ASSERT_NE(question, nullptr);
  user.Click(question, L"yes");

  ASSERT_TRUE(WaitLong("the program to end after the logout", [this] { return ProgramEnded(); }));
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(Started().size(), 1u);
  EXPECT_EQ(RequestsTo("/api/InspectLog/Add"), audits) << "the exit records were given a second budget";
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{"登陆巡更系统"});
  HoldPaths({logoutPath}, false);
}

}  // namespace
}  // namespace journeys
