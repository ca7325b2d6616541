#pragma once
// The text of a windowless edit, in paragraphs broken into lines: a caret and a
// selection anchor, moves by character, line and page, the scroll offsets that keep
// the caret in view, and measuring and drawing through the drawing layer's fonts, so
// the edited text lines up with the same text drawn by DrawTextW. A paragraph ends at
// '\r'; a single-line editor never holds one. Only the paragraphs an edit touches
// are laid out again, so typing into a long text costs what its paragraph costs.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/core/WinTypes.h"
#include "platform/user/controls/EditHistory.h"
#include "platform/user/controls/TextSelection.h"

namespace platform::textservices {

// One line on the screen: text[start, end), then a paragraph break when `paragraphEnd`.
struct EditorLine {
  size_t start = 0;
  size_t end = 0;
  bool paragraphEnd = false;
  int width = 0;
};

struct EditorColors {
  COLORREF text = 0;
  COLORREF selectionText = 0;
  COLORREF selectionBack = 0;
  bool showSelection = true;
};

class MultiLineEditor {
 public:
  enum class Move { Left, Right, WordLeft, WordRight, Up, Down, LineStart, LineEnd, TextStart, TextEnd, PageUp, PageDown };
  enum class Align { Left, Center, Right };

  static constexpr wchar_t kBreak = L'\r';
  // The rich edit's own default number of undo levels.
  static constexpr size_t kUndoDepth = 100;

  MultiLineEditor();
  ~MultiLineEditor();
  MultiLineEditor(const MultiLineEditor&) = delete;
  MultiLineEditor& operator=(const MultiLineEditor&) = delete;

  // --- Settings; each lays the text out again when it changes ---
  void SetFont(HFONT font);
  HFONT Font() const { return font_; }
  // Going single-line keeps only the first paragraph.
  void SetMultiLine(bool multiLine);
  bool MultiLine() const { return multiLine_; }
  // Wrapping applies to a multi-line editor only; a single line scrolls sideways.
  void SetWordWrap(bool wrap);
  // 0 shows the text itself.
  void SetPasswordChar(wchar_t ch);
  wchar_t PasswordChar() const { return passwordChar_; }
  void SetAlignment(Align align);
  void SetLimit(size_t limit) { limit_ = limit; }
  size_t Limit() const { return limit_; }
  void SetViewSize(int width, int height);
  int ViewWidth() const { return viewWidth_; }
  int ViewHeight() const { return viewHeight_; }

  // --- Text and selection ---
  const std::wstring& Text() const { return text_; }
  // Line breaks of any kind ("\r\n", "\n", "\r") become paragraph breaks; a
  // single-line editor keeps the first line. The caret goes to the start. Not limited,
  // and not undone: the changes before it are forgotten.
  void SetText(const std::wstring& text);
  const user::TextSelection& Selection() const { return selection_; }
  // Both ends clamped to the text.
  void Select(size_t anchor, size_t caret);

  // --- Edits: each returns whether the text changed ---
  // The selection becomes `text` (breaks as SetText), cut to what the limit leaves room
  // for. A replacement that cannot be undone forgets the changes before it too, since
  // they no longer fit the text.
  bool ReplaceSelection(const std::wstring& text, bool undoable);
  bool Type(wchar_t ch);
  // A paragraph break; refused by a single-line editor.
  bool InsertBreak();
  bool DeleteBackward();
  bool DeleteForward();
  // Ctrl+Backspace and Ctrl+Delete: to the start of the word before the caret, or to the
  // start of the next word; a selection goes instead.
  bool DeleteWordBackward();
  bool DeleteWordForward();

  // Many levels of undo and redo; what comes back is selected.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  void EmptyUndo() { history_.Clear(); }

  // --- Moves: each returns whether the caret or the selection changed ---
  bool MoveCaret(Move move, bool extend);
  // `at` in view coordinates.
  void PlaceCaretAt(POINT at, bool extend);
  void SelectWordAt(POINT at);

  // --- Geometry, in view coordinates (the view's top-left is 0, 0) ---
  int LineHeight() const { return lineHeight_; }
  size_t LineCount() const { return lines_.size(); }
  const EditorLine& Line(size_t index) const { return lines_[index]; }
  int ContentHeight() const { return int(lines_.size()) * lineHeight_; }
  int ContentWidth() const;
  // The height the text takes when wrapped at `width` (unwrapped: the current layout's).
  int HeightForWidth(int width);
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  int MaxScrollY() const;
  // Clamped; true when the offset changed.
  bool ScrollToY(int y);
  bool ScrollToX(int x);
  // The caret's top-left corner.
  POINT CaretPoint() const;

  // Draws the lines meeting `clip` with the view's top-left at `origin`, in the device
  // context's font-independent colours given, the selection in its own colours.
  void Draw(HDC hdc, POINT origin, const RECT& clip, const EditorColors& colors);

 private:
  bool Wraps() const { return multiLine_ && wrap_; }
  wchar_t ShownAt(size_t index) const;
  int Advance(size_t index) const;
  int RunWidth(size_t start, size_t end) const;
  void LayoutAll();
  // Lays out the paragraphs of text_[from, to), `to` a paragraph end.
  void LayoutParagraphs(size_t from, size_t to, int width, std::vector<EditorLine>& out);
  void LayoutParagraph(size_t start, size_t end, bool paragraphEnd, int width, std::vector<EditorLine>& out);
  // After text_[at, at + removed) was replaced by `inserted` characters.
  void Relayout(size_t at, size_t removed, size_t inserted);
  // Replaces text_[start, end) with `text`; the caret after it.
  bool Replace(size_t start, size_t end, const std::wstring& text, user::EditHistory::Kind kind);
  // Applies an undo or a redo.
  void Apply(const user::TextChange& change);
  std::wstring Normalised(const std::wstring& text) const;
  size_t LineOf(size_t index) const;
  int LineX(const EditorLine& line) const;
  size_t IndexInLine(size_t line, int x) const;
  size_t LineAtY(int y) const;
  void KeepCaretVisible();
  void ClampScroll();
  void DrawRun(HDC hdc, int x, int y, size_t start, size_t end, COLORREF colour);

  std::wstring text_;
  std::vector<EditorLine> lines_;
  user::TextSelection selection_;
  user::EditHistory history_{kUndoDepth};
  size_t limit_ = 0x7FFF;
  int goalX_ = -1;  // where Up and Down aim, kept across vertical moves
  bool multiLine_ = true;
  bool wrap_ = true;
  wchar_t passwordChar_ = 0;
  Align align_ = Align::Left;
  HFONT font_ = nullptr;
  HDC measureDc_ = nullptr;
  mutable std::unordered_map<wchar_t, int> advances_;  // learnt as characters are met
  int lineHeight_ = 0;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  int scrollX_ = 0;
  int scrollY_ = 0;
};

}  // namespace platform::textservices
