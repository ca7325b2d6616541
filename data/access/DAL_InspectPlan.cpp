#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CommonTools/net/QueryValue.h"
#include "data/access/ConcurrentCalls.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCacheSet.h"
#include "data/access/StartupCaches.h"
#include "data/access/TypeFilter.h"
#include "data/exchange/DalExchange.h"
#include "data/parsers/InspectPlanParser.h"
#include "data/exchange/JsonBody.h"
#include "data/services/PlatformUsers.h"

namespace {

const char kNone[] = "--";

// The people list fetched beside the plans at start-up answers for every person it
// holds; elsewhere nothing is held that a page could not be changing meanwhile.
bool FromPeopleList(const StartupCacheSet* loading, int id, PlanPeopleInfo& person) {
  if (loading == nullptr) return false;
  const auto found = loading->people.find(id);
  if (found == loading->people.end()) return false;
  person = PlanPeopleInfo{found->second.iID, found->second.strName};
  return true;
}

std::string RouteName(const StartupCacheSet* loading, int iRouteID) {
  const auto nameIn = [iRouteID](const std::map<int, InspectRouteInfo>& routes) {
    const auto route = routes.find(iRouteID);
    return route == routes.end() ? kNone : route->second.strName;
  };
  if (loading != nullptr) return nameIn(loading->routes);
  return g_mapInspectRoute.Read(nameIn);
}

// Every distinct person and creator of one reply is asked for once, over several
// connections at once (a person the people list answers for is not asked); the answers
// serve every plan that names them and go with the reply. Each plan's people come from
// the parser by id alone.
// The first failure of a person's read, if any: a plan shown without the people it has
// would pass for one nobody patrols.
CommonTools::RequestFailure CompletePlans(std::list<InspectPlanInfo>& listPlan,
                                           const StartupCacheSet* loading) {
  std::map<int, PlanPeopleInfo> people;
  std::map<std::string, std::string> creators;
  for (const InspectPlanInfo& plan : listPlan) {
    for (const PlanPeopleInfo& person : plan.listPeople) people.emplace(person.iID, PlanPeopleInfo{});
    creators.emplace(plan.strAnnouncerID, std::string());
  }
  std::vector<std::pair<const int, PlanPeopleInfo>*> personSlots;
  for (auto& entry : people) {
    if (!FromPeopleList(loading, entry.first, entry.second)) personSlots.push_back(&entry);
  }
  std::vector<std::pair<const std::string, std::string>*> creatorSlots;
  for (auto& entry : creators) creatorSlots.push_back(&entry);
  std::vector<CommonTools::RequestFailure> failures(personSlots.size());
  dal::RunConcurrently(personSlots.size() + creatorSlots.size(), [&](std::size_t i) {
    if (i < personSlots.size()) {
      DalResult<PeopleInfo> read = DAL_PatrolServer().DAL_People_GetByID(personSlots[i]->first);
      if (!read.Ok()) {
        failures[i] = read.Failure();
        return;
      }
      const PeopleInfo person = read.TakeValue();
      personSlots[i]->second = PlanPeopleInfo{person.iID, person.strName};
      return;
    }
    auto& creator = *creatorSlots[i - personSlots.size()];
    creator.second = GetUserNameByUserID(creator.first);
  });
  for (InspectPlanInfo& plan : listPlan) {
    for (PlanPeopleInfo& person : plan.listPeople) person = people[person.iID];
    plan.strAnnouncerName = creators[plan.strAnnouncerID];
    plan.strRouteName = RouteName(loading, plan.iRouteID);
  }
  for (CommonTools::RequestFailure& failure : failures) {
    if (failure.Failed()) return std::move(failure);
  }
  return CommonTools::RequestFailure();
}

// Every member is a JSON string, the integers included.
JsonBody PlanBody(const std::string& strName, int iRouteID, const std::string& strAnnouncerID, int iEquipmentID,
                  int iType, const std::string& strDate, const std::string& strTime, const std::string& strPeople,
                  const std::string& strWeek, const std::string& strRemark, const std::string& strReserve) {
  JsonBody body;
  body.Text("strName", strName)
      .DigitText("iRouteID", iRouteID)
      .Text("AnnouncerIUserID", strAnnouncerID)
      .DigitText("iEquipmentID", iEquipmentID)
      .DigitText("iType", iType)
      .Text("strDate", strDate)
      .Text("strTime", strTime)
      .Text("Inspectpeople", strPeople)
      .Text("strWeek", strWeek)
      .Text("strRemark", strRemark)
      .Text("strReserve", strReserve);
  return body;
}

}  // namespace

// The plans the user may see, each completed with its people (a patrol-server request per
// distinct person id of the reply, unless the set being loaded holds that person in its
// people list), its creator's name (a platform request per distinct
// creator of the reply) and its route's name from the route cache (or the set being
// loaded). Those requests go over several connections at once; nothing of their answers
// is kept after the reply. How the plans' own reply was read is the result's: the
// completion's requests read replies of their own.
// A person whose read failed fails the list, which keeps its plans.
DalResult<std::list<InspectPlanInfo>> DAL_PatrolServer::DAL_InspectPlan_Get(const StartupCacheSet* loading) {
  CommonTools::RequestFailure completion;
  DalResult<std::list<InspectPlanInfo>> read = FetchResult<std::list<InspectPlanInfo>>(
      "api/InspectPlan/Get", DalLogStyle::Text, "DAL_InspectPlan_Get",
      [&completion, loading](const char* reply, std::list<InspectPlanInfo>& plans) {
        const dal::ParseEnd end = ParseInspectPlanJsonData(reply, plans, dal::TypeVisible);
        if (end == dal::ParseEnd::NotJson) return end;
        completion = CompletePlans(plans, loading);
        return end;
      });
  if (!read.Ok() || !completion.Failed()) return read;
  return DalResult<std::list<InspectPlanInfo>>::Failed(std::move(completion), read.TakeValue());
}

DalResult<int> DAL_PatrolServer::DAL_InspectPlan_Add(std::string strName, int iRouteID, std::string strAnnouncerID,
                                          int iEquipmentID, int iType, std::string strDate, std::string strTime,
                                          std::string strPeople, std::string strWeek, std::string strRemark,
                                          std::string strReserve) {
  return Write("api/InspectPlan/Add",
               PlanBody(strName, iRouteID, strAnnouncerID, iEquipmentID, iType, strDate, strTime, strPeople, strWeek,
                        strRemark, strReserve),
               DalLogStyle::Text, "DAL_InspectPlan_Add", "添加巡更计划-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectPlan_Update(int iID, std::string strName, int iRouteID, std::string strAnnouncerID,
                                             int iEquipmentID, int iType, std::string strDate, std::string strTime,
                                             std::string strPeople, std::string strWeek, std::string strRemark,
                                             std::string strReserve) {
  JsonBody body = PlanBody(strName, iRouteID, strAnnouncerID, iEquipmentID, iType, strDate, strTime, strPeople,
                           strWeek, strRemark, strReserve);
  body.DigitText("iID", iID);
  return Write("api/InspectPlan/Update", body, DalLogStyle::Text, "DAL_InspectPlan_Update",
               "编辑巡更计划-" + strName);
}

DalResult<int> DAL_PatrolServer::DAL_InspectPlan_Delete(int iID) {
  JsonBody body;
  body.Number("iID", iID);
  return Remove("api/InspectPlan/Delete", body, DalLogStyle::Text, "DAL_InspectPlan_Delete");
}

int DAL_PatrolServer::DAL_InspectPlan_DateTest(std::string strSDate, std::string strEDate, std::string strWeek1,
                                               std::string strWeek2) {
  std::string reply;
  const std::string query = "?strSDate=" + CommonTools::query_value(strSDate) + "&strEDate=" + CommonTools::query_value(strEDate) +
                            "&strWeek1=" + CommonTools::query_value(strWeek1) + "&strWeek2=" + CommonTools::query_value(strWeek2);
  if (!Get("api/InspectPlan/DateTest" + query, DalLogStyle::Text, "DAL_InspectPlan_DateTest", reply)) return 0;
  return dal::ReplyToInt(reply);
}
