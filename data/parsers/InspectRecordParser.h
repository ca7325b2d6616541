#pragma once
// The forms of the patrol-record parser, one per kind of result, and the pass-rate parser.
#include <functional>
#include <list>

#include "data/records/InspectRecordInfo.h"
#include "data/records/PassRateInfo.h"
#include "data/records/RecordAreaInfo.h"
#include "data/parsers/ParseEnd.h"

// One record (an object, or null for none), unnamed. Only a record read whole (Read) is
// named from its plan (dal::ReadNamedInspectRecord).
dal::ParseEnd ParseInspectRecordJsonData(const char* pData, InspectRecordInfo& record);

// Appends the records of a list reply in reply order, unnamed.
dal::ParseEnd ParseInspectRecordJsonData(const char* pData, std::list<InspectRecordInfo>& listRecord);

// Appends the areas of one plan run, each with its checkpoints.
dal::ParseEnd ParseInspectRecordJsonData(const char* pData, std::list<RecordAreaInfo>& listArea);

// Hands each record of a list reply to keep as it is read, in reply order, unnamed: a
// long reply is never held twice (dal::ReadInspectRecordGroups groups them as they come).
dal::ParseEnd ParseEachInspectRecord(const char* pData, const std::function<void(InspectRecordInfo&&)>& keep);

// Appends the buckets of a pass-rate reply in reply order.
dal::ParseEnd ParseInspectRecordRateJsonData(const char* pData, std::list<PassRateInfo>& listRate);
