/*
 * Parses replies with their parsers, then fills in the names the replies lack. Checkpoints and
 * fingerprints take their building or person from the loading set when one is given, and otherwise
 * from the shared caches through their Read calls. Device records are named through one
 * DeviceRecordNames, and a single patrol record takes its plan's name and people. Each reader
 * parses into a local list and splices it onto the caller's, leaving earlier entries as they were,
 * and returns the parser's ParseEnd.
 */
#include "data/access/ReplyNames.h"

#include <map>
#include <string>
#include <utility>

#include "data/access/DeviceRecordNames.h"
#include "data/access/StartupCacheSet.h"
#include "data/access/StartupCaches.h"
#include "data/parsers/DeviceRecordParser.h"
#include "data/parsers/FingerprintParser.h"
#include "data/parsers/InspectPosDeviceParser.h"
#include "data/parsers/InspectRecordParser.h"

namespace {

std::string BuildingName(const StartupCacheSet* loading, int iAreaID) {
  const auto nameIn = [iAreaID](const std::map<int, DigiAreaInfo>& buildings) {
    const auto building = buildings.find(iAreaID);
    // Lookup uses find, so an unknown building id yields an empty name and adds no entry.
    return building == buildings.end() ? std::string() : building->second.buildingName;
  };
  // The set being loaded is read directly, with no Read call around it.
  if (loading != nullptr) return nameIn(loading->buildings);
  return g_mapDigiArea.Read(nameIn);
}

std::string PeopleName(const StartupCacheSet* loading, int iPeopleID) {
  const auto nameIn = [iPeopleID](const std::map<int, PeopleInfo>& people) {
    const auto person = people.find(iPeopleID);
    // An unknown person id yields an empty name and leaves the map unchanged.
    return person == people.end() ? std::string() : person->second.strName;
  };
  if (loading != nullptr) return nameIn(loading->people);
  return g_mapPeople.Read(nameIn);
}

// Copies what the record shows of its plan out under the cache's lock.
void NameFromPlan(InspectRecordInfo& record) {
  g_mapInspectPlan.Read([&record](const std::map<int, InspectPlanInfo>& plans) {
    const auto plan = plans.find(record.iPlanID);
    // An uncached plan leaves the record's plan name and people names as the parser left them.
    if (plan == plans.end()) return;
    record.strPlanName = plan->second.strName;
    for (const auto& person : plan->second.listPeople) {
      // The comma goes only between names, so the people "A" and "B" give "A,B".
      if (!record.strPeopleNames.empty()) record.strPeopleNames += ",";
      record.strPeopleNames += person.strName;
    }
  });
}

}  // namespace

namespace dal {

ParseEnd ReadNamedCheckpoints(const char* pData, std::list<InspectPosDeviceInfo>& listPosDevice) {
  return ReadCheckpointsNamedFrom(nullptr, pData, listPosDevice);
}

ParseEnd ReadCheckpointsNamedFrom(const StartupCacheSet* loading, const char* pData,
                                  std::list<InspectPosDeviceInfo>& listPosDevice) {
  std::list<InspectPosDeviceInfo> read;
  // Naming runs even when the parse ends early, so records read before a broken one still get
  // their buildings.
  const ParseEnd end = ParseInspectPosDeviceJsonData(pData, read);
  for (InspectPosDeviceInfo& device : read) device.strAreaName = BuildingName(loading, device.iAreaID);
  // splice moves the nodes without copying them, appending after whatever the caller's list
  // already held.
  listPosDevice.splice(listPosDevice.end(), read);
  return end;
}

ParseEnd ReadNamedFingerprints(const char* pData, std::list<FingerprintInfo>& listFingerprint) {
  return ReadFingerprintsNamedFrom(nullptr, pData, listFingerprint);
}

ParseEnd ReadFingerprintsNamedFrom(const StartupCacheSet* loading, const char* pData,
                                   std::list<FingerprintInfo>& listFingerprint) {
  std::list<FingerprintInfo> read;
  const ParseEnd end = ParseFingerprintJsonData(pData, read);
  for (FingerprintInfo& fingerprint : read) fingerprint.strPeopleName = PeopleName(loading, fingerprint.iPeopleID);
  listFingerprint.splice(listFingerprint.end(), read);
  return end;
}

ParseEnd ReadNamedDeviceRecords(const char* pData, std::list<DeviceRecordInfo>& listRecord) {
  std::list<DeviceRecordInfo> read;
  const ParseEnd end = ParseDeviceRecordJsonData(pData, read);
  if (read.empty()) return end;  // only a reply with records pays for the names
  // Built once for the whole reply, copying both caches once rather than once per record.
  const DeviceRecordNames names;
  for (DeviceRecordInfo& record : read) names.Resolve(record);
  listRecord.splice(listRecord.end(), read);
  return end;
}

ParseEnd ReadNamedInspectRecord(const char* pData, InspectRecordInfo& record) {
  const ParseEnd end = ParseInspectRecordJsonData(pData, record);
  // Only a record that was read whole is named from its plan; any other ending leaves its plan
  // fields empty.
  if (end == ParseEnd::Read) NameFromPlan(record);
  return end;
}

}  // namespace dal
