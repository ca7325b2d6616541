#pragma once
// The columns of the rights page's user list ("list-Authority").
#include "app/management/AuthorityRow.h"
#include "app/shell/lists/ListColumns.h"

class AuthorityColumns {
 public:
  static const ListColumns<AuthorityRow>& Table();
};
