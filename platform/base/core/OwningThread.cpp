/*
 * Tracks an object's owner as one atomic thread id, where the empty id means detached, and passes
 * each wrong-thread call to one process-wide reporter.
 */
#include "platform/base/core/OwningThread.h"

namespace platform {

std::atomic<OwningThread::Reporter> OwningThread::s_reporter{nullptr};

OwningThread::OwningThread() : owner_(std::this_thread::get_id()) {}

void OwningThread::Rebind() { owner_.store(std::this_thread::get_id()); }

void OwningThread::Detach() { owner_.store(std::thread::id()); }

bool OwningThread::IsCurrent() const {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id owner = owner_.load();
  // A detached owner is claimed by whichever thread checks first; if another thread wins the
  // exchange, owner receives the winner's id and the comparison below fails.
  if (owner == std::thread::id() && owner_.compare_exchange_strong(owner, self)) return true;
  return owner == self;
}

bool OwningThread::Check(const char* where) const {
  if (IsCurrent()) return true;
  const Reporter reporter = s_reporter.load();
  if (reporter != nullptr) reporter(where);
  return false;
}

OwningThread::Reporter OwningThread::SetReporter(Reporter reporter) { return s_reporter.exchange(reporter); }

}  // namespace platform
