/*
 * Posts the login record to the patrol server and reads it back. Both calls use dal::Request
 * directly rather than a DAL_PatrolServer object.
 */
#include "data/access/DAL_LoginInfo.h"

#include "CommonTools/session/global_singleton.h"
#include "data/exchange/DalExchange.h"
#include "data/exchange/DalLog.h"
#include "data/exchange/JsonBody.h"
#include "data/parsers/LoginParser.h"

namespace {

// The base address is read at every call, so a changed server address applies at once.
std::string ServerUrl(const char* path) { return global_singleton::get_const_instance().m_strServerAddr.Get() + path; }

}  // namespace

void DAL_LoginInfo_Add(LoginSessionInfo info) {
  JsonBody body;
  body.Number("ID", 1)
      .Text("UserID", info.UserID)
      .Text("UserName", info.UserName)
      .Text("SchoolID", info.SchoolID)
      .Text("SchoolName", info.SchoolName)
      .Text("Token", info.Token)
      .Text("Time", info.Time);
  std::string reply;
  if (dal::Request(ServerUrl("api/LoginInfo/Add"), body.Write(), dal::Verb::Post, reply) != 0) {
    DalLog::OperationFailed(DalLogStyle::Text, "DAL_LoginInfo_Add", reply);
  }
}

LoginSessionInfo DAL_LoginInfo_Get() {
  LoginSessionInfo info;
  std::string reply;
  // On a non-zero transport code, the reply text goes into the log line and the default-built
  // record is returned without parsing.
  if (dal::Request(ServerUrl("api/LoginInfo/Get"), std::string(), dal::Verb::Get, reply) != 0) {
    DalLog::OperationFailed(DalLogStyle::Text, "DAL_LoginInfo_Get", reply);
    return info;
  }
  ParseLogin(reply.c_str(), info);
  return info;
}
