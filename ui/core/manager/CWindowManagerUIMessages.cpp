// The window manager's message table: which window messages become input events,
// painting, tooltips, reflection to child windows and delayed deletion.
#include "ui/core/manager/CWindowManagerUI.h"

#include <optional>

#include "ui/core/control/CControlUI.h"

namespace SkinUI {
namespace {

// Child control windows answer their own notifications at the message + 0x2000.
const UINT kReflectOffset = 0x2000;

// WM_COMMAND and the colour requests carry the child window in lParam; without one
// (a menu or an accelerator) there is nothing to reflect.
bool ReflectToWindowInLParam(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (lParam == 0) return false;
  lRes = ::SendMessageW(reinterpret_cast<HWND>(lParam), uMsg + kReflectOffset, wParam, lParam);
  return true;
}

bool ReflectNotify(WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (lParam == 0) return true;
  // NMHDR begins with the sending window.
  const HWND hWndFrom = *reinterpret_cast<const HWND*>(lParam);
  lRes = ::SendMessageW(hWndFrom, WM_NOTIFY + kReflectOffset, wParam, lParam);
  return true;
}

// Empty when the message is none of the child windows' own.
std::optional<bool> ReflectToChildWindow(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  switch (uMsg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (ReflectToWindowInLParam(uMsg, wParam, lParam, lRes)) return true;
      return std::nullopt;
    case WM_NOTIFY:
      return ReflectNotify(wParam, lParam, lRes);
    default:
      return std::nullopt;
  }
}

}  // namespace

bool CWindowManagerUI::HandleWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  if (m_hWndPaint == nullptr) return false;
  m_windowThread.Check("CWindowManagerUI::HandleWindowMessage");
  const std::weak_ptr<const void> alive = Lifetime();
  DeliverAsyncNotifications();
  if (alive.expired()) return true;
  if (FilterWindowMessage(uMsg, wParam, lParam, lRes, alive)) return true;

  std::optional<bool> answer = OnWindowStateMessage(uMsg, wParam, lParam, lRes);
  if (!answer) answer = OnMouseMessage(uMsg, wParam, lParam);
  // A click's handler may have destroyed the window, and this manager with it.
  if (alive.expired()) return true;
  if (!answer) answer = ReflectToChildWindow(uMsg, wParam, lParam, lRes);
  if (answer) return *answer;
  OnKeyMessage(uMsg, wParam);

  if (alive.expired()) return true;
  DeliverAsyncNotifications();
  return alive.expired();
}

bool CWindowManagerUI::FilterWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes,
                                           const std::weak_ptr<const void>& alive) {
  for (int i = 0; i < m_aMessageFilters.GetSize(); ++i) {
    bool bHandled = false;
    const LRESULT lResult =
        static_cast<IMessageFilterUI*>(m_aMessageFilters[i])->FilterMessage(uMsg, wParam, lParam, bHandled);
    if (bHandled || alive.expired()) {
      lRes = bHandled ? lResult : 0;
      return true;
    }
  }
  return false;
}

std::optional<bool> CWindowManagerUI::OnWindowStateMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  switch (uMsg) {
    case WM_DELAYED_CLEANUP:
      DeleteDelayedControls();
      return std::nullopt;
    case WM_CLOSE:
      m_input.OnClose();
      return std::nullopt;
    case WM_KEYBOARD_RETURNED:
      RefocusAfterReturn();
      return true;
    case WM_SETFOCUS:
      // Posted, not done here: a focus change inside the window (a click, SetFocus on a
      // control) comes through here too and moves the control focus right after.
      if (m_pFocus != nullptr && KeyboardCameFromOutside(reinterpret_cast<HWND>(wParam))) {
        ::PostMessageW(m_hWndPaint, WM_KEYBOARD_RETURNED, 0, 0);
      }
      // The focused control's mark follows the keyboard in and out of the window.
      if (m_pFocus != nullptr) m_pFocus->Invalidate();
      return std::nullopt;
    case WM_KILLFOCUS:
      if (m_pFocus != nullptr) m_pFocus->Invalidate();
      return std::nullopt;
    case WM_ERASEBKGND:
      lRes = 1;
      return true;
    case WM_PAINT:
      OnPaint();
      return true;
    case WM_SIZE:
      return m_input.OnSize();
    case WM_TIMER:
      OnTimerMessage(wParam);
      return std::nullopt;
    case WM_GETMINMAXINFO:
      ApplyTrackSizes(reinterpret_cast<MINMAXINFO*>(lParam));
      return std::nullopt;
    case WM_SYSCOMMAND:
      // A restored layered window gets its whole image again.
      if ((wParam & 0xFFF0) == SC_RESTORE) m_painter.RequestFullRepaint();
      return true;
    default:
      return std::nullopt;
  }
}

void CWindowManagerUI::OnTimerMessage(WPARAM wParam) {
  if (LOWORD(wParam) != CARET_TIMER_ID) {
    DispatchTimer(wParam);
    return;
  }
  Invalidate(m_rtCaret);
  m_bCaretActive = !m_bCaretActive;
}

void CWindowManagerUI::ApplyTrackSizes(MINMAXINFO* lpMMI) const {
  if (lpMMI == nullptr) return;
  if (m_szMinWindow.cx > 0) lpMMI->ptMinTrackSize.x = m_szMinWindow.cx;
  if (m_szMinWindow.cy > 0) lpMMI->ptMinTrackSize.y = m_szMinWindow.cy;
  if (m_szMaxWindow.cx > 0) lpMMI->ptMaxTrackSize.x = m_szMaxWindow.cx;
  if (m_szMaxWindow.cy > 0) lpMMI->ptMaxTrackSize.y = m_szMaxWindow.cy;
}

std::optional<bool> CWindowManagerUI::OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_MOUSEMOVE:
      m_input.OnMouseMove(wParam, lParam);
      break;
    case WM_MOUSEHOVER:
      if (m_input.OnMouseHover(lParam)) return true;
      break;
    case WM_MOUSELEAVE:
      m_input.OnMouseLeave();
      break;
    case WM_LBUTTONDOWN:
      m_input.OnButtonDown(wParam, lParam);
      break;
    case WM_LBUTTONDBLCLK:
      m_input.OnDoubleClick(wParam, lParam);
      break;
    case WM_LBUTTONUP:
      m_input.OnButtonUp(wParam, lParam);
      break;
    case WM_RBUTTONDOWN:
      m_input.OnRightButtonDown(wParam, lParam);
      break;
    case WM_CONTEXTMENU:
      m_input.OnContextMenu(wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
      m_input.OnMouseWheel(wParam, lParam);
      break;
    case WM_SETCURSOR:
      if (m_input.OnSetCursor(wParam, lParam)) return true;
      break;
    default:
      break;
  }
  return std::nullopt;
}

void CWindowManagerUI::OnKeyMessage(UINT uMsg, WPARAM wParam) {
  switch (uMsg) {
    case WM_KEYDOWN:
      m_input.OnKeyDown(wParam);
      break;
    case WM_KEYUP:
      m_input.OnKeyUp(wParam);
      break;
    case WM_CHAR:
      m_input.OnChar(wParam);
      break;
    default:
      break;
  }
}

}  // namespace SkinUI
