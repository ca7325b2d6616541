// The patrol server's list and record replies, each through the parser its read uses.
// Parsers that ask the server for related records find no server address and go on.
#include <list>
#include <map>
#include <string>

#include "data/parsers/AuthorityParser.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/InspectRecordGroups.h"
#include "data/access/ReplyNames.h"
#include "data/exchange/DalExchange.h"
#include "data/access/StartupCaches.h"
#include "data/parsers/ExceptionRecordParser.h"
#include "data/parsers/InspectDeviceParser.h"
#include "data/parsers/InspectPlanParser.h"
#include "data/parsers/InspectRecordParser.h"
#include "data/parsers/InspectRouteDeviceParser.h"
#include "data/parsers/InspectRouteParser.h"
#include "data/parsers/PeopleParser.h"
#include "data/parsers/SystemLogParser.h"
#include "tests/fuzz/FuzzQuiet.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// The reply as the transport hands it on: a NUL-terminated text.
template <class Result>
int ParseInto(const uint8_t* data, size_t size, dal::ParseEnd (*parse)(const char*, Result&)) {
  QuietDataLog();
  const std::string reply(reinterpret_cast<const char*>(data), size);
  Result result;
  parse(reply.c_str(), result);
  return 0;
}

// Without a cached plan the run grouping files nothing and the single record stays
// unnamed: plan 12, with two windows (one across midnight) and two people, gives both
// parsers a plan to read against.
void CachePatrolPlan() {
  static const bool cached = [] {
    InspectPlanInfo plan;
    plan.iID = 12;
    plan.strName = "night";
    plan.iType = 3;
    plan.listTime = {PlanTimeSpan{8, 0, 9, 30, "08:00", "09:30"}, PlanTimeSpan{23, 0, 1, 0, "23:00", "01:00"}};
    plan.listPeople = {PlanPeopleInfo{4, "a"}, PlanPeopleInfo{5, "b"}};
    g_mapInspectPlan.Put(12, plan);
    return true;
  }();
  (void)cached;
}

}  // namespace

int FuzzPlans(const uint8_t* data, size_t size) {
  return ParseInto<std::list<InspectPlanInfo>>(
      data, size, [](const char* reply, std::list<InspectPlanInfo>& plans) { return ParseInspectPlanJsonData(reply, plans); });
}

int FuzzRoutes(const uint8_t* data, size_t size) {
  return ParseInto<std::list<InspectRouteInfo>>(
      data, size, [](const char* reply, std::list<InspectRouteInfo>& routes) { return ParseInspectRouteJsonData(reply, routes); });
}

int FuzzRouteCheckpoints(const uint8_t* data, size_t size) {
  return ParseInto(data, size, ParseInspectRouteDeviceJsonData);
}

int FuzzCheckpoints(const uint8_t* data, size_t size) {
  return ParseInto(data, size, dal::ReadNamedCheckpoints);
}

int FuzzReaders(const uint8_t* data, size_t size) {
  QuietDataLog();
  const std::string reply(reinterpret_cast<const char*>(data), size);
  std::list<InspectDeviceInfo> readers;
  ParseInspectDeviceJsonData(reply.c_str(), readers);
  return 0;
}

int FuzzFingerprints(const uint8_t* data, size_t size) { return ParseInto(data, size, dal::ReadNamedFingerprints); }

int FuzzRights(const uint8_t* data, size_t size) {
  ParseInto(data, size, ParseAuthority);
  ParseInto(data, size, ParseAuthoritybyID);
  const std::string reply(reinterpret_cast<const char*>(data), size);
  AuthorityInfo info;
  ReadAuthorityReply(reply.c_str(), info);
  return 0;
}

int FuzzAuditLog(const uint8_t* data, size_t size) { return ParseInto(data, size, ParseSystemLogJsonData); }

int FuzzDeviceRecords(const uint8_t* data, size_t size) { return ParseInto(data, size, dal::ReadNamedDeviceRecords); }

int FuzzPeople(const uint8_t* data, size_t size) { return ParseInto(data, size, ParsePeopleJsonData); }

// The four forms of a patrol-record reply: one record, a run's areas, the runs grouped
// into their plan's windows, and the pass-rate buckets.
int FuzzRecordForms(const uint8_t* data, size_t size) {
  CachePatrolPlan();
  ParseInto<InspectRecordInfo>(data, size, dal::ReadNamedInspectRecord);
  ParseInto<std::list<RecordAreaInfo>>(data, size, ParseInspectRecordJsonData);
  ParseInto<std::map<std::string, InspectRecordGroup>>(data, size, dal::ReadInspectRecordGroups);
  ParseInto(data, size, ParseInspectRecordRateJsonData);
  return 0;
}

int FuzzWriteReply(const uint8_t* data, size_t size) {
  dal::ReplyToInt(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

int FuzzExceptionRecord(const uint8_t* data, size_t size) {
  return ParseInto(data, size, ParseExceptionRecordJsonData);
}

}  // namespace fuzz
