/*
 * Turns GBK text into one percent-encoded value: query_value converts GBK to wide text and then to
 * UTF-8, and percent_encoded writes each byte outside the unreserved set as "%XX" in upper-case
 * hex.
 */
#include "CommonTools/net/QueryValue.h"

#include "platform/base/text/CodePage.h"

namespace CommonTools {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string query_value(const std::string& gbkText) {
  return percent_encoded(platform::codepage::WideToUtf8(platform::codepage::GbkToWide(gbkText)));
}

std::string percent_encoded(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      encoded += ch;
      continue;
    }
    encoded += '%';
    // High nibble first, then low: byte 0xE4 gives "%E4", and a space (0x20) gives "%20".
    encoded += kHex[c >> 4];
    encoded += kHex[c & 0x0F];
  }
  return encoded;
}

}  // namespace CommonTools
