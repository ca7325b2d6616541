#pragma once
// The columns of a plan run's checkpoint list ("list-Curplan") and of its export.
#include "app/records/PlanRunRow.h"
#include "app/shell/lists/ListColumns.h"

class PlanRunColumns {
 public:
  static const ListColumns<PlanRunRow>& Table();
};
