#pragma once
#include <functional>
#include <list>

#include "data/parsers/ParseEnd.h"
#include "data/records/InspectRouteInfo.h"

// Appends the routes of a reply whose type typeShown takes (every route without it), as
// the reply says them, without their creator's name and their links; the data access
// completes them.
dal::ParseEnd ParseInspectRouteJsonData(const char* pData, std::list<InspectRouteInfo>& listRoute,
                                        const std::function<bool(int iType)>& typeShown = {});
