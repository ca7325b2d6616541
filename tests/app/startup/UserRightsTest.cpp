// The rights at login against the platform's identities and the patrol server's rights
// record: administrators, the type and module maps, the refusals, and a request that
// failed, which refuses instead of granting everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/shell/login/UserRights.h"
#include "testing/services/GbkWire.h"
#include "tests/app/startup/support/StartupWorld.h"

namespace {

// Record picks what the patrol server holds for the user: None stores no rights row, so the server
// answers without a record; Stored adds the case's row; Unreadable makes the GetByID request get a
// 500 reply with an HTML body.
enum class Record { None, Stored, Unreadable };

// Each case gives the inputs (user type, the platform identities, the command-line identity, the
// stored record) and what must follow: the result, the identity code and name left in the session,
// the three "all" flags, the type map and the module names.
struct RightsCase {
  const char* what;
  int userType;
  std::vector<std::string> identities;  // the user's identities on the platform
  std::string givenIdentity;            // from the command line
  Record record;
  std::string types, modules;           // the stored record
  UserRightsResult result;
  std::string identity, identityName;
  int allRights, allTypes, allModules;
  // Keys do not follow the word's place in the stored list: in "安防,消防" the second word 消防 maps to
  // 2.
  std::map<int, std::string> typeMap;
  std::vector<std::string> moduleMap;
};

// Lets gtest print a failing case by its description.
std::ostream& operator<<(std::ostream& out, const RightsCase& c) { return out << c.what; }

class UserRights : public startuptest::StartupWorld, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(UserRights, DecideWhatTheUserMay) {
  const RightsCase& c = GetParam();
  // Registers r1 on the fake platform with the case's type and identities; the password "x" is
  // never used here.
  AddUser("r1", c.userType, c.identities, "x");
  session().m_userInfo.Change([&](OnlineUserInfo& user) {
    user.strUserID = "r1";
    user.nUserType = c.userType;
    user.strSchoolID = startuptest::kSchool;
  });
  session().m_strToken.Set("tok-r1");
  // An empty string means no identity was given on the command line.
  session().m_strIdentityCode = c.givenIdentity;
  if (c.record == Record::Stored) {
    Json::Value row;
    row["strUserID"] = "r1";
    row["strUserName"] = "r1";
    row["TypeAuthority"] = test_support::wire_text(c.types);
    row["strModuleAuthority"] = test_support::wire_text(c.modules);
    row["strReserve"] = "";
    // Field names follow the patrol server's rights record; the two lists pass through wire_text
    // before they are stored.
    patrol.rights().add(row);
  }
  if (c.record == Record::Unreadable) {
    patrol.http().route("GET", "/api/Authority/GetByID", test_support::HttpReply(500, "<html>busy</html>"));
  }

  // Every expectation is checked even when the result differs, so one run shows the whole state
  // LoadUserRights left behind.
  EXPECT_EQ(LoadUserRights(), c.result);
  EXPECT_EQ(session().m_strIdentityCode, c.identity);
  EXPECT_EQ(session().m_strIdentityName, c.identityName);
  EXPECT_EQ(session().m_nAllRights.Get(), c.allRights);
  EXPECT_EQ(session().m_nAllTypes.Get(), c.allTypes);
  // m_nAllModules is compared as a plain field, not through Get like the other flags.
  EXPECT_EQ(session().m_nAllModules, c.allModules);
  EXPECT_EQ(session().m_mapTypes.Copy(), c.typeMap);
  std::vector<std::string> modules;
  // The map's keys are taken in the order the map yields them, and the expected names are sorted
  // to match, so a case can list its modules in any order.
  for (const auto& entry : session().m_mapModules) modules.push_back(entry.first);
  std::vector<std::string> expectedModules = c.moduleMap;
  std::sort(expectedModules.begin(), expectedModules.end());
  EXPECT_EQ(modules, expectedModules);
}

using R = UserRightsResult;

// Tests are named case0, case1 and so on by index, since the descriptions hold spaces and Chinese.
// As the rows show, types 6 and 8 get every flag with no identity, an identity given on the
// command line is kept even when unlisted, all seven known type words set allTypes and leave the
// map empty, unknown words are dropped, an empty module list gives NoRights, and no record grants
// all types and modules but not allRights.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserRights,
    ::testing::Values(
        RightsCase{"user type 6 without identities", 6, {}, "", Record::None, "", "", R::Granted, "", "", 1, 1, 1, {}, {}},
        RightsCase{"user type 8 without identities", 8, {}, "", Record::None, "", "", R::Granted, "", "", 1, 1, 1, {}, {}},
        RightsCase{"IC0001 given but not listed", 2, {"IC0003"}, "IC0001", Record::None, "", "", R::Granted, "IC0001",
                   "超级管理员", 1, 1, 1, {}, {}},
        RightsCase{"two types and three modules", 2, {"IC0003"}, "", Record::Stored, "安防,消防", "首页,计划,路线",
                   R::Granted, "IC0003", "巡更人员", 0, 0, 0, {{0, "安防"}, {2, "消防"}}, {"首页", "计划", "路线"}},
        RightsCase{"every type and module", 2, {"IC0003"}, "", Record::Stored,
                   "安防,设备,消防,食堂,宿舍检查,清洁卫生,教学", "a,b,c,d,e,f", R::Granted, "IC0003", "巡更人员", 0, 1,
                   1, {}, {}},
        RightsCase{"only unknown type words", 2, {"IC0003"}, "", Record::Stored, "保洁,绿化", "首页", R::Granted,
                   "IC0003", "巡更人员", 0, 0, 0, {}, {"首页"}},
        RightsCase{"a repeated type counts once", 2, {"IC0003"}, "", Record::Stored, "安防,安防", "首页", R::Granted,
                   "IC0003", "巡更人员", 0, 0, 0, {{0, "安防"}}, {"首页"}},
        RightsCase{"an empty module list", 2, {"IC0003"}, "", Record::Stored, "安防", "", R::NoRights, "IC0003",
                   "巡更人员", 0, 0, 0, {}, {}},
        RightsCase{"an answered no record", 2, {"IC0003"}, "", Record::None, "", "", R::Granted, "IC0003", "巡更人员",
                   0, 1, 1, {}, {}},
        RightsCase{"an unreadable reply", 2, {"IC0003"}, "", Record::Unreadable, "", "", R::Unavailable, "IC0003",
                   "巡更人员", 0, 0, 0, {}, {}}),
    [](const ::testing::TestParamInfo<RightsCase>& info) { return "case" + std::to_string(info.index); });

// The platform's identity requests fail too, which only leaves the identity empty.
using RightsRequest = startuptest::StartupWorld;

// Both the base and the server address point at an address that refuses connections, so every
// request fails; the result must be Unavailable with no types or modules granted.
TEST_F(RightsRequest, ThatFailedRefusesTheLogin) {
  session().m_userInfo.Change([&](OnlineUserInfo& user) {
    user.strUserID = startuptest::kUser;
    user.nUserType = 2;
  });
  session().m_strToken.Set("tok");
  session().m_strBaseAddr.Set(startuptest::RefusingBaseUrl());
  session().m_strServerAddr.Set(session().m_strBaseAddr.Get());
  EXPECT_EQ(LoadUserRights(), UserRightsResult::Unavailable);
  EXPECT_EQ(session().m_nAllTypes.Get(), 0);
  EXPECT_EQ(session().m_nAllModules, 0);
}

}  // namespace
