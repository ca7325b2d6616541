// The login component's exchange has an overall deadline: a platform that keeps sending a
// byte now and then never trips the read limit, and without it would hold the caller for
// as long as it liked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/base/net/RequestBudget.h"
#include "platform/login/OnlineUserService.h"
#include "testing/http/FakeHttpServer.h"

namespace {

using namespace std::chrono_literals;
using test_support::FakeHttpServer;
using test_support::HttpReply;

std::wstring Wide(const std::string& address) { return std::wstring(address.begin(), address.end()); }

TEST(OnlineUserServiceDeadline, APlatformThatTricklesItsAnswerIsGivenUpOnAtTheDeadline) {
  FakeHttpServer platformServer;
  platformServer.route("POST", "/UserMgr/Login/Api/OnlineUser.ashx",
                       HttpReply(200, std::string(400, ' ') + "1|token").trickle(20ms));
  const platform::login::OnlineUserService service(Wide(platformServer.base_url()), L"E61");
  // The thread's budget stands in for the component's own minute, as start-up's does.
  const platform::net::RequestBudget budget(300ms);
  EXPECT_FALSE(service.Login(L"admin", L"admin123").has_value());
  EXPECT_EQ(platformServer.request_count(), 1u);
}

TEST(OnlineUserServiceDeadline, AnAnswerWithinTheDeadlineIsTheReply) {
  FakeHttpServer platformServer;
  platformServer.route("POST", "/UserMgr/Login/Api/OnlineUser.ashx", HttpReply(200, "1|token"));
  const platform::login::OnlineUserService service(Wide(platformServer.base_url()), L"E61");
  const platform::net::RequestBudget budget(5s);
  const auto reply = service.Login(L"admin", L"admin123");
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, L"1|token");
}

}  // namespace
