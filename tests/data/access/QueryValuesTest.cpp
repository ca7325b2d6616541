// Values that go into the query of a request reach the server as the values they are: a
// "&", "#", "?", "=", a space or "..\" in an id, a date, a name or the token neither
// starts another parameter nor changes the address.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "testing/requests/Looked.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/services/PlatformUsers.h"
#include "testing/services/QueryValues.h"
#include "tests/data/support/CampusWorld.h"

namespace {

// Holds the characters that would end a value (&), start a parameter (=), start a fragment (#) or
// query (?), or change the path (space, .., backslash, slash), plus % and +, which a decoder reads
// as an escape and a space if they are sent raw.
const char kHostile[] = "a&x=1#b?c d..\\e/f%g+";
const char kHostileGbkName[] = "\xd5\xc5&x=\xc8\xfd";  // 张&x=三
// The name as the server must read it, in UTF-8: the GBK bytes are converted before encoding, so
// the rights case expects this string, not kHostileGbkName.
const char kHostileUtf8Name[] = "\xe5\xbc\xa0&x=\xe4\xb8\x89";

class QueryValues : public ::testing::Test {
 protected:
  // CampusWorld routes every call to a recording HTTP server, whose requests() each case inspects.
  CampusWorld world;
};

TEST_F(QueryValues, EveryValueIsSentEncodedAndReadBackWhole) {
  const struct {
    const char* what;
    std::function<void()> call;
    const char* path;
    const char* key;
    std::string value;  // as the server reads it, UTF-8
  } cases[] = {
      {"exception record time", [] { test_support::Looked(DAL_PatrolServer().DAL_ExceptionRecord_Get(3, kHostile)).TakeValue(); },
       "/api/ExceptionRecord/Get", "Time", kHostile},
      {"records by date, start", [] { test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetByDate(kHostile, "2024-05-01")).TakeValue(); },
       "/api/InspectRecord/GetByDate", "strStartDate", kHostile},
      {"pass rate date", [] { test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetPassRate(3, kHostile, 1)).TakeValue(); },
       "/api/InspectRecord/GetPassRate", "strDate", kHostile},
      {"run records, time", [] { test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetByIDAndTime(3, kHostile, 1)).TakeValue(); },
       "/api/InspectRecord/GetByIDAndTime", "strTime", kHostile},
      {"plan date test", [] { DAL_PatrolServer().DAL_InspectPlan_DateTest(kHostile, "b", "1", "2"); },
       "/api/InspectPlan/DateTest", "strSDate", kHostile},
      {"picture names, time", [] { test_support::Looked(DAL_PatrolServer().DAL_UploadPic_GetNames(3, kHostile)).TakeValue(); }, "/Upload.ashx",
       "Time", kHostile},
      {"rights of a user named in GBK", [] { test_support::Looked(DAL_PatrolServer().Authority_Get_ByID(kHostileGbkName)).TakeValue(); },
       "/api/Authority/GetByID", "strId", kHostileUtf8Name},
      {"identities of a user", [] { GetUsersIdentityCode("tok", kHostile, "E61001"); },
       "/UserMgr/PowerMgr/GetIdentityTypeByUserID", "UserID", kHostile},
      {"identities by code", [] { GetIdentityByCode(kHostile, "IC0002"); }, "/UserMgr/PowerMgr/GetIdentityTypeByCode",
       "SchoolID", kHostile},
      {"a user's name", [] { GetUserNameByUserID(kHostile); }, "/BaseApi/UserMgr/UserInfoMgr/SearchUserByIDsOrName",
       "UserIDs", kHostile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counting before and after each call proves it sent exactly one request; a call that sends
    // none or two fails the assertion.
    const size_t before = world.http().requests().size();
    c.call();
    const auto requests = world.http().requests();
    ASSERT_EQ(requests.size(), before + 1);
    const test_support::RecordedRequest& sent = requests.back();
    EXPECT_EQ(sent.path(), c.path);
    // The target's query is decoded into a map of key to value; a key the request lacks reads back
    // as an empty string and fails the comparison.
    auto query = test_support::query_values(sent.target);
    EXPECT_EQ(query[c.key], c.value);
    // An unencoded "&x=1" in kHostile would show up as a parameter "x".
    EXPECT_EQ(query.count("x"), 0u) << "no parameter slipped in: " << sent.target;
    // A raw '#', space or backslash left in the target would mean that value went out unencoded.
    EXPECT_EQ(sent.target.find_first_of("# \\"), std::string::npos) << sent.target;
  }
}

TEST_F(QueryValues, TheSessionsTokenAndUserIdAreSentWhole) {
  world.session().m_userInfo.Change([&](OnlineUserInfo& user) {
    // The token carries its own "&userID=" and the user id a space and '#', so sending either raw
    // would add a second userID or cut the query short.
    user.strToken = "t&userID=admin";
    user.strUserID = "u 1#";
  });
  // The time holds '/' and ':', which must reach the server unchanged next to the session's
  // values.
  test_support::Looked(DAL_PatrolServer().DAL_InspectRecord_GetByIDAndTime(3, "2024-05-01/08:00-09:30", 1)).TakeValue();
  const auto requests = world.http().requests();
  ASSERT_FALSE(requests.empty());
  auto query = test_support::query_values(requests.back().target);
  EXPECT_EQ(query["token"], "t&userID=admin");
  EXPECT_EQ(query["userID"], "u 1#");
  EXPECT_EQ(query["strTime"], "2024-05-01/08:00-09:30");
}

}  // namespace
