// Modal loops, quit, posting and sending within and across threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/backend/headless/VirtualClock.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/ModalLoop.h"
#include "tests/platform/user/support/TracedTest.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using test::Trace;
using test::TraceWindow;
using test::WindowSpec;
typedef std::vector<std::string> Lines;

struct CloseCase {
  const char* scenario;
  bool posted;
  WPARAM code;
  int expectedResult;
};

class ModalClose : public test::TracedTest, public ::testing::WithParamInterface<CloseCase> {};

// ModalClose fixture takes `gui`, `trace` and `driver` from TracedTest. Each row opens a frame, a
// child page and a popup dialog owned by the page, runs a modal loop on the dialog, and closes it
// by posting or sending WM_CLOSE with `c.code`.
TEST_P(ModalClose, PostedCloseGivesItsCodeSentCloseGivesZero) {
  const CloseCase& c = GetParam();
  HWND frame = nullptr, page = nullptr, dialog = nullptr;
  // Stays -1 while the modal loop runs. It is atomic because the GUI thread writes it and the test
  // thread reads it.
  std::atomic<int> result{-1};
  gui.Call([&] {
    frame = TraceWindow::Create(trace, WindowSpec{"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {0, 0, 400, 300}});
    page = TraceWindow::Create(trace, WindowSpec{"page", WS_CHILD | WS_VISIBLE, 0, {0, 0, 100, 100}, frame});
    dialog = TraceWindow::Create(trace, WindowSpec{"dialog", WS_POPUP, 0, {10, 10, 60, 60}, page});
  });
  // Post rather than Call, because RunModal only returns once the dialog is closed further down.
  gui.Post([&] { result = test::RunModal(dialog); });
  ASSERT_TRUE(driver.WaitIdle());
  // The owner passed is the child page, yet the frame is the window that gets disabled.
  EXPECT_FALSE(IsWindowEnabled(frame)) << "a dialog owned through a page disables the frame";
  EXPECT_EQ(GetForegroundWindow(), dialog);
  // A posted WM_CLOSE carries its wParam as the loop's result; a sent one ends the loop with 0
  // (see the table).
  if (c.posted) {
    PostMessageW(dialog, WM_CLOSE, c.code, 0);
  } else {
    SendMessageW(dialog, WM_CLOSE, c.code, 0);
  }
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), c.expectedResult);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_EQ(GetForegroundWindow(), frame);
}

// Trace of the rows: posting code 1 gives 1 and posting 7 gives 7, but sending code 1 gives 0.
INSTANTIATE_TEST_SUITE_P(Table, ModalClose,
                         ::testing::Values(CloseCase{"posted close", true, 1, 1}, CloseCase{"posted code 7", true, 7, 7},
                                           CloseCase{"sent close", false, 1, 0}));

TEST(ModalLoops, QuitInsideANestedLoopEndsItAndReachesTheOuterLoop) {
  TestDriver driver;
  Trace trace;
  GuiThread gui;
  HWND outer = nullptr, inner = nullptr;
  gui.Call([&] {
    outer = TraceWindow::Create(trace, WindowSpec{"outer", WS_POPUP, 0, {0, 0, 300, 300}});
    inner = TraceWindow::Create(trace, WindowSpec{"inner", WS_POPUP, 0, {10, 10, 100, 100}, outer});
  });
  // The outer loop starts first and blocks the GUI thread, so the task posted next can only run
  // from within it, nesting the inner loop inside the outer one.
  gui.Post([&] {
    test::RunModal(outer);
    trace.Add("outer loop ended");
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Post([&] {
    test::RunModal(inner);
    trace.Add("inner loop ended");
    trace.Add(IsWindowEnabled(outer) ? "outer enabled" : "outer disabled");
  });
  ASSERT_TRUE(driver.WaitIdle());
  // The inner window is owned by `outer`, so the inner modal loop disables it.
  EXPECT_FALSE(IsWindowEnabled(outer));
  // Cleared so the comparison below sees only what follows the quit.
  trace.Clear();
  // One quit ends the inner loop, which re-enables `outer`; the outer loop then ends as well, and
  // the thread finishes with 42 as its exit code.
  gui.Post([] { PostQuitMessage(42); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take(std::set<UINT>{}), (Lines{"inner loop ended", "outer enabled", "outer loop ended"}));
  EXPECT_TRUE(gui.Finished());
  EXPECT_EQ(gui.ExitCode(), 42);
}

TEST(ModalLoops, TwoThreadsEachRunTheirOwnLoop) {
  TestDriver driver;
  Trace trace;
  // Each GuiThread owns its own queue, so each modal loop below pumps only its own thread's
  // windows.
  GuiThread ui, broker;
  HWND main = nullptr, alarm = nullptr;
  std::atomic<int> mainResult{-1}, alarmResult{-1};
  ui.Call([&] { main = TraceWindow::Create(trace, WindowSpec{"main"}); });
  // Owned by the desktop window, so this modal loop disables nothing on the `ui` thread.
  broker.Call([&] { alarm = TraceWindow::Create(trace, WindowSpec{"alarm", WS_POPUP, 0, {0, 0, 50, 50},
                                                                  GetDesktopWindow()}); });
  ui.Post([&] { mainResult = test::RunModal(main); });
  broker.Post([&] { alarmResult = test::RunModal(alarm); });
  ASSERT_TRUE(driver.WaitIdle());
  // Posted from the test thread; only the broker's loop should end, with 3.
  PostMessageW(alarm, WM_CLOSE, 3, 0);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(alarmResult.load(), 3);
  EXPECT_EQ(mainResult.load(), -1) << "the other thread's loop goes on";
  EXPECT_TRUE(IsWindow(main));
  PostMessageW(main, WM_CLOSE, 5, 0);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(mainResult.load(), 5);
}

TEST(CrossThread, SendIsAnsweredWhileTheReceiverWaitsAndADestroyedTargetAnswersZero) {
  TestDriver driver;
  Trace trace;
  GuiThread receiver;
  HWND target = nullptr;
  receiver.Call([&] {
    WindowSpec spec{"target"};
    spec.hook = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      // Worked value: wp 20 gives 20 * 2 + 1 = 41, because a running thread's id is never 0.
      if (m == WM_APP) return LRESULT(wp * 2 + (GetCurrentThreadId() != 0));
      return std::nullopt;
    };
    target = TraceWindow::Create(trace, spec);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(SendMessageW(target, WM_APP, 20, 0), 41);
  DWORD handledOn = 0;
  receiver.Call([&] {
    handledOn = GetCurrentThreadId();
    DestroyWindow(target);
  });
  // Confirms that Call runs its lambda on the receiver's own thread.
  EXPECT_EQ(handledOn, receiver.ThreadId());
  // A send to a destroyed window gets 0 back instead of reaching the hook.
  EXPECT_EQ(SendMessageW(target, WM_APP, 20, 0), 0);
}

TEST(CrossThread, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  TestDriver driver;
  Trace trace;
  GuiThread a, b;
  HWND wa = nullptr, wb = nullptr;
  b.Call([&] { wb = TraceWindow::Create(trace, WindowSpec{"b"}); });
  a.Call([&] {
    WindowSpec spec{"a"};
    spec.hook = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_APP + 1) return LRESULT(7);
      return std::nullopt;
    };
    wa = TraceWindow::Create(trace, spec);
  });
  // b, while handling WM_APP sent by a, sends back to a: a answers inside its own send.
  static WNDPROC traced = nullptr;  // the window's own procedure frees its object at the end
  b.Call([&] {
    traced = WNDPROC(SetWindowLongPtrW(wb, GWLP_WNDPROC, LONG_PTR(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_APP) return SendMessageW(HWND(wp), WM_APP + 1, 0, 0) + 1;
      return CallWindowProcW(traced, h, m, wp, lp);
    })));
  });
  LRESULT answer = 0;
  // Trace: `a` blocks sending WM_APP to `wb`. `b`'s procedure sends WM_APP + 1 back to `wa`, and
  // `a`'s hook answers 7 while `a` is still waiting. `b` returns 7 + 1 = 8.
  a.Call([&] { answer = SendMessageW(wb, WM_APP, WPARAM(wa), 0); });
  EXPECT_EQ(answer, 8);
}

TEST(CrossThread, OwnerThreadCarriesOutPositionChangesAndTimersFromElsewhereFail) {
  TestDriver driver;
  Trace trace;
  GuiThread gui;
  HWND w = nullptr;
  std::atomic<DWORD> changingThread{0};
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE};
    // Records which thread sees WM_WINDOWPOSCHANGING. The value is atomic because the test thread
    // reads it.
    spec.hook = [&changingThread](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_WINDOWPOSCHANGING) changingThread = GetCurrentThreadId();
      return std::nullopt;
    };
    w = TraceWindow::Create(trace, spec);
  });
  ASSERT_TRUE(driver.WaitIdle());
  // Called from the test thread, yet the change is carried out on the window's owner thread
  // (checked next).
  EXPECT_TRUE(SetWindowPos(w, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(changingThread.load(), gui.ThreadId());
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  // From a thread that does not own the window, SetTimer returns 0. KillTimer and DestroyWindow
  // also fail, and the window stays.
  EXPECT_EQ(SetTimer(w, 1, 100, nullptr), UINT_PTR(0));
  EXPECT_FALSE(KillTimer(w, 1));
  EXPECT_FALSE(DestroyWindow(w));
  EXPECT_TRUE(IsWindow(w));
}

using Retrieval = test::TracedTest;

TEST_F(Retrieval, PostedThenQuitThenPaintThenTimer) {
  std::vector<UINT> order;
  gui.Call([&] {
    HWND w = TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP | WS_VISIBLE});
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    SetTimer(w, 9, 10, nullptr);
    InvalidateRect(w, nullptr, FALSE);
    PostQuitMessage(3);
    PostMessageW(w, WM_APP, 0, 0);
    PostMessageW(w, WM_USER, 0, 0);
    // Virtual time, so the 10 ms timer is due without any real waiting.
    platform::headless::VirtualClock::Advance(20);  // the timer falls due while everything else waits
    // Allows up to 6 retrievals while 5 messages are expected, so an extra or repeated message
    // would show up in `order`.
    for (int i = 0; i < 6 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      order.push_back(msg.message);
      // WM_PAINT keeps being returned while the window stays invalid, so it is validated here.
      if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
    }
    // Stops the timer before the window outlives the Call.
    KillTimer(w, 9);
  });
  // Posted messages come out in posting order, ahead of the quit that was posted before them.
  // Paint and timer come last, although both were set up first.
  EXPECT_EQ(order, (std::vector<UINT>{WM_APP, WM_USER, WM_QUIT, WM_PAINT, WM_TIMER}));
}

using Posting = test::TracedTest;

TEST_F(Posting, MessagePostedBeforeTheLoopStartsIsStillDelivered) {
  HWND w = nullptr;
  gui.Call([&] { w = TraceWindow::Create(trace, WindowSpec{"w"}); });
  std::atomic<int> result{-1};
  gui.Post([&] {
    // Queued before RunModal starts pumping; the loop still retrieves it and ends with 9.
    PostMessageW(w, WM_CLOSE, 9, 0);
    result = test::RunModal(w);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 9);
}

}  // namespace
