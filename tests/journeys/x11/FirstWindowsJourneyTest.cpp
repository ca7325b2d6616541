// The program's first windows take what the user types the moment they show, without a
// click, on a real X display without a window manager and under openbox: the first-run
// address dialog and the login window, each started afresh a few times (the keyboard's
// way to a new window is a race the window manager may lose), keys sent through XTest as
// soon as the server maps the window. The login window opens with its account frame
// focused rather than the field in it, so there the keyboard is all that is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonTools/text/Conversions.h"
#include "testing/x11/TestDisplay.h"
#include "tests/journeys/support/JourneyWorld.h"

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
  const wchar_t* edit;      // the field that holds the keyboard as it opens; null for none
  const wchar_t* close;     // its close button
};

void PrintTo(const FirstWindow& w, std::ostream* os) { *os << w.name; }

class FirstWindows : public JourneyWorld, public ::testing::WithParamInterface<FirstWindow> {
 protected:
  TestDisplay display;
};

TEST_P(FirstWindows, TakeTheKeysTypedTheMomentTheyShow) {
  ASSERT_TRUE(display.ok());
  const FirstWindow& first = GetParam();
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    if (first.firstRun) RemoveSettings();
    StartProgram();
    const HWND window = user.Window(first.window);
    ASSERT_NE(window, nullptr);
    const unsigned long native = TestDisplay::NativeWindow(window);
    ASSERT_TRUE(TestDisplay::WaitUntil([&] { return display.Viewable(native); })) << "the window never mapped";
    if (first.edit == nullptr) {
      const bool focused = TestDisplay::WaitUntil([&] { return display.CurrentFocus() == native; }, 500);
      if (!focused) display.SaveScreen(std::string(first.name) + "-keyboard-elsewhere");
      EXPECT_TRUE(focused) << "the X focus is on " << display.CurrentFocus() << ", the window is " << native;
      user.Click(window, first.close);
      ASSERT_TRUE(user.WaitFor("the program to end", [this] { return ProgramEnded(); }));
      continue;
    }
    for (unsigned long key : {XK_x, XK_g, XK_0, XK_1}) display.Chord({key});
    if (!user.WaitFor("the typed text", [&] { return user.Text(window, first.edit) == L"xg01"; })) {
      display.SaveScreen(std::string(first.name) + "-typing-lost");
      ADD_FAILURE() << "the field holds \"" << CommonTools::wstring_to_string(user.Text(window, first.edit))
                    << "\"; the X focus is on " << display.CurrentFocus() << ", the window is " << native;
    }
    user.Click(window, first.close);
    // Without an address the program says so before it ends.
    EXPECT_EQ(user.Answer(), L"基础平台登陆失败");
    ASSERT_TRUE(user.WaitFor("the program to end", [this] { return ProgramEnded(); }));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FirstWindows,
    ::testing::Values(FirstWindow{"address", true, L"InputQVBaseAddrWndUI", L"QVBaseAddrEdit", L"closebtn"},
                      FirstWindow{"login", false, L"LoginWnd", nullptr, L"btn_close"}),
    [](const ::testing::TestParamInfo<FirstWindow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
