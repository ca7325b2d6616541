/*
 * Holds the caret and anchor as plain offsets and works out where arrow and word moves land in
 * text the caller passes in. Characters fall into classes: a few space characters, word characters
 * (IsCharAlphaNumericW or underscore), line breaks and others, and a word is a run of one class.
 * StopClassOf adds the break class and, in spaces-only mode, folds others into words, which puts
 * punctuation inside a word.
 */
#include "platform/user/controls/TextSelection.h"

#include <algorithm>

#include "platform/base/text/Crt.h"

namespace platform::user {
namespace {

enum class CharClass { Space, Break, Word, Other };

CharClass ClassOf(wchar_t ch) {
  // Line breaks are Other here, so WordAround treats them like punctuation.
  if (ch == L' ' || ch == L'\t' || ch == 0x3000) return CharClass::Space;
  if (ch == L'_' || IsCharAlphaNumericW(ch)) return CharClass::Word;
  return CharClass::Other;
}

CharClass StopClassOf(wchar_t ch, bool spacesOnly) {
  if (ch == L'\r' || ch == L'\n') return CharClass::Break;
  const CharClass kind = ClassOf(ch);
  if (spacesOnly && kind == CharClass::Other) return CharClass::Word;
  return kind;
}

}  // namespace

size_t TextSelection::Start() const { return std::min(caret_, anchor_); }

size_t TextSelection::End() const { return std::max(caret_, anchor_); }

std::wstring TextSelection::Of(const std::wstring& text) const { return text.substr(Start(), Length()); }

void TextSelection::Select(size_t anchor, size_t caret, size_t length) {
  anchor_ = std::min(anchor, length);
  caret_ = std::min(caret, length);
}

bool TextSelection::MoveCaret(size_t at, bool extend) {
  const size_t oldCaret = caret_, oldAnchor = anchor_;
  caret_ = at;
  if (!extend) anchor_ = at;
  return caret_ != oldCaret || anchor_ != oldAnchor;
}

size_t TextSelection::LeftTarget(bool extend) const {
  if (!extend && !Empty()) return Start();
  // Selection 2 to 5 with the caret at 5: Left gives 2 without Shift, 4 with it.
  return caret_ > 0 ? caret_ - 1 : caret_;
}

size_t TextSelection::RightTarget(bool extend, size_t length) const {
  if (!extend && !Empty()) return End();
  return caret_ < length ? caret_ + 1 : caret_;
}

// Grows one character at a time on each side while the neighbour shares text[index]'s class, no
// further than `within`.
TextRun TextSelection::WordAround(const std::wstring& text, size_t index, TextRun within) {
  const CharClass kind = ClassOf(text[index]);
  TextRun run{index, index + 1};
  while (run.start > within.start && ClassOf(text[run.start - 1]) == kind) --run.start;
  while (run.end < within.end && ClassOf(text[run.end]) == kind) ++run.end;
  return run;
}

size_t TextSelection::WordLeft(const std::wstring& text, size_t from, bool spacesOnly) {
  size_t at = std::min(from, text.size());
  while (at > 0 && StopClassOf(text[at - 1], spacesOnly) == CharClass::Space) --at;
  if (at == 0) return 0;
  const CharClass kind = StopClassOf(text[at - 1], spacesOnly);
  if (kind == CharClass::Break) return at - 1;
  while (at > 0 && StopClassOf(text[at - 1], spacesOnly) == kind) --at;
  return at;
}

size_t TextSelection::WordRight(const std::wstring& text, size_t from, bool spacesOnly) {
  size_t at = std::min(from, text.size());
  if (at == text.size()) return at;
  // In "ab  cd" from 0 the run "ab" takes it to 2 and the spaces to 4.
  const CharClass kind = StopClassOf(text[at], spacesOnly);
  if (kind == CharClass::Break) {
    ++at;
  } else if (kind != CharClass::Space) {
    while (at < text.size() && StopClassOf(text[at], spacesOnly) == kind) ++at;
  }
  while (at < text.size() && StopClassOf(text[at], spacesOnly) == CharClass::Space) ++at;
  return at;
}

}  // namespace platform::user
