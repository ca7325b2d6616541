/*
 * Sends the inspection-people calls to the patrol server: the list read and the read by id go
 * through Fetch with their parsers, while add, update and delete send a JSON body through Write or
 * Remove. Add and update share PeopleBody, so both carry the same six members, and update appends
 * the id to them. Each call returns a DalResult, and add and update also pass Write a fixed label
 * joined to the person's name.
 */
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/JsonBody.h"
#include "data/parsers/PeopleParser.h"

namespace {

// Every member is a JSON string, the integers included.
JsonBody PeopleBody(const std::string& strName, const std::string& UserID, int iIdentity, int iGroup,
                    const std::string& strTelephone, const std::string& strReserve) {
  JsonBody body;
  body.DigitText("iGroup", iGroup)
      .Text("strName", strName)
      .Text("UserID", UserID)
      .DigitText("iIdentity", iIdentity)
      .Text("strTelephone", strTelephone)
      .Text("strReserve", strReserve);
  return body;
}

}  // namespace

DalResult<std::list<PeopleInfo>> DAL_PatrolServer::DAL_People_Get() {
  return Fetch("api/InspectPeople/Get", DalLogStyle::Text, "DAL_People_Get", ParsePeopleJsonData);
}

DalResult<PeopleInfo> DAL_PatrolServer::DAL_People_GetByID(int iID) {
  // The id goes into the query as its decimal text, so 7 asks for
  // "api/InspectPeople/GetByID?ID=7".
  return Fetch("api/InspectPeople/GetByID?ID=" + std::to_string(iID), DalLogStyle::Text, "DAL_People_GetByID",
               ParsePeopleGetByIDJsonData);
}

DalResult<int> DAL_PatrolServer::DAL_People_Add(std::string strName, std::string UserID, int iIdentity, int iGroup,
                                     std::string strTelephone, std::string strReserve) {
  return Write("api/InspectPeople/Add", PeopleBody(strName, UserID, iIdentity, iGroup, strTelephone, strReserve),
               DalLogStyle::Text, "DAL_People_Add", "添加人员-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_People_Update(int iID, std::string strName, std::string UserID, int iIdentity,
                                        int iGroup, std::string strTelephone, std::string strReserve) {
  JsonBody body = PeopleBody(strName, UserID, iIdentity, iGroup, strTelephone, strReserve);
  // Added after the shared members and, like the other integers, as text; without it the server
  // would get no record to change.
  body.DigitText("iID", iID);
  return Write("api/InspectPeople/Update", body, DalLogStyle::Text, "DAL_People_Update", "编辑人员-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_People_Delete(std::string strID) {
  JsonBody body;
  // The id arrives already as text, so it goes in through Text unchanged instead of DigitText.
  body.Text("iID", strID);
  return Remove("api/InspectPeople/Delete", body, DalLogStyle::Text, "DAL_People_Delete");
}
