#include "app/frame/StartupCacheLoader.h"

#include <atomic>
#include <functional>
#include <future>
#include <iterator>
#include <list>

#include "data/access/ConcurrentCalls.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "data/access/TypeFilter.h"
#include "data/services/DAL_Digital_Lessmark.h"
#include "platform/base/time/CivilDate.h"
#include "platform/base/time/Clock.h"

namespace {

using Shortfall = StartupCacheLoader::Shortfall;

// The worst of the lists' failures, kept by the two chains at once.
class Shortfalls {
 public:
  explicit Shortfalls(StartupListFailures& failures) : m_failures(failures) {}

  // What was read of the list; its failure is kept for its page. Each list is taken by
  // one chain only.
  template <class Records>
  Records Take(StartupList list, DalResult<Records> result) {
    if (!result.Ok()) {
      Note(result.Failure().Kind() == DalFailure::Certificate ? Shortfall::Untrusted : Shortfall::Unread);
      m_failures.Set(list, result.Failure());
    }
    return result.TakeValue();
  }
  Shortfall Worst() const { return static_cast<Shortfall>(m_worst.load()); }

 private:
  void Note(Shortfall found) {
    int seen = m_worst.load();
    while (static_cast<int>(found) > seen && !m_worst.compare_exchange_weak(seen, static_cast<int>(found))) {
    }
  }
  std::atomic<int> m_worst{static_cast<int>(Shortfall::None)};
  StartupListFailures& m_failures;
};

// The campuses go with the buildings: a tree of campuses without their buildings would
// pass for a school without any.
void LoadBuildingsAndCampuses(StartupCacheSet& set, Shortfalls& shortfalls) {
  DAL_Digital_Lessmark campus;
  set.buildings = shortfalls.Take(StartupList::Buildings, campus.ReadAllBuilding());
  set.campuses = shortfalls.Take(StartupList::Buildings, campus.ReadCampusInfo());
  DAL_Digital_Lessmark::AttachBuildings(set.buildings, set.campuses);
}

void LoadPeople(StartupCacheSet& set, Shortfalls& shortfalls) {
  for (const PeopleInfo& person : shortfalls.Take(StartupList::People, DAL_PatrolServer().DAL_People_Get())) {
    set.people.emplace(person.iID, person);
  }
}

void LoadCheckpoints(StartupCacheSet& set, Shortfalls& shortfalls) {
  for (const InspectPosDeviceInfo& checkpoint : shortfalls.Take(StartupList::Checkpoints, DAL_PatrolServer().DAL_InspectPosDevice_Get(&set))) {
    set.checkpoints.emplace(checkpoint.iID, checkpoint);
  }
}

void LoadRoutes(StartupCacheSet& set, Shortfalls& shortfalls) {
  for (const InspectRouteInfo& route : shortfalls.Take(StartupList::Routes, DAL_PatrolServer().DAL_InspectRoute_Get(&set))) {
    set.routes.emplace(route.iID, route);
  }
}

void LoadPlans(StartupCacheSet& set, Shortfalls& shortfalls) {
  for (const InspectPlanInfo& plan : shortfalls.Take(StartupList::Plans, DAL_PatrolServer().DAL_InspectPlan_Get(&set))) {
    if (dal::TypeVisible(plan.iType)) set.plans.emplace(plan.iID, plan);
  }
}

void LoadReaders(StartupCacheSet& set, Shortfalls& shortfalls) {
  for (const InspectDeviceInfo& reader : shortfalls.Take(StartupList::Readers, DAL_PatrolServer().DAL_InspectDevice_Get(&set))) {
    set.readers.emplace(reader.iID, reader);
  }
}

// Says the people are in when it goes, also when their load threw: the plans never wait
// for ever.
class PeopleIn {
 public:
  explicit PeopleIn(std::promise<void>& promise) : promise_(promise) {}
  ~PeopleIn() { promise_.set_value(); }
  PeopleIn(const PeopleIn&) = delete;
  PeopleIn& operator=(const PeopleIn&) = delete;

 private:
  std::promise<void>& promise_;
};

}  // namespace

// Two chains at once, each in its own order: a parser reads the caches filled before it in
// its chain and never one of the other chain, so neither waits on the other's replies,
// but for the plans, which wait for the people list so that it names their people.
// Buildings first: the checkpoint parser names each checkpoint's area from them, the route
// parser files its links by their checkpoints' buildings, the plan parser names the plans'
// routes. People before readers: a reader's fingerprints are named after their people.
StartupCacheSet StartupCacheLoader::Read(Shortfall* shortfall) {
  StartupCacheSet set;
  Shortfalls shortfalls(set.failures);
  std::promise<void> peopleIn;
  const std::shared_future<void> people = peopleIn.get_future().share();
  const std::function<void()> chains[] = {
      [&set, &shortfalls, people] {
        LoadBuildingsAndCampuses(set, shortfalls);
        LoadCheckpoints(set, shortfalls);
        LoadRoutes(set, shortfalls);
        people.wait();
        LoadPlans(set, shortfalls);
      },
      [&set, &shortfalls, &peopleIn] {
        {
          const PeopleIn said(peopleIn);
          LoadPeople(set, shortfalls);
        }
        LoadReaders(set, shortfalls);
      },
  };
  dal::RunConcurrently(std::size(chains), [&chains](std::size_t i) { chains[i](); }, std::size(chains));
  SetPlanStates(set.plans);
  if (shortfall != nullptr) *shortfall = shortfalls.Worst();
  return set;
}

void StartupCacheLoader::Install(StartupCacheSet& set) {
  g_mapDigiArea.Swap(set.buildings);
  g_mapCampus.Swap(set.campuses);
  g_mapPeople.Swap(set.people);
  g_mapInspectPosDevice.Swap(set.checkpoints);
  g_mapInspectRoute.Swap(set.routes);
  g_mapInspectPlan.Swap(set.plans);
  g_mapInspectDevice.Swap(set.readers);
  const StartupListFailures installed = StartupListFailures::Installed();
  StartupListFailures::Install(set.failures);
  set.failures = installed;
}

void StartupCacheLoader::Load() {
  StartupCacheSet set = Read();
  Install(set);
}

void StartupCacheLoader::UpdatePlanStates() {
  g_mapInspectPlan.Change([](std::map<int, InspectPlanInfo>& plans) { SetPlanStates(plans); });
}

void StartupCacheLoader::SetPlanStates(std::map<int, InspectPlanInfo>& plans) {
  const std::time_t today = Today();
  for (auto& entry : plans) {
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
