/*
 * Keeps per-path holds in a mutex-guarded map; a hold of zero or less erases the entry, so of()
 * returns zero for it, as for a path never set.
 */
#include "testing/http/PathHolds.h"

namespace test_support {

void PathHolds::set(const std::string& path, std::chrono::milliseconds hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (hold.count() <= 0) {
    holds_.erase(path);
    return;
  }
  holds_[path] = hold;
}

std::chrono::milliseconds PathHolds::of(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = holds_.find(path);
  return found == holds_.end() ? std::chrono::milliseconds(0) : found->second;
}

}  // namespace test_support
