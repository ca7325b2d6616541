// A campus whose patrol server the platform names at an https address: the first run's
// address dialog takes it, the login goes on, and the program's work with the patrol
// server goes over TLS to a server whose certificate the transport checks against the
// host name (the test authority trusted as a school's own would be).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonTools/net/HttpHelper.h"
#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

class HttpsCampus : public JourneyWorld {
 protected:
  HttpsCampus() {
    const std::string tls = std::string(CAMPUS_FIXTURES) + "/tls/";
    https = campus_->ServeHttps(tls + "loopback.pem", tls + "loopback.key");
    // The transport the program makes its requests through, which it lets go at its end.
    trusted = CommonTools::http_helper::instance()->set_trusted_authorities(tls + "ca.pem");
  }
  void TearDown() override { CloseIfRunning(frame); }

  std::wstring TypedHost() {
    std::string host = ServerUrl().substr(std::string("http://").size());
    if (!host.empty() && host.back() == '/') host.pop_back();
    return CommonTools::string_to_wstring(host);
  }

  std::string https;
  bool trusted = false;
  HWND frame = nullptr;
};

TEST_F(HttpsCampus, TheAddressDialogTakesTheHttpsServerAndThePlanPageWorksOverIt) {
  ASSERT_TRUE(trusted);
  ASSERT_EQ(https.rfind("https://localhost:", 0), 0u) << https;
  RemoveSettings();
  StartProgram();
  const HWND address = user.Window(L"InputQVBaseAddrWndUI");
  ASSERT_NE(address, nullptr);
  user.Type(address, L"QVBaseAddrEdit", TypedHost());
  user.Key(VK_RETURN);
  ASSERT_TRUE(user.WaitClosed(L"InputQVBaseAddrWndUI"));
  // The host name stays: the certificate names it, not its address.
  const std::string settings = SettingsText();
  EXPECT_NE(settings.find("ServerAddr=" + https), std::string::npos) << settings;

  const HWND login = user.Window(L"LoginWnd");
  ASSERT_NE(login, nullptr);
  user.Type(login, L"user_id", L"admin");
  user.Type(login, L"user_pwd", kAdminPassword);
  user.Key(VK_RETURN);
  frame = MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{"登陆巡更系统"});
  EXPECT_GT(campus_->HttpsHandshakes(), 0u);

  // The school's plans came over TLS, and a deleted one goes from the server.
  OpenTab(L"tabPlan", L"AddPlanBtn");
  ASSERT_GE(CardOf(frame, L"TileLayout_plan", L"PlanName", L"宿舍晚间查寝"), 0);
  ChooseFromCardMenu(frame, L"TileLayout_plan", L"PlanName", L"btn_Plan", L"宿舍晚间查寝", L"menu_deletePlan");
  EXPECT_EQ(user.Answer(L"yes"), L"是否删除计划?");
  user.Settle();
  for (const Json::Value& row : plans().plans().all()) {
    EXPECT_NE(test_support::gbk_from_wire(row["Name"].asString()), "宿舍晚间查寝");
  }
  EXPECT_EQ(CardOf(frame, L"TileLayout_plan", L"PlanName", L"宿舍晚间查寝"), -1);
}

}  // namespace
}  // namespace journeys

namespace journeys {
namespace {

// The same campus on a PC that does not trust the school's authority: the login goes on
// (the platform is plain HTTP), but every list of the patrol server fails its handshake,
// and the user is told why instead of being shown a school without people or plans.
class UntrustedHttpsCampus : public JourneyWorld {
 protected:
  UntrustedHttpsCampus() {
    const std::string tls = std::string(CAMPUS_FIXTURES) + "/tls/";
    https = campus_->ServeHttps(tls + "loopback.pem", tls + "loopback.key");
    CommonTools::http_helper::instance()->set_trusted_authorities("");
  }
  void TearDown() override { CloseIfRunning(frame); }

  std::string https;
  HWND frame = nullptr;
};

TEST_F(UntrustedHttpsCampus, AnUntrustedCertificateIsToldOverTheFrame) {
  CommonTools::write_config(L"LoginInfo", L"ServerAddr", CommonTools::string_to_wstring(https).c_str());
  frame = StartLoggedIn(kAdmin);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(user.Answer(), L"巡更服务器的证书不受信任，无法加载数据，请联系管理员!");
  EXPECT_EQ(user.Text(frame, L"label_peopleNum"), L"--");
  EXPECT_EQ(user.Text(frame, L"label_TodayPlanNum"), L"--");
}

}  // namespace
}  // namespace journeys
