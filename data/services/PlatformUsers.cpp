/*
 * Asks the base platform about users: whether the session token is still valid, which identities a
 * user holds in a module, which identity types some codes name, which users a module has, and one
 * user's contact or name. Every address starts from the session's base address. Identity and
 * module-user calls go through FormRequest with an "X-Token=" header, while the token check and
 * the user-info calls use the dal exchange helpers. The replies are read by PlatformReplies. The
 * Get functions fold failures into empty results, while the Ask and Read variants keep a request
 * that failed apart from an empty answer.
 */
#include "data/services/PlatformUsers.h"

#include "CommonTools/net/CurlRequest.h"
#include "CommonTools/text/Md5Hex.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/log/SecretMask.h"
#include "CommonTools/session/global_singleton.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"
#include "data/services/PlatformReplies.h"

namespace {

constexpr long kFormTimeoutMs = 4000;
const char kAppID[] = "E61";

// The session is looked up on every call, so a changed base address or token is picked up at once.
const global_singleton& Session() { return global_singleton::get_const_instance(); }

// The platform's identity services take the token as a header, not in the query.
CurlResult FormRequest(const std::string& url, const std::string& token) {
  CurlRequest request(url);
  request.SetMethod("GET")
      .AddHeader("Content-Type", "application/x-www-form-urlencoded")
      .AddHeader("Authorization", "X-Token=" + token);
  return request.Perform(kFormTimeoutMs);
}

void LogNoIdentities(const char* name, const std::string& url) {
  DalLog::TextLine(std::string("[") + name + "]获取用户身份失败，请求URL:" + url + "\n");
}

// Nothing when the exchange did not complete; what an answer held otherwise.
std::optional<std::list<IdentityInfo>> AskIdentities(const std::string& url, const std::string& token,
                                                     const char* name,
                                                     dal::ParseEnd (*parse)(const char*, std::list<IdentityInfo>&)) {
  // Only a request that did not complete gives nullopt; the parse result is ignored, so a refused
  // reply becomes an empty list instead.
  const CurlResult result = FormRequest(url, token);
  if (!result.ok) {
    LogNoIdentities(name, url);
    return std::nullopt;
  }
  std::list<IdentityInfo> identities;
  parse(result.text.c_str(), identities);
  return identities;
}

std::string UserIdentityUrl(const std::string& userID, const std::string& moduleID) {
  // Both values are escaped before they go into the query.
  return Session().m_strBaseAddr.Get() + "UserMgr/PowerMgr/GetIdentityTypeByUserID" +
         "?UserID=" + CommonTools::query_value(userID) + "&ModuleID=" + CommonTools::query_value(moduleID);
}

// The user-info services want the application id and a token made from it.
std::string UserInfoQuery(const char* service, const std::string& userID) {
  // The access token is derived from the application id alone, not from the session's token.
  return Session().m_strBaseAddr.Get() + "BaseApi/UserMgr/UserInfoMgr/" + service + "?appid=" + kAppID +
         "&access_token=" + CommonTools::md5_hex_reversed(kAppID) + "&UserIDs=" + CommonTools::query_value(userID);
}

std::string AskUserText(const std::string& url, const char* name,
                        std::string (*parse)(const char*)) {
  std::string reply;
  // On a failed exchange the reply text is logged and an empty text returned, the same result a
  // refused reply gives.
  if (dal::Request(url, std::string(), dal::Verb::Get, reply) != 0) {
    DalLog::OperationFailed(DalLogStyle::AsyncRead, name, reply);
    return std::string();
  }
  return parse(reply.c_str());
}

}  // namespace

bool GetUsersAuthority() {
  const std::string url = Session().m_strBaseAddr.Get() + "/UserMgr/Login/Api/Login.ashx" +
                          "?token=" + CommonTools::query_value(Session().m_userInfo.Get().strToken) + "&method=TokenCheck" +
                          "&params=" + kAppID;
  const CommonTools::HttpReply reply = dal::Exchange(url, std::string(), dal::Verb::Get);
  // The platform says a token is invalid with an error status too: its verdict is read
  // whatever the status, and a body that is none keeps the session, as any failure does.
  if (reply.failure.Kind() == CommonTools::FailureKind::HttpStatus) return ParseUsersAuthority(reply.failure.Body().c_str());
  if (reply.failure.Failed()) {
    DalLog::OperationFailed(DalLogStyle::AsyncRead, "GetUsersAuthority", reply.failure.Detail());
    return true;
  }
  return ParseUsersAuthority(reply.body.c_str());
}

int CheckUsersIdentity(const std::string& token, const std::string& userID,
                       const std::string& moduleID) {
  // Only Holds maps to 1; Lacks and Unanswered both give 0.
  return AskUsersIdentity(token, userID, moduleID) == IdentityCheck::Holds ? 1 : 0;
}

IdentityCheck AskUsersIdentity(const std::string& token, const std::string& userID,
                               const std::string& moduleID) {
  const std::optional<std::list<IdentityInfo>> identities =
      AskIdentities(UserIdentityUrl(userID, moduleID), token, "GetUsersIdentityCode", ParseResponseIdentityCode);
  if (identities && !identities->empty()) return IdentityCheck::Holds;
  // The line is written both when the platform answered with no identities and when it did not
  // answer, with the token masked.
  DalLog::TextLine("[获取用户权限失败，用户身份返回值为空,用户token:" + CommonTools::mask_secret(token) + "\n");
  return identities ? IdentityCheck::Lacks : IdentityCheck::Unanswered;
}

std::list<IdentityInfo> GetUsersIdentityCode(const std::string& token, const std::string& userID,
                                             const std::string& moduleID) {
  return AskIdentities(UserIdentityUrl(userID, moduleID), token, "GetUsersIdentityCode", ParseResponseIdentityCode)
      .value_or(std::list<IdentityInfo>());
}

std::list<IdentityInfo> GetIdentityByCode(const std::string& schoolID,
                                          const std::string& identityCodes) {
  const std::string url = Session().m_strBaseAddr.Get() + "UserMgr/PowerMgr/GetIdentityTypeByCode" +
                          "?SchoolID=" + CommonTools::query_value(schoolID) + "&IdentityCodes=" + CommonTools::query_value(identityCodes);
  // Uses the session's stored token, whereas the by-user calls take the token from the caller.
  return AskIdentities(url, Session().m_strToken.Get(), "GetIdentityByCode", ParseResponseIdentityByCode)
      .value_or(std::list<IdentityInfo>());
}

std::list<ModuleUserInfo> GetUserByModuleID() {
  std::list<ModuleUserInfo> users;
  ReadUsersByModuleID(users);
  return users;
}

bool ReadUsersByModuleID(std::list<ModuleUserInfo>& users) {
  // The list is cleared first, so after every false return it is empty, and ReadAll adds either
  // all users or none.
  users.clear();
  const std::string url = Session().m_strBaseAddr.Get() +
                          "UserMgr/PowerMgr/GetUserByModuleID?ModuleID=E61001" + "&SchoolID=" +
                          CommonTools::query_value(Session().m_userInfo.Get().strSchoolID);
  const CurlResult result = FormRequest(url, Session().m_strToken.Get());
  if (!result.ok) {
    LogNoIdentities("GetUserByModuleID", url);
    return false;
  }
  if (ParseGetUserByModuleID(result.text.c_str(), users) == dal::ParseEnd::Read) return true;
  // A school whose module has no user yet is an answer, not a failure.
  return IsEmptyEnvelope(result.text.c_str());
}

std::string GetSchoolinfo(const std::string& userID) {
  // Returns the first Data element's "Telephone", or an empty text on any failure or refusal.
  return AskUserText(UserInfoQuery("GetUserContactByIDs", userID), "GetSchoolinfo",
                     ParseGetUserContact);
}

std::string GetUserNameByUserID(const std::string& userID) {
  // Returns the first Data element's "UserName", empty in the same cases.
  return AskUserText(UserInfoQuery("SearchUserByIDsOrName", userID), "GetUserNameByUserID",
                     ParseGetUserName);
}
