// The rows of the patrol-result tab: which runs the plans schedule, how they merge with
// the recorded ones, and the rates and states each slot gets at a pinned minute.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/records/InspectResults.h"
#include "app/records/LocalCalendar.h"

namespace {

// Every plan built here has one 08:00-09:00 slot and two people; week is a seven-character mask
// starting on Monday, as the Monday-to-Friday and Sunday-only cases show, and first and last bound
// the days it may run.
InspectPlanInfo Plan(int id, int type, const std::string& week, const std::string& first, const std::string& last) {
  InspectPlanInfo plan;
  plan.iID = id;
  plan.iType = type;
  plan.strName = "计划" + std::to_string(id);
  plan.strWeek = week;
  plan.strStartDate = first;
  plan.strEndDate = last;
  PlanTimeSpan slot;
  slot.strStart = "08:00";
  slot.strEnd = "09:00";
  plan.listTime = {slot};
  plan.listPeople = {{1, "张三"}, {2, "李四"}};
  return plan;
}

// The default result of 1 counts as passed; the 3-of-8 case shows that a record with result 0 adds
// nothing to the pass rate.
InspectRecordInfo Passed(int checkpoint, int result = 1) {
  InspectRecordInfo record;
  record.iPositionID = checkpoint;
  record.iResult = result;
  return record;
}

// Keys come out in the map's own order, which compares them as text.
std::vector<std::string> Keys(const InspectResults::RunMap& runs) {
  std::vector<std::string> keys;
  for (const auto& [key, run] : runs) keys.push_back(key);
  return keys;
}

// A plan's scheduled runs between a start and an end field, as the keys they get.
struct ScheduledCase {
  const char* what;
  InspectPlanInfo plan;
  std::string start, end;
  std::vector<std::string> keys;
};

// 2022-06-01 is a Wednesday.
TEST(ScheduledRuns, FollowTheWeekMaskAndThePlanDates) {
  // A week text shorter than seven characters, a plan without dates or an empty start field yields
  // no runs at all, and the plan's own dates clip a wider range.
  const ScheduledCase cases[] = {
      {"Monday to Friday over a week", Plan(1, 0, "1111100", "2022-01-01", "2022-12-31"), "2022-05-30", "2022-06-05",
       {"1&2022-05-30", "1&2022-05-31", "1&2022-06-01", "1&2022-06-02", "1&2022-06-03"}},
      {"Sunday only", Plan(1, 0, "0000001", "2022-01-01", "2022-12-31"), "2022-05-30", "2022-06-05", {"1&2022-06-05"}},
      {"a week text too short", Plan(1, 0, "111111", "2022-01-01", "2022-12-31"), "2022-06-05", "2022-06-05", {}},
      {"the same start and end day", Plan(1, 0, "1111111", "2022-01-01", "2022-12-31"), "2022-06-01", "2022-06-01",
       {"1&2022-06-01"}},
      {"within the plan's own dates", Plan(1, 0, "1111111", "2022-06-02", "2022-06-03"), "2022-05-30", "2022-06-05",
       {"1&2022-06-02", "1&2022-06-03"}},
      {"a plan without dates", Plan(1, 0, "1111111", "", ""), "2022-05-30", "2022-06-05", {}},
      {"a cleared date field", Plan(1, 0, "1111111", "2022-01-01", "2022-12-31"), "", "2022-06-05", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each scheduled run is keyed plan id, '&', date, and holds one empty sub-group per plan slot,
    // named start-end.
    const InspectResults::RunMap runs = InspectResults::BuildScheduledRuns(c.start, c.end, {{1, c.plan}});
    EXPECT_EQ(Keys(runs), c.keys);
    for (const auto& [key, run] : runs) {
      EXPECT_EQ(run.strName, "计划1");
      ASSERT_EQ(run.mapSubGroup.count("08:00-09:00"), 1u);
      // substr(2) drops the '1&' prefix, which only fits the single-digit plan id used here:
      // '1&2022-06-01' leaves '2022-06-01'.
      EXPECT_EQ(run.mapSubGroup.at("08:00-09:00").strDate, key.substr(2));
      EXPECT_TRUE(run.mapSubGroup.at("08:00-09:00").listRecord.empty());
    }
  }
}

TEST(ScheduledRuns, KeysOrderPlanTenBeforePlanTwo) {
  const std::map<int, InspectPlanInfo> plans = {{2, Plan(2, 0, "1111111", "2022-01-01", "2022-12-31")},
                                                {10, Plan(10, 0, "1111111", "2022-01-01", "2022-12-31")}};
  InspectResults::RunMap runs = InspectResults::BuildScheduledRuns("2022-06-01", "2022-06-01", plans);
  // As text, '1' sorts before '2', so plan 10's run precedes plan 2's, and BuildRows keeps that
  // order.
  EXPECT_EQ(Keys(runs), (std::vector<std::string>{"10&2022-06-01", "2&2022-06-01"}));
  // Choice 0 with an empty search keeps every run; a zero time and no checkpoint counter suffice
  // when only the order is checked.
  const auto rows = InspectResults::BuildRows(runs, 0, L"", 0, nullptr);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.front().iPlanID, 10);
}

TEST(ResultRows, MergeKeepsTheRecordedRunWithItsRecords) {
  const std::map<int, InspectPlanInfo> plans = {{1, Plan(1, 0, "1111111", "2022-01-01", "2022-12-31")}};
  InspectResults::RunMap recorded;
  InspectRecordGroup run;
  run.iPlanID = 1;
  run.strName = "计划1";
  run.mapSubGroup["08:00-09:00"].listRecord = {Passed(1), Passed(2), Passed(3)};
  recorded["1&2022-06-01"] = run;
  // Merge adds the scheduled runs the recorded map lacks and leaves keys already present
  // untouched, so the recorded run keeps its three records and gets no people from the plan.
  InspectResults::Merge(InspectResults::BuildScheduledRuns("2022-05-31", "2022-06-01", plans), recorded);
  EXPECT_EQ(Keys(recorded), (std::vector<std::string>{"1&2022-05-31", "1&2022-06-01"}));
  EXPECT_EQ(recorded["1&2022-06-01"].mapSubGroup["08:00-09:00"].listRecord.size(), 3u);
  EXPECT_TRUE(recorded["1&2022-06-01"].listPeople.empty()) << "the recorded group is kept as it came";
}

struct RowCase {
  const char* what;
  std::vector<InspectRecordInfo> records;
  int checkpoints;
  int nowHour, nowMinute;
  std::string pass, miss, state;
};

TEST(ResultRows, RatesAndStatesOfOneSlot) {
  // Pass is 3 of 8, 37.5%, shown as 37%, and miss shows 63%, the two adding to 100; the slot ends
  // at 09:00, so 10:00 counts as over.
  const RowCase cases[] = {
      {"3 of 8 passed, over", {Passed(1), Passed(2), Passed(3), Passed(4, 0)}, 8, 10, 0, "37%", "63%", "已结束"},
      {"no records, over", {}, 8, 10, 0, "0%", "100%", "已结束"},
      {"no records, running", {}, 8, 8, 30, "0%", "--", "正在进行"},
      {"at the start minute", {}, 8, 8, 0, "0%", "--", "未开始"},
      {"before the start", {}, 8, 7, 59, "0%", "--", "未开始"},
      {"at the end minute", {}, 8, 9, 0, "0%", "100%", "已结束"},
      {"a checkpoint passed twice counts once", {Passed(1), Passed(1), Passed(2)}, 4, 10, 0, "50%", "50%", "已结束"},
      {"a plan or route the caches lack", {Passed(1)}, 0, 10, 0, "0%", "100%", "已结束"},
  };
  // With no records the miss rate is '--' while the slot is under way or not yet started; the
  // start minute itself still reads as not started, and the end minute already as over.
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    InspectResults::RunMap runs;
    InspectRecordGroup& run = runs["7&2022-06-01"];
    run.iPlanID = 7;
    run.strName = "东区夜巡";
    run.listPeople = {{1, "张三"}, {2, "李四"}};
    run.mapSubGroup["08:00-09:00"].listRecord.assign(c.records.begin(), c.records.end());
    const std::time_t now = LocalCalendar::Time(2022, 6, 1, c.nowHour, c.nowMinute);
    // The counter gives the number of checkpoints for the plan id; with 0 the pass rate stays 0%
    // and miss 100% rather than dividing, and repeated passes of one checkpoint count once, so 2
    // of 4 gives 50%.
    const auto rows = InspectResults::BuildRows(runs, 0, L"", now, [&](int planId) {
      EXPECT_EQ(planId, 7);
      return c.checkpoints;
    });
    ASSERT_EQ(rows.size(), 1u);
    const InspectResultRow& row = rows.front();
    EXPECT_EQ(row.strPlanName, "东区夜巡");
    // The time column joins the date and the slot name with a space.
    EXPECT_EQ(row.strTime, "2022-06-01 08:00-09:00");
    EXPECT_EQ(row.strPeople, "张三,李四");
    EXPECT_EQ(row.strPassRate, c.pass);
    EXPECT_EQ(row.strMissRate, c.miss);
    EXPECT_EQ(row.strState, c.state);
  }
}

TEST(ResultRows, TypeChoiceAndSearch) {
  InspectResults::RunMap runs;
  // Seven runs of types 0 to 6 with plan ids one higher; only type 2's name contains the search
  // term.
  for (int type = 0; type < 7; ++type) {
    InspectRecordGroup& run = runs[std::to_string(type + 1) + "&2022-06-01"];
    run.iPlanID = type + 1;
    run.iType = type;
    run.strName = type == 2 ? "消防巡查" : "日常巡查";
    run.mapSubGroup["08:00-09:00"];
  }
  const struct {
    int choice;
    std::wstring search;
    std::vector<int> plans;
  } cases[] = {
      {0, L"", {1, 2, 3, 4, 5, 6, 7}},
      {1, L"", {1}},  // the first type, 安防 (0)
      {3, L"", {3}},  // 消防 (2)
      {7, L"", {7}},
      {-1, L"", {}},
      {0, L"消防", {3}},
      {2, L"消防", {}},
  };
  // Choice n keeps only type n-1, choice 0 keeps all and -1 keeps none; the search applies on top
  // of the type, so choice 2 with the term leaves nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    std::vector<int> plans;
    for (const InspectResultRow& row : InspectResults::BuildRows(runs, c.choice, c.search, 0, nullptr)) {
      plans.push_back(row.iPlanID);
    }
    EXPECT_EQ(plans, c.plans);
  }
}

// A field or a plan limit naming a day that does not exist once rolled over into March.
TEST(ScheduledRuns, AnImpossibleDayIsNoDay) {
  // Dates that would roll over, such as 2023-02-29 or month 13, make no day: the range or the plan
  // then gives no runs, rather than runs shifted into March.
  const ScheduledCase cases[] = {
      {"a start field on the 29th of February 2023", Plan(1, 0, "1111111", "2023-01-01", "2023-12-31"), "2023-02-29",
       "2023-03-01", {}},
      {"an end field in month 13", Plan(1, 0, "1111111", "2023-01-01", "2023-12-31"), "2023-12-30", "2023-13-01", {}},
      {"a plan ending on the 29th of February 2023", Plan(1, 0, "1111111", "2023-01-01", "2023-02-29"), "2023-02-27",
       "2023-03-01", {}},
      {"the same plan ending on the 28th", Plan(1, 0, "1111111", "2023-01-01", "2023-02-28"), "2023-02-27",
       "2023-03-01", {"1&2023-02-27", "1&2023-02-28"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Keys(InspectResults::BuildScheduledRuns(c.start, c.end, {{1, c.plan}})), c.keys);
  }
}

}  // namespace
