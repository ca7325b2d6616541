/*
 * Uploads and lists device records. An accepted upload triggers a second write of the same fields
 * to the inspect record endpoint, with the reader's compact time rewritten into date and time
 * form. Both writes build their body through DeviceRecordBody, so they send identical field names.
 */
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalExchange.h"
#include "data/access/ReplyNames.h"
#include "data/exchange/JsonBody.h"

namespace {

// Twelve is the length of YYMMDDhhmmss, two digits each for six parts.
constexpr std::size_t kReaderTimeLength = 12;

JsonBody DeviceRecordBody(int iType, const std::string& strDeviceCode, const std::string& strPeopleCode,
                          const std::string& strInspectPositionDeviceCode, const std::string& strTime,
                          const std::string& strReserve) {
  JsonBody body;
  body.Number("iType", iType)
      .Text("strDeviceCode", strDeviceCode)
      .Text("strPeopleCode", strPeopleCode)
      .Text("strTime", strTime)
      .Text("strInspectPositionDeviceCode", strInspectPositionDeviceCode)
      .Text("strReserve", strReserve);
  return body;
}

// "YYMMDDhhmmss" -> "20YY-MM-DD&hh:mm:ss". A shorter text has no pieces to take and goes on
// unchanged.
std::string PatrolRecordTime(const std::string& readerTime) {
  // A text longer than twelve characters keeps only its first twelve, because the pieces stop at
  // offset 10.
  if (readerTime.size() < kReaderTimeLength) return readerTime;
  const auto piece = [&](std::size_t at) { return readerTime.substr(at, 2); };
  // For example, "240315083005" becomes "2024-03-15&08:30:05".
  return "20" + piece(0) + "-" + piece(2) + "-" + piece(4) + "&" + piece(6) + ":" + piece(8) + ":" + piece(10);
}

}  // namespace

DalResult<std::list<DeviceRecordInfo>> DAL_PatrolServer::DAL_DeviceRecord_Get() {
  // The records are read by dal::ReadNamedDeviceRecords.
  return Fetch("api/DeviceRecord/Get", DalLogStyle::Text, "DAL_DeviceRecord_Get", dal::ReadNamedDeviceRecords);
}

DalResult<int> DAL_PatrolServer::DAL_DeviceRecord_Add(int iType, std::string strDeviceCode, std::string strPeopleCode,
                                           std::string strInspectPositionDeviceCode, std::string strTime,
                                           std::string strReserve) {
  const JsonBody body =
      DeviceRecordBody(iType, strDeviceCode, strPeopleCode, strInspectPositionDeviceCode, strTime, strReserve);
  CommonTools::HttpReply reply = Post("api/DeviceRecord/Add", body, DalLogStyle::Text, "DAL_DeviceRecord_Add");
  // A failed upload returns its failure without writing the inspect record.
  if (reply.failure.Failed()) return DalResult<int>::Failed(std::move(reply.failure));
  // The patrol record is the server's business once the upload is accepted: its own
  // failure is logged by the exchange and does not undo the upload.
  (void)DAL_Record_Add(iType, strDeviceCode, strPeopleCode, strInspectPositionDeviceCode, PatrolRecordTime(strTime),
                 strReserve);
  // The returned value is the upload's reply body as an int; the result of DAL_Record_Add plays no
  // part in it.
  return DalResult<int>::Found(dal::ReplyToInt(reply.body));
}

DalResult<int> DAL_PatrolServer::DAL_Record_Add(int iType, std::string strDeviceCode, std::string strPeopleCode,
                                     std::string strInspectPositionDeviceCode, std::string strTime,
                                     std::string strReserve) {
  const JsonBody body =
      DeviceRecordBody(iType, strDeviceCode, strPeopleCode, strInspectPositionDeviceCode, strTime, strReserve);
  // Called directly, this sends strTime exactly as given; only DAL_DeviceRecord_Add converts the
  // reader's time first.
  return Write("api/InspectRecord/InspectRecordAdd", body, DalLogStyle::Text, "DAL_Record_Add", std::string());
}
