// The window the user sees on top is the one that takes the click, with and without a
// window manager: an alarm raised from another thread over the main window and a topmost
// toast, and the main window clicked while the alarm shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "platform/backend/x11/X11Backend.h"
#include "testing/driver/GuiThread.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/user/support/OwnerTooltip.h"
#include "tests/platform/x11/ScriptedWindowManager.h"
#include "tests/platform/x11/SmokeWindow.h"

namespace {

using platform::headless::GuiThread;
using platform::x11::X11Backend;
using x11test::Logged;
using x11test::MessageLog;
using x11test::ScriptedWindowManager;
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
  MessageLog mainLog, alarmLog, toastLog;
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
  // What shows is read once the screen agrees with the server's stacking: a compositor
  // draws the raised main window a frame or more late, and the stale alarm it still shows
  // meanwhile would not take the click.
  const unsigned long alarmTop = display.TopLevelOf(TestDisplay::NativeWindow(alarm));
  bool alarmShows = false;
  ASSERT_TRUE(TestDisplay::WaitUntil([&] {
    const bool onTop = display.TopLevelAt(kAlarmBody.x, kAlarmBody.y) == alarmTop;
    const bool painted = display.ScreenPixel(kAlarmBody.x, kAlarmBody.y) == kAlarmPixel;
    alarmShows = onTop;
    return onTop == painted;
  })) << "the screen shows the window the server has on top";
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
// and forgets a window's state when the window is hidden, also when it is hidden and
// shown again before the window manager has done with it.
enum class Reshow {
  Never,
  AfterItWent,  // hidden, gone from the screen, then shown again
  AtOnce,       // hidden and shown again many times, as fast as the program can
};

struct TopmostCase {
  const char* name;
  bool mainFillsTheScreen;  // as the program's frame, sized to a work area with no panel
  Reshow reshow;            // what happened to the alarm before the click
};

void PrintTo(const TopmostCase& c, std::ostream* out) { *out << c.name; }

const char* ReshowName(Reshow reshow) {
  switch (reshow) {
    case Reshow::Never: return "AlarmShownOnce";
    case Reshow::AfterItWent: return "AlarmShownAgain";
    case Reshow::AtOnce: return "AlarmShownAgainAtOnce";
  }
  return "";
}

class TopmostStacking : public Stacking, public ::testing::WithParamInterface<TopmostCase> {
 protected:
  void ShowTopmostAlarm() {
    ShowAlarm(WS_EX_TOPMOST);
    ASSERT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel)) << "the alarm shows";
  }

  // xcompmgr can miss the first drawing of a window unmapped and mapped again in a hurry,
  // and then shows the screen below it until the window draws again; a bare Xlib client
  // does the same. The program's part is a viewable alarm that drew itself: when the
  // composited screen lags behind that, the test tells the compositor once and goes on.
  void WaitForTheAlarmShownAgain() {
    const bool compositor = display.CompositorRunning();
    const int firstLook = compositor ? 5000 : TestDisplay::kPatienceMs;
    if (display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel, 0, firstLook)) return;
    ASSERT_TRUE(compositor) << "the alarm shows again";
    const unsigned long window = TestDisplay::NativeWindow(alarm);
    ASSERT_TRUE(display.Viewable(window)) << "the alarm is mapped again";
    const POINT origin = display.RootPosition(window);
    ASSERT_EQ(display.WindowPixel(window, kAlarmBody.x - origin.x, kAlarmBody.y - origin.y), kAlarmPixel)
        << "the alarm drew itself again";
    std::cout << "[ NOTE     ] the compositor missed the alarm's drawing; told again\n";
    display.Redamage(window);
    ASSERT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, kAlarmPixel)) << "the alarm shows again";
  }
};

TEST_P(TopmostStacking, AClickOnTheMainWindowLeavesTheTopmostAlarmAboveIt) {
  const TopmostCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowMain(c.mainFillsTheScreen));
  ShowTopmostAlarm();
  if (c.reshow == Reshow::AfterItWent) {
    broker->Call([&] { ShowWindow(alarm, SW_HIDE); });
    ASSERT_TRUE(TestDisplay::FlushBackend());
    ASSERT_TRUE(display.WaitForPixel(kAlarmBody.x, kAlarmBody.y, 0xC8C8C8)) << "the alarm went";
    broker->Call([&] { ShowWindow(alarm, SW_SHOWNORMAL); });
    ASSERT_TRUE(TestDisplay::FlushBackend());
  }
  if (c.reshow == Reshow::AtOnce) {
    // The window manager lets the window go and takes it again while it may still be
    // busy with the round before: some rounds in one batch, some a round trip apart,
    // some a little later.
    for (int round = 0; round < 12; ++round) {
      broker->Call([&] {
        ShowWindow(alarm, SW_HIDE);
        ShowWindow(alarm, SW_SHOWNORMAL);
      });
      if (round % 3 == 1) {
        ASSERT_TRUE(TestDisplay::FlushBackend());
      } else if (round % 3 == 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(round));
      }
    }
    ASSERT_TRUE(TestDisplay::FlushBackend());
    ASSERT_NO_FATAL_FAILURE(WaitForTheAlarmShownAgain());
  }
  display.Click(150, 650);
  // The window manager stacks the window it gives the focus to: the alarm is judged after.
  ASSERT_TRUE(mainLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, main, WM_LBUTTONUP); }));
  ASSERT_TRUE(mainLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, main, WM_SETFOCUS); }));
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ExpectAlarmOnTopAndAnswering(c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopmostStacking,
                         ::testing::Values(
                             TopmostCase{"over a main window of the screen's size", true, Reshow::Never},
                             TopmostCase{"shown again", false, Reshow::AfterItWent},
                             TopmostCase{"shown again over a main window of the screen's size", true, Reshow::AfterItWent},
                             TopmostCase{"hidden and shown again at once", false, Reshow::AtOnce},
                             TopmostCase{"hidden and shown again at once over a main window of the screen's size", true,
                                         Reshow::AtOnce}),
                         [](const ::testing::TestParamInfo<TopmostCase>& info) {
                           return std::string(info.param.mainFillsTheScreen ? "ScreenSizedMain" : "SmallMain") +
                                  ReshowName(info.param.reshow);
                         });

// A window manager can be a round behind a program that hides and shows its alarm in a
// hurry: it maps the alarm for the show before, so the show after finds it mapped and asks
// nothing, and only then carries out the hide between the two. The alarm, let go after the
// program showed it again, is asked for again, topmost as before.
TEST_F(Stacking, TopmostAlarmLetGoByAWindowManagerARoundBehindIsAskedForAgain) {
  auto wm = std::make_unique<ScriptedWindowManager>();
  if (!wm->ok()) GTEST_SKIP() << "another window manager holds this display";
  ASSERT_TRUE(TestDisplay::WaitUntil([] { return X11Backend::Instance()->WindowManagerPresent(); }));
  ShowAlarm(WS_EX_TOPMOST);
  const unsigned long window = TestDisplay::NativeWindow(alarm);
  ASSERT_TRUE(wm->WaitForMapRequest(window, TestDisplay::kPatienceMs)) << "the alarm asks to be mapped";

  broker->Call([&] { ShowWindow(alarm, SW_HIDE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  wm->Take(window);
  broker->Call([&] { ShowWindow(alarm, SW_SHOWNORMAL); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(wm->WaitForWithdraw(window, TestDisplay::kPatienceMs)) << "the program withdrew the alarm";
  wm->LetGo(window);

  ASSERT_TRUE(wm->WaitForMapRequest(window, TestDisplay::kPatienceMs))
      << "the program asks again for the alarm it shows";
  wm->Take(window);
  EXPECT_TRUE(wm->WaitForStateRequest(window, "_NET_WM_STATE_ABOVE", TestDisplay::kPatienceMs))
      << "and once it is held again, for it to be kept above, as before";
  const POINT inside{kAlarmBody.x - kAlarmRect.left, kAlarmBody.y - kAlarmRect.top};
  EXPECT_TRUE(TestDisplay::WaitUntil(
      [&] { return display.Viewable(window) && display.WindowPixel(window, inside.x, inside.y) == kAlarmPixel; }))
      << "the alarm shows";

  // The tests after this one find the display without a window manager, as it was.
  wm.reset();
  ASSERT_TRUE(TestDisplay::WaitUntil([] { return !X11Backend::Instance()->WindowManagerPresent(); }));
}

// A tip shows just above the window it tells about, in that window's band: the tip of the
// main window, or of a topmost toast the alarm came over, shows where its owner shows and
// under the topmost alarm where the two meet.
struct TipCase {
  const char* name;
  bool ownerIsTheToast;  // else the main window
};

void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

class TipUnderTheAlarm : public Stacking, public ::testing::WithParamInterface<TipCase> {};

const RECT kTipToastRect{200, 150, 420, 260};  // its lower right corner under the alarm
const POINT kTipPointer{250, 180};             // over the owner, beside the alarm
const uint32_t kTipPixel = 0xFFFFE1;

TEST_P(TipUnderTheAlarm, TheTipOfAWindowBelowTheAlarmStaysBelowIt) {
  const TipCase& c = GetParam();
  ShowMain();
  HWND owner = main;
  if (c.ownerIsTheToast) {
    ui.Call([&] {
      SmokeSpec t;
      t.rect = kTipToastRect;
      t.exStyle = WS_EX_TOPMOST;
      t.colour = RGB(40, 160, 40);
      t.log = &toastLog;
      toast = SmokeWindow::Create(t);
      ShowWindow(toast, SW_SHOWNOACTIVATE);
      UpdateWindow(toast);
    });
    ASSERT_TRUE(TestDisplay::FlushBackend());
    ASSERT_TRUE(display.WaitForPixel(kTipPointer.x, kTipPointer.y, 0x28A028)) << "the toast shows";
    owner = toast;
  }
  broker = std::make_unique<GuiThread>();
  broker->Call([&] {
    SmokeSpec a;
    a.rect = kAlarmRect;
    a.exStyle = WS_EX_TOPMOST;
    a.colour = kAlarmColour;
    a.log = &alarmLog;
    alarm = SmokeWindow::Create(a);
    ShowWindow(alarm, SW_SHOWNORMAL);
    UpdateWindow(alarm);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  // Where the tip will lie across the alarm's edge, the alarm shows first.
  const POINT overAlarm{kAlarmRect.left + 10, kTipPointer.y + 24};
  const POINT overOwner{kTipPointer.x + 3, kTipPointer.y + 24};
  ASSERT_TRUE(display.WaitForPixel(overAlarm.x, overAlarm.y, kAlarmPixel)) << "the alarm shows";

  display.MovePointer(kTipPointer.x, kTipPointer.y);
  ASSERT_TRUE(TestDisplay::WaitUntil([&] {
    POINT at{};
    GetCursorPos(&at);
    return at.x == kTipPointer.x && at.y == kTipPointer.y;
  }));
  HWND tip = nullptr;
  RECT tipRect{};
  ui.Call([&] {
    wchar_t text[] = L"the whole text of the message, longer than its owner shows";
    test::OwnerTooltip made = test::OwnerTooltip::Make(owner, text);
    tip = made.tip;
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, LPARAM(&made.info));
    GetWindowRect(tip, &tipRect);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(PtInRect(&tipRect, overAlarm) && PtInRect(&tipRect, overOwner)) << "the tip lies across the alarm's edge";
  EXPECT_TRUE(display.WaitForPixel(overOwner.x, overOwner.y, kTipPixel)) << "the tip shows over its owner, " << c.name;
  EXPECT_EQ(display.ScreenPixel(overAlarm.x, overAlarm.y), kAlarmPixel) << "and not over the alarm, " << c.name;
  display.SaveScreen(std::string("tip-under-alarm-") + (c.ownerIsTheToast ? "toast" : "main"));

  // The owner clicked comes up as high as its band lets it, and its tip with it: the
  // toast over the alarm, the main window still under it.
  MessageLog& ownerLog = c.ownerIsTheToast ? toastLog : mainLog;
  ownerLog.Clear();
  display.Click(c.ownerIsTheToast ? 210 : 150, c.ownerIsTheToast ? 250 : 650);
  ASSERT_TRUE(ownerLog.WaitFor([&](const std::vector<Logged>& e) { return Has(e, owner, WM_SETFOCUS); }));
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const uint32_t expected = c.ownerIsTheToast ? kTipPixel : kAlarmPixel;
  EXPECT_TRUE(display.WaitForPixel(overAlarm.x, overAlarm.y, expected)) << "once the owner is clicked, " << c.name;
  EXPECT_TRUE(display.WaitForPixel(overOwner.x, overOwner.y, kTipPixel))
      << "the tip still shows over its owner once it is clicked, " << c.name;
  ui.Call([&] { DestroyWindow(tip); });
}

INSTANTIATE_TEST_SUITE_P(Cases, TipUnderTheAlarm,
                         ::testing::Values(TipCase{"the main window's tip", false},
                                           TipCase{"the topmost toast's tip", true}),
                         [](const ::testing::TestParamInfo<TipCase>& info) {
                           return std::string(info.param.ownerIsTheToast ? "ToastTip" : "MainTip");
                         });
