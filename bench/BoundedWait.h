#pragma once
// The benchmarks that drive the real program wait for it to reach each step; a step it
// never reaches fails the run, saying which, instead of hanging the bench for good.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace bench {

// Polls `done` every `poll` until it holds (true) or `bound` has passed (false, the run
// failed with "no <what> within the bound"). `announce` says on the error output what
// is waited for, so that a long run shows where it is.
bool WaitFor(const char* what, const std::function<bool()>& done, benchmark::State& state,
             std::chrono::seconds bound, std::chrono::milliseconds poll, bool announce);

}  // namespace bench
