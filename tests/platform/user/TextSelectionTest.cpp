// The caret and anchor both editors keep: arrows with and without Shift, a selection
// made backwards, clamping to the text, and the word a double click takes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/user/TextSelection.h"

namespace {

using platform::user::TextRun;
using platform::user::TextSelection;

// The valid positions run from 0 to 6, and 6 is past the last character.
const size_t kLength = 6;  // "abcdef"

enum class Key { Left, Right, ShiftLeft, ShiftRight };

// The anchor and caret before the key, the key, the anchor and caret expected after it, and what
// MoveCaret must return.
struct ArrowCase {
  const char* what;
  size_t anchor, caret;  // before
  Key key;
  size_t newAnchor, newCaret;
  bool moved;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.what; }

class SelectionArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(SelectionArrows, MoveExtendOrCollapse) {
  const ArrowCase& c = GetParam();
  TextSelection selection;
  // Select clamps both ends against the length it is given.
  selection.Select(c.anchor, c.caret, kLength);
  const bool extend = c.key == Key::ShiftLeft || c.key == Key::ShiftRight;
  const bool left = c.key == Key::Left || c.key == Key::ShiftLeft;
  // The target is taken from the selection before it moves. Without Shift, a non-empty selection
  // yields its own start or end: for anchor 4 and caret 1, Right gives 4, and both ends become 4.
  const size_t target = left ? selection.LeftTarget(extend) : selection.RightTarget(extend, kLength);
  // MoveCaret returns false when nothing changes, as with Left at 0 or Shift+Right at 6.
  EXPECT_EQ(selection.MoveCaret(target, extend), c.moved);
  EXPECT_EQ(selection.Anchor(), c.newAnchor);
  EXPECT_EQ(selection.Caret(), c.newCaret);
}

// In ShiftLeftCrossesTheAnchor the anchor stays at 2 while the caret goes to 1, leaving a backward
// selection of one character.
const ArrowCase kArrowCases[] = {
    {"RightSteps", 2, 2, Key::Right, 3, 3, true},
    {"LeftSteps", 2, 2, Key::Left, 1, 1, true},
    {"LeftStopsAtTheStart", 0, 0, Key::Left, 0, 0, false},
    {"RightStopsAtTheEnd", 6, 6, Key::Right, 6, 6, false},
    {"ShiftRightKeepsTheAnchor", 2, 3, Key::ShiftRight, 2, 4, true},
    {"ShiftLeftCrossesTheAnchor", 2, 2, Key::ShiftLeft, 2, 1, true},
    {"ShiftLeftBackToTheAnchorEmptiesTheSelection", 2, 3, Key::ShiftLeft, 2, 2, true},
    {"ShiftRightAtTheEndStays", 1, 6, Key::ShiftRight, 1, 6, false},
    // Without Shift a selection collapses to the side the arrow points to, whichever
    // end the caret is at, and the caret goes no further.
    {"LeftCollapsesAForwardSelectionToItsStart", 1, 4, Key::Left, 1, 1, true},
    {"LeftCollapsesABackwardSelectionToItsStart", 4, 1, Key::Left, 1, 1, true},
    {"RightCollapsesAForwardSelectionToItsEnd", 1, 4, Key::Right, 4, 4, true},
    {"RightCollapsesABackwardSelectionToItsEnd", 4, 1, Key::Right, 4, 4, true},
};

INSTANTIATE_TEST_SUITE_P(Table, SelectionArrows, ::testing::ValuesIn(kArrowCases),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return info.param.what; });

TEST(SelectionRange, EndsInEitherOrderAndClampedToTheText) {
  // Five wide characters, one UTF-16 unit each, so size() is 5.
  const std::wstring text = L"巡更路线一";
  TextSelection selection;
  // The anchor lies after the caret, and Start and End order them: 1 and 4.
  selection.Select(4, 1, text.size());
  EXPECT_EQ(selection.Start(), 1u);
  EXPECT_EQ(selection.End(), 4u);
  EXPECT_EQ(selection.Of(text), L"更路线");
  // The anchor 99 is clamped to 5. With the caret at 3, Of gives the characters from 3 to 5, which
  // are the last two.
  selection.Select(99, 3, text.size());
  EXPECT_EQ(selection.Anchor(), text.size()) << "clamped";
  EXPECT_EQ(selection.Of(text), L"线一");
  EXPECT_FALSE(selection.Empty());
  // Returns true because the selection collapses even though the caret lands where it was asked.
  EXPECT_TRUE(selection.MoveCaret(2, false));
  EXPECT_TRUE(selection.Empty()) << "a move without Shift takes the anchor along";
  EXPECT_EQ(selection.Of(text), L"");
}

// The text, the index of the clicked character, the line's bounds as a half-open run that the word
// may not leave, and the word expected.
struct WordCase {
  const char* what;
  std::wstring text;
  size_t index;
  TextRun within;
  std::wstring word;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.what; }

class SelectionWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(SelectionWords, TheRunOfOneKindAroundTheIndex) {
  const WordCase& c = GetParam();
  // The returned run is half-open, so its length is end minus start.
  const TextRun run = TextSelection::WordAround(c.text, c.index, c.within);
  EXPECT_EQ(c.text.substr(run.start, run.end - run.start), c.word);
}

const WordCase kWordCases[] = {
    {"LettersDigitsAndUnderscore", L"go a_1b9 now", 5, TextRun{0, 12}, L"a_1b9"},
    {"WideCharactersAreLetters", L"查看 巡更计划", 4, TextRun{0, 7}, L"巡更计划"},
    {"SpacesTabsAndTheIdeographicSpace", L"a \t\x3000 b", 2, TextRun{0, 6}, L" \t\x3000 "},
    {"PunctuationIsARunOfItsOwn", L"id:=5", 3, TextRun{0, 5}, L":="},
    {"TheFirstCharacter", L"abc def", 0, TextRun{0, 7}, L"abc"},
    {"TheLastCharacter", L"abc def", 6, TextRun{0, 7}, L"def"},
    {"KeptInsideItsLine", L"one\rtwo three", 5, TextRun{4, 7}, L"two"},
    {"AnEmptyLineGivesItsBreak", L"a\r\rb", 2, TextRun{2, 2}, L"\r"},
};

INSTANTIATE_TEST_SUITE_P(Table, SelectionWords, ::testing::ValuesIn(kWordCases),
                         [](const ::testing::TestParamInfo<WordCase>& info) { return info.param.what; });

}  // namespace
