#pragma once
// The digital-campus service (sub-system "E01"): the school's campuses and buildings with
// their cameras. Read once by the start-up load, and by the route parser for its own
// grouping; nothing here edits the campus map.
#include <map>
#include <string>

#include "CommonTools/net/RequestFailure.h"
#include "data/exchange/DalResult.h"
#include "data/parsers/ParseEnd.h"
#include "data/records/CampusInfo.h"
#include "data/records/DigiAreaInfo.h"

class DAL_Digital_Lessmark {
 public:
  // Keyed by building id; empty after any failure.
  std::map<int, DigiAreaInfo> GetAllBuilding();
  // Keyed by campus id, building lists empty; empty after any failure.
  std::map<int, CampusInfo> GetCampusInfo();
  // The same, or the failure that left the caller without them: an empty building tree
  // that was never read is no school without buildings.
  DalResult<std::map<int, DigiAreaInfo>> ReadAllBuilding();
  DalResult<std::map<int, CampusInfo>> ReadCampusInfo();

  // A reply that is not JSON (NotJson) or holds a value of a type the service never
  // sends (Broken) writes one line and adds nothing; an "error" other than 0 (Refused)
  // adds nothing without one. Of two entries with the same id the first stays.
  static dal::ParseEnd ParseDigiAreaInfoByFlag(const char* pData, std::map<int, DigiAreaInfo>& mapArea);
  static dal::ParseEnd ParseCampuInfo(const char* pData, std::map<int, CampusInfo>& mapCampus);

  // Appends a copy of each building to its campus, in ascending building id; a building
  // whose campus is not in the map joins none.
  static void AttachBuildings(const std::map<int, DigiAreaInfo>& mapArea,
                              std::map<int, CampusInfo>& mapCampus);

 private:
  // The reply of one service path, or the failure that left the caller without one.
  static CommonTools::RequestFailure Ask(const std::string& path, std::string& reply);
};
