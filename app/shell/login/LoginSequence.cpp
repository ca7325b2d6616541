/*
 * Runs the login roads and the helpers they share: splitting and masking the command-line
 * argument, loading or asking for the addresses, and checking the module right. Every platform
 * request goes through StartupSteps::Run. Shared state sits in the session singleton: the base
 * address, server address, network mode, identity code and the component's init flag. The base
 * address must be set before AskServerAddress, which asks at that base. Each road fills `out` with
 * the user and returns true only when the module right holds or the identity is spared.
 */
#include "app/shell/login/LoginSequence.h"

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/Log.h"
#include "CommonTools/net/Network.h"
#include "CommonTools/log/SecretMask.h"
#include "CommonTools/text/TextTime.h"
#include "CommonTools/session/global_singleton.h"
#include "app/shell/login/CInputQVBaseAddrWndUI.h"
#include "app/shell/login/CLoginWnd.h"
#include "app/shell/login/OnlineUserClient.h"
#include "app/shell/login/StartupSteps.h"
#include "app/shell/login/UserRights.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/services/PlatformUsers.h"
#include "data/services/SubSystemInfo.h"

namespace {

// SplitCommandLine and MaskedCommandLine both start the token after this many characters.
const size_t kPrefixLength = 21;
const char kModuleID[] = "E61001";
const DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

// A cut as the class library makes it: a start or count outside the text is clamped, so
// a part that is not there is empty instead of an error. npos stands for "not found" (-1).
std::wstring Mid(const std::wstring& text, long first, long count) {
  if (first < 0) first = 0;
  // For example, Mid("abc", 1, 99) gives "bc", because std::wstring::substr clamps the count.
  // Mid("abc", 5, 1) and a negative count both give an empty text.
  if (count < 0 || static_cast<size_t>(first) >= text.size()) return std::wstring();
  return text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
}

// -1 keeps the position sums in SplitCommandLine as the class library's Find would make them.
long Position(size_t found) { return found == std::wstring::npos ? -1 : static_cast<long>(found); }

// Any value but "1", including a missing one, means inside the school (0).
int NetworkModeFromConfig() { return CommonTools::read_login_config(L"OutSideSchool") == L"1" ? 1 : 0; }

// 0 when the component is (now) ready, else Init's code. A failure leaves the flag clear,
// so a later caller tries again.
int EnsureComponent() {
  global_singleton& session = global_singleton::get_mutable_instance();
  if (session.m_bLoginInit) return 0;
  const int result = OnlineUserClient::Instance().Init();
  session.m_bLoginInit = result == 0;
  return result;
}

UINT RunLoginWindow(OnlineUserInfo& out, LPCWSTR title) {
  CLoginWnd window(out);
  // A window that cannot be created gives 0. Callers treat that, like the cancel code 2, as
  // anything but 1: the login failed.
  if (window.Create(nullptr, title, kDialogStyle, WS_EX_WINDOWEDGE, 0, 0, 0, 0) == nullptr) return 0;
  window.CenterWindow();
  return window.ShowModal();
}

// The module right; a user the platform refuses is logged out of the component. A
// platform that gives no answer has refused nobody: the user is told the connection
// failed and stays logged in on this PC.
bool HasModuleRight(const std::string& token, const OnlineUserInfo& user) {
  // The user ID is copied into a local so the step's lambda refers only to locals.
  const std::string userID = user.strUserID;
  const IdentityCheck answer = StartupSteps::Run([&token, &userID] {
    const IdentityCheck check = AskUsersIdentity(token, userID, kModuleID);
    // The logout runs inside the step, and only for a refusal, never for a platform that did not
    // answer.
    if (check == IdentityCheck::Lacks) OnlineUserClient::Instance().Logout();
    return check;
  });
  if (answer == IdentityCheck::Holds) return true;
  if (answer == IdentityCheck::Unanswered) {
    ShowMessage(kRightsUnreadMessage, nullptr, MessageKind::Failure);
    return false;
  }
  ShowMessage(L"您的权限不够！", nullptr, MessageKind::Note);
  return false;
}

// The patrol server's address from the platform, and whether its host resolved (the
// address is then as the platform gave it, for the log).
struct ServerAddress {
  std::string url;
  bool resolved = false;
};

ServerAddress AskServerAddress() {
  return StartupSteps::Run([] {
    ServerAddress server;
    server.url = GetSubSystemInfo("E61");
    // resolved is whatever resolve_url_host says of the URL, an empty one included.
    server.resolved = CommonTools::resolve_url_host(server.url);
    return server;
  });
}

}  // namespace

CommandLineParts SplitCommandLine(const std::wstring& argument) {
  const long first = Position(argument.find(L'$'));
  const long last = Position(argument.rfind(L'$'));
  CommandLineParts parts;
  // For example, with the 21 characters followed by "TOK$host$IC01\"": first is 24 and last is 29,
  // giving token "TOK" (count 3), host "host" (from 25, count 4) and identity "IC01". With no "$",
  // first is -1, the token's count is negative and it is empty.
  parts.token = Mid(argument, static_cast<long>(kPrefixLength), first - static_cast<long>(kPrefixLength));
  // With a single "$", last equals first, the count is -1 and the host is empty.
  parts.host = Mid(argument, first + 1, last - first - 1);
  const std::wstring identity = Mid(argument, last + 1, static_cast<long>(argument.size()));
  parts.identity = identity.substr(0, identity.find(L'"'));
  return parts;
}

std::string MaskedCommandLine(const std::wstring& argument) {
  // An argument no longer than the skipped characters holds no token and is logged as it is.
  if (argument.size() <= kPrefixLength) return CommonTools::wstring_to_string(argument);
  const std::wstring rest = argument.substr(kPrefixLength);
  const size_t end = rest.find(L'$');
  const std::wstring token = rest.substr(0, end);
  // For example, the 21 characters followed by "TOK$host$id" give the prefix, the masked "TOK" and
  // "$host$id". Without a "$", everything after the prefix is masked.
  const std::wstring after = end == std::wstring::npos ? std::wstring() : rest.substr(end);
  return CommonTools::wstring_to_string(argument.substr(0, kPrefixLength)) +
         CommonTools::mask_secret(CommonTools::wstring_to_string(token)) + CommonTools::wstring_to_string(after);
}

// Copies the twelve fields listed, one by one, and returns destination so the call can be chained.
OnlineUserInfo& CopyOnlineUserInfo(OnlineUserInfo& destination, const OnlineUserInfo& source) {
  destination.nUserType = source.nUserType;
  destination.strUserID = source.strUserID;
  destination.strUserName = source.strUserName;
  destination.strPassword = source.strPassword;
  destination.strSchoolID = source.strSchoolID;
  destination.strSchoolName = source.strSchoolName;
  destination.strExtra1 = source.strExtra1;
  destination.strExtra2 = source.strExtra2;
  destination.strExtra3 = source.strExtra3;
  destination.strExtra4 = source.strExtra4;
  destination.strPhotoUrl = source.strPhotoUrl;
  destination.strToken = source.strToken;
  return destination;
}

bool LoadBaseAddrConfig() {
  const std::wstring base = CommonTools::read_login_config(L"QVBaseAddr");
  const std::wstring server = CommonTools::read_login_config(L"ServerAddr");
  // Both addresses must be present. With only one, the dialog asks for both again.
  if (!base.empty() && !server.empty()) {
    global_singleton& session = global_singleton::get_mutable_instance();
    session.m_strBaseAddr.Set(CommonTools::wstring_to_string(base));
    session.m_strServerAddr.Set(CommonTools::wstring_to_string(server));
    session.m_nOutSideSchool.Set(NetworkModeFromConfig());
    g_log.Write(6, "客户端启动，基础平台地址:[%s],数据库地址:[%s],启动时间:[%s]\n", session.m_strBaseAddr.Get().c_str(),
                session.m_strServerAddr.Get().c_str(), CommonTools::now_text().c_str());
    return true;
  }
  CInputQVBaseAddrWndUI dialog;
  if (dialog.Create(nullptr, L"InputQVBaseAddrWnd", kDialogStyle, WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES, 0, 0, 0, 0) ==
      nullptr) {
    return false;
  }
  dialog.CenterWindow();
  // Only the dialog's 1 counts. The cancel code 2, or any other code, returns false.
  return dialog.ShowModal() == 1;
}

bool CommandLineLogin(OnlineUserInfo& out, const std::wstring& argument) {
  global_singleton& session = global_singleton::get_mutable_instance();
  // The argument carries no network mode, so it comes from "Config.ini".
  session.m_nOutSideSchool.Set(NetworkModeFromConfig());
  g_log.Write(6, "命令行传入参数为:%s\n", MaskedCommandLine(argument).c_str());
  const CommandLineParts parts = SplitCommandLine(argument);
  std::wstring host = parts.host;
  while (!host.empty() && host.back() == L'/') host.pop_back();
  session.m_strBaseAddr.Set("http://" + CommonTools::wstring_to_string(host) + "/");
  session.m_strIdentityCode = CommonTools::wstring_to_string(parts.identity);
  const ServerAddress asked = AskServerAddress();
  const std::string& server = asked.url;
  // An address that does not resolve is logged and nothing is written, so "Config.ini" keeps its
  // earlier addresses.
  if (!asked.resolved) {
    g_log.Write(3, "命令行传参调用，域名解析失败！基础平台地址：%s,数据库的地址为:%s\n", session.m_strBaseAddr.Get().c_str(),
                server.c_str());
    return false;
  }
  CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", CommonTools::string_to_wstring(session.m_strBaseAddr.Get()).c_str());
  CommonTools::write_config(L"LoginInfo", L"ServerAddr", CommonTools::string_to_wstring(server).c_str());
  session.m_strServerAddr.Set(server);
  return CommandLineTokenLogin(out, parts.token);
}

bool CommandLineTokenLogin(OnlineUserInfo& out, const std::wstring& token) {
  // The component is needed both for the token and for the login window that may follow.
  if (EnsureComponent() != 0) {
    ShowMessage(L"命令行传参调用，登录框初始化失败，请联系管理员！", nullptr, MessageKind::Note);
    return false;
  }
  std::string checkedToken = CommonTools::wstring_to_string(token);
  const bool known =
      StartupSteps::Run([&out, &checkedToken] { return OnlineUserClient::Instance().LoginByToken(out, checkedToken); });
  // LoginByToken fills `out` when the token is known. When it is not, the login window fills `out`
  // instead.
  if (!known) {
    g_log.Write(3, "命令行传参调用，通过TOKEN获取用户信息失败，重新弹出登录框...token值为：%s\n",
                CommonTools::mask_secret(checkedToken).c_str());
    if (RunLoginWindow(out, L"校园巡查系统-登录") != 1) return false;
    // The refused token would fail the check for every user: ask with the token of the
    // user who has just logged in.
    checkedToken = out.strToken;
  }
  const std::string& identity = global_singleton::get_const_instance().m_strIdentityCode;
  // These two identities skip the module right check altogether.
  if (identity == "IC0101" || identity == "IC0102") return true;
  return HasModuleRight(checkedToken, out);
}

bool LoginFromLocalMachine_Sch(OnlineUserInfo& out) {
  const int result = EnsureComponent();
  if (result != 0) {
    g_log.Write(3, "【LoginFromLocalMachine_Sch】登录框初始化失败，返回值为:%s\n", std::to_string(result).c_str());
    ShowMessage(L"登录框初始化失败，请联系管理员！", nullptr, MessageKind::Failure);
    return false;
  }
  enum class Online { Read, Unread, Nobody };
  const Online online = StartupSteps::Run([&out] {
    OnlineUserClient& client = OnlineUserClient::Instance();
    if (!client.HasComponent() || !client.IsUserOnline()) return Online::Nobody;
    return client.ReadOnlineUser(out) ? Online::Read : Online::Unread;
  });
  // When a user is online but cannot be read, the road fails here without a message or a login
  // window.
  if (online == Online::Unread) return false;
  // With nobody online, the login window asks. Closing it, or failing to create it, ends the road.
  if (online == Online::Nobody && RunLoginWindow(out, L"vovivi-登录") != 1) return false;
  // The token is that of the user read from the component or of the one who just logged in.
  return HasModuleRight(out.strToken, out);
}
