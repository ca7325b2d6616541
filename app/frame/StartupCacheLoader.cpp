#include "app/frame/StartupCacheLoader.h"

#include <functional>
#include <iterator>
#include <list>
#include <mutex>

#include "data/access/ConcurrentCalls.h"
#include "data/services/DAL_Digital_Lessmark.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "data/access/TypeFilter.h"
#include "platform/base/time/Clock.h"
#include "platform/base/time/CivilDate.h"

namespace {

void LoadBuildingsAndCampuses() {
  DAL_Digital_Lessmark campus;
  g_mapDigiArea = campus.GetAllBuilding();
  g_mapCampus = campus.GetCampusInfo();
  DAL_Digital_Lessmark::AttachBuildings(g_mapDigiArea, g_mapCampus);
}

void LoadPeople() {
  g_mapPeople.clear();
  for (const PeopleInfo& person : DAL_PatrolServer().DAL_People_Get()) g_mapPeople.emplace(person.iID, person);
}

// Asked before the lock is taken: nobody holds it across an HTTP call.
void LoadCheckpoints() {
  const std::list<InspectPosDeviceInfo> checkpoints = DAL_PatrolServer().DAL_InspectPosDevice_Get();
  std::lock_guard<std::mutex> lock(g_mutexInspectPosDevice);
  g_mapInspectPosDevice.clear();
  for (const InspectPosDeviceInfo& checkpoint : checkpoints) g_mapInspectPosDevice.emplace(checkpoint.iID, checkpoint);
}

void LoadRoutes() {
  g_mapInspectRoute.clear();
  for (const InspectRouteInfo& route : DAL_PatrolServer().DAL_InspectRoute_Get()) g_mapInspectRoute.emplace(route.iID, route);
}

void LoadPlans() {
  const std::list<InspectPlanInfo> plans = DAL_PatrolServer().DAL_InspectPlan_Get();
  std::lock_guard<std::mutex> lock(g_mutexInspectPlan);
  g_mapInspectPlan.clear();
  for (const InspectPlanInfo& plan : plans) {
    if (dal::TypeVisible(plan.iType)) g_mapInspectPlan.emplace(plan.iID, plan);
  }
}

void LoadReaders() {
  g_mapInspectDevice.clear();
  for (const InspectDeviceInfo& reader : DAL_PatrolServer().DAL_InspectDevice_Get()) {
    g_mapInspectDevice.emplace(reader.iID, reader);
  }
}

}  // namespace

// Two chains at once, each in its own order: a parser reads the caches filled before it in
// its chain and never one of the other chain, so neither waits on the other's replies.
// Buildings first: the checkpoint parser names each checkpoint's area from them, the route
// parser files its links by their checkpoints' buildings, the plan parser names the plans'
// routes. People before readers: a reader's fingerprints are named after their people.
void StartupCacheLoader::Load() {
  const std::function<void()> chains[] = {
      [] {
        LoadBuildingsAndCampuses();
        LoadCheckpoints();
        LoadRoutes();
        LoadPlans();
      },
      [] {
        LoadPeople();
        LoadReaders();
      },
  };
  dal::RunConcurrently(std::size(chains), [&chains](std::size_t i) { chains[i](); }, std::size(chains));
  UpdatePlanStates();
}

void StartupCacheLoader::UpdatePlanStates() {
  const std::time_t today = Today();
  std::lock_guard<std::mutex> lock(g_mutexInspectPlan);
  for (auto& entry : g_mapInspectPlan) {
    InspectPlanInfo& plan = entry.second;
    plan.iPlanState = PlanState(plan.strStartDate, plan.strEndDate, today);
  }
}

// A limit that is no day reads as one long past: such an end is over, such a start begun.
int StartupCacheLoader::PlanState(const std::string& startDate, const std::string& endDate, std::time_t today) {
  const std::optional<std::time_t> end = DateToTime(endDate);
  if (!end || today > *end) return PLAN_FINISHED;
  const std::optional<std::time_t> start = DateToTime(startDate);
  if (start && today < *start) return PLAN_NOT_STARTED;
  return PLAN_RUNNING;
}

std::time_t StartupCacheLoader::Today() {
  return platform::CivilDate::OfLocalTime(platform::WallClockSeconds()).LocalMidnight();
}

std::optional<std::time_t> StartupCacheLoader::DateToTime(const std::string& date) {
  const std::optional<platform::CivilDate> day = platform::CivilDate::ParseLeading(date);
  if (!day) return std::nullopt;
  return day->LocalMidnight();
}
