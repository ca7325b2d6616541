#pragma once
// Readers of the base platform's replies. The identity and user services answer in one
// envelope, {"StatusCode": 200, "Msg": ..., "Data": [...]}; a reply counts only when it
// is JSON, its StatusCode is 200 and its Data holds at least one element. Every refused
// reply writes one line to the text log and yields no data.
#include <list>
#include <string>

#include "data/parsers/ParseEnd.h"
#include "data/records/IdentityInfo.h"
#include "data/records/ModuleUserInfo.h"

// The token check's answer: false only for error "0" with a result that is false or
// missing. Anything the reader cannot make sense of keeps the user logged in.
bool ParseUsersAuthority(const char* pData);

// Each appends the Data elements to the list, all of them or none, and says how it ended:
// Read; NotJson; Refused for a StatusCode other than 200 or no Data elements; Broken for a
// value of a type the platform never sends.
dal::ParseEnd ParseResponseIdentityCode(const char* pData, std::list<IdentityInfo>& listIdentity);
dal::ParseEnd ParseResponseIdentityByCode(const char* pData, std::list<IdentityInfo>& listIdentity);
dal::ParseEnd ParseGetUserByModuleID(const char* pData, std::list<ModuleUserInfo>& listUser);
// True for an envelope with StatusCode 200 and an empty Data array: the platform answered
// that there is nothing, which the readers above refuse as no data.
bool IsEmptyEnvelope(const char* pData);

// The first Data element's "Telephone" or "UserName"; empty when the reply is refused.
std::string ParseGetUserContact(const char* pData);
std::string ParseGetUserName(const char* pData);
