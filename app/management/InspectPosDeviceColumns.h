#pragma once
// The columns of the device page's checkpoint list ("PosDeviceList").
#include "app/shell/lists/ListColumns.h"
#include "data/records/InspectPosDeviceInfo.h"

class InspectPosDeviceColumns {
 public:
  static const ListColumns<InspectPosDeviceInfo>& Table();
};
