/*
 * Reads, adds and updates a plan's exception record. The read puts the plan id and the escaped
 * time into the query string, and the writes send a JSON body through Write with an empty
 * description.
 */
#include "CommonTools/net/QueryValue.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/parsers/ExceptionRecordParser.h"
#include "data/exchange/JsonBody.h"

// Requests name the ids "ID" and "PlanID"; replies call them "iID" and "iPlanID".

DalResult<ExceptionRecordInfo> DAL_PatrolServer::DAL_ExceptionRecord_Get(int iPlanID, std::string strTime) {
  // The plan id is written in decimal by to_string, while the time is escaped by query_value
  // because it is free text.
  return Fetch("api/ExceptionRecord/Get?PlanID=" + std::to_string(iPlanID) + "&Time=" + CommonTools::query_value(strTime),
               DalLogStyle::Text, "DAL_ExceptionRecord_Get", ParseExceptionRecordJsonData);
}

DalResult<int> DAL_PatrolServer::DAL_ExceptionRecord_Add(int iPlanID, std::string strTime, std::string strRemark) {
  JsonBody body;
  // The time and remark keys keep their "str" prefix, unlike the id keys.
  body.Number("PlanID", iPlanID).Text("strTime", strTime).Text("strRemark", strRemark);
  return Write("api/ExceptionRecord/Add", body, DalLogStyle::Text, "DAL_ExceptionRecord_Add", std::string());
}

DalResult<int> DAL_PatrolServer::DAL_ExceptionRecord_Update(int iID, int iPlanID, std::string strTime,
                                                 std::string strRemark) {
  JsonBody body;
  // The update body is the add body with the record's ID in front.
  body.Number("ID", iID).Number("PlanID", iPlanID).Text("strTime", strTime).Text("strRemark", strRemark);
  return Write("api/ExceptionRecord/Update", body, DalLogStyle::Text, "DAL_ExceptionRecord_Update",
               std::string());
}
