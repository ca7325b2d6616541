/*
 * Keeps one line of text with its selection and a one-level undo history, and turns typing,
 * deletes, caret moves and clicks into changes of those and of the horizontal scroll. Every edit
 * goes through Replace, which builds the new text aside, checks the rules and the view width,
 * records the change and only then swaps it in. After any change of text, mask or font, Measure
 * rebuilds the per-character offsets that TextX, IndexAt, KeepCaretVisible and Draw all read.
 * Measuring uses a private memory device context holding the same font that Draw selects into the
 * target one.
 */
#include "platform/user/controls/TextEditor.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

namespace platform::user {
namespace {

// Only the ASCII digits 0 to 9 pass, so a numbers-only edit refuses other scripts' digits and
// signs such as '-'.
bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

}  // namespace

// Measure runs at once so the default GUI font is selected into the measuring context before any
// text arrives.
TextEditor::TextEditor() : measureDc_(CreateCompatibleDC(nullptr)) { Measure(); }

TextEditor::~TextEditor() {
  if (measureDc_) DeleteDC(measureDc_);
}

void TextEditor::SetText(const std::wstring& text) {
  text_ = text;
  history_.Clear();
  selection_ = TextSelection();
  scroll_ = 0;
  Measure();
}

// An unchanged mask returns early without remeasuring; a new one changes every character's width,
// so the scroll is rechecked against the new offsets.
void TextEditor::SetPasswordChar(wchar_t ch) {
  if (passwordChar_ == ch) return;
  passwordChar_ = ch;
  Measure();
  KeepCaretVisible();
}

void TextEditor::Select(size_t anchor, size_t caret) {
  selection_.Select(anchor, caret, text_.size());
  history_.Seal();
  KeepCaretVisible();
}

// Left and Right ask the selection, so a collapsed selection goes to its edge; word moves pass
// spacesOnly, so punctuation joins a word: in "ab, cd" WordLeft from 4 gives 0, not 3. The target
// ignores `extend`; the selection's MoveCaret decides whether the anchor follows.
bool TextEditor::MoveCaret(Move move, bool extend) {
  size_t target = selection_.Caret();
  switch (move) {
    case Move::Left: target = selection_.LeftTarget(extend); break;
    case Move::Right: target = selection_.RightTarget(extend, text_.size()); break;
    // Masked text shows no words: a word move goes to the end.
    case Move::WordLeft:
      target = passwordChar_ ? 0 : TextSelection::WordLeft(text_, selection_.Caret(), true);
      break;
    case Move::WordRight:
      target = passwordChar_ ? text_.size() : TextSelection::WordRight(text_, selection_.Caret(), true);
      break;
    case Move::Home: target = 0; break;
    case Move::End: target = text_.size(); break;
  }
  const bool moved = selection_.MoveCaret(target, extend);
  if (moved) history_.Seal();
  KeepCaretVisible();
  return moved;
}

// The history is sealed only when something moved, but the scroll is checked either way.
void TextEditor::PlaceCaretAt(int x, bool extend) {
  if (selection_.MoveCaret(IndexAt(x), extend)) history_.Seal();
  KeepCaretVisible();
}

void TextEditor::SelectWordAt(int x) {
  // Masked text shows no words: the whole of it is the one word.
  if (passwordChar_ || text_.empty()) {
    SelectAll();
    return;
  }
  size_t at = IndexAt(x);
  // A click past the last character counts as on it, since WordAround needs a character at `at`;
  // in "ab cd" a click at the end selects 3 to 5.
  if (at == text_.size()) --at;
  const TextRun word = TextSelection::WordAround(text_, at, TextRun{0, text_.size()});
  Select(word.start, word.end);
}

bool TextEditor::Type(wchar_t ch, const EditRules& rules) {
  if (rules.numberOnly && !IsDigit(ch)) return false;
  // What the limit leaves once the selection is gone: limit 5, text 5 long with 2 selected gives 5
  // - min(5, 3) = 2. The min keeps the unsigned subtraction from wrapping when the text is longer
  // than the limit.
  const size_t room = limit_ - std::min(limit_, text_.size() - selection_.Length());
  if (room == 0) return false;
  return Replace(std::wstring(1, ch), rules, EditHistory::Kind::Typing);
}

bool TextEditor::Paste(const std::wstring& text, const EditRules& rules) {
  // With no break find_first_of gives npos and substr keeps the whole text.
  std::wstring line = text.substr(0, text.find_first_of(L"\r\n"));
  // One non-digit refuses the whole line before any cutting; an empty line passes here and is
  // refused below.
  if (rules.numberOnly && !std::all_of(line.begin(), line.end(), IsDigit)) return false;
  const size_t kept = text_.size() - selection_.Length();
  const size_t room = limit_ - std::min(limit_, kept);
  // With room 3, "12345" becomes "123".
  if (line.size() > room) line.resize(room);
  if (line.empty()) return false;
  return Replace(line, rules, EditHistory::Kind::Other);
}

bool TextEditor::DeleteBackward(const EditRules& rules) {
  // Read-only is checked before the selection is widened below, since a refusal inside Replace
  // would leave that widened selection behind.
  if (rules.readOnly) return false;
  const size_t caret = selection_.Caret();
  if (selection_.Empty()) {
    if (caret == 0) return false;
    // The character before the caret becomes the selection, so Replace removes it and the caret
    // lands one to the left.
    selection_.Select(caret - 1, caret, text_.size());
    return Replace(L"", rules, EditHistory::Kind::Backspace);
  }
  return Replace(L"", rules, EditHistory::Kind::Other);
}

bool TextEditor::DeleteForward(const EditRules& rules) {
  if (rules.readOnly) return false;
  const size_t caret = selection_.Caret();
  if (selection_.Empty()) {
    if (caret == text_.size()) return false;
    // The anchor one past the caret makes Replace remove the character after it while the caret
    // stays put.
    selection_.Select(caret + 1, caret, text_.size());
    return Replace(L"", rules, EditHistory::Kind::Delete);
  }
  return Replace(L"", rules, EditHistory::Kind::Other);
}

bool TextEditor::DeleteSelection(const EditRules& rules) {
  if (selection_.Empty()) return false;
  return Replace(L"", rules, EditHistory::Kind::Other);
}

bool TextEditor::Replace(const std::wstring& text, const EditRules& rules, EditHistory::Kind kind) {
  // Refuses, changing nothing, when read-only or when nothing would be removed or inserted.
  if (rules.readOnly || (text.empty() && selection_.Empty())) return false;
  const size_t start = selection_.Start();
  std::wstring next = text_;
  next.replace(start, selection_.Length(), text);
  // The whole new text, masked when masked, is measured against the room between the margins; a
  // too-wide result is refused before the history is touched.
  if (rules.fitView && WidthOf(next) > ViewWidth()) return false;
  // The position, the old selected text and the new text are kept, which is what Undo swaps back.
  history_.Record(TextChange{start, selection_.Of(text_), text}, kind);
  text_ = std::move(next);
  selection_.Select(start + text.size(), start + text.size(), text_.size());
  Measure();
  KeepCaretVisible();
  return true;
}

bool TextEditor::Undo() {
  const std::optional<TextChange> back = history_.Undo();
  if (!back) return false;
  // The change comes back ready to apply: at `at`, the length of `removed` is replaced by
  // `inserted`.
  text_.replace(back->at, back->removed.size(), back->inserted);
  // The undo is what the next undo takes back.
  history_.Clear();
  history_.Record(*back, EditHistory::Kind::Other);
  selection_.Select(back->at, back->at + back->inserted.size(), text_.size());
  Measure();
  KeepCaretVisible();
  return true;
}

void TextEditor::SetFont(HFONT font) {
  font_ = font;
  Measure();
  KeepCaretVisible();
}

void TextEditor::SetMargins(int left, int right) {
  // Negative margins count as 0; widths are unchanged, so only the scroll is rechecked.
  leftMargin_ = std::max(left, 0);
  rightMargin_ = std::max(right, 0);
  KeepCaretVisible();
}

void TextEditor::SetViewSize(int width, int height) {
  viewWidth_ = std::max(width, 0);
  viewHeight_ = std::max(height, 0);
  KeepCaretVisible();
}

int TextEditor::LineHeight() const {
  TEXTMETRICW metrics{};
  // Read from the font Measure last selected into the measuring context; 0 without that context.
  if (!measureDc_ || !GetTextMetricsW(measureDc_, &metrics)) return 0;
  return metrics.tmHeight;
}

POINT TextEditor::CaretPoint() const {
  return POINT{leftMargin_ + TextX(selection_.Caret()) - scroll_, (viewHeight_ - LineHeight()) / 2};
}

std::wstring TextEditor::Shown() const { return Masked(text_); }

std::wstring TextEditor::Masked(const std::wstring& text) const {
  return passwordChar_ ? std::wstring(text.size(), passwordChar_) : text;
}

int TextEditor::WidthOf(const std::wstring& text) const {
  const std::wstring shown = Masked(text);
  SIZE size{};
  // Empty text skips the call, and the size stays 0 without a measuring context.
  if (measureDc_ && !shown.empty()) GetTextExtentPoint32W(measureDc_, shown.c_str(), int(shown.size()), &size);
  return size.cx;
}

void TextEditor::Measure() {
  if (measureDc_) SelectObject(measureDc_, font_ ? HGDIOBJ(font_) : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring shown = Shown();
  // One entry more than characters: the last is the whole width, which KeepCaretVisible reads with
  // back().
  offsets_.assign(shown.size() + 1, 0);
  // Advances are whole pixels and text is shaped without kerning, so a run is
  // exactly as wide as its characters and each boundary sits on a pixel.
  for (size_t i = 0; i < shown.size(); ++i) {
    SIZE size{};
    if (measureDc_) GetTextExtentPoint32W(measureDc_, &shown[i], 1, &size);
    offsets_[i + 1] = offsets_[i] + size.cx;
  }
}

// Never negative: a view 10 wide with margins 6 and 6 gives 0.
int TextEditor::ViewWidth() const { return std::max(viewWidth_ - leftMargin_ - rightMargin_, 0); }

size_t TextEditor::IndexAt(int x) const {
  const int textX = x - leftMargin_ + scroll_;
  for (size_t i = 0; i + 1 < offsets_.size(); ++i) {
    // A point left of the middle of character i goes before it; with offsets 0, 8, 14, text x 3
    // gives 0, x 4 gives 1 and x 11 gives the end.
    if (textX < (offsets_[i] + offsets_[i + 1] + 1) / 2) return i;
  }
  return text_.size();
}

void TextEditor::KeepCaretVisible() {
  const int width = ViewWidth();
  const int caretX = TextX(selection_.Caret());
  if (caretX < scroll_) scroll_ = caretX;
  // Scrolls the least needed: width 100, scroll 0 and caret at 130 give scroll 31, putting the
  // caret on the last visible column.
  if (caretX >= scroll_ + width) scroll_ = caretX - width + 1;
  // No empty space at the right while text lies hidden at the left.
  const int total = offsets_.back();
  if (total - scroll_ < width - 1) scroll_ = total - width + 1;
  // Text narrower than the view makes the value above negative, so this floor pins it to the left.
  scroll_ = std::max(scroll_, 0);
}

void TextEditor::Draw(HDC hdc, const SelectionColors* selection) {
  const std::wstring shown = Shown();
  HGDIOBJ oldFont = SelectObject(hdc, font_ ? HGDIOBJ(font_) : GetStockObject(DEFAULT_GUI_FONT));
  // The clip is set between SaveDC and RestoreDC so the caller's clip comes back; the font is
  // restored on its own since it was selected before the save.
  const int saved = SaveDC(hdc);
  IntersectClipRect(hdc, leftMargin_, 0, viewWidth_ - rightMargin_, viewHeight_);
  const int x0 = leftMargin_ - scroll_;
  const int y = (viewHeight_ - LineHeight()) / 2;
  // Without selection colours start and end are both 0, so the whole text is drawn as the run
  // after the selection.
  const size_t start = selection ? selection_.Start() : 0;
  const size_t end = selection ? selection_.End() : 0;
  if (start > 0) TextOutW(hdc, x0, y, shown.c_str(), int(start));
  if (end < shown.size()) TextOutW(hdc, x0 + TextX(end), y, shown.c_str() + end, int(shown.size() - end));
  if (end > start) {
    RECT band{x0 + TextX(start), y, x0 + TextX(end), y + LineHeight()};
    HBRUSH back = CreateSolidBrush(selection->back);
    FillRect(hdc, &band, back);
    DeleteObject(back);
    // The band is filled first, so the selected text is drawn transparent over it in its own
    // colour.
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF colour = SetTextColor(hdc, selection->text);
    TextOutW(hdc, band.left, y, shown.c_str() + start, int(end - start));
    SetTextColor(hdc, colour);
    SetBkMode(hdc, mode);
  }
  RestoreDC(hdc, saved);
  SelectObject(hdc, oldFont);
}

}  // namespace platform::user
