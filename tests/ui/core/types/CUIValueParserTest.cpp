/*
 * Table tests for two CUIValueParser readers: IsTrue accepts only the exact lowercase word, and
 * ReadSize reads a width and then a height. Each row carries a label that is streamed into the
 * failure message.
 */
#include "ui/core/types/CUIValueParser.h"

#include <gtest/gtest.h>

using SkinUI::CUIValueParser;

namespace {

TEST(CUIValueParserFlag, OnlyTheExactWordTrueIsOn) {
  struct Case {
    const char* what;
    LPCTSTR text;
    bool on;
  } cases[] = {
      {"true", L"true", true},
      {"capitalised", L"True", false},
      {"upper case", L"TRUE", false},
      {"one", L"1", false},
      {"leading blank", L" true", false},
      {"trailing blank", L"true ", false},
      {"longer word", L"truex", false},
      {"empty", L"", false},
      {"no text", nullptr, false},
  };
  // A null pointer and an empty text are both rows, so neither may crash or count as true.
  for (const Case& c : cases) EXPECT_EQ(c.on, CUIValueParser::IsTrue(c.text)) << c.what;
}

// A size is two numbers; the ones a short text does not reach are 0, and what follows
// the second is left unread.
TEST(CUIValueParserSize, ReadsWidthThenHeight) {
  struct Case {
    const char* what;
    const wchar_t* text;
    LONG cx;
    LONG cy;
  } cases[] = {
      {"both", L"300,200", 300, 200},
      {"no height", L"300", 300, 0},
      {"more than two", L"4,5,6", 4, 5},
      {"negative", L"-2,7", -2, 7},
      {"empty", L"", 0, 0},
      {"no text", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    // cx and cy are checked separately, so a wrong height alone shows up with its row's label.
    const SIZE size = CUIValueParser::ReadSize(c.text);
    EXPECT_EQ(c.cx, size.cx) << c.what;
    EXPECT_EQ(c.cy, size.cy) << c.what;
  }
}

}  // namespace
