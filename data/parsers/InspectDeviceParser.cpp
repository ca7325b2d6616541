/*
 * Turns a device-list reply into InspectDeviceInfo records: RunParser reads and checks the text,
 * ParseEachElement walks the root's elements, ReadDevice fills one record per element, and the
 * keep lambda appends it to the caller's list. The root is passed as a non-const reference, so
 * each array element is released once its record is read.
 */
#include "data/parsers/InspectDeviceParser.h"

#include "data/parsers/JsonMembers.h"
#include "data/parsers/ParserRun.h"

namespace {

// Gathers the element's members in one walk through JsonMembers, so each field is then a short
// scan. A missing member reads as 0 or as empty text.
void ReadDevice(const Json::Value& element, InspectDeviceInfo& device) {
  const dal::JsonMembers fields(element);
  device.iID = fields.Int("iID");
  device.strName = fields.Text("strName");
  device.strCode = fields.Text("strCode");
  device.strReserve = fields.Text("strReserve");
  device.iPeopleID = fields.Int("iPeopleID");
  device.strTelephone = fields.Text("strTelephone");
  device.iVoiceStatus = fields.Int("iVoiceStatus");
  device.iVoice = fields.Int("iVoice");
  device.iNotifyWay = fields.Int("iNotifyWay");
  device.iFingerprintStatus = fields.Int("iFingerprintStatus");
  device.ServerType = fields.Int("ServerType");
  device.Serveraddr = fields.Text("Serveraddr");
}

}  // namespace

dal::ParseEnd ParseInspectDeviceJsonData(const char* pData, std::list<InspectDeviceInfo>& listDevice) {
  return dal::RunParser(DalLogStyle::TextPrefixed, "ParseInspectDeviceJsonData", pData, [&](Json::Value& root) {
    dal::ParseEachElement<InspectDeviceInfo>(root, ReadDevice,
                                             [&](InspectDeviceInfo&& device) { listDevice.push_back(std::move(device)); });
  });
}
