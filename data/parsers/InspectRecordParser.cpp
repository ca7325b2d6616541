/*
 * Offers four parses over one record reader: a single record from the root object, each record of
 * a list handed to a callback, a list appended to a container, and pass-rate buckets that each
 * hold a nested record list. All of them run inside RunParser with the text log, and none of them
 * consumes the root.
 */
#include "data/parsers/InspectRecordParser.h"

#include "data/parsers/InspectRecordFields.h"
#include "data/parsers/ParserRun.h"

namespace {

const char kParser[] = "ParseInspectRecordJsonData";

// Adapts ReadInspectRecord to the two-argument reader that ParseEachElement calls, keeping the
// default date-before-time order.
void ReadRecord(const Json::Value& element, InspectRecordInfo& record) { dal::ReadInspectRecord(element, record); }

}  // namespace

dal::ParseEnd ParseInspectRecordJsonData(const char* pData, InspectRecordInfo& record) {
  return dal::RunParser(DalLogStyle::Text, kParser, pData,
                        [&](const Json::Value& root) { dal::ReadInspectRecord(root, record, true); });
}

// Keep receives each record as an rvalue right after it is read; a Json::Exception thrown inside
// keep also ends the parse as Broken.
dal::ParseEnd ParseEachInspectRecord(const char* pData, const std::function<void(InspectRecordInfo&&)>& keep) {
  return dal::RunParser(DalLogStyle::Text, kParser, pData, [&](const Json::Value& root) {
    dal::ParseEachElement<InspectRecordInfo>(root, ReadRecord, keep);
  });
}

dal::ParseEnd ParseInspectRecordJsonData(const char* pData, std::list<InspectRecordInfo>& listRecord) {
  return dal::RunParser(DalLogStyle::Text, kParser, pData, [&](const Json::Value& root) {
    dal::ParseEachElement<InspectRecordInfo>(
        root, ReadRecord, [&](InspectRecordInfo&& record) { listRecord.push_back(std::move(record)); });
  });
}

dal::ParseEnd ParseInspectRecordRateJsonData(const char* pData, std::list<PassRateInfo>& listRate) {
  return dal::RunParser(DalLogStyle::Text, "ParseInspectRecordRateJsonData", pData, [&](const Json::Value& root) {
    dal::ParseEachElement<PassRateInfo>(
        root,
        [](const Json::Value& element, PassRateInfo& rate) {
          rate.dateflag = dal::ReadInt(element, "dateflag");
          rate.iTodalNum = dal::ReadInt(element, "iTodalNum");
          // A bucket whose list is missing reads it as null and keeps an empty listRecord. The
          // bucket is appended only once its whole list has been read.
          dal::ParseEachElement<InspectRecordInfo>(
              element["InspectRecordPassRateList"], ReadRecord,
              [&](InspectRecordInfo&& record) { rate.listRecord.push_back(std::move(record)); });
        },
        [&](PassRateInfo&& rate) { listRate.push_back(std::move(rate)); });
  });
}
