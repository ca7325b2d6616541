#pragma once
// The forms of the patrol-record parser, one per kind of result, and the pass-rate parser.
#include <functional>
#include <list>

#include "data/records/InspectRecordInfo.h"
#include "data/records/PassRateInfo.h"
#include "data/records/RecordAreaInfo.h"

// One record (an object, or null for none), unnamed. True when the record was read
// whole: only such a record is named from its plan (dal::ReadNamedInspectRecord).
bool ParseInspectRecordJsonData(const char* pData, InspectRecordInfo& record);

// Appends the records of a list reply in reply order, unnamed.
void ParseInspectRecordJsonData(const char* pData, std::list<InspectRecordInfo>& listRecord);

// Appends the areas of one plan run, each with its checkpoints.
void ParseInspectRecordJsonData(const char* pData, std::list<RecordAreaInfo>& listArea);

// Hands each record of a list reply to keep as it is read, in reply order, unnamed: a
// long reply is never held twice (dal::ReadInspectRecordGroups groups them as they come).
void ParseEachInspectRecord(const char* pData, const std::function<void(InspectRecordInfo&&)>& keep);

// Appends the buckets of a pass-rate reply in reply order.
void ParseInspectRecordRateJsonData(const char* pData, std::list<PassRateInfo>& listRate);
