/*
 * Checks DAL_Digital_Lessmark's two campus calls against the fake campus service. These are
 * GetAllBuilding, which returns buildings keyed by building id, and GetCampusInfo, which returns
 * campuses keyed by campus id. The tests cover the headers sent, reading every building and camera
 * field, and what each kind of building reply turns into. ParseDigiAreaInfoByFlag is called
 * directly to give its dal::ParseEnd result, and the text-log line is compared for the same cases.
 * Further tests cover an unreachable service, campus replies, and AttachBuildings, which files
 * each building under its campus.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/services/DAL_Digital_Lessmark.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::HttpReply;

// Each camera i gets floor i, equipment id "cam<building>-<i>" and an address ending in i. For
// example, building 7 with two cameras gets cam7-1 and cam7-2.
DigiAreaInfo Building(int campusId, int buildingId, const std::string& name, int cameras = 0) {
  DigiAreaInfo area;
  area.campusId = campusId;
  area.buildingId = buildingId;
  area.buildingName = name;
  area.schoolId = "s1";
  area.flag = 1;
  area.buildingType = "教学楼";
  area.floorNumber = 5;
  area.sizeX = 120;
  area.sizeY = 80;
  area.rPerson = "王师傅";
  area.rPersonNumber = "13700000000";
  for (int i = 1; i <= cameras; ++i) {
    DigiCameraInfo camera;
    camera.cameraPort = 554;
    camera.cameraBrandId = 2;
    camera.buildingFloor = i;
    camera.equipmentId = "cam" + std::to_string(buildingId) + "-" + std::to_string(i);
    camera.cameraName = name + "摄像头";
    camera.cameraIp = "192.0.2." + std::to_string(i);
    camera.account = "admin";
    camera.password = "pw";
    area.listCamera.push_back(camera);
  }
  return area;
}

CampusInfo Campus(int campusId, const std::string& name) {
  CampusInfo campus;
  campus.campusId = campusId;
  campus.campusName = name;
  campus.schoolId = "s1";
  return campus;
}

// Each service call is expected to make two requests: the address query and then the call itself.
// So the calls land at indexes 1 and 3.
TEST(DigitalCampusRequests, CarryTheFiveHeadersAndTheUserIdAsName) {
  CampusWorld world;
  world.session().m_userInfo.Change([&](OnlineUserInfo& user) {
    user.strUserID = "t100";
    user.strUserName = "张老师";
    user.strToken = "TK";
  });
  DAL_Digital_Lessmark service;
  service.GetAllBuilding();
  service.GetCampusInfo();

  const auto requests = world.http().requests();
  // The address query of each call, then the call itself.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1].target, "//buildingInfo/getAllBuilding");
  EXPECT_EQ(requests[3].target, "/campusInfo/getCampusInfo");
  for (const auto* request : {&requests[1], &requests[3]}) {
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->header("Authorization"), "TK");
    EXPECT_EQ(request->header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->header("sysId"), "E61");
    EXPECT_EQ(request->header("userId"), "t100");
    // The userName header carries the user id "t100", not the user name.
    EXPECT_EQ(request->header("userName"), "t100");
  }
}

TEST(DigitalCampusBuildings, ReadEveryFieldAndCameraInReplyOrder) {
  CampusWorld world;
  world.campus.add_building(Building(1, 7, "图书馆", 2));
  world.campus.add_building(Building(1, 3, "实验楼"));
  const auto buildings = DAL_Digital_Lessmark().GetAllBuilding();
  ASSERT_EQ(buildings.size(), 2u);
  // The result is a map keyed by building id, so building 3 comes first although building 7 was
  // added first.
  EXPECT_EQ(buildings.begin()->first, 3) << "ordered by id, not by reply";
  const DigiAreaInfo& library = buildings.at(7);
  EXPECT_EQ(library.buildingName, "图书馆");
  EXPECT_EQ(library.buildingType, "教学楼");
  EXPECT_EQ(library.rPerson, "王师傅");
  EXPECT_EQ(library.rPersonNumber, "13700000000");
  EXPECT_EQ(library.floorNumber, 5);
  EXPECT_EQ(library.sizeX, 120);
  EXPECT_EQ(library.sizeY, 80);
  // The reserve fields are not in the reply and stay 0.
  EXPECT_EQ(library.iReserve1, 0);
  EXPECT_EQ(library.iReserve2, 0);
  ASSERT_EQ(library.listCamera.size(), 2u);
  EXPECT_EQ(library.listCamera.front().equipmentId, "cam7-1");
  EXPECT_EQ(library.listCamera.back().buildingFloor, 2);
  EXPECT_EQ(library.listCamera.back().cameraName, "图书馆摄像头");
  EXPECT_EQ(library.listCamera.back().cameraPort, 554);
  // A building added without cameras comes back with an empty camera list.
  EXPECT_TRUE(buildings.at(3).listCamera.empty()) << "a building without equipments has no cameras";
}

// Each case gives a building reply, the ids GetAllBuilding is expected to keep, and the name of
// the first building. It also says whether the text log gets the refusal and which ParseEnd the
// parser reports.
struct BuildingReplyCase {
  const char* label;
  const char* reply;
  std::vector<int> ids;
  const char* firstName;
  bool logged;  // the text log receives the refusal with the reply
  dal::ParseEnd end;
};

// This is the start of the text-log line for a refused building reply; the full line is this
// prefix, then the reply itself, then a newline.
const char kBuildingsRefused[] =
    "[auto DAL_Digital_Lessmark::ParseDigiAreaInfoByFlag(const char * pData, list<int>& listArea) -> int]:"
    "解析Json格式数字化地块类型失败，字符信息为:";

class BuildingReplies : public ::testing::TestWithParam<BuildingReplyCase> {};

// The replies are written as UTF-8, the way they travel.

TEST_P(BuildingReplies, FirstOfEqualIdsWinsAndRefusalsGiveNothing) {
  CampusWorld world;
  // The fixed reply replaces the fake's own building data for the buildings path.
  world.http().route("GET", "//buildingInfo/getAllBuilding", HttpReply(200, GetParam().reply));
  const auto buildings = DAL_Digital_Lessmark().GetAllBuilding();
  std::vector<int> ids;
  for (const auto& entry : buildings) ids.push_back(entry.first);
  EXPECT_EQ(ids, GetParam().ids);
  if (!buildings.empty()) {
    EXPECT_EQ(buildings.begin()->second.buildingName, GetParam().firstName);
  }
  const std::vector<std::string> refused{kBuildingsRefused + std::string(GetParam().reply) + "\n"};
  EXPECT_EQ(world.logLines(DalLog::Sink::TextLog), GetParam().logged ? refused : std::vector<std::string>());
  std::map<int, DigiAreaInfo> parsed;
  // Parsing the same reply straight into an empty map shows which kind of end GetAllBuilding met,
  // which the map alone cannot tell.
  EXPECT_EQ(DAL_Digital_Lessmark::ParseDigiAreaInfoByFlag(GetParam().reply, parsed), GetParam().end);
}

// With duplicate ids, 4 keeps "甲", the first of the two. A reply with error 1 is Refused and not
// logged. A missing error reads as 0. A non-JSON reply is logged as NotJson. One id given as text
// makes the whole reply Broken, and building 4 is dropped too.
INSTANTIATE_TEST_SUITE_P(
    Replies, BuildingReplies,
    ::testing::Values(
        BuildingReplyCase{"DuplicateIds",
                          u8R"({"error":0,"data":{"buildingInfos":[{"buildingId":4,"buildingName":"甲"},{"buildingId":4,"buildingName":"乙"},{"buildingId":9}]}})",
                          {4, 9}, "甲", false, dal::ParseEnd::Read},
        BuildingReplyCase{"ErrorOne", R"({"error":1,"data":{"buildingInfos":[{"buildingId":4}]}})", {}, "", false,
                          dal::ParseEnd::Refused},
        BuildingReplyCase{"ErrorMissingCountsAsZero", u8R"({"data":{"buildingInfos":[{"buildingId":5,"buildingName":"丙"}]}})",
                          {5}, "丙", false, dal::ParseEnd::Read},
        BuildingReplyCase{"NotJson", "<html>gateway</html>", {}, "", true, dal::ParseEnd::NotJson},
        BuildingReplyCase{"WrongTypeIsAFailure",
                          R"({"error":0,"data":{"buildingInfos":[{"buildingId":4},{"buildingId":"x"}]}})", {}, "",
                          true, dal::ParseEnd::Broken}),
    [](const ::testing::TestParamInfo<BuildingReplyCase>& info) { return std::string(info.param.label); });

// With the service address unreachable, both calls give empty maps and nothing is logged.
TEST(DigitalCampusFailures, AnUnreachableServiceGivesEmptyMaps) {
  CampusWorld world;
  world.platform.set_address("E01", RefusingBaseUrl());
  world.campus.add_building(Building(1, 1, "A"));
  EXPECT_TRUE(DAL_Digital_Lessmark().GetAllBuilding().empty());
  EXPECT_TRUE(DAL_Digital_Lessmark().GetCampusInfo().empty());
  EXPECT_TRUE(world.logLines().empty());
}

TEST(DigitalCampusCampuses, ReadTheCampusObjectsFirstOfEqualIdsWins) {
  CampusWorld world;
  world.campus.add_campus(Campus(2, "南校区"));
  world.campus.add_campus(Campus(1, "北校区"));
  // The second campus with id 2 is dropped, so "南校区" stays.
  world.campus.add_campus(Campus(2, "重复"));
  const auto campuses = DAL_Digital_Lessmark().GetCampusInfo();
  ASSERT_EQ(campuses.size(), 2u);
  EXPECT_EQ(campuses.at(2).campusName, "南校区");
  EXPECT_EQ(campuses.at(1).campusName, "北校区");
  EXPECT_EQ(campuses.at(1).schoolId, "s1");
  EXPECT_TRUE(campuses.at(1).listArea.empty());
  // An error the service reports gives an empty map but writes no log line.
  world.campus.set_error(1);
  EXPECT_TRUE(DAL_Digital_Lessmark().GetCampusInfo().empty());
  EXPECT_TRUE(world.logLines().empty()) << "an error the service reports is no refused reply";

  // A campusId given as text is a refused reply: the map is empty and the text log gets the reply
  // after the ParseCampuInfo prefix.
  const std::string wrongType = R"({"error":0,"data":[{"campusInfo":{"campusId":"x"}}]})";
  world.http().route("GET", "/campusInfo/getCampusInfo", HttpReply(200, wrongType));
  EXPECT_TRUE(DAL_Digital_Lessmark().GetCampusInfo().empty());
  EXPECT_EQ(world.logLines(DalLog::Sink::TextLog),
            (std::vector<std::string>{"[ParseCampuInfo]:解析Json格式数字化地块类型失败，字符信息为:" + wrongType + "\n"}));
}

TEST(DigitalCampusStartup, BuildingsJoinTheirCampusInAscendingId) {
  CampusWorld world;
  // Odd ids (3 and 5) go to campus 1 and even ids (8 and 12) to campus 2. Building 20 names campus
  // 9, which does not exist.
  for (int id : {12, 3, 8, 5}) world.campus.add_building(Building(id % 2 ? 1 : 2, id, "B" + std::to_string(id)));
  world.campus.add_building(Building(9, 20, "orphan"));
  world.campus.add_campus(Campus(1, "北校区"));
  world.campus.add_campus(Campus(2, "南校区"));
  DAL_Digital_Lessmark service;
  const auto buildings = service.GetAllBuilding();
  auto campuses = service.GetCampusInfo();
  // Buildings are attached in the building map's ascending key order, so each campus lists its
  // buildings by id whatever order they were added in.
  DAL_Digital_Lessmark::AttachBuildings(buildings, campuses);

  const auto ids = [](const CampusInfo& campus) {
    std::vector<int> out;
    for (const auto& area : campus.listArea) out.push_back(area.buildingId);
    return out;
  };
  EXPECT_EQ(ids(campuses.at(1)), (std::vector<int>{3, 5}));
  EXPECT_EQ(ids(campuses.at(2)), (std::vector<int>{8, 12}));
  EXPECT_EQ(buildings.count(20), 1u) << "a building of an unknown campus stays in the building map";
}

}  // namespace
