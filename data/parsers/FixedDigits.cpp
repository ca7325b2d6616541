/*
 * Reads integers from reply texts the way atoi does, with the result clamped to the int range.
 * DigitsAt applies the same reading to a fixed slice of a text.
 */
#include "data/parsers/FixedDigits.h"

#include <cctype>
#include <climits>

namespace dal {

int ReplyToInt(const std::string& reply) {
  std::size_t i = 0;
  while (i < reply.size() && std::isspace(static_cast<unsigned char>(reply[i]))) ++i;
  bool negative = false;
  if (i < reply.size() && (reply[i] == '+' || reply[i] == '-')) {
    negative = reply[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < reply.size() && std::isdigit(static_cast<unsigned char>(reply[i])); ++i) {
    value = value * 10 + (reply[i] - '0');
    // Stopping past INT_MAX + 1 keeps the long long from overflowing on long digit runs, yet
    // "-2147483648" still gives INT_MIN exactly.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int DigitsAt(const std::string& text, std::size_t pos, std::size_t count) {
  // substr would throw for a start past the end. It shortens a count that runs past the end.
  if (pos >= text.size()) return 0;
  return ReplyToInt(text.substr(pos, count));
}

}  // namespace dal
