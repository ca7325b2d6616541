// Text through the clipboard as the editors put and take it: a round trip of wide
// text with its line breaks, a clipboard another thread holds, and a block that ends
// without a terminator.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/user/input/ClipboardText.h"
#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using platform::user::ClipboardText;

TEST(ClipboardText, RoundTripsWideTextAndLineBreaks) {
  TestDriver driver;
  // The last text has a NUL at index 1. find gives 1, so only L"a" is expected back. For the other
  // two texts find gives npos and the whole text is expected.
  const std::wstring texts[] = {L"巡更点\r\n第二行", L"", std::wstring(L"a\0b", 3)};
  for (const std::wstring& text : texts) {
    ASSERT_TRUE(ClipboardText::Put(nullptr, text));
    EXPECT_EQ(ClipboardText::Take(nullptr), text.substr(0, text.find(L'\0')));
    EXPECT_TRUE(OpenClipboard(nullptr)) << "closed again after each call";
    CloseClipboard();
  }
}

TEST(ClipboardText, AClipboardOpenElsewhereIsLeftAlone) {
  TestDriver driver;
  ASSERT_TRUE(ClipboardText::Put(nullptr, L"路线"));
  GuiThread other;
  other.Call([] { ASSERT_TRUE(OpenClipboard(nullptr)); });
  EXPECT_FALSE(ClipboardText::Put(nullptr, L"计划"));
  EXPECT_EQ(ClipboardText::Take(nullptr), L"") << "nothing read while another thread holds it";
  other.Call([] { CloseClipboard(); });
  EXPECT_EQ(ClipboardText::Take(nullptr), L"路线");
}

TEST(ClipboardText, TakesNothingPastTheBlock) {
  TestDriver driver;
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Emptying the clipboard leaves no CF_UNICODETEXT, so Take must answer an empty string.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(ClipboardText::Take(nullptr), L"") << "no text there";

  const wchar_t unterminated[] = {L'甲', L'乙', L'丙'};
  // The block is sized for exactly three WCHARs with no terminator. Take must stop at the block's
  // end and return just those three characters.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(unterminated));
  std::wmemcpy(static_cast<WCHAR*>(GlobalLock(block)), unterminated, 3);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  EXPECT_EQ(ClipboardText::Take(nullptr), L"甲乙丙");
}

}  // namespace
