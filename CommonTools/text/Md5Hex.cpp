/*
 * md5_hex hashes the bytes as given; md5_hex_reversed hashes the UTF-8 form and reverses the 32
 * characters, so a digest ending "9f" starts "f9".
 */
#include "CommonTools/text/Md5Hex.h"

#include <string>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/text/MD5.h"

namespace CommonTools {

std::string md5_hex(std::string text) {
  MD5 digest;
  digest.update(text.data(), text.size());
  return digest.finalize().hex_digest();
}

std::string md5_hex_reversed(const std::string& text) {
  const std::string hex = md5_hex(to_utf8(text, "gbk"));
  return std::string(hex.rbegin(), hex.rend());
}

}  // namespace CommonTools
