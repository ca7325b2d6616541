// The caret and anchor both editors keep: arrows with and without Shift, a selection
// made backwards, clamping to the text, and the word a double click takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/controls/TextSelection.h"

namespace {

using platform::user::TextRun;
using platform::user::TextSelection;
using Ends = std::pair<size_t, size_t>;  // anchor, caret

enum Key { kLeft, kRight, kShiftLeft, kShiftRight };

// Presses the arrows in turn on a selection of "abcdef" and gives the ends after each,
// a move that changes nothing marked by the ends standing as they were.
std::vector<Ends> Walk(Ends start, const std::vector<Key>& keys) {
  const size_t length = 6;
  TextSelection selection;
  selection.Select(start.first, start.second, length);
  std::vector<Ends> after;
  for (Key key : keys) {
    const bool extend = key == kShiftLeft || key == kShiftRight;
    const size_t target = key == kLeft || key == kShiftLeft ? selection.LeftTarget(extend)
                                                            : selection.RightTarget(extend, length);
    const Ends before{selection.Anchor(), selection.Caret()};
    const bool moved = selection.MoveCaret(target, extend);
    after.emplace_back(selection.Anchor(), selection.Caret());
    EXPECT_EQ(moved, after.back() != before) << "key " << after.size();
  }
  return after;
}

TEST(SelectionArrows, MoveExtendOrCollapse) {
  const struct {
    const char* what;
    Ends start;
    std::vector<Key> keys;
    std::vector<Ends> after;
  } cases[] = {
      {"StepsStopAtTheStart", {1, 1}, {kLeft, kLeft, kRight}, {{0, 0}, {0, 0}, {1, 1}}},
      {"StepsStopAtTheEnd", {5, 5}, {kRight, kRight}, {{6, 6}, {6, 6}}},
      {"ShiftKeepsTheAnchorAndCrossesIt",
       {2, 2},
       {kShiftRight, kShiftRight, kShiftLeft, kShiftLeft, kShiftLeft},
       {{2, 3}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
      {"ShiftStopsAtTheEndToo", {1, 6}, {kShiftRight}, {{1, 6}}},
      // Without Shift a selection collapses to the side the arrow points to, whichever
      // end the caret is at, and the caret goes no further.
      {"LeftCollapsesAForwardSelectionToItsStart", {1, 4}, {kLeft}, {{1, 1}}},
      {"LeftCollapsesABackwardSelectionToItsStart", {4, 1}, {kLeft, kLeft}, {{1, 1}, {0, 0}}},
      {"RightCollapsesEitherSelectionToItsEnd", {4, 1}, {kRight, kShiftLeft, kRight}, {{4, 4}, {4, 3}, {4, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Walk(c.start, c.keys), c.after);
  }
}

TEST(SelectionRange, EndsInEitherOrderAndClampedToTheText) {
  const std::wstring text = L"巡更路线一";
  TextSelection selection;
  selection.Select(4, 1, text.size());
  EXPECT_EQ(selection.Start(), 1u);
  EXPECT_EQ(selection.End(), 4u);
  EXPECT_EQ(selection.Of(text), L"更路线");
  selection.Select(99, 3, text.size());
  EXPECT_EQ(selection.Anchor(), text.size()) << "clamped";
  EXPECT_EQ(selection.Of(text), L"线一");
  EXPECT_FALSE(selection.Empty());
  EXPECT_TRUE(selection.MoveCaret(2, false));
  EXPECT_TRUE(selection.Empty()) << "a move without Shift takes the anchor along";
  EXPECT_EQ(selection.Of(text), L"");
}

TEST(SelectionWords, TheRunOfOneKindAroundTheIndex) {
  const size_t kWhole = size_t(-1);  // the run may grow over the whole text
  const struct {
    std::wstring text;
    size_t index;
    std::wstring word;
    TextRun within;
  } cases[] = {
      {L"go a_1b9 now", 5, L"a_1b9", {0, kWhole}},
      {L"查看 巡更计划", 4, L"巡更计划", {0, kWhole}},
      {L"a \t\x3000 b", 2, L" \t\x3000 ", {0, kWhole}},
      // Kept inside its line; an empty line's word is its break.
      {L"one\rtwo three", 5, L"two", {4, 7}},
      {L"id:=5", 3, L":=", {0, kWhole}},
      {L"abc def", 0, L"abc", {0, kWhole}},
      {L"a\r\rb", 2, L"\r", {2, 2}},
      {L"abc def", 6, L"def", {0, kWhole}},
  };
  for (const auto& c : cases) {
    const TextRun within{c.within.start, std::min(c.within.end, c.text.size())};
    const TextRun run = TextSelection::WordAround(c.text, c.index, within);
    EXPECT_EQ(c.text.substr(run.start, run.end - run.start), c.word) << c.index;
  }
}

}  // namespace
