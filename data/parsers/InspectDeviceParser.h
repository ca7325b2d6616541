#pragma once
#include <list>

#include "data/parsers/ParseEnd.h"
#include "data/records/InspectDeviceInfo.h"

// Appends the readers of a list reply in reply order, without their fingerprints: the data
// access asks for those once the list is read.
dal::ParseEnd ParseInspectDeviceJsonData(const char* pData, std::list<InspectDeviceInfo>& listDevice);
