#pragma once
// Runs a window's jobs off the window's thread and hands each result back on that
// thread, so that a request to a slow server never holds up painting or input. Each job
// runs on a thread of its own, named after what it does (as `ps -L` and a debugger show
// it); when it returns, its result waits in the owner thread's message queue (a hidden
// message window of the worker's) and `done` runs there, from whatever message loop the
// thread is in, modal ones included.
//
// One job at a time is wanted: a new Start tells the job still running to stop (it looks
// at its stop flag between requests) and drops its result. A result for a window that is
// gone is dropped too. The worker is a member of the window it works for: its end tells
// every job to stop and joins their threads, so no thread outlives the window's object.
// Jobs never touch windows and never send to them (the end's join would wait for ever);
// what they compute reaches the window through `done` only.
//
// A window whose job is under way is idle for the test driver: a test can click it while
// a slow server holds the reply. Tests that must see the result wait for Outstanding().
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/core/OwningThread.h"
#include "platform/base/core/WinTypes.h"

namespace platform {

class WindowWorker {
 public:
  // Set once the job's result will be dropped.
  using StopFlag = std::atomic<bool>;

  // `threadName` names the jobs' threads (the system keeps 15 bytes of it).
  explicit WindowWorker(std::string threadName);
  ~WindowWorker();
  WindowWorker(const WindowWorker&) = delete;
  WindowWorker& operator=(const WindowWorker&) = delete;

  // On the owner's thread. `job` is called with the stop flag (or with nothing, when it
  // takes nothing) on a new thread; `done` is called with what it returned on this
  // thread, unless `owner` is gone or Start or Stop came in between. A job that throws
  // hands nothing over. From another thread the call is reported and refused, as is Stop.
  template <class Job, class Done>
  void Start(HWND owner, Job job, Done done) {
    using Result = decltype(Call(job, std::declval<const StopFlag&>()));
    if constexpr (std::is_void_v<Result>) {
      Launch(owner, [job = std::move(job)](const StopFlag& stop) mutable { Call(job, stop); },
             [done = std::move(done)]() mutable { done(); });
    } else {
      auto result = std::make_shared<std::optional<Result>>();
      Launch(
          owner, [job = std::move(job), result](const StopFlag& stop) mutable { result->emplace(Call(job, stop)); },
          [done = std::move(done), result]() mutable { done(std::move(**result)); });
    }
  }

  // The job under way is told to stop and its result will be dropped. Waits for nothing.
  void Stop();
  // On the owner's thread, for a caller that cannot go on before the job under way has
  // ended: serves the thread's messages (sent and posted ones, input, painting, timers)
  // until the job's result is handed over or dropped, so that its windows stay alive and
  // a job that sends to them or shows a box they own is answered. A WM_QUIT retrieved
  // meanwhile is posted again once the wait is over, for the loop outside. The driver
  // counts the thread in this wait with nothing to do as idle. The worker must outlive
  // the wait: `done` may not end it.
  void WaitPumping();
  // A job was started and its result is neither handed over nor dropped yet.
  bool Busy() const { return current_ != nullptr; }
  // Threads of the worker not yet joined (a stopped job's included).
  std::size_t Threads() const { return runs_.size(); }

  // Jobs of every worker whose result is neither handed over nor dropped yet.
  static int Outstanding();

 private:
  struct Run;
  struct Link;

  template <class Job>
  static decltype(auto) Call(Job& job, const StopFlag& stop) {
    if constexpr (std::is_invocable_v<Job&, const StopFlag&>) {
      return job(stop);
    } else {
      return job();
    }
  }

  void Launch(HWND owner, std::function<void(const StopFlag&)> job, std::function<void()> done);
  void StopRuns();
  bool MakeMailbox();
  // Joins the runs other than the current one whose thread has ended; each is looked at
  // once, so that a thread ending meanwhile is never dropped unjoined.
  void ReapEnded();
  // On the owner's thread, for the mailbox's message: joins the run and sets `done` to
  // what hands its result over when it is still wanted; false for a run already reaped.
  bool TakeEnded(LPARAM ended, std::function<void()>& done);
  static LRESULT CALLBACK MailboxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  const std::string threadName_;
  const std::shared_ptr<Link> link_;
  HWND mailbox_ = nullptr;
  std::vector<std::unique_ptr<Run>> runs_;
  Run* current_ = nullptr;
  // The owner's thread: the first to start a job (the worker is made with its window's
  // object, maybe elsewhere).
  OwningThread owner_;
};

}  // namespace platform
