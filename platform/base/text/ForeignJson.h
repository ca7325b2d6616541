#pragma once
// JSON that came from outside the program: a server's reply, a broker's message, the base
// platform's answer to the login component. Whatever the text, reading it never throws:
// every error of the JSON library ends as a text that is not JSON, and so does a document
// nested deeper than any reply of ours, which the library would read by recursing once
// per level and refuse past its own limit by throwing.
#include <cstddef>
#include <string>

#include <json/json.h>

namespace platform {

class ForeignJson {
 public:
  // The deepest nesting of arrays and objects read; one more level and the text is not JSON.
  static constexpr std::size_t kDeepestNesting = 256;

  // Reads [begin, end) with the library's default settings. False, with the reason in
  // `errors` in the library's own form ("* Line 1, Column 2\n  ...\n"), when the text is
  // not JSON; `root` is then left as it was.
  static bool Parse(const char* begin, const char* end, Json::Value& root, std::string& errors);

  // Where the bracket that opens a level past kDeepestNesting stands, counting only
  // brackets outside strings; end when there is none.
  static const char* TooDeepAt(const char* begin, const char* end);
};

}  // namespace platform
