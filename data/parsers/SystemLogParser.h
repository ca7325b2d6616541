#pragma once
#include <list>

#include "data/records/SystemLogInfo.h"
#include "data/parsers/ParseEnd.h"

// Appends the entries of an audit-log reply in reply order.
dal::ParseEnd ParseSystemLogJsonData(const char* pData, std::list<SystemLogInfo>& listLog);
