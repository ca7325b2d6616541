#pragma once
#include "data/records/LoginSessionInfo.h"
#include "data/parsers/ParseEnd.h"

// Overwrites the record's fields from a login-record reply (one object, or null).
dal::ParseEnd ParseLogin(const char* pData, LoginSessionInfo& info);
