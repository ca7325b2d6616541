#pragma once
// The columns of the people page's list ("list-people").
#include "app/shell/lists/ListColumns.h"
#include "data/records/PeopleInfo.h"

class PeopleColumns {
 public:
  static const ListColumns<PeopleInfo>& Table();
};
