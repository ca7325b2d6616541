#include "platform/user/window/QueueRegistry.h"

#include <algorithm>
#include <chrono>

#include "platform/base/time/Clock.h"
#include "platform/user/window/ThreadQueue.h"

namespace platform::user {

QueueRegistry& QueueRegistry::Instance() {
  static QueueRegistry* registry = new QueueRegistry;
  return *registry;
}

void QueueRegistry::Add(ThreadQueue* queue) { queues_.push_back(queue); }

void QueueRegistry::Remove(ThreadQueue* queue) {
  queues_.erase(std::remove(queues_.begin(), queues_.end(), queue), queues_.end());
  changed_.notify_all();
}

ThreadQueue* QueueRegistry::FindThread(DWORD threadId) const {
  for (ThreadQueue* queue : queues_) {
    if (queue->threadId == threadId) return queue;
  }
  return nullptr;
}

void QueueRegistry::WakeAll() {
  for (ThreadQueue* queue : queues_) queue->cv.notify_all();
  changed_.notify_all();
}

bool QueueRegistry::AllIdle(const ThreadQueue* except, uint64_t now, TimePoint realNow) const {
  for (const ThreadQueue* queue : queues_) {
    if (queue == except || !queue->gui) continue;
    if (queue->waiting) {
      if (queue->HasWork(queue->waitFilter, now)) return false;
      continue;
    }
    if (!AtOtherWork(*queue, now, realNow)) return false;
  }
  return true;
}

// A window thread that owns no window and has nothing queued may be on its way back to
// its loop, or gone back to work no window waits for: the broker's thread, once the alarm
// it showed has closed, waits on the broker. Counted busy for good, it would hold every
// idle wait until its limit; so once it has stayed so for a while, it counts as waiting.
bool QueueRegistry::AtOtherWork(const ThreadQueue& queue, uint64_t now, TimePoint realNow) {
  if (queue.windows > 0 || queue.HasWork(MessageFilter(), now)) return false;
  return realNow - queue.lastStirred >= kSettle;
}

bool QueueRegistry::WaitAllIdle(Guard& guard, const ThreadQueue* except, uint64_t limitMs) {
  const TimePoint deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  // Checked again now and then, as well as at every change: a thread settles at
  // other work without a change anyone announces.
  while (!AllIdle(except, platform::ClockMilliseconds(), Clock::now())) {
    const TimePoint now = Clock::now();
    if (now >= deadline) return false;
    changed_.wait_until(guard, std::min(deadline, now + kSettle / 4));
  }
  return true;
}

uint64_t QueueRegistry::NextDue() const {
  uint64_t next = UINT64_MAX;
  for (const ThreadQueue* queue : queues_) next = std::min(next, queue->NextDue());
  return next;
}

}  // namespace platform::user
