/*
 * Fills the login session from the root object of a login reply, one field after another, so a
 * library error keeps the fields already set.
 */
#include "data/parsers/LoginParser.h"

#include "data/parsers/ParserRun.h"

dal::ParseEnd ParseLogin(const char* pData, LoginSessionInfo& info) {
  return dal::RunParser(DalLogStyle::Text, "ParseLogin", pData, [&](const Json::Value& root) {
    info.ID = dal::ReadInt(root, "ID");
    info.UserName = dal::ReadText(root, "UserName");
    info.UserID = dal::ReadText(root, "UserID");
    info.SchoolName = dal::ReadText(root, "SchoolName");
    info.SchoolID = dal::ReadText(root, "SchoolID");
    info.Token = dal::ReadText(root, "Token");
    info.Time = dal::ReadText(root, "Time");
  });
}
