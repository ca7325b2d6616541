#pragma once
// The names a reply does not carry, taken from the start-up caches (or, where a reader
// is given one, from the set the start-up is loading, which is about to replace the
// caches in use and is what they must be named from): each reads a reply with its
// parser, which leaves them empty, and names what it read. Records already in the caller's container
// are left as they are; each returns how its parser ended. Safe on any thread: a cache that changes is read under its lock.
#include <list>

#include "data/parsers/ParseEnd.h"
#include "data/records/DeviceRecordInfo.h"
#include "data/records/FingerprintInfo.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "data/records/InspectRecordInfo.h"

struct StartupCacheSet;

namespace dal {

// Each checkpoint after its building.
ParseEnd ReadNamedCheckpoints(const char* pData, std::list<InspectPosDeviceInfo>& listPosDevice);
// The same, with the buildings of `loading` when it is not null.
ParseEnd ReadCheckpointsNamedFrom(const StartupCacheSet* loading, const char* pData,
                                  std::list<InspectPosDeviceInfo>& listPosDevice);
// Each fingerprint after its person; the people cache gains no entry.
ParseEnd ReadNamedFingerprints(const char* pData, std::list<FingerprintInfo>& listFingerprint);
// The same, with the people of `loading` when it is not null.
ParseEnd ReadFingerprintsNamedFrom(const StartupCacheSet* loading, const char* pData,
                                   std::list<FingerprintInfo>& listFingerprint);
// Each device record's reader, person, checkpoint and building (DeviceRecordNames).
ParseEnd ReadNamedDeviceRecords(const char* pData, std::list<DeviceRecordInfo>& listRecord);
// One record read whole, from its plan: the plan's name and its people's names joined by
// ",".
ParseEnd ReadNamedInspectRecord(const char* pData, InspectRecordInfo& record);

}  // namespace dal
