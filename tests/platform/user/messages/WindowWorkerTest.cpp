// A window's jobs off its thread: the result comes back on the window's thread while
// that thread keeps serving its windows, a job replaced or stopped hands nothing over,
// a window that is gone gets nothing unless its job was routed elsewhere, a job that
// throws hands a failure over, and the worker's end waits for no job: the keeper joins
// their threads. A thread
// that waits for its job keeps its windows alive (sent and posted messages, timers, a box
// the job shows over them), counts as idle while nothing is to do, and hands on a WM_QUIT.
#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/user/messages/WindowWorker.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::WindowWorker;
using test::TraceWindow;
using test::WindowSpec;
// Trace lines in the order they were recorded, as the tests compare them.
typedef std::vector<std::string> Lines;

// Upper bound on every wait in these tests, so a job or result that never comes fails the test
// instead of hanging it.
const auto kHangGuard = std::chrono::seconds(20);

// The buffer of 16 is the pthread limit of 15 characters plus the terminator; "device records" has
// 14 and fits whole.
std::string ThisThreadName() {
  char name[16] = {};
  ::pthread_getname_np(::pthread_self(), name, sizeof(name));
  return name;
}

// One visible page and one worker, both made on the GUI thread; the worker is also destroyed
// there, the thread that starts its jobs.
class WindowJobs : public test::TracedTest {
 protected:
  WindowJobs() {
    // Made inside gui.Call so the page belongs to the GUI thread, the thread the results are
    // expected on.
    gui.Call([&] {
      WindowSpec spec("page", WS_POPUP | WS_VISIBLE, 0, RECT{10, 10, 210, 110});
      page = TraceWindow::Create(trace, spec);
      worker = std::make_unique<WindowWorker>("device records");
    });
  }
  ~WindowJobs() override {
    // The worker is reset on the GUI thread, the same thread that made it and started its jobs.
    gui.Call([&] { worker.reset(); });
  }

  HWND page = nullptr;
  std::unique_ptr<WindowWorker> worker;
};

TEST_F(WindowJobs, TheResultComesBackOnTheWindowsThreadWhichKeepsAnsweringMeanwhile) {
  // The promise holds the job on its thread until the window's thread has been checked; the job
  // waits on a shared_future copy and never touches the promise.
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  std::string jobThread;
  DWORD doneThread = 0;
  std::string handed;
  gui.Call([&] {
    worker->Start(
        page,
        [&, open] {
          jobThread = ThisThreadName();
          open.wait();
          return std::string("二十条记录");
        },
        [&](std::string result) {
          doneThread = ::GetCurrentThreadId();
          handed = std::move(result);
        });
  });
  // With the job blocked and nothing queued, the driver must see the GUI thread idle while the job
  // still counts as outstanding.
  ASSERT_TRUE(driver.WaitIdle()) << "the window's thread waits for nothing";
  EXPECT_GT(WindowWorker::Outstanding(), 0);
  // Drops the page's creation messages so the Take below sees only the WM_APP posted next.
  trace.Clear();
  PostMessageW(page, WM_APP, 0, 0);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Take({WM_APP}), Lines{"page:WM_APP"}) << "served while the job runs";
  EXPECT_TRUE(handed.empty());

  // Once the job is released, the driver is pumped until no result is outstanding or the guard
  // runs out, since the result is handed over only while the GUI thread is driven.
  release.set_value();
  const auto limit = std::chrono::steady_clock::now() + kHangGuard;
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  // One more idle wait so whatever the last pass queued has been served before the checks.
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(handed, "二十条记录");
  EXPECT_EQ(doneThread, gui.ThreadId());
  // The job ran on a thread named with the worker's constructor argument.
  EXPECT_EQ(jobThread, "device records");
  gui.Call([&] {
    EXPECT_FALSE(worker->Busy());
    // Zero threads shows the job's thread was joined by the time its result was handed over.
    EXPECT_EQ(worker->Threads(), 0u) << "joined once handed over";
  });
}

// Each case ends the first job's worth by another way; the first job's result never
// arrives, and its thread is joined all the same.
struct Ending {
  // Suffix of the instantiated test's name.
  const char* name;
  // Runs on the GUI thread right after the first Start, with the worker, the page and the vector
  // results are pushed into.
  std::function<void(WindowWorker&, HWND, std::vector<std::string>&)> end;
  // Results expected in the vector at the end, in order.
  Lines handed;
};

// Same page-and-worker setup as WindowJobs, one case per Ending; the worker is reset in the test
// body, not by a destructor.
class EndedJobs : public test::TracedCaseTest<Ending> {
 protected:
  EndedJobs() {
    gui.Call([&] {
      WindowSpec spec("page", WS_POPUP | WS_VISIBLE, 0, RECT{10, 10, 210, 110});
      page = TraceWindow::Create(trace, spec);
      worker = std::make_unique<WindowWorker>("home page");
    });
  }

  HWND page = nullptr;
  std::unique_ptr<WindowWorker> worker;
};

TEST_P(EndedJobs, TheFirstJobsResultIsDroppedAndItsThreadJoined) {
  std::vector<std::string> handed;
  bool firstSawStop = false;
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  gui.Call([&] {
    worker->Start(
        page,
        [&, open](const WindowWorker::StopFlag& stop) {
          open.wait();
          // Both cases expect it set: a second Start and a Stop each tell the first job to stop.
          firstSawStop = stop.load();
          return std::string("first");
        },
        [&](std::string result) { handed.push_back(result); });
    // The ending runs in the same gui.Call as Start, so the first job is still blocked when it is
    // replaced or stopped.
    GetParam().end(*worker, page, handed);
  });
  release.set_value();
  const auto limit = std::chrono::steady_clock::now() + kHangGuard;
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  // For ReplacedByASecondStart the vector is exactly {"second"}: "first" is never pushed, though
  // the first job still returns it after release.
  EXPECT_EQ(handed, GetParam().handed);
  EXPECT_TRUE(firstSawStop) << "the job was told, so it asks nothing more";
  gui.Call([&] {
    EXPECT_EQ(worker->Threads(), 0u);
    // Reset here on the GUI thread because this fixture has no destructor to do it.
    worker.reset();
  });
}

// gtest names the cases
// WindowJobs/EndedJobs.TheFirstJobsResultIsDroppedAndItsThreadJoined/ReplacedByASecondStart and
// .../Stopped.
INSTANTIATE_TEST_SUITE_P(
    WindowJobs, EndedJobs,
    ::testing::Values(
        Ending{"ReplacedByASecondStart",
               [](WindowWorker& worker, HWND page, std::vector<std::string>& handed) {
                 // The second job neither waits nor takes a stop flag, so its result can arrive
                 // while the first job is still held.
                 worker.Start(page, [] { return std::string("second"); },
                              [&handed](std::string result) { handed.push_back(result); });
               },
               Lines{"second"}},
        Ending{"Stopped", [](WindowWorker& worker, HWND, std::vector<std::string>&) { worker.Stop(); }, Lines{}}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// The page is destroyed while the job is still held, so by the time the job ends its owner window
// no longer exists and done must not run.
TEST_F(WindowJobs, AWindowGoneBeforeTheResultGetsNothing) {
  bool handed = false;
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  gui.Call([&] {
    worker->Start(
        page, [open] { open.wait(); }, [&] { handed = true; });
    ::DestroyWindow(page);
  });
  release.set_value();
  const auto limit = std::chrono::steady_clock::now() + kHangGuard;
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  // No route was given, so the result has nowhere to go.
  EXPECT_FALSE(handed);
}

// The worker's end comes while a job is held: the end returns at once, the job is told
// to stop, its result never runs, and the keeper joins its thread once it has ended.
TEST_F(WindowJobs, TheWorkersEndReturnsAtOnceAndTheKeeperJoinsTheJobLater) {
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  std::atomic<bool> sawStop{false};
  bool handed = false;
  // Kept counts threads across all workers, so the check below compares with the count before this
  // test.
  const std::size_t keptBefore = WindowWorker::Kept();
  gui.Call([&] {
    worker->Start(
        page,
        [&, open](const WindowWorker::StopFlag& stop) {
          open.wait();
          sawStop = stop.load();
          return 1;
        },
        [&](int) { handed = true; });
    // The worker is destroyed while its job is still blocked; gui.Call returning at all shows the
    // destruction did not wait for the job.
    worker.reset();
  });
  ASSERT_TRUE(driver.WaitIdle()) << "the end did not wait for the job";
  // Exactly one thread, this job's, passed to the keeper.
  EXPECT_EQ(WindowWorker::Kept(), keptBefore + 1) << "the job's thread is the keeper's now";
  // Outstanding is already zero though the job has not returned: its result is counted as dropped
  // at the worker's end.
  EXPECT_EQ(WindowWorker::Outstanding(), 0) << "its result is dropped";

  release.set_value();
  // True once the keeper has joined the thread, within the guard; Kept is then back to zero.
  EXPECT_TRUE(WindowWorker::WaitForKept(kHangGuard)) << "joined once it ended";
  EXPECT_EQ(WindowWorker::Kept(), 0u);
  // The flag was set by the worker's end, not by anything the job did.
  EXPECT_TRUE(sawStop.load()) << "the job was told, so it asks nothing more";
  ASSERT_TRUE(driver.WaitIdle());
  // done never ran, even after the GUI thread was driven again.
  EXPECT_FALSE(handed);
}

// A save started with a route: wherever its dialog went, the page hears how it ended, and
// only the page. The route's own window gone, nobody hears it.
struct Routing {
  const char* name;
  bool endWorker;    // the dialog's object ends (else only its window)
  bool routeExists;  // the page is still there
  // Lines expected in the heard vector, each prefixed by the window whose done ran.
  Lines heard;
};

// Two windows on the GUI thread: the dialog owns the job and the page is its route.
class RoutedJobs : public test::TracedCaseTest<Routing> {
 protected:
  RoutedJobs() {
    gui.Call([&] {
      page = TraceWindow::Create(trace, WindowSpec("page", WS_POPUP | WS_VISIBLE, 0, RECT{10, 10, 210, 110}));
      dialog = TraceWindow::Create(trace, WindowSpec("dialog", WS_POPUP | WS_VISIBLE, 0, RECT{20, 20, 120, 80}));
      worker = std::make_unique<WindowWorker>("checkpointsave");
    });
  }
  // Reset on the GUI thread; for the cases that already ended the worker this resets an empty
  // pointer.
  ~RoutedJobs() override {
    gui.Call([&] { worker.reset(); });
  }

  HWND page = nullptr;
  HWND dialog = nullptr;
  std::unique_ptr<WindowWorker> worker;
};

TEST_P(RoutedJobs, TheResultReachesTheRouteOnceTheDialogIsGone) {
  std::promise<void> release;
  std::shared_future<void> open = release.get_future().share();
  Lines heard;
  std::atomic<bool> sawStop{false};
  gui.Call([&] {
    worker->Start(
        dialog,
        [open, &sawStop](const WindowWorker::StopFlag& stop) {
          open.wait();
          sawStop = stop.load();
          return std::string("共13条");
        },
        [&](std::string result) { heard.push_back("dialog:" + result); }, page,
        [&](std::string result) { heard.push_back("page:" + result); });
    ::DestroyWindow(dialog);
    // Ending a routed job's worker does not stop the job; sawStop stays false in every case.
    if (GetParam().endWorker) worker.reset();
    // With the page gone as well, no window is left to hear the result and heard stays empty.
    if (!GetParam().routeExists) ::DestroyWindow(page);
  });
  ASSERT_TRUE(driver.WaitIdle());
  // The job is still held, so neither done has run yet.
  EXPECT_EQ(heard, Lines{}) << "nothing before the job's end";

  release.set_value();
  const auto limit = std::chrono::steady_clock::now() + kHangGuard;
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(heard, GetParam().heard);
  // Unlike the unrouted end in the keeper test, a routed job's stop flag is never set.
  EXPECT_FALSE(sawStop.load()) << "a routed save goes on to its end";
  // The routed job's thread is joined whether or not its worker was ended.
  EXPECT_TRUE(WindowWorker::WaitForKept(kHangGuard));
}

// DialogWindowClosed keeps the worker and loses only the dialog window; DialogObjectEnded also
// resets the worker; PageGoneToo also destroys the route.
INSTANTIATE_TEST_SUITE_P(WindowJobs, RoutedJobs,
                         ::testing::Values(Routing{"DialogWindowClosed", false, true, Lines{"page:共13条"}},
                                           Routing{"DialogObjectEnded", true, true, Lines{"page:共13条"}},
                                           Routing{"PageGoneToo", true, false, Lines{}}),
                         [](const ::testing::TestParamInfo<Routing>& info) { return std::string(info.param.name); });

// Owner and route are the same page here; only "owner:7" is expected, so the route's done runs
// only when the owner's window is gone.
TEST_F(WindowJobs, AResultStillWantedGoesToItsOwnWindowNotTheRoute) {
  Lines heard;
  gui.Call([&] {
    worker->Start(
        page, [] { return 7; }, [&](int result) { heard.push_back("owner:" + std::to_string(result)); }, page,
        [&](int result) { heard.push_back("route:" + std::to_string(result)); });
  });
  // The job does not wait, so the loop usually ends after a few passes.
  const auto limit = std::chrono::steady_clock::now() + kHangGuard;
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(heard, Lines{"owner:7"});
}

// A result type that can say its job threw.
struct Reply {
  // The job's answer when it returned.
  std::string text;
  // The thrown exception's message, empty when the job returned.
  std::string thrown;
  // A reply with empty text; the AResultThatSaysSo case expects done to get one whose thrown holds
  // the exception's what().
  static Reply Thrown(std::string what) { return Reply{"", std::move(what)}; }
};

// Global so that Remember, a plain function, can reach it.
std::vector<std::string> g_reported;
// Each report is "thread: what", for example "route-save: 服务器无应答", with the worker's name as the
// thread.
void Remember(const char* thread, const char* what) { g_reported.push_back(std::string(thread) + ": " + what); }

// Whatever the job returns, a throw reaches `done` as a failure and is told to the log.
struct Throwing {
  const char* name;
  // Starts a throwing job on the GUI thread and records what its done saw in the string.
  std::function<void(WindowWorker&, HWND, std::string&)> start;
  // What the string must hold once done has run.
  std::string handed;
};

class ThrowingJobs : public test::TracedCaseTest<Throwing> {
 protected:
  ThrowingJobs() {
    gui.Call([&] {
      page = TraceWindow::Create(trace, WindowSpec("page", WS_POPUP | WS_VISIBLE, 0, RECT{10, 10, 210, 110}));
      worker = std::make_unique<WindowWorker>("route-save");
    });
    // Cleared before the reporter is installed so nothing from an earlier case is counted.
    g_reported.clear();
    WindowWorker::SetThrowReporter(&Remember);
  }
  ~ThrowingJobs() override {
    // Removed before the worker ends, so no later report reaches Remember.
    WindowWorker::SetThrowReporter(nullptr);
    gui.Call([&] { worker.reset(); });
  }

  HWND page = nullptr;
  std::unique_ptr<WindowWorker> worker;
};

TEST_P(ThrowingJobs, ReachDoneAsAFailureAndAreLogged) {
  // A sentinel, so a done that never ran shows as "nothing".
  std::string handed = "nothing";
  gui.Call([&] { GetParam().start(*worker, page, handed); });
  const auto limit = std::chrono::steady_clock::now() + kHangGuard;
  while (WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < limit) driver.WaitIdle();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(handed, GetParam().handed);
  // One report per throw, however the result type carries it.
  EXPECT_EQ(g_reported, Lines{"route-save: 服务器无应答"});
  // A throwing job leaves the worker idle as a returning one does.
  gui.Call([&] { EXPECT_FALSE(worker->Busy()); });
}

// Reply carries the message ("thrown:" + what), an optional arrives empty ("not saved"), and a job
// returning nothing still gets its done ("done").
INSTANTIATE_TEST_SUITE_P(
    WindowJobs, ThrowingJobs,
    ::testing::Values(
        Throwing{"AResultThatSaysSo",
                 [](WindowWorker& worker, HWND page, std::string& handed) {
                   // The explicit Reply return type is what lets the worker build a failure result
                   // for this job.
                   worker.Start(
                       page, []() -> Reply { throw std::runtime_error("服务器无应答"); },
                       [&handed](Reply reply) { handed = "thrown:" + reply.thrown; });
                 },
                 "thrown:服务器无应答"},
        Throwing{"AnOptionalLeftEmpty",
                 [](WindowWorker& worker, HWND page, std::string& handed) {
                   // The throw means done receives an empty optional, so the string becomes "not
                   // saved".
                   worker.Start(
                       page, []() -> std::optional<int> { throw std::runtime_error("服务器无应答"); },
                       [&handed](std::optional<int> saved) { handed = saved ? "saved" : "not saved"; });
                 },
                 "not saved"},
        Throwing{"AJobReturningNothing",
                 [](WindowWorker& worker, HWND page, std::string& handed) {
                   // Neither the job nor done has a value, so the throw shows only as the report
                   // and done still running.
                   worker.Start(
                       page, [] { throw std::runtime_error("服务器无应答"); }, [&handed] { handed = "done"; });
                 },
                 "done"}),
    [](const ::testing::TestParamInfo<Throwing>& info) { return std::string(info.param.name); });

// The owner's thread waits for the job, pumping; `joined` is set once the wait is over.
class PumpingWait : public test::TracedTest {
 protected:
  // A visible page on the GUI thread, answering WM_USER with 77.
  void MakePage() {
    // The page is made on the GUI thread, the thread that later waits pumping.
    gui.Call([&] {
      WindowSpec spec("page", WS_POPUP | WS_VISIBLE, 0, RECT{10, 10, 210, 110});
      // Answers WM_USER with 77; every other message gets nullopt and so default handling.
      spec.hook = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) return 77;
        return std::nullopt;
      };
      page = TraceWindow::Create(trace, spec);
    });
  }

  // Posted rather than called so the test thread stays free to drive the GUI thread during the
  // wait.
  void StartAndWait(std::function<void()> job) {
    gui.Post([this, job] {
      // The worker lives on the GUI thread's stack for the whole wait and is destroyed after it.
      WindowWorker worker("export");
      // done traces "handed over", so the trace shows it before "joined".
      worker.Start(page, job, [this] { trace.Add("handed over"); });
      worker.WaitPumping();
      trace.Add("joined");
      joined.set_value();
    });
  }

  // True when the wait ended within the guard.
  bool Joined() { return joinedFuture.wait_for(kHangGuard) == std::future_status::ready; }

  HWND page = nullptr;
  std::promise<void> gate;
  std::promise<void> joined;
  // The future is taken with the fixture, so the promise can be set from the GUI thread at any
  // time.
  std::future<void> joinedFuture = joined.get_future();
};

TEST_F(PumpingWait, TheWaitingThreadRunsTimersPostedAndSentMessagesAndIsIdle) {
  MakePage();
  // Timer 7 at 1000 ms; it fires when driver.Advance moves the clock, not in real time.
  gui.Call([&] { SetTimer(page, 7, 1000, nullptr); });
  std::shared_future<void> open = gate.get_future().share();
  LRESULT answer = 0;
  StartAndWait([&, open] {
    open.wait();
    // Sent from the job's thread to a window of the waiting GUI thread; it is answered only if the
    // wait serves sent messages.
    answer = SendMessageW(page, WM_USER, 0, 0);
  });
  ASSERT_TRUE(driver.WaitIdle()) << "a thread waiting with nothing to do is idle";
  trace.Clear();

  driver.Advance(1000);
  PostMessageW(page, WM_APP, 0, 0);
  ASSERT_TRUE(driver.WaitIdle());
  // WM_USER is absent because the job has not been released yet.
  EXPECT_EQ(trace.Take({WM_TIMER, WM_APP, WM_USER}), (Lines{"page:WM_TIMER", "page:WM_APP"}));

  gate.set_value();
  ASSERT_TRUE(Joined());
  EXPECT_EQ(answer, 77) << "the job's message was served while the thread waited";
  // WM_USER was served, then done ran, then the wait returned, in that order.
  EXPECT_EQ(trace.Take({WM_USER}), (Lines{"page:WM_USER", "handed over", "joined"}));
}

TEST_F(PumpingWait, AMessageBoxOfTheJobOwnedByAWaitingWindowIsAnswered) {
  MakePage();
  int answer = 0;
  std::promise<void> queueMade;
  StartAndWait([&] {
    // A thread counts for the driver once it has a queue it reads.
    MSG msg;
    // PeekMessage gives the job's thread a message queue before the box is shown.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    queueMade.set_value();
    answer = MessageBoxW(page, L"导出完成", L"提示", MB_OKCANCEL);
  });
  // Waits for the queue first so the driver's idle check counts the job's thread.
  queueMade.get_future().wait();
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  // The box owned by page disables it, though page lives on the waiting GUI thread.
  EXPECT_FALSE(IsWindowEnabled(page)) << "the box disables its owner on the waiting thread";
  ASSERT_TRUE(driver.AnswerMessageBox(IDCANCEL));
  ASSERT_TRUE(Joined());
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(page));
}

TEST_F(PumpingWait, AQuitArrivingMeanwhileIsPostedAgainAfterTheWait) {
  MakePage();
  std::shared_future<void> open = gate.get_future().share();
  StartAndWait([open] { open.wait(); });
  ASSERT_TRUE(driver.WaitIdle());
  // The quit is posted on the GUI thread while it is inside WaitPumping.
  gui.Call([] { PostQuitMessage(3); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(gui.Finished()) << "the quit does not end the wait";
  EXPECT_EQ(trace.Take({WM_USER}), Lines{});

  gate.set_value();
  ASSERT_TRUE(Joined());
  ASSERT_TRUE(driver.WaitIdle());
  // The quit was posted again after the wait and ended the outer loop with code 3.
  EXPECT_TRUE(gui.Finished()) << "the loop outside got the quit";
  EXPECT_EQ(gui.ExitCode(), 3);
}

// The job ended before anyone waited: the wait hands its result over and returns, and a
// second wait has nothing to wait for.
TEST_F(PumpingWait, AJobThatEndedBeforeTheWaitHandsOverAndReturns) {
  MakePage();
  std::string handed;
  gui.Call([&] {
    // Local to the gui.Call, so it is destroyed on the GUI thread after both waits.
    WindowWorker worker("export");
    std::promise<void> done;
    std::future<void> doneFuture = done.get_future();
    worker.Start(
        page,
        [&done] {
          done.set_value();
          return std::string("导出完成");
        },
        [&handed](std::string result) { handed = std::move(result); });
    // The job has finished before any wait begins.
    ASSERT_EQ(doneFuture.wait_for(kHangGuard), std::future_status::ready);
    // The result is handed over within this wait, so the string is set when it returns.
    worker.WaitPumping();
    EXPECT_EQ(handed, "导出完成");
    EXPECT_FALSE(worker.Busy());
    EXPECT_EQ(worker.Threads(), 0u);
    // A second wait has no job and returns at once.
    worker.WaitPumping();
  });
  // Nothing left outstanding anywhere once the worker is gone.
  EXPECT_EQ(WindowWorker::Outstanding(), 0);
}

}  // namespace
