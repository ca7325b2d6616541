/*
 * Fills one remark record from a reply whose root is a single object, reading its four members
 * straight from the root and logging in the text style.
 */
#include "data/parsers/ExceptionRecordParser.h"

#include "data/parsers/ParserRun.h"

dal::ParseEnd ParseExceptionRecordJsonData(const char* pData, ExceptionRecordInfo& record) {
  return dal::RunParser(DalLogStyle::Text, "ParseExceptionRecordJsonData", pData, [&](const Json::Value& root) {
    record.iID = dal::ReadInt(root, "iID");
    record.iPlanID = dal::ReadInt(root, "iPlanID");
    record.strRemark = dal::ReadText(root, "strRemark");
    record.strTime = dal::ReadText(root, "strTime");
  });
}
