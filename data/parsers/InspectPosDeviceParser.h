#pragma once
#include <list>

#include "data/records/InspectPosDeviceInfo.h"
#include "data/parsers/ParseEnd.h"

// Appends the checkpoints of a reply in reply order, each named after its building in
// g_mapDigiArea (empty when the building is not there).
dal::ParseEnd ParseInspectPosDeviceJsonData(const char* pData, std::list<InspectPosDeviceInfo>& listPosDevice);
