// The start-up caches belong to the data layer, so they are defined here and not with the
// other process-wide objects in CommonTools/session/ProcessObjects.cpp, whose order puts them
// between the user record and the asynchronous logger's queue (numbered as there). In this
// one translation unit they keep that order among themselves, and are destroyed in the
// reverse one. Between this file and that one the language fixes no order, and the caches
// need none: each map is built empty beside its lock, neither
// their construction nor their destruction touches another object, and no other
// process-wide object touches a cache while it is built or destroyed.
#include "data/access/StartupCaches.h"

// 5.
GuardedMap<int, CampusInfo> g_mapCampus;

// 6.
GuardedMap<int, InspectPlanInfo> g_mapInspectPlan;

// 7.
GuardedMap<int, PeopleInfo> g_mapPeople;

// 8.
GuardedMap<int, InspectRouteInfo> g_mapInspectRoute;

// 9.
GuardedMap<int, InspectDeviceInfo> g_mapInspectDevice;

// 10.
GuardedMap<int, InspectPosDeviceInfo> g_mapInspectPosDevice;

// 11.
GuardedMap<int, DigiAreaInfo> g_mapDigiArea;
