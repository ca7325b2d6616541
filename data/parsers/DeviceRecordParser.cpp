/*
 * Reads device records from a JSON reply, logging failures in the text style. ReadDeviceRecord
 * reads each element of the root, and the record is then appended to the caller's list.
 */
#include "data/parsers/DeviceRecordParser.h"

#include "data/parsers/JsonMembers.h"
#include "data/parsers/ParserRun.h"

namespace {

void ReadDeviceRecord(const Json::Value& element, DeviceRecordInfo& record) {
  const dal::JsonMembers fields(element);
  record.strTime = fields.Text("strTime");
  record.iID = fields.Int("iID");
  record.iType = fields.Int("iType");
  record.strDeviceCode = fields.Text("strDeviceCode");
  record.strInspectPositionDeviceCode = fields.Text("strInspectPositionDeviceCode");
  record.strPeopleCode = fields.Text("strPeopleCode");
  record.strReserve = fields.Text("strReserve");
}

}  // namespace

dal::ParseEnd ParseDeviceRecordJsonData(const char* pData, std::list<DeviceRecordInfo>& listRecord) {
  return dal::RunParser(DalLogStyle::Text, "ParseDeviceRecordJsonData", pData, [&](const Json::Value& root) {
    // The list is only appended to, never cleared, so a list given again keeps its earlier records
    // ahead of these.
    dal::ParseEachElement<DeviceRecordInfo>(
        root, ReadDeviceRecord, [&](DeviceRecordInfo&& record) { listRecord.push_back(std::move(record)); });
  });
}
