#pragma once
// Which plans of the cache run today and how far each of their slots has got. The plans
// and their slots' phases come from the cache alone; a slot's progress asks the patrol
// server for its records (over several connections at once), so it is read on a worker,
// and only for the plans whose rows are looked at. Touches no control.
#include <atomic>
#include <vector>

#include "app/frame/home/TodayPlan.h"
#include "platform/win32.h"

class TodayPlanReader {
 public:
  // The plans that run on the day of `now`, in cache order, each slot with its state at
  // `now` (to the minute).
  static std::vector<TodayPlan> Read(const SYSTEMTIME& now);
  // The same, asking nothing more once stop is set (what is read then is to be dropped).
  static std::vector<TodayPlan> Read(const SYSTEMTIME& now, const std::atomic<bool>& stop);
  // The plans and the phases of their slots, without their progress: asks nothing.
  static std::vector<TodayPlan> ReadPlans(const SYSTEMTIME& now);
  // The progress of every begun slot of the plans not read yet, asking nothing more once
  // stop is set.
  static void ReadProgress(std::vector<TodayPlan>& plans, const std::atomic<bool>& stop);

  // Within the plan's dates (YYYY-MM-DD, both days included) and on one of its weekdays
  // (seven "1"/"0" from Monday); a plan whose dates are no days runs on none.
  static bool RunsOn(const InspectPlanInfo& plan, const SYSTEMTIME& day);
  // A slot is under way from its start minute up to, not including, its end minute.
  static SlotPhase PhaseAt(const PlanTimeSpan& span, const SYSTEMTIME& now);
  // "YYYY-MM-DD", as the server takes days.
  static std::string DateText(const SYSTEMTIME& day);
  // "YYYY-MM-DD/HH:MM-HH:MM": the day of `day` and the slot's own texts.
  static std::string RunKey(const SYSTEMTIME& day, const PlanTimeSpan& span);

 private:
  static TodaySlot StartSlot(const PlanTimeSpan& span, const SYSTEMTIME& now);
  static void ReadRecords(int planId, TodaySlot& slot);
};
