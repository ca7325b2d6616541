// Outside text in a log line: whatever it holds, one logged event stays one line, and its
// characters, GBK ones whose second byte is "\" included, come through whole.
#include <gtest/gtest.h>

#include <string>

#include "CommonTools/log/LoggedText.h"

namespace {

TEST(LoggedText, ControlCharactersBecomeEscapesAndTextStaysWhole) {
  const struct {
    const char* what;
    std::string outside;
    std::string logged;
  } cases[] = {
      {"plain text", "abc 123", "abc 123"},
      {"GBK, a second byte of 0x5C and 0x7C", "\xB1\xED\x95\x5C\x81\x7C", "\xB1\xED\x95\x5C\x81\x7C"},
      {"a forged line", "ok\r\n[DAL_People_Get]出错", "ok\\r\\n[DAL_People_Get]出错"},
      {"a tab", "a\tb", "a\\tb"},
      {"NUL, escape and DEL", std::string("a\0b\x1B\x7F", 5), "a\\x00b\\x1B\\x7F"},
      {"a lone line end", "\n", "\\n"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommonTools::logged_text(c.outside), c.logged) << c.what;
  }
}

}  // namespace
