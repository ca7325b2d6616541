/*
 * Tests the base-platform user queries against the fake platform in a CampusWorld. Each test seeds
 * or reroutes the fake server, calls one data-layer function, and checks its return value together
 * with the requests and log lines the fake recorded. Before every test the fixture registers two
 * identities and four users, and the expected results follow from that seed. The failure tests
 * point a session address at a refusing server and expect an empty or fallback result plus one log
 * line per call. Parameterised cases cover the server-port query and the visit report posted for
 * data collection.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonTools/text/Md5Hex.h"
#include "data/access/CloudServerPort.h"
#include "data/services/DataCollection.h"
#include "data/services/PlatformUsers.h"
#include "testing/services/WireJson.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::FakeIdentity;
using test_support::FakePlatformUser;
using test_support::HttpReply;

class PlatformUsers : public ::testing::Test {
 protected:
  // u1's codes are listed with IC0002 first, which is the order the identity test expects back.
  // IC0001 is the only identity created with the last field set to 1, and the test reads that flag
  // as IsPreset.
  void SetUp() override {
    world.platform.add_identity(FakeIdentity{"IC0001", "超级管理员", "/icon/1.png", 1});
    world.platform.add_identity(FakeIdentity{"IC0002", "保卫处", "/icon/2.png", 0});
    world.platform.add_user(FakePlatformUser{"u1", "李四", "男", "u1.jpg", "13900000001", "s1", 2, {"IC0002", "IC0001"}});
    world.platform.add_user(FakePlatformUser{"u2", "王五", "女", "", "13900000002", "s1", 2, {"IC0002"}});
    // u3 is the only user outside school s1, the school that CampusWorld gives the logged-in
    // session.
    world.platform.add_user(FakePlatformUser{"u3", "赵六", "男", "", "", "s2", 2, {"IC0002"}});
    // u4 holds no identity codes, so the identity check for u4 must come back 0 and log the empty
    // reply.
    world.platform.add_user(FakePlatformUser{"u4", "孙七", "男", "", "", "s1", 1, {}});
  }

  // A new world is built for each test, so the session values and the log it replaces are restored
  // after every test.
  CampusWorld world;
};

// The token goes only into an Authorization header of the form "X-Token=<token>". The user and
// module travel in the query string of a GET whose body is empty, even though the content type is
// the form type.
TEST_F(PlatformUsers, IdentityRequestsCarryTheTokenHeaderAndTheQuery) {
  const auto identities = GetUsersIdentityCode("tok9", "u1", "E61001");
  ASSERT_EQ(identities.size(), 2u);
  EXPECT_EQ(identities.front().IdentityCode, "IC0002");
  EXPECT_EQ(identities.front().IdentityName, "保卫处");
  EXPECT_TRUE(identities.back().IsPreset);

  // Exactly one request is recorded, so the call makes no second lookup.
  const auto requests = world.http().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/UserMgr/PowerMgr/GetIdentityTypeByUserID?UserID=u1&ModuleID=E61001");
  EXPECT_EQ(requests[0].header("Authorization"), "X-Token=tok9");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(requests[0].body.empty());
}

// The check is 1 when the identity list for the user and module is non-empty, and 0 otherwise.
TEST_F(PlatformUsers, IdentityCheckIsOneWhenTheUserHoldsAnIdentity) {
  EXPECT_EQ(CheckUsersIdentity("tok", "u2", "E61001"), 1);
  EXPECT_TRUE(world.logLines().empty());
  EXPECT_EQ(CheckUsersIdentity("tok", "u4", "E61001"), 0);
  // An empty identity list produces two text-log lines: the parser's empty-data line with status
  // 200, then the caller's line with the token masked as ***.
  EXPECT_EQ(world.logLines(DalLog::Sink::TextLog),
            (std::vector<std::string>{"[ParseResponseIdentityCode]出错,请求数据返回为空，错误码为:200\n错误信息:\n",
                                      "[获取用户权限失败，用户身份返回值为空,用户token:***\n"}));
  // An unknown user and a module the user has no identities in give 0 in the same way. Their log
  // lines are not checked.
  EXPECT_EQ(CheckUsersIdentity("tok", "nobody", "E61001"), 0);
  EXPECT_EQ(CheckUsersIdentity("tok", "u1", "E61002"), 0);
}

// GetIdentityByCode takes no token argument. The header carries the session token "tok" that
// CampusWorld installs.
TEST_F(PlatformUsers, IdentitiesByCodeUseTheSessionToken) {
  const auto identities = GetIdentityByCode("s1", "IC0002,IC0001");
  ASSERT_EQ(identities.size(), 2u);
  EXPECT_EQ(identities.front().IdentityName, "保卫处");
  const auto requests = world.http().requests();
  ASSERT_EQ(requests.size(), 1u);
  // The comma between the codes is percent-encoded as %2C in the query.
  EXPECT_EQ(requests[0].target, "/UserMgr/PowerMgr/GetIdentityTypeByCode?SchoolID=s1&IdentityCodes=IC0002%2CIC0001");
  EXPECT_EQ(requests[0].header("Authorization"), "X-Token=tok");
}

// No arguments are passed: the module E61001 and the session's school s1 end up in the query. The
// fake returns u1 flagged as super user and u2 not flagged.
TEST_F(PlatformUsers, ModuleUsersAreThoseOfTheUsersSchool) {
  const auto users = GetUserByModuleID();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users.front().UserID, "u1");
  EXPECT_EQ(users.front().IsSuperUser, 1);
  EXPECT_EQ(users.back().UserName, "王五");
  EXPECT_EQ(users.back().IsSuperUser, 0);
  EXPECT_EQ(world.http().requests().at(0).target,
            "/UserMgr/PowerMgr/GetUserByModuleID?ModuleID=E61001&SchoolID=s1");
}

// With the base address refused, each of the three form requests returns an empty list and writes
// one text-log line holding the full URL. That URL is the base joined directly to the path, with
// no extra slash.
TEST_F(PlatformUsers, FormRequestsThatFailGiveEmptyLists) {
  const std::string base = RefusingBaseUrl();
  world.session().m_strBaseAddr.Set(base);
  EXPECT_TRUE(GetUsersIdentityCode("tok", "u1", "E61001").empty());
  EXPECT_TRUE(GetIdentityByCode("s1", "IC0001").empty());
  EXPECT_TRUE(GetUserByModuleID().empty());
  EXPECT_EQ(world.logLines(DalLog::Sink::TextLog),
            (std::vector<std::string>{
                "[GetUsersIdentityCode]获取用户身份失败，请求URL:" + base +
                    "UserMgr/PowerMgr/GetIdentityTypeByUserID?UserID=u1&ModuleID=E61001\n",
                "[GetIdentityByCode]获取用户身份失败，请求URL:" + base +
                    "UserMgr/PowerMgr/GetIdentityTypeByCode?SchoolID=s1&IdentityCodes=IC0001\n",
                "[GetUserByModuleID]获取用户身份失败，请求URL:" + base +
                    "UserMgr/PowerMgr/GetUserByModuleID?ModuleID=E61001&SchoolID=s1\n"}));
  // A failed identity request makes the check 0, the same answer as an empty list.
  EXPECT_EQ(CheckUsersIdentity("tok", "u1", "E61001"), 0);
}

// These two calls take only a user id. They authenticate with appid E61 and an access_token
// computed from "E61" instead of the session token, and go to BaseApi under the patrol base URL.
// GetSchoolinfo returns the contact value seeded for u2.
TEST_F(PlatformUsers, ContactAndNameAskWithTheApplicationsToken) {
  EXPECT_EQ(GetSchoolinfo("u2"), "13900000002");
  EXPECT_EQ(GetUserNameByUserID("u3"), "赵六");
  EXPECT_EQ(GetUserNameByUserID("nobody"), "");
  const std::string token = CommonTools::md5_hex_reversed("E61");
  const auto requests = world.http().requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].target, world.patrol.base_url() +
                                    "BaseApi/UserMgr/UserInfoMgr/GetUserContactByIDs?appid=E61&access_token=" +
                                    token + "&UserIDs=u2");
  EXPECT_EQ(requests[1].target, world.patrol.base_url() +
                                    "BaseApi/UserMgr/UserInfoMgr/SearchUserByIDsOrName?appid=E61&access_token=" +
                                    token + "&UserIDs=u3");
  // logLines() without a sink gathers every logger. Only the unknown user's empty reply produced a
  // line.
  EXPECT_EQ(world.logLines(),
            (std::vector<std::string>{"[ParseGetUserName]出错,请求数据返回为空，错误码为:200\n错误信息:\n"}))
      << "only the user the platform does not know";
}

// On a refused connection both calls return an empty string and write one line each.
TEST_F(PlatformUsers, ContactAndNameFailuresAreLoggedAndEmpty) {
  world.session().m_strBaseAddr.Set(RefusingBaseUrl());
  EXPECT_EQ(GetSchoolinfo("u2"), "");
  EXPECT_EQ(GetUserNameByUserID("u2"), "");
  const auto lines = world.logLines();
  ASSERT_EQ(lines.size(), 2u);
  // rfind(prefix, 0) == 0 tests that the line starts with the prefix; the transport's error text
  // after it varies.
  EXPECT_EQ(lines[0].rfind("[GetSchoolinfo]出错，错误信息为：", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("[GetUserNameByUserID]出错，错误信息为：", 0), 0u) << lines[1];
}

// The token check is a GET carrying the session token, method TokenCheck and params=E61. The path
// is appended to a base URL that already ends in a slash. It is true while the fake accepts the
// token and false once it is marked invalid.
TEST_F(PlatformUsers, TokenCheckPathAndAnswers) {
  EXPECT_TRUE(GetUsersAuthority());
  EXPECT_EQ(world.http().requests().at(0).target,
            world.patrol.base_url() + "/UserMgr/Login/Api/Login.ashx?token=tok&method=TokenCheck&params=E61");
  world.platform.set_token_valid(false);
  EXPECT_FALSE(GetUsersAuthority());
  world.session().m_strBaseAddr.Set(RefusingBaseUrl());
  // Clearing first leaves only the unreachable call's line to count. The user stays logged in and
  // exactly one error line is written.
  world.clearLog();
  EXPECT_TRUE(GetUsersAuthority()) << "an unreachable platform keeps the user logged in";
  ASSERT_EQ(world.logLines().size(), 1u);
  EXPECT_EQ(world.logLines()[0].rfind("[GetUsersAuthority]出错，错误信息为：", 0), 0u);
}

// A platform that gives its verdict with an error status still gives it: an invalid token
// ends the session whatever the status; only a body that is no verdict keeps it, as any
// failure does.
TEST_F(PlatformUsers, TokenCheckReadsTheVerdictWhateverTheStatus) {
  // The check's address holds a double slash after the base address.
  const std::string path = "//UserMgr/Login/Api/Login.ashx";
  // valid is the expected return of GetUsersAuthority for that reply.
  struct Case {
    const char* what;
    HttpReply reply;
    bool valid;
  } cases[] = {
      {"401 saying the token is invalid",
       HttpReply(401, "{\"error\":\"0\",\"data\":{\"result\":false}}", "application/json"), false},
      {"403 saying the token is valid",
       HttpReply(403, "{\"error\":\"0\",\"data\":{\"result\":true}}", "application/json"), true},
      {"401 with an HTML page", HttpReply(401, "<html><body>Unauthorized</body></html>", "text/html"), true},
      {"500 with nothing", HttpReply(500, ""), true},
  };
  // Every case routes the same double-slash path again before calling, so each check reads that
  // case's reply in the same world.
  for (const Case& c : cases) {
    world.http().route("GET", path, c.reply);
    EXPECT_EQ(GetUsersAuthority(), c.valid) << c.what;
  }
}

// label names the generated test; port is what DAL_Cloud_GetServerPort must return.
struct PortCase {
  const char* label;
  HttpReply reply;
  int port;
};

class ServerPort : public ::testing::TestWithParam<PortCase> {};

// Each case builds its own world. The request goes to the base URL plus "api/Cloud/GetServerPort",
// with no doubled slash.
TEST_P(ServerPort, ReadsThePortBetweenTheQuotes) {
  CampusWorld world;
  world.http().route("GET", "/api/Cloud/GetServerPort", GetParam().reply);
  EXPECT_EQ(DAL_Cloud_GetServerPort(), GetParam().port);
  EXPECT_EQ(world.http().requests().at(0).target, world.patrol.base_url() + "api/Cloud/GetServerPort");
}

// The digits are read whether they are quoted, bare, missing a closing quote or padded with blanks
// inside and outside the quotes. An empty reply gives 9468, a reply of "-1" gives -1, and a 500 or
// a dropped connection also gives -1.
INSTANTIATE_TEST_SUITE_P(Replies, ServerPort,
                         ::testing::Values(PortCase{"JsonString", HttpReply(200, "\"10001\""), 10001},
                                           PortCase{"BareNumber", HttpReply(200, "8080"), 8080},
                                           PortCase{"Empty", HttpReply(200, ""), 9468},
                                           PortCase{"OneQuote", HttpReply(200, "\"7070"), 7070},
                                           PortCase{"QuotedWithBlanks", HttpReply(200, " \" 6060\" \n"), 6060},
                                           PortCase{"Refused", HttpReply(200, "-1"), -1},
                                           PortCase{"ErrorPageIsAFailure", HttpReply(500, "oops"), -1},
                                           PortCase{"ConnectionDropped", HttpReply::close_without_answer(), -1}),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.label); });

// The port query uses m_strServerAddr rather than m_strBaseAddr. Refusing that address gives -1
// and one log line.
TEST(ServerPortFailure, ARefusedConnectionIsMinusOneAndLogged) {
  CampusWorld world;
  world.session().m_strServerAddr.Set(RefusingBaseUrl());
  EXPECT_EQ(DAL_Cloud_GetServerPort(), -1);
  ASSERT_EQ(world.logLines().size(), 1u);
  EXPECT_EQ(world.logLines()[0].rfind("[DAL_Cloud_GetServerPort]出错，错误信息为：", 0), 0u);
}

// The outer object holds EventData as a string whose JSON text ends in an escaped line feed.
// EventID is "M37_V01_" followed by the last argument, the keys come out in alphabetical order,
// and the whole body ends with a line feed.
TEST(VisitReport, BodyNestsTheVisitAsJsonTextEndingInALineFeed) {
  const std::string body =
      BuildVisitReport("u1", "E61001", "2022-06-01 08:00:00", "2022-06-01 17:30:05", "2022618005");
  EXPECT_EQ(body,
            "{\"EventData\":\"{\\\"DataList\\\":[{\\\"EventID\\\":\\\"M37_V01_2022618005\\\",\\\"SysID\\\":"
            "\\\"E61\\\",\\\"UserID\\\":\\\"u1\\\",\\\"VisitEndTime\\\":\\\"2022-06-01 17:30:05\\\","
            "\\\"VisitModule\\\":\\\"E61001\\\",\\\"VisitTime\\\":\\\"2022-06-01 08:00:00\\\"}]}\\n\","
            "\"EventFlag\":\"M37_V01\",\"SysID\":\"E61\"}\n");
}

// reply is the delivery service's answer text, result is the expected return, and logLines is how
// many log lines that answer must produce.
struct DeliveryCase {
  const char* label;
  const char* reply;
  int result;
  std::size_t logLines;
};

class VisitDelivery : public ::testing::TestWithParam<DeliveryCase> {};

// The return is the number in the service's answer. A refusal (-1, even with blanks around it)
// logs one line, and an answer with no number gives 0 and no log line. The posted body is decoded
// in two layers: first the outer object, then the EventData text.
TEST_P(VisitDelivery, PostsToTheDataCollectionAddressAndReadsTheNumber) {
  CampusWorld world;
  world.platform.set_delivery_reply(GetParam().reply);
  EXPECT_EQ(SendLoginMegToBigDate("u1", "E61001", "2022-06-01 08:00:00", "2022-06-01 17:30:05"),
            GetParam().result);
  EXPECT_EQ(world.logLines().size(), GetParam().logLines);
  const auto delivered = world.platform.deliveries();
  ASSERT_EQ(delivered.size(), 1u);
  Json::Value outer;
  ASSERT_TRUE(test_support::read_wire_json(delivered[0], outer));
  EXPECT_EQ(outer["SysID"].asString(), "E61");
  EXPECT_EQ(outer["EventFlag"].asString(), "M37_V01");
  const std::string inner = outer["EventData"].asString();
  ASSERT_FALSE(inner.empty());
  EXPECT_EQ(inner.back(), '\n');
  Json::Value event;
  ASSERT_TRUE(test_support::read_wire_json(inner, event));
  EXPECT_EQ(event["DataList"][0]["UserID"].asString(), "u1");
  // Only the "M37_V01_" prefix is checked, because the call supplies no id of its own for the
  // suffix.
  EXPECT_EQ(event["DataList"][0]["EventID"].asString().rfind("M37_V01_", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Replies, VisitDelivery,
                         ::testing::Values(DeliveryCase{"Accepted", "1", 1, 0}, DeliveryCase{"Refused", "-1", -1, 1},
                                           DeliveryCase{"RefusedWithBlanks", " -1\n", -1, 1},
                                           DeliveryCase{"NoNumber", "ok", 0, 0}),
                         [](const ::testing::TestParamInfo<DeliveryCase>& info) {
                           return std::string(info.param.label);
                         });

// With the fake platform's address for "850" pointing at a refusing server, the post cannot be
// delivered. The result is -1 and exactly one log line.
TEST(VisitDeliveryFailure, AnUnreachableServiceIsMinusOneWithOneLine) {
  CampusWorld world;
  world.platform.set_address("850", RefusingBaseUrl());
  EXPECT_EQ(SendLoginMegToBigDate("u1", "E61001", "a", "b"), -1);
  const auto lines = world.logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[SendLoginMegToBigDate]出错，错误信息为:", 0), 0u) << lines[0];
}

}  // namespace
