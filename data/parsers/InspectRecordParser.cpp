#include "data/parsers/InspectRecordParser.h"

#include "data/parsers/InspectRecordFields.h"
#include "data/parsers/ParserRun.h"

namespace {

const char kParser[] = "ParseInspectRecordJsonData";

void ReadRecord(const Json::Value& element, InspectRecordInfo& record) { dal::ReadInspectRecord(element, record); }

}  // namespace

bool ParseInspectRecordJsonData(const char* pData, InspectRecordInfo& record) {
  bool whole = false;
  dal::RunParser(DalLogStyle::Text, kParser, pData, [&](const Json::Value& root) {
    dal::ReadInspectRecord(root, record, true);
    whole = true;
  });
  return whole;
}

void ParseEachInspectRecord(const char* pData, const std::function<void(InspectRecordInfo&&)>& keep) {
  dal::RunParser(DalLogStyle::Text, kParser, pData, [&](const Json::Value& root) {
    dal::ParseEachElement<InspectRecordInfo>(root, ReadRecord, keep);
  });
}

void ParseInspectRecordJsonData(const char* pData, std::list<InspectRecordInfo>& listRecord) {
  dal::RunParser(DalLogStyle::Text, kParser, pData, [&](const Json::Value& root) {
    dal::ParseEachElement<InspectRecordInfo>(
        root, ReadRecord, [&](InspectRecordInfo&& record) { listRecord.push_back(std::move(record)); });
  });
}

void ParseInspectRecordRateJsonData(const char* pData, std::list<PassRateInfo>& listRate) {
  dal::RunParser(DalLogStyle::Text, "ParseInspectRecordRateJsonData", pData, [&](const Json::Value& root) {
    dal::ParseEachElement<PassRateInfo>(
        root,
        [](const Json::Value& element, PassRateInfo& rate) {
          rate.dateflag = dal::ReadInt(element, "dateflag");
          rate.iTodalNum = dal::ReadInt(element, "iTodalNum");
          dal::ParseEachElement<InspectRecordInfo>(
              element["InspectRecordPassRateList"], ReadRecord,
              [&](InspectRecordInfo&& record) { rate.listRecord.push_back(std::move(record)); });
        },
        [&](PassRateInfo&& rate) { listRate.push_back(std::move(rate)); });
  });
}
