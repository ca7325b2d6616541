// The program's first windows take what the user types the moment they show, without a
// click, on a real X display without a window manager and under openbox: the first-run
// address dialog and the login window, each started afresh a few times (the keyboard's
// way to a new window is a race the window manager may lose), keys sent through XTest as
// soon as the window shows on the screen. The login window focuses its account's frame, and
// the frame hands the keyboard on to the account field inside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CommonTools/text/Conversions.h"
#include "testing/x11/TestDisplay.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tests/journeys/x11/FocusedWindow.h"

// The keysyms' names alone (no Xlib declarations, whose macros clash with ours).
#include <X11/keysym.h>

namespace journeys {
namespace {

using x11test::TestDisplay;

const int kStarts = 4;

struct FirstWindow {
  const char* name;
  bool firstRun;            // no settings: the address dialog comes first
  const wchar_t* window;    // its class
  const wchar_t* edit;      // the field that holds the keyboard as it opens
  const wchar_t* close;     // its close button
  const wchar_t* told;      // what the program says as it ends after the close; null for nothing
};

void PrintTo(const FirstWindow& w, std::ostream* os) { *os << w.name; }

// The program started a second time from the desktop, as its own process with this
// one's display and instance count; killed if a failed step leaves it running.
class SecondStart {
 public:
  SecondStart() {
    char* argv[] = {const_cast<char*>(PATROL_CLIENT), nullptr};
    if (posix_spawn(&pid_, PATROL_CLIENT, nullptr, nullptr, argv, environ) != 0) pid_ = 0;
  }
  ~SecondStart() {
    if (pid_ <= 0 || ended_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  SecondStart(const SecondStart&) = delete;
  SecondStart& operator=(const SecondStart&) = delete;

  bool started() const { return pid_ > 0; }
  bool Ended() {
    if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }
  bool EndedWithZero() const { return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

 private:
  pid_t pid_ = 0;
  int status_ = 0;
  bool ended_ = false;
};

// The window is mapped and shows what it drew: a person types at the sight of the window,
// which an unpainted window (black, as the screen under it) is not yet. Read through the
// test's own connection: a new one opened while the program's web engine starts GTK, which
// holds the server for a moment, would wait for the server holding Xlib's lock that GTK
// needs, and neither would go on.
bool WaitUntilShown(TestDisplay& display, HWND window) {
  const unsigned long native = TestDisplay::NativeWindow(window);
  RECT area{};
  ::GetWindowRect(window, &area);
  return TestDisplay::WaitUntil([&] {
    if (!display.Viewable(native)) return false;
    const uint32_t pixel = display.WindowPixel(native, (area.right - area.left) / 2, (area.bottom - area.top) / 2);
    return pixel != 0 && pixel != 0xFFFFFFFF;
  });
}

class FirstWindows : public JourneyWorld, public ::testing::WithParamInterface<FirstWindow> {
 protected:
  // A fresh start with the address set and no account remembered: the login window once
  // it shows; null and a failure when it never does.
  HWND StartAtTheLoginWindow() {
    RemoveSettings();
    WriteSettings();
    StartProgram();
    const HWND login = user.Window(L"LoginWnd");
    if (login == nullptr) return nullptr;
    if (WaitUntilShown(display, login)) return login;
    ADD_FAILURE() << "the login window never showed";
    return nullptr;
  }

  TestDisplay display;
};

TEST_P(FirstWindows, TakeTheKeysTypedTheMomentTheyShow) {
  ASSERT_TRUE(display.ok());
  const FirstWindow& first = GetParam();
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // No account remembered by an earlier start: the field holds what is typed alone.
    RemoveSettings();
    if (!first.firstRun) WriteSettings();
    StartProgram();
    const HWND window = user.Window(first.window);
    ASSERT_NE(window, nullptr);
    const unsigned long native = TestDisplay::NativeWindow(window);
    ASSERT_TRUE(WaitUntilShown(display, window)) << "the window never showed";
    for (unsigned long key : {XK_x, XK_g, XK_0, XK_1}) display.Chord({key});
    if (!user.WaitFor("the typed text", [&] { return user.Text(window, first.edit) == L"xg01"; })) {
      display.SaveScreen(std::string(first.name) + "-typing-lost");
      ADD_FAILURE() << "the field holds \"" << CommonTools::wstring_to_string(user.Text(window, first.edit))
                    << "\"; the X focus is on " << display.CurrentFocus() << ", the window is " << native;
    }
    user.Click(window, first.close);
    if (first.told != nullptr) {
      EXPECT_EQ(user.Answer(), first.told);
    }
    ASSERT_TRUE(user.WaitFor("the program to end", [this] { return ProgramEnded(); }));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FirstWindows,
    // Without an address the program says so before it ends.
    ::testing::Values(FirstWindow{"address", true, L"InputQVBaseAddrWndUI", L"QVBaseAddrEdit", L"closebtn", L"基础平台登陆失败"},
                      FirstWindow{"login", false, L"LoginWnd", L"user_id", L"btn_close", nullptr}),
    [](const ::testing::TestParamInfo<FirstWindow>& info) { return std::string(info.param.name); });

// The whole login typed the moment the window shows: account, Tab, password, Return. Each
// start logs out again, so the next finds nobody logged in, and begins without the
// account the last one remembered.
TEST_F(FirstWindows, TheLoginTypedTheMomentTheWindowShowsLogsIn) {
  ASSERT_TRUE(display.ok());
  const std::string password = CommonTools::wstring_to_string(kAdminPassword);
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    const HWND login = StartAtTheLoginWindow();
    ASSERT_NE(login, nullptr);
    for (char ch : std::string(kAdmin)) display.Chord({static_cast<unsigned long>(ch)});
    display.Chord({XK_Tab});
    for (char ch : password) display.Chord({static_cast<unsigned long>(ch)});
    display.Chord({XK_Return});
    if (!user.WaitFor("the main frame", [] { return ::FindWindowW(L"CMainFrameWnd", nullptr) != nullptr; })) {
      display.SaveScreen("login-typing-lost");
      ADD_FAILURE() << "no login; the account field holds \""
                    << (::IsWindow(login) ? CommonTools::wstring_to_string(user.Text(login, L"user_id")) : "")
                    << "\"";
      user.Click(login, L"btn_close");
      ASSERT_TRUE(user.WaitFor("the program to end", [this] { return ProgramEnded(); }));
      continue;
    }
    const HWND frame = MainFrame();
    // The login window and the busy window of the start-up have gone: the keyboard is
    // on the main window, never left on the screen's root.
    const unsigned long top = display.TopLevelOf(TestDisplay::NativeWindow(frame));
    EXPECT_TRUE(TestDisplay::WaitUntil([&] { return display.TopLevelOf(display.CurrentFocus()) == top; }))
        << "the keyboard is on \"" << FocusedWindow::Read().title << "\" (" << display.CurrentFocus()
        << "), not the main window";
    user.Click(frame, L"btn_logout");
    EXPECT_EQ(user.Answer(L"yes"), L"您确定要退出当前账号重新登录吗？");
    ASSERT_TRUE(user.WaitFor("the program to end after the logout", [this] { return ProgramEnded(); }));
  }
}

// The program started again while its login window waits: the second start finds no
// main window to bring forward and says so in a box of its own, over the login window.
// Once the box is answered with Return, the rest of the account typed without a click
// lands where the first letters went (without a window manager the keyboard used to fall
// to the screen's root as the box went, and the login window took nothing more).
TEST_F(FirstWindows, TheLoginTakesTheKeysAgainOnceTheSecondStartsBoxIsAnswered) {
  ASSERT_TRUE(display.ok());
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    const HWND login = StartAtTheLoginWindow();
    ASSERT_NE(login, nullptr);
    const unsigned long native = TestDisplay::NativeWindow(login);
    for (unsigned long key : {XK_x, XK_g}) display.Chord({key});
    ASSERT_TRUE(user.WaitFor("the first letters", [&] { return user.Text(login, L"user_id") == L"xg"; }));

    SecondStart second;
    ASSERT_TRUE(second.started());
    const unsigned long loginTop = display.TopLevelOf(native);
    const auto boxHasTheKeyboard = [&] {
      const unsigned long focus = display.CurrentFocus();
      return focus > 1 && display.TopLevelOf(focus) != loginTop && display.Viewable(focus);
    };
    if (!TestDisplay::WaitUntil(boxHasTheKeyboard)) {
      display.SaveScreen("second-start-box-unfocused");
      FAIL() << "the second start's box never took the keyboard; it is on \"" << FocusedWindow::Read().title << "\"";
    }
    display.Chord({XK_Return});
    ASSERT_TRUE(TestDisplay::WaitUntil([&] { return second.Ended(); })) << "the box's Return did not end the second start";
    EXPECT_TRUE(second.EndedWithZero());

    const bool back = TestDisplay::WaitUntil(
        [&] { return display.TopLevelOf(display.CurrentFocus()) == display.TopLevelOf(native); });
    for (unsigned long key : {XK_0, XK_1}) display.Chord({key});
    if (!user.WaitFor("the rest of the account", [&] { return user.Text(login, L"user_id") == L"xg01"; })) {
      display.SaveScreen("second-start-typing-lost");
      ADD_FAILURE() << "the account field holds \"" << CommonTools::wstring_to_string(user.Text(login, L"user_id"))
                    << "\"; the keyboard is on \"" << FocusedWindow::Read().title << "\" (" << display.CurrentFocus()
                    << "), the login window is " << native;
    }
    EXPECT_TRUE(back) << "the keyboard is on \"" << FocusedWindow::Read().title << "\", not the login window";
    user.Click(login, L"btn_close");
    ASSERT_TRUE(user.WaitFor("the program to end", [this] { return ProgramEnded(); }));
  }
}

}  // namespace
}  // namespace journeys
