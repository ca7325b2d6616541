#include "app/shell/messages/PhotoFeedBackWindow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/gdi/objects/ScopedSelectObject.h"
#include "platform/user/window/PostedPayload.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/text/CTextUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/ControlAs.h"

namespace {

const BYTE kToastAlpha = 150;
const int kToastHeight = 40;
const int kToastMargin = 30;
// A long text (an export's path) wraps inside the screen, this far from its sides.
const int kScreenMargin = 40;
const int kTextSides = 5;
const int kWrappedPadding = 10;
const UINT kHoverRecheckMs = 1000;

}  // namespace

PhotoFeedBackWindow::PhotoFeedBackWindow() : m_pTitle(nullptr), m_hToast(nullptr) {}

PhotoFeedBackWindow::~PhotoFeedBackWindow() = default;

LPCTSTR PhotoFeedBackWindow::GetWindowClassName() const { return L"PhotoFeedBackWindow"; }

SkinUI::CUIString PhotoFeedBackWindow::GetSkinXmlName() const { return L"PhotoFeedBackWindow.xml"; }

HWND PhotoFeedBackWindow::CreateHidden() {
  const HWND hwnd =
      CreateWithStyle(::GetDesktopWindow(), L"MyFeedBackWnd", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_SYSMENU, 0);
  if (hwnd == nullptr) return nullptr;
  m_windowThread.Rebind();
  ShowWindow(false, false);
  m_hToast.store(hwnd);
  return hwnd;
}

void PhotoFeedBackWindow::ShowToast(const std::wstring& text, int seconds) {
  const HWND hwnd = m_hToast.load();
  if (hwnd == nullptr) return;
  if (::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId()) {
    Show(text, seconds);
    return;
  }
  // Refused (the window is going), the copy is freed at once; queued, it goes with the
  // message, shown or not.
  platform::PostOwned(hwnd, WM_SHOWTOAST, std::make_unique<Request>(Request{text, seconds}));
}

LRESULT PhotoFeedBackWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_SHOWTOAST) {
    const std::unique_ptr<Request> request = platform::TakePosted<Request>(lParam);
    if (request) Show(request->text, request->seconds);
    return 0;
  }
  if (uMsg == WM_TIMER && wParam == TOAST_TIMER_ID) OnToastTimer();
  // Posts fail from here on; what is queued already is freed with the window.
  if (uMsg == WM_DESTROY) m_hToast.store(nullptr);
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void PhotoFeedBackWindow::OnSkinBuilt() {
  const LONG exStyle = ::GetWindowLongW(m_hWnd, GWL_EXSTYLE);
  ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  ::SetLayeredWindowAttributes(m_hWnd, 0, kToastAlpha, LWA_ALPHA);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 300, kToastHeight, SWP_NOACTIVATE);
  SkinUI::CControlUI* title = m_pm.FindControl(L"title");
  if (title != nullptr) m_pTitle = SkinUI::ControlAs<SkinUI::CContainerUI>(title);
}

void PhotoFeedBackWindow::OnDetached(HWND hWnd) {
  m_pTitle = nullptr;
  m_hToast.store(nullptr);
  WindowImplBase::OnDetached(hWnd);
}

void PhotoFeedBackWindow::Show(const std::wstring& text, int seconds) {
  m_windowThread.Check("PhotoFeedBackWindow::Show");
  // One line as wide as the text; a text wider than the screen allows breaks into lines,
  // so that all of it, an export's path above all, is read.
  const int oneLine = MeasureText(text) + kToastMargin;
  const int width = std::min(oneLine, WidestToast());
  const bool wrapped = width < oneLine;
  const int height =
      wrapped ? std::max(kToastHeight, MeasureWrapped(text, width - 2 * kTextSides) + 2 * kWrappedPadding) : kToastHeight;
  PutText(text, wrapped);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, width, height, SWP_FRAMECHANGED);
  CenterWindow();
  // It only tells: the keys go on to whatever the user was typing in.
  ShowWindow(true, false);
  // Painted before returning: the caller may keep the thread busy a while, and until the
  // paint the layer still holds the last text this toast showed.
  ::UpdateWindow(m_hWnd);
  // The same id restarts a toast that is still showing.
  ::SetTimer(m_hWnd, TOAST_TIMER_ID, static_cast<UINT>(seconds) * 1000, nullptr);
}

void PhotoFeedBackWindow::PutText(const std::wstring& text, bool wrapped) {
  if (m_pTitle == nullptr) return;
  m_pTitle->RemoveAll();
  std::unique_ptr<SkinUI::CLabelUI> label;
  if (wrapped) {
    label = std::make_unique<SkinUI::CTextUI>();
    label->SetTextPadding(RECT{kTextSides, kWrappedPadding, kTextSides, kWrappedPadding});
    label->SetAttributeList(L"align=\"center\" font=\"0\" textcolor=\"0xffffffff\"");
  } else {
    label = std::make_unique<SkinUI::CLabelUI>();
    label->SetTextPadding(RECT{kTextSides, 0, kTextSides, 0});
    label->SetAttributeList(L"endellipsis=\"true\" align=\"center\" font=\"0\" textcolor=\"0xffffffff\"");
  }
  label->SetName(L"lab_message");
  label->SetText(text.c_str());
  label->SetToolTip(text.c_str());
  m_pTitle->AddOwned(std::move(label));
}

int PhotoFeedBackWindow::MeasureText(const std::wstring& text) {
  const HDC hdc = m_pm.GetPaintDC();
  const platform::gdi::ScopedSelectObject font(hdc, m_pm.GetFont(0));
  SIZE extent = {0, 0};
  ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

int PhotoFeedBackWindow::MeasureWrapped(const std::wstring& text, int width) {
  const HDC hdc = m_pm.GetPaintDC();
  const platform::gdi::ScopedSelectObject font(hdc, m_pm.GetFont(0));
  RECT rc = {0, 0, width, 0};
  ::DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return rc.bottom - rc.top;
}

int PhotoFeedBackWindow::WidestToast() const {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &info);
  return std::max(kToastHeight, static_cast<int>(info.rcWork.right - info.rcWork.left) - 2 * kScreenMargin);
}

void PhotoFeedBackWindow::OnToastTimer() {
  POINT cursor = {0, 0};
  RECT window = {0, 0, 0, 0};
  ::GetCursorPos(&cursor);
  ::GetWindowRect(m_hWnd, &window);
  if (::PtInRect(&window, cursor)) {
    ::SetTimer(m_hWnd, TOAST_TIMER_ID, kHoverRecheckMs, nullptr);
    return;
  }
  ShowWindow(false, true);
  ::KillTimer(m_hWnd, TOAST_TIMER_ID);
  if (m_pTitle == nullptr) return;
  SkinUI::CControlUI* label = m_pm.FindControl(L"lab_message");
  if (label != nullptr) m_pTitle->Remove(label);
}
