// The frame's buttons, its clock and the login check on the virtual clock.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "app/frame/ClockText.h"
#include "app/shell/dialogs/CQRCodeWnd.h"
#include "app/shell/login/OnlineUserClient.h"
#include "platform/base/process/InstanceCounter.h"
#include "platform/login/OnlineUserObject.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/base/text/CodePage.h"
#include "testing/files/ProgramsOutOfReach.h"
#include "testing/files/ScratchFolder.h"
#include "tests/app/frame/support/FrameTest.h"

namespace {

using frametest::FrameTest;
using Calls = std::vector<std::wstring>;

class MainFrameButtons : public FrameTest {};

TEST_F(MainFrameButtons, CloseAsksFirstAndClosesWithOneOnYes) {
  OpenFrame();
  ClickControl(hwnd, L"btn_close");
  const HWND box = MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"是否退出系统");
  EXPECT_EQ(::GetWindow(box, GW_OWNER), hwnd);
  Answer(L"cancle");
  EXPECT_FALSE(FrameClosed());
  EXPECT_TRUE(::IsWindow(hwnd));

  ClickControl(hwnd, L"btn_close");
  Answer(L"yes");
  EXPECT_EQ(WaitForFrameResult(), 1u);
  EXPECT_TRUE(ShellCalls().empty()) << "closing starts nothing";
}

TEST_F(MainFrameButtons, MinimiseThenRestoreBringsTheFrameBackOntoTheWorkArea) {
  OpenFrame();
  ClickControl(hwnd, L"btn_min");
  EXPECT_TRUE(::IsIconic(hwnd));
  OnFrameThread([&] { ::ShowWindow(hwnd, SW_RESTORE); });
  driver.WaitIdle();
  EXPECT_FALSE(::IsIconic(hwnd));
  RECT window = {};
  ::GetWindowRect(hwnd, &window);
  const RECT work = frametest::TestWorkArea();
  EXPECT_TRUE(::EqualRect(&window, &work));
}

TEST_F(MainFrameButtons, HelpAndPersonalCentreOpenThePlatformsPagesWithTheToken) {
  // Set once the frame has loaded its caches from the test's servers: these addresses
  // lead nowhere, and a start-up that could not read its lists says so.
  OpenFrame();
  world.session().m_strServerAddr.Set("http://patrol.campus.edu:8090///");
  world.session().m_strBaseAddr.Set("http://base.campus.edu/");
  world.session().m_userInfo.Change([&](OnlineUserInfo& user) { user.strToken = "tok-7"; });
  world.session().m_strIdentityCode = "IC0002";
  ClickControl(hwnd, L"btn_help");
  ClickControl(hwnd, L"btn_userPhoto");
  ClickControl(hwnd, L"btn_userName");
  const std::wstring centre = L"open|http://base.campus.edu/html/personalMgr/index.html?qv_tk=tok-7&qv_ic=IC0002||1";
  EXPECT_EQ(ShellCalls(), (Calls{L"open|http://patrol.campus.edu:8090/Help/Wardenfell.html?qv_tk=tok-7||1", centre,
                                 centre}));
}

// Without xdg-open the desktop opens no page: the user is told what to install.
TEST_F(MainFrameButtons, WithoutXdgOpenHelpAndPersonalCentreSaySo) {
  platform::SetShellExecuteHook(nullptr);
  test_support::ProgramsOutOfReach noPrograms;
  OpenFrame();
  for (const wchar_t* button : {L"btn_help", L"btn_userPhoto", L"btn_userName"}) {
    ClickControl(hwnd, button);
    const HWND box = MessageBoxWindow();
    ASSERT_NE(box, nullptr) << "nothing said after " << platform::codepage::WideToUtf8(button);
    EXPECT_EQ(MessageBoxText(box), L"无法打开，请安装 xdg-utils!");
    std::wstring icon;
    OnFrameThread([&] { icon = shelltest::ImagesOf::Background(shelltest::FindControl(box, L"VContext")); });
    EXPECT_NE(icon.find(L"提示.png"), std::wstring::npos) << "an information box (kind 1)";
    Answer(L"yes");
    EXPECT_EQ(MessageBoxWindow(), nullptr);
  }
}

TEST_F(MainFrameButtons, TheQRWindowIsOwnedByTheFrame) {
  OpenFrame();
  ClickControl(hwnd, L"btn_qr_code");
  const HWND qr = shelltest::FindWindowOfClass(L"QR_CodeWnd");
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(::GetWindow(qr, GW_OWNER), hwnd);
  ClickControl(qr, L"btn_close");
  EXPECT_FALSE(::IsWindow(qr));
}

TEST_F(MainFrameButtons, TheClockShowsTheLocalTimeEverySecond) {
  OpenFrame();
  driver.Advance(1000);
  std::wstring shown;
  OnFrameThread([&] { shown = shelltest::FindControl(hwnd, L"label_Time")->GetText().GetData(); });
  EXPECT_EQ(shown, L"2024年03月06日 09:05:08  星期三");
  driver.Advance(60000);
  OnFrameThread([&] { shown = shelltest::FindControl(hwnd, L"label_Time")->GetText().GetData(); });
  EXPECT_EQ(shown, L"2024年03月06日 09:06:08  星期三");
}

// Whether live alarms can arrive is asked with each tick of the clock: the frame says so
// while they cannot, and says nothing once they can again.
TEST_F(MainFrameButtons, BesideTheClockTheFrameSaysWhileLiveAlarmsAreOff) {
  OpenFrame();
  std::atomic<bool> live{false};
  OnFrameThread([&] { frame->SetAlarmFeed([&live] { return live.load(); }); });
  const auto shown = [this] {
    std::wstring text;
    OnFrameThread([&] { text = shelltest::FindControl(hwnd, L"label_AlarmFeed")->GetText().GetData(); });
    return text;
  };
  EXPECT_EQ(shown(), L"") << "said before it was asked";

  driver.Advance(1000);
  EXPECT_EQ(shown(), CMainFrameWnd::kAlarmsOffText);
  live = true;
  driver.Advance(1000);
  EXPECT_EQ(shown(), L"");
  live = false;
  driver.Advance(1000);
  EXPECT_EQ(shown(), CMainFrameWnd::kAlarmsOffText);
  shelltest::SavePicture(hwnd, "frame-alarms-off");
}

TEST(ClockText, NamesEveryWeekday) {
  const struct {
    WORD year, month, day, dayOfWeek;
    const wchar_t* text;
  } cases[] = {
      {2024, 3, 4, 1, L"2024年03月04日 08:07:06  星期一"}, {2024, 3, 5, 2, L"2024年03月05日 08:07:06  星期二"},
      {2024, 3, 6, 3, L"2024年03月06日 08:07:06  星期三"}, {2024, 3, 7, 4, L"2024年03月07日 08:07:06  星期四"},
      {2024, 3, 8, 5, L"2024年03月08日 08:07:06  星期五"}, {2024, 3, 9, 6, L"2024年03月09日 08:07:06  星期六"},
      {2024, 3, 10, 0, L"2024年03月10日 08:07:06  星期日"},
  };
  for (const auto& c : cases) {
    SYSTEMTIME local = {};
    local.wYear = c.year;
    local.wMonth = c.month;
    local.wDay = c.day;
    local.wDayOfWeek = c.dayOfWeek;
    local.wHour = 8;
    local.wMinute = 7;
    local.wSecond = 6;
    EXPECT_EQ(ClockText::Format(local), c.text);
  }
}

class LoginCheck : public FrameTest {
 protected:
  // The component's session file and the instance counter in a scratch folder of this
  // test process (ctest gives every test a process of its own), before their first use.
  LoginCheck() {
    ::setenv("PATROL_LOGIN_SESSION_DIR", scratch.path().c_str(), 1);
    ::setenv("PATROL_INSTANCE_COUNTER", scratch.file("instances.count").c_str(), 1);
  }
  ~LoginCheck() override { OnlineUserClient::Instance().Release(); }

  // As the entry leaves it: this process counted, the user logged in through the
  // component, whose token the session holds.
  std::string LogInThroughTheComponent() {
    platform::login::OnlineUserObject::Register();
    world.platform.add_user(test_support::FakePlatformUser{"u1", "用户u1", "", "", "", "s1", 6, {"IC0001"}});
    EXPECT_TRUE(platform::InstanceCounter::Program().RaiseIfZero());
    OnlineUserClient& component = OnlineUserClient::Instance();
    EXPECT_EQ(component.Init(), 0);
    const std::string token = world.platform.issue_token("u1");
    OnlineUserInfo user;
    EXPECT_TRUE(component.LoginByToken(user, token));
    world.session().m_userInfo.Change([&](OnlineUserInfo& user) { user.strToken = token; });
    return token;
  }

  test_support::ScratchFolder scratch;

  // The timer asks; the platform's answer is handled on the frame's thread once it is back,
  // either quietly or by a question (which holds its check's hand-over open while it asks).
  void AdvanceAndCheck(int ms) {
    const int before = platform::WindowWorker::Outstanding();
    const HWND boxBefore = MessageBoxWindow();
    driver.Advance(ms);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::WindowWorker::Outstanding() > before && MessageBoxWindow() == boxBefore &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(driver.WaitIdle());
  }

  // Token-check requests the platform has received.
  int Checks() {
    int count = 0;
    for (const auto& request : world.http().requests()) {
      if (request.path().find("Login.ashx") != std::string::npos) ++count;
    }
    return count;
  }
};

TEST_F(LoginCheck, AValidOrUnaskableTokenKeepsTheUserLoggedIn) {
  OpenFrame();
  AdvanceAndCheck(5000);
  EXPECT_EQ(Checks(), 1);
  world.session().m_strBaseAddr.Set(RefusingBaseUrl());
  AdvanceAndCheck(10000);
  EXPECT_EQ(MessageBoxWindow(), nullptr);
  EXPECT_FALSE(FrameClosed());
}

// A platform that takes the connection and never answers holds the check until its
// deadline: meanwhile the frame paints and takes input.
TEST_F(LoginCheck, TheFrameAnswersWhileThePlatformHoldsTheCheck) {
  OpenFrame();
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(silent, 8), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  world.session().m_strBaseAddr.Set("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));

  // The tick runs on this thread: the driver's wait for an idle program leaves out the
  // thread that waits, and a test before may have made this one a window's thread.
  const int before = platform::WindowWorker::Outstanding();
  driver.Advance(5000);
  EXPECT_GT(platform::WindowWorker::Outstanding(), before) << "the check ended before the platform answered";
  std::future<LRESULT> reply = std::async(std::launch::async, [this] { return ::SendMessageW(hwnd, WM_NULL, 0, 0); });
  const bool answered = reply.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  ::close(silent);  // the held connection is reset and the check ends
  EXPECT_TRUE(answered) << "the frame stopped answering while the platform held the check";
  reply.wait();
}

TEST_F(LoginCheck, AnExpiredTokenAsksOnceAndYesStartsTheProgramAgain) {
  const std::string token = LogInThroughTheComponent();
  const int counted = platform::InstanceCounter::Program().Value();
  OpenFrame();
  world.platform.set_token_valid(false);
  AdvanceAndCheck(5000);
  const HWND box = MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"系统检测到当前用户登录认证失效,\r\n是否重新登录?");
  const int checks = Checks();
  AdvanceAndCheck(5000);
  EXPECT_EQ(Checks(), checks + 1) << "the check goes on under the question";
  EXPECT_EQ(MessageBoxWindow(), box) << "a second question";

  Answer(L"yes");
  EXPECT_EQ(WaitForFrameResult(), 1u);
  EXPECT_EQ(world.platform.logged_out(), std::vector<std::string>{token}) << "the component logged out";
  EXPECT_FALSE(OnlineUserClient::Instance().HasComponent()) << "and was released";
  EXPECT_EQ(platform::InstanceCounter::Program().Value(), counted - 1);
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  EXPECT_EQ(ShellCalls(), Calls{L"open|" + std::wstring(self) + L"||1"});
}

TEST_F(LoginCheck, NoClosesTheFrameAndStartsNothing) {
  OpenFrame();
  world.platform.set_token_valid(false);
  AdvanceAndCheck(5000);
  Answer(L"cancle");
  EXPECT_EQ(WaitForFrameResult(), 1u);
  EXPECT_TRUE(ShellCalls().empty());
}

TEST_F(LoginCheck, LogoutAsksAndRestartsOnYes) {
  OpenFrame();
  ClickControl(hwnd, L"btn_logout");
  const HWND box = MessageBoxWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"您确定要退出当前账号重新登录吗？");
  Answer(L"cancle");
  EXPECT_FALSE(FrameClosed());
  EXPECT_TRUE(ShellCalls().empty());

  ClickControl(hwnd, L"btn_logout");
  Answer(L"yes");
  EXPECT_EQ(WaitForFrameResult(), 1u);
  EXPECT_EQ(ShellCalls().size(), 1u);
}

}  // namespace
