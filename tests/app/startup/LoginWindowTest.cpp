// The login window: what each reply of the platform shows, what "Config.ini" keeps of the
// account, the frames on focus and on empty fields, and the icon it sets.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "app/shell/login/CLoginWnd.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/text/CodePage.h"
#include "tests/app/startup/support/LoginWindowDriver.h"
#include "tests/app/startup/support/StartupWorld.h"

namespace {

using startuptest::LoginWindowDriver;

// Each test opens a real CLoginWnd on the world's UI thread, with user as the place its login
// lands.
class LoginWindow : public startuptest::StartupWorld {
 protected:
  ~LoginWindow() override {
    // An open window is closed through its own close button so the posted ShowModal returns. The
    // object is destroyed on the UI thread only after that thread is idle.
    if (hwnd != nullptr && ::IsWindow(hwnd)) window.Click(hwnd, L"btn_close");
    driver.WaitIdle();
    ui.Call([this] { login.reset(); });
  }

  void Open() {
    // Made by a call the test waits for: until its window exists the thread owns none, and
    // the idle wait takes a thread without windows that is slow to make one for settled.
    ui.Call([this] {
      // The window fills user when a login succeeds, and the tests read it afterwards.
      login = std::make_unique<CLoginWnd>(user);
      login->Create(nullptr, L"vovivi-登录",
                    WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                    WS_EX_WINDOWEDGE, 0, 0, 0, 0);
      login->CenterWindow();
    });
    // ShowModal blocks until the window ends, so it is posted. Result stays -1 while the window is
    // open.
    ui.Post([this] { result = static_cast<int>(login->ShowModal()); });
    ASSERT_TRUE(driver.WaitIdle());
    hwnd = login->GetHWND();
    ASSERT_NE(hwnd, nullptr);
  }

  // Reads a login setting back from the config file.
  static std::wstring Stored(LPCWSTR key) { return CommonTools::read_login_config(key); }

  OnlineUserInfo user;
  std::unique_ptr<CLoginWnd> login;
  HWND hwnd = nullptr;
  std::atomic<int> result{-1};
  LoginWindowDriver window{driver};
};

// Accounts lets the test platform check the account itself. Scripted makes it answer with the
// case's text. PlatformGone points the base address at a URL that refuses connections.
enum class Reply { Accounts, Scripted, PlatformGone };

struct ReplyCase {
  const char* what;
  Reply reply;
  std::string scripted;  // UTF-8, as the platform sends it
  std::wstring password;
  std::wstring tip;      // "tip_check" afterwards; the window stays open unless it is empty
  bool tooltip;          // the tip is its tooltip too
  int result;            // -1 still open
};

std::ostream& operator<<(std::ostream& out, const ReplyCase& c) { return out << c.what; }

class LoginReplies : public LoginWindow, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(LoginReplies, ShowWhatThePlatformSaid) {
  const ReplyCase& c = GetParam();
  if (c.reply == Reply::Scripted) platform.set_login_reply(c.scripted);
  if (c.reply == Reply::PlatformGone) session().m_strBaseAddr.Set(startuptest::RefusingBaseUrl());
  Open();
  window.LogIn(hwnd, L"u1", c.password);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), c.result);
  // A successful login closes the window with 1; the checks after the return apply to the refusals
  // only.
  if (c.result == 1) {
    EXPECT_EQ(user.strUserID, "u1");
    EXPECT_EQ(user.strPassword, "pw1");  // the typed password, kept with the user
    // dTE is the stored form that StoredAccounts reads back as u1.
    EXPECT_EQ(Stored(L"Secret_ID"), L"dTE");
    EXPECT_EQ(Stored(L"Secret_PWD"), L"");  // "remember" was not checked
    return;
  }
  // A refusal keeps the window open with the tip showing and stores no account.
  EXPECT_TRUE(window.Visible(hwnd, L"tip_check"));
  EXPECT_EQ(window.Text(hwnd, L"tip_check"), c.tip);
  EXPECT_EQ(window.Tooltip(hwnd, L"tip_check"), c.tooltip ? c.tip : L"");
  EXPECT_EQ(Stored(L"Secret_ID"), L"");
}

// A leading 1, with or without text after the bar, gives the tip of a refused token. A 0 with 41
// bytes of text is taken as an unknown account. A reply without a bar is shown as it came, tooltip
// included. Names come from the index.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginReplies,
    ::testing::Values(
        ReplyCase{"a token the platform accepts", Reply::Accounts, "", L"pw1", L"", false, 1},
        ReplyCase{"a token the platform refuses", Reply::Scripted, "1|no-such-token", L"pw1", L"验证失败", false, -1},
        ReplyCase{"a wrong password", Reply::Accounts, "", L"wrong", L"账号或密码错误", true, -1},
        ReplyCase{"a text of 41 bytes", Reply::Scripted, "0|" + std::string(41, 'x'), L"pw1", L"账号不存在", false,
                  -1},
        ReplyCase{"a reply without a bar", Reply::Scripted, "abc", L"pw1", L"abc", true, -1},
        ReplyCase{"a bare 1", Reply::Scripted, "1", L"pw1", L"验证失败", false, -1},
        ReplyCase{"no reply: the platform is gone", Reply::PlatformGone, "", L"pw1", L"登录失败，请检查网络后重试!", true,
                  -1}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(LoginWindow, AnUnknownAccountIsToldApart) {
  Open();
  // Typing into either field hides the verdict again.
  for (const wchar_t* field : {L"user_pwd", L"user_id"}) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(field));
    window.LogIn(hwnd, L"nobody", L"pw");
    EXPECT_EQ(window.Text(hwnd, L"tip_check"), L"账号不存在");
    ASSERT_TRUE(window.Visible(hwnd, L"tip_check"));
    window.Click(hwnd, field);
    // Types one character into the field just clicked.
    driver.Commit(L"x");
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_FALSE(window.Visible(hwnd, L"tip_check"));
  }
}

// The close button ends with 2, destroys the window, leaves user empty and stores no account.
TEST_F(LoginWindow, TheCloseButtonEndsWithTwoAndKeepsNothing) {
  Open();
  window.Type(hwnd, L"user_id", L"u1");
  window.Type(hwnd, L"user_pwd", L"pw1");
  window.Click(hwnd, L"btn_close");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 2);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(user.strUserID, "");
  EXPECT_EQ(Stored(L"Secret_ID"), L"");
}

TEST_F(LoginWindow, RemembersThePasswordOnlyWhenAsked) {
  Open();
  // Ticked before logging in, so both the account and the password are stored.
  window.Tick(hwnd, L"remember_pwd", true);
  window.LogIn(hwnd, L"u1", L"pw1");
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(result.load(), 1);
  EXPECT_EQ(Stored(L"Secret_ID"), L"dTE");
  // cHcx is the stored form that StoredAccounts reads back as pw1.
  EXPECT_EQ(Stored(L"Secret_PWD"), L"cHcx");

  // The next login without "remember" clears it.
  Open();
  // The second window reads both values back: the box is ticked and the password filled in.
  EXPECT_TRUE(window.Checked(hwnd, L"remember_pwd"));
  EXPECT_EQ(window.Text(hwnd, L"user_pwd"), L"pw1");
  window.Tick(hwnd, L"remember_pwd", false);
  // The fields are already filled, so a click on the login button is enough.
  window.Click(hwnd, L"btn_login");
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(result.load(), 1);
  EXPECT_EQ(Stored(L"Secret_PWD"), L"");
}

// "Config.ini" keeps the remembered password: it is the owner's alone, whether the login
// makes it or finds it left readable by others.
TEST_F(LoginWindow, TheFileKeepingThePasswordIsTheOwnersAlone) {
  namespace fs = std::filesystem;
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a file readable by others" : "no file yet");
    startuptest::RemoveConfig();
    if (existing) {
      // Made in advance and left readable by group and others.
      std::ofstream(startuptest::ConfigFile()) << "[SystemSetting]\r\nPictureSavePath=/tmp\r\n";
      fs::permissions(startuptest::ConfigFile(), fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read | fs::perms::others_read);
    }
    Open();
    window.Click(hwnd, L"remember_pwd");
    window.LogIn(hwnd, L"u1", L"pw1");
    ASSERT_TRUE(driver.WaitIdle());
    ASSERT_EQ(result.load(), 1);
    ASSERT_EQ(Stored(L"Secret_PWD"), L"cHcx");
    // Either way, the login leaves the file readable and writable by its owner alone.
    EXPECT_EQ(fs::status(startuptest::ConfigFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Ends the round: the window is destroyed, hwnd is cleared so the destructor clicks nothing,
    // and result is reset for the next Open.
    ui.Call([this] { login.reset(); });
    hwnd = nullptr;
    result = -1;
  }
}

// Holds what "Config.ini" contains and what the window must show from it; remember is the expected
// state of the box.
struct StoredCase {
  const char* what;
  std::wstring id, pwd;  // as "Config.ini" holds them
  std::wstring account, password;
  bool remember;
};

std::ostream& operator<<(std::ostream& out, const StoredCase& c) { return out << c.what; }

class StoredAccounts : public LoginWindow, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredAccounts, FillTheFields) {
  const StoredCase& c = GetParam();
  CommonTools::write_config(L"LoginInfo", L"Secret_ID", c.id.c_str());
  CommonTools::write_config(L"LoginInfo", L"Secret_PWD", c.pwd.c_str());
  Open();
  EXPECT_EQ(window.Text(hwnd, L"user_id"), c.account);
  EXPECT_EQ(window.Text(hwnd, L"user_pwd"), c.password);
  EXPECT_EQ(window.Checked(hwnd, L"remember_pwd"), c.remember);
}

// The box is ticked only when both an account and a password come out. A value that does not
// decode shows as empty.
INSTANTIATE_TEST_SUITE_P(
    Config, StoredAccounts,
    ::testing::Values(StoredCase{"both remembered", L"dTE", L"cHcx", L"u1", L"pw1", true},
                      StoredCase{"no password", L"dTE", L"", L"u1", L"", false},
                      StoredCase{"a Chinese account", L"1cXI/Q", L"cHcx", L"张三", L"pw1", true},
                      StoredCase{"neither decodes", L"@@@", L"###", L"", L"", false},
                      StoredCase{"only the password decodes", L"@@@", L"cHcx", L"", L"pw1", false},
                      StoredCase{"nothing stored", L"", L"", L"", L"", false}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(LoginWindow, TypingANewAccountClearsARememberedPassword) {
  CommonTools::write_config(L"LoginInfo", L"Secret_ID", L"dTE");
  CommonTools::write_config(L"LoginInfo", L"Secret_PWD", L"cHcx");
  Open();
  ASSERT_EQ(window.Text(hwnd, L"user_pwd"), L"pw1");
  window.Click(hwnd, L"user_id");
  // One character typed into the account field empties the remembered password.
  driver.Commit(L"2");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(window.Text(hwnd, L"user_pwd"), L"");
}

TEST_F(LoginWindow, FramesFollowTheFocusAndTheEmptyFields) {
  Open();
  window.Click(hwnd, L"user_id");
  // The focused field's frame is lit and the other is plain.
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_id"), L"file='LoginWnd/账号-hover.png'");
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_pwd"), L"file='LoginWnd/密码-normal.png'");
  window.Click(hwnd, L"user_pwd");
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_pwd"), L"file='LoginWnd/密码-hover.png'");
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_id"), L"file='LoginWnd/账号-normal.png'");

  // With both fields empty, only the account's hint shows and its frame turns to the error image.
  window.LogIn(hwnd, L"", L"");
  EXPECT_TRUE(window.Visible(hwnd, L"tip_id"));
  EXPECT_FALSE(window.Visible(hwnd, L"tip_pwd"));
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_id"), L"file='LoginWnd/账号-error.png'");
  // With the account filled in, the password's hint takes over.
  window.LogIn(hwnd, L"u1", L"");
  EXPECT_FALSE(window.Visible(hwnd, L"tip_id"));
  EXPECT_TRUE(window.Visible(hwnd, L"tip_pwd"));
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_pwd"), L"file='LoginWnd/密码-error.png'");
  EXPECT_EQ(result.load(), -1);
}

// The window gives the focus to the account's frame, which takes no text: what the user
// types the moment the window opens, without a click, is the login all the same.
TEST_F(LoginWindow, TakesTheLoginTypedWithoutAClick) {
  Open();
  // The account's frame holds the focus from the start.
  EXPECT_EQ(window.Frame(hwnd, L"conn_user_id"), L"file='LoginWnd/账号-hover.png'");
  driver.Commit(L"u1");
  // Tab moves to the password edit, and Enter then logs in.
  driver.Tap(VK_TAB);
  driver.Commit(L"pw1");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(window.Text(hwnd, L"user_id"), L"u1");
  EXPECT_EQ(window.Text(hwnd, L"user_pwd"), L"pw1");
  driver.Tap(VK_RETURN);
  window.AwaitAnswers();
  EXPECT_EQ(result.load(), 1);
}

// A click on a frame's icon, beside its edit, puts the caret into that edit.
TEST_F(LoginWindow, AClickOnAFramesIconTypesIntoItsEdit) {
  // The password's frame comes first. Since the account frame is lit from the start, that step is
  // the one that shows the focus moving.
  const struct {
    const wchar_t* frame;
    const wchar_t* edit;
    const wchar_t* lit;
  } frames[] = {
      {L"conn_user_pwd", L"user_pwd", L"file='LoginWnd/密码-hover.png'"},
      {L"conn_user_id", L"user_id", L"file='LoginWnd/账号-hover.png'"},
  };
  Open();
  for (const auto& f : frames) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(f.frame));
    const RECT frame = window.Place(hwnd, f.frame);
    // The point is 20 pixels into the frame, halfway down. For a frame from (30, 100) to (230,
    // 140), that is (50, 120) in client coordinates, which is then turned into screen coordinates
    // for the click.
    POINT icon = {frame.left + 20, (frame.top + frame.bottom) / 2};
    ::ClientToScreen(hwnd, &icon);
    driver.Click(icon.x, icon.y);
    driver.Commit(L"xy");
    ASSERT_TRUE(driver.WaitIdle());
    // The text lands here only if the click moved the caret into this edit.
    EXPECT_EQ(window.Text(hwnd, f.edit), L"xy");
    EXPECT_EQ(window.Frame(hwnd, f.frame), f.lit);
  }
}

// Each hint shows in room kept for it: the login button stays where a second click lands.
TEST_F(LoginWindow, TheHintsMoveNothing) {
  Open();
  const auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  // Places taken before any hint shows, compared after each step.
  const RECT button = window.Place(hwnd, L"btn_login");
  const RECT remember = window.Place(hwnd, L"remember_pwd");
  // Empty fields bring the account hint, an account alone brings the password hint, and a wrong
  // password brings the platform's verdict.
  const struct {
    const wchar_t* account;
    const wchar_t* password;
    const wchar_t* hint;
  } steps[] = {
      {L"", L"", L"tip_id"},
      {L"u1", L"", L"tip_pwd"},
      {L"u1", L"wrong", L"tip_check"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(step.hint));
    window.LogIn(hwnd, step.account, step.password);
    ASSERT_TRUE(driver.WaitIdle());
    ASSERT_TRUE(window.Visible(hwnd, step.hint));
    EXPECT_TRUE(same(window.Place(hwnd, L"btn_login"), button));
    EXPECT_TRUE(same(window.Place(hwnd, L"remember_pwd"), remember));
  }
  // None of the three attempts logs in.
  EXPECT_EQ(result.load(), -1);
}

TEST_F(LoginWindow, EnterInEitherFieldLogsIn) {
  for (const wchar_t* field : {L"user_id", L"user_pwd"}) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(field));
    Open();
    window.Type(hwnd, L"user_id", L"u1");
    window.Type(hwnd, L"user_pwd", L"pw1");
    window.Click(hwnd, field);
    // Enter is pressed with the focus in this field.
    driver.Tap(VK_RETURN);
    window.AwaitAnswers();
    EXPECT_EQ(result.load(), 1);
    // Ends the round: the window is destroyed, hwnd is cleared and result is reset for the next
    // Open.
    ui.Call([this] { login.reset(); });
    hwnd = nullptr;
    result = -1;
  }
}

TEST_F(LoginWindow, TheForgottenPasswordLinkOpensThePlatformPage) {
  std::wstring opened;
  // The hook records the verb, file and show value without starting anything. 42 is above 32,
  // which ShellExecute callers take as success.
  platform::SetShellExecuteHook([&](const std::wstring& verb, const std::wstring& file, const std::wstring&,
                                    const std::wstring&, int show) -> INT_PTR {
    opened = verb + L" " + file + L" " + std::to_wstring(show);
    return 42;
  });
  Open();
  window.Click(hwnd, L"forget_pwd");
  // Cleared right after the click, since the hook refers to the local opened.
  platform::SetShellExecuteHook(nullptr);
  // The page lies under the platform's base URL, and 1 is the value of SW_SHOWNORMAL.
  EXPECT_EQ(opened, L"open " + CommonTools::string_to_wstring(patrol.base_url()) +
                        L"UserMgr/Login/GetPwdBack/CheckUserID.aspx 1");
}

TEST_F(LoginWindow, CarriesTheProgramIconAndStaysOnTop) {
  Open();
  // This is the headless backend's record of the window's surface.
  const auto surface = platform::headless::HeadlessBackend::Instance()->Surface(hwnd);
  ASSERT_TRUE(surface.has_value());
  // The window stays on top and carries a 32 by 32 big icon and a 16 by 16 small one.
  EXPECT_TRUE(surface->topmost);
  EXPECT_EQ(surface->bigIcon.cx, 32);
  EXPECT_EQ(surface->bigIcon.cy, 32);
  EXPECT_EQ(surface->smallIcon.cx, 16);
  EXPECT_EQ(surface->smallIcon.cy, 16);
}

}  // namespace
