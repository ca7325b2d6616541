#include "CommonTools/log/LoggedText.h"

namespace CommonTools {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendEscape(unsigned char c, std::string& out) {
  static const char kHex[] = "0123456789ABCDEF";
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
  }
}

}  // namespace

std::string logged_text(std::string_view outside) {
  std::string out;
  out.reserve(outside.size());
  for (const char ch : outside) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsControl(c)) {
      AppendEscape(c, out);
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace CommonTools
