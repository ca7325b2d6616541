// What the shared caches' whole-map calls cost at a school's size: GuardedMap's Size and
// Copy of a plan cache of N plans (10,000 and 100,000), each beside a plain std::map behind
// a mutex doing the same (its size; a copy under the lock). The home page's counts call
// Size on the UI thread, and the pages take Copy of a cache to walk it.
//   build/bench/bench_guardedmap
#include <benchmark/benchmark.h>

#include <map>
#include <mutex>
#include <string>

#include "CommonTools/session/GuardedMap.h"
#include "data/records/InspectPlanInfo.h"

namespace {

// A plan as the generated school's: two windows, two people, names of a few characters.
InspectPlanInfo Plan(int id) {
  InspectPlanInfo plan;
  plan.iID = id;
  plan.strName = "\xbc\xc6\xbb\xae" + std::to_string(id);  // 计划
  plan.iRouteID = id % 1000 + 1;
  plan.strRouteName = "\xcf\xdf\xc2\xb7" + std::to_string(plan.iRouteID);  // 线路
  plan.iType = id % 7;
  plan.iPlanState = PLAN_RUNNING;
  plan.strStartDate = "2026-01-01";
  plan.strEndDate = "2026-12-31";
  plan.strWeek = "1111100";
  plan.strTime = "08:00-09:00&14:00-15:00";
  for (int slot = 0; slot < 2; ++slot) {
    PlanTimeSpan span;
    span.iStartHour = 8 + slot * 6;
    span.iEndHour = 9 + slot * 6;
    span.strStart = std::to_string(span.iStartHour) + ":00";
    span.strEnd = std::to_string(span.iEndHour) + ":00";
    plan.listTime.push_back(span);
  }
  plan.strPeopleIDs = std::to_string(id % 5000 + 1) + "," + std::to_string(id % 5000 + 2);
  return plan;
}

std::map<int, InspectPlanInfo> Plans(int count) {
  std::map<int, InspectPlanInfo> plans;
  for (int id = 1; id <= count; ++id) plans.emplace(id, Plan(id));
  return plans;
}

struct Locked {
  std::mutex mutex;
  std::map<int, InspectPlanInfo> map;
};

void BM_GuardedMapSize(benchmark::State& state) {
  GuardedMap<int, InspectPlanInfo> cache;
  cache.Assign(Plans(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(cache.Size());
}

void BM_LockedMapSize(benchmark::State& state) {
  Locked cache;
  cache.map = Plans(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::lock_guard<std::mutex> lock(cache.mutex);
    benchmark::DoNotOptimize(cache.map.size());
  }
}

void BM_GuardedMapCopy(benchmark::State& state) {
  GuardedMap<int, InspectPlanInfo> cache;
  cache.Assign(Plans(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::map<int, InspectPlanInfo> copy = cache.Copy();
    benchmark::DoNotOptimize(copy);
  }
}

void BM_LockedMapCopy(benchmark::State& state) {
  Locked cache;
  cache.map = Plans(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::map<int, InspectPlanInfo> copy;
    {
      std::lock_guard<std::mutex> lock(cache.mutex);
      copy = cache.map;
    }
    benchmark::DoNotOptimize(copy);
  }
}

BENCHMARK(BM_GuardedMapSize)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockedMapSize)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardedMapCopy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockedMapCopy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
