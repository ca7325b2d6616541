/*
 * Keeps the two hooks as process-wide atomics, so any thread may install or read them, and a
 * per-thread quiet flag that Quiet sets for its lifetime. Check consults the flag, then the window
 * hook, then the reporter, and stops at the first that is off or missing.
 */
#include "platform/base/net/WindowThreadGuard.h"

namespace platform::net {

namespace {

// Per thread, so a Quiet on one thread never mutes checks made on another.
thread_local bool t_quiet = false;

}  // namespace

std::atomic<WindowThreadGuard::OwnsWindows> WindowThreadGuard::s_owns{nullptr};
std::atomic<WindowThreadGuard::Reporter> WindowThreadGuard::s_reporter{nullptr};

void WindowThreadGuard::SetOwnsWindows(OwnsWindows owns) { s_owns.store(owns); }

WindowThreadGuard::Reporter WindowThreadGuard::SetReporter(Reporter reporter) {
  return s_reporter.exchange(reporter);
}

void WindowThreadGuard::SetReporterIfNone(Reporter reporter) {
  Reporter none = nullptr;
  s_reporter.compare_exchange_strong(none, reporter);
}

void WindowThreadGuard::Check(const char* road) {
  if (t_quiet) return;
  const OwnsWindows owns = s_owns.load();
  if (owns == nullptr || !owns()) return;
  const Reporter reporter = s_reporter.load();
  if (reporter == nullptr) return;
  Quiet quiet;
  reporter(road);
}

WindowThreadGuard::Quiet::Quiet() : m_wasQuiet(t_quiet) { t_quiet = true; }

WindowThreadGuard::Quiet::~Quiet() { t_quiet = m_wasQuiet; }

}  // namespace platform::net
