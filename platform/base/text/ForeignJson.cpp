/*
 * Parses JSON text with the JsonCpp reader behind a nesting limit and reports failures in the
 * reader's own error format. Parse first runs TooDeepAt over the raw bytes, so text nested beyond
 * kDeepestNesting is refused before the reader sees it; only text that passes goes to a
 * CharReader. The caller's root is replaced only on success.
 */
#include "platform/base/text/ForeignJson.h"

#include <exception>
#include <memory>

namespace platform {

namespace {

// The library's way of placing an error, so that a refused document reads like any other.
std::string Placed(const char* begin, const char* at, const std::string& message) {
  std::size_t line = 1;
  const char* lineStart = begin;
  for (const char* p = begin; p < at; ++p) {
    if (*p == '\n') {
      ++line;
      lineStart = p + 1;
    }
  }
  const std::size_t column = static_cast<std::size_t>(at - lineStart) + 1;
  return "* Line " + std::to_string(line) + ", Column " + std::to_string(column) + "\n  " + message + "\n";
}

}  // namespace

// Returns the first opening bracket that goes one level past kDeepestNesting, or end when none
// does.
const char* ForeignJson::TooDeepAt(const char* begin, const char* end) {
  std::size_t depth = 0;
  bool inString = false;
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (inString) {
      // A backslash skips the next byte, so an escaped quote does not end the string and brackets
      // inside strings are not counted.
      if (c == '\\') {
        ++p;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting) return p;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return end;
}

bool ForeignJson::Parse(const char* begin, const char* end, Json::Value& root, std::string& errors) {
  const char* tooDeep = TooDeepAt(begin, end);
  if (tooDeep != end) {
    errors = Placed(begin, tooDeep, "Nested deeper than " + std::to_string(kDeepestNesting) + " levels.");
    return false;
  }
  try {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value read;
    if (!reader->parse(begin, end, &read, &errors)) return false;
    // The result is swapped in only after a full parse, so a failed parse leaves root as it was.
    root.swap(read);
    return true;
  } catch (const std::exception& e) {
    errors = Placed(begin, begin, e.what());
    return false;
  }
}

}  // namespace platform
