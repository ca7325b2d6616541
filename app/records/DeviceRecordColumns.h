#pragma once
// The columns of the device-records list ("list-Record") and of its export.
#include "app/shell/lists/ListColumns.h"
#include "data/records/DeviceRecordInfo.h"

class DeviceRecordColumns {
 public:
  static const ListColumns<DeviceRecordInfo>& Table();
};
