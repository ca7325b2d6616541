/*
 * Turns exit signals into a posted message, so that the end runs on the thread that created the
 * hidden window. The constructor stores this in the window's user data and has ExitSignals post
 * kEndAsked carrying the signal. WindowProc reads the object back and calls End. End runs the last
 * steps once, logs, then calls ExitProcess.
 */
#include "app/client/SignalEnd.h"

#include <exception>
#include <utility>

#include "CommonTools/log/Log.h"
#include "CommonTools/text/TextTime.h"
#include "app/frame/CMainFrameWnd.h"
#include "app/shell/login/StartupSteps.h"
#include "platform/base/process/ExitSignals.h"

namespace {

const wchar_t kClassName[] = L"PatrolSignalEnd";
const UINT kEndAsked = WM_APP + 0x75;

}  // namespace

SignalEnd::SignalEnd() {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = &SignalEnd::WindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassW(&windowClass);
  // The HWND_MESSAGE parent makes the window message-only: it is never shown but still receives
  // posted messages.
  m_hwnd = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  if (m_hwnd == nullptr) {
    g_log.Write(3, "结束信号的窗口创建失败\n");
    return;
  }
  ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The handle goes by value: a request after this object went reaches no window.
  const HWND target = m_hwnd;
  if (!platform::ExitSignals::Watch([target](int signal) { ::PostMessageW(target, kEndAsked, signal, 0); })) {
    g_log.Write(3, "结束信号无法接收\n");
  }
}

// A run that returns (a test's, or a login that failed) leaves the signals as it found them.
SignalEnd::~SignalEnd() {
  platform::ExitSignals::Leave();
  if (m_hwnd != nullptr) ::DestroyWindow(m_hwnd);
}

LRESULT CALLBACK SignalEnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kEndAsked) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  // A message that arrives before the user data is set finds null and is ignored.
  if (auto* self = reinterpret_cast<SignalEnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
    self->End(static_cast<int>(wParam));
  }
  return 0;
}

void SignalEnd::End(int signal) {
  g_log.Write(6, "收到结束信号:%d\n", signal);
  // A second End, or one with no steps set, skips the steps and goes straight to ExitProcess.
  if (!m_ending && m_lastSteps) {
    m_ending = true;
    const StartupSteps budget(CMainFrameWnd::kClosingBudget);
    try {
      StartupSteps::Run(m_lastSteps);
    } catch (const std::exception& error) {
      g_log.Write(3, "退出前的记录失败:%s\n", error.what());
    }
  }
  g_log.Write(6, "[程序运行结束时间]:%s\n", CommonTools::now_text().c_str());
  g_log.Write(6, "完全退出程序!\n");
  ::ExitProcess(0);
}
