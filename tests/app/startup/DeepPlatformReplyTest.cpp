// The login component over a base platform whose replies nest far deeper than any reply
// of the platform's: the JSON library would throw past its limit, and the component has
// no guard of its own around the exchange, so the client would end before any window.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/login/OnlineUserClient.h"
#include "platform/base/text/CodePage.h"
#include "platform/login/OnlineUserSession.h"
#include "tests/app/startup/support/StartupWorld.h"

namespace {

using startuptest::StartupWorld;
using test_support::HttpReply;

using DeepPlatformReplies = StartupWorld;

TEST_F(DeepPlatformReplies, AreRepliesThatAreNotJsonToTheLoginComponent) {
  OnlineUserClient& client = OnlineUserClient::Instance();
  ASSERT_EQ(client.Init(), 0);
  const std::string token = platform.issue_token(startuptest::kUser);
  for (const std::size_t levels : {std::size_t(1001), std::size_t(100000)}) {
    SCOPED_TRACE(std::to_string(levels) + " levels");
    const std::string nested = std::string(levels, '[') + std::string(levels, ']');
    patrol.http().route("GET", "/UserMgr/Login/Api/OnlineUser.ashx", HttpReply(200, nested));
    patrol.http().route("GET", "/UserMgr/Login/Api/Login.ashx", HttpReply(200, nested));
    platform::login::OnlineUserSession::Store(platform::codepage::Utf8ToWide(token));

    OnlineUserInfo user;
    EXPECT_FALSE(client.LoginByToken(user, token)) << "the user of the token";
    EXPECT_TRUE(user.strUserID.empty());
    EXPECT_FALSE(client.IsUserOnline()) << "the token check";
    EXPECT_TRUE(client.HasComponent());
  }
}

}  // namespace
