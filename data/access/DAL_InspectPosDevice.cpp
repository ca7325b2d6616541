/*
 * Checkpoint requests of the patrol server: a full list read, a read by area grouped by floor, and
 * add, update and delete. Add and update share one body builder, and update appends the record id
 * to it. Reads hand FetchResult a parsing lambda that decides how the reply becomes records.
 * Writes go through Write, audited with the checkpoint's name; deletes go through Remove.
 */
#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/ReplyNames.h"
#include "data/exchange/JsonBody.h"

namespace {

// Integers go out here as JSON numbers. The school id is read from the session's user info each
// time a body is built, so it follows whoever is logged in at that moment.
JsonBody PosDeviceBody(const std::string& strName, int iAreaID, int ifloor, const std::string& strCameraID,
                       const std::string& strCode, const std::string& strCamName,
                       const std::string& strCamIp, const std::string& strCamAccount,
                       const std::string& strCamPassword, int CamPort, int CamBrand,
                       const std::string& strReserve) {
  JsonBody body;
  body.Text("strName", strName)
      .Number("iAreaID", iAreaID)
      .Number("ifloor", ifloor)
      .Text("strCameraID", strCameraID)
      .Text("strCode", strCode)
      .Text("strCamName", strCamName)
      .Text("strCamIp", strCamIp)
      .Text("strCamAccount", strCamAccount)
      .Text("strCamPassword", strCamPassword)
      .Number("CamPort", CamPort)
      .Number("CamBrand", CamBrand)
      .Text("strReserve", strReserve)
      .Text("strSchoolID", global_singleton::get_const_instance().m_userInfo.Get().strSchoolID);
  return body;
}

}  // namespace

DalResult<std::list<InspectPosDeviceInfo>> DAL_PatrolServer::DAL_InspectPosDevice_Get(const StartupCacheSet* loading) {
  return FetchResult<std::list<InspectPosDeviceInfo>>(
      "api/InspectPositionDevice/Get", DalLogStyle::TextPrefixed, "DAL_InspectPosDevice_Get()",
      [loading](const char* reply, std::list<InspectPosDeviceInfo>& checkpoints) {
        return dal::ReadCheckpointsNamedFrom(loading, reply, checkpoints);
      });
}

DalResult<std::map<int, std::list<InspectPosDeviceInfo>>> DAL_PatrolServer::DAL_InspectPosDevice_GetByAreaID(
    int iAreaID) {
  using Floors = std::map<int, std::list<InspectPosDeviceInfo>>;
  // The area id goes into the query as plain decimal digits. The parse end is returned unchanged,
  // so ReadResult decides the outcome: on Broken, the floors filed so far are kept alongside the
  // failure.
  return FetchResult<Floors>("api/InspectPositionDevice/GetByAreaID?iAreaID=" + std::to_string(iAreaID),
                             DalLogStyle::TextPrefixed, "DAL_InspectPosDevice_GetByAreaID",
                             [](const char* reply, Floors& floors) {
                               std::list<InspectPosDeviceInfo> checkpoints;
                               const dal::ParseEnd end = dal::ReadNamedCheckpoints(reply, checkpoints);
                               // std::map keeps floors in ascending order and operator[] opens a
                               // floor on its first use; within a floor, reply order is kept. For
                               // example, checkpoints a (floor 2), b (floor 1) and c (floor 2)
                               // give {1: [b], 2: [a, c]}.
                               for (auto& device : checkpoints) floors[device.ifloor].push_back(std::move(device));
                               return end;
                             });
}

DalResult<int> DAL_PatrolServer::DAL_InspectPosDevice_Add(std::string strName, int iAreaID, int ifloor,
                                               std::string strCameraID, std::string strCode,
                                               std::string strCamName, std::string strCamIp,
                                               std::string strCamAccount, std::string strCamPassword,
                                               int CamPort, int CamBrand, std::string strReserve) {
  const JsonBody body = PosDeviceBody(strName, iAreaID, ifloor, strCameraID, strCode, strCamName, strCamIp,
                                      strCamAccount, strCamPassword, CamPort, CamBrand, strReserve);
  // Write posts first, then files the audit entry, then reads the reply as the new value.
  return Write("api/InspectPositionDevice/Add", body, DalLogStyle::TextPrefixed, "DAL_InspectPosDevice_Add",
               "添加巡更点设备-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectPosDevice_Update(int iID, std::string strName, int iAreaID, int ifloor,
                                                  std::string strCameraID, std::string strCode,
                                                  std::string strCamName, std::string strCamIp,
                                                  std::string strCamAccount, std::string strCamPassword,
                                                  int CamPort, int CamBrand, std::string strReserve) {
  JsonBody body = PosDeviceBody(strName, iAreaID, ifloor, strCameraID, strCode, strCamName, strCamIp,
                                strCamAccount, strCamPassword, CamPort, CamBrand, strReserve);
  // The record id is appended after the shared members and goes as digit text (a JSON string),
  // while the other integers in the body are JSON numbers.
  body.DigitText("iID", iID);
  return Write("api/InspectPositionDevice/Update", body, DalLogStyle::TextPrefixed,
               "DAL_InspectPosDevice_Update", "编辑巡更点设备-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectPosDevice_Delete(int iID) {
  JsonBody body;
  // Deletes carry no audit event. Here the id goes as a JSON number, while Update sends it as
  // digit text.
  body.Number("iID", iID);
  return Remove("api/InspectPositionDevice/Delete", body, DalLogStyle::TextPrefixed,
                "DAL_InspectPosDevice_Delete");
}
