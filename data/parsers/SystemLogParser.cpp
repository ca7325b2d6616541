/*
 * Reads a system-log reply into SystemLogInfo entries, appended in reply order. A refused reply
 * and a library error both go to the asynchronous logger in its read style.
 */
#include "data/parsers/SystemLogParser.h"

#include "data/parsers/ParserRun.h"

dal::ParseEnd ParseSystemLogJsonData(const char* pData, std::list<SystemLogInfo>& listLog) {
  return dal::RunParser(DalLogStyle::AsyncRead, "ParseSystemLogJsonData", pData, [&](const Json::Value& root) {
    dal::ParseEachElement<SystemLogInfo>(
        root,
        [](const Json::Value& element, SystemLogInfo& entry) {
          // Each field is its own lookup; a missing member gives 0 or empty text.
          entry.iID = dal::ReadInt(element, "iID");
          entry.strUserID = dal::ReadText(element, "strUserID");
          entry.strUser = dal::ReadText(element, "strUser");
          entry.strUserIP = dal::ReadText(element, "strUserIP");
          entry.strTime = dal::ReadText(element, "strTime");
          entry.strEvent = dal::ReadText(element, "strEvent");
        },
        [&](SystemLogInfo&& entry) { listLog.push_back(std::move(entry)); });
  });
}
