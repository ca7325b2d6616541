// What counts as no name in the dialogs: blanks alone, in either width.
#include <gtest/gtest.h>

#include <string>

#include "app/management/BlankText.h"

namespace {

TEST(BlankText, OnlyBlanksCountAsNoName) {
  const struct {
    const char* gbk;
    bool blank;
  } cases[] = {
      {"", true},
      {"   ", true},
      {" \t\r\n", true},
      {"\xA1\xA1", true},
      {" \xA1\xA1 ", true},
      {" a ", false},
      {"\xD6\xD8", false},  // 重
      {"\xA1\xA2", false},  // 、 shares the full-width space's lead byte
      {"\xA1", false},  // a lead byte alone
      {"\xA1\xA1x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlankText::IsBlank(std::string(c.gbk)), c.blank) << c.gbk;
  }
}

}  // namespace
