/*
 * Records, for each calling thread and under one mutex, the windows it painted first since they
 * were shown and the commands it held back. Shown puts a window in awaitingPaint_ on its first
 * show only; Presented moves it to the thread's painted list; Hold starts holding at an activation
 * of such a window and then holds everything after it. End and EndAll hand turns out through
 * Close, which drops entries that Gone emptied.
 */
#include "platform/backend/x11/ThreadTurns.h"

#include <algorithm>
#include <utility>

namespace platform::x11 {

void ThreadTurns::Shown(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A repeated Shown with no Gone between changes nothing, so only a window shown from hidden
  // waits for a paint again.
  if (shown_.insert(id).second) awaitingPaint_.insert(id);
}

void ThreadTurns::Gone(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  shown_.erase(id);
  awaitingPaint_.erase(id);
  for (auto& [thread, open] : open_) {
    open.painted.erase(std::remove(open.painted.begin(), open.painted.end(), id), open.painted.end());
    // Kept in its place, emptied: what came after it still waits for the end of the turn.
    for (Entry& entry : open.held) {
      if (entry.activates == id) entry.command = nullptr;
    }
  }
}

void ThreadTurns::Presented(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (awaitingPaint_.erase(id) > 0) open_[std::this_thread::get_id()].painted.push_back(id);
}

bool ThreadTurns::Hold(const std::function<void()>& command, backend::SurfaceId activates) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = open_.find(std::this_thread::get_id());
  const bool holding = it != open_.end() && !it->second.held.empty();
  // Holding starts only at an activation of an unpainted window; once one command is held, every
  // later one queues behind it to keep the order.
  if (!holding && (activates == 0 || awaitingPaint_.count(activates) == 0)) return false;
  open_[std::this_thread::get_id()].held.push_back(Entry{command, activates});
  return true;
}

bool ThreadTurns::End(Turn* turn) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = open_.find(std::this_thread::get_id());
  if (it == open_.end()) return false;
  *turn = Close(std::move(it->second));
  open_.erase(it);
  return true;
}

std::vector<ThreadTurns::Turn> ThreadTurns::EndAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Turn> turns;
  for (auto& [thread, open] : open_) turns.push_back(Close(std::move(open)));
  open_.clear();
  return turns;
}

ThreadTurns::Turn ThreadTurns::Close(Open open) {
  Turn turn;
  turn.painted = std::move(open.painted);
  for (Entry& entry : open.held) {
    if (entry.command) turn.held.push_back(std::move(entry.command));
  }
  return turn;
}

}  // namespace platform::x11
