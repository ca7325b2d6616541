/*
 * Keeps requests and an in-flight count under one mutex: add raises the count and answered lowers
 * it. all returns a copy, so callers read it without holding the lock.
 */
#include "testing/http/RequestLog.h"

#include <utility>

namespace test_support {

void RequestLog::add(RecordedRequest request) {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(std::move(request));
  ++inFlight_;
}

std::vector<RecordedRequest> RequestLog::all() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::size_t RequestLog::count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

void RequestLog::answered() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The check keeps the count from wrapping below zero when answered is called more often than
  // add.
  if (inFlight_ > 0) --inFlight_;
}

std::size_t RequestLog::in_flight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

void RequestLog::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.clear();
}

}  // namespace test_support
