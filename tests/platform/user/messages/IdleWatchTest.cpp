// The idle watch the test driver waits on, with a thread that showed a window and then went
// back to work of its own (the broker's thread after the alarm it showed has closed).
#include <gtest/gtest.h>

#include <future>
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

// A thread that shows a window, runs it, then blocks on something no window waits for
// until the test lets it go.
class BusyThread {
 public:
  BusyThread(test::Trace& trace, bool closesItsWindow) {
    thread_ = std::thread([this, &trace, closesItsWindow] {
      threadId_ = GetCurrentThreadId();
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
  DWORD ThreadId() const { return threadId_; }

 private:
  std::promise<void> ready_;
  std::promise<void> release_;
  std::thread thread_;
  DWORD threadId_ = 0;
};

bool AllIdle() {
  platform::user::Guard guard = platform::user::UserLock::Acquire();
  return QueueRegistry::Instance().AllIdle(ThreadQueue::CurrentIfAny(), platform::ClockMilliseconds());
}

struct IdleCase {
  const char* scenario;
  bool closesItsWindow;
  bool messageQueuedForIt;
  bool idle;
};

std::string CaseName(const ::testing::TestParamInfo<IdleCase>& info) {
  static const char* const kNames[] = {"shows", "closed", "queued"};
  return kNames[info.index];
}

class IdleWatch : public test::TracedCaseTest<IdleCase> {};

TEST_P(IdleWatch, AThreadCountsBusyOnlyWhileAWindowOrAMessageWaitsForIt) {
  const IdleCase& c = GetParam();
  ASSERT_TRUE(driver.WaitIdle());
  BusyThread busy(trace, c.closesItsWindow);
  if (c.messageQueuedForIt) {
    ASSERT_TRUE(PostThreadMessageW(busy.ThreadId(), WM_USER, 0, 0));
  }
  EXPECT_EQ(AllIdle(), c.idle) << c.scenario;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IdleWatch,
    ::testing::Values(IdleCase{"still shows its window and does other work", false, false, false},
                      IdleCase{"closed its window and does other work", true, false, true},
                      IdleCase{"closed its window but a message waits for it", true, true, false}),
    CaseName);

class IdleWait : public test::TracedTest {};

// The driver's own wait ends, rather than running out its limit and reporting a hang.
TEST_F(IdleWait, EndsWhileAThreadThatClosedItsWindowWorksOn) {
  BusyThread busy(trace, true);
  EXPECT_TRUE(driver.WaitIdle());
}

}  // namespace
