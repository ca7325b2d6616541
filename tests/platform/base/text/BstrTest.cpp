/*
 * Tests the BSTR helpers, which keep a length ahead of the characters and a terminator after them.
 * Every call accepts a null string. Reallocation may take its source from inside the string it
 * replaces. Each test frees what it allocates, except a string that a reallocation to null has
 * left null.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/text/Bstr.h"
#include "platform/base/text/BstrRealloc.h"

namespace {

TEST(Bstr, LengthIsKeptInFrontOfTheCharacters) {
  BSTR text = SysAllocString(L"192.168.1.2");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 11u);
  EXPECT_STREQ(text, L"192.168.1.2");
  SysFreeString(text);

  // With an explicit length the text may hold NUL characters and is still terminated.
  BSTR withNul = SysAllocStringLen(L"a\0b巡", 4);
  ASSERT_NE(withNul, nullptr);
  EXPECT_EQ(SysStringLen(withNul), 4u);
  EXPECT_EQ(std::wstring(withNul, 4), std::wstring(L"a\0b巡", 4));
  EXPECT_EQ(withNul[4], L'\0');
  SysFreeString(withNul);

  // A null source with a length gives that many zero characters, and reading four checks the three
  // of them plus the terminator.
  BSTR blank = SysAllocStringLen(nullptr, 3);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 3u);
  EXPECT_EQ(std::wstring(blank, 4), std::wstring(4, L'\0'));
  SysFreeString(blank);

  BSTR empty = SysAllocString(L"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST(Bstr, NullIsAcceptedEverywhere) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  // Reallocating through a null address of the string reports failure.
  EXPECT_FALSE(SysReAllocString(nullptr, L"x"));
}

TEST(Bstr, ReallocationMayReadFromTheOldString) {
  BSTR text = SysAllocString(L"10.0.0.1|10.0.0.2");
  ASSERT_TRUE(SysReAllocString(&text, text + 9));
  EXPECT_STREQ(text, L"10.0.0.2");
  EXPECT_EQ(SysStringLen(text), 8u);
  // Reallocating to null leaves the string null, so nothing remains to free.
  ASSERT_TRUE(SysReAllocString(&text, nullptr));
  EXPECT_EQ(text, nullptr);
}

TEST(Bstr, ReallocationWithALengthWritesIntoARoomyBlock) {
  BSTR text = SysAllocString(L"an export cell text of some length");
  const BSTR room = text;
  // Four characters, one of them NUL, fit in the 34-character block, so the same address is
  // expected back, with a terminator after the fourth.
  ASSERT_TRUE(SysReAllocStringLen(&text, L"巡更\0点", 4));
  EXPECT_EQ(text, room);
  EXPECT_EQ(SysStringLen(text), 4u);
  EXPECT_EQ(std::wstring(text, 5), std::wstring(L"巡更\0点\0", 5));

  // The source overlaps the destination, and its second character becomes the whole text.
  ASSERT_TRUE(SysReAllocStringLen(&text, text + 1, 1));
  EXPECT_EQ(text, room);
  EXPECT_STREQ(text, L"更");

  const std::wstring longer(200, L'x');
  // 200 characters exceed the old room, so only the content and terminator are checked, not the
  // address.
  ASSERT_TRUE(SysReAllocStringLen(&text, longer.c_str(), 200));
  EXPECT_EQ(std::wstring(text, SysStringLen(text)), longer);
  EXPECT_EQ(text[200], L'\0');

  ASSERT_TRUE(SysReAllocStringLen(&text, nullptr, 2));
  EXPECT_EQ(std::wstring(text, 3), std::wstring(3, L'\0'));
  SysFreeString(text);

  // A null string to replace is allocated fresh.
  BSTR fresh = nullptr;
  ASSERT_TRUE(SysReAllocStringLen(&fresh, L"ab", 2));
  EXPECT_STREQ(fresh, L"ab");
  SysFreeString(fresh);
  EXPECT_FALSE(SysReAllocStringLen(nullptr, L"x", 1));
}

}  // namespace
