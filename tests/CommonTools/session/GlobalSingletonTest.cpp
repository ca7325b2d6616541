/*
 * Tests of the process-wide session object: both accessors give one instance, every field starts
 * at its initial value, and the guarded fields let a reader on another thread see a write whole or
 * not at all. The object lives for the whole process, so the concurrency test sets the fields it
 * changed back to their initial values, which the initial-value test depends on. The separate
 * process-wide user records are checked to start empty as well.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "CommonTools/session/ProcessObjects.h"
#include "CommonTools/session/global_singleton.h"

namespace {

// An empty user has nUserType -1 and every text field empty.
void ExpectEmptyUser(const OnlineUserInfo& user) {
  EXPECT_EQ(user.nUserType, -1);
  const std::string* texts[] = {&user.strUserID,     &user.strUserName, &user.strPassword,
                                &user.strSchoolID,   &user.strSchoolName, &user.strExtra1,
                                &user.strExtra2,     &user.strExtra3,   &user.strExtra4,
                                &user.strPhotoUrl,   &user.strToken};
  // The text is streamed so that a failure shows which content was left.
  for (const std::string* text : texts) EXPECT_TRUE(text->empty()) << *text;
}

TEST(GlobalSingletonTest, BothAccessorsReachOneObject) {
  // Compares addresses, so the two accessors must return the very same object.
  EXPECT_EQ(&global_singleton::get_mutable_instance(), &global_singleton::get_const_instance());
}

// Reads the shared instance, so it holds only while other tests restore what they change, as the
// concurrency test below does.
TEST(GlobalSingletonTest, BeforeLoginEverythingHasItsInitialValue) {
  const global_singleton& session = global_singleton::get_const_instance();
  EXPECT_EQ(session.m_pMainFrame, nullptr);
  EXPECT_EQ(session.m_nOutSideSchool.Get(), 0);
  EXPECT_FALSE(session.m_bLoginInit);
  EXPECT_EQ(session.m_strBaseAddr.Get(), "");
  EXPECT_EQ(session.m_strServerAddr.Get(), "");
  ExpectEmptyUser(session.m_userInfo.Get());
  EXPECT_EQ(session.m_strIdentityCode, "");
  EXPECT_EQ(session.m_strIdentityIcon, "");
  EXPECT_EQ(session.m_strIdentityName, "");
  EXPECT_EQ(session.m_strToken.Get(), "");
  EXPECT_EQ(session.m_nAllRights.Get(), 0);
  EXPECT_EQ(session.m_nAllTypes.Get(), 0);
  EXPECT_EQ(session.m_nAllModules, 0);
  EXPECT_TRUE(session.m_mapModules.empty());
  EXPECT_TRUE(session.m_mapTypes.Empty());
}

// The login writes the servers, the user and the type rights on the UI thread while a
// request on another thread (the broker's consumer, a window's worker) builds its address
// from them: the request sees the old value or the new one, never one half written.
TEST(GlobalSingletonTest, ARequestThreadSeesTheFieldsOldOrNewWhileTheUiThreadWritesThem) {
  struct Case {
    const char* name;
    void (*write)(global_singleton&, int round);
    bool (*readWhole)(const global_singleton&);
  };
  static const std::string kShort = "http://a/";
  // Two lengths, so a copy torn between them would match neither of the two expected URLs.
  static const std::string kLong = "http://patrol-server.campus.example.edu:8090/";
  const Case cases[] = {
      {"server address",
       [](global_singleton& s, int round) { s.m_strServerAddr.Set(round % 2 ? kLong : kShort); },
       [](const global_singleton& s) {
         const std::string url = s.m_strServerAddr.Get() + "api/Cloud/GetServerPort";
         return url == kShort + "api/Cloud/GetServerPort" || url == kLong + "api/Cloud/GetServerPort";
       }},
      {"user",
       [](global_singleton& s, int round) {
         s.m_userInfo.Change([round](OnlineUserInfo& user) {
           // round % 40 varies the ID's length, and the token is built from the ID in the same
           // Change; round 41 gives "user-41x" and "token-user-41x", so a reader sees them match
           // only when the whole Change is applied.
           user.strUserID = "user-" + std::to_string(round) + std::string(round % 40, 'x');
           user.strToken = "token-" + user.strUserID;
         });
       },
       [](const global_singleton& s) {
         const OnlineUserInfo user = s.m_userInfo.Get();
         return user.strToken == "token-" + user.strUserID;
       }},
      {"type rights",
       [](global_singleton& s, int round) {
         // Put and Set are two separate calls, so the reader checks each field on its own rather
         // than together.
         s.m_mapTypes.Put(round % 8, std::string(round % 30, 'T'));
         s.m_nAllTypes.Set(round % 2);
       },
       [](const global_singleton& s) {
         const std::optional<std::string> name = s.m_mapTypes.Find(3);
         const int allTypes = s.m_nAllTypes.Get();
         // The name may be absent or of any length from 0 to 29, and find_first_not_of returns
         // npos for an empty string, so only a stray character fails.
         return (!name || name->find_first_not_of('T') == std::string::npos) && (allTypes == 0 || allTypes == 1);
       }},
  };
  global_singleton& session = global_singleton::get_mutable_instance();
  for (const Case& c : cases) {
    // Round 0 is written before the reader starts, so its first read already finds a whole value.
    c.write(session, 0);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread request([&] {
      // The reader keeps reading until all 2000 writes are done, and wrong counts each torn value
      // it sees.
      while (!done) {
        if (!c.readWhole(session)) ++wrong;
      }
    });
    for (int round = 1; round <= 2000; ++round) c.write(session, round);
    done = true;
    request.join();
    EXPECT_EQ(wrong, 0) << c.name;
  }
  // Restores the initial values, since later tests share the same instance.
  session.m_strServerAddr.Set({});
  session.m_userInfo.Set(OnlineUserInfo());
  session.m_mapTypes.Clear();
  session.m_nAllTypes.Set(0);
}

TEST(GlobalSingletonTest, ProcessUserRecordsStartEmpty) {
  // These process-wide records are separate from the singleton's m_userInfo and must start empty
  // too.
  ExpectEmptyUser(g_OnlineUserInfo);
  EXPECT_EQ(g_strUserID, "");
}

}  // namespace
