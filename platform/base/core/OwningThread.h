#pragma once
// Code that may run on one thread only (a window's manager, which paints, lays out and
// dispatches for windows of that thread; a worker's owner side) says so with a member of
// this type, and checks its entry points against it. A call from another thread is told
// to a reporter, in every build: the tests install one that fails the test that made the
// call; without one, nothing is said. Whether the call goes on is the caller's to say.
#include <atomic>
#include <thread>

namespace platform {

class OwningThread {
 public:
  // Told where (a fixed text naming the entry point) a call came from the wrong thread.
  using Reporter = void (*)(const char* where);

  // Owned by the calling thread.
  OwningThread();
  OwningThread(const OwningThread&) = delete;
  OwningThread& operator=(const OwningThread&) = delete;

  // From now on owned by the calling thread: for an object made on one thread and put to
  // work on another, as a window's manager is made before the window it serves.
  void Rebind();
  // Owned by the next thread that checks: for an object made on one thread that learns
  // its owner only when put to work (a window's worker, a member of a window object
  // made before its window).
  void Detach();
  // True on the owner's thread (which a detached one becomes).
  bool IsCurrent() const;
  // Reports `where` when the calling thread is not the owner; false then, so that a
  // caller whose state a second thread would tear can refuse the call.
  bool Check(const char* where) const;

  // Installs `reporter` and returns the one it replaces (nullptr for none).
  static Reporter SetReporter(Reporter reporter);

 private:
  // No thread's id while detached.
  mutable std::atomic<std::thread::id> owner_;
  static std::atomic<Reporter> s_reporter;
};

}  // namespace platform
