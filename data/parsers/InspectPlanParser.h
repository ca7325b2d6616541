#pragma once
#include <functional>
#include <list>

#include "data/parsers/ParseEnd.h"
#include "data/records/InspectPlanInfo.h"

// Appends the plans of a reply whose type typeShown takes (every plan without it), as the
// reply says them: each person of a plan by id only, the creator, route and reader
// unnamed ("--"); the data access names them.
dal::ParseEnd ParseInspectPlanJsonData(const char* pData, std::list<InspectPlanInfo>& listPlan,
                                       const std::function<bool(int iType)>& typeShown = {});
