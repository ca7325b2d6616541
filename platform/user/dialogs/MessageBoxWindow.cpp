/*
 * Backs MessageBoxW with a self-drawn window. The constructor picks the buttons from the type's
 * MB_TYPEMASK bits, and Run creates the window and records it in a process-wide list guarded by a
 * mutex. Run then measures and places the content with Layout and hands the window to the modal
 * loop until Finish records an answer. OpenBoxes copies that list and Answer posts a WM_COMMAND to
 * a listed box, which Handle treats like a button click. The entry is removed in the loop's
 * beforeClose step, before the window is destroyed.
 */
#include "platform/user/dialogs/MessageBoxWindow.h"

#include <algorithm>
#include <mutex>

#include "platform/gdi/Gdi.h"
#include "platform/user/dialogs/DialogModalLoop.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/Input.h"
#include "platform/user/dialogs/MessageBox.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {
namespace {

const int kMargin = 16;
const int kButtonWidth = 80;
const int kButtonHeight = 26;
const int kMaxTextWidth = 420;
// The box draws its own title bar: its windows are frameless on every display, and
// without a window manager nothing else would show the caption.
const int kCaptionHeight = 26;
const int kCaptionPadding = 8;

// Allocated once and never destroyed, so the lock stays usable from code that runs during static
// destruction.
std::mutex& BoxesMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::vector<OpenMessageBox>& Boxes() {
  static auto* boxes = new std::vector<OpenMessageBox>;
  return *boxes;
}

struct ButtonSpec {
  int id;
  const wchar_t* label;
};

// Any type without a case of its own, MB_OK included, gets a single OK button. The first button
// listed is the one Enter answers with.
std::vector<ButtonSpec> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"确定"}, {IDCANCEL, L"取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"中止"}, {IDRETRY, L"重试"}, {IDIGNORE, L"忽略"}};
    case MB_YESNOCANCEL: return {{IDYES, L"是"}, {IDNO, L"否"}, {IDCANCEL, L"取消"}};
    case MB_YESNO: return {{IDYES, L"是"}, {IDNO, L"否"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"重试"}, {IDCANCEL, L"取消"}};
    default: return {{IDOK, L"确定"}};
  }
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(std::wstring text, std::wstring caption, UINT type)
    : text_(std::move(text)), caption_(std::move(caption)), type_(type) {
  for (const ButtonSpec& spec : ButtonsFor(type)) buttons_.push_back(Button{spec.id, spec.label, RECT{}});
}

LPCWSTR MessageBoxWindow::ClassName() { return L"PlatformMessageBox"; }

std::vector<OpenMessageBox> MessageBoxWindow::OpenBoxes() {
  std::lock_guard<std::mutex> lock(BoxesMutex());
  return Boxes();
}

// The list is searched under the lock, but the message is posted after it is released. Posting,
// rather than sending, lets any thread answer while the box's own thread handles the command in
// its loop.
bool MessageBoxWindow::Answer(HWND hwnd, int buttonId) {
  {
    std::lock_guard<std::mutex> lock(BoxesMutex());
    auto it = std::find_if(Boxes().begin(), Boxes().end(), [hwnd](const OpenMessageBox& b) { return b.hwnd == hwnd; });
    if (it == Boxes().end()) return false;
  }
  return PostMessageW(hwnd, WM_COMMAND, WPARAM(buttonId), 0) != FALSE;
}

LRESULT CALLBACK MessageBoxWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, 0, LONG_PTR(cs->lpCreateParams));
    return TRUE;
  }
  auto* self = reinterpret_cast<MessageBoxWindow*>(GetWindowLongPtrW(hwnd, 0));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(hwnd, message, wParam, lParam);
}

// Escape and closing answer IDCANCEL when that button exists, or the only button of a one-button
// box; otherwise they give 0, which Finish ignores, so a Yes/No box can only be answered by a
// button.
int MessageBoxWindow::CancelAnswer() const {
  for (const Button& b : buttons_) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return buttons_.size() == 1 ? buttons_.front().id : 0;
}

// Zero is no answer, and only the first answer counts.
void MessageBoxWindow::Finish(int id) {
  if (id == 0 || done_) return;
  result_ = id;
  done_ = true;
}

LRESULT MessageBoxWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The command id is taken as the answer without checking it against the box's buttons.
    case WM_COMMAND: Finish(int(LOWORD(wParam))); return 0;
    case WM_CLOSE: Finish(CancelAnswer()); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) Finish(buttons_.front().id);
      if (wParam == VK_ESCAPE) Finish(CancelAnswer());
      return 0;
    case WM_LBUTTONUP: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (const Button& b : buttons_) {
        if (p.x >= b.rect.left && p.x < b.rect.right && p.y >= b.rect.top && p.y < b.rect.bottom) Finish(b.id);
      }
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void MessageBoxWindow::Layout(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  RECT measured{0, 0, kMaxTextWidth, 0};
  // DT_CALCRECT only measures: it wraps the text at 420 pixels and returns the width and height
  // actually used.
  DrawTextW(hdc, text_.c_str(), int(text_.size()), &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SIZE caption{0, 0};
  GetTextExtentPoint32W(hdc, caption_.c_str(), int(caption_.size()), &caption);
  ReleaseDC(hwnd, hdc);
  // 40 pixels leave room for the 32-pixel icon mark and a gap before the text.
  const int iconSpace = (type_ & MB_ICONMASK) ? 40 : 0;
  // Each button takes its width plus an 8-pixel gap, minus the gap after the last: three buttons
  // need 3 * 88 - 8 = 256.
  const int buttonsWidth = int(buttons_.size()) * (kButtonWidth + 8) - 8;
  // The caption is capped like the text and padded; the two margins are subtracted here because
  // they are added back to every candidate below.
  const int captionWidth = std::min<int>(caption.cx, kMaxTextWidth) + 2 * kCaptionPadding - 2 * kMargin;
  // E.g. text 200 wide, no icon, two buttons (168) and a 100-pixel caption (84) give a width of
  // 200 + 32 = 232.
  const int width = std::max<int>({iconSpace + measured.right, buttonsWidth, captionWidth}) + 2 * kMargin;
  const int height =
      kCaptionHeight + std::max<int>(measured.bottom, iconSpace ? 32 : 0) + kButtonHeight + 3 * kMargin;
  const int top = kCaptionHeight + kMargin;
  textRect_ = RECT{kMargin + iconSpace, top, kMargin + iconSpace + measured.right, top + measured.bottom};
  // Buttons are right-aligned along the bottom margin.
  int x = width - kMargin - buttonsWidth;
  for (Button& b : buttons_) {
    b.rect = RECT{x, height - kMargin - kButtonHeight, x + kButtonWidth, height - kMargin};
    x += kButtonWidth + 8;
  }
  DialogModalLoop::Centre(hwnd, width, height);
}

void MessageBoxWindow::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    PaintCaption(hdc, client);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    if (type_ & MB_ICONMASK) {
      // MB_ICONHAND gets one colour; every other icon type gets the other.
      const COLORREF mark = (type_ & MB_ICONMASK) == MB_ICONHAND ? RGB(200, 30, 30) : RGB(30, 90, 200);
      HBRUSH brush = CreateSolidBrush(mark);
      RECT icon{kMargin, kCaptionHeight + kMargin, kMargin + 32, kCaptionHeight + kMargin + 32};
      FillRect(hdc, &icon, brush);
      DeleteObject(brush);
    }
    RECT text = textRect_;
    DrawTextW(hdc, text_.c_str(), int(text_.size()), &text, DT_WORDBREAK | DT_NOPREFIX);
    HBRUSH frame = CreateSolidBrush(RGB(112, 112, 112));
    for (const Button& b : buttons_) {
      RECT r = b.rect;
      FrameRect(hdc, &r, frame);
      DrawTextW(hdc, b.label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    DeleteObject(frame);
  }
  EndPaint(hwnd, &ps);
}

void MessageBoxWindow::PaintCaption(HDC hdc, const RECT& client) const {
  // The band is painted at the top of the client area, and the caption text is drawn with padding
  // on both sides and ellipsised when too long.
  RECT band{client.left, client.top, client.right, client.top + kCaptionHeight};
  FillRect(hdc, &band, GetSysColorBrush(COLOR_ACTIVECAPTION));
  SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
  band.left += kCaptionPadding;
  band.right -= kCaptionPadding;
  DrawTextW(hdc, caption_.c_str(), int(caption_.size()), &band,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int MessageBoxWindow::Run(HWND owner) {
  HWND top = DialogModalLoop::OwnerTop(owner);
  // MB_TOPMOST becomes WS_EX_TOPMOST; a failed creation answers 0.
  HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME | ((type_ & MB_TOPMOST) ? WS_EX_TOPMOST : 0), ClassName(),
                              caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, top, nullptr,
                              nullptr, this);
  if (!hwnd) return 0;
  {
    std::lock_guard<std::mutex> lock(BoxesMutex());
    // Recorded before the loop starts, so tests and the headless backend can find and answer the
    // box while it runs.
    Boxes().push_back(OpenMessageBox{hwnd, text_, caption_, type_});
  }
  Layout(hwnd);
  DialogModalLoop::Run(
      hwnd, top, [this] { return done_; },
      [hwnd] {
        std::lock_guard<std::mutex> lock(BoxesMutex());
        Boxes().erase(std::remove_if(Boxes().begin(), Boxes().end(),
                                     [hwnd](const OpenMessageBox& b) { return b.hwnd == hwnd; }),
                      Boxes().end());
      });
  // Without a recorded answer the loop ended another way, e.g. on WM_QUIT or a destroyed window;
  // the cancel answer is returned then, which is 0 when the box offers none.
  return done_ ? result_ : CancelAnswer();
}

}  // namespace platform::user

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  // Null text becomes empty and a null caption gets a default caption; the box lives on this stack
  // frame for the whole modal run.
  platform::user::MessageBoxWindow box(lpText ? lpText : L"", lpCaption ? lpCaption : L"错误", uType);
  return box.Run(hWnd);
}
