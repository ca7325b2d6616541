#pragma once
// A request made on a thread that owns windows freezes every one of them until the server
// answers, so each road that sends one asks here first. The window layer, which sits
// above this one, says through a hook whether the calling thread owns a window now; what
// happens to a request found there is up to whoever installed the reporter: the program
// logs it and goes on, the tests fail the test that made it.
#include <atomic>

namespace platform::net {

class WindowThreadGuard {
 public:
  // Answers whether the calling thread owns a window at this moment.
  using OwnsWindows = bool (*)();
  // Told the road (a fixed text such as "http_helper") of a request made on such a thread.
  using Reporter = void (*)(const char* road);

  // The window layer's answer; without one no thread owns a window.
  static void SetOwnsWindows(OwnsWindows owns);
  // Installs `reporter` and returns the one it replaces (nullptr for none).
  static Reporter SetReporter(Reporter reporter);
  // Installs `reporter` only when none is installed yet: the program's own logging gives
  // way to a reporter the tests installed before it.
  static void SetReporterIfNone(Reporter reporter);

  // Called by every road right before it sends: reports the request when the calling
  // thread owns a window. The request goes on either way.
  static void Check(const char* road);

  // While it lives, requests on the calling thread are not reported: the reporter's own
  // work may log, and the log may one day send.
  class Quiet {
   public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    bool m_wasQuiet;
  };

 private:
  static std::atomic<OwnsWindows> s_owns;
  static std::atomic<Reporter> s_reporter;
};

}  // namespace platform::net
