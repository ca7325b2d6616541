#pragma once
// A value that threads share, reachable only under its lock: a reader gets a copy, or
// runs a function on it while the lock is held. The function must not call back into the
// same value (the lock is not recursive), nor make a request, send a message or run a
// modal loop, so that no other thread waits on the network or the UI.
// Readers share the lock and only a change takes it alone: a worker's long walk of a big
// cache (a copy of a school's 100,000 plans) never holds up the UI thread's own look-ups.
#include <mutex>
#include <shared_mutex>
#include <type_traits>
#include <utility>

template <typename T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  T Get() const {
    std::shared_lock<std::shared_mutex> lock(mutex_);
    return value_;
  }

  void Set(T value) {
    std::lock_guard<std::shared_mutex> lock(mutex_);
    value_ = std::move(value);
  }

  // Exchanges the value with `other` in one step; `other` is left holding the old one.
  void Swap(T& other) {
    std::lock_guard<std::shared_mutex> lock(mutex_);
    using std::swap;
    swap(value_, other);
  }

  template <typename Fn>
  std::invoke_result_t<Fn, const T&> Read(Fn&& fn) const {
    std::shared_lock<std::shared_mutex> lock(mutex_);
    return std::forward<Fn>(fn)(static_cast<const T&>(value_));
  }

  template <typename Fn>
  std::invoke_result_t<Fn, T&> Change(Fn&& fn) {
    std::lock_guard<std::shared_mutex> lock(mutex_);
    return std::forward<Fn>(fn)(value_);
  }

 private:
  mutable std::shared_mutex mutex_;
  T value_{};
};
