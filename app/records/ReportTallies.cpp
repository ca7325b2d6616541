/*
 * Builds per-plan, per-day counts of passed and missed checkpoints. ChosenPlans copies the needed
 * plan fields out of the cache inside its Read call. Collect then runs one server request per plan
 * through RunConcurrently, kReadsAtOnce at a time. Each request fills its own slot by index, and
 * the slots are gathered into the outcome in plan order.
 */
#include "app/records/ReportTallies.h"

#include <utility>

#include "data/access/ConcurrentCalls.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"

namespace {

// Names joined by bare commas, e.g. "A,B"; empty for a plan without people.
std::string PeopleNames(const InspectPlanInfo& plan) {
  std::string joined;
  for (const PlanPeopleInfo& person : plan.listPeople) {
    if (!joined.empty()) joined += ",";
    joined += person.strName;
  }
  return joined;
}

// Each day's row carries the plan's name and people, so a row reads on its own.
PlanDayTally EmptyTally(const ReportTallies::Plan& plan, const std::string& date) {
  PlanDayTally tally;
  tally.strPlanName = plan.name;
  tally.strDate = date;
  tally.strPeople = plan.people;
  return tally;
}

}  // namespace

std::vector<ReportTallies::Plan> ReportTallies::ChosenPlans(int planType) {
  return g_mapInspectPlan.Read([planType](const std::map<int, InspectPlanInfo>& plans) {
    std::vector<Plan> chosen;
    for (const auto& [id, plan] : plans) {
      // A negative type matches every plan.
      if (planType >= 0 && plan.iType != planType) continue;
      // Plans come out in the map's key order, ascending id.
      chosen.push_back(Plan{id, plan.strName, PeopleNames(plan)});
    }
    return chosen;
  });
}

ReportTallies::PlanTallies ReportTallies::Tally(const Plan& plan, const std::list<InspectRecordInfo>& records) {
  PlanTallies tallies;
  for (const InspectRecordInfo& record : records) {
    auto at = tallies.find(record.strDate);
    // A date's first record creates its row; the map orders rows by the date text.
    if (at == tallies.end()) at = tallies.emplace(record.strDate, EmptyTally(plan, record.strDate)).first;
    // Any nonzero result counts as passed: results 1, 0, 2 on one date give passed 2, missed 1.
    if (record.iResult != 0) {
      ++at->second.iPassed;
    } else {
      ++at->second.iMissed;
    }
  }
  return tallies;
}

ReportTallies::Outcome ReportTallies::Collect(const std::vector<Plan>& plans, const std::string& date, int rangeCode,
                                              const Progress& progress, const std::atomic<bool>* stop) {
  // Each plan's slot is written by the one thread that reads it.
  std::vector<PlanTallies> tallies(plans.size());
  // A char rather than vector<bool>, whose packed bits would have threads writing the same word.
  std::vector<char> failed(plans.size(), 0);
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stopped{false};
  dal::RunConcurrently(
      plans.size(),
      [&](std::size_t index) {
        // A plan skipped by the stop flag keeps an empty map, is not counted as failed, and
        // reports no progress.
        if (stop != nullptr && stop->load()) {
          stopped = true;
          return;
        }
        DalResult<std::list<InspectRecordInfo>> read =
            DAL_PatrolServer().DAL_InspectRecord_GetForDownLoad(plans[index].id, date, rangeCode);
        if (read.Ok()) {
          tallies[index] = Tally(plans[index], read.Value());
        } else {
          failed[index] = 1;
        }
        // Each thread reports its own increment, so every count from 1 to the total is given once,
        // though the calls may come out of order.
        const std::size_t count = ++done;
        if (progress) progress(count, plans.size());
      },
      kReadsAtOnce);
  Outcome outcome;
  outcome.stopped = stopped;
  for (std::size_t index = 0; index < plans.size(); ++index) {
    // The failed count sums the flags; rows keep the plans' order, a failed plan with an empty
    // map.
    outcome.failed += failed[index] != 0 ? 1 : 0;
    outcome.rows.push_back(std::move(tallies[index]));
  }
  return outcome;
}
