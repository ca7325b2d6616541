/*
 * Holds the text, with '\r' as the only paragraph break, along with a list of screen lines that
 * covers it end to end, the selection and the undo history. Each edit goes through Replace, or
 * through Apply for undo and redo. Either one changes text_ while lines_ still describes the old
 * text, and then Relayout lays out again only the paragraphs touched and shifts the lines after
 * them. Widths are measured one character at a time in a private memory DC holding the editor's
 * font, and cached. Layout, hit testing, caret placement and drawing all add up those same
 * advances, so they agree. Settings that change widths or breaks lay everything out again, and
 * layouts end in KeepCaretVisible, which fixes the scroll offsets.
 */
#include "platform/textservices/MultiLineEditor.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/textservices/LineBreaker.h"

namespace platform::textservices {
namespace {

using user::EditHistory;
using user::TextChange;
using user::TextRun;
using user::TextSelection;

// Characters counted as spaces when wrapping: they may hang past the right edge instead of forcing
// a new line.
bool IsSpace(wchar_t ch) { return ch == L' ' || ch == 0x3000; }

}  // namespace

// The memory DC only measures. SetFont then selects the default GUI font into it and builds the
// first layout, so lines_ is never empty afterwards.
MultiLineEditor::MultiLineEditor() : measureDc_(CreateCompatibleDC(nullptr)) { SetFont(nullptr); }

MultiLineEditor::~MultiLineEditor() {
  if (measureDc_) DeleteDC(measureDc_);
}

void MultiLineEditor::SetFont(HFONT font) {
  // The lines_ test lets the constructor's call with a null font through, since no layout exists
  // yet.
  if (font_ == font && !lines_.empty()) return;
  font_ = font;
  // Cached advances belong to the old font.
  advances_.clear();
  if (measureDc_) SelectObject(measureDc_, font_ ? HGDIOBJ(font_) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  // Without a DC or metrics the line height is 0, which Draw and LineAtY treat as nothing to show
  // or hit.
  lineHeight_ = measureDc_ && GetTextMetricsW(measureDc_, &metrics) ? metrics.tmHeight : 0;
  LayoutAll();
}

void MultiLineEditor::SetMultiLine(bool multiLine) {
  if (multiLine_ == multiLine) return;
  multiLine_ = multiLine;
  if (!multiLine_) {
    // Going single-line keeps only the text before the first break.
    const size_t cut = text_.find(kBreak);
    if (cut != std::wstring::npos) {
      text_.resize(cut);
      // The recorded changes refer to text that is gone, so the history is dropped.
      history_.Clear();
    }
    // Re-clamps both ends of the selection to the shortened text.
    selection_.Select(selection_.Anchor(), selection_.Caret(), text_.size());
  }
  LayoutAll();
}

void MultiLineEditor::SetWordWrap(bool wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  LayoutAll();
}

void MultiLineEditor::SetPasswordChar(wchar_t ch) {
  if (passwordChar_ == ch) return;
  passwordChar_ = ch;
  LayoutAll();
}

void MultiLineEditor::SetAlignment(Align align) {
  if (align_ == align) return;
  align_ = align;
  // Alignment only moves lines sideways in LineX, so the lines stay as they are.
  KeepCaretVisible();
}

void MultiLineEditor::SetViewSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == viewWidth_ && height == viewHeight_) return;
  // Only a width change while wrapping moves line breaks; a height change, or a width change
  // without wrapping, only needs the scroll checked.
  const bool rewrap = Wraps() && width != viewWidth_;
  viewWidth_ = width;
  viewHeight_ = height;
  if (rewrap) {
    LayoutAll();
    return;
  }
  KeepCaretVisible();
}

// For example, "a\r\nb\nc" becomes "a\rb\rc" in a multi-line editor and "a" in a single-line one.
std::wstring MultiLineEditor::Normalised(const std::wstring& text) const {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t ch = text[i];
    // For "\r\n" the '\n' is skipped and the '\r' stands for the pair, so the pair yields one
    // break, not two.
    if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    if (ch == L'\n' || ch == L'\r') {
      if (!multiLine_) break;
      ch = kBreak;
    }
    out.push_back(ch);
  }
  return out;
}

void MultiLineEditor::SetText(const std::wstring& text) {
  text_ = Normalised(text);
  history_.Clear();
  selection_ = TextSelection();
  // Scroll offsets and the vertical-move goal restart with the new text.
  scrollX_ = scrollY_ = 0;
  goalX_ = -1;
  LayoutAll();
}

void MultiLineEditor::Select(size_t anchor, size_t caret) {
  selection_.Select(anchor, caret, text_.size());
  history_.Seal();
  // A later Up or Down measures from the new caret.
  goalX_ = -1;
  KeepCaretVisible();
}

bool MultiLineEditor::ReplaceSelection(const std::wstring& text, bool undoable) {
  std::wstring insert = Normalised(text);
  const size_t kept = text_.size() - selection_.Length();
  // Room is what the limit leaves beside the text kept outside the selection. The min stops the
  // subtraction from wrapping when SetText or a lowered limit left more text than allowed. With
  // limit 10, 8 characters and 3 selected, kept is 5 and room is 5, so a 7-character paste is cut
  // to its first 5.
  const size_t room = limit_ - std::min(limit_, kept);
  if (insert.size() > room) insert.resize(room);
  const bool changed = Replace(selection_.Start(), selection_.End(), insert, EditHistory::Kind::Other);
  // Replace has already recorded this change, but the earlier history no longer matches the text,
  // so all of it goes.
  if (changed && !undoable) history_.Clear();
  return changed;
}

bool MultiLineEditor::Type(wchar_t ch) {
  const size_t kept = text_.size() - selection_.Length();
  // The typed character replaces the selection, so selected characters count as room.
  if (kept >= limit_) return false;
  return Replace(selection_.Start(), selection_.End(), std::wstring(1, ch), EditHistory::Kind::Typing);
}

bool MultiLineEditor::InsertBreak() {
  if (!multiLine_) return false;
  return Type(kBreak);
}

// A selection is removed whole; otherwise the one wchar_t before the caret goes, and nothing
// happens at the text's start.
bool MultiLineEditor::DeleteBackward() {
  if (!selection_.Empty()) return Replace(selection_.Start(), selection_.End(), L"", EditHistory::Kind::Other);
  const size_t caret = selection_.Caret();
  if (caret == 0) return false;
  return Replace(caret - 1, caret, L"", EditHistory::Kind::Backspace);
}

bool MultiLineEditor::DeleteForward() {
  if (!selection_.Empty()) return Replace(selection_.Start(), selection_.End(), L"", EditHistory::Kind::Other);
  const size_t caret = selection_.Caret();
  if (caret == text_.size()) return false;
  return Replace(caret, caret + 1, L"", EditHistory::Kind::Delete);
}

bool MultiLineEditor::DeleteWordBackward() {
  // With a selection, or with masked text whose words must not show, only the selection or a
  // single character goes.
  if (!selection_.Empty() || passwordChar_) return DeleteBackward();
  const size_t caret = selection_.Caret();
  // An empty range, with WordLeft returning the caret itself, makes Replace report no change.
  return Replace(TextSelection::WordLeft(text_, caret, false), caret, L"", EditHistory::Kind::Other);
}

bool MultiLineEditor::DeleteWordForward() {
  if (!selection_.Empty() || passwordChar_) return DeleteForward();
  const size_t caret = selection_.Caret();
  return Replace(caret, TextSelection::WordRight(text_, caret, false), L"", EditHistory::Kind::Other);
}

bool MultiLineEditor::Undo() {
  const std::optional<TextChange> back = history_.Undo();
  if (!back) return false;
  Apply(*back);
  return true;
}

bool MultiLineEditor::Redo() {
  const std::optional<TextChange> again = history_.Redo();
  if (!again) return false;
  Apply(*again);
  return true;
}

void MultiLineEditor::Apply(const TextChange& change) {
  // The change is applied as the history hands it over: text_ must hold `removed` at `at`, since
  // only its length is used here.
  text_.replace(change.at, change.removed.size(), change.inserted);
  // The text put back ends up selected, so what undo or redo restored is visible.
  selection_.Select(change.at, change.at + change.inserted.size(), text_.size());
  goalX_ = -1;
  Relayout(change.at, change.removed.size(), change.inserted.size());
}

bool MultiLineEditor::Replace(size_t start, size_t end, const std::wstring& text, EditHistory::Kind kind) {
  // Inserting nothing over nothing is no change and leaves the history untouched.
  if (start == end && text.empty()) return false;
  // Recorded before the replace, since the removed part is read from the text as it was.
  history_.Record(TextChange{start, text_.substr(start, end - start), text}, kind);
  text_.replace(start, end - start, text);
  selection_.Select(start + text.size(), start + text.size(), text_.size());
  goalX_ = -1;
  // Runs after text_ has changed but while lines_ still holds the old layout, which Relayout needs
  // to find the paragraphs touched.
  Relayout(start, end - start, text.size());
  return true;
}

bool MultiLineEditor::MoveCaret(Move move, bool extend) {
  const size_t line = LineOf(selection_.Caret());
  // Page moves go by as many whole lines as fit in the view, at least one: a 100-pixel view with
  // 16-pixel lines pages by 6.
  const int pageLines = std::max(1, lineHeight_ > 0 ? viewHeight_ / lineHeight_ : 1);
  size_t target = selection_.Caret();
  bool vertical = false;
  int lines = 0;
  switch (move) {
    case Move::Left: target = selection_.LeftTarget(extend); break;
    case Move::Right: target = selection_.RightTarget(extend, text_.size()); break;
    // Masked text shows no words: a word move goes to the end.
    case Move::WordLeft:
      target = passwordChar_ ? 0 : TextSelection::WordLeft(text_, selection_.Caret(), false);
      break;
    case Move::WordRight:
      target = passwordChar_ ? text_.size() : TextSelection::WordRight(text_, selection_.Caret(), false);
      break;
    case Move::LineStart: target = lines_[line].start; break;
    case Move::LineEnd: target = lines_[line].end; break;
    case Move::TextStart: target = 0; break;
    case Move::TextEnd: target = text_.size(); break;
    case Move::Up: vertical = true; lines = -1; break;
    case Move::Down: vertical = true; lines = 1; break;
    case Move::PageUp: vertical = true; lines = -pageLines; break;
    case Move::PageDown: vertical = true; lines = pageLines; break;
  }
  // Up and Down keep aiming where the first of them started.
  int goal = -1;
  if (vertical) {
    // The goal is kept in content coordinates, so a scroll in between does not shift it;
    // CaretPoint is in view coordinates, hence + scrollX_.
    goal = goalX_ >= 0 ? goalX_ : CaretPoint().x + scrollX_;
    const long next = std::clamp(long(line) + lines, 0L, long(lines_.size()) - 1);
    // Up from the first line goes to the text's start, and Down from the last line goes to its
    // end.
    if (long(line) + lines < 0) target = 0;
    else if (long(line) + lines >= long(lines_.size())) target = text_.size();
    else target = IndexInLine(size_t(next), goal - scrollX_);
  }
  const bool moved = selection_.MoveCaret(target, extend);
  if (moved) history_.Seal();
  goalX_ = goal;
  KeepCaretVisible();
  return moved;
}

void MultiLineEditor::PlaceCaretAt(POINT at, bool extend) {
  // Hit-tests the row first, then the character midpoints within it.
  if (selection_.MoveCaret(IndexInLine(LineAtY(at.y), at.x), extend)) history_.Seal();
  goalX_ = -1;
  KeepCaretVisible();
}

void MultiLineEditor::SelectWordAt(POINT at) {
  // Masked text shows no words: the whole of it is the one word.
  if (passwordChar_ || text_.empty()) {
    Select(0, text_.size());
    return;
  }
  const EditorLine& line = lines_[LineAtY(at.y)];
  size_t index = IndexInLine(LineAtY(at.y), at.x);
  // A click past the end of a non-empty line picks the last character's word, not the break or the
  // next line.
  if (index == line.end && index > line.start) --index;
  // Only an empty line at the text's end gets here: there is no word, so the caret just goes
  // there.
  if (index >= text_.size()) {
    Select(index, index);
    return;
  }
  // On an empty line the word is the paragraph break alone.
  const TextRun word = TextSelection::WordAround(text_, index, TextRun{line.start, line.end});
  Select(word.start, word.end);
}

int MultiLineEditor::ContentWidth() const {
  int width = 0;
  for (const EditorLine& line : lines_) width = std::max(width, line.width);
  return width;
}

int MultiLineEditor::HeightForWidth(int width) {
  // Unwrapped text does not depend on width, and at the view's own width the current layout
  // already answers.
  if (!Wraps() || width == viewWidth_) return ContentHeight();
  std::vector<EditorLine> lines;
  // A throwaway layout; lines_ and the scroll are not touched.
  LayoutParagraphs(0, text_.size(), width, lines);
  return int(lines.size()) * lineHeight_;
}

int MultiLineEditor::MaxScrollY() const { return std::max(0, ContentHeight() - viewHeight_); }

bool MultiLineEditor::ScrollToY(int y) {
  const int next = std::clamp(y, 0, MaxScrollY());
  if (next == scrollY_) return false;
  scrollY_ = next;
  return true;
}

bool MultiLineEditor::ScrollToX(int x) {
  // The extra pixel matches KeepCaretVisible, which keeps a column for the caret after the last
  // character: content 300 wide in a 200 view scrolls to 101 at most.
  const int next = std::clamp(x, 0, std::max(0, ContentWidth() - viewWidth_ + 1));
  if (next == scrollX_) return false;
  scrollX_ = next;
  return true;
}

POINT MultiLineEditor::CaretPoint() const {
  const size_t line = LineOf(selection_.Caret());
  const EditorLine& l = lines_[line];
  int x = LineX(l);
  x += RunWidth(l.start, selection_.Caret());
  return POINT{x - scrollX_, int(line) * lineHeight_ - scrollY_};
}

wchar_t MultiLineEditor::ShownAt(size_t index) const {
  const wchar_t ch = text_[index];
  // Breaks stay themselves so layout still finds them and measures them as zero; every other
  // character shows as the mask when one is set.
  if (ch == kBreak) return ch;
  return passwordChar_ ? passwordChar_ : ch;
}

int MultiLineEditor::Advance(size_t index) const {
  const wchar_t ch = ShownAt(index);
  if (ch == kBreak) return 0;
  auto found = advances_.find(ch);
  if (found != advances_.end()) return found->second;
  SIZE size{};
  // Each character is measured once per font and then cached; without a DC its width is cached as
  // 0.
  if (measureDc_) GetTextExtentPoint32W(measureDc_, &ch, 1, &size);
  advances_.emplace(ch, size.cx);
  return size.cx;
}

int MultiLineEditor::RunWidth(size_t start, size_t end) const {
  int width = 0;
  for (size_t i = start; i < end; ++i) width += Advance(i);
  return width;
}

void MultiLineEditor::LayoutAll() {
  lines_.clear();
  LayoutParagraphs(0, text_.size(), viewWidth_, lines_);
  KeepCaretVisible();
}

// Lays out one paragraph at a time up to `to`. A trailing break leaves an empty last line for the
// caret: "ab\r" gives [0,2) ending a paragraph, then [3,3).
void MultiLineEditor::LayoutParagraphs(size_t from, size_t to, int width, std::vector<EditorLine>& out) {
  size_t start = from;
  for (;;) {
    const size_t found = text_.find(kBreak, start);
    const size_t end = found == std::wstring::npos || found >= to ? to : found;
    // When `to` is itself a paragraph's end, as Relayout passes it, the last line still takes
    // paragraphEnd from the text.
    const bool paragraphEnd = end < text_.size() && text_[end] == kBreak;
    LayoutParagraph(start, end, paragraphEnd, width, out);
    if (end >= to) return;
    start = end + 1;
  }
}

void MultiLineEditor::LayoutParagraph(size_t start, size_t end, bool paragraphEnd, int width,
                                      std::vector<EditorLine>& out) {
  // Unwrapped, with no width, or empty: the paragraph is one line, however wide.
  if (!Wraps() || width <= 0 || end == start) {
    out.push_back(EditorLine{start, end, paragraphEnd, RunWidth(start, end)});
    return;
  }
  // The breaker sees the shown characters, so masked text breaks where its mask would.
  std::wstring shown(end - start, L' ');
  for (size_t i = start; i < end; ++i) shown[i - start] = ShownAt(i);
  const std::vector<bool> breaks = LineBreaker::BreakOpportunities(shown.data(), shown.size());
  size_t lineStart = start;
  size_t lastBreak = start;
  int x = 0;
  for (size_t i = start; i < end; ++i) {
    // lastBreak is the latest place after the line's start where a new line may begin.
    if (i > lineStart && breaks[i - start]) lastBreak = i;
    const int advance = Advance(i);
    // Spaces hang past the edge; a word that does not fit goes to the next line, and
    // a word longer than the line is cut where it reaches the edge.
    if (x + advance > width && i > lineStart && !IsSpace(text_[i])) {
      // The cut falls at the last break opportunity, or mid-word at i when the line has none. With
      // 10-pixel characters and width 50, "abc d" fills x to 50, and 'e' would reach 60. The line
      // then ends at the break before 'd', as [0,4) 40 wide, and the next line starts at 'd'.
      const size_t cut = lastBreak > lineStart ? lastBreak : i;
      out.push_back(EditorLine{lineStart, cut, false, RunWidth(lineStart, cut)});
      lineStart = cut;
      lastBreak = cut;
      // x restarts with the characters carried over to the new line, before the current one is
      // added.
      x = RunWidth(cut, i);
    }
    x += advance;
  }
  out.push_back(EditorLine{lineStart, end, paragraphEnd, RunWidth(lineStart, end)});
}

void MultiLineEditor::Relayout(size_t at, size_t removed, size_t inserted) {
  // The old lines still describe the text as it was: find the paragraphs the edit
  // touched there, lay out what they became, and shift the lines behind them.
  size_t first = LineOf(at);
  while (first > 0 && !lines_[first - 1].paragraphEnd) --first;
  // at + removed is an old index, and LineOf still finds it because lines_ is unchanged so far.
  // Deleting the break between two paragraphs puts it in the second one, so both are laid out
  // together.
  size_t last = LineOf(at + removed);
  while (last + 1 < lines_.size() && !lines_[last].paragraphEnd) ++last;
  const size_t from = lines_[first].start;
  const long delta = long(inserted) - long(removed);
  // The span's old end, shifted by the size change, is its end in the new text. Lines before
  // `first` keep their positions, and lines after `last` only move by delta.
  const size_t to = size_t(long(lines_[last].end) + delta);
  std::vector<EditorLine> fresh;
  LayoutParagraphs(from, to, viewWidth_, fresh);
  for (size_t i = last + 1; i < lines_.size(); ++i) {
    lines_[i].start = size_t(long(lines_[i].start) + delta);
    lines_[i].end = size_t(long(lines_[i].end) + delta);
  }
  lines_.erase(lines_.begin() + long(first), lines_.begin() + long(last) + 1);
  lines_.insert(lines_.begin() + long(first), fresh.begin(), fresh.end());
  KeepCaretVisible();
}

size_t MultiLineEditor::LineOf(size_t index) const {
  // Finds the first line starting after index, so the result is the last line starting at or
  // before it. An index equal to a soft-wrapped line's end belongs to the next line.
  auto after = std::upper_bound(lines_.begin(), lines_.end(), index,
                                [](size_t i, const EditorLine& line) { return i < line.start; });
  if (after == lines_.begin()) return 0;
  return size_t(after - lines_.begin()) - 1;
}

int MultiLineEditor::LineX(const EditorLine& line) const {
  // A line wider than the view starts at the left whatever the alignment. Centred, a 120-wide line
  // in a 200 view starts at 40.
  if (line.width >= viewWidth_ || align_ == Align::Left) return 0;
  if (align_ == Align::Center) return (viewWidth_ - line.width) / 2;
  return viewWidth_ - line.width;
}

size_t MultiLineEditor::IndexInLine(size_t line, int x) const {
  const EditorLine& l = lines_[line];
  int left = LineX(l) - scrollX_;
  for (size_t i = l.start; i < l.end; ++i) {
    const int advance = Advance(i);
    // The index before a character is chosen while x is left of its midpoint, rounded up: with
    // advance 9 starting at 0, x 4 lands before it and x 5 after.
    if (x < left + (advance + 1) / 2) return i;
    left += advance;
  }
  // A soft-wrapped line's end is the next line's start: stay before the last character.
  if (!l.paragraphEnd && line + 1 < lines_.size() && l.end > l.start) return l.end - 1;
  return l.end;
}

size_t MultiLineEditor::LineAtY(int y) const {
  // With no line height there is no row to find, and returning here avoids dividing by zero.
  if (lineHeight_ <= 0) return 0;
  const int row = (y + scrollY_) / lineHeight_;
  // Above the text gives the first line; the test comes before the cast to size_t, which would
  // turn a negative row into a huge one. Below the text gives the last line.
  if (y + scrollY_ < 0) return 0;
  return std::min(size_t(row), lines_.size() - 1);
}

void MultiLineEditor::ClampScroll() {
  scrollY_ = std::clamp(scrollY_, 0, MaxScrollY());
  // A wrapping editor never scrolls sideways.
  if (Wraps()) scrollX_ = 0;
}

void MultiLineEditor::KeepCaretVisible() {
  if (lines_.empty()) return;
  const size_t line = LineOf(selection_.Caret());
  const int top = int(line) * lineHeight_;
  if (top < scrollY_) scrollY_ = top;
  // Scrolls just enough to show the caret's whole line, then clamps to the content.
  if (top + lineHeight_ > scrollY_ + viewHeight_) scrollY_ = top + lineHeight_ - viewHeight_;
  ClampScroll();
  if (Wraps()) return;
  const EditorLine& l = lines_[line];
  // caretX is in content coordinates. The +1 at the right edge keeps a pixel column for a caret
  // drawn after the last character.
  const int caretX = LineX(l) + RunWidth(l.start, selection_.Caret());
  if (caretX < scrollX_) scrollX_ = caretX;
  if (caretX >= scrollX_ + viewWidth_) scrollX_ = caretX - viewWidth_ + 1;
  // No empty space at the right while text lies hidden at the left.
  if (l.width - scrollX_ < viewWidth_ - 1) scrollX_ = l.width - viewWidth_ + 1;
  // A line narrower than the view makes the step above negative: a 50-wide line in a 200 view
  // gives -149, which becomes 0.
  scrollX_ = std::max(scrollX_, 0);
}

void MultiLineEditor::DrawRun(HDC hdc, int x, int y, size_t start, size_t end, COLORREF colour) {
  if (end <= start) return;
  // Line ranges end before their break, so no break character is ever drawn.
  std::wstring shown(end - start, L' ');
  for (size_t i = start; i < end; ++i) shown[i - start] = ShownAt(i);
  SetTextColor(hdc, colour);
  TextOutW(hdc, x, y, shown.c_str(), int(shown.size()));
}

void MultiLineEditor::Draw(HDC hdc, POINT origin, const RECT& clip, const EditorColors& colors) {
  // With no line height nothing is drawn, which also keeps the row division below from dividing by
  // zero.
  if (lineHeight_ <= 0) return;
  // RestoreDC at the end undoes the clip, font, colours and background mode set here.
  const int saved = SaveDC(hdc);
  IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
  SelectObject(hdc, font_ ? HGDIOBJ(font_) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  // A hidden selection becomes an empty range at 0, so no band is drawn.
  const size_t selStart = colors.showSelection ? selection_.Start() : 0;
  const size_t selEnd = colors.showSelection ? selection_.End() : 0;
  // Rows above the clip are skipped by arithmetic; the loop stops at the first row below it.
  const int firstRow = std::max(0, (clip.top - origin.y + scrollY_) / lineHeight_);
  for (size_t row = size_t(firstRow); row < lines_.size(); ++row) {
    const int y = origin.y + int(row) * lineHeight_ - scrollY_;
    if (y >= clip.bottom) break;
    const EditorLine& line = lines_[row];
    const int x = origin.x + LineX(line) - scrollX_;
    // The selection, clamped into this line, splits it into up to three runs: before, selected and
    // after, each drawn at the running x.
    const size_t a = std::clamp(selStart, line.start, line.end);
    const size_t b = std::clamp(selEnd, line.start, line.end);
    DrawRun(hdc, x, y, line.start, a, colors.text);
    const int ax = x + RunWidth(line.start, a);
    const int bx = ax + RunWidth(a, b);
    // A selected paragraph break shows as a little band past the line's end.
    const bool breakSelected = line.paragraphEnd && selStart <= line.end && selEnd > line.end;
    if (b > a || breakSelected) {
      // The band reaches a third of the line height further on: 6 pixels for 18-pixel lines.
      RECT band{ax, y, bx + (breakSelected ? lineHeight_ / 3 : 0), y + lineHeight_};
      // One brush per selected line, deleted once the band is filled.
      HBRUSH back = CreateSolidBrush(colors.selectionBack);
      FillRect(hdc, &band, back);
      DeleteObject(back);
      DrawRun(hdc, ax, y, a, b, colors.selectionText);
    }
    DrawRun(hdc, bx, y, b, line.end, colors.text);
  }
  RestoreDC(hdc, saved);
}

}  // namespace platform::textservices
