// Both login roads end to end, against our login component and the test platform: each
// way the component, the token, the login window and the module right can go, with the
// message the user sees, the log line, the component's ready flag and the token the
// module right check was asked with.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "CommonTools/log/SecretMask.h"
#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "app/shell/login/LoginSequence.h"
#include "platform/login/OnlineUserObject.h"
#include "platform/login/OnlineUserSession.h"
#include "tests/app/startup/support/LoginWindowDriver.h"
#include "tests/app/startup/support/StartupWorld.h"
#include "testing/user/UserInput.h"

namespace {

using startuptest::LoginWindowDriver;

// CommandLine runs CommandLineLogin with an argument from Argument. LocalMachine runs
// LoginFromLocalMachine_Sch, which takes its token from this PC's stored session.
enum class Road { CommandLine, LocalMachine };
// NotRegistered unregisters the component before the road runs. InitRefused points the base
// address at an ftp URL, which the cases expect Init to refuse.
enum class ComponentState { Ready, NotRegistered, InitRefused };
// What the token is: the command line's, or this PC's session.
enum class Token { Accepted, Refused, None };
// Says what the test does with the login window: expects none, closes it, or logs in through it as
// the case's user.
enum class Window { NotShown, Closed, LoggedIn };
// Whose token the module right check must have been asked with.
enum class Checked { Nothing, GivenToken, WindowToken };

// One road and its expected outcome. The kind is checked only when a message is expected, and the
// log line only when it is not empty. `ready` is compared with the session's m_bLoginInit, and
// `loggedOut` says whether the platform saw a logout.
struct RoadCase {
  const char* what;
  Road road;
  ComponentState component;
  Token token;
  Window window;
  std::string user;      // the user of the token, or who logs in through the window
  std::string identity;  // the command line's identity
  bool result;
  std::wstring message;
  int kind;
  std::string logLine;
  bool ready;
  Checked checked;
  bool loggedOut;
};

std::ostream& operator<<(std::ostream& out, const RoadCase& c) { return out << c.what; }

class LoginRoads : public startuptest::StartupWorld, public ::testing::WithParamInterface<RoadCase> {
 protected:
  LoginRoads() {
    // "n1" holds no identity for the module: the right check refuses him.
    AddUser("n1", 2, {}, "pwn");
  }
  // Re-registers the component, so a case that unregistered it still leaves later tests a
  // registered one.
  ~LoginRoads() override { platform::login::OnlineUserObject::Register(); }

  std::wstring Argument(const std::string& token, const std::string& identity) const {
    const std::string host = patrol.base_url().substr(7);  // "127.0.0.1:port/"
    return L"patrol://login/tk=..." + CommonTools::string_to_wstring(token + "$" + host + "$" + identity + "\"");
  }

  LoginWindowDriver window{driver};
};

TEST_P(LoginRoads, EndAsTheyShould) {
  const RoadCase& c = GetParam();
  if (c.component == ComponentState::NotRegistered) platform::login::OnlineUserObject::Unregister();
  if (c.component == ComponentState::InitRefused) session().m_strBaseAddr.Set("ftp://nowhere/");
  std::string given;
  // An accepted token is issued by the test platform for the case's user. A refused token is text
  // the platform never issued. None leaves given empty.
  if (c.token == Token::Accepted) given = platform.issue_token(c.user);
  if (c.token == Token::Refused) given = "refused-token";
  // Only the local road reads the PC's session; the token road gets its token from the argument
  // alone.
  if (c.road == Road::LocalMachine && !given.empty()) platform::login::OnlineUserSession::Store(CommonTools::string_to_wstring(given));
  // Cleared so that CheckedTokens sees only this road's right checks.
  patrol.http().clear_requests();

  std::atomic<int> result{-1};
  OnlineUserInfo out;
  // Posted because either road can block in a modal login window or message box. Result leaves -1
  // only when the road returns.
  ui.Post([&] {
    const bool passed = c.road == Road::CommandLine ? CommandLineLogin(out, Argument(given, c.identity))
                                                    : LoginFromLocalMachine_Sch(out);
    result = passed ? 1 : 0;
  });
  // The test treats a road as settled once it has returned or the UI thread shows a window, either
  // the login window or a message.
  const auto shownOrEnded = [&] { return result.load() != -1 || startuptest::ShowsAWindow(ui.ThreadId()); };
  ASSERT_TRUE(driver.WaitFor(shownOrEnded));
  // This is null when the road ended or showed only a message.
  const HWND login = LoginWindowDriver::Find();
  EXPECT_EQ(login != nullptr, c.window != Window::NotShown);
  if (login != nullptr && c.window == Window::Closed) window.Click(login, L"btn_close");
  if (login != nullptr && c.window == Window::LoggedIn) {
    // n1 was added with password pwn; every other user logs in with pw1.
    window.LogIn(login, CommonTools::string_to_wstring(c.user), c.user == "n1" ? L"pwn" : L"pw1");
  }
  // Waiting again is needed because closing the window or logging in lets the road run on, to its
  // end or to a message.
  ASSERT_TRUE(driver.WaitFor(shownOrEnded));
  // Closes any message so that the road can return, and keeps the message's text and kind. Cases
  // without a message expect empty text here.
  const startuptest::ShownMessage shown = CloseMessage();
  ASSERT_TRUE(driver.WaitIdle());

  EXPECT_EQ(result.load(), c.result ? 1 : 0);
  EXPECT_EQ(shown.text, c.message);
  if (!c.message.empty()) {
    EXPECT_EQ(shown.kind, c.kind);
  }
  if (!c.logLine.empty()) {
    EXPECT_TRUE(startuptest::LogHas(c.logLine)) << c.logLine;
  }
  EXPECT_EQ(session().m_bLoginInit, c.ready);
  // At most one right check is made: with the token given to the road, with the token the window's
  // login produced, or none at all.
  std::vector<std::string> expected;
  if (c.checked == Checked::GivenToken) expected.push_back(given);
  if (c.checked == Checked::WindowToken) expected.push_back(out.strToken);
  EXPECT_EQ(CheckedTokens(), expected);
  if (c.checked == Checked::WindowToken) {
    // The window's token is a new one, not the refused or absent token the road started with.
    EXPECT_NE(out.strToken, given);
  }
  // Only the cases refused for lack of a right log the user out at the platform.
  EXPECT_EQ(!platform.logged_out().empty(), c.loggedOut);
  // On success, the returned user is the token's user or the one who logged in through the window.
  if (c.result) {
    EXPECT_EQ(out.strUserID, c.user);
  }
}

// The refusal shown when the right check says no.
const std::wstring kNoRight = L"您的权限不够！";

// On the token road, IC0101 and IC0102 skip the right check even for n1, who holds no right. The
// local road has no identity and checks n1 all the same. A refused token falls back to the login
// window on both roads. Names come from the index.
INSTANTIATE_TEST_SUITE_P(
    Roads, LoginRoads,
    ::testing::Values(
        RoadCase{"token road, component not registered", Road::CommandLine, ComponentState::NotRegistered,
                 Token::Accepted, Window::NotShown, "u1", "IC0003", false,
                 L"命令行传参调用，登录框初始化失败，请联系管理员！", 1, "", false, Checked::Nothing, false},
        RoadCase{"token road, token accepted, right held", Road::CommandLine, ComponentState::Ready, Token::Accepted,
                 Window::NotShown, "u1", "IC0003", true, L"", 0, "", true, Checked::GivenToken, false},
        RoadCase{"token road, IC0101 skips the check", Road::CommandLine, ComponentState::Ready, Token::Accepted,
                 Window::NotShown, "n1", "IC0101", true, L"", 0, "", true, Checked::Nothing, false},
        RoadCase{"token road, IC0102 skips the check", Road::CommandLine, ComponentState::Ready, Token::Accepted,
                 Window::NotShown, "n1", "IC0102", true, L"", 0, "", true, Checked::Nothing, false},
        RoadCase{"token road, no right", Road::CommandLine, ComponentState::Ready, Token::Accepted, Window::NotShown,
                 "n1", "IC0003", false, kNoRight, 1, "", true, Checked::GivenToken, true},
        RoadCase{"token road, token refused, window closed", Road::CommandLine, ComponentState::Ready, Token::Refused,
                 Window::Closed, "u1", "IC0003", false, L"", 0, "通过TOKEN获取用户信息失败", true, Checked::Nothing,
                 false},
        RoadCase{"token road, token refused, logged in through the window", Road::CommandLine, ComponentState::Ready,
                 Token::Refused, Window::LoggedIn, "u1", "IC0003", true, L"", 0, "命令行传入参数为:patrol://login/tk=...***$", true,
                 Checked::WindowToken, false},
        RoadCase{"local road, component not registered", Road::LocalMachine, ComponentState::NotRegistered,
                 Token::None, Window::NotShown, "u1", "", false, L"登录框初始化失败，请联系管理员！", 7,
                 "登录框初始化失败，返回值为:1", false, Checked::Nothing, false},
        RoadCase{"local road, Init refused", Road::LocalMachine, ComponentState::InitRefused, Token::None,
                 Window::NotShown, "u1", "", false, L"登录框初始化失败，请联系管理员！", 7,
                 "登录框初始化失败，返回值为:3", false, Checked::Nothing, false},
        RoadCase{"local road, a user online", Road::LocalMachine, ComponentState::Ready, Token::Accepted,
                 Window::NotShown, "u1", "", true, L"", 0, "", true, Checked::GivenToken, false},
        RoadCase{"local road, an expired session opens the window", Road::LocalMachine, ComponentState::Ready,
                 Token::Refused, Window::LoggedIn, "u1", "", true, L"", 0, "", true, Checked::WindowToken, false},
        RoadCase{"local road, nobody online, logged in through the window", Road::LocalMachine, ComponentState::Ready,
                 Token::None, Window::LoggedIn, "u1", "", true, L"", 0, "", true, Checked::WindowToken, false},
        RoadCase{"local road, window closed", Road::LocalMachine, ComponentState::Ready, Token::None, Window::Closed,
                 "u1", "", false, L"", 0, "", true, Checked::Nothing, false},
        RoadCase{"local road, no right even for IC0101's users", Road::LocalMachine, ComponentState::Ready,
                 Token::Accepted, Window::NotShown, "n1", "", false, kNoRight, 1, "", true, Checked::GivenToken,
                 true}),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return "case" + std::to_string(info.index); });

// A platform that gives no answer to the module right check has refused nobody: the user
// is told the connection failed, in the words of the rights that could not be read, and
// stays logged in on this PC. On the token road the identity service cuts the exchange
// off; on the local road it answers past the check's limit.
TEST_F(LoginRoads, AnUnansweredRightCheckIsAConnectionFailureNotARefusal) {
  const struct {
    Road road;
    test_support::HttpReply reply;
  } cases[] = {
      {Road::CommandLine, test_support::HttpReply::close_without_answer()},
      {Road::LocalMachine, test_support::HttpReply(200, "{}").after(std::chrono::milliseconds(6000))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road == Road::CommandLine ? "token road" : "local road");
    // Counted before each round, so the round must add no logout of its own.
    const size_t loggedOutBefore = platform.logged_out().size();
    // Every right check in this round gets the case's broken reply.
    patrol.http().route("GET", "/UserMgr/PowerMgr/GetIdentityTypeByUserID", c.reply);
    const std::string given = platform.issue_token("u1");
    // The local road reads this stored token; the token road passes the same token in its
    // argument.
    platform::login::OnlineUserSession::Store(CommonTools::string_to_wstring(given));
    std::atomic<int> result{-1};
    OnlineUserInfo out;
    ui.Post([&] {
      const bool passed =
          c.road == Road::CommandLine ? CommandLineLogin(out, Argument(given, "IC0003")) : LoginFromLocalMachine_Sch(out);
      result = passed ? 1 : 0;
    });
    // The failure message is the first window the road shows.
    ASSERT_TRUE(driver.WaitFor([&] { return startuptest::ShowsAWindow(ui.ThreadId()); }));
    const startuptest::ShownMessage shown = CloseMessage();
    // The road's result is awaited only after its message is closed.
    ASSERT_TRUE(driver.WaitFor([&] { return result.load() != -1; }));
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(shown.text, L"获取用户权限失败，请检查网络后重新登录!");
    EXPECT_EQ(shown.kind, 7);
    EXPECT_EQ(platform.logged_out().size(), loggedOutBefore);
  }
}

// The token road's argument is logged with its token masked, as every logged token is:
// the log files can be read by other users of the PC.
using TokenRoadLog = startuptest::StartupWorld;

TEST_F(TokenRoadLog, TheArgumentsLineMasksTheToken) {
  // The issued token is lengthened by 16 characters. The test only needs the argument line to
  // reach the log, whatever the platform makes of the token.
  const std::string given = platform.issue_token("u1") + "0123456789abcdef";
  const std::string host = patrol.base_url().substr(7);
  const std::wstring argument = L"patrol://login/tk=..." + CommonTools::string_to_wstring(given + "$" + host + "$IC0003\"");
  OnlineUserInfo out;
  std::atomic<bool> ended{false};
  ui.Post([&] {
    CommandLineLogin(out, argument);
    ended = true;
  });
  const auto shownOrEnded = [&] { return ended.load() || startuptest::ShowsAWindow(ui.ThreadId()); };
  ASSERT_TRUE(driver.WaitFor(shownOrEnded));
  // A login window, if one opens, is closed so the road can go on to its end.
  if (const HWND login = LoginWindowDriver::Find()) LoginWindowDriver(driver).Click(login, L"btn_close");
  ASSERT_TRUE(driver.WaitFor(shownOrEnded));
  CloseMessage();
  ASSERT_TRUE(driver.WaitFor([&] { return ended.load(); }));
  // The expected line keeps the prefix and host but passes the token through mask_secret.
  const std::string masked = "命令行传入参数为:patrol://login/tk=..." + CommonTools::mask_secret(given) + "$" + host;
  EXPECT_TRUE(startuptest::LogHas(masked)) << masked;
  for (const char* file : {"log_info.log", "log_debug.log"}) {
    // Where the start-up world keeps the program's log.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("startup-tests-" + std::to_string(::getpid())) / "log";
    std::ifstream in(log / file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Neither log file may hold the raw token anywhere.
    EXPECT_EQ(content.find(given), std::string::npos) << file;
  }
}

// The settings road: both addresses in "Config.ini", or the first-run dialog.
using SettingsRoad = startuptest::StartupWorld;

TEST_F(SettingsRoad, ReadsBothAddressesAndTheNetworkMode) {
  // Only exactly "1" means outside school: "0" and "yes" both give 0.
  for (const wchar_t* outside : {L"1", L"0", L"yes"}) {
    CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", L"http://10.1.1.1/");
    CommonTools::write_config(L"LoginInfo", L"ServerAddr", L"http://10.1.1.2:8090/");
    CommonTools::write_config(L"LoginInfo", L"OutSideSchool", outside);
    // With both addresses present, the settings are read without any dialog.
    EXPECT_TRUE(LoadBaseAddrConfig());
    EXPECT_EQ(session().m_strBaseAddr.Get(), "http://10.1.1.1/");
    EXPECT_EQ(session().m_strServerAddr.Get(), "http://10.1.1.2:8090/");
    EXPECT_EQ(session().m_nOutSideSchool.Get(), std::wstring(outside) == L"1" ? 1 : 0);
  }
}

TEST_F(SettingsRoad, AMissingServerAddressOpensTheDialog) {
  // Only the base address is written, so the server address is missing.
  CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", L"http://10.1.1.1/");
  std::atomic<int> result{-1};
  // Posted because the dialog it opens is modal and would block the test thread.
  ui.Post([&] { result = LoadBaseAddrConfig() ? 1 : 0; });
  ASSERT_TRUE(driver.WaitFor([&] { return result.load() != -1 || startuptest::ShowsAWindow(ui.ThreadId()); }));
  const HWND dialog = startuptest::FindWindowOfClass(L"InputQVBaseAddrWndUI");
  ASSERT_NE(dialog, nullptr);
  LoginWindowDriver(driver).Click(dialog, L"CancelBtn");
  ASSERT_TRUE(driver.WaitIdle());
  // Cancelling the dialog makes LoadBaseAddrConfig return false.
  EXPECT_EQ(result.load(), 0);
}

// The dialog opens with the keyboard in the address: what the user types first lands there.
TEST_F(SettingsRoad, TheDialogOpensWithTheKeyboardInTheAddress) {
  // With no settings at all, the dialog opens as well.
  std::atomic<int> result{-1};
  ui.Post([&] { result = LoadBaseAddrConfig() ? 1 : 0; });
  ASSERT_TRUE(driver.WaitFor([&] { return result.load() != -1 || startuptest::ShowsAWindow(ui.ThreadId()); }));
  const HWND dialog = startuptest::FindWindowOfClass(L"InputQVBaseAddrWndUI");
  ASSERT_NE(dialog, nullptr);
  // Typed at whatever holds the keyboard, with no click into the edit first.
  userinput::UserInput(driver).TypeHere(L"10.1.1.1:8080");
  ASSERT_TRUE(driver.WaitIdle());
  LoginWindowDriver window(driver);
  EXPECT_EQ(window.Text(dialog, L"QVBaseAddrEdit"), L"10.1.1.1:8080");
  window.Click(dialog, L"CancelBtn");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 0);
}

}  // namespace
