/*
 * Adds entries to the patrol server's system log and reads them back. An added entry carries the
 * signed-in user taken from the global singleton, this machine's IPv4 text and the current time,
 * and is written in the asynchronous log style; the read uses Fetch with the system-log parser.
 */
#include "CommonTools/text/Conversions.h"
#include "CommonTools/net/Network.h"
#include "CommonTools/text/TextTime.h"
#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/JsonBody.h"
#include "data/parsers/SystemLogParser.h"

namespace {

std::string LocalIpv4() {
  BSTR address = CommonTools::get_local_ipv4();
  const std::string text = CommonTools::cstring_to_string(CStringW(address));
  // The BSTR is freed only after its text has been copied into a std::string, so the returned
  // value does not depend on it.
  SysFreeString(address);
  return text;
}

}  // namespace

DalResult<int> DAL_PatrolServer::DAL_SystemLog_Add(std::string strEvent) {
  // Held by value, so the body is built from one copy of the user.
  const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
  JsonBody body;
  body.Text("strUserID", user.strUserID)
      .Text("strUserName", user.strUserName)
      .Text("strUserIP", LocalIpv4())
      .Text("strTime", CommonTools::now_text())
      .Text("strEvent", strEvent);
  return Write("api/InspectLog/Add", body, DalLogStyle::AsyncWrite, "DAL_SystemLog_Add", std::string());
}

DalResult<std::list<SystemLogInfo>> DAL_PatrolServer::DAL_SystemLog_Get() {
  return Fetch("api/InspectLog/Get", DalLogStyle::AsyncRead, "DAL_SystemLog_Get", ParseSystemLogJsonData);
}
