#include "app/shell/login/StartupSteps.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/base/net/RequestBudget.h"
#include "platform/base/time/Clock.h"
#include "platform/user/messages/WindowWorker.h"

namespace {

// The steps are run from the one thread that owns the windows; the budget is its own.
thread_local StartupSteps* t_open = nullptr;

}  // namespace

StartupSteps::StartupSteps(std::chrono::milliseconds total)
    : m_left(static_cast<std::uint64_t>(std::max<long long>(0, total.count()))), m_outer(t_open) {
  t_open = this;
}

StartupSteps::~StartupSteps() { t_open = m_outer; }

void StartupSteps::RunOnWorker(const std::function<void()>& job) {
  std::uint64_t* const left = t_open != nullptr ? &t_open->m_left : nullptr;
  const std::uint64_t start = platform::ClockMilliseconds();
  std::exception_ptr error;
  platform::WindowWorker worker("start-up step");
  // Nothing is handed over: the job's outcome is the caller's, read once the wait is over,
  // so no window needs to be there to receive it.
  worker.Start(
      nullptr,
      [&job, &error, left] {
        try {
          if (left == nullptr) {
            job();
            return;
          }
          const platform::net::RequestBudget budget(std::chrono::milliseconds(static_cast<long long>(*left)));
          job();
        } catch (...) {
          error = std::current_exception();
        }
      },
      [] {});
  if (!worker.Busy()) throw std::runtime_error("the start-up step could not be started");
  worker.WaitPumping();
  if (error) std::rethrow_exception(error);
  if (left == nullptr) return;
  const std::uint64_t spent = platform::ClockMilliseconds() - start;
  *left = spent >= *left ? 0 : *left - spent;
}
