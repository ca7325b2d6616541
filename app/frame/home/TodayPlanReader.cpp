/*
 * Builds today's plans from the plan cache and fills in their slots' progress from the server.
 * ReadPlans keeps the plans that run on the day and gives each time span a slot with its run key
 * and phase. ReadProgress then asks, concurrently, for the records of every begun slot not read
 * yet. Read does both, in that order.
 */
#include "app/frame/home/TodayPlanReader.h"

#include <cstdio>
#include <utility>

#include "data/access/ConcurrentCalls.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/CivilDate.h"

namespace {

const int kRunType = 1;

int Minutes(int hour, int minute) { return hour * 60 + minute; }

}  // namespace

bool TodayPlanReader::RunsOn(const InspectPlanInfo& plan, const SYSTEMTIME& day) {
  const std::optional<platform::CivilDate> first = platform::CivilDate::ParseLeading(plan.strStartDate);
  const std::optional<platform::CivilDate> last = platform::CivilDate::ParseLeading(plan.strEndDate);
  const std::optional<platform::CivilDate> today = platform::CivilDate::FromNumbers(day.wYear, day.wMonth, day.wDay);
  // Both ends are inclusive. A start, end or today that does not parse means the plan does not
  // run.
  if (!first || !last || !today || *today < *first || *today > *last) return false;
  // wDayOfWeek counts from Sunday; the week text from Monday.
  const size_t position = day.wDayOfWeek == 0 ? 6 : static_cast<size_t>(day.wDayOfWeek) - 1;
  return position < plan.strWeek.size() && plan.strWeek[position] == '1';
}

SlotPhase TodayPlanReader::PhaseAt(const PlanTimeSpan& span, const SYSTEMTIME& now) {
  const int minute = Minutes(now.wHour, now.wMinute);
  const int start = Minutes(span.iStartHour, span.iStartMinute);
  const int end = Minutes(span.iEndHour, span.iEndMinute);
  // Minutes since midnight over a half-open span: with 08:00 to 09:30, 09:29 is under way and
  // 09:30 is finished.
  if (minute < start) return SlotPhase::NotStarted;
  if (minute < end) return SlotPhase::UnderWay;
  return SlotPhase::Finished;
}

std::string TodayPlanReader::DateText(const SYSTEMTIME& day) {
  char date[32] = {0};
  // Zero-padded year, month and day joined by hyphens, the form both the rate query and the run
  // key use.
  std::snprintf(date, sizeof(date), "%04d%s%02d%s%02d", day.wYear, "-", day.wMonth, "-", day.wDay);
  return date;
}

std::string TodayPlanReader::RunKey(const SYSTEMTIME& day, const PlanTimeSpan& span) {
  // The day's date text, a slash, and the span's start and end texts: the key under which the
  // slot's records are asked for.
  return DateText(day) + "/" + span.strStart + "-" + span.strEnd;
}

TodaySlot TodayPlanReader::StartSlot(const PlanTimeSpan& span, const SYSTEMTIME& now) {
  TodaySlot slot;
  slot.span = span;
  slot.runKey = RunKey(now, span);
  slot.phase = PhaseAt(span, now);
  return slot;
}

void TodayPlanReader::ReadRecords(int planId, TodaySlot& slot) {
  DAL_PatrolServer server;
  int total = 0;
  int passed = 0;
  const DalResult<std::list<RecordAreaInfo>> read = server.DAL_InspectRecord_GetByIDAndTime(planId, slot.runKey, kRunType);
  // This is set before the outcome is known, so ReadProgress does not ask again for a slot whose
  // read failed.
  slot.progressRead = true;
  if (!read.Ok()) {
    slot.progressFailure = read.Failure();
    return;
  }
  slot.progressFailure = CommonTools::RequestFailure();
  for (const RecordAreaInfo& area : read.Value()) {
    for (const RecordPositionInfo& record : area.listPosition) {
      ++total;
      if (record.iResult == 1) ++passed;
      if (record.iAbnormal == 1) slot.anomaly = true;
      if (record.iResult != 1) slot.missed = true;
    }
  }
  // An integer percent, with no records reading as 0: 7 passed of 9 gives 77.
  slot.passPercent = passed * 100 / (total == 0 ? 1 : total);
}

std::vector<TodayPlan> TodayPlanReader::Read(const SYSTEMTIME& now) {
  const std::atomic<bool> never{false};
  return Read(now, never);
}

std::vector<TodayPlan> TodayPlanReader::Read(const SYSTEMTIME& now, const std::atomic<bool>& stop) {
  std::vector<TodayPlan> today = ReadPlans(now);
  ReadProgress(today, stop);
  return today;
}

std::vector<TodayPlan> TodayPlanReader::ReadPlans(const SYSTEMTIME& now) {
  std::vector<TodayPlan> today;
  g_mapInspectPlan.Read([&](const std::map<int, InspectPlanInfo>& plans) {
    for (const auto& entry : plans) {
      // Only the copying runs inside the cache's Read callback; the slots are built after it
      // returns.
      if (RunsOn(entry.second, now)) today.push_back(TodayPlan{entry.second, {}});
    }
  });
  for (TodayPlan& plan : today) {
    for (const PlanTimeSpan& span : plan.plan.listTime) plan.slots.push_back(StartSlot(span, now));
  }
  return today;
}

void TodayPlanReader::ReadProgress(std::vector<TodayPlan>& plans, const std::atomic<bool>& stop) {
  std::vector<std::pair<int, TodaySlot*>> begun;
  for (TodayPlan& plan : plans) {
    for (TodaySlot& slot : plan.slots) {
      // The slot pointers stay valid because nothing is added to the vectors while the requests
      // run. Each request writes only its own slot.
      if (slot.phase != SlotPhase::NotStarted && !slot.progressRead) begun.emplace_back(plan.plan.iID, &slot);
    }
  }
  dal::RunConcurrently(begun.size(), [&](std::size_t i) {
    if (!stop) ReadRecords(begun[i].first, *begun[i].second);
  });
}
