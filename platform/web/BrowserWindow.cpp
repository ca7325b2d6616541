/*
 * Shows a web view's renderings in a child window. The owner calls ShowPage when a load ends,
 * ShowFrame when the engine has a new rendering, and Move when its rectangle changes. The window
 * starts hidden unless a page has already drawn, and ShowOnceDrawn makes it visible only after a
 * load has ended and the engine reports drawn content. Painting copies the view into a 32-bit DIB
 * section in a memory DC, which is rebuilt only when the view's size changes, and fills any
 * uncovered client area white.
 */
#include "platform/web/BrowserWindow.h"

#include "platform/base/core/Rect.h"
#include "platform/base/core/ShowCommands.h"
#include "platform/base/process/Module.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/user/window/Cursor.h"
#include "platform/user/window/Messages.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/Styles.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowClass.h"
#include "platform/user/window/WindowPos.h"

namespace platform::web {

namespace {

const wchar_t kClassName[] = L"WebBrowserFrame";

void RegisterWindowClass(WNDPROC proc) {
  WNDCLASSW wc = {};
  // The class is registered once per process: a later window finds it already there and reuses it.
  if (::GetClassInfoW(::GetModuleHandleW(nullptr), kClassName, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = kClassName;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  ::RegisterClassW(&wc);
}

}  // namespace

BrowserWindow::BrowserWindow(HWND parent, const RECT& rect, wkeWebView view, bool pageDrawn)
    : view_(view), loaded_(pageDrawn) {
  RegisterWindowClass(&BrowserWindow::WindowProc);
  // Without an engine no page will ever draw: the window shows its white at once.
  const DWORD visible = pageDrawn || view == nullptr ? WS_VISIBLE : 0;
  hwnd_ = ::CreateWindowExW(0, kClassName, L"", WS_CHILD | visible | WS_CLIPSIBLINGS, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
  // On failure hwnd_ stays null, and Move, ShowFrame and ShowOnceDrawn then do nothing. Otherwise
  // the pointer is stored only now, so messages sent during creation reach WindowProc without it
  // and go to DefWindowProcW.
  if (hwnd_ == nullptr) return;
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

BrowserWindow::~BrowserWindow() {
  // The user data is cleared before destroying, so the WM_DESTROY that follows finds no object to
  // touch; IsWindow covers a handle that went with the container's window.
  if (hwnd_ != nullptr && ::IsWindow(hwnd_)) {
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
  }
  FreeBitmap();
}

void BrowserWindow::Move(const RECT& rect) {
  if (hwnd_ == nullptr) return;
  ::MoveWindow(hwnd_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void BrowserWindow::ShowPage() {
  loaded_ = true;
  ShowOnceDrawn();
}

// Renderings before the page has loaded are of the engine's blank sheet, or of the page
// before: they wait for the load.
void BrowserWindow::ShowFrame() {
  if (hwnd_ == nullptr || !loaded_) return;
  ShowOnceDrawn();
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void BrowserWindow::ShowOnceDrawn() {
  if (hwnd_ == nullptr || !loaded_ || ::IsWindowVisible(hwnd_)) return;
  // A load that finished has not always drawn yet: the engine's sheet would be white.
  if (!wkeIsDirty(view_)) return;
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK BrowserWindow::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<BrowserWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  if (window == nullptr) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_ERASEBKGND:
      // Paint covers the whole client area itself, so the background is never erased and no white
      // flashes under the page.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps = {};
      HDC hdc = ::BeginPaint(hWnd, &ps);
      window->Paint(hdc);
      ::EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      // The container's window went first and took this one with it.
      ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
      // Later Move and Show calls then see the null handle and do nothing, and the destructor
      // skips DestroyWindow.
      window->hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

void BrowserWindow::Paint(HDC hdc) {
  RECT client = {};
  ::GetClientRect(hwnd_, &client);
  HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  const int width = wkeGetWidth(view_);
  const int height = wkeGetHeight(view_);
  // No view, or a view of zero width or height, leaves nothing to copy: the client is plain white.
  if (!EnsureBitmap(width, height)) {
    ::FillRect(hdc, &client, white);
    return;
  }
  wkePaint2(view_, bits_, 0);
  ::BitBlt(hdc, 0, 0, width, height, memory_, 0, 0, SRCCOPY);
  // Whatever the view does not cover yet, while a resize is on its way to it.
  const RECT right = {width, 0, client.right, client.bottom};
  // Example: a view of 800 x 600 in a 1000 x 700 client fills {800,0,1000,700} and
  // {0,600,800,700}; a client no larger than the view gives empty rectangles, which are skipped.
  const RECT below = {0, height, width, client.bottom};
  if (!::IsRectEmpty(&right)) ::FillRect(hdc, &right, white);
  if (!::IsRectEmpty(&below)) ::FillRect(hdc, &below, white);
}

bool BrowserWindow::EnsureBitmap(int width, int height) {
  if (view_ == nullptr || width <= 0 || height <= 0) return false;
  if (bits_ != nullptr && width == bitmapWidth_ && height == bitmapHeight_) return true;
  FreeBitmap();
  memory_ = ::CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 of the bits is the top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bitmap_ = ::CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (bitmap_ == nullptr || bits_ == nullptr) {
    FreeBitmap();
    return false;
  }
  // The DC's original bitmap is kept so that FreeBitmap can select it back before deleting this
  // one.
  previous_ = ::SelectObject(memory_, bitmap_);
  bitmapWidth_ = width;
  bitmapHeight_ = height;
  return true;
}

void BrowserWindow::FreeBitmap() {
  // Selecting the original back first leaves the bitmap unselected before it is deleted. The
  // zeroed size makes the next EnsureBitmap build a new one.
  if (memory_ != nullptr && previous_ != nullptr) ::SelectObject(memory_, previous_);
  if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
  if (memory_ != nullptr) ::DeleteDC(memory_);
  memory_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  bits_ = nullptr;
  bitmapWidth_ = bitmapHeight_ = 0;
}

}  // namespace platform::web
