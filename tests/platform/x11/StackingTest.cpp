// The window the user sees on top is the one that takes the click, with and without a
// window manager: an alarm raised from another thread over the main window and a topmost
// toast, and the main window clicked while the alarm shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "testing/driver/GuiThread.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/x11/SmokeWindow.h"

namespace {

using platform::headless::GuiThread;
using x11test::Logged;
using x11test::MessageLog;
using x11test::SmokeSpec;
using x11test::SmokeWindow;
using x11test::TestDisplay;

const RECT kMainRect{100, 100, 900, 700};
const RECT kAlarmRect{300, 200, 700, 500};
const RECT kToastRect{420, 560, 580, 600};
const POINT kAlarmBody{340, 240};  // inside the alarm, outside the toast
const COLORREF kMainColour = RGB(200, 200, 200);
const COLORREF kAlarmColour = RGB(220, 40, 40);
const uint32_t kAlarmPixel = 0xDC2828;

bool Has(const std::vector<Logged>& entries, HWND hwnd, UINT message) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Logged& e) { return e.hwnd == hwnd && e.message == message; });
}

// The program's main window on one thread, the broker's alarm on another, as the client has
// them; a toast of the main thread's, topmost, as the toast is.
class Stacking : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.ok()); }

  // `fillsTheScreen`: sized to the whole screen, as the program's frame on a work area with no panel.
  void ShowMain(bool fillsTheScreen = false) {
    ui.Call([&] {
      SmokeSpec m;
      m.rect = fillsTheScreen ? RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)} : kMainRect;
      m.colour = kMainColour;
      m.log = &mainLog;
      main = SmokeWindow::Show(m, SW_SHOW);
    });
    ASSERT_TRUE(TestDisplay::FlushBackend());
    ASSERT_TRUE(display.WaitForPixel(150, 150, 0xC8C8C8)) << "the main window shows";
  }

  // `activate`: shown with the activation, as the toast used to be.
  void ShowToast(bool activate) {
    ui.Call([&] {
      SmokeSpec t;
      t.rect = kToastRect;
      t.exStyle = WS_EX_TOPMOST;
      t.colour = RGB(0, 0, 0);
      toast = SmokeWindow::ShowOfOneOpacity(t, 150, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    });
    ASSERT_TRUE(TestDisplay::FlushBackend());
  }

  void ShowAlarm(DWORD exStyle = 0) {
    broker = std::make_unique<GuiThread>();
    broker->Call([&] {
      SmokeSpec a;
      a.rect = kAlarmRect;
      a.exStyle = exStyle;
      a.colour = kAlarmColour;
      a.log = &alarmLog;
      a.title = L"alarm";
      alarm = SmokeWindow::Show(a, SW_SHOWNORMAL);
    });
    ASSERT_TRUE(TestDisplay::FlushBackend());
  }

  // The alarm is on the screen and a click on its body reaches it, not the main window.
  void ExpectAlarmOnTopAndAnswering(const char* when) {
    EXPECT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel)) << "the alarm shows " << when;
    alarmLog.Clear();
    mainLog.Clear();
    display.Click(kAlarmBody.x, kAlarmBody.y);
    EXPECT_TRUE(alarmLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, alarm, WM_LBUTTONUP); }))
        << "the click on the alarm reaches it " << when;
    EXPECT_FALSE(Has(mainLog.Entries(), main, WM_LBUTTONDOWN)) << "and not the main window underneath " << when;
  }

  TestDisplay display;
  // The logs outlive the threads, whose windows log until they go.
  MessageLog mainLog, alarmLog;
  GuiThread ui;
  std::unique_ptr<GuiThread> broker;
  HWND main = nullptr, toast = nullptr, alarm = nullptr;
};

TEST_F(Stacking, AlarmFromAnotherThreadComesAboveTheMainWindowAndAToast) {
  ShowMain();
  ShowToast(true);
  ShowAlarm();
  ExpectAlarmOnTopAndAnswering("over the main window and a toast");
  display.SaveScreen("alarm-over-toast");
}

TEST_F(Stacking, AlarmAloneComesAboveTheMainWindow) {
  ShowMain();
  ShowAlarm();
  ExpectAlarmOnTopAndAnswering("over the main window");
}

TEST_F(Stacking, ClickOnTheMainWindowLeavesTheAlarmWhereTheServerPutsIt) {
  ShowMain();
  ShowAlarm();
  ASSERT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel));
  // A click on the main window beside the alarm: whatever the desktop does with the
  // stacking, what shows is what takes the next click.
  display.Click(150, 650);
  ASSERT_TRUE(mainLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, main, WM_LBUTTONUP); }));
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const bool alarmShows = display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel, 0, 2000);
  alarmLog.Clear();
  mainLog.Clear();
  display.Click(kAlarmBody.x, kAlarmBody.y);
  if (alarmShows) {
    EXPECT_TRUE(alarmLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, alarm, WM_LBUTTONUP); }))
        << "the alarm shows, so it takes the click";
  } else {
    EXPECT_TRUE(mainLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, main, WM_LBUTTONUP); }))
        << "the main window shows, so it takes the click";
  }
  // The program raising the alarm again brings it back on top, on every desktop.
  broker->Call([&] { SetForegroundWindow(alarm); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ExpectAlarmOnTopAndAnswering("raised again by the program");
}

}  // namespace

// A topmost alarm stays above the main window the user clicks, however the main window
// is sized and however often the alarm was shown: a window manager stacks a window that
// fills the screen without a frame of its own above everything while it has the focus,
// and forgets a window's state when the window is hidden.
struct TopmostCase {
  const char* name;
  bool mainFillsTheScreen;  // as the program's frame, sized to a work area with no panel
  bool alarmShownAgain;     // hidden and shown again before the click
};

void PrintTo(const TopmostCase& c, std::ostream* out) { *out << c.name; }

class TopmostStacking : public Stacking, public ::testing::WithParamInterface<TopmostCase> {
 protected:
  void ShowTopmostAlarm() {
    ShowAlarm(WS_EX_TOPMOST);
    ASSERT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel)) << "the alarm shows";
  }
};

TEST_P(TopmostStacking, AClickOnTheMainWindowLeavesTheTopmostAlarmAboveIt) {
  const TopmostCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowMain(c.mainFillsTheScreen));
  ShowTopmostAlarm();
  if (c.alarmShownAgain) {
    broker->Call([&] { ShowWindow(alarm, SW_HIDE); });
    ASSERT_TRUE(TestDisplay::FlushBackend());
    ASSERT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, 0xC8C8C8)) << "the alarm went";
    broker->Call([&] { ShowWindow(alarm, SW_SHOWNORMAL); });
    ASSERT_TRUE(TestDisplay::FlushBackend());
  }
  display.Click(150, 650);
  // The window manager stacks the window it gives the focus to: the alarm is judged after.
  ASSERT_TRUE(mainLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, main, WM_LBUTTONUP); }));
  ASSERT_TRUE(mainLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, main, WM_SETFOCUS); }));
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ExpectAlarmOnTopAndAnswering(c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopmostStacking,
                         ::testing::Values(TopmostCase{"over a main window of the screen's size", true, false},
                                           TopmostCase{"shown again", false, true},
                                           TopmostCase{"shown again over a main window of the screen's size", true, true}),
                         [](const ::testing::TestParamInfo<TopmostCase>& info) {
                           return std::string(info.param.mainFillsTheScreen ? "ScreenSizedMain" : "SmallMain") +
                                  (info.param.alarmShownAgain ? "AlarmShownAgain" : "AlarmShownOnce");
                         });
