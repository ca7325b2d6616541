// What crosses between a window's worker and its owner's thread: the worker is started
// and stopped on its owner's thread only, the first that starts a job (from any other
// thread the test that asked fails, as its runs and its mailbox would be raced), and a
// job's end message names that job and no other.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/user/messages/WindowWorker.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::WindowWorker;
using test::TraceWindow;
using test::WindowSpec;

class WorkerOwner : public test::TracedTest {
 protected:
  WorkerOwner() {
    // Made on this thread, as a window's object is made before its window.
    worker = std::make_unique<WindowWorker>("owner check");
    gui.Call([&] {
      page = TraceWindow::Create(trace, WindowSpec("page", WS_POPUP | WS_VISIBLE));
      worker->Start(page, [] { return 1; }, [&](int value) { handed = value; });
    });
  }
  ~WorkerOwner() override {
    gui.Call([&] { worker.reset(); });
  }

  HWND page = nullptr;
  int handed = 0;
  std::unique_ptr<WindowWorker> worker;
};

TEST_F(WorkerOwner, TheThreadThatStartedItOwnsItAndGetsTheResult) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(handed, 1);
  gui.Call([&] { worker->Stop(); });
}

TEST_F(WorkerOwner, StoppedFromAnotherThreadItFailsTheTest) {
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(worker->Stop(), "does not own it: WindowWorker::Stop");
}

// The wrong thread's job is refused, not run beside the owner's bookkeeping.
TEST_F(WorkerOwner, StartedFromAnotherThreadItFailsTheTestAndStartsNothing) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_EQ(WindowWorker::Outstanding(), 0);
  std::atomic<bool> ran{false};
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(worker->Start(page, [&] { ran = true; }, [] {}),
                                         "does not own it: WindowWorker::Start");
  EXPECT_EQ(WindowWorker::Outstanding(), 0) << "a job was started from the wrong thread";
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(ran.load());
}

// Whether the thread `tid` of this process has ended (its task is gone).
bool ThreadGone(pid_t tid) {
  struct stat info;
  return ::stat(("/proc/self/task/" + std::to_string(tid)).c_str(), &info) != 0;
}

// A job whose end message is still queued when its window starts the next one: the old
// message is the old job's, and must not be taken for the new one's (joining it on the
// window's thread, which would then wait for the new job's server).
TEST_F(WorkerOwner, AnEndedJobsMessageStillQueuedIsNotTakenForTheNextJob) {
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  std::string handed2;
  gui.Call([&] {
    worker->Stop();
    std::atomic<pid_t> first{0};
    worker->Start(page, [&] { first = static_cast<pid_t>(::syscall(SYS_gettid)); }, [] {});
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((first == 0 || !ThreadGone(first)) && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    ASSERT_TRUE(ThreadGone(first));
    // Its message waits in this thread's queue; the next job replaces it.
    worker->Start(
        page,
        [open] {
          open.wait_for(std::chrono::seconds(10));
          return std::string("second");
        },
        [&](std::string value) { handed2 = std::move(value); });
  });
  ASSERT_TRUE(driver.WaitIdle());
  std::string seenMeanwhile = "(not asked)";
  gui.Call([&] { seenMeanwhile = handed2; });
  EXPECT_EQ(seenMeanwhile, "") << "the second job's result came before it was let go";
  release.set_value();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(handed2, "second");
}

}  // namespace
