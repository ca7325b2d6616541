/*
 * Tests platform::ForeignJson::Parse, which reads JSON into a Json::Value but refuses text nested
 * more than 256 levels deep. Only brackets outside strings count toward that depth, whether they
 * open arrays or objects. A refusal returns false with an error text instead of throwing, and it
 * leaves the given value as it was. Reads wraps Parse, and Nested builds the test inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/text/ForeignJson.h"

namespace {

using platform::ForeignJson;

// Nested(3, "x") gives "[[[x]]]".
std::string Nested(std::size_t levels, const std::string& inner = "") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

// Parse takes begin and end pointers rather than a terminated string. The error text is handed
// back only when the caller asks for it.
bool Reads(const std::string& text, std::string* errors = nullptr) {
  Json::Value root;
  std::string why;
  const bool read = ForeignJson::Parse(text.data(), text.data() + text.size(), root, why);
  if (errors != nullptr) *errors = why;
  return read;
}

// Only brackets outside strings nest; the limit is the last level read, whatever mixes
// arrays and objects, and a refusal says where in the library's own form.
TEST(ForeignJson, ReadsUpToTheDeepestNestingAndRefusesOneLevelMore) {
  const std::string brackets(300, '[');
  struct Case {
    const char* what;
    std::string text;
    bool read;
  } cases[] = {
      {"arrays to the limit", Nested(256), true},
      {"arrays one past the limit", Nested(257), false},
      {"objects to the limit",
       [] {
         std::string text;
         // Each "{\"a\":" opens one object level. After 256 of them the text closes with a value
         // and 256 '}'.
         for (int i = 0; i < 256; ++i) text += "{\"a\":";
         return text + "1" + std::string(256, '}');
       }(),
       true},
      {"objects and arrays one past the limit", Nested(128, Nested(1, "{\"a\":" + Nested(127) + "}")), false},
      {"brackets inside a text", "[\"" + brackets + "\"]", true},
      {"an escaped quote keeps the text open", "[\"\\\"" + brackets + "\"]", true},
      {"an escaped backslash closes it", "[\"\\\\\"," + Nested(256) + "]", false},
      {"siblings side by side", "[" + Nested(200) + "," + Nested(200) + "]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Reads(c.text), c.read) << c.what;
}

TEST(ForeignJson, NeverThrowsAndSaysWhyItRefused) {
  std::string errors;
  EXPECT_FALSE(Reads("[1,\n  " + Nested(300), &errors));
  EXPECT_EQ(errors, "* Line 2, Column 258\n  Nested deeper than 256 levels.\n");
  // Far deeper nesting is refused the same way, with a false return rather than a throw.
  for (const std::size_t levels : {std::size_t(1001), std::size_t(100000), std::size_t(1000000)}) {
    EXPECT_FALSE(Reads(Nested(levels), &errors)) << levels;
  }
  EXPECT_FALSE(Reads("{\"a\":", &errors));
  EXPECT_FALSE(errors.empty());

  Json::Value root(7);
  const std::string text = "[1,2";
  EXPECT_FALSE(ForeignJson::Parse(text.data(), text.data() + text.size(), root, errors));
  EXPECT_EQ(root, Json::Value(7)) << "a refused text leaves the value as it was";
}

}  // namespace
