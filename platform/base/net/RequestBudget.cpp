/*
 * A thread's budgets form a stack linked through m_outer, with t_open at the top. Clamp walks the
 * whole chain so the tightest end wins. A Pause detaches the chain and, when it ends, moves every
 * end later by the time it lasted.
 */
#include "platform/base/net/RequestBudget.h"

#include <algorithm>

#include "platform/base/time/Clock.h"

namespace platform::net {

namespace {

thread_local RequestBudget* t_open = nullptr;

}  // namespace

RequestBudget::RequestBudget(std::chrono::milliseconds total)
    : m_end(platform::ClockMilliseconds() + static_cast<std::uint64_t>(std::max<long long>(0, total.count()))),
      m_outer(t_open) {
  t_open = this;
}

RequestBudget::~RequestBudget() { t_open = m_outer; }

std::chrono::milliseconds RequestBudget::Clamp(std::chrono::milliseconds limit) {
  if (t_open == nullptr) return limit;
  const std::uint64_t now = platform::ClockMilliseconds();
  long long left = limit.count();
  for (const RequestBudget* budget = t_open; budget != nullptr; budget = budget->m_outer) {
    // An end already passed gives 0 rather than wrapping the unsigned difference.
    left = std::min<long long>(left, now >= budget->m_end ? 0 : static_cast<long long>(budget->m_end - now));
  }
  return std::chrono::milliseconds(left);
}

RequestBudget::Pause::Pause() : m_paused(t_open), m_start(platform::ClockMilliseconds()) { t_open = nullptr; }

RequestBudget::Pause::~Pause() {
  const std::uint64_t paused = platform::ClockMilliseconds() - m_start;
  for (RequestBudget* budget = m_paused; budget != nullptr; budget = budget->m_outer) budget->m_end += paused;
  t_open = m_paused;
}

}  // namespace platform::net
