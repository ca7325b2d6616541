#include <map>
#include <utility>
#include <vector>

#include "CommonTools/text/TextTime.h"
#include "CommonTools/session/global_singleton.h"
#include "data/access/ConcurrentCalls.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCacheSet.h"
#include "data/access/StartupCaches.h"
#include "data/access/TypeFilter.h"
#include "data/parsers/InspectRouteDeviceParser.h"
#include "data/parsers/InspectRouteParser.h"
#include "data/exchange/JsonBody.h"
#include "data/services/DAL_Digital_Lessmark.h"
#include "data/services/PlatformUsers.h"

namespace {

constexpr int kNoBuilding = -1;

// The building the checkpoint stands in, or -1 when the checkpoint is not in the cache.
int BuildingOfCheckpoint(const StartupCacheSet* loading, int iDeviceID) {
  if (loading != nullptr) {
    const auto found = loading->checkpoints.find(iDeviceID);
    return found == loading->checkpoints.end() ? kNoBuilding : found->second.iAreaID;
  }
  return g_mapInspectPosDevice.Read([iDeviceID](const std::map<int, InspectPosDeviceInfo>& checkpoints) {
    const auto found = checkpoints.find(iDeviceID);
    return found == checkpoints.end() ? kNoBuilding : found->second.iAreaID;
  });
}

RouteAreaInfo AreaOf(const DigiAreaInfo& building) {
  RouteAreaInfo area;
  area.buildingId = building.buildingId;
  area.buildingName = building.buildingName;
  area.flag = building.flag;
  area.buildingType = building.buildingType;
  area.iReserve1 = building.iReserve1;
  area.iReserve2 = building.iReserve2;
  area.floorNumber = building.floorNumber;
  return area;
}

// A link whose building is unknown is still kept, under the checkpoint's area id (or -1
// for a checkpoint that is not cached) with no building data, so no link is lost.
void FileLinks(const std::list<InspectRouteDeviceInfo>& links, const std::map<int, DigiAreaInfo>& buildings,
               const StartupCacheSet* loading, InspectRouteInfo& route) {
  for (const auto& link : links) {
    const int buildingId = BuildingOfCheckpoint(loading, link.iDeviceID);
    RouteAreaInfo area;
    area.buildingId = buildingId;
    const auto building = buildings.find(buildingId);
    if (building != buildings.end()) {
      area = AreaOf(building->second);
      route.iCampusID = building->second.campusId;
    }
    auto slot = route.mapArea.emplace(buildingId, std::move(area)).first;
    slot->second.listDevice.push_back(link);
  }
}

// Each route's two requests are its own; many routes' go over several connections at once.
// The first failure of a route's links, if any: a route shown without the checkpoints it
// has would pass for an empty one.
CommonTools::RequestFailure CompleteRoutes(std::list<InspectRouteInfo>& listRoute,
                                           const std::map<int, DigiAreaInfo>& buildings,
                                           const StartupCacheSet* loading) {
  std::vector<InspectRouteInfo*> routes;
  for (InspectRouteInfo& route : listRoute) routes.push_back(&route);
  std::vector<DalResult<std::list<InspectRouteDeviceInfo>>> links(
      routes.size(), DalResult<std::list<InspectRouteDeviceInfo>>::Found({}));
  dal::RunConcurrently(routes.size(), [&](std::size_t i) {
    routes[i]->strAnnouncerName = GetUserNameByUserID(routes[i]->strAnnouncerID);
    links[i] = DAL_PatrolServer().DAL_InspectRouteDevice_GetByID(routes[i]->iID);
  });
  CommonTools::RequestFailure first;
  for (std::size_t i = 0; i < routes.size(); ++i) {
    if (!links[i].Ok() && !first.Failed()) first = links[i].Failure();
    FileLinks(links[i].Value(), buildings, loading, *routes[i]);
  }
  return first;
}

JsonBody RouteBody(const std::string& strName, int iType, const std::string& strAnnouncerID,
                   const std::string& strReserve) {
  JsonBody body;
  body.Text("strName", strName)
      .Number("iType", iType)
      .Text("AnnouncerIUserID", strAnnouncerID)
      .Text("strReserve", strReserve);
  return body;
}

}  // namespace


// The routes the user may see, each completed with its creator's name (one platform
// request) and its links (one patrol-server request) grouped by the building of their
// checkpoint. The buildings are asked of the digital campus once per reply that is JSON;
// the checkpoints come from the checkpoint cache. How the routes' own reply was read is
// the result's: the completion's requests read replies of their own.
// A completion that failed (the buildings, a route's links) fails the list, which keeps its
// routes.
DalResult<std::list<InspectRouteInfo>> DAL_PatrolServer::DAL_InspectRoute_Get(const StartupCacheSet* loading) {
  CommonTools::RequestFailure completion;
  DalResult<std::list<InspectRouteInfo>> read = FetchResult<std::list<InspectRouteInfo>>(
      "api/InspectRoute/Get", DalLogStyle::Text, "DAL_InspectRoute_Get",
      [&completion, loading](const char* reply, std::list<InspectRouteInfo>& routes) {
        const dal::ParseEnd end = ParseInspectRouteJsonData(reply, routes, dal::TypeVisible);
        if (end == dal::ParseEnd::NotJson) return end;
        DalResult<std::map<int, DigiAreaInfo>> buildings = DAL_Digital_Lessmark().ReadAllBuilding();
        if (!buildings.Ok()) completion = buildings.Failure();
        CommonTools::RequestFailure links = CompleteRoutes(routes, buildings.Value(), loading);
        if (!completion.Failed()) completion = std::move(links);
        return end;
      });
  if (!read.Ok() || !completion.Failed()) return read;
  return DalResult<std::list<InspectRouteInfo>>::Failed(std::move(completion), read.TakeValue());
}

DalResult<int> DAL_PatrolServer::DAL_InspectRoute_Add(std::string strName, int iType) {
  const std::string creator = global_singleton::get_const_instance().m_userInfo.Get().strUserID;
  return Write("api/InspectRoute/Add", RouteBody(strName, iType, creator, CommonTools::now_text()),
               DalLogStyle::Text, "DAL_InspectRoute_Add", "添加路线-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectRoute_Update(int iID, std::string strName, int iType, std::string strAnnouncerID,
                                              std::string strReserve) {
  JsonBody body = RouteBody(strName, iType, strAnnouncerID, strReserve);
  body.DigitText("iID", iID);
  return Write("api/InspectRoute/Update", body, DalLogStyle::Text, "DAL_InspectRoute_Update",
               "更新路线-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectRoute_Delete(int iID) {
  JsonBody body;
  body.Number("iID", iID);
  return Remove("api/InspectRoute/Delete", body, DalLogStyle::Text, "DAL_InspectRoute_Delete");
}

DalResult<std::list<InspectRouteDeviceInfo>> DAL_PatrolServer::DAL_InspectRouteDevice_GetByID(int iRouteID) {
  return Fetch("api/InspectRouteDevice/GetByID?ID=" + std::to_string(iRouteID), DalLogStyle::Text,
               "DAL_InspectRouteDevice_GetByID", ParseInspectRouteDeviceJsonData);
}

DalResult<int> DAL_PatrolServer::DAL_InspectRouteDevice_Add(int iRouteID, int iDeviceID) {
  JsonBody body;
  body.Number("iRouteId", iRouteID).Number("iPositionDeviceID", iDeviceID);
  return Write("api/InspectRouteDevice/Add", body, DalLogStyle::Text, "DAL_InspectRouteDevice_Add", "");
}

DalResult<int> DAL_PatrolServer::DAL_InspectRouteDevice_Delete(int iRouteID) {
  JsonBody body;
  body.Number("iRouteId", iRouteID);
  return Remove("api/InspectRouteDevice/Delete", body, DalLogStyle::Text, "DAL_InspectRouteDevice_Delete");
}
