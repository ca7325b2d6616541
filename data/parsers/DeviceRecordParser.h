#pragma once
#include <list>

#include "data/records/DeviceRecordInfo.h"
#include "data/parsers/ParseEnd.h"

// Appends the device records of a reply in reply order, their codes resolved to names
// through the checkpoint and reader caches.
dal::ParseEnd ParseDeviceRecordJsonData(const char* pData, std::list<DeviceRecordInfo>& listRecord);
