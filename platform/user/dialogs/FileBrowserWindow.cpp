/*
 * Implements the shared modal file browser: the constructor settles the top folder and the start
 * folder, and Run creates the window, sizes it with Layout, lists the start folder with Enter,
 * then hands it to the dialog modal loop until Finish sets done_. Proc recovers the object from
 * window slot 0 and routes messages to Handle, which turns clicks, keys and wheel turns into
 * changes of the selection, the folder or the scroll position. Every such change invalidates the
 * window, and Paint redraws everything from folder_, entries_, selected_ and firstRow_. Subclasses
 * decide which files are listed, whether several entries may be selected, and whether OK may close
 * the dialog.
 */
#include "platform/user/dialogs/FileBrowserWindow.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/text/CodePage.h"
#include "platform/base/files/Path.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/dialogs/DialogModalLoop.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/Messages.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/Styles.h"
#include "platform/user/dialogs/MessageBox.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowClass.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {
namespace {

// Pixel sizes of the dialog, shared by Layout, Paint and the hit tests, so changing one moves
// drawing and clicking together.
const int kWidth = 440;
const int kHeight = 420;
const int kMargin = 12;
const int kLineHeight = 20;
const int kRowHeight = 22;
const int kButtonWidth = 80;
const int kButtonHeight = 26;
const int kWheelRows = 3;

// Folds only ASCII capitals; other letters keep their case, so sorting ignores case for ASCII
// names only.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  }
  return text;
}

// '/' separators, no trailing one but for the root.
std::wstring Normalised(std::wstring path) {
  std::replace(path.begin(), path.end(), L'\\', L'/');
  while (path.size() > 1 && path.back() == L'/') path.pop_back();
  return path.empty() ? L"/" : path;
}

// A failing check, such as a missing path, reports false through `error` instead of throwing.
bool IsFolder(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::is_directory(platform::NativePath(path), error);
}

// True when `path` is `top` or lies below it, with a separator required after the prefix:
// "/home/a" is within "/home", "/homes" is not. Every path is within "/".
bool Within(const std::wstring& path, const std::wstring& top) {
  if (top == L"/" || path == top) return true;
  return path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == L'/';
}

// Half-open test: the right and bottom edges are outside, so adjacent rows never both claim a
// point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// A `top` that is not an existing folder widens to the whole file system; a start that is not a
// folder, or lies outside `top`, falls back to `top`, so folder_ always lies within top_.
FileBrowserWindow::FileBrowserWindow(std::wstring caption, std::wstring prompt, std::wstring top, std::wstring start)
    : caption_(std::move(caption)), prompt_(std::move(prompt)), top_(Normalised(std::move(top))) {
  if (!IsFolder(top_)) top_ = L"/";
  start = Normalised(std::move(start));
  folder_ = IsFolder(start) && Within(start, top_) ? start : top_;
}

LPCWSTR FileBrowserWindow::ClassName() { return L"PlatformFileBrowser"; }

// Reads the object pointer only after checking that the window exists and has this class, so a
// foreign window gives null instead of an unrelated slot value.
FileBrowserWindow* FileBrowserWindow::FromWindow(HWND hwnd) {
  wchar_t name[64] = {0};
  if (!IsWindow(hwnd) || !GetClassNameW(hwnd, name, 64) || std::wstring(name) != ClassName()) return nullptr;
  return reinterpret_cast<FileBrowserWindow*>(GetWindowLongPtrW(hwnd, 0));
}

// The object pointer passed as CreateWindowExW's last argument is stored in slot 0 on WM_NCCREATE;
// messages that arrive before that find a null slot and go to DefWindowProcW.
LRESULT CALLBACK FileBrowserWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, 0, LONG_PTR(cs->lpCreateParams));
    return TRUE;
  }
  auto* self = reinterpret_cast<FileBrowserWindow*>(GetWindowLongPtrW(hwnd, 0));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(hwnd, message, wParam, lParam);
}

// The window is created with zero size; Layout centres and sizes it, and Enter lists folder_ after
// hwnd_ is set so the list is invalidated. The modal loop destroys the window, so hwnd_ is cleared
// afterwards.
bool FileBrowserWindow::Run(HWND owner) {
  HWND top = DialogModalLoop::OwnerTop(owner);
  hwnd_ = CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName(), caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                          0, 0, 0, top, nullptr, nullptr, this);
  if (!hwnd_) return false;
  Layout();
  Enter(folder_);
  DialogModalLoop::Run(hwnd_, top, [this] { return done_; });
  hwnd_ = nullptr;
  return confirmed_;
}

// Indices come out in ascending order, so the first one is the topmost selected entry.
std::vector<int> FileBrowserWindow::Selection() const {
  std::vector<int> chosen;
  for (size_t i = 0; i < selected_.size(); ++i) {
    if (selected_[i]) chosen.push_back(int(i));
  }
  return chosen;
}

// Rows are counted from firstRow_ and inset one pixel inside the list frame; e.g. with firstRow_
// 2, entry 3 is row 1 and starts 23 pixels below the list's top.
RECT FileBrowserWindow::EntryRect(int index) const {
  const int row = index - firstRow_;
  if (index < 0 || index >= int(entries_.size()) || row < 0 || row >= VisibleRows()) return RECT{};
  const int top = listRect_.top + 1 + row * kRowHeight;
  return RECT{listRect_.left + 1, top, listRect_.right - 1, top + kRowHeight};
}

RECT FileBrowserWindow::ButtonRect(int id) const { return id == IDOK ? okRect_ : cancelRect_; }

// The parent entry gives folder_ without its last component: "/home/a" gives "/home", and "/home"
// gives "/" because the cut is at position 0.
std::wstring FileBrowserWindow::PathOf(const FileBrowserEntry& entry) const {
  if (entry.parent) {
    const size_t cut = folder_.rfind(L'/');
    return cut == 0 || cut == std::wstring::npos ? L"/" : folder_.substr(0, cut);
  }
  return folder_ == L"/" ? L"/" + entry.name : folder_ + L"/" + entry.name;
}

// Rebuilds the listing and resets the selection, the anchor and the scroll position. The ".."
// entry is left out at top_, which keeps the user from going above it.
void FileBrowserWindow::Enter(const std::wstring& folder) {
  folder_ = folder;
  entries_.clear();
  if (folder_ != top_) entries_.push_back(FileBrowserEntry{L"..", true, true});
  std::vector<FileBrowserEntry> found;
  std::error_code error;
  // Any error while opening or advancing the directory ends the listing, so an unreadable folder
  // shows only its ".." entry, or nothing at top_.
  for (std::filesystem::directory_iterator it(platform::NativePath(folder_), error), end; !error && it != end;
       it.increment(error)) {
    const std::wstring name = codepage::Utf8ToWide(it->path().filename().string());
    if (name.empty() || name[0] == L'.') continue;  // hidden, as file managers keep them
    std::error_code kindError;
    const bool isFolder = it->is_directory(kindError);
    // A folder whose kind cannot be read counts as a file and is listed only if ListsFile accepts
    // its name.
    if (isFolder || ListsFile(name)) found.push_back(FileBrowserEntry{name, isFolder, false});
  }
  // Folders come before files, then names in case-folded order; e.g. "b", "A.txt" and "c" order as
  // "b", "c", "A.txt" when b and c are folders.
  std::sort(found.begin(), found.end(), [](const FileBrowserEntry& a, const FileBrowserEntry& b) {
    if (a.folder != b.folder) return a.folder;
    return Lower(a.name) < Lower(b.name);
  });
  entries_.insert(entries_.end(), found.begin(), found.end());
  selected_.assign(entries_.size(), false);
  anchor_ = -1;
  firstRow_ = 0;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT FileBrowserWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken from lParam for every message but only meaningful for the client-coordinate mouse
  // messages that use it.
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CLOSE: Finish(false); return 0;
    case WM_KEYDOWN: KeyDown(wParam); return 0;
    case WM_LBUTTONDOWN: Click(p, wParam); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(p); return 0;
    case WM_LBUTTONUP:
      // OK and Cancel act on release, with no check of where the press began.
      if (Contains(okRect_, p)) Accept();
      if (Contains(cancelRect_, p)) Finish(false);
      return 0;
    // One wheel notch of 120 upward gives -3 rows, i.e. the list moves three rows toward its
    // start.
    case WM_MOUSEWHEEL: Scroll(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows); return 0;
    // Paint fills the whole client area itself, so skipping the erase avoids a flash of
    // background.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The list sits under the prompt line and the path line, plus a 4-pixel gap, and ends one margin
// above the buttons; Cancel is flush right and OK 8 pixels to its left.
void FileBrowserWindow::Layout() {
  DialogModalLoop::Centre(hwnd_, kWidth, kHeight);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int buttonsTop = client.bottom - kMargin - kButtonHeight;
  listRect_ = RECT{kMargin, kMargin + 2 * kLineHeight + 4, client.right - kMargin, buttonsTop - kMargin};
  const int buttonsBottom = client.bottom - kMargin;
  cancelRect_ = RECT{client.right - kMargin - kButtonWidth, buttonsTop, client.right - kMargin, buttonsBottom};
  okRect_ = RECT{cancelRect_.left - 8 - kButtonWidth, buttonsTop, cancelRect_.left - 8, buttonsBottom};
}

// Two pixels go to the list frame; e.g. a list 300 pixels high shows 298 / 22 = 13 rows.
int FileBrowserWindow::VisibleRows() const {
  return std::max(0, int(listRect_.bottom - listRect_.top - 2) / kRowHeight);
}

// Only rows in view are tested, so points outside the list or below the last entry give -1.
int FileBrowserWindow::EntryAt(POINT p) const {
  for (int i = firstRow_; i < int(entries_.size()) && i < firstRow_ + VisibleRows(); ++i) {
    if (Contains(EntryRect(i), p)) return i;
  }
  return -1;
}

void FileBrowserWindow::Click(POINT p, WPARAM keys) {
  const int index = EntryAt(p);
  if (index < 0) return;
  // Shift extends from the anchor without moving it; Ctrl toggles one entry and moves the anchor
  // there. When MultiSelect is false both are off and every click selects one entry.
  const bool extend = MultiSelect() && (keys & MK_SHIFT) && anchor_ >= 0;
  const bool toggle = MultiSelect() && (keys & MK_CONTROL);
  if (extend) {
    selected_.assign(entries_.size(), false);
    // E.g. anchor 2 and a Shift-click on 5 select entries 2 to 5 and clear all others.
    for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) selected_[i] = true;
  } else if (toggle) {
    selected_[index] = !selected_[index];
    anchor_ = index;
  } else {
    selected_.assign(entries_.size(), false);
    selected_[index] = true;
    anchor_ = index;
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FileBrowserWindow::DoubleClick(POINT p) {
  const int index = EntryAt(p);
  if (index >= 0) Open(index);
}

void FileBrowserWindow::Open(int index) {
  // A copy, because Enter clears entries_ and a reference would dangle.
  const FileBrowserEntry entry = entries_[index];
  if (entry.folder) {
    Enter(PathOf(entry));
    return;
  }
  // A file is selected alone before Accept, so Confirm sees exactly the double-clicked entry; if
  // Confirm refuses, the dialog stays open with that selection.
  selected_.assign(entries_.size(), false);
  selected_[index] = true;
  Accept();
}

void FileBrowserWindow::KeyDown(WPARAM key) {
  switch (key) {
    case VK_RETURN: Accept(); return;
    case VK_ESCAPE: Finish(false); return;
    case VK_BACK:
      // Entry 0 is the parent only below top_, so Backspace does nothing at the top folder.
      if (!entries_.empty() && entries_.front().parent) Open(0);
      return;
    default: return;
  }
}

void FileBrowserWindow::Scroll(int rows) {
  // The first row is capped so that the last page stays full: 30 entries with 13 visible rows
  // allow first rows 0 to 17.
  const int last = std::max(0, int(entries_.size()) - VisibleRows());
  const int first = std::clamp(firstRow_ + rows, 0, last);
  if (first == firstRow_) return;
  firstRow_ = first;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FileBrowserWindow::Accept() {
  // A false from Confirm keeps the dialog open.
  if (Confirm()) Finish(true);
}

void FileBrowserWindow::Finish(bool confirmed) {
  // The first Finish wins; later clicks or keys cannot change the outcome.
  if (done_) return;
  confirmed_ = confirmed;
  done_ = true;
}

void FileBrowserWindow::Paint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  if (!hdc) {
    EndPaint(hwnd_, &ps);
    return;
  }
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  RECT prompt{kMargin, kMargin, client.right - kMargin, kMargin + kLineHeight};
  DrawTextW(hdc, prompt_.c_str(), int(prompt_.size()), &prompt, line);
  RECT path{kMargin, kMargin + kLineHeight, client.right - kMargin, kMargin + 2 * kLineHeight};
  // DT_PATH_ELLIPSIS keeps the end of a long path visible and elides its middle.
  DrawTextW(hdc, folder_.c_str(), int(folder_.size()), &path, line | DT_PATH_ELLIPSIS);

  FillRect(hdc, &listRect_, GetSysColorBrush(COLOR_WINDOW));
  // This brush outlines both the list and the buttons, so it is deleted only after the buttons are
  // drawn.
  HBRUSH frame = CreateSolidBrush(RGB(112, 112, 112));
  FrameRect(hdc, &listRect_, frame);
  HBRUSH folderMark = CreateSolidBrush(RGB(230, 190, 80));
  for (int i = firstRow_; i < int(entries_.size()) && i < firstRow_ + VisibleRows(); ++i) {
    RECT row = EntryRect(i);
    const bool chosen = selected_[i];
    if (chosen) FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Folders get a filled mark in the 24-pixel indent that every row's text leaves free.
    if (entries_[i].folder) {
      RECT mark{row.left + 4, row.top + 6, row.left + 18, row.bottom - 5};
      FillRect(hdc, &mark, folderMark);
    }
    RECT text{row.left + 24, row.top, row.right - 4, row.bottom};
    DrawTextW(hdc, entries_[i].name.c_str(), int(entries_[i].name.size()), &text, line);
  }
  DeleteObject(folderMark);

  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  const struct {
    RECT rect;
    const wchar_t* label;
  } buttons[] = {{okRect_, L"确定"}, {cancelRect_, L"取消"}};
  for (const auto& b : buttons) {
    RECT r = b.rect;
    FrameRect(hdc, &r, frame);
    DrawTextW(hdc, b.label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  DeleteObject(frame);
  EndPaint(hwnd_, &ps);
}

}  // namespace platform::user
