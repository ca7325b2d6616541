#pragma once
#include <list>

#include "data/records/PeopleInfo.h"
#include "data/parsers/ParseEnd.h"

// Appends the people of a list reply in reply order.
dal::ParseEnd ParsePeopleJsonData(const char* pData, std::list<PeopleInfo>& listPeople);
// Overwrites the record's fields from a one-person reply (an object, or null for none).
dal::ParseEnd ParsePeopleGetByIDJsonData(const char* pData, PeopleInfo& people);
