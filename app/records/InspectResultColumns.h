#pragma once
// The columns of the patrol-results list ("list-Result") and of its export.
#include "app/records/InspectResultRow.h"
#include "app/shell/lists/ListColumns.h"

class InspectResultColumns {
 public:
  static const ListColumns<InspectResultRow>& Table();
};
