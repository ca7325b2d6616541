/*
 * Checks done() before each deadline test, so a step that completes at the last moment still
 * counts. Once steady_clock passes the deadline, the run is skipped with an error naming the step.
 */
#include "bench/BoundedWait.h"

#include <cstdio>
#include <string>
#include <thread>

namespace bench {

bool WaitFor(const char* what, const std::function<bool()>& done, benchmark::State& state,
             std::chrono::seconds bound, std::chrono::milliseconds poll, bool announce) {
  if (announce) std::fprintf(stderr, "waiting for %s\n", what);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      state.SkipWithError((std::string("no ") + what + " within the bound").c_str());
      return false;
    }
    std::this_thread::sleep_for(poll);
  }
  return true;
}

}  // namespace bench
