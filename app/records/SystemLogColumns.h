#pragma once
// The columns of the system-log list ("list-log").
#include "app/shell/lists/ListColumns.h"
#include "data/records/SystemLogInfo.h"

class SystemLogColumns {
 public:
  static const ListColumns<SystemLogInfo>& Table();
};
