#pragma once
// One user on the rights page's list, with the rights record kept for the user (null when
// there is none).
#include "data/records/AuthorityInfo.h"
#include "data/records/ModuleUserInfo.h"

struct AuthorityRow {
  const ModuleUserInfo* user;
  const AuthorityInfo* rights;
};
