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
// gone is dropped too.
//
// Job lifetimes. Closing a window never waits for its job: the worker's end tells its jobs
// to stop and hands their threads to a keeper of the process, which joins each once it
// ends; the process's exit waits for the ones still under way within its budget
// (WaitForKept). So a job may outlive its window, and it owns everything it reads: it
// captures by value (copies, shared_ptr), never `this`, never a reference or a pointer to
// a window's member, and it never touches or sends to a window. `done` runs only while
// the owner window exists (it may capture `this`); otherwise it is dropped, on the owner's
// thread. A job started with a route (a save whose outcome the page that opened the
// dialog must learn) is not stopped by the worker's end: when its owner is gone by the
// time it ends, `routed` gets the result instead, on the same thread, while the route's
// window exists.
// A job that throws is logged and still reaches `done` (or `routed`) as a failure:
// `Result::Thrown(what)` when the result type has it, else a value-initialised Result
// (false, 0, an empty optional, an outcome naming nothing saved); a job that returns
// nothing gets its `done` called all the same, so that a window waiting on it answers.
// A result type with neither (no Thrown, no value-initialised value) cannot be told: give
// it a Thrown.
//
// Which way of running a job to choose, and the route save worked through: README.md here.
//
// A window whose job is under way is idle for the test driver: a test can click it while
// a slow server holds the reply. Tests that must see the result wait for Outstanding().
#include <atomic>
#include <chrono>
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
  // Told the name of the job's thread and what the job threw.
  using ThrowReporter = void (*)(const char* thread, const char* what);

  // `threadName` names the jobs' threads (the system keeps 15 bytes of it).
  explicit WindowWorker(std::string threadName);
  ~WindowWorker();
  WindowWorker(const WindowWorker&) = delete;
  WindowWorker& operator=(const WindowWorker&) = delete;

  // On the owner's thread. `job` is called with the stop flag (or with nothing, when it
  // takes nothing) on a new thread; `done` is called with what it returned on this
  // thread, unless `owner` is gone or Start or Stop came in between. From another thread
  // the call is reported and refused, as is Stop.
  template <class Job, class Done>
  void Start(HWND owner, Job job, Done done) {
    StartRun(owner, std::move(job), std::move(done), nullptr, nullptr);
  }
  // The same, and when `owner` is gone by the job's end (or the worker ended), `routed` is
  // called with the result instead, on this thread, while `route` exists.
  template <class Job, class Done, class Routed>
  void Start(HWND owner, Job job, Done done, HWND route, Routed routed) {
    StartRun(owner, std::move(job), std::move(done), route, std::move(routed));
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

  // Jobs of every worker whose result is neither handed over nor dropped yet (a routed
  // job counts until its route has had it).
  static int Outstanding();
  // Threads that ended workers left to the keeper, not yet joined.
  static std::size_t Kept();
  // For the process's exit: waits until every kept thread has ended and been joined, or
  // `budget` is over. True when none is left.
  static bool WaitForKept(std::chrono::milliseconds budget);
  // Where thrown jobs are told (the program's log); null tells the debug output.
  static void SetThrowReporter(ThrowReporter reporter);

 private:
  struct Run;
  struct Link;
  struct Keeper;

  template <class R, class = void>
  struct HasThrown : std::false_type {};
  template <class R>
  struct HasThrown<R, std::void_t<decltype(R::Thrown(std::declval<std::string>()))>> : std::true_type {};

  // What the job brought back, or what it threw.
  template <class Result>
  struct Slot {
    std::optional<Result> value;
    std::optional<std::string> thrown;
  };

  template <class Job>
  static decltype(auto) Call(Job& job, const StopFlag& stop) {
    if constexpr (std::is_invocable_v<Job&, const StopFlag&>) {
      return job(stop);
    } else {
      return job();
    }
  }

  // A result type that can say its job threw: one with Thrown(what), or one whose
  // value-initialised value says nothing came.
  template <class Result>
  static constexpr bool kCanFail = HasThrown<Result>::value || std::is_default_constructible_v<Result>;

  template <class Result>
  static Result Failed(std::string what) {
    if constexpr (HasThrown<Result>::value) {
      return Result::Thrown(std::move(what));
    } else {
      return Result{};
    }
  }

  // `fn` called with the slot's value, or with the failure when the job threw. A result
  // type that cannot say so leaves `fn` uncalled; its throw is in the log.
  template <class Result, class Fn, class Stored>
  static std::function<void()> Hand(Fn fn, std::shared_ptr<Slot<Stored>> slot) {
    return [fn = std::move(fn), slot]() mutable {
      if constexpr (std::is_void_v<Result>) {
        fn();
      } else if (slot->value) {
        fn(std::move(*slot->value));
      } else if constexpr (kCanFail<Result>) {
        fn(Failed<Result>(slot->thrown.value_or("the job brought nothing back")));
      }
    };
  }

  template <class Job, class Done, class Routed>
  void StartRun(HWND owner, Job job, Done done, HWND route, Routed routed) {
    using Result = std::decay_t<decltype(Call(job, std::declval<const StopFlag&>()))>;
    using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    auto slot = std::make_shared<Slot<Stored>>();
    std::function<void(const StopFlag&)> body = [job = std::move(job), slot,
                                                 name = threadName_](const StopFlag& stop) mutable {
      try {
        if constexpr (std::is_void_v<Result>) {
          Call(job, stop);
          slot->value.emplace(true);
        } else {
          slot->value.emplace(Call(job, stop));
        }
      } catch (const std::exception& thrown) {
        slot->thrown = thrown.what();
        ReportThrow(name, thrown.what());
      } catch (...) {
        slot->thrown = "an exception of an unknown type";
        ReportThrow(name, "an exception of an unknown type");
      }
    };
    std::function<void()> routedHand;
    if constexpr (!std::is_same_v<Routed, std::nullptr_t>) routedHand = Hand<Result>(std::move(routed), slot);
    Launch(owner, std::move(body), Hand<Result>(std::move(done), slot), route, std::move(routedHand));
  }

  static void ReportThrow(const std::string& thread, const char* what);
  void Launch(HWND owner, std::function<void(const StopFlag&)> job, std::function<void()> done, HWND route,
              std::function<void()> routed);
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
