/*
 * Creates a small popup window, not shown, of a class registered once. It belongs to the
 * constructing thread and is destroyed with the object.
 */
#include "testing/requests/ThreadWindow.h"

namespace test_support {

namespace {

const wchar_t* WindowClass() {
  // The static's initialiser registers the class only on the first call.
  static const wchar_t* name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ThreadWindow";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

}  // namespace

ThreadWindow::ThreadWindow()
    : m_hwnd(CreateWindowExW(0, WindowClass(), L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr)) {}

ThreadWindow::~ThreadWindow() {
  if (m_hwnd != nullptr) DestroyWindow(m_hwnd);
}

}  // namespace test_support
