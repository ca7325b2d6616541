#pragma once
// The network steps of start-up, login and logout that come before the main frame or
// after it has asked to close: each runs on a worker thread while the calling thread,
// which owns the program's windows (or will), keeps serving its messages, so that no
// window waits on the network and one already open keeps painting. While an object of
// this class lives, the steps share its budget of time, as the requests of one thread
// share a RequestBudget: a server that trickles its replies costs the user that budget
// once, not each request's own deadline in turn. Time between the steps (a login window
// waiting for the user) costs it nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class StartupSteps {
 public:
  // Opens the budget for the steps the calling thread runs until the object goes.
  explicit StartupSteps(std::chrono::milliseconds total);
  ~StartupSteps();
  StartupSteps(const StartupSteps&) = delete;
  StartupSteps& operator=(const StartupSteps&) = delete;

  // Runs `job` on a worker, within what is left of the open budget (its own requests'
  // limits when none is open), and returns what it returned once it has. An exception
  // of the job is thrown here.
  template <class Job>
  static auto Run(Job job) -> decltype(job()) {
    using Result = decltype(job());
    if constexpr (std::is_void_v<Result>) {
      RunOnWorker(job);
    } else {
      std::optional<Result> result;
      RunOnWorker([&] { result.emplace(job()); });
      return std::move(*result);
    }
  }

 private:
  static void RunOnWorker(const std::function<void()>& job);

  std::uint64_t m_left;
  StartupSteps* m_outer;
};
