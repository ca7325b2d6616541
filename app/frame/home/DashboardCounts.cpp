/*
 * Takes the dashboard's figures from the start-up caches: the sizes of the people, reader and
 * checkpoint caches, and, per plan type, the plans in all and those not started or running.
 */
#include "app/frame/home/DashboardCounts.h"

#include <map>

#include "data/access/StartupCaches.h"

DashboardCounts DashboardCounts::FromCaches() {
  DashboardCounts counts;
  counts.people = static_cast<int>(g_mapPeople.Size());
  counts.readers = static_cast<int>(g_mapInspectDevice.Size());
  counts.checkpoints = static_cast<int>(g_mapInspectPosDevice.Size());
  g_mapInspectPlan.Read([&counts](const std::map<int, InspectPlanInfo>& plans) {
    for (const auto& entry : plans) {
      const int type = entry.second.iType;
      // A type outside 0 to PLAN_TYPES - 1 is left out of every count.
      if (type < 0 || type >= PLAN_TYPES) continue;
      ++counts.total[type];
      if (entry.second.iPlanState == PLAN_NOT_STARTED || entry.second.iPlanState == PLAN_RUNNING) ++counts.active[type];
    }
  });
  return counts;
}
