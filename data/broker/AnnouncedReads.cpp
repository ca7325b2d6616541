/*
 * Each read runs on a detached thread and writes its outcome into a shared entry kept in arrival
 * order. TakeReady hands finished entries out from the front, and the count of running reads lets
 * the destructor wait for every thread.
 */
#include "data/broker/AnnouncedReads.h"

#include <thread>
#include <utility>

AnnouncedReads::AnnouncedReads(Reader reader, std::chrono::milliseconds grace)
    : m_reader(std::move(reader)), m_grace(grace) {}

AnnouncedReads::~AnnouncedReads() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Each thread captures this, so destruction waits until every one has lowered the count.
  m_changed.wait(lock, [this] { return m_running == 0; });
}

void AnnouncedReads::Start(int recordId) {
  // The entry is shared by the list and the thread, which fills it under the lock.
  auto pending = std::make_shared<Pending>();
  pending->started = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(pending);
    ++m_running;
  }
  // Detached, but never outlives this object: the destructor waits for the count.
  std::thread([this, pending, recordId] {
    Outcome outcome = m_reader(recordId);
    std::lock_guard<std::mutex> lock(m_mutex);
    pending->outcome = std::move(outcome);
    pending->done = true;
    --m_running;
    m_changed.notify_all();
  }).detach();
}

std::vector<AnnouncedReads::Outcome> AnnouncedReads::TakeReady() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<Outcome> ready;
  std::lock_guard<std::mutex> lock(m_mutex);
  bool held = false;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    const Pending& pending = **it;
    // Example: done, running 300 ms, done gives back only the first. Once the middle read passes
    // its 1000 ms grace, the third is given back too.
    if (pending.done && !held) {
      ready.push_back(pending.outcome);
      it = m_pending.erase(it);
      continue;
    }
    // A read still under way within its grace holds those behind it.
    if (!pending.done && now - pending.started < m_grace) held = true;
    ++it;
  }
  return ready;
}

std::size_t AnnouncedReads::Running() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_running;
}

void AnnouncedReads::WaitForAny(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // A notify, the timeout or a spurious wakeup ends the wait.
  m_changed.wait_for(lock, most);
}
