// A window's worker is started and stopped on its owner's thread only, the first that
// starts a job: from any other thread the test that asked fails, as its runs and its
// mailbox would be raced.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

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

TEST_F(WorkerOwner, StartedFromAnotherThreadItFailsTheTest) {
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(worker->Start(page, [] {}, [] {}), "does not own it: WindowWorker::Start");
}

}  // namespace
