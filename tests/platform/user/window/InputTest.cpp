// Mouse and keyboard routing, double clicks, tracking, capture, focus and activation.
#include <gtest/gtest.h>

#include <future>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/TracedTest.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::backend::MouseButton;
using platform::headless::GuiThread;
using platform::headless::TestDriver;
using test::Trace;
using test::TraceWindow;
using test::WindowSpec;
typedef std::vector<std::string> Lines;

// Button and context-menu messages only, so hit tests, cursor and move messages drop out of the
// button traces.
const std::set<UINT> kButtons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                 WM_CONTEXTMENU};

// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so captured moves outside the window print as, say,
// -50,-40.
std::string Point(LPARAM lp) { return std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)); }

struct DoubleClickCase {
  const char* scenario;
  bool doubleClickClass;
  // Milliseconds of driver time between the two clicks; the hover test's 300 ms threshold is met
  // with the same units.
  uint64_t gap;
  int secondX;
  Lines expected;
};

class DoubleClicks : public test::TracedTest, public ::testing::WithParamInterface<DoubleClickCase> {};

// Trace of the first case: two clicks at 150,150 with 200 ms between on a CS_DBLCLKS class make
// the second press a WM_LBUTTONDBLCLK. Without the style, after 600 ms, or 10 pixels to the right,
// the second press stays a plain WM_LBUTTONDOWN.
TEST_P(DoubleClicks, OnlyForClassesThatAskAndWithinTimeAndDistance) {
  const DoubleClickCase& c = GetParam();
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {100, 100, 300, 300}};
    // Picks the trace class with CS_DBLCLKS or the one without, as the case says.
    spec.className = TraceWindow::ClassName(c.doubleClickClass);
    TraceWindow::Create(trace, spec);
  });
  driver.Click(150, 150);
  driver.Advance(c.gap);
  driver.Click(c.secondX, 150);
  EXPECT_EQ(trace.Take(kButtons), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoubleClicks,
    ::testing::Values(
        DoubleClickCase{"CS_DBLCLKS, quick", true, 200, 150,
                        {"w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP", "w:WM_LBUTTONDBLCLK", "w:WM_LBUTTONUP"}},
        DoubleClickCase{"no CS_DBLCLKS", false, 200, 150,
                        {"w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP", "w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP"}},
        DoubleClickCase{"too slow", true, 600, 150,
                        {"w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP", "w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP"}},
        DoubleClickCase{"too far", true, 100, 160,
                        {"w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP", "w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP"}}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return "Case" + std::to_string(info.index); });

using MouseInput = test::TracedTest;

TEST_F(MouseInput, HitTestAndCursorPrecedeEveryMouseMessage) {
  gui.Call([&] { TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP | WS_VISIBLE, 0, {100, 100, 300, 300}}); });
  trace.Clear();
  driver.MoveMouse(120, 130);
  // A single move gives WM_NCHITTEST, then WM_SETCURSOR, then WM_MOUSEMOVE, in that order.
  EXPECT_EQ(trace.Take({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}),
            (Lines{"w:WM_NCHITTEST", "w:WM_SETCURSOR", "w:WM_MOUSEMOVE"}));
}

// The hook answers HTCAPTION for the top 20 client rows. Pressing at 150,110 is client row 10, so
// the press is non-client and starts a move loop; dragging by 20,30 moves the window from 100,100
// to 120,130, with WM_MOVE between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
TEST_F(MouseInput, NonClientHitCodesGiveNonClientMessagesAndCaptionDragsMove) {
  HWND w = nullptr;
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {100, 100, 300, 300}};
    spec.hook = [](HWND h, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m != WM_NCHITTEST) return std::nullopt;
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ScreenToClient(h, &p);
      return p.y < 20 ? LRESULT(HTCAPTION) : LRESULT(HTCLIENT);
    };
    w = TraceWindow::Create(trace, spec);
  });
  trace.Clear();
  driver.MoveMouse(150, 110);
  driver.Press();
  driver.MoveMouse(170, 140);
  driver.Release();
  EXPECT_EQ(trace.Take({WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_MOVE}),
            (Lines{"w:WM_NCMOUSEMOVE", "w:WM_NCLBUTTONDOWN", "w:WM_ENTERSIZEMOVE", "w:WM_MOVE", "w:WM_EXITSIZEMOVE"}));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 130);
}

// The parent asks for a leave notice on each move. The move to 120,120 lands inside the child, so
// the parent gets WM_MOUSELEAVE before the child's first WM_MOUSEMOVE.
TEST_F(MouseInput, LeaveArrivesWhenThePointerEntersAChild) {
  gui.Call([&] {
    WindowSpec spec{"parent", WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}};
    spec.hook = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, h, 0};
        _TrackMouseEvent(&tme);
      }
      return std::nullopt;
    };
    HWND parent = TraceWindow::Create(trace, spec);
    TraceWindow::Create(trace, WindowSpec{"child", WS_CHILD | WS_VISIBLE, 0, {100, 100, 150, 150}, parent});
  });
  trace.Clear();
  driver.MoveMouse(10, 10);
  driver.MoveMouse(20, 20);
  driver.MoveMouse(120, 120);
  EXPECT_EQ(trace.Take({WM_MOUSEMOVE, WM_MOUSELEAVE}),
            (Lines{"parent:WM_MOUSEMOVE", "parent:WM_MOUSEMOVE", "parent:WM_MOUSELEAVE", "child:WM_MOUSEMOVE"}));
}

// Hover tracking starts on the button press with a 300 ms hover time. After 299 ms nothing has
// come; after 1000 more exactly one WM_MOUSEHOVER arrives, though 1000 ms spans several hover
// times, at client point 40,50 (the window is at the origin).
TEST_F(MouseInput, HoverFiresOnceAfterTheHoverTime) {
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}};
    spec.hook = [this](HWND h, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_LBUTTONDOWN) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER, h, 300};
        _TrackMouseEvent(&tme);
      }
      if (m == WM_MOUSEHOVER) trace.Add("hover at " + Point(lp));
      return std::nullopt;
    };
    TraceWindow::Create(trace, spec);
  });
  driver.Click(40, 50);
  trace.Clear();
  driver.Advance(299);
  EXPECT_EQ(trace.Take({WM_MOUSEHOVER}), Lines{});
  driver.Advance(1000);
  EXPECT_EQ(trace.Take({WM_MOUSEHOVER}), (Lines{"w:WM_MOUSEHOVER", "hover at 40,50"}));
}

// The press at 150,150 makes w capture the mouse. The move to 50,60 lies over "other", yet still
// goes to w in client coordinates: 50-100 = -50 and 60-100 = -40. Capture outlasts the button
// release, because the hook never releases it.
TEST_F(MouseInput, CaptureGetsMessagesOutsideWithNegativeClientCoordinates) {
  HWND w = nullptr;
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {100, 100, 200, 200}};
    spec.hook = [this](HWND h, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_LBUTTONDOWN) SetCapture(h);
      if (m == WM_MOUSEMOVE || m == WM_LBUTTONUP) trace.Add(TraceWindow::MessageName(m) + " " + Point(lp));
      return std::nullopt;
    };
    w = TraceWindow::Create(trace, spec);
    TraceWindow::Create(trace, WindowSpec{"other", WS_POPUP | WS_VISIBLE, 0, {0, 0, 90, 90}});
  });
  driver.MoveMouse(150, 150);
  driver.Press();
  trace.Clear();
  driver.MoveMouse(50, 60);
  driver.Release();
  EXPECT_EQ(trace.Take({WM_MOUSEMOVE, WM_LBUTTONUP}),
            (Lines{"w:WM_MOUSEMOVE", "WM_MOUSEMOVE -50,-40", "w:WM_LBUTTONUP", "WM_LBUTTONUP -50,-40"}));
  gui.Call([&] { EXPECT_EQ(GetCapture(), w); });
}

// WM_CONTEXTMENU follows the button up and carries the screen point 150,120, not the client point
// 50,20.
TEST_F(MouseInput, RightButtonUpGivesAContextMenuAtTheScreenPoint) {
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {100, 100, 300, 300}};
    spec.hook = [this](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_CONTEXTMENU) trace.Add("menu at " + Point(lp));
      return std::nullopt;
    };
    TraceWindow::Create(trace, spec);
  });
  driver.Click(150, 120, MouseButton::Right);
  EXPECT_EQ(trace.Take(kButtons),
            (Lines{"w:WM_RBUTTONDOWN", "w:WM_RBUTTONUP", "w:WM_CONTEXTMENU", "menu at 150,120"}));
}

// The layered, transparent, topmost shadow covers the same area, yet the click reaches the window
// below. Once below is disabled no button message reaches either window.
TEST_F(MouseInput, ClickGoesThroughATransparentWindowAndDisabledWindowsGetNothing) {
  HWND below = nullptr;
  gui.Call([&] {
    below = TraceWindow::Create(trace, WindowSpec{"below", WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}});
    TraceWindow::Create(trace, WindowSpec{"shadow", WS_POPUP | WS_VISIBLE,
                                          WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST, {0, 0, 200, 200}});
  });
  driver.Click(50, 50);
  EXPECT_EQ(trace.Take(kButtons), (Lines{"below:WM_LBUTTONDOWN", "below:WM_LBUTTONUP"}));
  EnableWindow(below, FALSE);
  driver.Click(60, 60);
  EXPECT_EQ(trace.Take(kButtons), Lines{});
}

// The program's UI thread and the message broker's thread, which can each open a
// top-level window: the main window and the alarm.
class Focus : public test::TracedTest {
 protected:
  // Opens the main window, then the alarm, which has the foreground as the last shown.
  bool OpenMainAndAlarm() {
    // main is created on the GUI thread and alarm on the broker thread, alarm shown last; the idle
    // result is returned for the caller to assert on.
    gui.Call([&] { main = TraceWindow::Create(trace, WindowSpec{"main", WS_POPUP | WS_VISIBLE}); });
    broker.Call([&] { alarm = TraceWindow::Create(trace, WindowSpec{"alarm", WS_POPUP | WS_VISIBLE}); });
    return driver.WaitIdle();
  }

  // A second window thread, so two threads each own a top-level window.
  GuiThread broker;
  HWND main = nullptr;
  HWND alarm = nullptr;
};

// The tool window is created hidden and owned by frame, so frame keeps the focus until it is
// shown. Showing it deactivates frame, activates menu, then moves the focus; WM_KILLFOCUS carries
// the handle of the window taking the focus.
TEST_F(Focus, APopUpTakesTheFocusAndThePreviousWindowIsToldWhoTookIt) {
  HWND frame = nullptr, popup = nullptr;
  gui.Call([&] {
    auto tellFocus = [this](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_KILLFOCUS) trace.Add("lost to " + std::to_string(uintptr_t(wp)));
      return std::nullopt;
    };
    WindowSpec frameSpec{"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {0, 0, 400, 300}};
    frameSpec.hook = tellFocus;
    frame = TraceWindow::Create(trace, frameSpec);
    popup = TraceWindow::Create(trace, WindowSpec{"menu", WS_POPUP, WS_EX_TOOLWINDOW, {10, 10, 60, 60}, frame});
    EXPECT_EQ(GetFocus(), frame);
    trace.Clear();
    ShowWindow(popup, SW_SHOW);
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_EQ(GetActiveWindow(), popup);
  });
  EXPECT_EQ(trace.Take({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
            (Lines{"frame:WM_ACTIVATE", "menu:WM_ACTIVATE", "frame:WM_KILLFOCUS",
                   "lost to " + std::to_string(uintptr_t(popup)), "menu:WM_SETFOCUS"}));
  EXPECT_EQ(GetForegroundWindow(), popup);
}

// Keys go to the thread of the foreground window. After the foreground moves to main the focus is
// per thread: main gets WM_SETFOCUS before alarm's WM_KILLFOCUS, and the broker thread is left
// with no focus at all.
TEST_F(Focus, KeysGoToTheForegroundWindowsThread) {
  ASSERT_TRUE(OpenMainAndAlarm());
  EXPECT_EQ(GetForegroundWindow(), alarm);
  trace.Clear();
  driver.Tap('A');
  EXPECT_EQ(trace.Take({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (Lines{"alarm:WM_KEYDOWN", "alarm:WM_CHAR", "alarm:WM_KEYUP"}));
  SetForegroundWindow(main);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take({WM_KILLFOCUS, WM_SETFOCUS}), (Lines{"main:WM_SETFOCUS", "alarm:WM_KILLFOCUS"}));
  driver.Tap(VK_RETURN);
  EXPECT_EQ(trace.Take({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (Lines{"main:WM_KEYDOWN", "main:WM_CHAR", "main:WM_KEYUP"}));
  broker.Call([&] { EXPECT_EQ(GetFocus(), nullptr); });
}

// The broker is held in a posted task while main takes the foreground, so its loss notice waits in
// its queue. Once released it takes the foreground back first and only then handles the stale
// notice, which must not undo it: the alarm keeps the foreground, active window and focus, and
// gets the keys.
TEST_F(Focus, AThreadThatTookTheForegroundBackKeepsItWhenTheOldNewsArrives) {
  ASSERT_TRUE(OpenMainAndAlarm());
  // The broker is busy while the main window takes the foreground, and takes it back
  // before it gets round to hearing that it lost it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  broker.Post([this, released] {
    released.wait();
    SetForegroundWindow(alarm);
  });
  gui.Call([&] { SetForegroundWindow(main); });
  release.set_value();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(GetForegroundWindow(), alarm);
  broker.Call([&] {
    EXPECT_EQ(GetActiveWindow(), alarm);
    EXPECT_EQ(GetFocus(), alarm);
  });
  trace.Clear();
  driver.Tap('A');
  EXPECT_EQ(trace.Take({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (Lines{"alarm:WM_KEYDOWN", "alarm:WM_CHAR", "alarm:WM_KEYUP"}));
}

struct ReturnCase {
  const char* scenario;
  bool firstActivated;     // shown with activation, or without
  bool firstGoneMeanwhile;
  bool returnsToFirst;     // the window the desktop gives the keyboard to
  Lines expected;          // activations and keys once it is back
};

// gtest prints the scenario for a failing case instead of the structure's bytes.
void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.scenario; }

class KeyboardReturns : public test::TracedTest, public ::testing::WithParamInterface<ReturnCase> {};
using KeyboardReturnsTo = test::TracedTest;

// Both windows are created hidden; second is shown without activation and first with or without.
// The desktop then takes the keyboard, and on its return a window is activated only if the program
// had an active window that still exists; then the returned-to window is activated, even if it is
// not the one that was active.
TEST_P(KeyboardReturns, ReactivatesOnlyAProgramThatHadAnActiveWindow) {
  const ReturnCase& c = GetParam();
  HWND first = nullptr, second = nullptr;
  gui.Call([&] {
    first = TraceWindow::Create(trace, WindowSpec{"first", WS_POPUP, 0, {0, 0, 100, 100}});
    second = TraceWindow::Create(trace, WindowSpec{"second", WS_POPUP, 0, {200, 0, 300, 100}});
    ShowWindow(second, SW_SHOWNOACTIVATE);
    ShowWindow(first, c.firstActivated ? SW_SHOW : SW_SHOWNOACTIVATE);
  });
  driver.Backend().InjectFocusLeftProgram();
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(GetForegroundWindow(), nullptr);
  if (c.firstGoneMeanwhile) gui.Call([&] { DestroyWindow(first); });
  trace.Clear();
  driver.Backend().InjectFocusReturned(c.returnsToFirst ? first : second);
  ASSERT_TRUE(driver.WaitIdle());
  driver.Tap('A');
  EXPECT_EQ(trace.Take({WM_ACTIVATE, WM_KEYDOWN}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardReturns,
    ::testing::Values(
        ReturnCase{"back to the window that was active", true, false, true, {"first:WM_ACTIVATE", "first:WM_KEYDOWN"}},
        ReturnCase{"back to another of its windows", true, false, false, {"second:WM_ACTIVATE", "second:WM_KEYDOWN"}},
        ReturnCase{"nothing was active", false, false, true, {}},
        ReturnCase{"the active window went meanwhile", true, true, false, {}}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return "Case" + std::to_string(info.index); });

// The desktop hands the keyboard back and the user types at once, while the window's
// thread is still busy: the key is the window's, delivered once its thread has activated
// it, not dropped for want of an active window in between.
TEST_F(KeyboardReturnsTo, AWindowWhoseThreadIsBusyKeepsWhatIsTypedMeanwhile) {
  HWND first = nullptr;
  gui.Call([&] { first = TraceWindow::Create(trace, WindowSpec{"first", WS_POPUP | WS_VISIBLE}); });
  driver.Backend().InjectFocusLeftProgram();
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(GetForegroundWindow(), nullptr);
  trace.Clear();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Blocks the GUI thread while the focus comes back and the key is typed; after release, the
  // activation and then the key are delivered in that order.
  gui.Post([released] { released.wait(); });
  driver.Backend().InjectFocusReturned(first);
  driver.Backend().InjectKey('A', true, L"");
  driver.Backend().InjectKey('A', false, L"");
  release.set_value();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take({WM_ACTIVATE, WM_KEYDOWN}), (Lines{"first:WM_ACTIVATE", "first:WM_KEYDOWN"}));
}

using Keyboard = test::TracedTest;

// GetKeyState in the hook reports Shift as it was when that message was generated: B with Shift
// down, b after it is up. With Alt held both the Alt key and F come as WM_SYSKEYDOWN, and the
// character as WM_SYSCHAR. A committed composition string arrives as WM_CHAR.
TEST_F(Keyboard, KeyStateIsAsOfTheLastMessageAndAltMakesSystemCharacters) {
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE};
    spec.hook = [this](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_CHAR || m == WM_SYSCHAR) trace.Add(std::string(1, char(wp)) + (GetKeyState(VK_SHIFT) < 0 ? " shift" : ""));
      return std::nullopt;
    };
    TraceWindow::Create(trace, spec);
  });
  trace.Clear();
  driver.KeyDown(VK_SHIFT);
  driver.Tap('B');
  driver.KeyUp(VK_SHIFT);
  driver.Tap('B');
  driver.KeyDown(VK_MENU);
  driver.Tap('F');
  driver.KeyUp(VK_MENU);
  driver.Commit(L"中");
  EXPECT_EQ(trace.Take({WM_CHAR, WM_SYSCHAR, WM_SYSKEYDOWN}),
            (Lines{"w:WM_CHAR", "B shift", "w:WM_CHAR", "b", "w:WM_SYSKEYDOWN", "w:WM_SYSKEYDOWN", "w:WM_SYSCHAR", "f",
                   "w:WM_CHAR", std::string(1, char(L'中'))}));
}

// The wheel message goes to the focus window although the pointer is over the disabled window, and
// its lParam holds the screen point 350,360.
TEST_F(MouseInput, WheelGoesToTheFocusWindowWithScreenCoordinates) {
  gui.Call([&] {
    WindowSpec spec{"focus", WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100}};
    spec.hook = [this](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_MOUSEWHEEL) trace.Add(std::to_string(GET_WHEEL_DELTA_WPARAM(wp)) + " at " + Point(lp));
      return std::nullopt;
    };
    HWND focus = TraceWindow::Create(trace, spec);
    TraceWindow::Create(trace, WindowSpec{"other", WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, {300, 300, 400, 400}});
    SetFocus(focus);
  });
  driver.MoveMouse(350, 360);
  driver.Wheel(-120);
  EXPECT_EQ(trace.Take({WM_MOUSEWHEEL}), (Lines{"focus:WM_MOUSEWHEEL", "-120 at 350,360"}));
}

}  // namespace
