#include "data/parsers/FingerprintParser.h"

#include "data/parsers/ParserRun.h"
#include "data/access/LoadingCaches.h"
#include "data/access/StartupCaches.h"

namespace {

std::string PeopleName(int iPeopleID) {
  const auto nameIn = [iPeopleID](const std::map<int, PeopleInfo>& people) {
    const auto person = people.find(iPeopleID);
    return person == people.end() ? std::string() : person->second.strName;
  };
  if (const StartupCacheSet* loading = dal::LoadingCaches::OnThisThread()) return nameIn(loading->people);
  return g_mapPeople.Read(nameIn);
}

void ReadFingerprint(const Json::Value& element, FingerprintInfo& fingerprint) {
  fingerprint.iID = dal::ReadInt(element, "iID");
  fingerprint.iDeviceID = dal::ReadInt(element, "iDeviceID");
  fingerprint.iPeopleID = dal::ReadInt(element, "iPeopleID");
  fingerprint.strCode = dal::ReadText(element, "strCode");
  fingerprint.strPeopleName = PeopleName(fingerprint.iPeopleID);
}

}  // namespace

void ParseFingerprintJsonData(const char* pData, std::list<FingerprintInfo>& listFingerprint) {
  dal::RunParser(DalLogStyle::TextPrefixed, "ParseFingerprintJsonData", pData, [&](const Json::Value& root) {
    dal::ParseEachElement<FingerprintInfo>(
        root, ReadFingerprint,
        [&](FingerprintInfo&& fingerprint) { listFingerprint.push_back(std::move(fingerprint)); });
  });
}
