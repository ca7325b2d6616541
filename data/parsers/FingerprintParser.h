#pragma once
#include <list>

#include "data/records/FingerprintInfo.h"
#include "data/parsers/ParseEnd.h"

// Appends the fingerprints of a reply in reply order, each named after its person in
// g_mapPeople (empty when the person is not there).
dal::ParseEnd ParseFingerprintJsonData(const char* pData, std::list<FingerprintInfo>& listFingerprint);
