// The start-up load against the fake services, and the plans' statuses by date.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/frame/StartupCacheLoader.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/Clock.h"
#include "testing/services/GbkWire.h"
#include "tests/data/support/CampusWorld.h"

namespace {

// Builds a plan record as the plan list sends it, with only the id, type and date range varying,
// so a cached plan's state depends only on its dates against the pinned day. The range is start
// and end joined by '&'.
Json::Value PlanRecord(int id, int type, const std::string& dates) {
  Json::Value plan;
  plan["ID"] = id;
  plan["Name"] = "plan" + std::to_string(id);
  plan["iRouteID"] = 0;
  plan["iAnnouncerID"] = "";
  plan["iEquipmentID"] = 0;
  plan["iType"] = type;
  plan["strDate"] = dates;
  plan["strTime"] = "08:00-09:00";
  plan["Inspectpeople"] = "";
  plan["strWeek"] = "1111111";
  plan["strRemark"] = "";
  return plan;
}

// A building record filed under a campus id; its name comes from its id, so id 11 is named "楼11".
DigiAreaInfo Building(int campus, int id) {
  DigiAreaInfo building;
  building.campusId = campus;
  building.buildingId = id;
  building.buildingName = "楼" + std::to_string(id);
  return building;
}

// Pins the wall clock to 23:59 of the given day, so Today() returns that day. The fixture's
// destructor, or an explicit UnpinWallClock in the plain TESTs, undoes it.
void PinDay(WORD year, WORD month, WORD day) {
  SYSTEMTIME local = {};
  local.wYear = year;
  local.wMonth = month;
  local.wDay = day;
  local.wHour = 23;
  local.wMinute = 59;
  platform::PinWallClock(local);
}

class StartupCaches : public ::testing::Test {
 protected:
  // Unpins the clock so a day pinned by one test does not carry into the next.
  ~StartupCaches() override { platform::UnpinWallClock(); }

  // The ids held in the plan cache, in the order Copy yields them, which is the order the tests
  // compare against.
  std::vector<int> CachedPlans() {
    std::vector<int> ids;
    for (const auto& entry : g_mapInspectPlan.Copy()) ids.push_back(entry.first);
    return ids;
  }

  // Fake campus, patrol and plan services, a recorded HTTP log and the session that the loader
  // reads.
  CampusWorld world;
};

TEST_F(StartupCaches, AsksEachChainInOrderAndAttachesBuildingsToTheirCampus) {
  world.campus.add_building(Building(1, 11));
  // Building 12 is still cached, so g_mapDigiArea holds 2. It is attached to no campus because
  // campus 9 never arrives.
  world.campus.add_building(Building(9, 12));  // its campus is not in the reply
  CampusInfo campus;
  campus.campusId = 1;
  campus.campusName = "本部";
  world.campus.add_campus(campus);
  Json::Value person;
  person["iID"] = 3;
  person["strName"] = u8"张三";
  world.patrol.people().seed(person);
  world.plans.plans().seed(PlanRecord(5, 0, "2024-03-01&2024-03-31"));
  // 6 March 2024 lies inside plan 5's 1–31 March range, so plan 5 is expected to be PLAN_RUNNING.
  PinDay(2024, 3, 6);

  StartupCacheLoader::Load();

  // The two chains run at once; within each, every service in the order of its first
  // request (the route parser asks for the buildings again, for its own grouping).
  const std::vector<std::vector<std::string>> chains = {
      {"/buildingInfo/getAllBuilding", "/campusInfo/getCampusInfo", "/api/InspectPositionDevice/Get",
       "/api/InspectRoute/Get", "/api/InspectPlan/Get"},
      {"/api/InspectPeople/Get", "/api/InspectDevice/Get"}};
  // For each chain, each path is kept the first time a request matches it, with or without a
  // leading slash. A later repeat, such as the route parser's second building request, does not
  // disturb the order.
  for (const std::vector<std::string>& order : chains) {
    std::vector<std::string> asked;
    for (const auto& request : world.http().requests()) {
      for (const std::string& path : order) {
        const bool match = request.path() == path || request.path() == "/" + path;
        if (match && std::find(asked.begin(), asked.end(), path) == asked.end()) asked.push_back(path);
      }
    }
    EXPECT_EQ(asked, order);
  }
  // Both buildings are cached, but campus 1 lists only building 11.
  ASSERT_EQ(g_mapDigiArea.Size(), 2u);
  ASSERT_EQ(g_mapCampus.Size(), 1u);
  ASSERT_EQ(g_mapCampus.At(1).listArea.size(), 1u);
  EXPECT_EQ(g_mapCampus.At(1).listArea.front().buildingId, 11);
  EXPECT_EQ(g_mapPeople.Size(), 1u);
  EXPECT_EQ(CachedPlans(), std::vector<int>{5});
  EXPECT_EQ(g_mapInspectPlan.At(5).iPlanState, PLAN_RUNNING);
}

// Each cache filled from a reply whose parser names things from the caches before it:
// loaded at once, a cache read before it was filled would leave its name empty.
TEST_F(StartupCaches, NamesEachRecordFromTheCachesItReads) {
  world.campus.add_building(Building(1, 11));
  Json::Value checkpoint;
  checkpoint["iID"] = 7;
  checkpoint["strName"] = "east gate";
  checkpoint["iAreaID"] = 11;
  world.patrol.checkpoints().seed(checkpoint);
  Json::Value route;
  route["iID"] = 4;
  route["strName"] = "north round";
  route["iType"] = 0;
  route["iAnnouncerID"] = "";
  route["strReserve"] = "";
  world.plans.routes().seed(route);
  Json::Value link;
  link["iRouteId"] = 4;
  link["iDeviceID"] = 7;
  world.plans.links().seed(link);
  Json::Value plan = PlanRecord(5, 0, "2024-03-01&2024-03-31");
  plan["iRouteID"] = 4;
  plan["Inspectpeople"] = "3";
  world.plans.plans().seed(plan);
  Json::Value person;
  person["iID"] = 3;
  person["strName"] = "zhang";
  world.patrol.people().seed(person);
  Json::Value reader;
  reader["iID"] = 2;
  reader["strName"] = "reader";
  world.patrol.readers().seed(reader);
  Json::Value fingerprint;
  fingerprint["iID"] = 1;
  fingerprint["iDeviceID"] = 2;
  fingerprint["iPeopleID"] = 3;
  fingerprint["strCode"] = "f1";
  world.patrol.fingerprints().seed(fingerprint);
  PinDay(2024, 3, 6);

  // Again and again: the two chains interleave differently each time.
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE(run);
    StartupCacheLoader::Load();
    // Traced each run: checkpoint 7's area 11 gives its area name, and route 4's link to device 7
    // is grouped under that same area. Plan 5 takes route 4's name and person 3's name, and reader
    // 2's fingerprint takes person 3's name too. An empty name means a cache was read before it
    // was filled.
    ASSERT_TRUE(g_mapDigiArea.Contains(11));
    EXPECT_EQ(g_mapInspectPosDevice.At(7).strAreaName, g_mapDigiArea.At(11).buildingName);
    ASSERT_TRUE(g_mapInspectRoute.Contains(4));
    ASSERT_EQ(g_mapInspectRoute.At(4).mapArea.count(11), 1u) << "the link filed under its checkpoint's building";
    EXPECT_EQ(g_mapInspectRoute.At(4).mapArea[11].listDevice.size(), 1u);
    {
      ASSERT_TRUE(g_mapInspectPlan.Contains(5));
      EXPECT_EQ(g_mapInspectPlan.At(5).strRouteName, "north round");
      ASSERT_EQ(g_mapInspectPlan.At(5).listPeople.size(), 1u);
      EXPECT_EQ(g_mapInspectPlan.At(5).listPeople.front().strName, "zhang");
      EXPECT_EQ(g_mapInspectPlan.At(5).iPlanState, PLAN_RUNNING);
    }
    EXPECT_EQ(g_mapPeople.At(3).strName, "zhang");
    ASSERT_EQ(g_mapInspectDevice.At(2).listFingerprint.size(), 1u);
    EXPECT_EQ(g_mapInspectDevice.At(2).listFingerprint.front().strPeopleName, "zhang");
  }
}

// The people list comes beside the plans: a plan's people it holds are named from it, and
// only a person it lacks is asked for by id.
TEST_F(StartupCaches, AsksByIdOnlyForAPlansPersonThePeopleListLacks) {
  Json::Value plan = PlanRecord(5, 0, "2024-03-01&2024-03-31");
  plan["Inspectpeople"] = "3&4";
  world.plans.plans().seed(plan);
  Json::Value other = PlanRecord(6, 0, "2024-03-01&2024-03-31");
  other["Inspectpeople"] = "3";
  world.plans.plans().seed(other);
  Json::Value person;
  person["iID"] = 3;
  person["strName"] = "zhang";
  world.patrol.people().seed(person);
  PinDay(2024, 3, 6);

  StartupCacheLoader::Load();

  // Plan 5 lists people 3&4 and plan 6 lists 3. Only 4 is missing from the people list, so exactly
  // one GetByID request is expected, carrying ID=4.
  std::vector<std::string> askedById;
  for (const auto& request : world.http().requests()) {
    if (request.path() == "/api/InspectPeople/GetByID") askedById.push_back(request.target);
  }
  ASSERT_EQ(askedById.size(), 1u);
  EXPECT_NE(askedById.front().find("ID=4"), std::string::npos) << askedById.front();
  for (const int id : {5, 6}) {
    ASSERT_FALSE(g_mapInspectPlan.At(id).listPeople.empty());
    EXPECT_EQ(g_mapInspectPlan.At(id).listPeople.front().iID, 3);
    EXPECT_EQ(g_mapInspectPlan.At(id).listPeople.front().strName, "zhang");
  }
  // Plan 5 keeps both people: 3 from the list and 4 fetched by id.
  EXPECT_EQ(g_mapInspectPlan.At(5).listPeople.size(), 2u);
}

TEST_F(StartupCaches, KeepsThePlansOfTheUsersTypes) {
  // In each case, allRights 1 or allTypes 1 keeps every plan. Otherwise only plans whose iType is
  // a key of the type map are kept: map {0} keeps plan 1 and drops the plans of types 2 and 6.
  const struct {
    const char* label;
    int allRights;
    int allTypes;
    std::map<int, std::string> types;
    std::vector<int> plans;
  } cases[] = {
      {"type map {0}", 0, 0, {{0, "安防"}}, {1}},
      {"administrator", 1, 0, {}, {1, 2, 3}},
      {"all areas", 0, 1, {}, {1, 2, 3}},
  };
  world.plans.plans().seed(PlanRecord(1, 0, "2024-03-01&2024-03-31"));
  world.plans.plans().seed(PlanRecord(2, 2, "2024-03-01&2024-03-31"));
  world.plans.plans().seed(PlanRecord(3, 6, "2024-03-01&2024-03-31"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The session is set before each Load, so each case's expectation rests on that case's rights
    // alone.
    world.session().m_nAllRights.Set(c.allRights);
    world.session().m_nAllTypes.Set(c.allTypes);
    world.session().m_mapTypes.Assign(c.types);
    StartupCacheLoader::Load();
    EXPECT_EQ(CachedPlans(), c.plans);
  }
}

TEST_F(StartupCaches, AFailedServiceLeavesItsCacheEmpty) {
  world.campus.add_building(Building(1, 11));
  // The campus service answers with an error. The session's server address is one that refuses
  // connections, so the patrol-server lists fail as well, and every cache checked must stay empty.
  world.campus.set_error(1);
  world.session().m_strServerAddr.Set(RefusingBaseUrl());
  StartupCacheLoader::Load();
  EXPECT_TRUE(g_mapDigiArea.Empty());
  EXPECT_TRUE(g_mapCampus.Empty());
  EXPECT_TRUE(g_mapPeople.Empty());
  EXPECT_TRUE(g_mapInspectRoute.Empty());
  EXPECT_TRUE(CachedPlans().empty());
}

// A service that lists one id twice: every cache keeps the record listed first.
TEST_F(StartupCaches, TheFirstRecordOfARepeatedIdIsKept) {
  world.campus.add_building(Building(1, 11));
  std::map<std::string, Json::Value> replies;
  // Every service gets two records sharing one id, named "first" and "second". Routing these
  // replies replaces the seeded services' answers for those paths.
  for (const char* name : {"first", "second"}) {
    Json::Value checkpoint;
    checkpoint["iID"] = 7;
    checkpoint["strName"] = name;
    checkpoint["iAreaID"] = 11;
    replies["/api/InspectPositionDevice/Get"].append(checkpoint);
    Json::Value route;
    route["iID"] = 4;
    route["strName"] = name;
    route["iType"] = 0;
    route["iAnnouncerID"] = "";
    route["strReserve"] = "";
    replies["/api/InspectRoute/Get"].append(route);
    Json::Value plan = PlanRecord(5, 0, "2024-03-01&2024-03-31");
    plan["Name"] = name;
    replies["/api/InspectPlan/Get"].append(plan);
    Json::Value person;
    person["iID"] = 3;
    person["strName"] = name;
    replies["/api/InspectPeople/Get"].append(person);
    Json::Value reader;
    reader["iID"] = 2;
    reader["strName"] = name;
    replies["/api/InspectDevice/Get"].append(reader);
  }
  for (const auto& [path, records] : replies) world.http().route("GET", path, test_support::wire_json_reply(records));
  PinDay(2024, 3, 6);

  StartupCacheLoader::Load();

  EXPECT_EQ(g_mapInspectPosDevice.At(7).strName, "first");
  EXPECT_EQ(g_mapInspectRoute.At(4).strName, "first");
  EXPECT_EQ(g_mapPeople.At(3).strName, "first");
  EXPECT_EQ(g_mapInspectDevice.At(2).strName, "first");
  EXPECT_EQ(g_mapInspectPlan.At(5).strName, "first");
}

TEST(PlanState, BothLimitsCountAsRunning) {
  // A state of 1 means not yet started, 2 running and 3 ended. The first two cases trace it: 1st
  // to 8th March gives 2 on the 8th and 3 on the 9th. Both limits are inclusive, and dates without
  // leading zeros parse the same way.
  const struct {
    const char* label;
    const char* start;
    const char* end;
    int day;
    int state;
  } cases[] = {
      {"1st to 8th, on the 8th", "2024-03-01", "2024-03-08", 8, 2},
      {"1st to 8th, on the 9th", "2024-03-01", "2024-03-08", 9, 3},
      {"starting tomorrow", "2024-03-09", "2024-03-20", 8, 1},
      {"ending yesterday", "2024-02-01", "2024-03-07", 8, 3},
      {"one day, today", "2024-03-08", "2024-03-08", 8, 2},
      {"without leading zeros", "2024-3-8", "2024-3-8", 8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PinDay(2024, 3, c.day);
    EXPECT_EQ(StartupCacheLoader::PlanState(c.start, c.end, StartupCacheLoader::Today()), c.state);
  }
  // Plain TESTs have no fixture destructor, so the clock is unpinned here.
  platform::UnpinWallClock();
}

TEST(PlanState, ADateWithoutItsPartsNeverThrows) {
  // Each string lacks a year, month or day part, and DateToTime must return without throwing for
  // all of them.
  for (const char* date : {"", "2024", "2024-", "-", "abc"}) {
    SCOPED_TRACE(date);
    EXPECT_NO_THROW(StartupCacheLoader::DateToTime(date));
  }
}

// An end day that does not exist once rolled over into the next month and kept the plan
// running; it is read as no day, like one missing its parts.
TEST(PlanState, AnImpossibleEndDayHasEnded) {
  // 29 February 2023, month 13 and 31 April are not days, so each end gives state 3. On the pinned
  // 1 March 2023, a real end of 1 March still gives 2.
  const struct {
    const char* label;
    const char* start;
    const char* end;
    int state;
  } cases[] = {
      {"ending on the 29th of February 2023", "2023-02-01", "2023-02-29", 3},
      {"ending in month 13", "2023-02-01", "2023-13-01", 3},
      {"ending on the 31st of April", "2023-02-01", "2023-04-31", 3},
      {"ending on a day that exists", "2023-02-01", "2023-03-01", 2},
  };
  PinDay(2023, 3, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(StartupCacheLoader::PlanState(c.start, c.end, StartupCacheLoader::Today()), c.state);
  }
  platform::UnpinWallClock();
  // The impossible date yields an empty optional rather than one rolled over into March.
  EXPECT_FALSE(StartupCacheLoader::DateToTime("2023-02-29").has_value());
}

}  // namespace
