/*
 * Keeps the process's thread queues in one list, finds a queue by thread id, and tells whether
 * every GUI queue but one is asleep with nothing to do. WaitAllIdle sleeps on the caller's guard
 * until that holds or its limit passes; Remove and WakeAll wake it to look again.
 */
#include "platform/user/messages/QueueRegistry.h"

#include <algorithm>
#include <chrono>

#include "platform/base/time/Clock.h"
#include "platform/user/messages/ThreadQueue.h"

namespace platform::user {

QueueRegistry& QueueRegistry::Instance() {
  static QueueRegistry* registry = new QueueRegistry;
  return *registry;
}

void QueueRegistry::Add(ThreadQueue* queue) { queues_.push_back(queue); }

void QueueRegistry::Remove(ThreadQueue* queue) {
  queues_.erase(std::remove(queues_.begin(), queues_.end(), queue), queues_.end());
  // A WaitAllIdle waiter looks again, now without the removed queue.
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

bool QueueRegistry::AllIdle(const ThreadQueue* except, uint64_t now) const {
  for (const ThreadQueue* queue : queues_) {
    if (queue == except || !queue->gui) continue;
    // A queue that is not asleep in its wait, or that has work for its wait filter at `now`, is
    // busy.
    if (!queue->waiting || queue->HasWork(queue->waitFilter, now)) return false;
  }
  return true;
}

bool QueueRegistry::WaitAllIdle(Guard& guard, const ThreadQueue* except, uint64_t limitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!AllIdle(except, platform::ClockMilliseconds())) {
    if (changed_.wait_until(guard, deadline) == std::cv_status::timeout) {
      // On timeout one last look decides, so idleness reached right at the deadline still counts.
      return AllIdle(except, platform::ClockMilliseconds());
    }
  }
  return true;
}

uint64_t QueueRegistry::NextDue() const {
  // Stays UINT64_MAX when no queue is registered.
  uint64_t next = UINT64_MAX;
  for (const ThreadQueue* queue : queues_) next = std::min(next, queue->NextDue());
  return next;
}

}  // namespace platform::user
