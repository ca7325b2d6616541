// The plan save as the dialog runs it: the checks in their order with their exact texts,
// the people's conflict windows with the other cached plans, and what reaches the patrol
// server and the plan cache.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/management/PlanSaver.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/Clock.h"
#include "testing/services/QueryValues.h"
#include "tests/data/support/CampusWorld.h"

namespace {

struct Report {
  std::wstring text;
  int kind = 0;
};

// Today is pinned to 2022-07-05.
PlanForm ValidForm() {
  // Every field passes every check. Each check case changes one field or the rights, so the one
  // report it expects comes from that change. The start equals the pinned today, and the two slots
  // leave a gap from 10:00 to 14:00, so they do not clash.
  PlanForm form;
  form.name = "north";
  form.type = 0;
  form.routeId = 4;
  form.people = {{12, "zhang"}, {15, "li"}, {3, "wang"}};
  form.startDate = "2022-07-05";
  form.endDate = "2022-07-31";
  form.week = "1111100";
  form.slots = {{"08:00", "10:00"}, {"14:00", "16:00"}};
  form.remark = "note";
  return form;
}

// Each test runs at 2022-07-05 09:00 and has route 4 cached, which is the route that ValidForm and
// SeedPlan name; the destructor unpins the clock so the fixed time ends with the test.
class PlanSaverTest : public ::testing::Test {
 protected:
  PlanSaverTest() {
    // Zero-filled first, so the minutes, seconds and weekday left unset read 0.
    SYSTEMTIME today = {};
    today.wYear = 2022;
    today.wMonth = 7;
    today.wDay = 5;
    today.wHour = 9;
    // The date checks and the plan state depend on this time: "adding from yesterday" is refused,
    // and a plan added to start today is cached with state 2.
    platform::PinWallClock(today);
    InspectRouteInfo route;
    route.iID = 4;
    route.strName = "route4";
    // The route must be in the cache, not merely nonzero: the case "a route id no cached route
    // has" is refused with the same text as no route at all.
    g_mapInspectRoute.Put(4, route);
  }
  ~PlanSaverTest() override { platform::UnpinWallClock(); }

  // The int is cast to DialogMode; the cases use 1 for add and 2 for edit. Every report the saver
  // makes is appended, so a test can assert there was exactly one. The plan is passed in and out:
  // on an edit it carries the cached plan, and on an add the tests read the new iID from it
  // afterwards.
  bool Save(int mode, const PlanForm& form, InspectPlanInfo& plan) {
    PlanSaver saver(static_cast<DialogMode>(mode), [this](const std::wstring& text, MessageKind kind) {
      reports.push_back({text, static_cast<int>(kind)});
    });
    return saver.Save(form, plan);
  }
  // Counts only exact path matches, which lets a test tell an add from an update and tell whether
  // either one reached the fake server.
  size_t Requests(const std::string& path) {
    size_t count = 0;
    for (const auto& request : world.http().requests()) count += request.path() == path ? 1 : 0;
    return count;
  }
  // Returns the query parameters of each DateTest request in the order they were sent; an empty
  // result means the saver settled the conflict without asking.
  std::vector<std::map<std::string, std::string>> DateTests() {
    std::vector<std::map<std::string, std::string>> asked;
    for (const auto& request : world.http().requests()) {
      if (request.path() == "/api/InspectPlan/DateTest") asked.push_back(test_support::query_values(request.target));
    }
    return asked;
  }
  // A plan stored on the server and in the cache, for edits and conflicts.
  int SeedPlan(const std::string& name, const std::string& start, const std::string& end, int state,
               std::list<PlanPeopleInfo> people, std::list<PlanTimeSpan> spans) {
    // The server record joins the dates as start&end, which is the same strDate form the add test
    // expects on the wire.
    Json::Value record;
    record["Name"] = name;
    record["iRouteID"] = 4;
    record["strDate"] = start + "&" + end;
    // The id the fake server assigns also keys the cache entry, so an edit finds both its server
    // record and its cache entry under one id.
    const int id = world.plans.plans().seed(record);
    InspectPlanInfo plan;
    plan.iID = id;
    plan.strName = name;
    plan.iRouteID = 4;
    plan.strStartDate = start;
    plan.strEndDate = end;
    plan.iPlanState = state;
    // The week matches ValidForm's, so both strWeek1 and strWeek2 in a DateTest read 1111100.
    plan.strWeek = "1111100";
    plan.listPeople = std::move(people);
    plan.listTime = std::move(spans);
    g_mapInspectPlan.Put(id, plan);
    return id;
  }
  InspectPlanInfo Cached(int id) {
    return g_mapInspectPlan.At(id);
  }
  size_t CacheSize() {
    return g_mapInspectPlan.Size();
  }

  // It holds the fake server's plans, the session whose rights cases may change, and the record of
  // every HTTP request.
  CampusWorld world;
  std::vector<Report> reports;
};

// --- The checks in order -----------------------------------------------------------------

struct CheckCase {
  const char* what;
  int mode;     // 1 add, 2 edit
  // It matters only when mode is 2: a seeded plan with state 2 may keep a start before today, but
  // one with state 3 may not.
  int state;    // the edited plan's status
  std::function<void(PlanForm&)> change;
  // When null, the session keeps the rights the world gave it.
  std::function<void(global_singleton&)> rights;
  std::wstring message;
  // Every case that expects kind 6 also expects Save to return true; every refusal expects kind 1.
  int kind;
  bool written;  // a request reached the server's add or update
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.what; }

class SaveChecks : public PlanSaverTest, public ::testing::WithParamInterface<CheckCase> {};

// Every case expects exactly one report, so the saver stops at the first failed check. This is why
// a fully empty form reports only the missing name.
TEST_P(SaveChecks, RefuseOrWriteWithTheExactText) {
  const CheckCase& c = GetParam();
  PlanForm form = ValidForm();
  c.change(form);
  if (c.rights) c.rights(world.session());
  InspectPlanInfo plan;
  // The seeded plan starts on 2022-07-01, before today, so the edit cases exercise the start-date
  // rule that depends on the plan's state.
  if (c.mode == 2) {
    plan = Cached(SeedPlan("north", "2022-07-01", "2022-07-31", c.state, {}, {}));
  }
  const bool saved = Save(c.mode, form, plan);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, c.message);
  EXPECT_EQ(reports[0].kind, c.kind);
  EXPECT_EQ(saved, c.kind == 6);
  // The add and update paths are summed, so a written case allows exactly one request to either
  // path and a refused case allows none.
  EXPECT_EQ(Requests("/api/InspectPlan/Add") + Requests("/api/InspectPlan/Update"), c.written ? 1u : 0u);
}

// Leaves the valid form as it is, for cases that change only the rights.
const auto kKeep = [](PlanForm&) {};

// Ids run 1..count with names p1..pN; 6 people pass and 7 are refused.
std::list<PlanPeopleInfo> People(int count) {
  std::list<PlanPeopleInfo> people;
  for (int i = 1; i <= count; ++i) people.push_back({i, "p" + std::to_string(i)});
  return people;
}

// Clears both the all-areas and the all-types flags and leaves the user only type 1. ValidForm's
// type 0 is then refused, unless a case sets one of the flags again.
void NoFlags(global_singleton& s) {
  s.m_nAllRights.Set(0);
  s.m_nAllTypes.Set(0);
  s.m_mapTypes.Assign({{1, "设备"}});
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveChecks,
    ::testing::Values(
        CheckCase{"the name first, with everything empty", 1, 0, [](PlanForm& f) { f = PlanForm(); }, nullptr,
                  L"计划名称不能为空!", 1, false},
        CheckCase{"a name of spaces", 1, 0, [](PlanForm& f) { f.name = "   "; }, nullptr, L"计划名称不能为空!", 1,
                  false},
        CheckCase{"a name of tabs and full-width spaces", 1, 0, [](PlanForm& f) { f.name = "\t\xA1\xA1 "; },
                  nullptr, L"计划名称不能为空!", 1, false},
        CheckCase{"a name with spaces around it", 1, 0, [](PlanForm& f) { f.name = " north "; }, nullptr,
                  L"添加成功!", 6, true},
        CheckCase{"no route", 1, 0, [](PlanForm& f) { f.routeId = 0; }, nullptr, L"线路不能为空!", 1, false},
        CheckCase{"a route id no cached route has", 1, 0, [](PlanForm& f) { f.routeId = 9; }, nullptr,
                  L"线路不能为空!", 1, false},
        CheckCase{"nobody ticked", 1, 0, [](PlanForm& f) { f.people.clear(); }, nullptr, L"请选择巡更人员!", 1, false},
        CheckCase{"seven people", 1, 0, [](PlanForm& f) { f.people = People(7); }, nullptr,
                  L"最多支持选择6名巡更人员!", 1, false},
        CheckCase{"six people", 1, 0, [](PlanForm& f) { f.people = People(6); }, nullptr, L"添加成功!", 6, true},
        CheckCase{"end before start", 1, 0,
                  [](PlanForm& f) {
                    // The start is after today, so only the rule that the end may not come before
                    // the start can fail.
                    f.startDate = "2022-07-10";
                    f.endDate = "2022-07-09";
                  },
                  nullptr, L"结束日期不能小于开始日期！", 1, false},
        CheckCase{"a single day", 1, 0, [](PlanForm& f) { f.endDate = f.startDate; }, nullptr, L"添加成功!", 6,
                  true},
        CheckCase{"adding from yesterday", 1, 0, [](PlanForm& f) { f.startDate = "2022-07-04"; }, nullptr,
                  L"开始日期不得小于当前日期！", 1, false},
        CheckCase{"a finished plan from before today", 2, 3, [](PlanForm& f) { f.startDate = "2022-07-01"; },
                  nullptr, L"开始日期不得小于当前日期！", 1, false},
        CheckCase{"a running plan ending yesterday", 2, 2,
                  [](PlanForm& f) {
                    // A running plan (state 2) may keep a past start, but its end must not fall
                    // before today.
                    f.startDate = "2022-07-01";
                    f.endDate = "2022-07-04";
                  },
                  nullptr, L"结束日期不得小于当前日期！", 1, false},
        CheckCase{"a running plan ending today", 2, 2,
                  [](PlanForm& f) {
                    // An end equal to today passes, so that comparison includes today.
                    f.startDate = "2022-07-01";
                    f.endDate = "2022-07-05";
                  },
                  nullptr, L"编辑成功!", 6, true},
        CheckCase{"across a month end", 1, 0,
                  [](PlanForm& f) {
                    // The range crosses both a month end and a year end, and it must still be read
                    // as start before end.
                    f.startDate = "2023-01-30";
                    f.endDate = "2023-02-01";
                  },
                  nullptr, L"添加成功!", 6, true},
        CheckCase{"no weekday", 1, 0, [](PlanForm& f) { f.week = "0000000"; }, nullptr, L"请选择巡更频次!", 1,
                  false},
        CheckCase{"a reversed second slot", 1, 0, [](PlanForm& f) { f.slots[1] = {"16:00", "14:00"}; }, nullptr,
                  L"时间段2:开始时间段不能大于结束时间段！", 1, false},
        CheckCase{"an empty slot passes", 1, 0, [](PlanForm& f) { f.slots = {{"09:00", "09:00"}}; }, nullptr,
                  L"添加成功!", 6, true},
        CheckCase{"touching slots", 1, 0, [](PlanForm& f) { f.slots = {{"08:00", "10:00"}, {"10:00", "12:00"}}; },
                  nullptr, L"时间段1和时间段2重复", 1, false},
        CheckCase{"touching slots, later first", 1, 0,
                  [](PlanForm& f) { f.slots = {{"10:00", "12:00"}, {"08:00", "10:00"}}; }, nullptr,
                  L"时间段1和时间段2重复", 1, false},
        CheckCase{"overlapping slots", 1, 0, [](PlanForm& f) { f.slots = {{"08:00", "11:00"}, {"10:00", "12:00"}}; },
                  nullptr, L"时间段1和时间段2重复", 1, false},
        CheckCase{"the first slot contains the second", 1, 0,
                  [](PlanForm& f) { f.slots = {{"08:00", "18:00"}, {"09:00", "10:00"}}; }, nullptr,
                  L"时间段2和时间段1重复", 1, false},
        CheckCase{"the second slot contains the first", 1, 0,
                  [](PlanForm& f) { f.slots = {{"09:00", "10:00"}, {"08:00", "18:00"}}; }, nullptr,
                  L"时间段1和时间段2重复", 1, false},
        CheckCase{"a type outside the user's types", 1, 0, kKeep, NoFlags,
                  L"您不具有该计划类型权限,\r\n请联系超级管理员分配该计划类型权限!", 1, false},
        CheckCase{"a type of the user's types", 1, 0, [](PlanForm& f) { f.type = 1; }, NoFlags, L"添加成功!", 6,
                  true},
        CheckCase{"the all-types flag alone", 1, 0, kKeep,
                  [](global_singleton& s) {
                    // NoFlags first, so this flag alone is what admits type 0.
                    NoFlags(s);
                    s.m_nAllTypes.Set(1);
                  },
                  L"添加成功!", 6, true},
        CheckCase{"the all-areas flag alone", 1, 0, kKeep,
                  [](global_singleton& s) {
                    // The all-areas flag alone also admits type 0, which is outside the user's
                    // types.
                    NoFlags(s);
                    s.m_nAllRights.Set(1);
                  },
                  L"添加成功!", 6, true}));

// Two routes of one type may share a name: the plan gets the one the row chosen carries,
// and a name is saved as typed, blanks around it included.
TEST_F(PlanSaverTest, ThePlanGetsTheChosenRouteWhateverItsNameAndTheNameAsTyped) {
  // Routes 4 and 6 share one name, so a lookup by name could not tell them apart; the request must
  // carry 6, the id the form holds.
  for (const int id : {4, 6}) {
    InspectRouteInfo route;
    route.iID = id;
    route.strName = "重名线";
    g_mapInspectRoute.Put(id, route);
  }
  PlanForm form = ValidForm();
  // The name check trims the blanks (see the case "a name with spaces around it"), but the blanks
  // are still sent and cached.
  form.name = " north ";
  form.routeId = 6;
  InspectPlanInfo plan;
  ASSERT_TRUE(Save(1, form, plan));
  const std::vector<Json::Value> sent = world.requestBodies("/api/InspectPlan/Add");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["iRouteID"].asString(), "6");
  EXPECT_EQ(sent[0]["strName"].asString(), " north ");
  EXPECT_EQ(Cached(plan.iID).iRouteID, 6);
  EXPECT_EQ(Cached(plan.iID).strRouteName, "重名线");
}

TEST_F(PlanSaverTest, SlotTextsOfAnotherFormReadDigitsByPosition) {
  // Digits are read by position. The start hour is 8*10 plus ':' read as 0, giving 80. The '5' in
  // the third place is never read, and the minute places lie past the text, giving 0. The end hour
  // is '1'*10 plus 'x' read as 0, giving 10, and the end minute is '3'*10 plus nothing, giving 30.
  const PlanTimeSpan span = PlanSaver::ReadSpan("8:5", "1x:3");
  EXPECT_EQ(span.iStartHour, 80) << "the colon in the second place counts 0";
  EXPECT_EQ(span.iStartMinute, 0) << "nothing is read past the text";
  EXPECT_EQ(span.iEndHour, 10);
  EXPECT_EQ(span.iEndMinute, 30);
  // An empty text reads as minute 0; "23:59" reads as 23*60+59 = 1439.
  const PlanTimeSpan empty = PlanSaver::ReadSpan("", "23:59");
  EXPECT_EQ(empty.iStartHour * 60 + empty.iStartMinute, 0);
  EXPECT_EQ(empty.iEndHour * 60 + empty.iEndMinute, 23 * 60 + 59);
}

// --- Conflict windows ----------------------------------------------------------------------

struct ConflictCase {
  const char* what;
  std::string start, end;            // this plan
  std::string otherStart, otherEnd;  // the other plan, which shares person 12
  std::string dateTestAnswer;        // "" leaves the fake's own answer
  // Whether the saver sent a DateTest at all; when it did, windowStart and windowEnd are the dates
  // it sent.
  bool asked;
  std::string windowStart, windowEnd;
  bool conflict;
};

std::ostream& operator<<(std::ostream& out, const ConflictCase& c) { return out << c.what; }

class ConflictWindows : public PlanSaverTest, public ::testing::WithParamInterface<ConflictCase> {};

// The clock is moved back to 2022-06-01 so that every start in the table is in the future and
// passes the date checks. The other plan shares person 12 over 08:00-18:00, and this plan's slot
// is 17:00-19:00, so the times always clash and only the dates decide.
TEST_P(ConflictWindows, AskTheServerOnlyForShortWindows) {
  const ConflictCase& c = GetParam();
  SYSTEMTIME early = {};
  early.wYear = 2022;
  early.wMonth = 6;
  early.wDay = 1;
  platform::PinWallClock(early);
  SeedPlan("other", c.otherStart, c.otherEnd, 1, {{12, "zhang"}}, {PlanSaver::ReadSpan("08:00", "18:00")});
  if (!c.dateTestAnswer.empty()) {
    // Replaces the fake server's DateTest reply. In the table "1" leads to a conflict and "0" to a
    // successful add.
    world.http().route("GET", "/api/InspectPlan/DateTest", test_support::HttpReply(200, c.dateTestAnswer));
  }
  PlanForm form = ValidForm();
  form.people = {{12, "张三"}};
  form.slots = {{"17:00", "19:00"}};
  form.startDate = c.start;
  form.endDate = c.end;
  InspectPlanInfo plan;
  Save(1, form, plan);

  const auto asked = DateTests();
  ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
  if (c.asked) {
    EXPECT_EQ(asked[0].at("strSDate"), c.windowStart);
    EXPECT_EQ(asked[0].at("strEDate"), c.windowEnd);
    EXPECT_EQ(asked[0].at("strWeek1"), "1111100");
    EXPECT_EQ(asked[0].at("strWeek2"), "1111100");
  }
  ASSERT_EQ(reports.size(), 1u);
  if (c.conflict) {
    // The report names the person by the name in this form and the other plan by its cached name.
    EXPECT_EQ(reports[0].text, L"巡更人员：张三巡查时间\r\n与计划：other\r\n巡查时间重叠，请调整时间或人员");
    EXPECT_EQ(reports[0].kind, 1);
    EXPECT_EQ(Requests("/api/InspectPlan/Add"), 0u);
  } else {
    EXPECT_EQ(reports[0].text, L"添加成功!");
  }
}

// The table shows the window running from the later of the two starts to the end of the plan that
// starts first. When it spans under 7 days (for example 07-05..07-08, 3 days), the server is asked
// and its answer decides. Seven or more days (07-10..07-20, 10 days) conflict without asking, and
// ranges with no shared day neither ask nor conflict.
INSTANTIATE_TEST_SUITE_P(
    Table, ConflictWindows,
    ::testing::Values(
        ConflictCase{"the other starts first: 3 days, answered 1", "2022-07-05", "2022-07-10", "2022-07-01",
                     "2022-07-08", "1", true, "2022-07-05", "2022-07-08", true},
        ConflictCase{"the other starts first: 3 days, answered 0", "2022-07-05", "2022-07-10", "2022-07-01",
                     "2022-07-08", "0", true, "2022-07-05", "2022-07-08", false},
        ConflictCase{"the other ends last: 10 days", "2022-07-01", "2022-07-20", "2022-07-10", "2022-07-31", "0",
                     false, "", "", true},
        ConflictCase{"the other lies inside: the whole range", "2022-07-01", "2022-07-31", "2022-07-10",
                     "2022-07-12", "0", false, "", "", true},
        ConflictCase{"this lies inside: to the other's end", "2022-07-05", "2022-07-10", "2022-07-01", "2022-07-31",
                     "0", false, "", "", true},
        ConflictCase{"the same six days", "2022-07-01", "2022-07-07", "2022-07-01", "2022-07-07", "1", true,
                     "2022-07-01", "2022-07-07", true},
        ConflictCase{"the same seven days", "2022-07-01", "2022-07-08", "2022-07-01", "2022-07-08", "0", false, "",
                     "", true},
        ConflictCase{"no shared day", "2022-07-01", "2022-07-10", "2022-07-11", "2022-07-20", "1", false, "", "",
                     false},
        ConflictCase{"one shared day", "2022-07-01", "2022-07-10", "2022-07-10", "2022-07-20", "1", true,
                     "2022-07-10", "2022-07-10", true},
        ConflictCase{"one shared day, the other's last", "2022-07-10", "2022-07-20", "2022-07-01", "2022-07-10",
                     "1", true, "2022-07-10", "2022-07-10", true}));

TEST_F(PlanSaverTest, AnEditedPlanDoesNotConflictWithItsOwnCacheEntry) {
  // The cache already holds this plan with the same person and slot. The save succeeds without any
  // DateTest, so the plan's own entry is left out of the conflict search.
  const int id = SeedPlan("north", "2022-07-05", "2022-07-31", 2, {{12, "zhang"}}, {PlanSaver::ReadSpan("08:00", "10:00")});
  InspectPlanInfo plan = Cached(id);
  PlanForm form = ValidForm();
  form.people = {{12, "zhang"}};
  form.slots = {{"08:00", "10:00"}};
  EXPECT_TRUE(Save(2, form, plan));
  EXPECT_TRUE(DateTests().empty());
  EXPECT_EQ(reports.at(0).text, L"编辑成功!");
}

TEST_F(PlanSaverTest, APlanWithoutSlotsConflictsWithNobody) {
  // The other plan covers the whole day for the whole month with person 12, yet a form with no
  // slots still saves.
  SeedPlan("other", "2022-07-01", "2022-07-31", 2, {{12, "zhang"}}, {PlanSaver::ReadSpan("00:00", "23:59")});
  PlanForm form = ValidForm();
  form.people = {{12, "zhang"}};
  form.slots.clear();
  InspectPlanInfo plan;
  EXPECT_TRUE(Save(1, form, plan));
  EXPECT_TRUE(plan.strTime.empty());
  EXPECT_TRUE(plan.listTime.empty());
}

// --- What reaches the server and the cache ---------------------------------------------------

TEST_F(PlanSaverTest, AnAddSendsTheWireTextsAndCachesThePlan) {
  // Route, equipment and type go out as strings. Slots are sent as HH:MM-HH:MM and, like the
  // people's ids, joined by '&' in the form's order (12&15&3, not sorted). The announcer id and
  // the equipment come from the fake world, not from the form.
  PlanForm form = ValidForm();
  InspectPlanInfo plan;
  ASSERT_TRUE(Save(1, form, plan));
  const Json::Value stored = world.plans.plans().request_of(plan.iID);
  EXPECT_EQ(stored["strName"].asString(), "north");
  EXPECT_EQ(stored["iRouteID"].asString(), "4");
  EXPECT_EQ(stored["AnnouncerIUserID"].asString(), "u1");
  EXPECT_EQ(stored["iEquipmentID"].asString(), "1");
  EXPECT_EQ(stored["iType"].asString(), "0");
  EXPECT_EQ(stored["strDate"].asString(), "2022-07-05&2022-07-31");
  EXPECT_EQ(stored["strTime"].asString(), "08:00-10:00&14:00-16:00");
  EXPECT_EQ(stored["Inspectpeople"].asString(), "12&15&3");
  EXPECT_EQ(stored["strWeek"].asString(), "1111100");
  EXPECT_EQ(stored["strRemark"].asString(), "note");
  EXPECT_EQ(stored["strReserve"].asString(), "");

  const InspectPlanInfo cached = Cached(plan.iID);
  // The state is 2 because the start equals the pinned today; APlanStartingTomorrowHasNotStarted
  // shows a later start gives 1.
  EXPECT_EQ(cached.iPlanState, 2) << "starting today";
  EXPECT_EQ(cached.iEquipmentID, 1);
  EXPECT_EQ(cached.strEquipmentName, "1号巡更器");
  EXPECT_EQ(cached.strRouteName, "route4");
  EXPECT_EQ(cached.strAnnouncerName, "admin");
  EXPECT_EQ(cached.listPeople.size(), 3u);
  ASSERT_EQ(cached.listTime.size(), 2u);
  // The second slot, 14:00-16:00, is cached as separate numbers: hour 14 and end minute 0.
  EXPECT_EQ(cached.listTime.back().iStartHour, 14);
  EXPECT_EQ(cached.listTime.back().iEndMinute, 0);
  EXPECT_EQ(reports.at(0).kind, 6);
}

TEST_F(PlanSaverTest, APlanStartingTomorrowHasNotStarted) {
  PlanForm form = ValidForm();
  form.startDate = "2022-07-06";
  InspectPlanInfo plan;
  ASSERT_TRUE(Save(1, form, plan));
  EXPECT_EQ(Cached(plan.iID).iPlanState, 1);
}

TEST_F(PlanSaverTest, AnUpdateOverwritesTheCacheEntry) {
  // The start of 2022-07-01 is before today but accepted, because the seeded plan is running
  // (state 2).
  const int id = SeedPlan("north", "2022-07-01", "2022-07-31", 2, {}, {});
  InspectPlanInfo plan = Cached(id);
  PlanForm form = ValidForm();
  form.name = "renamed";
  form.startDate = "2022-07-01";
  ASSERT_TRUE(Save(2, form, plan));
  EXPECT_EQ(Cached(id).strName, "renamed");
  EXPECT_EQ(world.plans.plans().request_of(id)["strName"].asString(), "renamed");
  // The update replaces the entry under the same id, so the cache still holds one plan.
  EXPECT_EQ(CacheSize(), 1u);
}

// An add answered 0 (or with no number) used to cache the plan under id 0 and say
// "添加成功!".
TEST_F(PlanSaverTest, AnAddAnsweredWithoutAnIdFailsAndLeavesTheCache) {
  // A negative answer, a zero and a non-number each fail the same way. Reports are cleared each
  // round so that every answer is checked on its own single report, and the plan's iID must end at
  // -1.
  for (const char* answer : {"-1", "0", "abc"}) {
    SCOPED_TRACE(answer);
    reports.clear();
    // Replaces the fake server's reply to Add for this round.
    world.http().route("POST", "/api/InspectPlan/Add", test_support::HttpReply(200, answer));
    InspectPlanInfo plan;
    EXPECT_FALSE(Save(1, ValidForm(), plan));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, L"添加失败，请检查计划名称是否重复!");
    EXPECT_EQ(reports[0].kind, 7);
    EXPECT_EQ(CacheSize(), 0u);
    EXPECT_EQ(plan.iID, -1);
  }
}

TEST_F(PlanSaverTest, ARefusedUpdateLeavesTheCache) {
  const int id = SeedPlan("north", "2022-07-01", "2022-07-31", 2, {}, {});
  // The update is answered -1, and the cached plan must keep its old name.
  world.http().route("POST", "/api/InspectPlan/Update", test_support::HttpReply(200, "-1"));
  InspectPlanInfo plan = Cached(id);
  PlanForm form = ValidForm();
  form.name = "renamed";
  form.startDate = "2022-07-01";
  EXPECT_FALSE(Save(2, form, plan));
  EXPECT_EQ(reports.at(0).text, L"编辑失败，请检查计划名称是否重复!");
  EXPECT_EQ(reports.at(0).kind, 7);
  EXPECT_EQ(Cached(id).strName, "north");
}

}  // namespace
