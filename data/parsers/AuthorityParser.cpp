/*
 * Reads rights records from patrol-server JSON replies through dal::RunParser, which logs failures
 * in the asynchronous read style under each function's name. ReadAuthority fills one record from
 * one object. The three entry points apply it to each element of a list, to the root itself, or to
 * the root once it is known to be an object or null.
 */
#include "data/parsers/AuthorityParser.h"

#include "CommonTools/text/TextTime.h"
#include "data/parsers/ParserRun.h"

namespace {

// Each list travels as one ","-joined text; the empty text gives one empty name.
void ReadAuthority(const Json::Value& object, AuthorityInfo& info) {
  info.strUserID = dal::ReadText(object, "strUserID");
  info.strUserName = dal::ReadText(object, "strUserName");
  const std::string types = dal::ReadText(object, "TypeAuthority");
  const std::string modules = dal::ReadText(object, "strModuleAuthority");
  info.strReserve = dal::ReadText(object, "strReserve");
  info.TypeAuthority = CommonTools::split(types, ",");
  info.strModuleAuthority = CommonTools::split(modules, ",");
}

}  // namespace

dal::ParseEnd ParseAuthority(const char* pData, std::map<std::string, AuthorityInfo>& mapAuthority) {
  return dal::RunParser(DalLogStyle::AsyncRead, "ParseAuthority", pData, [&](const Json::Value& root) {
    dal::ParseEachElement<AuthorityInfo>(root, ReadAuthority, [&](AuthorityInfo&& info) {
      // The key is copied before the move, since moving the record empties its id.
      const std::string key = info.strUserID;
      mapAuthority.emplace(key, std::move(info));
    });
  });
}

dal::ParseEnd ParseAuthoritybyID(const char* pData, AuthorityInfo& info) {
  return dal::RunParser(DalLogStyle::AsyncRead, "ParseAuthoritybyID", pData,
                 [&](const Json::Value& root) { ReadAuthority(root, info); });
}

dal::ParseEnd ReadAuthorityReply(const char* pData, AuthorityInfo& info) {
  bool answered = false;
  const dal::ParseEnd end = dal::RunParser(DalLogStyle::AsyncRead, "ReadAuthorityReply", pData, [&](const Json::Value& root) {
    // Null passes this check and counts as an answer with the record left as it was. Any other
    // non-object, such as an array or a number, is reported here and leaves answered false.
    if (!root.isNull() && !root.isObject()) {
      if (ParseFailureLog* log = ParseFailureLog::Handed()) {
        log->ParseFailed(DalLogStyle::AsyncRead, "ReadAuthorityReply", "the reply is no record");
      }
      return;
    }
    if (root.isObject()) ReadAuthority(root, info);
    answered = true;
  });
  // A reply that is JSON but no record is as broken as a record of the wrong shape.
  return end == dal::ParseEnd::Read && !answered ? dal::ParseEnd::Broken : end;
}
