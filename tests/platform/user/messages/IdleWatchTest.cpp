// The idle watch the test driver waits on, with a thread that showed a window and then went
// back to work of its own (the broker's thread after the alarm it showed has closed).
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

#include "platform/base/time/Clock.h"
#include "platform/user/messages/QueueRegistry.h"
#include "platform/user/messages/ThreadQueue.h"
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
    thread_ = std::thread([this, &trace, closesItsWindow] {
      const HWND window = TraceWindow::Create(trace, WindowSpec{"alarm", WS_POPUP | WS_VISIBLE});
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      if (closesItsWindow) DestroyWindow(window);
      ready_.set_value();
      release_.get_future().wait();
    });
    ready_.get_future().wait();
  }
  ~BusyThread() {
    release_.set_value();
    thread_.join();
  }

 private:
  std::promise<void> ready_;
  std::promise<void> release_;
  std::thread thread_;
};

bool AllIdle() {
  platform::user::Guard guard = platform::user::UserLock::Acquire();
  return QueueRegistry::Instance().AllIdle(ThreadQueue::CurrentIfAny(), platform::ClockMilliseconds());
}

enum class Busy { ShowsItsWindow, ClosedItsWindow, RunsATaskOfItsLoop };

struct IdleCase {
  const char* name;
  Busy busy;
  bool idle;
};

class IdleWatch : public test::TracedCaseTest<IdleCase> {};

TEST_P(IdleWatch, AThreadCountsBusyWhileItOwnsAWindowOrRunsWhatItsLoopTook) {
  const IdleCase& c = GetParam();
  ASSERT_TRUE(driver.WaitIdle());
  std::unique_ptr<BusyThread> other;
  std::promise<void> started, release;
  if (c.busy == Busy::RunsATaskOfItsLoop) {
    // A window thread that has no window yet, working on what it took from its queue
    // (a task about to open a window or a message box).
    gui.Post([&] {
      started.set_value();
      release.get_future().wait();
    });
    started.get_future().wait();
  } else {
    other.reset(new BusyThread(trace, c.busy == Busy::ClosedItsWindow));
  }
  EXPECT_EQ(AllIdle(), c.idle) << c.name;
  if (c.busy == Busy::RunsATaskOfItsLoop) release.set_value();
}

std::string CaseName(const ::testing::TestParamInfo<IdleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, IdleWatch,
                         ::testing::Values(IdleCase{"ShowsItsWindow", Busy::ShowsItsWindow, false},
                                           IdleCase{"ClosedItsWindow", Busy::ClosedItsWindow, true},
                                           IdleCase{"RunsATaskOfItsLoop", Busy::RunsATaskOfItsLoop, false}),
                         CaseName);

class IdleWait : public test::TracedTest {};

// The driver's own wait ends, rather than running out its limit and reporting a hang.
TEST_F(IdleWait, EndsWhileAThreadThatClosedItsWindowWorksOn) {
  BusyThread busy(trace, true);
  EXPECT_TRUE(driver.WaitIdle());
}

}  // namespace
