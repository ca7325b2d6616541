/*
 * Implements the text services on top of a MultiLineEditor. The constructor pulls the host's
 * property bits, character and paragraph formats, length limit, scroll-bar styles, back style and
 * client rectangle into the editor and a few fields; OnTxPropertyBitsChange re-reads whichever of
 * these the host names. TxSendMessage routes each message to a key, character, mouse, timer or
 * scroll handler that edits or moves within the editor. A handler that changed the text ends in
 * TextChanged; one that changed only the view ends in ViewChanged. Both push the scroll bar,
 * invalidate and move the caret, and TextChanged also sends EN_CHANGE when the event mask asks.
 * State shared across calls is focus, mouse capture, the auto-scroll timer and the scroll values
 * last shown to the host.
 */
#include "platform/textservices/TextServices.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "platform/base/core/Rect.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/input/ClipboardText.h"
#include "platform/user/window/Cursor.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/Styles.h"

namespace platform::textservices {
namespace {

const DWORD kAllBits = 0xFFFFFFFF;
// The state bits the services act on. They are the mask passed to TxGetPropertyBits, and a change
// to any of them re-reads all of them.
const DWORD kPropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_READONLY | TXTBIT_USEPASSWORD |
                            TXTBIT_HIDESELECTION | TXTBIT_SAVESELECTION | TXTBIT_AUTOWORDSEL | TXTBIT_WORDWRAP |
                            TXTBIT_ALLOWBEEP | TXTBIT_SHOWACCELERATOR | TXTBIT_VERTICAL | TXTBIT_DISABLEDRAG;
// A change to any of these makes the client rectangle and the scroll range be read and sent again.
const DWORD kViewBits = TXTBIT_VIEWINSETCHANGE | TXTBIT_CLIENTRECTCHANGE | TXTBIT_EXTENTCHANGE;
const wchar_t kDefaultPasswordChar = L'*';
const int kCaretWidth = 1;
// Milliseconds between auto-scroll ticks. Each tick scrolls one line, so a drag held past an edge
// scrolls about ten lines a second.
const UINT kAutoScrollPeriod = 100;
// One wheel notch scrolls this many lines: with a 16-pixel line that is 48 pixels.
const int kWheelLines = 3;

// GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

// *out is cleared before any check, so every failure leaves it null.
HRESULT TextServices::Create(IUnknown* outer, ITextHost* host, IUnknown** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if (host == nullptr) return E_INVALIDARG;
  // With nothrow, a failed allocation becomes E_OUTOFMEMORY instead of an exception.
  auto* services = new (std::nothrow) TextServices(host);
  if (services == nullptr) return E_OUTOFMEMORY;
  *out = services;
  return S_OK;
}

// host_ is stored without AddRef. Each Read call keeps its field's default when the host's answer
// fails.
TextServices::TextServices(ITextHost* host) : host_(host) {
  ReadPropertyBits();
  ReadCharFormat();
  ReadParaFormat();
  ReadMaxLength();
  ReadScrollBars();
  ReadBackStyle();
  ReadClientRect(nullptr);
}

TextServices::~TextServices() {
  if (font_) DeleteObject(font_);
}

// IUnknown and ITextServices get the same pointer, because the object has a single base.
HRESULT TextServices::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ITextServices)) return E_NOINTERFACE;
  *ppvObject = static_cast<ITextServices*>(this);
  AddRef();
  return S_OK;
}

ULONG TextServices::AddRef() { return ++refs_; }

ULONG TextServices::Release() {
  // The count is copied before delete, so nothing touches the object after it is freed.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

// --- What the host says ---

void TextServices::ReadClientRect(LPCRECT given) {
  RECT rc{};
  // A rectangle passed in by in-place activation wins over asking the host. If the host fails, the
  // old rectangle and view size stay.
  if (given != nullptr) rc = *given;
  else if (FAILED(host_->TxGetClientRect(&rc))) return;
  client_ = rc;
  // For example, the rectangle (10,20)-(210,120) gives a 200 by 100 view.
  editor_.SetViewSize(rc.right - rc.left, rc.bottom - rc.top);
}

void TextServices::ReadPropertyBits() {
  DWORD bits = 0;
  // On failure, bits_ and the editor's modes stay as they were.
  if (FAILED(host_->TxGetPropertyBits(kPropertyBits, &bits))) return;
  bits_ = bits;
  editor_.SetMultiLine((bits_ & TXTBIT_MULTILINE) != 0);
  editor_.SetWordWrap((bits_ & TXTBIT_WORDWRAP) != 0);
  wchar_t password = 0;
  if (bits_ & TXTBIT_USEPASSWORD) {
    TCHAR ch = 0;
    if (SUCCEEDED(host_->TxGetPasswordChar(&ch))) password = ch;
    // A host that asks for a password without naming the character gets the usual one.
    if (password == 0) password = kDefaultPasswordChar;
  }
  // 0 means plain text, so clearing TXTBIT_USEPASSWORD shows the text again.
  editor_.SetPasswordChar(password);
}

void TextServices::ReadCharFormat() {
  const CHARFORMATW* format = nullptr;
  if (FAILED(host_->TxGetCharFormat(&format)) || format == nullptr) return;
  LOGFONTW logFont{};
  // Twips are 1/1440 inch; the screen has 96 dots per inch.
  logFont.lfHeight = -MulDiv(format->yHeight, 96, 1440);
  logFont.lfWeight = (format->dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = (format->dwEffects & CFE_ITALIC) ? 1 : 0;
  logFont.lfUnderline = (format->dwEffects & CFE_UNDERLINE) ? 1 : 0;
  logFont.lfCharSet = format->bCharSet;
  logFont.lfPitchAndFamily = format->bPitchAndFamily;
  // wcsnlen stops at the 32-element array even without a terminator, and the cap leaves room in
  // lfFaceName. The zeroed LOGFONTW keeps the copy terminated.
  const size_t faceLength = std::min(wcsnlen(format->szFaceName, LF_FACESIZE_RICHEDIT), size_t(LF_FACESIZE - 1));
  std::wmemcpy(logFont.lfFaceName, format->szFaceName, faceLength);
  HFONT font = CreateFontIndirectW(&logFont);
  // The editor receives the new font before the old one is deleted, so it never holds a deleted
  // handle. font_ owns the handle, and the destructor frees it.
  editor_.SetFont(font);
  if (font_) DeleteObject(font_);
  font_ = font;
  // With CFE_AUTOCOLOR set, crTextColor is ignored in favour of the host's window-text colour.
  textColor_ = (format->dwEffects & CFE_AUTOCOLOR) ? host_->TxGetSysColor(COLOR_WINDOWTEXT) : format->crTextColor;
}

void TextServices::ReadParaFormat() {
  const PARAFORMAT* format = nullptr;
  if (FAILED(host_->TxGetParaFormat(&format)) || format == nullptr) return;
  // Any value other than centre or right, 0 included, aligns left.
  if (format->wAlignment == PFA_CENTER) editor_.SetAlignment(MultiLineEditor::Align::Center);
  else if (format->wAlignment == PFA_RIGHT) editor_.SetAlignment(MultiLineEditor::Align::Right);
  else editor_.SetAlignment(MultiLineEditor::Align::Left);
}

void TextServices::ReadMaxLength() {
  DWORD length = 0;
  if (FAILED(host_->TxGetMaxLength(&length))) return;
  editor_.SetLimit(length);
}

void TextServices::ReadScrollBars() {
  DWORD bars = 0;
  if (SUCCEEDED(host_->TxGetScrollBars(&bars))) scrollBars_ = bars;
}

void TextServices::ReadBackStyle() {
  TXTBACKSTYLE style = TXTBACK_OPAQUE;
  if (SUCCEEDED(host_->TxGetBackStyle(&style))) backStyle_ = style;
}

// Either style turns vertical scrolling on. Without both, UpdateScrollBars never calls the host.
bool TextServices::VerticalScrolling() const { return (scrollBars_ & (WS_VSCROLL | ES_AUTOVSCROLL)) != 0; }

POINT TextServices::ToView(LPARAM lParam) const {
  // GET_X_LPARAM is signed, so points left of or above the client area come out negative. For
  // example, a client at (10,20) and a click at (15,30) give (5,10).
  return POINT{GET_X_LPARAM(lParam) - client_.left, GET_Y_LPARAM(lParam) - client_.top};
}

// --- Messages ---

HRESULT TextServices::TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) {
  LRESULT result = 0;
  // S_FALSE, set in the default case, tells the host the message was not handled, so it can do its
  // own processing.
  HRESULT hr = S_OK;
  switch (msg) {
    // Accepted and reported as handled, with no effect.
    case EM_SETLANGOPTIONS: break;
    case EM_GETEVENTMASK: result = LRESULT(eventMask_); break;
    case EM_SETEVENTMASK:
      // The old mask is the result, and the new one replaces it.
      result = LRESULT(eventMask_);
      eventMask_ = DWORD(lparam);
      break;
    // The structure comes in wparam. On a bad structure the handler sets hr itself.
    case EM_GETTEXTLENGTHEX: result = GetTextLength(reinterpret_cast<const GETTEXTLENGTHEX*>(wparam), hr); break;
    case EM_GETTEXTEX:
      result = GetText(reinterpret_cast<const GETTEXTEX*>(wparam), reinterpret_cast<LPWSTR>(lparam), hr);
      break;
    case EM_EXSETSEL: result = SetSelection(reinterpret_cast<const CHARRANGE*>(lparam)); break;
    case EM_EXGETSEL:
      // A null CHARRANGE is skipped and leaves the result at 0.
      if (auto* range = reinterpret_cast<CHARRANGE*>(lparam)) {
        range->cpMin = LONG(editor_.Selection().Start());
        range->cpMax = LONG(editor_.Selection().End());
      }
      break;
    case EM_REPLACESEL: {
      const auto* text = reinterpret_cast<LPCWSTR>(lparam);
      // A null text counts as empty. wparam passes as ReplaceSelection's second flag, which Cut
      // and Paste set to true. When the text stays the same, the view is still refreshed.
      if (editor_.ReplaceSelection(text ? text : L"", wparam != 0)) TextChanged();
      else ViewChanged();
      break;
    }
    case WM_UNDO:
    case EM_UNDO: result = Undo() ? TRUE : FALSE; break;
    case EM_REDO: result = Redo() ? TRUE : FALSE; break;
    case EM_CANUNDO: result = editor_.CanUndo() ? TRUE : FALSE; break;
    case EM_CANREDO: result = editor_.CanRedo() ? TRUE : FALSE; break;
    case EM_EMPTYUNDOBUFFER: editor_.EmptyUndo(); break;
    case WM_SETFOCUS:
      focused_ = true;
      // The caret is created at the line height, then placed, then shown; the host needs a caret
      // before it can move or show one. Invalidate redraws the selection, which TxDraw shows or
      // hides by focused_.
      host_->TxCreateCaret(nullptr, kCaretWidth, editor_.LineHeight());
      UpdateCaret();
      host_->TxShowCaret(TRUE);
      Invalidate();
      break;
    case WM_KILLFOCUS:
      focused_ = false;
      // The caret is hidden, and any drag scrolling stops with the focus.
      host_->TxShowCaret(FALSE);
      StopAutoScroll();
      Invalidate();
      break;
    case WM_KEYDOWN: hr = OnKeyDown(wparam); break;
    case WM_CHAR:
    // wparam is narrowed to one wchar_t.
    case WM_IME_CHAR: hr = OnChar(wchar_t(wparam)); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: hr = OnMouse(msg, wparam, lparam); break;
    case WM_SETCURSOR:
      host_->TxSetCursor(LoadCursorW(nullptr, IDC_IBEAM), TRUE);
      // TRUE tells the host the cursor is already set.
      result = TRUE;
      break;
    case WM_TIMER: hr = OnTimer(wparam); break;
    case WM_VSCROLL: hr = OnScroll(true, wparam); break;
    case WM_HSCROLL: hr = OnScroll(false, wparam); break;
    case WM_MOUSEWHEEL: {
      // WHEEL_DELTA is 120 per notch, and the division drops anything smaller, so a delta of 40
      // scrolls nothing. A positive delta lowers ScrollY, moving toward the top.
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      if (editor_.ScrollToY(editor_.ScrollY() - notches * kWheelLines * editor_.LineHeight())) ViewChanged();
      break;
    }
    default: hr = S_FALSE; break;
  }
  // plresult is optional. A null pointer still lets hr report the outcome.
  if (plresult != nullptr) *plresult = result;
  return hr;
}

LRESULT TextServices::GetTextLength(const GETTEXTLENGTHEX* info, HRESULT& hr) const {
  // Only the wide code page is served. The other GTL_ flags return the same plain count.
  if (info == nullptr || info->codepage != CP_WINUNICODE) {
    hr = E_INVALIDARG;
    return 0;
  }
  const std::wstring& text = editor_.Text();
  size_t length = text.size();
  // Each kBreak gains one character when written with CRLF, so a, break, b counts 3, or 4 with
  // GTL_USECRLF.
  if (info->flags & GTL_USECRLF) length += size_t(std::count(text.begin(), text.end(), MultiLineEditor::kBreak));
  return LRESULT(length);
}

LRESULT TextServices::GetText(const GETTEXTEX* info, LPWSTR buffer, HRESULT& hr) const {
  if (info == nullptr || info->codepage != CP_WINUNICODE) {
    hr = E_INVALIDARG;
    return 0;
  }
  // cb counts bytes and holds the terminator too.
  const size_t room = info->cb / sizeof(WCHAR);
  // A null or too-small buffer returns 0 with hr left at S_OK.
  if (buffer == nullptr || room == 0) return 0;
  std::wstring text = editor_.Text();
  if (info->flags & GT_USECRLF) {
    std::wstring crlf;
    for (wchar_t ch : text) {
      // Each kBreak gets a '\n' after it, the same expansion GetTextLength counts.
      crlf.push_back(ch);
      if (ch == MultiLineEditor::kBreak) crlf.push_back(L'\n');
    }
    text.swap(crlf);
  }
  // Text that does not fit is cut without notice. For example, cb 10 gives room 5: four characters
  // plus the terminator. The result counts characters written, not the terminator.
  const size_t n = std::min(text.size(), room - 1);
  std::wmemcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT TextServices::SetSelection(const CHARRANGE* range) {
  // A null range changes nothing and skips the redraw, returning the current selection end.
  if (range == nullptr) return LRESULT(editor_.Selection().End());
  const size_t length = editor_.Text().size();
  if (range->cpMin < 0) {
    // A negative start takes the selection away, leaving the caret at its end.
    const size_t end = editor_.Selection().End();
    editor_.Select(end, end);
  } else {
    // cpMax -1 means the end of the text, so {2, -1} on five characters selects 2 to 5. The result
    // is the end the editor settled on.
    const size_t end = range->cpMax < 0 ? length : size_t(range->cpMax);
    editor_.Select(size_t(range->cpMin), end);
  }
  ViewChanged();
  return LRESULT(editor_.Selection().End());
}

HRESULT TextServices::OnKeyDown(WPARAM vk) {
  // Modifiers come from GetKeyState at the time the message is handled.
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  using Move = MultiLineEditor::Move;
  // The view is refreshed only when the caret or selection moved. Every move key counts as
  // handled.
  auto move = [&](Move m) {
    if (editor_.MoveCaret(m, shift)) ViewChanged();
    return S_OK;
  };
  switch (vk) {
    case VK_LEFT: return move(ctrl ? Move::WordLeft : Move::Left);
    case VK_RIGHT: return move(ctrl ? Move::WordRight : Move::Right);
    case VK_UP: return move(Move::Up);
    case VK_DOWN: return move(Move::Down);
    case VK_HOME: return move(ctrl ? Move::TextStart : Move::LineStart);
    case VK_END: return move(ctrl ? Move::TextEnd : Move::LineEnd);
    case VK_PRIOR: return move(Move::PageUp);
    case VK_NEXT: return move(Move::PageDown);
    case VK_DELETE:
      // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes, alongside the Ctrl letters
      // below.
      if (shift) {
        Cut();
        return S_OK;
      }
      if (!ReadOnly() && (ctrl ? editor_.DeleteWordForward() : editor_.DeleteForward())) TextChanged();
      return S_OK;
    case VK_BACK:
      if (!ReadOnly() && (ctrl ? editor_.DeleteWordBackward() : editor_.DeleteBackward())) TextChanged();
      return S_OK;
    case VK_INSERT:
      if (shift) {
        if (!ReadOnly()) Paste();
      } else if (ctrl) {
        Copy();
      }
      return S_OK;
    case VK_RETURN:
      // In a single-line control, S_FALSE leaves Return to the host. When read-only, the key is
      // still consumed.
      if (!editor_.MultiLine()) return S_FALSE;
      if (!ReadOnly() && editor_.InsertBreak()) TextChanged();
      return S_OK;
    default: break;
  }
  // Keys not matched above are handled only with Ctrl held. Plain letters arrive later as WM_CHAR.
  if (!ctrl) return S_FALSE;
  switch (vk) {
    case 'A':
      // Selecting and copying work on read-only text. Cut checks for read-only itself.
      editor_.Select(0, editor_.Text().size());
      ViewChanged();
      return S_OK;
    case 'C': Copy(); return S_OK;
    case 'X': Cut(); return S_OK;
    case 'V':
      if (!ReadOnly()) Paste();
      return S_OK;
    case 'Z':
      if (!ReadOnly()) Undo();
      return S_OK;
    case 'Y':
      if (!ReadOnly()) Redo();
      return S_OK;
    default: return S_FALSE;
  }
}

HRESULT TextServices::OnChar(wchar_t ch) {
  // Line breaks come from the Return key alone (so a host that takes Return for
  // itself inserts nothing); Backspace and the Ctrl letters are keys too.
  if (ch < 0x20 && ch != L'\t') return S_FALSE;
  // DEL is a control character too and inserts nothing.
  if (ch == 0x7F) return S_FALSE;
  // Printable characters are consumed even when read-only.
  if (!ReadOnly() && editor_.Type(ch)) TextChanged();
  return S_OK;
}

HRESULT TextServices::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT at = ToView(lParam);
  // The last position is kept for every mouse message, so the auto-scroll timer tracks the
  // pointer.
  lastMouse_ = at;
  switch (msg) {
    case WM_LBUTTONDOWN:
      editor_.PlaceCaretAt(at, (wParam & MK_SHIFT) != 0);
      // Capture keeps moves and the release arriving while the pointer is outside the control.
      capturing_ = true;
      host_->TxSetCapture(TRUE);
      ViewChanged();
      return S_OK;
    case WM_LBUTTONDBLCLK:
      // A double-click selects a word but does not start a drag.
      editor_.SelectWordAt(at);
      ViewChanged();
      return S_OK;
    case WM_MOUSEMOVE: {
      // Moves without a held button are not handled here.
      if (!capturing_) return S_FALSE;
      const size_t caret = editor_.Selection().Caret();
      editor_.PlaceCaretAt(at, true);
      // Dragged past the top or the bottom, the text scrolls while the button is held.
      const bool outside = at.y < 0 || at.y >= editor_.ViewHeight();
      if (outside && !timerRunning_ && editor_.MultiLine()) {
        // timerRunning_ is true only when TxSetTimer succeeded, so a failed start is tried again
        // on the next move. Single-line text never auto-scrolls.
        timerRunning_ = host_->TxSetTimer(kAutoScrollTimer, kAutoScrollPeriod) != FALSE;
      } else if (!outside) {
        StopAutoScroll();
      }
      // Comparing caret positions avoids a redraw on every move that lands on the same character.
      if (editor_.Selection().Caret() != caret) ViewChanged();
      return S_OK;
    }
    case WM_LBUTTONUP:
      if (!capturing_) return S_FALSE;
      capturing_ = false;
      StopAutoScroll();
      host_->TxSetCapture(FALSE);
      return S_OK;
    default: return S_FALSE;
  }
}

HRESULT TextServices::OnTimer(WPARAM id) {
  if (id != kAutoScrollTimer || !timerRunning_) return S_FALSE;
  // Each tick scrolls one line toward the pointer: up when it is above the view, otherwise down.
  // The selection is then extended to the same point so it follows the scrolled text.
  const int step = lastMouse_.y < 0 ? -editor_.LineHeight() : editor_.LineHeight();
  editor_.ScrollToY(editor_.ScrollY() + step);
  editor_.PlaceCaretAt(lastMouse_, true);
  ViewChanged();
  return S_OK;
}

void TextServices::StopAutoScroll() {
  // Safe to call repeatedly: the host's timer is killed only while one is running.
  if (!timerRunning_) return;
  timerRunning_ = false;
  host_->TxKillTimer(kAutoScrollTimer);
}

HRESULT TextServices::OnScroll(bool vertical, WPARAM wParam) {
  const int code = LOWORD(wParam);
  // A horizontal line step is at least one pixel, and a page is the view's width or height.
  const int line = vertical ? editor_.LineHeight() : std::max(1, editor_.LineHeight());
  const int page = vertical ? editor_.ViewHeight() : editor_.ViewWidth();
  const int pos = vertical ? editor_.ScrollY() : editor_.ScrollX();
  int next = pos;
  switch (code) {
    case SB_LINEUP: next = pos - line; break;
    case SB_LINEDOWN: next = pos + line; break;
    case SB_PAGEUP: next = pos - page; break;
    case SB_PAGEDOWN: next = pos + page; break;
    case SB_THUMBPOSITION:
    // HIWORD carries the thumb position as 0 to 65535.
    case SB_THUMBTRACK: next = int(HIWORD(wParam)); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = vertical ? editor_.MaxScrollY() : editor_.ContentWidth(); break;
    // The end of a scroll needs no work but counts as handled.
    case SB_ENDSCROLL: return S_OK;
    default: return S_FALSE;
  }
  // The editor reports whether the position changed, which also covers targets it would not
  // accept.
  const bool moved = vertical ? editor_.ScrollToY(next) : editor_.ScrollToX(next);
  if (moved) ViewChanged();
  return S_OK;
}

void TextServices::Copy() {
  // Text shown masked never leaves the control.
  if (editor_.PasswordChar() != 0 || editor_.Selection().Empty()) return;
  std::wstring crlf;
  for (wchar_t ch : editor_.Selection().Of(editor_.Text())) {
    crlf.push_back(ch);
    // Breaks are written as each kBreak followed by '\n', as GT_USECRLF does.
    if (ch == MultiLineEditor::kBreak) crlf.push_back(L'\n');
  }
  user::ClipboardText::Put(nullptr, crlf);
}

void TextServices::Cut() {
  // Copy runs before the text is removed, so the clipboard gets the text first. Masked text can be
  // neither copied nor cut.
  if (ReadOnly() || editor_.PasswordChar() != 0) return;
  Copy();
  if (editor_.ReplaceSelection(L"", true)) TextChanged();
}

void TextServices::Paste() {
  const std::wstring text = user::ClipboardText::Take(nullptr);
  // An empty or unreadable clipboard changes nothing.
  if (text.empty()) return;
  if (editor_.ReplaceSelection(text, true)) TextChanged();
}

bool TextServices::Undo() {
  // The result tells EM_UNDO's caller whether anything was undone.
  if (!editor_.Undo()) return false;
  TextChanged();
  return true;
}

bool TextServices::Redo() {
  if (!editor_.Redo()) return false;
  TextChanged();
  return true;
}

// --- What the host hears ---

void TextServices::TextChanged() {
  UpdateScrollBars(false);
  Invalidate();
  UpdateCaret();
  // Only text changes notify the host. Moves, scrolls and selections do not.
  if (eventMask_ & ENM_CHANGE) host_->TxNotify(EN_CHANGE, nullptr);
}

void TextServices::ViewChanged() {
  UpdateScrollBars(false);
  Invalidate();
  UpdateCaret();
}

void TextServices::UpdateScrollBars(bool force) {
  // The last range and position sent are cached, so the host hears only changes. force resends the
  // range, but the position is still sent only when it moved.
  if (!VerticalScrolling()) return;
  const int height = editor_.ContentHeight();
  if (force || height != shownContentHeight_) {
    shownContentHeight_ = height;
    // The range runs from 0 to the content height in the same units as ScrollY.
    host_->TxSetScrollRange(SB_VERT, 0, height, TRUE);
  }
  if (editor_.ScrollY() != shownScrollY_) {
    shownScrollY_ = editor_.ScrollY();
    host_->TxSetScrollPos(SB_VERT, shownScrollY_, TRUE);
  }
}

void TextServices::UpdateCaret() {
  // Without focus no caret exists to move.
  if (!focused_) return;
  const POINT at = editor_.CaretPoint();
  // The editor's point is relative to the client rectangle, so client_'s origin is added back for
  // the host.
  host_->TxSetCaretPos(client_.left + at.x, client_.top + at.y);
}

void TextServices::Invalidate() {
  // A null rectangle invalidates everything.
  host_->TxInvalidateRect(nullptr, FALSE);
  host_->TxViewChange(TRUE);
}

// --- Drawing and sizes ---

HRESULT TextServices::TxDraw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC hdcDraw, HDC, LPCRECTL lprcBounds,
                             LPCRECTL, LPRECT lprcUpdate, BOOL(CALLBACK*)(DWORD), DWORD, LONG) {
  // Only the content aspect is drawn.
  if (dwDrawAspect != DVASPECT_CONTENT || hdcDraw == nullptr) return E_INVALIDARG;
  // Without bounds, the services draw over their client rectangle. The editor draws with its
  // origin at the bounds' top-left corner.
  const RECT bounds = lprcBounds ? RECT{lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom}
                                 : client_;
  RECT clip = bounds;
  // An update area outside the bounds leaves nothing to paint, which counts as success.
  if (lprcUpdate != nullptr && !IntersectRect(&clip, &bounds, lprcUpdate)) return S_OK;
  if (backStyle_ == TXTBACK_OPAQUE) {
    HBRUSH back = CreateSolidBrush(host_->TxGetSysColor(COLOR_WINDOW));
    FillRect(hdcDraw, &clip, back);
    DeleteObject(back);
  }
  EditorColors colors;
  colors.text = textColor_;
  colors.selectionText = host_->TxGetSysColor(COLOR_HIGHLIGHTTEXT);
  colors.selectionBack = host_->TxGetSysColor(COLOR_HIGHLIGHT);
  // The selection is drawn while focused, or always unless the host asked to hide it.
  colors.showSelection = focused_ || !(bits_ & TXTBIT_HIDESELECTION);
  editor_.Draw(hdcDraw, POINT{bounds.left, bounds.top}, clip, colors);
  return S_OK;
}

HRESULT TextServices::TxGetNaturalSize(DWORD dwAspect, HDC, HDC, DVTARGETDEVICE*, DWORD dwMode, const SIZEL*,
                                       LONG* pwidth, LONG* pheight) {
  if (dwAspect != DVASPECT_CONTENT || pwidth == nullptr || pheight == nullptr) return E_INVALIDARG;
  if (dwMode != TXTNS_FITTOCONTENT) return E_INVALIDARG;
  *pheight = editor_.HeightForWidth(*pwidth);
  return S_OK;
}

HRESULT TextServices::OnTxSetCursor(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT) {
  host_->TxSetCursor(LoadCursorW(nullptr, IDC_IBEAM), TRUE);
  return S_OK;
}

HRESULT TextServices::OnTxInPlaceActivate(LPCRECT prcClient) {
  ReadClientRect(prcClient);
  // With a bar of its own the host makes it now; whether it shows follows the range.
  if (scrollBars_ & WS_VSCROLL) {
    // Content 300 tall in a 200 view needs the bar, so it is enabled. Otherwise both arrows are
    // disabled.
    const bool needed = editor_.ContentHeight() > editor_.ViewHeight();
    host_->TxEnableScrollBar(SB_VERT, needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
  }
  // Forced, so the host gets the range even when it matches the last one sent.
  UpdateScrollBars(true);
  return S_OK;
}

HRESULT TextServices::OnTxInPlaceDeactivate() {
  // Timer and capture are given up, so no drag survives deactivation.
  StopAutoScroll();
  if (capturing_) {
    capturing_ = false;
    host_->TxSetCapture(FALSE);
  }
  return S_OK;
}

HRESULT TextServices::OnTxPropertyBitsChange(DWORD dwMask, DWORD) {
  // dwBits is not used: each named setting is asked of the host again.
  if (dwMask & kPropertyBits) ReadPropertyBits();
  if (dwMask & TXTBIT_CHARFORMATCHANGE) ReadCharFormat();
  if (dwMask & TXTBIT_PARAFORMATCHANGE) ReadParaFormat();
  if (dwMask & TXTBIT_MAXLENGTHCHANGE) ReadMaxLength();
  if (dwMask & TXTBIT_BACKSTYLECHANGE) ReadBackStyle();
  if (dwMask & TXTBIT_SCROLLBARCHANGE) ReadScrollBars();
  const bool bView = (dwMask & kViewBits) != 0;
  if (bView) ReadClientRect(nullptr);
  // The host sizes its bar against its client rectangle: a new rectangle asks again.
  if (bView) UpdateScrollBars(true);
  // Every change but a bare max-length change repaints, since the limit alone alters nothing on
  // screen. A zero mask does nothing.
  if (dwMask & ~TXTBIT_MAXLENGTHCHANGE) ViewChanged();
  return S_OK;
}

HRESULT TextServices::TxSetText(LPCWSTR pszText) {
  // A null text counts as empty. The new text goes through TextChanged, so EN_CHANGE follows when
  // the mask asks.
  editor_.SetText(pszText ? pszText : L"");
  TextChanged();
  return S_OK;
}

// --- Not used by the program ---

HRESULT TextServices::TxGetHScroll(LONG*, LONG*, LONG*, LONG*, BOOL*) { return E_NOTIMPL; }
// These entry points return E_NOTIMPL and do not touch their out-parameters.
HRESULT TextServices::TxGetVScroll(LONG*, LONG*, LONG*, LONG*, BOOL*) { return E_NOTIMPL; }
HRESULT TextServices::TxQueryHitPoint(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT, DWORD*) {
  return E_NOTIMPL;
}
HRESULT TextServices::OnTxUIActivate() { return E_NOTIMPL; }
HRESULT TextServices::OnTxUIDeactivate() { return E_NOTIMPL; }
HRESULT TextServices::TxGetText(BSTR*) { return E_NOTIMPL; }
HRESULT TextServices::TxGetCurTargetX(LONG*) { return E_NOTIMPL; }
HRESULT TextServices::TxGetBaseLinePos(LONG*) { return E_NOTIMPL; }
HRESULT TextServices::TxGetDropTarget(IDropTarget**) { return E_NOTIMPL; }
HRESULT TextServices::TxGetCachedSize(DWORD*, DWORD*) { return E_NOTIMPL; }

}  // namespace platform::textservices
