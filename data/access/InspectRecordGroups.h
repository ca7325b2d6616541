#pragma once
#include <map>
#include <string>

#include "data/records/InspectRecordGroup.h"
#include "data/parsers/ParseEnd.h"

namespace dal {

// Reads a list reply of patrol records and groups the kind-2 records into plan runs
// ("planId&date") and the runs into the windows of the cached plan ("HH:MM-HH:MM"). Every
// window of a run gets its subgroup, empty or not; a visit joins a window from its start
// minute to its end minute, both included. A visit whose time cannot be read joins no
// window. The plan cache is read under its lock.
ParseEnd ReadInspectRecordGroups(const char* pData, std::map<std::string, InspectRecordGroup>& mapGroup);

}  // namespace dal
