#pragma once
// A whole set of the start-up caches, filled off the UI thread while the caches in use
// stay as they are, then swapped in at once: nobody ever reads some caches of the new
// set beside others of the old, nor a cache half filled.
#include <map>

#include "data/access/StartupListFailures.h"
#include "data/records/CampusInfo.h"
#include "data/records/DigiAreaInfo.h"
#include "data/records/InspectDeviceInfo.h"
#include "data/records/InspectPlanInfo.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "data/records/InspectRouteInfo.h"
#include "data/records/PeopleInfo.h"

struct StartupCacheSet {
  std::map<int, DigiAreaInfo> buildings;
  std::map<int, CampusInfo> campuses;
  std::map<int, PeopleInfo> people;
  std::map<int, InspectPosDeviceInfo> checkpoints;
  std::map<int, InspectRouteInfo> routes;
  std::map<int, InspectPlanInfo> plans;
  std::map<int, InspectDeviceInfo> readers;
  // The lists above that could not be read (each then holds what was read before the
  // failure, or nothing).
  StartupListFailures failures;
};
