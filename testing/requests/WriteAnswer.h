#pragma once
// A write's result as the tables of request tests read it: the reply read as an integer,
// or -1 for a write that failed (whatever the kind; the failure tests name the kind).
#include "data/exchange/DalResult.h"

namespace test_support {

inline int Answer(const DalResult<int>& written) { return written.Ok() ? written.Value() : -1; }

}  // namespace test_support
