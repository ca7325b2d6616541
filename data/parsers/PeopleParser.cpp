/*
 * Reads people replies in two shapes: a list appended to the caller's container in reply order,
 * and a single object read straight into one record. Both shapes use ReadPeople inside RunParser
 * and report refusals and library errors to the text log.
 */
#include "data/parsers/PeopleParser.h"

#include "data/parsers/ParserRun.h"

namespace {

// Field by field into the record, so that a single-record parse that fails keeps the
// fields read before the failure.
void ReadPeople(const Json::Value& object, PeopleInfo& people) {
  people.iID = dal::ReadInt(object, "iID");
  people.iGroup = dal::ReadInt(object, "iGroup");
  people.strName = dal::ReadText(object, "strName");
  people.iIdentity = dal::ReadInt(object, "iIdentity");
  people.strTelephone = dal::ReadText(object, "strTelephone");
  people.UserID = dal::ReadText(object, "UserID");
  people.strReserve = dal::ReadText(object, "strReserve");
}

}  // namespace

dal::ParseEnd ParsePeopleJsonData(const char* pData, std::list<PeopleInfo>& listPeople) {
  return dal::RunParser(DalLogStyle::Text, "ParsePeopleJsonData", pData, [&](const Json::Value& root) {
    // The root is taken as const, so array elements stay in the tree until it goes away.
    dal::ParseEachElement<PeopleInfo>(root, ReadPeople,
                                      [&](PeopleInfo&& people) { listPeople.push_back(std::move(people)); });
  });
}

dal::ParseEnd ParsePeopleGetByIDJsonData(const char* pData, PeopleInfo& people) {
  // A null root reads every field as 0 or empty, so "none" shows up as a record with iID 0.
  return dal::RunParser(DalLogStyle::Text, "ParsePeopleGetByIDJsonData", pData,
                 [&](const Json::Value& root) { ReadPeople(root, people); });
}
