#pragma once
#include <map>
#include <string>

#include "data/records/AuthorityInfo.h"
#include "data/parsers/ParseEnd.h"

// Inserts the records of a rights list reply under their user ids; the first record of an
// id stays.
dal::ParseEnd ParseAuthority(const char* pData, std::map<std::string, AuthorityInfo>& mapAuthority);
// Overwrites the record from a one-user reply (one object, or null).
dal::ParseEnd ParseAuthoritybyID(const char* pData, AuthorityInfo& info);
// The same reading, telling an answer from a reply that is none: Read for one object or
// null (no record: the record stays empty), NotJson or Broken for anything else, which is
// logged.
dal::ParseEnd ReadAuthorityReply(const char* pData, AuthorityInfo& info);
