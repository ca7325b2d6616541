// The idle watch the test driver waits on, with a thread that showed a window and then went
// back to work of its own (the broker's thread after the alarm it showed has closed).
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/base/time/Clock.h"
#include "platform/user/window/QueueRegistry.h"
#include "platform/user/window/ThreadQueue.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::user::QueueRegistry;
using platform::user::ThreadQueue;
using test::TraceWindow;
using test::WindowSpec;

// A thread that shows a window, runs it and, when `closesItsWindow`, closes it again; then
// it blocks on something no window waits for until the test lets it go.
class BusyThread {
 public:
  BusyThread(test::Trace& trace, bool closesItsWindow) {
    // Both futures are taken before the thread starts: neither side touches the other's
    // promise once it runs.
    std::future<void> ready = ready_.get_future();
    released_ = release_.get_future();
    thread_ = std::thread([this, &trace, closesItsWindow] {
      threadId_ = GetCurrentThreadId();
      const HWND window = TraceWindow::Create(trace, WindowSpec{"alarm", WS_POPUP | WS_VISIBLE});
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      if (closesItsWindow) DestroyWindow(window);
      ready_.set_value();
      released_.wait();
      // Its own window goes with its own hand: a thread's end takes its windows without a
      // word to their procedures.
      if (!closesItsWindow) DestroyWindow(window);
    });
    ready.wait();
  }
  ~BusyThread() {
    release_.set_value();
    thread_.join();
  }
  DWORD ThreadId() const { return threadId_; }

 private:
  std::promise<void> ready_;
  std::promise<void> release_;
  std::future<void> released_;
  std::thread thread_;
  DWORD threadId_ = 0;
};

// The watch's answer now, and as it would be once `later` of real time has passed.
bool AllIdle(std::chrono::milliseconds later = std::chrono::milliseconds(0)) {
  platform::user::Guard guard = platform::user::UserLock::Acquire();
  return QueueRegistry::Instance().AllIdle(ThreadQueue::CurrentIfAny(), platform::ClockMilliseconds(),
                                           QueueRegistry::Clock::now() + later);
}

enum class Busy { ShowsItsWindow, ClosedItsWindow, ClosedItsWindowWithAMessageQueued, RunsATaskOfItsLoop };

struct IdleCase {
  const char* name;
  Busy busy;
  bool idleAtOnce;
  bool idleOnceSettled;
};

class IdleWatch : public test::TracedCaseTest<IdleCase> {};

TEST_P(IdleWatch, AThreadWithNoWindowAndNothingQueuedCountsWaitingOnceSettled) {
  const IdleCase& c = GetParam();
  ASSERT_TRUE(driver.WaitIdle());
  std::unique_ptr<BusyThread> other;
  // Shared with the task, which may still be ending after the test has let it go.
  auto release = std::make_shared<std::promise<void>>();
  if (c.busy == Busy::RunsATaskOfItsLoop) {
    // A window thread with no window yet, working on what it took from its queue.
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> running = started->get_future();
    gui.Post([started, released = release->get_future().share()] {
      started->set_value();
      released.wait();
    });
    running.wait();
  } else {
    other.reset(new BusyThread(trace, c.busy != Busy::ShowsItsWindow));
  }
  if (c.busy == Busy::ClosedItsWindowWithAMessageQueued) {
    // The test's own thread is never the other's: post from the fixture's window thread.
    gui.Call([&] { PostThreadMessageW(other->ThreadId(), WM_USER, 0, 0); });
  }
  // A thread between its last window and its loop is still busy: the window's answer (a
  // dialog's result) may not be out yet.
  EXPECT_EQ(AllIdle(), c.idleAtOnce) << c.name;
  EXPECT_EQ(AllIdle(QueueRegistry::kSettle + std::chrono::milliseconds(1)), c.idleOnceSettled) << c.name;
  release->set_value();
}

std::string CaseName(const ::testing::TestParamInfo<IdleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Table, IdleWatch,
    ::testing::Values(IdleCase{"ShowsItsWindow", Busy::ShowsItsWindow, false, false},
                      IdleCase{"ClosedItsWindow", Busy::ClosedItsWindow, false, true},
                      IdleCase{"ClosedItsWindowWithAMessageQueued", Busy::ClosedItsWindowWithAMessageQueued, false, false},
                      IdleCase{"RunsATaskOfItsLoop", Busy::RunsATaskOfItsLoop, false, true}),
    CaseName);

class IdleWait : public test::TracedTest {};

// The driver's own wait ends, rather than running out its limit and reporting a hang.
TEST_F(IdleWait, EndsWhileAThreadThatClosedItsWindowWorksOn) {
  BusyThread busy(trace, true);
  EXPECT_TRUE(driver.WaitIdle());
}

}  // namespace
