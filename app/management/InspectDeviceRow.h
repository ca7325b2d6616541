#pragma once
// One reader on the device page's reader list: its key in the cache, its record, and how
// many fingerprints the server holds for it.
#include <cstddef>
#include <optional>

#include "data/records/InspectDeviceInfo.h"

struct InspectDeviceRow {
  int id;
  const InspectDeviceInfo* reader;
  std::optional<std::size_t> fingerprints;  // none until the server has answered
};
