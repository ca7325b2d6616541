#include "platform/gdi/text/DrawTextLayout.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>

#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/GdiConstants.h"

namespace platform::gdi {
namespace {

bool IsBreakSpace(wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == 0x3000; }

bool IsLineEnd(wchar_t ch) { return ch == L'\n' || ch == L'\r'; }

// A line may end after position i - 1 and the next start at i: between two
// characters where one is Chinese, except before a closing mark or after an opening one
// (the Chinese rules: "，" never starts a line, "（" never ends one).
bool BreakBetween(wchar_t before, wchar_t after) {
  if (DrawTextLayout::IsClosingMark(after) || DrawTextLayout::IsOpeningMark(before)) return false;
  return DrawTextLayout::IsCjk(before) || DrawTextLayout::IsCjk(after);
}

}  // namespace

bool DrawTextLayout::IsCjk(wchar_t ch) {
  return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) ||
         (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x2FFFF);
}

bool DrawTextLayout::IsClosingMark(wchar_t ch) {
  static const wchar_t kClosing[] = L"，。、；：？！）》」』】〉〕］｝”’…‥％,.;:?!)]}%";
  return ch != 0 && std::wcschr(kClosing, ch) != nullptr;
}

bool DrawTextLayout::IsOpeningMark(wchar_t ch) {
  static const wchar_t kOpening[] = L"（《「『【〈〔［｛“‘([{";
  return ch != 0 && std::wcschr(kOpening, ch) != nullptr;
}

DrawTextLayout::DrawTextLayout(FontObject& font, const wchar_t* text, size_t count, UINT format, int width)
    : font_(font), width_(width) {
  StripPrefixes(text, count, format);
  if (format & DT_SINGLELINE) {
    std::wstring flat;
    int underlined = -1;
    for (size_t i = 0; i < text_.size(); ++i) {
      if (IsLineEnd(text_[i])) continue;
      if (static_cast<int>(i) == underlined_) underlined = static_cast<int>(flat.size());
      flat += text_[i];
    }
    text_ = flat;
    underlined_ = underlined;
    AddLine(0, text_.size());
  } else {
    HangClosingMarks();
    size_t begin = 0;
    for (size_t i = 0; i <= text_.size(); ++i) {
      if (i < text_.size() && !IsLineEnd(text_[i])) continue;
      AddParagraph(begin, i, format);
      if (i + 1 < text_.size() && text_[i] == L'\r' && text_[i + 1] == L'\n') ++i;
      begin = i + 1;
    }
  }
  if (format & DT_END_ELLIPSIS) {
    for (DrawTextLine& line : lines_) Ellipsise(line);
  }
}

void DrawTextLayout::StripPrefixes(const wchar_t* text, size_t count, UINT format) {
  if (format & DT_NOPREFIX) {
    text_.assign(text, count);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    if (text[i] != L'&') {
      text_ += text[i];
      continue;
    }
    if (i + 1 >= count) break;  // a lone trailing prefix shows nothing
    ++i;
    if (text[i] != L'&' && underlined_ < 0 && !(format & DT_HIDEPREFIX))
      underlined_ = static_cast<int>(text_.size());
    text_ += text[i];
  }
}

// A text that puts a line end before a closing mark ("不匹配\r\n，请检查") would start
// a line with it: the mark hangs at the end of the line before instead.
void DrawTextLayout::HangClosingMarks() {
  for (size_t i = 0; i < text_.size(); ++i) {
    if (!IsLineEnd(text_[i])) continue;
    size_t marks = i;
    while (marks < text_.size() && IsLineEnd(text_[marks])) ++marks;
    size_t after = marks;
    while (after < text_.size() && IsClosingMark(text_[after])) ++after;
    if (after == marks) {
      i = marks - 1;
      continue;
    }
    std::rotate(text_.begin() + static_cast<std::ptrdiff_t>(i), text_.begin() + static_cast<std::ptrdiff_t>(marks),
                text_.begin() + static_cast<std::ptrdiff_t>(after));
    if (underlined_ >= static_cast<int>(i) && underlined_ < static_cast<int>(after)) underlined_ = -1;
    i = after - 1;
  }
}

int DrawTextLayout::Extent(size_t begin, size_t end) {
  return end > begin ? font_.Extent(text_.data() + begin, end - begin) : 0;
}

void DrawTextLayout::AddLine(size_t begin, size_t end) {
  DrawTextLine line;
  line.text = text_.substr(begin, end - begin);
  line.width = Extent(begin, end);
  if (underlined_ >= static_cast<int>(begin) && underlined_ < static_cast<int>(end))
    line.underlined = underlined_ - static_cast<int>(begin);
  lines_.push_back(std::move(line));
}

void DrawTextLayout::AddParagraph(size_t begin, size_t end, UINT format) {
  if (!(format & DT_WORDBREAK) || begin == end) {
    AddLine(begin, end);
    return;
  }
  size_t start = begin;
  while (start < end) {
    int used = 0;
    size_t breakEnd = start;   // where the line would end at the last opportunity
    size_t breakNext = start;  // where the next line would then start
    size_t earlierEnd = start;   // the opportunity before that one
    size_t earlierNext = start;
    size_t i = start;
    for (; i < end; ++i) {
      wchar_t ch = text_[i];
      if (IsBreakSpace(ch)) {
        // Trailing spaces never push a line over: the line may end before them.
        size_t spaceEnd = i;
        while (i < end && IsBreakSpace(text_[i])) used += font_.Advance(text_[i++]);
        earlierEnd = breakEnd;
        earlierNext = breakNext;
        breakEnd = spaceEnd;
        breakNext = i;
        --i;
        continue;
      }
      // After spaces the line already ends before them, even where a full-width space
      // would also let it end after them.
      if (i > start && !IsBreakSpace(text_[i - 1]) && BreakBetween(text_[i - 1], ch)) {
        earlierEnd = breakEnd;
        earlierNext = breakNext;
        breakEnd = i;
        breakNext = i;
      }
      used += font_.Advance(ch);
      if (used > width_ && i > start) break;
    }
    if (i >= end) {
      AddLine(start, std::min(end, breakNext == end ? breakEnd : end));
      break;
    }
    // The last line of a paragraph never holds one character alone (with at most its
    // closing marks): the line before gives it a companion.
    if (breakEnd > start && earlierEnd > start && LoneCharacter(breakNext, end)) {
      breakEnd = earlierEnd;
      breakNext = earlierNext;
    }
    if (breakEnd > start) {
      AddLine(start, breakEnd);
      start = breakNext;
      continue;
    }
    if (format & DT_EDITCONTROL) {
      // An edit control breaks a word longer than the line where it overflows.
      AddLine(start, i);
      start = i;
      continue;
    }
    // A word longer than the line is kept whole and overflows (the drawing clips it),
    // or loses its end to an ellipsis.
    const size_t wordEnd = WordEnd(i, end);
    AddLine(start, wordEnd);
    if (format & DT_WORD_ELLIPSIS) Ellipsise(lines_.back());
    start = wordEnd;
    while (start < end && IsBreakSpace(text_[start])) ++start;
  }
}

// Asked once a line: it stops at the second character, or a long paragraph would be read
// to its end for each of its lines.
bool DrawTextLayout::LoneCharacter(size_t from, size_t end) const {
  int characters = 0;
  for (size_t i = from; i < end && characters < 2; ++i) {
    if (!IsClosingMark(text_[i]) && !IsBreakSpace(text_[i])) ++characters;
  }
  return characters == 1;
}

size_t DrawTextLayout::WordEnd(size_t from, size_t end) const {
  size_t i = from + 1;
  while (i < end && !IsBreakSpace(text_[i]) && !BreakBetween(text_[i - 1], text_[i])) ++i;
  return i;
}

void DrawTextLayout::Ellipsise(DrawTextLine& line) {
  if (line.width <= width_) return;
  static const wchar_t kDots[] = L"...";
  const int dots = font_.Extent(kDots, 3);
  // Measured from the start, one character at a time, up to what fits: a long line costs
  // no more than the part of it that shows. The whole prefix is measured once more in
  // case its extent is not the sum of its characters'.
  size_t keep = 0;
  for (int used = dots; keep < line.text.size(); ++keep) {
    used += font_.Extent(line.text.data() + keep, 1);
    if (used > width_) break;
  }
  while (keep > 0 && font_.Extent(line.text.data(), keep) + dots > width_) --keep;
  line.text.resize(keep);
  line.text += kDots;
  line.width = font_.Extent(line.text.data(), line.text.size());
  if (line.underlined >= static_cast<int>(keep)) line.underlined = -1;
}

int DrawTextLayout::MaxWidth() const {
  int widest = 0;
  for (const DrawTextLine& line : lines_) widest = std::max(widest, line.width);
  return widest;
}

}  // namespace platform::gdi
