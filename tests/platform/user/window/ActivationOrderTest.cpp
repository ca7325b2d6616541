// Activation and focus leaving a window that is hidden, minimised or destroyed, and
// activation leaving and coming into the program.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/TraceWindow.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using test::Trace;
using test::TraceWindow;
using test::WindowSpec;
typedef std::vector<std::string> Lines;

// Only the lines the activation log writes, none of the plain trace's.
const std::set<UINT> kLogged = {};

// Turns a handle from a message or a query into the name its TraceWindow carries. A null handle
// gives "none", and a window whose GWLP_USERDATA holds no TraceWindow pointer gives "gone". Every
// expected line is written in these names, e.g. "dialog:WM_ACTIVATE inactive frame".
std::string NameOf(HWND hwnd) {
  if (!hwnd) return "none";
  auto* window = reinterpret_cast<TraceWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return window ? window->name : "gone";
}

// Activation, focus and destruction messages with what they say about the other side.
test::Hook ActivationLog(Trace& trace, const std::string& name) {
  // The lambda holds the trace by reference, so the trace must outlive every window hooked with
  // it; the tests declare the trace before the GUI thread for that reason. It always returns
  // std::nullopt, so each message still reaches the default procedure and logging never changes
  // the behaviour under test.
  return [&trace, name](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    switch (m) {
      // wParam is 1 when the caption turns active and 0 when it turns inactive, so the line ends
      // in that digit.
      case WM_NCACTIVATE: trace.Add(name + ":WM_NCACTIVATE " + std::to_string(wp)); break;
      case WM_ACTIVATE:
        // LOWORD(wParam) tells losing from gaining activation, and lParam is the window on the
        // other side. A dialog hidden in favour of its owner logs "dialog:WM_ACTIVATE inactive
        // frame", then "frame:WM_ACTIVATE active dialog"; lParam is null, so "none", when no
        // window of the program is on the other side.
        trace.Add(name + ":WM_ACTIVATE " + (LOWORD(wp) == WA_INACTIVE ? "inactive " : "active ") +
                  NameOf(HWND(lp)));
        break;
      // wParam is 1 when the program gains activation and 0 when it loses it.
      case WM_ACTIVATEAPP: trace.Add(name + ":WM_ACTIVATEAPP " + std::to_string(wp)); break;
      // For WM_KILLFOCUS wParam is the window that receives the focus, and for WM_SETFOCUS it is
      // the window that lost it; it reads "none" when that side is null.
      case WM_KILLFOCUS: trace.Add(name + ":WM_KILLFOCUS " + NameOf(HWND(wp))); break;
      case WM_SETFOCUS: trace.Add(name + ":WM_SETFOCUS " + NameOf(HWND(wp))); break;
      case WM_DESTROY: trace.Add(name + ":WM_DESTROY"); break;
      default: break;
    }
    return std::nullopt;
  };
}

// spec is taken by value so the activation log can be installed as its hook; any hook the caller
// set is replaced.
HWND Open(Trace& trace, WindowSpec spec) {
  spec.hook = ActivationLog(trace, spec.name);
  return TraceWindow::Create(trace, spec);
}

// One thread's windows, all hidden at first: a frame with a child, a dialog it owns
// with a child, a menu it owns, and a window of its own.
class Desk {
 public:
  // The top-level windows carry no WS_VISIBLE, so each case shows only those it lists, while the
  // children carry it and appear with their parent. A top-level spec given a parent becomes owned
  // by it, which is how dialog and menu belong to frame. menu is a tool window, which the
  // last-window case relies on to never take activation.
  explicit Desk(Trace& trace) {
    const HWND frame = Add(trace, WindowSpec{"frame", WS_POPUP, 0, {0, 0, 400, 300}});
    Add(trace, WindowSpec{"edit", WS_CHILD | WS_VISIBLE, 0, {10, 10, 100, 30}, frame});
    const HWND dialog = Add(trace, WindowSpec{"dialog", WS_POPUP, 0, {50, 50, 250, 200}, frame});
    Add(trace, WindowSpec{"field", WS_CHILD | WS_VISIBLE, 0, {10, 10, 100, 30}, dialog});
    Add(trace, WindowSpec{"menu", WS_POPUP, WS_EX_TOOLWINDOW, {20, 20, 120, 120}, frame});
    Add(trace, WindowSpec{"other", WS_POPUP, 0, {500, 0, 700, 200}});
  }

  // at() throws std::out_of_range for a name never added, so a misspelt name in a case row fails
  // loudly instead of yielding a null handle.
  HWND operator[](const std::string& name) const { return windows_.at(name); }

 private:
  // Stores the handle under the spec's name; a repeated name would overwrite the earlier handle.
  HWND Add(Trace& trace, const WindowSpec& spec) { return windows_[spec.name] = Open(trace, spec); }

  std::map<std::string, HWND> windows_;
};

enum class Action { Hide, Minimise, Destroy };

struct HandOverCase {
  const char* scenario;
  std::vector<std::string> shown;  // in this order, without activation
  std::string focus;               // takes the focus, activating its top-level window
  Action action;
  std::string target;
  // Every line the log must record after the action, in exact order.
  Lines expected;
  std::string active;  // after the action; "none" for no window
  std::string focused;
};

void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.scenario; }

class HandOver : public test::TracedCaseTest<HandOverCase> {};

TEST_P(HandOver, DeactivatesFirstThenActivatesTheNextWindow) {
  const HandOverCase& c = GetParam();
  gui.Call([&] {
    Desk desk(trace);
    // SW_SHOWNOACTIVATE shows each listed window without activating it, so the listed order sets
    // their z-order and no activation happens yet. SetFocus then activates the focused window's
    // top-level window as well.
    for (const std::string& name : c.shown) ShowWindow(desk[name], SW_SHOWNOACTIVATE);
    SetFocus(desk[c.focus]);
    // Clearing here leaves only the messages the action itself causes.
    trace.Clear();
    const HWND target = desk[c.target];
    switch (c.action) {
      case Action::Hide: ShowWindow(target, SW_HIDE); break;
      case Action::Minimise: ShowWindow(target, SW_MINIMIZE); break;
      case Action::Destroy: DestroyWindow(target); break;
    }
    EXPECT_EQ(trace.Take(kLogged), c.expected);
    EXPECT_EQ(NameOf(GetActiveWindow()), c.active);
    EXPECT_EQ(NameOf(GetFocus()), c.focused);
    // The foreground window is expected to match the active one in every row, including "none"
    // once activation has left the program.
    EXPECT_EQ(NameOf(GetForegroundWindow()), c.active);
  });
}

// Rows are named Case0, Case1 and so on by position, so inserting a row renames every row after
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, HandOver,
    ::testing::Values(
        HandOverCase{"a dialog hidden hands over to its owner",
                     {"frame", "dialog"}, "field", Action::Hide, "dialog",
                     {"dialog:WM_NCACTIVATE 0", "dialog:WM_ACTIVATE inactive frame", "field:WM_KILLFOCUS frame",
                      "frame:WM_NCACTIVATE 1", "frame:WM_ACTIVATE active dialog", "frame:WM_SETFOCUS none"},
                     "frame", "frame"},
        HandOverCase{"a dialog destroyed hears WM_DESTROY after the hand-over",
                     {"frame", "dialog"}, "field", Action::Destroy, "dialog",
                     {"dialog:WM_NCACTIVATE 0", "dialog:WM_ACTIVATE inactive frame", "field:WM_KILLFOCUS frame",
                      "frame:WM_NCACTIVATE 1", "frame:WM_ACTIVATE active dialog", "frame:WM_SETFOCUS none",
                      "dialog:WM_DESTROY", "field:WM_DESTROY"},
                     "frame", "frame"},
        HandOverCase{"a dialog minimised hands over to its owner",
                     {"frame", "dialog"}, "field", Action::Minimise, "dialog",
                     {"dialog:WM_NCACTIVATE 0", "dialog:WM_ACTIVATE inactive frame", "field:WM_KILLFOCUS frame",
                      "frame:WM_NCACTIVATE 1", "frame:WM_ACTIVATE active dialog", "frame:WM_SETFOCUS none"},
                     "frame", "frame"},
        HandOverCase{"a menu closing gives the focus back to its owner",
                     {"frame", "menu"}, "menu", Action::Hide, "menu",
                     {"menu:WM_NCACTIVATE 0", "menu:WM_ACTIVATE inactive frame", "menu:WM_KILLFOCUS frame",
                      "frame:WM_NCACTIVATE 1", "frame:WM_ACTIVATE active menu", "frame:WM_SETFOCUS none"},
                     "frame", "frame"},
        HandOverCase{"a hidden owner is passed over for the topmost window that can take it",
                     {"other", "dialog"}, "field", Action::Hide, "dialog",
                     {"dialog:WM_NCACTIVATE 0", "dialog:WM_ACTIVATE inactive other", "field:WM_KILLFOCUS other",
                      "other:WM_NCACTIVATE 1", "other:WM_ACTIVATE active dialog", "other:WM_SETFOCUS none"},
                     "other", "other"},
        HandOverCase{"a dialog its destroyed owner takes along is passed over",
                     {"other", "frame", "dialog"}, "edit", Action::Destroy, "frame",
                     {"frame:WM_NCACTIVATE 0", "frame:WM_ACTIVATE inactive other", "edit:WM_KILLFOCUS other",
                      "other:WM_NCACTIVATE 1", "other:WM_ACTIVATE active frame", "other:WM_SETFOCUS none",
                      "dialog:WM_DESTROY", "field:WM_DESTROY", "menu:WM_DESTROY", "frame:WM_DESTROY",
                      "edit:WM_DESTROY"},
                     "other", "other"},
        // Every top-level window of the program hears that it lost activation, hidden
        // ones too, in z-order (owned windows above their owner); tool windows never
        // take activation over.
        HandOverCase{"the last window that can be active: activation leaves the program",
                     {"menu", "other"}, "other", Action::Hide, "other",
                     {"other:WM_NCACTIVATE 0", "other:WM_ACTIVATE inactive none", "other:WM_ACTIVATEAPP 0",
                      "menu:WM_ACTIVATEAPP 0", "dialog:WM_ACTIVATEAPP 0", "frame:WM_ACTIVATEAPP 0",
                      "other:WM_KILLFOCUS none"},
                     "none", "none"},
        HandOverCase{"the last window destroyed loses activation and focus before WM_DESTROY",
                     {"frame"}, "edit", Action::Destroy, "frame",
                     {"frame:WM_NCACTIVATE 0", "frame:WM_ACTIVATE inactive none", "menu:WM_ACTIVATEAPP 0",
                      "dialog:WM_ACTIVATEAPP 0", "frame:WM_ACTIVATEAPP 0", "other:WM_ACTIVATEAPP 0",
                      "edit:WM_KILLFOCUS none", "menu:WM_DESTROY", "dialog:WM_DESTROY", "field:WM_DESTROY",
                      "frame:WM_DESTROY", "edit:WM_DESTROY"},
                     "none", "none"},
        HandOverCase{"a focused child destroyed gives the focus to its parent",
                     {"frame"}, "edit", Action::Destroy, "edit",
                     {"edit:WM_KILLFOCUS frame", "frame:WM_SETFOCUS edit", "edit:WM_DESTROY"},
                     "frame", "frame"}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return "Case" + std::to_string(info.index); });

// Builds its own driver, trace and GUI thread in the same order as TracedTest, so the thread and
// its windows are torn down before the trace.
TEST(ProgramActivation, EveryTopLevelWindowHearsActivationComeInBeforeTheActivatedWindow) {
  TestDriver driver;
  Trace trace;
  GuiThread gui;
  gui.Call([&] {
    Desk desk(trace);
    // other is shown but not activated, so nothing in the program is active yet, and showing frame
    // brings activation into the program.
    ShowWindow(desk["other"], SW_SHOWNOACTIVATE);
    trace.Clear();
    ShowWindow(desk["frame"], SW_SHOW);
    // WM_ACTIVATEAPP 1 reaches every top-level window in z-order, including the hidden menu and
    // dialog, before frame is told it is active. frame's WM_ACTIVATE names no other window because
    // none of the program was active.
    EXPECT_EQ(trace.Take(kLogged),
              (Lines{"menu:WM_ACTIVATEAPP 1", "dialog:WM_ACTIVATEAPP 1", "frame:WM_ACTIVATEAPP 1",
                     "other:WM_ACTIVATEAPP 1", "frame:WM_NCACTIVATE 1", "frame:WM_ACTIVATE active none",
                     "frame:WM_SETFOCUS none"}));
    // Within the program activation moves without a word to the rest.
    SetActiveWindow(desk["other"]);
    // Between two windows of the program no WM_ACTIVATEAPP is sent. Here the focus moves after
    // both activation messages, not between them.
    EXPECT_EQ(trace.Take(kLogged),
              (Lines{"frame:WM_NCACTIVATE 0", "frame:WM_ACTIVATE inactive other", "other:WM_NCACTIVATE 1",
                     "other:WM_ACTIVATE active frame", "frame:WM_KILLFOCUS other", "other:WM_SETFOCUS frame"}));
  });
}

TEST(ProgramActivation, LeavesWithTheKeyboardAndComesBackWithIt) {
  TestDriver driver;
  Trace trace;
  GuiThread gui;
  HWND main = nullptr;
  gui.Call([&] {
    // The windows are opened on the GUI thread, but the injections and checks below run on the
    // test thread. WaitIdle must report idle before the trace is read, so that everything the GUI
    // thread logs is in it.
    main = Open(trace, WindowSpec{"main", WS_POPUP, 0, {0, 0, 200, 200}});
    Open(trace, WindowSpec{"hidden", WS_POPUP, 0, {300, 0, 400, 100}});
    ShowWindow(main, SW_SHOW);
  });
  trace.Clear();
  // With the focus leaving the program, main is deactivated first, then every top-level window,
  // the hidden one too, hears WM_ACTIVATEAPP 0, and the focus goes last.
  driver.Backend().InjectFocusLeftProgram();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take(kLogged), (Lines{"main:WM_NCACTIVATE 0", "main:WM_ACTIVATE inactive none",
                                        "main:WM_ACTIVATEAPP 0", "hidden:WM_ACTIVATEAPP 0",
                                        "main:WM_KILLFOCUS none"}));
  // Returning the focus reverses the order: the program's windows hear WM_ACTIVATEAPP 1 first,
  // then main is activated and focused.
  driver.Backend().InjectFocusReturned(main);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take(kLogged), (Lines{"main:WM_ACTIVATEAPP 1", "hidden:WM_ACTIVATEAPP 1", "main:WM_NCACTIVATE 1",
                                        "main:WM_ACTIVATE active none", "main:WM_SETFOCUS none"}));
}

TEST(ProgramActivation, HandsOverToAWindowOfAnotherThreadWithinTheProgram) {
  TestDriver driver;
  Trace trace;
  // Two GUI threads: broker owns alarm and ui owns main. alarm is created first, so main, shown
  // later, ends in the foreground, which is asserted before the trace is cleared.
  GuiThread ui, broker;
  HWND main = nullptr, alarm = nullptr;
  broker.Call([&] { alarm = Open(trace, WindowSpec{"alarm", WS_POPUP | WS_VISIBLE, 0, {300, 0, 400, 100}}); });
  ui.Call([&] { main = Open(trace, WindowSpec{"main", WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}}); });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(GetForegroundWindow(), main);
  trace.Clear();
  // Hiding main hands activation to alarm on the other thread; main logs losing the focus to alarm
  // before alarm is activated.
  ui.Call([&] { ShowWindow(main, SW_HIDE); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take(kLogged),
            (Lines{"main:WM_NCACTIVATE 0", "main:WM_ACTIVATE inactive alarm", "main:WM_KILLFOCUS alarm",
                   "alarm:WM_NCACTIVATE 1", "alarm:WM_ACTIVATE active main", "alarm:WM_SETFOCUS none"}));
  EXPECT_EQ(GetForegroundWindow(), alarm);
  // Each thread keeps its own active window and focus, so these are read inside each thread's
  // Call. The broker thread has alarm focused, and the ui thread has no active window at all.
  broker.Call([&] { EXPECT_EQ(GetFocus(), alarm); });
  ui.Call([&] { EXPECT_EQ(GetActiveWindow(), nullptr); });
}


// The broker's thread closes its alarm and shows the next one before the main window's
// thread, busy meanwhile, takes the activation the first alarm handed to it: by then the
// hand-over is stale, and the newer alarm stays in front with the foreground. Taken late,
// it raised the main window over the new alarm, which a click then could not reach.
TEST(ProgramActivation, AHandOverTakenAfterANewerWindowShowedLeavesThatWindowInFront) {
  TestDriver driver;
  Trace trace;
  GuiThread ui, broker;
  HWND main = nullptr, first = nullptr, second = nullptr;
  ui.Call([&] { main = Open(trace, WindowSpec{"main", WS_POPUP | WS_VISIBLE, 0, {0, 0, 400, 400}}); });
  broker.Call([&] { first = Open(trace, WindowSpec{"first", WS_POPUP | WS_VISIBLE, 0, {100, 100, 200, 200}}); });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(GetForegroundWindow(), first);
  // busy tells the test thread that the ui thread has entered the posted task. release, shared as
  // released and copied into the lambda, keeps that task blocked until the test lets it go. While
  // it is blocked, ui cannot take the activation that destroying first hands to main.
  std::promise<void> busy;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ui.Post([&busy, released] {
    busy.set_value();
    released.wait();
  });
  busy.get_future().wait();
  // While ui is blocked, first is destroyed and second opens over the same rectangle, taking the
  // foreground before ui can act on the hand-over.
  broker.Call([&] {
    DestroyWindow(first);
    second = Open(trace, WindowSpec{"second", WS_POPUP | WS_VISIBLE, 0, {100, 100, 200, 200}});
  });
  ASSERT_EQ(GetForegroundWindow(), second);
  // Unblocks ui; WaitIdle lets it process the stale hand-over before the checks run.
  release.set_value();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(GetForegroundWindow(), second);
  // (150, 150) lies inside both second and main, so only their z-order decides which window
  // answers.
  EXPECT_EQ(WindowFromPoint(POINT{150, 150}), second) << "the main window came over the newer alarm";
  ui.Call([&] { EXPECT_EQ(GetActiveWindow(), nullptr); });
  broker.Call([&] { EXPECT_EQ(GetActiveWindow(), second); });
  // (300, 300) is inside main's 400 x 400 rectangle and outside second's, so main must still
  // answer there.
  EXPECT_EQ(WindowFromPoint(POINT{300, 300}), main) << "the main window is still shown where no alarm covers it";
}

}  // namespace
