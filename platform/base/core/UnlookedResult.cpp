/*
 * Keeps one process-wide reporter in an atomic and forwards each report to it, doing nothing while
 * none is set.
 */
#include "platform/base/core/UnlookedResult.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<UnlookedResult::Reporter> g_reporter{nullptr};

}  // namespace

void UnlookedResult::SetReporter(Reporter reporter) { g_reporter = reporter; }

void UnlookedResult::Report(const char* what) {
  const Reporter reporter = g_reporter.load();
  if (reporter != nullptr) reporter(what);
}

}  // namespace platform
