#pragma once
// What the report download writes: per chosen plan, its passed and missed checkpoints per
// day around a date, read from the server plan by plan. A big school has thousands of
// plans, one request each: they are read a few at a time, off the window's thread, and a
// read that failed is counted, never written as a plan without records.
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "app/records/PlanDayTally.h"
#include "data/records/InspectRecordInfo.h"

class ReportTallies {
 public:
  using PlanTallies = std::map<std::string, PlanDayTally>;

  // What the tallies need of a cached plan, copied out so that no lock is held across
  // the requests.
  struct Plan {
    int id = 0;
    std::string name;
    std::string people;
  };

  struct Outcome {
    std::list<PlanTallies> rows;  // in the plans' order, an empty map for a plan without records
    std::size_t failed = 0;       // plans whose records could not be read
    bool stopped = false;         // the stop flag cut the reading short
  };

  // Called from the reading threads with the plans read so far and their number.
  using Progress = std::function<void(std::size_t done, std::size_t total)>;

  // Reads at once: enough to hide a distant server's wait, few enough that a school's
  // thousands of plans never open more connections than a desk client should.
  static constexpr std::size_t kReadsAtOnce = 6;

  // The cached plans of the type by id; every plan when the type is negative.
  static std::vector<Plan> ChosenPlans(int planType);
  // One request per plan ("DAL_InspectRecord_GetForDownLoad"), kReadsAtOnce at a time.
  static Outcome Collect(const std::vector<Plan>& plans, const std::string& date, int rangeCode,
                         const Progress& progress, const std::atomic<bool>* stop = nullptr);
  // One plan's records by date, in the order the server gave them.
  static PlanTallies Tally(const Plan& plan, const std::list<InspectRecordInfo>& records);
};
