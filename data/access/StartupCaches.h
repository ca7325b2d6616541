#pragma once
// The start-up caches, ordered by id. The main frame fills them once after login; the
// pages keep them in step with their own adds, updates and deletes. Worker threads and
// the broker's thread read them while the UI thread changes them, so each is reached only
// through its lock: a look-up hands out a copy, and a walk runs under the lock, which
// nobody holds across a request, a message send or a modal loop. A walk that needs a
// second cache inside the first takes the plans' lock before the routes', never the other
// way round.
#include "CommonTools/session/GuardedMap.h"

#include "data/records/CampusInfo.h"
#include "data/records/DigiAreaInfo.h"
#include "data/records/InspectDeviceInfo.h"
#include "data/records/InspectPlanInfo.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "data/records/InspectRouteInfo.h"
#include "data/records/PeopleInfo.h"

extern GuardedMap<int, CampusInfo> g_mapCampus;  // campusId -> campus with its buildings
extern GuardedMap<int, InspectPlanInfo> g_mapInspectPlan;
extern GuardedMap<int, PeopleInfo> g_mapPeople;
extern GuardedMap<int, InspectRouteInfo> g_mapInspectRoute;
extern GuardedMap<int, InspectDeviceInfo> g_mapInspectDevice;
extern GuardedMap<int, InspectPosDeviceInfo> g_mapInspectPosDevice;
extern GuardedMap<int, DigiAreaInfo> g_mapDigiArea;  // buildingId -> building
