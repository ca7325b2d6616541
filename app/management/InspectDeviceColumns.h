#pragma once
// The columns of the device page's reader list ("DeviceListManager").
#include "app/management/InspectDeviceRow.h"
#include "app/shell/lists/ListColumns.h"

class InspectDeviceColumns {
 public:
  static const ListColumns<InspectDeviceRow>& Table();
};
