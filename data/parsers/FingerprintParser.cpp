/*
 * Reads fingerprint records from a JSON reply and appends each element read by ReadFingerprint to
 * the caller's list, after what it already held.
 */
#include "data/parsers/FingerprintParser.h"

#include "data/parsers/ParserRun.h"

namespace {

void ReadFingerprint(const Json::Value& element, FingerprintInfo& fingerprint) {
  fingerprint.iID = dal::ReadInt(element, "iID");
  fingerprint.iDeviceID = dal::ReadInt(element, "iDeviceID");
  fingerprint.iPeopleID = dal::ReadInt(element, "iPeopleID");
  fingerprint.strCode = dal::ReadText(element, "strCode");
}

}  // namespace

dal::ParseEnd ParseFingerprintJsonData(const char* pData, std::list<FingerprintInfo>& listFingerprint) {
  // The prefixed style differs only for a parse exception, whose text-log line then begins with an
  // extra prefix.
  return dal::RunParser(DalLogStyle::TextPrefixed, "ParseFingerprintJsonData", pData, [&](const Json::Value& root) {
    dal::ParseEachElement<FingerprintInfo>(
        root, ReadFingerprint,
        [&](FingerprintInfo&& fingerprint) { listFingerprint.push_back(std::move(fingerprint)); });
  });
}
