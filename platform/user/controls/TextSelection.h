#pragma once
// Where the caret and the other end of the selection (the anchor) stand in a text,
// counted in WCHARs, for both editors of the layer: the one-line edit window and the
// windowless text services. Shift keeps the anchor while the caret moves; without it
// the anchor follows. It knows only the text's length, so each editor says how long
// its text is and where a line or a word lies.
#include <cstddef>
#include <string>

namespace platform::user {

// A run of characters text[start, end).
struct TextRun {
  size_t start = 0;
  size_t end = 0;
};

class TextSelection {
 public:
  size_t Caret() const { return caret_; }
  size_t Anchor() const { return anchor_; }
  size_t Start() const;
  size_t End() const;
  size_t Length() const { return End() - Start(); }
  bool Empty() const { return caret_ == anchor_; }
  // What is selected of `text`, the text the selection was made in.
  std::wstring Of(const std::wstring& text) const;

  // Both ends clamped to `length`.
  void Select(size_t anchor, size_t caret, size_t length);
  // The caret goes to `at`; the anchor stays when extending and follows otherwise.
  // True when either end moved.
  bool MoveCaret(size_t at, bool extend);
  // Where the Left and Right arrows take the caret: without Shift a selection collapses
  // to the side the arrow points to, else the caret steps one character, not past the ends.
  size_t LeftTarget(bool extend) const;
  size_t RightTarget(bool extend, size_t length) const;

  // The word, the run of spaces or the run of other characters that holds text[index],
  // grown no further than `within`; text[index] itself is always in it.
  static TextRun WordAround(const std::wstring& text, size_t index, TextRun within);
  // Where Ctrl+Left and Ctrl+Right take the caret from `from`: to the start of the word
  // before it, or past the word it stands in and the spaces after, so to the start of
  // the next word; a line break is a stop of its own. With `spacesOnly` (the one-line
  // edit) words end at spaces alone; else a run of punctuation is a word of its own.
  static size_t WordLeft(const std::wstring& text, size_t from, bool spacesOnly);
  static size_t WordRight(const std::wstring& text, size_t from, bool spacesOnly);

 private:
  size_t caret_ = 0;
  size_t anchor_ = 0;
};

}  // namespace platform::user
