#pragma once
#include <list>

#include "data/records/InspectRouteDeviceInfo.h"
#include "data/parsers/ParseEnd.h"

// Appends the links of one route's reply in reply order.
dal::ParseEnd ParseInspectRouteDeviceJsonData(const char* pData, std::list<InspectRouteDeviceInfo>& listDevice);
