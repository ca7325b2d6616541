/*
 * Lists, adds, updates and deletes patrol readers and their fingerprints. A listing fetches the
 * readers first, then the fingerprints of each reader by its iID, passing the startup cache along.
 * Add and update share one body from DeviceBody, which also sends the current user's school id.
 * The deletes send only the id through Remove. Add and update pass a description naming the
 * reader, where the other writes pass an empty one.
 */
#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/ReplyNames.h"
#include "data/exchange/JsonBody.h"
#include "data/parsers/InspectDeviceParser.h"

namespace {

// strReserve is sent twice, under "time" and under "strReserve". The four status and notify flags
// use DigitText, while the people id and server type use Number. The school id is read from the
// session's user info on every call.
JsonBody DeviceBody(const std::string& strName, const std::string& strCode, const std::string& strReserve,
                    int iPeopleID, const std::string& strTelephone, int iVoiceStatus, int iVoice,
                    int iNotifyWay, int iFingerprintStatus, int ServerType, const std::string& Serveraddr) {
  JsonBody body;
  body.Text("strName", strName)
      .Text("strCode", strCode)
      .Text("time", strReserve)
      .Number("iPeopleID", iPeopleID)
      .Text("strTelephone", strTelephone)
      .DigitText("iVoiceStatus", iVoiceStatus)
      .DigitText("iVoice", iVoice)
      .DigitText("iNotifyWay", iNotifyWay)
      .DigitText("iFingerprintStatus", iFingerprintStatus)
      .Number("ServerType", ServerType)
      .Text("Serveraddr", Serveraddr)
      .Text("strReserve", strReserve)
      .Text("strSchoolID", global_singleton::get_const_instance().m_userInfo.Get().strSchoolID);
  return body;
}

}  // namespace

// The fingerprints are asked reader by reader once the whole list is read, so that a
// reply that breaks halfway sends nothing for the readers after the break.
DalResult<std::list<InspectDeviceInfo>> DAL_PatrolServer::DAL_InspectDevice_Get(const StartupCacheSet* loading) {
  DalResult<std::list<InspectDeviceInfo>> readers = Fetch(
      "api/InspectDevice/Get", DalLogStyle::TextPrefixed, "DAL_InspectDevice_Get()", ParseInspectDeviceJsonData);
  // The early return happens only when the fetch failed and parsed nothing. A partial list from a
  // failed reply still goes on to fetch fingerprints for the readers it holds.
  if (!readers.Ok() && readers.Value().empty()) return readers;
  std::list<InspectDeviceInfo> listed = readers.TakeValue();
  // A reader whose fingerprints could not be read fails the list: it would show a count
  // of none.
  CommonTools::RequestFailure failure = readers.Failure();
  for (InspectDeviceInfo& reader : listed) {
    DalResult<std::list<FingerprintInfo>> fingerprints = DAL_Fingerprint_GetByPeopleID(reader.iID, loading);
    // Only the first failure is kept, and a failed list fetch takes precedence over any
    // fingerprint failure.
    if (!fingerprints.Ok() && !failure.Failed()) failure = fingerprints.Failure();
    // A reader whose fingerprint read failed keeps its listFingerprint untouched.
    if (fingerprints.Ok()) reader.listFingerprint = fingerprints.TakeValue();
  }
  // The failure carries the whole list, so callers still get every reader along with the
  // fingerprints that did load.
  if (failure.Failed()) return DalResult<std::list<InspectDeviceInfo>>::Failed(std::move(failure), std::move(listed));
  return DalResult<std::list<InspectDeviceInfo>>::Found(std::move(listed));
}

DalResult<int> DAL_PatrolServer::DAL_InspectDevice_Add(std::string strName, std::string strCode, std::string strReserve,
                                            int iPeopleID, std::string strTelephone, int iVoiceStatus,
                                            int iVoice, int iNotifyWay, int iFingerprintStatus, int ServerType,
                                            std::string Serveraddr) {
  const JsonBody body = DeviceBody(strName, strCode, strReserve, iPeopleID, strTelephone, iVoiceStatus, iVoice,
                                   iNotifyWay, iFingerprintStatus, ServerType, Serveraddr);
  return Write("api/InspectDevice/Add", body, DalLogStyle::TextPrefixed, "DAL_InspectDevice_Add",
               "添加巡更器-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectDevice_Update(int iID, std::string strName, std::string strCode,
                                               std::string strReserve, int iPeopleID, std::string strTelephone,
                                               int iVoiceStatus, int iVoice, int iNotifyWay,
                                               int iFingerprintStatus, int ServerType, std::string Serveraddr) {
  JsonBody body = DeviceBody(strName, strCode, strReserve, iPeopleID, strTelephone, iVoiceStatus, iVoice,
                             iNotifyWay, iFingerprintStatus, ServerType, Serveraddr);
  // The update body is the add body plus iID, sent with DigitText, whereas the delete sends iID
  // with Number.
  body.DigitText("iID", iID);
  return Write("api/InspectDevice/Update", body, DalLogStyle::TextPrefixed, "DAL_InspectDevice_Update",
               "更新巡更器-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectDevice_Delete(int iID) {
  JsonBody body;
  body.Number("iID", iID);
  return Remove("api/InspectDevice/Delete", body, DalLogStyle::TextPrefixed, "DAL_InspectDevice_Delete");
}

DalResult<std::list<FingerprintInfo>> DAL_PatrolServer::DAL_Fingerprint_GetByPeopleID(int iDeviceID,
                                                                                      const StartupCacheSet* loading) {
  // The query asks by device id, which DAL_InspectDevice_Get fills from each reader's iID. A
  // lambda is used so the reader also receives the loading cache pointer.
  return FetchResult<std::list<FingerprintInfo>>(
      "api/Fingerprint/GetbyDeviceID?ID=" + std::to_string(iDeviceID), DalLogStyle::TextPrefixed,
      "DAL_Fingerprint_GetByPeopleID", [loading](const char* reply, std::list<FingerprintInfo>& fingerprints) {
        return dal::ReadFingerprintsNamedFrom(loading, reply, fingerprints);
      });
}

DalResult<int> DAL_PatrolServer::DAL_Fingerprint_Add(int iDeviceID, int iPeopleID, std::string strCode) {
  JsonBody body;
  // Both ids go through DigitText here, while the fingerprint delete sends its iID with Number.
  body.DigitText("iDeviceID", iDeviceID).DigitText("iPeopleID", iPeopleID).Text("strCode", strCode);
  return Write("api/Fingerprint/Add", body, DalLogStyle::TextPrefixed, "DAL_Fingerprint_Add", std::string());
}

DalResult<int> DAL_PatrolServer::DAL_Fingerprint_Delete(int iID) {
  JsonBody body;
  body.Number("iID", iID);
  return Remove("api/Fingerprint/Delete", body, DalLogStyle::TextPrefixed, "DAL_Fingerprint_Delete");
}
