#pragma once
// Every thread queue of the process: lookup by thread id, and the idle watch the test
// driver waits on (every GUI thread blocked in GetMessageW with nothing to do).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <vector>

#include "platform/base/core/WinTypes.h"

#include "platform/user/window/UserLock.h"

namespace platform::user {

class ThreadQueue;

class QueueRegistry {
 public:
  static QueueRegistry& Instance();

  // All under the user lock.
  void Add(ThreadQueue* queue);
  void Remove(ThreadQueue* queue);
  ThreadQueue* FindThread(DWORD threadId) const;
  const std::vector<ThreadQueue*>& Queues() const { return queues_; }
  void NotifyChanged() { changed_.notify_all(); }
  void WakeAll();
  typedef std::chrono::steady_clock Clock;
  typedef Clock::time_point TimePoint;
  // How long a window thread that owns no window and has nothing queued stays busy.
  static constexpr std::chrono::milliseconds kSettle{1000};

  // True when every GUI queue but `except` waits with nothing to do at time `now` (the
  // layer's clock); one that owns no window and has nothing queued counts as waiting once
  // it has not taken a message for kSettle of real time (`realNow`).
  bool AllIdle(const ThreadQueue* except, uint64_t now, TimePoint realNow) const;
  // Waits (at most `limitMs` of real time, a guard against a hung test) for AllIdle.
  bool WaitAllIdle(Guard& guard, const ThreadQueue* except, uint64_t limitMs);
  // The earliest due time over every queue; UINT64_MAX when none.
  uint64_t NextDue() const;

 private:
  QueueRegistry() = default;
  static bool AtOtherWork(const ThreadQueue& queue, uint64_t now, TimePoint realNow);

  std::vector<ThreadQueue*> queues_;
  std::condition_variable changed_;
};

}  // namespace platform::user
