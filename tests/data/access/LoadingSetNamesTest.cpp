// The start-up fills a whole set of caches off the UI thread and names what it reads from
// that set, never from the caches in use, which it is about to replace. The set is the
// reads' argument, so a read handed to another thread names from it all the same.
#include <functional>
#include <list>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCacheSet.h"
#include "data/access/StartupCaches.h"
#include "tests/data/support/CampusWorld.h"

namespace {

// kBuilding and kOtherBuilding are the two places the checkpoint can be filed: the servers and the
// set file it under kBuilding, the caches in use under kOtherBuilding, so the building a read
// names shows which source it consulted.
constexpr int kBuilding = 11;
constexpr int kOtherBuilding = 12;
constexpr int kCheckpoint = 7;
constexpr int kRoute = 4;
constexpr int kPlan = 5;
constexpr int kPerson = 3;
constexpr int kReader = 2;

// Every building is on campus 1; the fake campus server, the caches in use and the set get the
// same record apart from the name, so only the name tells the sources apart.
DigiAreaInfo Building(int id, const std::string& name) {
  DigiAreaInfo building;
  building.campusId = 1;
  building.buildingId = id;
  building.buildingName = name;
  return building;
}

// The checkpoint always has id kCheckpoint and only its area varies, so a read that resolves it
// through the set or the caches lands in different buildings.
InspectPosDeviceInfo Checkpoint(int areaId) {
  InspectPosDeviceInfo checkpoint;
  checkpoint.iID = kCheckpoint;
  checkpoint.iAreaID = areaId;
  return checkpoint;
}

InspectRouteInfo Route(const std::string& name) {
  InspectRouteInfo route;
  route.iID = kRoute;
  route.strName = name;
  return route;
}

PeopleInfo Person(const std::string& name) {
  PeopleInfo person;
  person.iID = kPerson;
  person.strName = name;
  return person;
}

class LoadingSetNames : public ::testing::Test {
 protected:
  // The servers know one of everything; the caches in use name it all "stale", the set
  // being loaded "fresh" (and files the checkpoint in another building).
  LoadingSetNames() {
    // The fake servers hold one record of each kind, tied together by the shared ids: the link
    // joins kRoute to kCheckpoint, the plan names kRoute and lists kPerson, and the fingerprint
    // joins kPerson to reader kReader.
    world.campus.add_building(Building(kBuilding, "fresh building"));
    world.campus.add_building(Building(kOtherBuilding, "other building"));
    Json::Value checkpoint;
    checkpoint["iID"] = kCheckpoint;
    checkpoint["strName"] = "east gate";
    checkpoint["iAreaID"] = kBuilding;
    world.patrol.checkpoints().seed(checkpoint);
    Json::Value route;
    route["iID"] = kRoute;
    route["strName"] = "north round";
    route["iType"] = 0;
    route["iAnnouncerID"] = "";
    route["strReserve"] = "";
    world.plans.routes().seed(route);
    Json::Value link;
    link["iRouteId"] = kRoute;
    link["iDeviceID"] = kCheckpoint;
    world.plans.links().seed(link);
    Json::Value plan;
    plan["ID"] = kPlan;
    plan["Name"] = "morning";
    plan["iRouteID"] = kRoute;
    plan["iAnnouncerID"] = "";
    plan["iEquipmentID"] = 0;
    plan["iType"] = 0;
    plan["strDate"] = "2024-03-01&2024-03-31";
    plan["strTime"] = "08:00-09:00";
    // The plan's people are a text list of ids; a single id gives exactly one person, which
    // PlanRouteAndPerson requires before it names anyone.
    plan["Inspectpeople"] = std::to_string(kPerson);
    plan["strWeek"] = "1111111";
    plan["strRemark"] = "";
    world.plans.plans().seed(plan);
    Json::Value person;
    person["iID"] = kPerson;
    person["strName"] = "asked by id";
    world.patrol.people().seed(person);
    Json::Value reader;
    reader["iID"] = kReader;
    reader["strName"] = "reader";
    world.patrol.readers().seed(reader);
    Json::Value fingerprint;
    fingerprint["iID"] = 1;
    fingerprint["iDeviceID"] = kReader;
    fingerprint["iPeopleID"] = kPerson;
    fingerprint["strCode"] = "f1";
    world.patrol.fingerprints().seed(fingerprint);

    // The caches in use get "stale" names, and their checkpoint sits in kOtherBuilding, so a read
    // that wrongly consults them reports a different building than the set would give.
    g_mapDigiArea.Put(kBuilding, Building(kBuilding, "stale building"));
    g_mapInspectPosDevice.Put(kCheckpoint, Checkpoint(kOtherBuilding));
    g_mapInspectRoute.Put(kRoute, Route("stale route"));
    g_mapPeople.Put(kPerson, Person("stale person"));

    // The set is filled directly through its public maps, with no server involved, so anything
    // "fresh" in a result can only have come from the set passed to the read.
    loading.buildings[kBuilding] = Building(kBuilding, "fresh building");
    loading.checkpoints[kCheckpoint] = Checkpoint(kBuilding);
    loading.routes[kRoute] = Route("fresh route");
    loading.people[kPerson] = Person("fresh person");
  }

  CampusWorld world;
  StartupCacheSet loading;
};

// The records of a read that must succeed: a failure fails the test by itself.
template <class Records>
Records ReadRecords(DalResult<Records> read) {
  // EXPECT rather than ASSERT, because an ASSERT cannot return a value; after a failed read the
  // callers' size checks turn whatever TakeValue yields into a placeholder name that no
  // expectation matches.
  EXPECT_TRUE(read.Ok()) << read.Detail();
  return read.TakeValue();
}

// What each read names, read with the set being loaded or with none.
struct NamedRead {
  const char* what;
  // Receives nullptr to ask for the caches in use, or the fixture's set to ask for it.
  std::function<std::string(const StartupCacheSet* loading)> name;
  const char* fromSet;
  const char* fromCaches;
};

std::string CheckpointBuilding(const StartupCacheSet* loading) {
  const std::list<InspectPosDeviceInfo> checkpoints = ReadRecords(DAL_PatrolServer().DAL_InspectPosDevice_Get(loading));
  // Anything but exactly one checkpoint yields a text that matches no expectation, so a wrong
  // count fails the comparison instead of reading front() of an empty list.
  return checkpoints.size() == 1 ? checkpoints.front().strAreaName : "no checkpoint";
}

std::string RouteLinkBuilding(const StartupCacheSet* loading) {
  const std::list<InspectRouteInfo> routes = ReadRecords(DAL_PatrolServer().DAL_InspectRoute_Get(loading));
  if (routes.size() != 1 || routes.front().mapArea.size() != 1) return "no single building";
  return routes.front().mapArea.begin()->second.buildingName;
}

std::string PlanRouteAndPerson(const StartupCacheSet* loading) {
  const std::list<InspectPlanInfo> plans = ReadRecords(DAL_PatrolServer().DAL_InspectPlan_Get(loading));
  if (plans.size() != 1 || plans.front().listPeople.size() != 1) return "no plan with one person";
  // Per the table, with no set the route name comes from the cache ("stale route") while the
  // person comes from the people server ("asked by id"), not from g_mapPeople.
  return plans.front().strRouteName + " / " + plans.front().listPeople.front().strName;
}

std::string FingerprintPerson(const StartupCacheSet* loading) {
  const std::list<InspectDeviceInfo> readers = ReadRecords(DAL_PatrolServer().DAL_InspectDevice_Get(loading));
  if (readers.size() != 1 || readers.front().listFingerprint.size() != 1) return "no reader with one fingerprint";
  return readers.front().listFingerprint.front().strPeopleName;
}

const NamedRead kReads[] = {
    {"a checkpoint's building", CheckpointBuilding, "fresh building", "stale building"},
    {"the building a route's link is filed under", RouteLinkBuilding, "fresh building", "other building"},
    {"a plan's route and people", PlanRouteAndPerson, "fresh route / fresh person", "stale route / asked by id"},
    {"a fingerprint's person", FingerprintPerson, "fresh person", "stale person"},
};

TEST_F(LoadingSetNames, AReadOnAnotherThreadNamesFromTheSetItIsGiven) {
  for (const NamedRead& read : kReads) {
    SCOPED_TRACE(read.what);
    std::string named;
    // The lambda captures by reference, and join returns before `named` is compared, so both
    // `named` and the fixture's set outlive the thread that runs the read.
    std::thread([&] { named = read.name(&loading); }).join();
    EXPECT_EQ(named, read.fromSet);
  }
}

TEST_F(LoadingSetNames, AReadGivenNoSetNamesFromTheCachesInUse) {
  for (const NamedRead& read : kReads) {
    SCOPED_TRACE(read.what);
    // nullptr gives the read no set, so every name must come from the caches in use or the
    // servers.
    EXPECT_EQ(read.name(nullptr), read.fromCaches);
  }
}

}  // namespace
