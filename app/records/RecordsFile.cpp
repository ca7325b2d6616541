/*
 * Turns the reader's records file into ReaderRecord values. Read opens the file at a GBK path and
 * hands the stream to Parse, which makes one record per line through ParseLine. ParseLine splits a
 * line on whitespace into a fixed number of tokens and keeps five of them. Path builds that GBK
 * path from the program folder.
 */
#include "app/records/RecordsFile.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "CommonTools/session/Config.h"
#include "platform/base/text/CodePage.h"
#include "platform/base/files/Path.h"

namespace {

// Every line is padded or cut to this many tokens, so a short line gives empty tokens rather than
// an index past the end.
const std::size_t kTokens = 13;
// The largest 32-bit unsigned value: a people code stops here, so it never needs more than ten
// decimal digits.
const uint64_t kLargestCode = 4294967295u;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A signed decimal from the token's leading characters, held within int.
int Decimal(const std::string& token) {
  // strtoll skips leading blanks, takes a sign and digits, and gives 0 for an empty or non-numeric
  // token; the int limits then clamp it.
  const long long value = std::strtoll(token.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

std::string RecordsFile::Path() {
  return platform::codepage::WideToGbk(CommonTools::get_exe_dir()) + "\\records.txt";
}

// Reads leading hex digits and stops at the first other character: "1A" gives 26 and "0000000026",
// "FFFFFFFFFF" gives "4294967295", and an empty token gives ten zeros.
std::string RecordsFile::PeopleCode(const std::string& token) {
  uint64_t value = 0;
  for (const char c : token) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = value * 16 + static_cast<uint64_t>(digit);
    if (value > kLargestCode) {
      value = kLargestCode;
      break;
    }
  }
  char text[16];
  // Ten zero-padded digits plus the terminator fit in the 16 bytes.
  std::snprintf(text, sizeof text, "%010llu", static_cast<unsigned long long>(value));
  return text;
}

ReaderRecord RecordsFile::ParseLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  std::string token;
  while (tokens.size() < kTokens && in >> token) tokens.push_back(token);
  // Missing tokens become empty strings; only indices 0, 1, 2, 3 and 9 are kept.
  tokens.resize(kTokens);
  ReaderRecord record;
  record.iType = Decimal(tokens[0]);
  record.iNumber = Decimal(tokens[1]);
  record.strPeopleCode = PeopleCode(tokens[2]);
  record.strPositionCode = tokens[3];
  record.strTime = tokens[9];
  return record;
}

std::list<ReaderRecord> RecordsFile::Parse(std::istream& in) {
  std::list<ReaderRecord> records;
  std::string line;
  while (std::getline(in, line)) records.push_back(ParseLine(line));
  return records;
}

bool RecordsFile::Read(const std::string& gbkPath, std::list<ReaderRecord>& records) {
  std::ifstream in(platform::NativePath(gbkPath), std::ios::binary);
  // A file that cannot be opened leaves `records` as it was.
  if (!in) return false;
  records = Parse(in);
  return true;
}
