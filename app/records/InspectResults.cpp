/*
 * Builds the patrol-result rows in three steps. BuildScheduledRuns walks each day of the range and
 * adds, for every plan that runs that day, an empty run keyed "planId&day" with one slot per time
 * span. Merge lays those runs over the server's recorded ones. BuildRows then filters the runs and
 * turns each slot into one row with its state and rates. Each call keeps its own Midnights cache,
 * so a date text is turned into a local time once per call.
 */
#include "app/records/InspectResults.h"

#include <set>

#include "app/records/LocalCalendar.h"
#include "platform/base/text/CodePage.h"
#include "platform/base/time/CivilDate.h"

namespace {

const char kRunning[] = "正在进行";
const char kOver[] = "已结束";
const char kNotStarted[] = "未开始";
// A record counts as passed only when its result is exactly 1.
const int kPassingResult = 1;

// The YYYY-MM-DD the date fields hold, read at its fixed places.
std::optional<platform::CivilDate> DateAtStart(const std::string& text) {
  // Reads the digits at fixed places: "2024-03-05" gives 2024, 3 and 5. A day that does not exist
  // gives no date.
  return platform::CivilDate::FromNumbers(LocalCalendar::Number(text, 0, 4), LocalCalendar::Number(text, 5, 2),
                                          LocalCalendar::Number(text, 8, 2));
}

std::string JoinedNames(const std::list<PlanPeopleInfo>& people) {
  std::string joined;
  for (const PlanPeopleInfo& person : people) {
    // The comma goes only between names, so an empty list gives "".
    if (!joined.empty()) joined += ",";
    joined += person.strName;
  }
  return joined;
}

bool Contains(const std::string& gbk, const std::wstring& search) {
  // An empty search keeps every name without converting it.
  return search.empty() || platform::codepage::GbkToWide(gbk).find(search) != std::wstring::npos;
}

bool TypeKept(int typeChoice, int planType) { return typeChoice == 0 || (typeChoice > 0 && planType == typeChoice - 1); }

}  // namespace

std::string InspectResults::State(std::time_t start, std::time_t end, std::time_t now) {
  // The end is checked first, so at the end minute itself the slot is over. Because the start test
  // is strict, a slot from 08:00 is still not started at 08:00 and running at 08:01.
  if (now >= end) return kOver;
  if (start < now) return kRunning;
  return kNotStarted;
}

int InspectResults::PassedCheckpoints(const std::list<InspectRecordInfo>& records) {
  std::set<int> passed;
  for (const InspectRecordInfo& record : records) {
    // The set keeps each position ID once, however many passing records it has.
    if (record.iResult == kPassingResult) passed.insert(record.iPositionID);
  }
  return static_cast<int>(passed.size());
}

std::time_t InspectResults::DayTime(Midnights& midnights, const std::string& date, int hour, int minute) {
  auto midnight = midnights.find(date);
  // A cache miss works out the date's midnight once and stores it. An unreadable date is stored as
  // kLongAgo and is not looked up again.
  if (midnight == midnights.end()) midnight = midnights.emplace(date, LocalCalendar::DateTextTime(date, 0, 0)).first;
  // For example, "2024-03-05" at 8 and 30 gives that midnight plus 30600 seconds.
  return midnight->second + hour * 3600 + minute * 60;
}

bool InspectResults::RunsOn(const InspectPlanInfo& plan, std::time_t day, int weekday, Midnights& midnights) {
  const std::time_t first = DayTime(midnights, plan.strStartDate, 0, 0);
  const std::time_t last = DayTime(midnights, plan.strEndDate, 0, 0);
  // Both plan dates count as included, because they are compared at midnight, the same as the day
  // itself.
  if (day < first || day > last) return false;
  // The week text holds one character per weekday, Monday first. "1111100" runs Monday to Friday,
  // and a text too short to reach the weekday counts as not running.
  return static_cast<std::size_t>(weekday) < plan.strWeek.size() && plan.strWeek[weekday] == '1';
}

InspectRecordGroup InspectResults::ScheduledGroup(const InspectPlanInfo& plan, const std::string& dayText) {
  InspectRecordGroup group;
  group.iType = plan.iType;
  group.iPlanID = plan.iID;
  group.strName = plan.strName;
  group.listPeople = plan.listPeople;
  for (const PlanTimeSpan& span : plan.listTime) {
    InspectRecordSubGroup slot;
    slot.strDate = dayText;
    slot.strStart = span.strStart;
    // The slot key is "start-end", such as "08:00-10:00". Two spans with the same start and end
    // give one slot.
    group.mapSubGroup.emplace(span.strStart + "-" + span.strEnd, slot);
  }
  return group;
}

InspectResults::RunMap InspectResults::BuildScheduledRuns(const std::string& start, const std::string& end,
                                                          const std::map<int, InspectPlanInfo>& plans) {
  RunMap runs;
  const std::size_t kDateLength = 10;
  if (start.size() < kDateLength || end.size() < kDateLength) return runs;  // a cleared date field
  const std::optional<platform::CivilDate> first = DateAtStart(start);
  const std::optional<platform::CivilDate> last = DateAtStart(end);
  if (!first || !last) return runs;  // a day that does not exist, read as a cleared field
  Midnights midnights;
  // Walks from the end day back to the start day. 2024-03-01 to 2024-03-03 gives 03-03, 03-02 and
  // 03-01, and the map sorts the keys whatever the order.
  for (long back = 0; back <= last->DaysSince(*first); ++back) {
    const platform::CivilDate day = last->PlusDays(-back);
    const std::string dayText = day.Text();
    // A DayOfWeek of 0 becomes 6, and 1 becomes 0.
    const int weekday = (day.DayOfWeek() + 6) % 7;  // Monday first, as the week texts are
    const std::time_t at = day.LocalTime(0, 0);
    for (const auto& [id, plan] : plans) {
      if (plan.strStartDate.empty() || !RunsOn(plan, at, weekday, midnights)) continue;
      runs.emplace(std::to_string(id) + "&" + dayText, ScheduledGroup(plan, dayText));
    }
  }
  return runs;
}

void InspectResults::Merge(const RunMap& scheduled, RunMap& recorded) {
  // emplace leaves an existing key alone, so a recorded run keeps its records, and a scheduled run
  // only fills a plan-day the server has no run for.
  for (const auto& [key, run] : scheduled) recorded.emplace(key, run);
}

void InspectResults::AppendSlotRow(const InspectRecordGroup& run, const std::string& day, const std::string& slot,
                                   const InspectRecordSubGroup& records, const std::string& people, std::time_t now,
                                   int checkpoints, Midnights& midnights, std::list<InspectResultRow>& rows) {
  // The slot text is read at fixed places: "08:00-10:30" gives 8:00 as the start and 10:30 as the
  // end.
  const std::time_t start =
      DayTime(midnights, day, LocalCalendar::Number(slot, 0, 2), LocalCalendar::Number(slot, 3, 2));
  const std::time_t end = DayTime(midnights, day, LocalCalendar::Number(slot, 6, 2), LocalCalendar::Number(slot, 9, 2));
  InspectResultRow row;
  row.iPlanID = run.iPlanID;
  row.strPlanName = run.strName;
  row.strTime = day + " " + slot;
  row.strPeople = people;
  row.strState = State(start, end, now);
  // Integer division truncates, so 2 passed of 3 checkpoints gives 66. A plan with no known
  // checkpoints gives 0, and no division happens.
  const int pass = checkpoints == 0 ? 0 : PassedCheckpoints(records.listRecord) * 100 / checkpoints;
  row.strPassRate = std::to_string(pass) + "%";
  // Only an ended slot has a miss rate: a pass of 66 gives "34%". Running and not-started slots
  // show "--".
  row.strMissRate = row.strState == kOver ? std::to_string(100 - pass) + "%" : "--";
  rows.push_back(row);
}

std::list<InspectResultRow> InspectResults::BuildRows(const RunMap& runs, int typeChoice, const std::wstring& search,
                                                      std::time_t now, const CheckpointCount& checkpoints) {
  std::list<InspectResultRow> rows;
  Midnights midnights;
  for (const auto& [key, run] : runs) {
    if (!TypeKept(typeChoice, run.iType) || !Contains(run.strName, search)) continue;
    const std::size_t amp = key.find('&');
    // A key with no "&" leaves the day empty.
    const std::string day = amp == std::string::npos ? std::string() : key.substr(amp + 1);
    const std::string people = JoinedNames(run.listPeople);
    // With no counting function, every plan counts 0 checkpoints and so shows 0%.
    const int count = checkpoints ? checkpoints(run.iPlanID) : 0;
    // Slots come out in the ascending order of their "start-end" texts.
    for (const auto& [slot, records] : run.mapSubGroup) {
      AppendSlotRow(run, day, slot, records, people, now, count, midnights, rows);
    }
  }
  return rows;
}
