/*
 * Each window handle gets its own EditWindow in a state map: it is made on WM_NCCREATE and dropped
 * on WM_NCDESTROY, and Handle turns every other message into calls on editor_. Each edit is given
 * EditRules rebuilt from the current window style, so style bits changed from outside take effect
 * on the next keystroke. A text change goes through Changed: EN_UPDATE, then a synchronous
 * repaint, then EN_CHANGE. A caret or selection move goes through Moved, which only repositions
 * the caret and invalidates. alive_ is checked after any outgoing call during which the parent
 * could destroy the window.
 */
#include "platform/user/controls/EditWindow.h"

#include <algorithm>
#include <cwchar>

#include "platform/gdi/Gdi.h"
#include "platform/user/input/Caret.h"
#include "platform/user/input/ClipboardText.h"
#include "platform/user/controls/Edit.h"
#include "platform/user/window/Focus.h"
#include "platform/user/input/Imm.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {
namespace {

const wchar_t kDefaultPasswordChar = L'*';
const int kCaretWidth = 1;

// What a framework host sends back to the child a notification came from, at the
// message + 0x2000, when the child's own window procedure does not answer it.
const UINT kReflectedCommand = WM_COMMAND + 0x2000;
const UINT kReflectedNotify = WM_NOTIFY + 0x2000;
const UINT kReflectedColorEdit = WM_CTLCOLOREDIT + 0x2000;
const UINT kReflectedColorStatic = WM_CTLCOLORSTATIC + 0x2000;

// Control characters WM_CHAR brings for the editing keys.
const wchar_t kSelectAll = 0x01;  // Ctrl+A
const wchar_t kCopy = 0x03;       // Ctrl+C
const wchar_t kBackspace = 0x08;
const wchar_t kPaste = 0x16;      // Ctrl+V
const wchar_t kCut = 0x18;        // Ctrl+X
const wchar_t kUndo = 0x1A;       // Ctrl+Z

bool IsPrintable(wchar_t ch) { return ch >= 0x20 && ch != 0x7F; }

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace

WindowStateMap<EditWindow>& EditWindow::States() {
  // Allocated once with new and never deleted, so the map stays usable for windows destroyed at
  // any point.
  static auto* states = new WindowStateMap<EditWindow>;
  return *states;
}

EditWindow::EditWindow(HWND hwnd) : hwnd_(hwnd) {}

LRESULT CALLBACK EditWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The state exists before WM_CREATE, so every later message finds it. A handle with no state
    // falls through to default processing.
    States().Add(hwnd, std::make_shared<EditWindow>(hwnd));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  std::shared_ptr<EditWindow> self = States().Find(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Cleared before the state leaves the map. A handler still on the stack, such as Changed
    // waiting in SendMessage to the parent, sees the window is gone. Its Proc frame holds its own
    // shared_ptr, so the object outlives that handler.
    self->alive_ = false;
    // The caret belongs to the thread, so it is destroyed only if this window created it.
    if (self->caretMade_) DestroyCaret();
    States().Remove(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT EditWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_SIZE: Layout(); return 0;
    case WM_SETFONT: OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return LRESULT(editor_.Font());
    case WM_SETTEXT: return OnSetText(reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT: return OnGetText(wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: return LRESULT(editor_.Text().size());
    // A zero limit restores TextEditor::kDefaultLimit.
    case EM_LIMITTEXT: editor_.SetLimit(wParam ? size_t(wParam) : TextEditor::kDefaultLimit); return 0;
    case EM_GETLIMITTEXT: return LRESULT(editor_.Limit());
    case EM_SETPASSWORDCHAR:
      editor_.SetPasswordChar(wchar_t(wParam));
      // The ES_PASSWORD style bit follows the character: a character of 0 clears both.
      SetStyleBit(ES_PASSWORD, wParam != 0);
      Moved();
      return 0;
    case EM_GETPASSWORDCHAR: return LRESULT(editor_.PasswordChar());
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMARGINS: {
      // Each flag in wParam picks which word of lParam applies. For example, EC_LEFTMARGIN with
      // MAKELONG(5, 9) sets the left margin to 5 and keeps the current right margin.
      const int left = (wParam & EC_LEFTMARGIN) ? LOWORD(lParam) : editor_.LeftMargin();
      const int right = (wParam & EC_RIGHTMARGIN) ? HIWORD(lParam) : editor_.RightMargin();
      editor_.SetMargins(left, right);
      Moved();
      return 0;
    }
    case EM_GETMARGINS: return MAKELONG(editor_.LeftMargin(), editor_.RightMargin());
    case EM_SETREADONLY:
      SetStyleBit(ES_READONLY, wParam != 0);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return TRUE;
    case EM_SETSEL: OnSetSel(int(wParam), int(lParam)); return 0;
    case EM_GETSEL: {
      const DWORD start = DWORD(editor_.Selection().Start()), end = DWORD(editor_.Selection().End());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELONG(start, end);
    }
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam)); return 0;
    case WM_CHAR: OnChar(wchar_t(wParam)); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_UNDO:
    // Returns FALSE when there is nothing to undo, else TRUE.
    case EM_UNDO: return Undo();
    case EM_CANUNDO: return editor_.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: editor_.EmptyUndo(); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_LBUTTONUP:
      // ReleaseCapture sends WM_CAPTURECHANGED, and that clears dragging_. Any other loss of
      // capture ends the drag the same way.
      if (dragging_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(lParam); return 0;
    case WM_PAINT: OnPaint(); return 0;
    // Claims the background is erased, because OnPaint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case kReflectedCommand:
    case kReflectedNotify:
    case kReflectedColorEdit:
    // Reflected notifications are answered with 0 instead of reaching default processing.
    case kReflectedColorStatic: return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void EditWindow::OnCreate(const CREATESTRUCTW* cs) {
  // The creator's hwndParent is used (the owner, for a pop-up). GetParent is the fallback only
  // when that is null.
  parent_ = cs ? cs->hwndParent : nullptr;
  if (!parent_) parent_ = GetParent(hwnd_);
  // The ES_PASSWORD style at creation turns masking on with '*'.
  if (Style() & ES_PASSWORD) editor_.SetPasswordChar(kDefaultPasswordChar);
  editor_.SetText(cs && cs->lpszName ? cs->lpszName : L"");
  Layout();
}

LRESULT EditWindow::OnSetText(LPCWSTR text) {
  editor_.SetText(text ? text : L"");
  modified_ = false;
  Changed();
  return TRUE;
}

LRESULT EditWindow::OnGetText(WPARAM size, LPWSTR buffer) const {
  if (!buffer || size == 0) return 0;
  const std::wstring& text = editor_.Text();
  // Copies at most size - 1 characters plus a terminator. For example, "hello" into a buffer of 4
  // gives "hel" and returns 3.
  const size_t n = std::min(text.size(), size_t(size) - 1);
  std::wmemcpy(buffer, text.c_str(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

void EditWindow::OnSetSel(int start, int end) {
  const size_t length = editor_.Text().size();
  // A start of -1 collapses the selection to the caret. Otherwise a negative end means the end of
  // the text, so (2, -1) on a 5-character text selects 2..5.
  if (start == -1) {
    const size_t caret = editor_.Selection().Caret();
    editor_.Select(caret, caret);
  } else {
    const size_t to = end < 0 ? length : size_t(end);
    editor_.Select(size_t(start), to);
  }
  Moved();
}

void EditWindow::OnSetFont(HFONT font, bool redraw) {
  editor_.SetFont(font);
  // The caret's height follows the font's line height. It is recreated only while one exists,
  // which means while the window has the focus.
  if (caretMade_) {
    CreateCaret(hwnd_, nullptr, kCaretWidth, editor_.LineHeight());
    ShowCaret(hwnd_);
  }
  UpdateCaret();
  if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
}

void EditWindow::OnSetFocus() {
  focused_ = true;
  // CreateCaret can fail. caretMade_ records whether there is a caret to move, show and destroy.
  caretMade_ = CreateCaret(hwnd_, nullptr, kCaretWidth, editor_.LineHeight()) != FALSE;
  UpdateCaret();
  if (caretMade_) ShowCaret(hwnd_);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void EditWindow::OnKillFocus() {
  focused_ = false;
  if (dragging_) ReleaseCapture();
  if (caretMade_) {
    HideCaret(hwnd_);
    DestroyCaret();
    caretMade_ = false;
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void EditWindow::OnKeyDown(UINT vk) {
  // Shift extends the selection for the arrow keys, Home and End. Shift+Delete cuts, Shift+Insert
  // pastes and Ctrl+Insert copies.
  const bool extend = ShiftHeld();
  const bool ctrl = CtrlHeld();
  switch (vk) {
    case VK_LEFT:
      // MoveCaret reports whether anything moved, so a key that moves nothing causes no repaint.
      if (editor_.MoveCaret(ctrl ? TextEditor::Move::WordLeft : TextEditor::Move::Left, extend)) Moved();
      return;
    case VK_RIGHT:
      if (editor_.MoveCaret(ctrl ? TextEditor::Move::WordRight : TextEditor::Move::Right, extend)) Moved();
      return;
    case VK_HOME:
      if (editor_.MoveCaret(TextEditor::Move::Home, extend)) Moved();
      return;
    case VK_END:
      if (editor_.MoveCaret(TextEditor::Move::End, extend)) Moved();
      return;
    case VK_DELETE:
      if (extend) {
        Cut();
        return;
      }
      if (editor_.DeleteForward(Rules())) Changed();
      return;
    case VK_INSERT:
      if (extend) Paste();
      else if (ctrl) Copy();
      return;
    default: return;
  }
}

void EditWindow::OnChar(wchar_t ch) {
  switch (ch) {
    case kSelectAll:
      editor_.SelectAll();
      Moved();
      return;
    case kCopy: Copy(); return;
    case kCut: Cut(); return;
    case kPaste: Paste(); return;
    case kUndo:
      // Ctrl+Z does nothing on a read-only control.
      if (!Rules().readOnly) Undo();
      return;
    case kBackspace:
      if (editor_.DeleteBackward(Rules())) Changed();
      return;
    default: break;
  }
  // Characters below 0x20 and DEL are dropped.
  if (!IsPrintable(ch)) return;  // Return, Tab, Escape and the other control characters
  // Type applies the read-only, digits-only and fit-the-view rules, and reports whether the text
  // changed.
  if (editor_.Type(ch, Rules())) Changed();
}

void EditWindow::OnButtonDown(LPARAM lParam) {
  // Setting the focus sends focus messages synchronously, and the window may be destroyed
  // meanwhile, hence the alive_ check.
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (!alive_) return;
  // Only x matters on a single line. Shift extends the selection from the current anchor.
  editor_.PlaceCaretAt(GET_X_LPARAM(lParam), ShiftHeld());
  dragging_ = true;
  // Capture keeps WM_MOUSEMOVE coming while the pointer is outside the window, so dragging past
  // either edge still extends the selection.
  SetCapture(hwnd_);
  Moved();
}

void EditWindow::OnMouseMove(LPARAM lParam) {
  if (!dragging_) return;
  editor_.PlaceCaretAt(GET_X_LPARAM(lParam), true);
  Moved();
}

void EditWindow::OnDoubleClick(LPARAM lParam) {
  editor_.SelectWordAt(GET_X_LPARAM(lParam));
  Moved();
}

void EditWindow::Copy() {
  // Text shown masked never leaves the window.
  if (editor_.PasswordChar() || editor_.Selection().Empty()) return;
  ClipboardText::Put(hwnd_, editor_.Selection().Of(editor_.Text()));
}

void EditWindow::Cut() {
  // Nothing is cut from masked text, from a read-only control or from an empty selection. The
  // selection is copied before it is deleted.
  if (editor_.PasswordChar() || Rules().readOnly || editor_.Selection().Empty()) return;
  Copy();
  if (editor_.DeleteSelection(Rules())) Changed();
}

void EditWindow::Paste() {
  // The rules are read once and used for both the read-only check and the paste.
  const EditRules rules = Rules();
  if (rules.readOnly) return;
  if (editor_.Paste(ClipboardText::Take(hwnd_), rules)) Changed();
}

LRESULT EditWindow::Undo() {
  if (!editor_.CanUndo()) return FALSE;
  // Returns TRUE whenever there was something to undo, even if the editor reports no text change.
  if (editor_.Undo()) Changed();
  return TRUE;
}

DWORD EditWindow::Style() const { return DWORD(GetWindowLongW(hwnd_, GWL_STYLE)); }

bool EditWindow::Enabled() const { return !(Style() & WS_DISABLED); }

// fitView is set when ES_AUTOHSCROLL is absent, and asks the editor to keep the text within the
// visible width.
EditRules EditWindow::Rules() const {
  const DWORD style = Style();
  EditRules rules;
  rules.readOnly = (style & ES_READONLY) != 0;
  rules.numberOnly = (style & ES_NUMBER) != 0;
  rules.fitView = !(style & ES_AUTOHSCROLL);
  return rules;
}

void EditWindow::SetStyleBit(DWORD bit, bool on) {
  const DWORD style = Style();
  const DWORD next = on ? (style | bit) : (style & ~bit);
  // The style is written only when the bit actually changes.
  if (next != style) SetWindowLongW(hwnd_, GWL_STYLE, LONG(next));
}

void EditWindow::Changed() {
  modified_ = true;
  // The parent may react in any way, including destroying this window, so alive_ is checked after
  // each notification. UpdateWindow paints at once, so EN_CHANGE follows the new text on screen.
  Notify(EN_UPDATE);
  if (!alive_) return;
  UpdateCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  if (!alive_) return;
  Notify(EN_CHANGE);
}

void EditWindow::Moved() {
  UpdateCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void EditWindow::Notify(WORD code) {
  // Nothing is sent once the parent window no longer exists.
  if (!IsWindow(parent_)) return;
  // The control ID goes in the low word, the code in the high word, and the control's handle in
  // lParam.
  const WORD id = WORD(GetWindowLongW(hwnd_, GWL_ID));
  SendMessageW(parent_, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(hwnd_));
}

void EditWindow::UpdateCaret() {
  if (!focused_) return;
  const POINT at = editor_.CaretPoint();
  // The caret point is computed even without a caret, so the composition window still follows the
  // insertion point.
  if (caretMade_) SetCaretPos(at.x, at.y);
  // An input method shows what is being composed where the text will go.
  HIMC context = ImmGetContext(hwnd_);
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = at;
  ImmSetCompositionWindow(context, &form);
  ImmReleaseContext(hwnd_, context);
}

void EditWindow::Layout() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The editor gets the client size for scrolling and for the fitView rule.
  editor_.SetViewSize(client.right - client.left, client.bottom - client.top);
  UpdateCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void EditWindow::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  if (!hdc) return;
  const DWORD style = Style();
  const bool enabled = Enabled();
  // A read-only or disabled control is drawn like a static: with a button-face background, and
  // asking its parent with WM_CTLCOLORSTATIC.
  const bool asStatic = !enabled || (style & ES_READONLY);
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(asStatic ? COLOR_BTNFACE : COLOR_WINDOW));
  SetBkMode(hdc, OPAQUE);
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      IsWindow(parent_) ? SendMessageW(parent_, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, WPARAM(hdc),
                                       LPARAM(hwnd_))
                        : 0);
  // The parent's answer to the colour message may have destroyed the window.
  if (!alive_) {
    EndPaint(hwnd_, &ps);
    return;
  }
  RECT client{};
  GetClientRect(hwnd_, &client);
  // Without an answer the system colours stand; the parent's answer brings its own
  // text colour and background mode on the device context.
  if (!brush) {
    SetBkMode(hdc, TRANSPARENT);
    brush = GetSysColorBrush(asStatic ? COLOR_BTNFACE : COLOR_WINDOW);
  }
  // Disabled text stays gray even if the parent set its own text colour.
  if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  FillRect(hdc, &client, brush);
  SelectionColors selection{GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
  // The selection is highlighted only while the window has the focus.
  editor_.Draw(hdc, focused_ && !editor_.Selection().Empty() ? &selection : nullptr);
  EndPaint(hwnd_, &ps);
}

}  // namespace platform::user
