/*
 * Reads a route-list reply into InspectRouteInfo records. It walks the root by index and appends
 * only the routes that the optional type filter accepts. Refusals go to the text log, and library
 * errors to the asynchronous logger.
 */
#include "data/parsers/InspectRouteParser.h"

#include <utility>

#include "data/parsers/ParserRun.h"

namespace {

void ReadRoutes(const Json::Value& root, const std::function<bool(int)>& typeShown,
                std::list<InspectRouteInfo>& listRoute) {
  const Json::ArrayIndex count = root.size();
  for (Json::ArrayIndex i = 0; i < count; ++i) {
    const Json::Value& element = root[i];
    InspectRouteInfo route;
    route.iID = dal::ReadInt(element, "iID");
    route.strName = dal::ReadText(element, "strName");
    route.iType = dal::ReadInt(element, "iType");
    // The reply's "iAnnouncerID" is read as text, so a numeric id arrives as its decimal string.
    route.strAnnouncerID = dal::ReadText(element, "iAnnouncerID");
    route.strReserve = dal::ReadText(element, "strReserve");
    // The filter runs after every field is read; an empty std::function accepts every route.
    if (typeShown && !typeShown(route.iType)) continue;
    listRoute.push_back(std::move(route));
  }
}

}  // namespace

dal::ParseEnd ParseInspectRouteJsonData(const char* pData, std::list<InspectRouteInfo>& listRoute,
                                        const std::function<bool(int iType)>& typeShown) {
  return dal::RunParser(DalLogStyle::Text, DalLogStyle::AsyncRead, "ParseInspectRouteJsonData", pData,
                        [&](const Json::Value& root) { ReadRoutes(root, typeShown, listRoute); });
}
