/*
 * Runs DAL_PatrolServer's route calls against a fake CampusWorld and checks how a route reply
 * becomes InspectRouteInfo values. Routes and their links are seeded in the fake. Checkpoints are
 * put in the g_mapInspectPosDevice cache so that each link can be placed under an area id. The
 * building, user and link replies then supply the area details, the announcer name and the campus.
 * The tests also pin the order of requests, hiding by the session's types, the two log sinks for
 * the two kinds of failure, and an add, update and delete round trip with its audit entries.
 */
#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/requests/WriteAnswer.h"
#include "testing/requests/Looked.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/parsers/InspectRouteParser.h"
#include "data/access/StartupCaches.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::FakePlatformUser;
using test_support::HttpReply;

// The fixed flag, type and floor count let the tests see that these building fields are copied
// into each route area.
DigiAreaInfo Building(int campusId, int buildingId, const std::string& name) {
  DigiAreaInfo area;
  area.campusId = campusId;
  area.buildingId = buildingId;
  area.buildingName = name;
  area.flag = 3;
  area.buildingType = "宿舍";
  area.floorNumber = 6;
  return area;
}

// The route reader finds a link's area through this cache. A checkpoint that was never cached,
// such as 105, ends up under area -1.
void CacheCheckpoint(int id, int areaId) {
  InspectPosDeviceInfo checkpoint;
  checkpoint.iID = id;
  checkpoint.iAreaID = areaId;
  g_mapInspectPosDevice.Put(id, checkpoint);
}

// Seeds a route and its links in the fake, in link order; a seed carries its own id.
int SeedRoute(CampusWorld& world, int type, const std::string& name, const std::vector<int>& checkpoints) {
  // The id is the number of routes already seeded plus one, so the first route seeded in a test is
  // 1 and the second is 2. The visibility test relies on this when it looks for "?ID=2".
  const int id = static_cast<int>(world.plans.routes().size()) + 1;
  Json::Value route;
  route["iID"] = id;
  route["strName"] = name;
  route["iType"] = type;
  route["iAnnouncerID"] = "t1";
  route["strReserve"] = "2022-06-01 08:00:00";
  world.plans.routes().seed(route);
  for (int checkpoint : checkpoints) {
    Json::Value link;
    // Link ids keep counting across routes: three links on route 1 get ids 1 to 3, and the next
    // route's links start at 4.
    link["iID"] = static_cast<int>(world.plans.links().size()) + 1;
    link["iRouteId"] = id;
    link["iDeviceID"] = checkpoint;
    world.plans.links().seed(link);
  }
  return id;
}

// The ids are kept in listDevice order, so an equality check also checks the order of the links
// inside an area.
std::vector<int> LinkedCheckpoints(const RouteAreaInfo& area) {
  std::vector<int> ids;
  for (const auto& link : area.listDevice) ids.push_back(link.iDeviceID);
  return ids;
}

// The paths come back in the order the fake recorded the requests.
std::vector<std::string> Paths(CampusWorld& world) {
  std::vector<std::string> paths;
  for (const auto& request : world.http().requests()) paths.push_back(request.path());
  return paths;
}

class RouteParsing : public ::testing::Test {
 protected:
  // Buildings 5 and 9 belong to campuses 1 and 2. Checkpoints 101 and 103 sit in building 5 and
  // 102 in building 9. Checkpoint 104 points at area 77, which has no building. User t1 is the
  // announcer of every seeded route.
  void SetUp() override {
    world.campus.add_building(Building(1, 5, "一号楼"));
    world.campus.add_building(Building(2, 9, "九号楼"));
    world.platform.add_user(FakePlatformUser{"t1", "陈老师", "", "", "", "s1", 2, {}});
    CacheCheckpoint(101, 5);
    CacheCheckpoint(102, 9);
    CacheCheckpoint(103, 5);
    CacheCheckpoint(104, 77);
  }

  CampusWorld world;
};

// The campus comes from the building of the last link, not from the highest building id. Route r59
// ends with 103 in building 5, which gives campus 1. Route r95 ends with 102 in building 9, which
// gives campus 2.
TEST_F(RouteParsing, GroupsLinksByBuildingAndTakesTheCampusOfTheLastBuilding) {
  SeedRoute(world, 0, "r59", {101, 102, 103});
  SeedRoute(world, 0, "r95", {101, 103, 102});
  const auto routes = test_support::Looked(DAL_PatrolServer().DAL_InspectRoute_Get()).TakeValue();
  ASSERT_EQ(routes.size(), 2u);

  const InspectRouteInfo& first = routes.front();
  EXPECT_EQ(first.strAnnouncerID, "t1");
  EXPECT_EQ(first.strAnnouncerName, "陈老师");
  EXPECT_EQ(first.strReserve, "2022-06-01 08:00:00");
  ASSERT_EQ(first.mapArea.size(), 2u);
  // Links in one area keep their link order: 101 and then 103, with 102 moved out to building 9.
  EXPECT_EQ(LinkedCheckpoints(first.mapArea.at(5)), (std::vector<int>{101, 103}));
  EXPECT_EQ(LinkedCheckpoints(first.mapArea.at(9)), (std::vector<int>{102}));
  EXPECT_EQ(first.mapArea.at(5).buildingName, "一号楼");
  EXPECT_EQ(first.mapArea.at(5).buildingType, "宿舍");
  EXPECT_EQ(first.mapArea.at(5).flag, 3);
  EXPECT_EQ(first.mapArea.at(5).floorNumber, 6);
  EXPECT_EQ(first.iCampusID, 1) << "building 5 came last";
  EXPECT_EQ(routes.back().iCampusID, 2) << "building 9 came last";
}

// Area 77 has no building, so its area keeps id 77 with an empty name, and both links to 104 stay.
// Checkpoint 105 is not cached, so it falls under -1. No link found a building, so the campus is
// -1.
TEST_F(RouteParsing, LinksOfUnknownCheckpointsOrBuildingsAreKeptUnderTheirAreaOrMinusOne) {
  SeedRoute(world, 0, "lost", {104, 105, 104});
  const auto routes = test_support::Looked(DAL_PatrolServer().DAL_InspectRoute_Get()).TakeValue();
  ASSERT_EQ(routes.size(), 1u);
  const InspectRouteInfo& route = routes.front();
  ASSERT_EQ(route.mapArea.size(), 2u);
  EXPECT_EQ(LinkedCheckpoints(route.mapArea.at(77)), (std::vector<int>{104, 104}));
  EXPECT_EQ(route.mapArea.at(77).buildingId, 77);
  EXPECT_EQ(route.mapArea.at(77).buildingName, "");
  EXPECT_EQ(LinkedCheckpoints(route.mapArea.at(-1)), (std::vector<int>{105}));
  EXPECT_EQ(route.mapArea.at(-1).buildingId, -1);
  EXPECT_EQ(route.iCampusID, -1) << "no building was found";
}

// The session allows only types 0 and 2, so the route of type 3 is left out of the result and none
// of its links are requested.
TEST_F(RouteParsing, AskBuildingsOnceAndNameAndLinksPerVisibleRoute) {
  world.session().m_nAllRights.Set(0);
  world.session().m_nAllTypes.Set(0);
  world.session().m_mapTypes.Assign({{0, "安保"}, {2, "消防"}});
  SeedRoute(world, 0, "seen", {101});
  SeedRoute(world, 3, "hidden", {102});
  SeedRoute(world, 2, "seen too", {103});
  const auto routes = test_support::Looked(DAL_PatrolServer().DAL_InspectRoute_Get()).TakeValue();
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes.front().strName, "seen");
  EXPECT_EQ(routes.back().strName, "seen too");

  const std::string address = "/Base/WS/Service_Basic.asmx/WS_G_GetSubSystemInnerServerInfo";
  const std::string name = "/BaseApi/UserMgr/UserInfoMgr/SearchUserByIDsOrName";
  // Each route's name and links are asked over several connections at once, in no fixed
  // order.
  std::vector<std::string> paths = Paths(world);
  ASSERT_GE(paths.size(), 3u);
  // The first three requests come in a fixed order: the route list, the address lookup and the
  // buildings. The rest are sorted before the comparison because their order varies.
  std::sort(paths.begin() + 3, paths.end());
  // The buildings are asked once, and each of the two visible routes asks once for a name and once
  // for its links.
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/InspectRoute/Get", address, "//buildingInfo/getAllBuilding",
                                             name, name, "/api/InspectRouteDevice/GetByID",
                                             "/api/InspectRouteDevice/GetByID"}));
  for (const auto& request : world.http().requests()) {
    if (request.path() != "/api/InspectRouteDevice/GetByID") continue;
    // The hidden route was seeded second, so its id is 2.
    EXPECT_EQ(request.target.find("?ID=2"), std::string::npos) << "no request for the hidden route";
  }
}

TEST_F(RouteParsing, AReplyThatIsNotJsonMakesNoFurtherRequest) {
  // A non-JSON route list must end the call: the result is empty, only the first request is made,
  // and exactly one text-log line is written.
  world.http().route("GET", "/api/InspectRoute/Get", HttpReply(200, "<html>busy</html>"));
  EXPECT_TRUE(test_support::Looked(DAL_PatrolServer().DAL_InspectRoute_Get()).TakeValue().empty());
  EXPECT_EQ(Paths(world), (std::vector<std::string>{"/api/InspectRoute/Get"}));
  const auto lines = world.logLines(DalLog::Sink::TextLog);
  ASSERT_EQ(lines.size(), 1u);
  // Comparing rfind at position 0 with 0 checks that the line starts with this prefix.
  EXPECT_EQ(lines[0].rfind("[ParseInspectRouteJsonData]出错，错误信息为：", 0), 0u) << lines[0];
}

TEST_F(RouteParsing, ALibraryErrorGoesToTheAsynchronousLogAndKeepsEarlierRoutes) {
  // The second element's iID is text, so the JSON library throws while that element is being read.
  // The first route, already read, is still returned.
  world.http().route("GET", "/api/InspectRoute/Get",
                     HttpReply(200, R"([{"iID":1,"strName":"a","iType":0},{"iID":"2","strName":"b"}])"));
  const auto routes = test_support::Looked(DAL_PatrolServer().DAL_InspectRoute_Get()).TakeValue();
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes.front().iID, 1);
  const auto lines = world.logLines(DalLog::Sink::AsyncLog);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[ParseInspectRouteJsonData]解析异常，异常信息为：", 0), 0u) << lines[0];
  // The asynchronous line also carries the raw reply after the text "json数据为：".
  EXPECT_NE(lines[0].find("\njson数据为：[{"), std::string::npos);
}

// The second element has only its ids, so its text fields read as empty strings.
TEST(RouteLinkParsing, ReadsEveryFieldInReplyOrder) {
  CampusWorld world;
  world.http().route("GET", "/api/InspectRouteDevice/GetByID",
                     HttpReply(200, u8R"([{"iID":3,"iDeviceID":101,"strDeviceName":"东门","strCode":"C1","CamID":"c9",)"
                                    u8R"("CamName":"门口","CamIp":"10.0.0.9","CamAccount":"admin","CamPassword":"pw",)"
                                    u8R"("CamPort":554,"CamBrand":2},{"iID":4,"iDeviceID":102}])"));
  const auto links = test_support::Looked(DAL_PatrolServer().DAL_InspectRouteDevice_GetByID(8)).TakeValue();
  ASSERT_EQ(links.size(), 2u);
  const InspectRouteDeviceInfo& link = links.front();
  EXPECT_EQ(link.iID, 3);
  EXPECT_EQ(link.iDeviceID, 101);
  EXPECT_EQ(link.strDeviceName, "东门");
  EXPECT_EQ(link.strCode, "C1");
  EXPECT_EQ(link.CamID, "c9");
  EXPECT_EQ(link.CamName, "门口");
  EXPECT_EQ(link.CamIp, "10.0.0.9");
  EXPECT_EQ(link.CamAccount, "admin");
  EXPECT_EQ(link.CamPassword, "pw");
  EXPECT_EQ(link.CamPort, 554);
  EXPECT_EQ(link.CamBrand, 2);
  EXPECT_EQ(links.back().strDeviceName, "");
}

// This test walks one route through add, link, read, update, unlink and delete against the fake's
// patrol store. It checks each answer and how the audit log grows.
TEST(RouteRoundTrip, AddLinkReadUpdateAndDelete) {
  CampusWorld world;
  world.campus.add_building(Building(1, 5, "一号楼"));
  Json::Value checkpoint;
  checkpoint["iID"] = 31;
  checkpoint["strName"] = u8"东门";
  checkpoint["iAreaID"] = 5;
  checkpoint["strCode"] = "C1";
  // The fake assigns the checkpoint id on seeding; the same id is cached under building 5.
  const int checkpointId = world.patrol.checkpoints().seed(checkpoint);
  CacheCheckpoint(checkpointId, 5);

  DAL_PatrolServer dal;
  const int id = test_support::Answer(dal.DAL_InspectRoute_Add("北线", 2));
  ASSERT_GT(id, 0);
  // Deleting the links of a route that has none still answers 1.
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectRouteDevice_Delete(id)), 1);
  EXPECT_GT(test_support::Answer(dal.DAL_InspectRouteDevice_Add(id, checkpointId)), 0);
  // After adding the route, deleting its links and adding a link, the audit log holds one entry.
  // The update below adds the second.
  EXPECT_EQ(world.patrol.audit_log().size(), 1u);

  auto routes = test_support::Looked(dal.DAL_InspectRoute_Get()).TakeValue();
  ASSERT_EQ(routes.size(), 1u);
  const InspectRouteInfo added = routes.front();
  EXPECT_EQ(added.strName, "北线");
  EXPECT_EQ(added.iType, 2);
  // The announcer is u1 even though DAL_InspectRoute_Add received no announcer argument.
  EXPECT_EQ(added.strAnnouncerID, "u1");
  // The value of strReserve is not fixed by the test. Only its length is checked: 19 characters,
  // the length of the seeded form "2022-06-01 08:00:00".
  EXPECT_EQ(added.strReserve.size(), 19u) << added.strReserve;
  EXPECT_EQ(LinkedCheckpoints(added.mapArea.at(5)), (std::vector<int>{checkpointId}));
  EXPECT_EQ(added.mapArea.at(5).listDevice.front().strDeviceName, "东门");
  EXPECT_EQ(added.iCampusID, 1);

  // A successful update answers with the route id. The reserve read back is passed in again and
  // survives unchanged.
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectRoute_Update(id, "南线", 3, added.strAnnouncerID, added.strReserve)), id);
  EXPECT_EQ(world.patrol.audit_log().size(), 2u);
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectRouteDevice_Delete(id)), 1);
  routes = test_support::Looked(dal.DAL_InspectRoute_Get()).TakeValue();
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes.front().strName, "南线");
  EXPECT_EQ(routes.front().iType, 3);
  EXPECT_EQ(routes.front().strReserve, added.strReserve);
  // Once the links are deleted, the route has no areas at all, not an empty area.
  EXPECT_TRUE(routes.front().mapArea.empty());

  EXPECT_EQ(test_support::Answer(dal.DAL_InspectRoute_Delete(id)), 1);
  EXPECT_TRUE(test_support::Looked(dal.DAL_InspectRoute_Get()).TakeValue().empty());
  // Both delete and update answer -1 for a route that no longer exists, and neither adds an audit
  // entry.
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectRoute_Delete(id)), -1) << "the server refuses a route it no longer has";
  EXPECT_EQ(test_support::Answer(dal.DAL_InspectRoute_Update(id, "x", 3, "u1", "")), -1);
  EXPECT_EQ(world.patrol.audit_log().size(), 2u) << "no audit entry after a failure";
}

}  // namespace
