/*
 * Patrol record requests of the patrol server: several GET reads, each a query string plus a
 * parser handed to Fetch, and one update without an audit entry. The plan, date and type reads
 * share one query builder; text values are escaped with query_value, and integers go as decimal
 * text. The read of a run's areas also carries the session's token and user id, taken from the
 * user info when the call is made.
 */
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/InspectRecordGroups.h"
#include "data/access/ReplyNames.h"
#include "data/parsers/InspectRecordParser.h"
#include "data/exchange/JsonBody.h"

namespace {

// Builds the shared query. For example, plan 7 and type 2 give "?iPlanID=7&strDate=", then the
// escaped date, then "&iType=2".
std::string PlanDateType(int iPlanID, const std::string& strDate, int iType) {
  return "?iPlanID=" + std::to_string(iPlanID) + "&strDate=" + CommonTools::query_value(strDate) + "&iType=" + std::to_string(iType);
}

}  // namespace

DalResult<InspectRecordInfo> DAL_PatrolServer::DAL_InspectRecord_GetByID(int iID) {
  return Fetch<InspectRecordInfo>("api/InspectRecord/GetByID?ID=" + std::to_string(iID), DalLogStyle::Text,
                                  "DAL_InspectRecord_GetByID", dal::ReadNamedInspectRecord);
}

DalResult<std::list<PassRateInfo>> DAL_PatrolServer::DAL_InspectRecord_GetPassRate(int iPlanID, std::string strDate, int iType) {
  // No template argument is given, so Result is deduced from the parser's parameter type.
  return Fetch("api/InspectRecord/GetPassRate" + PlanDateType(iPlanID, strDate, iType), DalLogStyle::Text,
               "DAL_InspectRecord_GetPassRate", ParseInspectRecordRateJsonData);
}

DalResult<std::list<InspectRecordInfo>> DAL_PatrolServer::DAL_InspectRecord_GetForDownLoad(int iPlanID, std::string strDate,
                                                                               int iType) {
  return Fetch<std::list<InspectRecordInfo>>(
      "api/InspectRecord/GetrecordRorDownLoad" + PlanDateType(iPlanID, strDate, iType), DalLogStyle::Text,
      "DAL_InspectRecord_GetForDownLoad", ParseInspectRecordJsonData);
}

DalResult<std::map<std::string, InspectRecordGroup>> DAL_PatrolServer::DAL_InspectRecord_GetByDate(std::string strStartDate,
                                                                                       std::string strEndDate) {
  return Fetch<std::map<std::string, InspectRecordGroup>>(
      "api/InspectRecord/GetByDate?strStartDate=" + CommonTools::query_value(strStartDate) +
          "&strEndDate=" + CommonTools::query_value(strEndDate),
      DalLogStyle::Text,
      "DAL_InspectRecord_GetByDate", dal::ReadInspectRecordGroups);
}

DalResult<std::list<RecordAreaInfo>> DAL_PatrolServer::DAL_InspectRecord_GetByIDAndTime(int iPlanID, std::string strTime,
                                                                             int iType) {
  // One copy of the user info is taken, so the token and the user id come from the same snapshot.
  const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
  const std::string query = "?token=" + CommonTools::query_value(user.strToken) + "&userID=" + CommonTools::query_value(user.strUserID) +
                            "&campusId=1&ID=" + std::to_string(iPlanID) + "&strTime=" + CommonTools::query_value(strTime) +
                            "&Type=" + std::to_string(iType);
  // The same parser name serves the download list above; the function-pointer parameter selects
  // the overload that reads into a list of areas.
  return Fetch<std::list<RecordAreaInfo>>("api/InspectRecord/GetByIDAndTime" + query, DalLogStyle::Text,
                                          "DAL_InspectRecord_GetByIDAndTime", ParseInspectRecordJsonData);
}

DalResult<int> DAL_PatrolServer::DAL_InspectRecord_Update(int iID, int iType, int iPlanID, int iPositionID,
                                               std::string strInspectPeopleID, std::string strDate,
                                               std::string strTime, int iState, int iResult, int iAbnormal,
                                               std::string strPhoto, std::string strSound, std::string strReserve) {
  JsonBody body;
  body.DigitText("iID", iID)
      .DigitText("Type", iType)
      .DigitText("iPlanID", iPlanID)
      .DigitText("iPositionID", iPositionID)
      .Text("strInspectPeopleID", strInspectPeopleID)
      .Text("strTime", strTime)
      .Text("strDate", strDate)
      .DigitText("iState", iState)
      .DigitText("iResult", iResult)
      .DigitText("iAbnormal", iAbnormal)
      .Text("strPhoto", strPhoto)
      .Text("strSound", strSound)
      .Text("strReserve", strReserve);
  // The empty audit event makes Write skip the audit entry; the result is the reply read as an
  // integer.
  return Write("api/InspectRecord/Update", body, DalLogStyle::Text, "DAL_InspectRecord_Update", "");
}
