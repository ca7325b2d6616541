/*
 * Keeps a locked log of window messages and implements the smoke windows. Create registers one
 * window class once and passes a heap SmokeWindow holding a copy of the spec as the creation
 * parameter. Proc stores that object in GWLP_USERDATA, logs the messages Logs picks into spec.log,
 * lets spec.hook answer first, paints the client area in spec.colour, and deletes the object at
 * WM_NCDESTROY. Show and ShowOfOneOpacity build on Create, and ShowLayered gives a layered window
 * a per-pixel picture. A log a spec points to is written until its window goes, so it must outlive
 * the window.
 */
#include "tests/platform/x11/SmokeWindow.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace x11test {

void MessageLog::Add(const Logged& entry) {
  // Notified under the lock: a waiter that sees the entry may end the log's life.
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(entry);
  changed_.notify_all();
}

bool MessageLog::WaitFor(const std::function<bool(const std::vector<Logged>&)>& done, int limitMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is checked before any wait, so this returns true at once when `done` already
  // holds; `done` runs under the lock and must not call back into this log, whose mutex is not
  // recursive.
  return changed_.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return done(entries_); });
}

std::vector<Logged> MessageLog::Entries() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A copy is returned so the caller reads it without holding the lock.
  return entries_;
}

std::vector<Logged> MessageLog::Only(const std::vector<UINT>& messages) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Logged> out;
  for (const Logged& e : entries_) {
    // Entries keep their logged order; a message listed twice in `messages` still yields each
    // entry once.
    if (std::find(messages.begin(), messages.end(), e.message) != messages.end()) out.push_back(e);
  }
  return out;
}

void MessageLog::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

bool SmokeWindow::Logs(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MOUSEWHEEL:
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ACTIVATE: case WM_SIZE: case WM_CLOSE:
    case WM_ENTERSIZEMOVE: case WM_EXITSIZEMOVE:
      return true;
    default:
      return false;
  }
}

HWND SmokeWindow::Create(const SmokeSpec& spec) {
  static const wchar_t* kClass = L"X11SmokeWindow";
  // A function-local static initialises once, even with several GUI threads creating windows, so
  // the class is registered once per process.
  static bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &SmokeWindow::Proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  // The window owns this object from here: Proc deletes it at WM_NCDESTROY.
  auto* self = new SmokeWindow{spec};
  const RECT& r = spec.rect;
  // Width and height come from the rect: {300, 300, 460, 420} gives 160 x 120 at (300, 300).
  return CreateWindowExW(spec.exStyle, spec.className ? spec.className : kClass, spec.title.c_str(), spec.style,
                         r.left, r.top, r.right - r.left, r.bottom - r.top, spec.owner, nullptr, nullptr, self);
}

HWND SmokeWindow::Show(const SmokeSpec& spec, int show) {
  HWND hwnd = Create(spec);
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  return hwnd;
}

HWND SmokeWindow::ShowOfOneOpacity(SmokeSpec spec, BYTE alpha, int show) {
  spec.exStyle |= WS_EX_LAYERED;
  HWND hwnd = Create(spec);
  SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  return hwnd;
}

HWND SmokeWindow::CreateOwner(bool shown) {
  SmokeSpec owner;
  owner.rect = RECT{0, 0, 60, 60};
  owner.colour = RGB(200, 200, 200);
  HWND hwnd = Create(owner);
  if (shown) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

LRESULT CALLBACK SmokeWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is the first message carrying lpCreateParams; any message before it finds no
  // object and goes to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<SmokeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Logging comes before the hook, so a message the hook answers is still logged.
  if (self->spec.log && Logs(message)) self->spec.log->Add(Logged{hwnd, message, wParam, lParam});
  if (self->spec.hook) {
    // A hook that returns a value ends the handling; std::nullopt falls through to the painting
    // and the default handling below.
    if (std::optional<LRESULT> answer = self->spec.hook(hwnd, message, wParam, lParam)) return *answer;
  }
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(self->spec.colour);
      FillRect(hdc, &client, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY: {
      // The user data is cleared before the delete, so any later message for this handle finds no
      // object.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      delete self;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void SmokeWindow::ShowLayered(HWND hwnd, int width, int height, uint32_t argb, int holeWidth) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 is the top and pixels[y * width + x] counts
  // from the top-left corner.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    // With width 100 and holeWidth 20, columns 0 to 19 get 0, fully transparent, and the rest get
    // `argb`.
    for (int x = 0; x < width; ++x) pixels[y * width + x] = x < holeWidth ? 0u : argb;
  }
  RECT rect;
  GetWindowRect(hwnd, &rect);
  POINT at{rect.left, rect.top};
  SIZE size{width, height};
  POINT origin{0, 0};
  // AC_SRC_ALPHA with a constant alpha of 255 blends by each pixel's own alpha, which is why
  // `argb` must be premultiplied.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The window keeps its current top-left corner and takes the picture's size.
  UpdateLayeredWindow(hwnd, screen, &at, &size, memory, &origin, 0, &blend, ULW_ALPHA);
  // The old object is selected back before the bitmap is deleted, so the bitmap is no longer
  // selected into a DC when it goes.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace x11test
