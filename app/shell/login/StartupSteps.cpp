#include "app/shell/login/StartupSteps.h"

#include <algorithm>

#include "platform/base/net/RequestBudget.h"
#include "platform/base/time/Clock.h"
#include "platform/user/messages/WorkerThread.h"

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
  platform::WorkerThread worker(
      [&job, left] {
        if (left == nullptr) {
          job();
          return;
        }
        const platform::net::RequestBudget budget(std::chrono::milliseconds(static_cast<long long>(*left)));
        job();
      },
      "start-up step");
  worker.WaitPumping();
  if (left == nullptr) return;
  const std::uint64_t spent = platform::ClockMilliseconds() - start;
  *left = spent >= *left ? 0 : *left - spent;
}
