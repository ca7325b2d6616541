/*
 * Carries the patrol server's authority calls. The two reads go through Fetch with a parser for
 * the whole map or for one reply. Add and update go through Write with the same five-field body
 * from AuthorityBody, so the only difference between them is the endpoint path.
 */
#include "CommonTools/net/QueryValue.h"
#include "data/parsers/AuthorityParser.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/JsonBody.h"

namespace {

// Every field, including the authority type, is sent as text under a key spelled like its
// parameter.
JsonBody AuthorityBody(const std::string& strUserID, const std::string& strUserName,
                       const std::string& TypeAuthority, const std::string& strModuleAuthority,
                       const std::string& strReserve) {
  JsonBody body;
  body.Text("strUserID", strUserID)
      .Text("strUserName", strUserName)
      .Text("TypeAuthority", TypeAuthority)
      .Text("strModuleAuthority", strModuleAuthority)
      .Text("strReserve", strReserve);
  return body;
}

}  // namespace

DalResult<std::map<std::string, AuthorityInfo>> DAL_PatrolServer::Authority_Get() {
  return Fetch("api/Authority/Get", DalLogStyle::AsyncRead, "Authority_Get", ParseAuthority);
}

DalResult<AuthorityInfo> DAL_PatrolServer::Authority_Get_ByID(std::string strId) {
  // The id goes through query_value before it is placed in the query string.
  return Fetch("api/Authority/GetByID?strId=" + CommonTools::query_value(strId), DalLogStyle::AsyncRead,
               "Authority_Get_ByID", ReadAuthorityReply);
}

DalResult<int> DAL_PatrolServer::Authority_Add(std::string strUserID, std::string strUserName, std::string TypeAuthority,
                                    std::string strModuleAuthority, std::string strReserve) {
  // The description passed last is empty for both authority writes.
  return Write("api/Authority/Add", AuthorityBody(strUserID, strUserName, TypeAuthority, strModuleAuthority, strReserve),
               DalLogStyle::AsyncWrite, "Authority_Add", std::string());
}

DalResult<int> DAL_PatrolServer::Authority_Update(std::string strUserID, std::string strUserName, std::string TypeAuthority,
                                       std::string strModuleAuthority, std::string strReserve) {
  return Write("api/Authority/Update",
               AuthorityBody(strUserID, strUserName, TypeAuthority, strModuleAuthority, strReserve),
               DalLogStyle::AsyncWrite, "Authority_Update", std::string());
}
