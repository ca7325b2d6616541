#pragma once
#include "data/records/ExceptionRecordInfo.h"
#include "data/parsers/ParseEnd.h"

// Fills the record from a reply that is one object, or null when the run has no remark.
dal::ParseEnd ParseExceptionRecordJsonData(const char* pData, ExceptionRecordInfo& record);
