/*
 * Turns a checkpoint-list reply into InspectPosDeviceInfo records through RunParser and
 * ParseEachElement, appending each to the caller's list in reply order. The non-const root lets
 * each array element be released once read. Each record carries the checkpoint's area, floor and
 * code, together with its camera's connection fields.
 */
#include "data/parsers/InspectPosDeviceParser.h"

#include "data/parsers/JsonMembers.h"
#include "data/parsers/ParserRun.h"

namespace {

// One JsonMembers walk, then one short lookup per field; missing members read as 0 or as empty
// text.
void ReadPosDevice(const Json::Value& element, InspectPosDeviceInfo& device) {
  const dal::JsonMembers fields(element);
  device.iID = fields.Int("iID");
  device.strName = fields.Text("strName");
  device.iAreaID = fields.Int("iAreaID");
  device.ifloor = fields.Int("ifloor");
  device.strCode = fields.Text("strCode");
  device.strCameraID = fields.Text("strCameraID");
  device.strCamName = fields.Text("strCamName");
  device.strCamIp = fields.Text("strCamIp");
  device.strCamAccount = fields.Text("strCamAccount");
  device.strCamPassword = fields.Text("strCamPassword");
  device.CamPort = fields.Int("CamPort");
  device.CamBrand = fields.Int("CamBrand");
  device.strReserve = fields.Text("strReserve");
}

}  // namespace

dal::ParseEnd ParseInspectPosDeviceJsonData(const char* pData, std::list<InspectPosDeviceInfo>& listPosDevice) {
  return dal::RunParser(DalLogStyle::TextPrefixed, "ParseInspectPosDeviceJsonData", pData,
                 [&](Json::Value& root) {
                   dal::ParseEachElement<InspectPosDeviceInfo>(
                       root, ReadPosDevice,
                       [&](InspectPosDeviceInfo&& device) { listPosDevice.push_back(std::move(device)); });
                 });
}
