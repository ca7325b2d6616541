/*
 * Keeps one mutex-guarded copy of the installed failures: each read returns a whole copy, and each
 * install replaces it whole.
 */
#include "data/access/StartupListFailures.h"

namespace {

std::mutex g_mutex;
StartupListFailures g_installed;

}  // namespace

StartupListFailures StartupListFailures::Installed() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_installed;
}

void StartupListFailures::Install(const StartupListFailures& failures) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_installed = failures;
}
