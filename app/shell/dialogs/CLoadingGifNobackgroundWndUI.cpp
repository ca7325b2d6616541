/*
 * Runs the busy window. Once its skin is built it sets the text and starts the time-out timer. Its
 * message hook routes that timer and the progress messages posted by BusyProgress. The progress
 * text is rewritten only when it changes. The time-out closes the window with 2, the same result
 * the job's end gives.
 */
#include "app/shell/dialogs/CLoadingGifNobackgroundWndUI.h"

#include <string>

#include "app/shell/dialogs/BusyProgress.h"
#include "ui/core/control/CControlUI.h"

CLoadingGifNobackgroundWndUI::CLoadingGifNobackgroundWndUI(int timeout, int showText)
    : m_timeout(timeout), m_showText(showText) {}

LPCTSTR CLoadingGifNobackgroundWndUI::GetWindowClassName() const { return L"LoadingGifWnd"; }

SkinUI::CUIString CLoadingGifNobackgroundWndUI::GetSkinXmlName() const { return L"LoadingGifWnd.xml"; }

void CLoadingGifNobackgroundWndUI::OnSkinBuilt() {
  SkinUI::CControlUI* animation = m_pm.FindControl(L"LoadingGifAnim");
  SkinUI::CControlUI* context = m_pm.FindControl(L"lab_context");
  if (animation == nullptr || context == nullptr) return;
  if (m_showText == 1) context->SetText(L"程序执行中，请稍候...");
  // The timer is tied to this window, so its ticks arrive as WM_TIMER in HandleOtherMessage and go
  // on to OnTimer.
  if (m_timeout != 0) ::SetTimer(m_hWnd, TIMEOUT_TIMER_ID, static_cast<UINT>(m_timeout), nullptr);
}

LRESULT CLoadingGifNobackgroundWndUI::HandleOtherMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  if (uMsg == WM_TIMER) return OnTimer(uMsg, wParam, lParam, bHandled);
  if (uMsg == BusyProgress::WM_BUSY_PROGRESS) {
    ShowProgress(static_cast<std::size_t>(wParam), static_cast<std::size_t>(lParam));
    return 0;
  }
  return WindowImplBase::HandleOtherMessage(uMsg, wParam, lParam, bHandled);
}

LRESULT CLoadingGifNobackgroundWndUI::OnTimer(UINT, WPARAM wParam, LPARAM, bool& bHandled) {
  if (wParam != TIMEOUT_TIMER_ID) {
    bHandled = false;
    return 0;
  }
  ::KillTimer(m_hWnd, TIMEOUT_TIMER_ID);
  if (::IsWindow(m_hWnd)) Close(2);
  return 0;
}

// Only a window that shows its text shows how far the job has come.
void CLoadingGifNobackgroundWndUI::ShowProgress(std::size_t done, std::size_t total) {
  if (m_showText != 1) return;
  SkinUI::CControlUI* context = m_pm.FindControl(L"lab_context");
  if (context == nullptr) return;
  const std::wstring text = L"程序执行中，请稍候...(" + std::to_wstring(done) + L"/" + std::to_wstring(total) + L")";
  // If the same count is posted twice, for example 5/20 after 5/20, the label is left untouched.
  if (text == context->GetText().GetData()) return;
  context->SetText(text.c_str());
}
