// A reply nested far deeper than any reply of ours, through each reading of a reply on
// the road the program takes it (the request to a test server, the parser, the log): the
// JSON library would recurse once per level and throw past its limit, outside every
// parser's guard; each reading now takes it for a reply that is not JSON and gives its
// result for one, with its own line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/requests/Looked.h"
#include "data/access/DAL_LoginInfo.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/services/DAL_Digital_Lessmark.h"
#include "data/services/PlatformUsers.h"
#include "testing/http/FakeHttpServer.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::HttpReply;

std::string Nested(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

enum class Server { Patrol, Platform, DigitalCampus };

struct Reading {
  const char* parser;  // the name its line carries
  Server server;
  std::function<std::size_t()> read;  // what it gave: a count, an id or a length
  std::size_t notJson;                // what it gives for a reply that is not JSON
  bool saysWhy = true;                // its line carries the reader's reason
};

const Reading kReadings[] = {
    {"ParseSystemLogJsonData", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().DAL_SystemLog_Get()).TakeValue().size(); }, 0},
    {"ParseInspectPosDeviceJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectPosDevice_Get()).TakeValue().size(); }, 0},
    {"ParseInspectPosDeviceJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectPosDevice_GetByAreaID(1)).TakeValue().size(); }, 0},
    {"ParsePeopleJsonData", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().DAL_People_Get()).TakeValue().size(); }, 0},
    {"ParsePeopleGetByIDJsonData", Server::Patrol,
     [] { return std::size_t(test_support::Looked(DAL_PatrolServer().DAL_People_GetByID(4)).TakeValue().iID); }, 0},
    {"ParseInspectDeviceJsonData", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectDevice_Get()).TakeValue().size(); },
     0},
    {"ParseFingerprintJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_Fingerprint_GetByPeopleID(1)).TakeValue().size(); }, 0},
    {"ParseDeviceRecordJsonData", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().DAL_DeviceRecord_Get()).TakeValue().size(); },
     0},
    {"ParseExceptionRecordJsonData", Server::Patrol,
     [] { return std::size_t(test_support::Looked(DAL_PatrolServer().DAL_ExceptionRecord_Get(1, "2024-05-06")).TakeValue().iID); }, 0},
    {"ParseAuthority", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().Authority_Get()).TakeValue().size(); }, 0},
    {"ReadAuthorityReply", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().Authority_Get_ByID("u1")).TakeValue().strUserID.size(); }, 0},
    {"ReadAuthorityReply", Server::Patrol,
     [] { return std::size_t(DAL_PatrolServer().Authority_Get_ByID("u1").Ok() ? 1 : 0); }, 0},
    {"ParseInspectRouteJsonData", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectRoute_Get()).TakeValue().size(); },
     0},
    {"ParseInspectRouteDeviceJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectRouteDevice_GetByID(1)).TakeValue().size(); }, 0},
    {"ParseInspectPlanJsonData", Server::Patrol, [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectPlan_Get()).TakeValue().size(); }, 0},
    {"ParseInspectRecordJsonData", Server::Patrol,
     [] { return std::size_t(test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetByID(1)).TakeValue().iID); }, 0},
    {"ParseInspectRecordRateJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetPassRate(1, "2024-05-06", 0)).TakeValue().size(); }, 0},
    {"ParseInspectRecordJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetForDownLoad(1, "2024-05-06", 0)).TakeValue().size(); }, 0},
    {"ParseInspectRecordJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetByDate("2024-05-01", "2024-05-06")).TakeValue().size(); }, 0},
    {"ParseInspectRecordJsonData", Server::Patrol,
     [] { return test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetByIDAndTime(1, "2024-05-06", 0)).TakeValue().size(); }, 0},
    {"ParseLogin", Server::Patrol, [] { return DAL_LoginInfo_Get().UserID.size(); }, 0},
    // An unaskable platform keeps the user logged in.
    {"ParseUsersAuthority", Server::Platform, [] { return std::size_t(GetUsersAuthority() ? 1 : 0); }, 1},
    {"ParseResponseIdentityCode", Server::Platform, [] { return GetUsersIdentityCode("tok", "u1", "m").size(); }, 0},
    {"ParseResponseIdentityByCode", Server::Platform, [] { return GetIdentityByCode("s1", "IC0001").size(); }, 0},
    {"ParseGetUserByModuleID", Server::Platform, [] { return GetUserByModuleID().size(); }, 0},
    {"ParseGetUserContact", Server::Platform, [] { return GetSchoolinfo("u1").size(); }, 0},
    {"ParseGetUserName", Server::Platform, [] { return GetUserNameByUserID("u1").size(); }, 0},
    // The digital campus's line quotes the reply instead of the reader's reason.
    {"ParseDigiAreaInfoByFlag", Server::DigitalCampus, [] { return DAL_Digital_Lessmark().GetAllBuilding().size(); },
     0, false},
    {"ParseCampuInfo", Server::DigitalCampus, [] { return DAL_Digital_Lessmark().GetCampusInfo().size(); }, 0, false},
};

TEST(DeepReplies, AreReadAsRepliesThatAreNotJsonByEveryReading) {
  for (const std::size_t levels : {std::size_t(1001), std::size_t(100000)}) {
    test_support::FakeHttpServer deep;
    deep.set_fallback(HttpReply(200, Nested(levels)));
    for (const Reading& reading : kReadings) {
      SCOPED_TRACE(std::string(reading.parser) + ", " + std::to_string(levels) + " levels");
      CampusWorld world;
      if (reading.server == Server::Patrol) world.session().m_strServerAddr.Set(deep.base_url());
      if (reading.server == Server::Platform) world.session().m_strBaseAddr.Set(deep.base_url());
      if (reading.server == Server::DigitalCampus) world.platform.set_address("E01", deep.base_url());

      EXPECT_EQ(reading.read(), reading.notJson);

      const auto lines = world.logLines();
      ASSERT_EQ(lines.size(), 1u);
      const std::string head = lines[0].substr(0, 200);
      EXPECT_NE(head.find(reading.parser), std::string::npos) << head;
      if (reading.saysWhy) {
        EXPECT_NE(lines[0].find("Nested deeper than 256 levels."), std::string::npos) << head;
      }
    }
  }
}

}  // namespace
