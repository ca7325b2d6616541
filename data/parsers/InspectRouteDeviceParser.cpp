/*
 * Reads one route's checkpoint links into InspectRouteDeviceInfo records, appended in reply order.
 * Each link carries the device's name and code and its camera's connection fields. A refused reply
 * goes to the text log, and a library error to the asynchronous logger.
 */
#include "data/parsers/InspectRouteDeviceParser.h"

#include "data/parsers/ParserRun.h"

namespace {

// Each field is its own lookup; a missing member reads as 0 or as empty text.
void ReadLink(const Json::Value& element, InspectRouteDeviceInfo& link) {
  link.iID = dal::ReadInt(element, "iID");
  link.iDeviceID = dal::ReadInt(element, "iDeviceID");
  link.strDeviceName = dal::ReadText(element, "strDeviceName");
  link.strCode = dal::ReadText(element, "strCode");
  link.CamID = dal::ReadText(element, "CamID");
  link.CamName = dal::ReadText(element, "CamName");
  link.CamIp = dal::ReadText(element, "CamIp");
  link.CamAccount = dal::ReadText(element, "CamAccount");
  link.CamPassword = dal::ReadText(element, "CamPassword");
  link.CamPort = dal::ReadInt(element, "CamPort");
  link.CamBrand = dal::ReadInt(element, "CamBrand");
}

}  // namespace

dal::ParseEnd ParseInspectRouteDeviceJsonData(const char* pData, std::list<InspectRouteDeviceInfo>& listDevice) {
  return dal::RunParser(DalLogStyle::Text, DalLogStyle::AsyncRead, "ParseInspectRouteDeviceJsonData", pData,
                 [&](const Json::Value& root) {
    dal::ParseEachElement<InspectRouteDeviceInfo>(
        root, ReadLink, [&](InspectRouteDeviceInfo&& link) { listDevice.push_back(std::move(link)); });
  });
}
