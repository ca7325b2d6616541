/*
 * Ties a Win32 window to a CWindowWnd object for the window's whole life. Create registers either
 * a plain class using WindowProc or a copy of an existing class using SuperclassWindowProc, and
 * passes the object as the creation parameter. The static procedure stores the object at
 * WM_NCCREATE and hands each later message to HandleMessage. At WM_NCDESTROY the link is removed
 * and Detach clears m_hWnd before OnDetached, which may delete the object. ShowModal runs its own
 * message loop on locals, and the other methods place, size and decorate the window.
 */
#include "ui/core/window/CWindowWnd.h"

#include "ui/core/manager/CWindowManagerUI.h"

namespace SkinUI {
namespace {

// The window property that records the object of a superclassed window: the
// class it copies may use GWLP_USERDATA itself.
const wchar_t kObjectProperty[] = L"WndX";

// A second Create of the same class finds it registered and still succeeds.
bool RegisteredOrExisting(ATOM atom) { return atom != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS; }

// Rounds up to a multiple of 16: 32 stays 32, 20 becomes 32.
int RoundUpTo16(int value) { return (value + 15) / 16 * 16; }

// lpCreateParams carries the this pointer that Create passed to CreateWindowExW.
CWindowWnd* ObjectOfCreation(LPARAM lParam) {
  const CREATESTRUCTW* pCreate = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  if (pCreate == nullptr) return nullptr;
  return static_cast<CWindowWnd*>(pCreate->lpCreateParams);
}

// Shared, as the icons of windows are never freed; a missing resource gives the window
// no icon.
HICON LoadIconResource(UINT nRes, int cx, int cy) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nRes), IMAGE_ICON, cx, cy,
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

// A plain class has no procedure to fall back on, so unhandled messages start out going to
// DefWindowProcW.
CWindowWnd::CWindowWnd() : m_hWnd(nullptr), m_OldWndProc(::DefWindowProcW) {}

CWindowWnd::~CWindowWnd() = default;

HWND CWindowWnd::GetHWND() const { return m_hWnd; }

void CWindowWnd::Close(UINT nRet) {
  // Posted rather than sent, so the close arrives through the message queue, where ShowModal reads
  // its result code.
  if (!::IsWindow(m_hWnd)) return;
  ::PostMessageW(m_hWnd, WM_CLOSE, static_cast<WPARAM>(nRet), 0);
}

LPCTSTR CWindowWnd::GetSuperclassName() const { return nullptr; }

UINT CWindowWnd::GetClassStyle() const { return 0; }

bool CWindowWnd::RegisterWindowClass() {
  WNDCLASSW wc = {};
  wc.style = GetClassStyle();
  wc.lpfnWndProc = &CWindowWnd::WindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = CWindowManagerUI::GetInstance();
  wc.hIcon = nullptr;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = GetWindowClassName();
  return RegisteredOrExisting(::RegisterClassW(&wc));
}

bool CWindowWnd::RegisterSuperclass() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  // The copied class is looked up among the system classes first, then in this module. The copy
  // keeps its style, extra bytes and cursor, and only the procedure, instance and name are
  // changed.
  if (!::GetClassInfoExW(nullptr, GetSuperclassName(), &wc) &&
      !::GetClassInfoExW(CWindowManagerUI::GetInstance(), GetSuperclassName(), &wc)) {
    return false;
  }
  // Saved on every call, even when the superclass already exists, so each object forwards to the
  // copied class's procedure.
  m_OldWndProc = wc.lpfnWndProc;
  wc.lpfnWndProc = &CWindowWnd::SuperclassWindowProc;
  wc.hInstance = CWindowManagerUI::GetInstance();
  wc.lpszClassName = GetWindowClassName();
  return RegisteredOrExisting(::RegisterClassExW(&wc));
}

HWND CWindowWnd::Create(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx,
                        int cy, HMENU hMenu) {
  const bool bRegistered = GetSuperclassName() != nullptr ? RegisterSuperclass() : RegisterWindowClass();
  if (!bRegistered) return nullptr;
  // m_hWnd is already set at WM_NCCREATE inside this call, so messages sent during creation reach
  // the object. The assignment then stores null if creation failed.
  m_hWnd = ::CreateWindowExW(dwExStyle, GetWindowClassName(), pstrName, dwStyle, x, y, cx, cy, hwndParent, hMenu,
                             CWindowManagerUI::GetInstance(), this);
  return m_hWnd;
}

HWND CWindowWnd::CreateInRect(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle, const RECT& rc,
                              HMENU hMenu) {
  return Create(hwndParent, pstrName, dwStyle, dwExStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                hMenu);
}

HWND CWindowWnd::CreateWithStyle(HWND hwndParent, LPCTSTR pstrName, DWORD dwStyle, DWORD dwExStyle) {
  return Create(hwndParent, pstrName, dwStyle, dwExStyle, 0, 0, 0, 0, nullptr);
}

void CWindowWnd::ShowWindow(bool bShow, bool bTakeFocus) {
  if (!::IsWindow(m_hWnd)) return;
  ::ShowWindow(m_hWnd, bShow ? (bTakeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

// `focus` while it is `owner` or a shown and enabled window inside it; else `owner`.
HWND CWindowWnd::FocusInside(HWND owner, HWND focus) {
  if (owner == nullptr || focus == nullptr || !::IsWindow(focus)) return owner;
  // IsChild accepts descendants at any depth, not only direct children.
  if (focus != owner && !::IsChild(owner, focus)) return owner;
  if (!::IsWindowVisible(focus) || !::IsWindowEnabled(focus)) return owner;
  return focus;
}

UINT CWindowWnd::ShowModal() {
  // The object may be deleted by its own OnDetached while the loop runs, so the
  // loop keeps to locals.
  const HWND hWnd = m_hWnd;
  // Only an owned window is made modal; without an owner nothing is disabled.
  const HWND hWndOwner = ::GetWindow(hWnd, GW_OWNER);
  // Where the user was typing or scrolling before the dialog came: the focus goes back
  // there, not to the owner's frame, so the page's list takes the wheel and the keys.
  const HWND hWndOwnerFocus = FocusInside(hWndOwner, ::GetFocus());
  ::ShowWindow(hWnd, SW_SHOWNORMAL);
  if (hWndOwner != nullptr) ::EnableWindow(hWndOwner, FALSE);

  UINT nRet = 0;
  bool bQuit = false;
  MSG msg = {};
  // The window's existence, not a flag, ends the loop, so a window destroyed by any path stops it.
  while (::IsWindow(hWnd)) {
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
      bQuit = true;
      break;
    }
    // The WM_CLOSE is seen here before dispatch. The owner is re-enabled and refocused while the
    // dialog still exists, so it is ready to be activated once the dialog is destroyed.
    if (msg.message == WM_CLOSE && msg.hwnd == hWnd) {
      nRet = static_cast<UINT>(msg.wParam);
      if (hWndOwner != nullptr) {
        ::EnableWindow(hWndOwner, TRUE);
        ::SetFocus(FocusInside(hWndOwner, hWndOwnerFocus));
      }
    }
    // A true result means the window manager took the message itself, so it is neither translated
    // nor dispatched.
    if (!CWindowManagerUI::TranslateWindowMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  // Covers a window destroyed without a posted WM_CLOSE, which skipped the re-enable inside the
  // loop.
  if (hWndOwner != nullptr) ::EnableWindow(hWndOwner, TRUE);
  // A quit ends the window as a close would: the caller frees the object on return, and a
  // window left behind would send its next message to freed memory.
  if (bQuit && ::IsWindow(hWnd)) ::DestroyWindow(hWnd);
  if (hWndOwner != nullptr) ::SetFocus(FocusInside(hWndOwner, hWndOwnerFocus));
  // GetMessageW removed the WM_QUIT from the queue, so it is posted again with its exit code for
  // the outer loop.
  if (bQuit) ::PostQuitMessage(static_cast<int>(msg.wParam));
  return nRet;
}

// Example: with a work area from 0 to 1920, a 400-wide dialog and an owner spanning 1700 to 2100,
// the centre 1900 gives a left edge of 1700. That would end at 2100, past the work area, so the
// dialog moves to 1520.
void CWindowWnd::CenterWindow() {
  RECT rcDlg = {};
  if (!::GetWindowRect(m_hWnd, &rcDlg)) return;
  const HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);

  MONITORINFO oMonitor = {};
  oMonitor.cbSize = sizeof(oMonitor);
  ::GetMonitorInfoW(::MonitorFromWindow(hWndOwner != nullptr ? hWndOwner : m_hWnd, MONITOR_DEFAULTTONEAREST),
                    &oMonitor);
  const RECT rcArea = oMonitor.rcWork;
  RECT rcCenter = rcArea;
  if (hWndOwner != nullptr) ::GetWindowRect(hWndOwner, &rcCenter);

  const int nWidth = rcDlg.right - rcDlg.left;
  const int nHeight = rcDlg.bottom - rcDlg.top;
  int xLeft = (rcCenter.left + rcCenter.right) / 2 - nWidth / 2;
  int yTop = (rcCenter.top + rcCenter.bottom) / 2 - nHeight / 2;
  if (xLeft < rcArea.left) {
    xLeft = rcArea.left;
  } else if (xLeft + nWidth > rcArea.right) {
    xLeft = rcArea.right - nWidth;
  }
  if (yTop < rcArea.top) {
    yTop = rcArea.top;
  } else if (yTop + nHeight > rcArea.bottom) {
    yTop = rcArea.bottom - nHeight;
  }
  ::SetWindowPos(m_hWnd, nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::ResizeClient(int cx, int cy) {
  RECT rc = {};
  if (!::GetClientRect(m_hWnd, &rc)) return;
  // The client rectangle starts at (0, 0), so right and bottom are its width and height;
  // AdjustWindowRectEx then grows it by the frame.
  if (cx != -1) rc.right = cx;
  if (cy != -1) rc.bottom = cy;
  const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
  const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
  // Only a window that is not a child can have a menu bar, which AdjustWindowRectEx must then add.
  const BOOL bMenu = (dwStyle & WS_CHILD) == 0 && ::GetMenu(m_hWnd) != nullptr;
  if (!::AdjustWindowRectEx(&rc, dwStyle, bMenu, dwExStyle)) return;
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

// Sizes are the system icon metrics rounded up to multiples of 16, and each icon is loaded for its
// own size.
void CWindowWnd::SetIcon(UINT nRes) {
  const HICON hIcon =
      LoadIconResource(nRes, RoundUpTo16(::GetSystemMetrics(SM_CXICON)), RoundUpTo16(::GetSystemMetrics(SM_CYICON)));
  ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
  const HICON hIconSmall = LoadIconResource(nRes, RoundUpTo16(::GetSystemMetrics(SM_CXSMICON)),
                                            RoundUpTo16(::GetSystemMetrics(SM_CYSMICON)));
  ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIconSmall));
}

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return ::CallWindowProcW(m_OldWndProc, m_hWnd, uMsg, wParam, lParam);
}

void CWindowWnd::OnDetached(HWND) {}

LRESULT CWindowWnd::Detach(CWindowWnd* pThis, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The saved procedure sees WM_NCDESTROY first, and only then is the handle forgotten. OnDetached
  // runs last because it may delete the object, which nothing touches afterwards.
  const LRESULT lRes = ::CallWindowProcW(pThis->m_OldWndProc, hWnd, uMsg, wParam, lParam);
  pThis->m_hWnd = nullptr;
  pThis->OnDetached(hWnd);
  return lRes;
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* pThis = nullptr;
  // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and go to
  // DefWindowProcW.
  if (uMsg == WM_NCCREATE) {
    pThis = ObjectOfCreation(lParam);
    if (pThis != nullptr) {
      pThis->m_hWnd = hWnd;
      ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pThis));
    }
  } else {
    pThis = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // The stored pointer is cleared before Detach, so nothing reaches the object through this
    // window once detaching begins.
    if (uMsg == WM_NCDESTROY && pThis != nullptr) {
      ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
      return Detach(pThis, hWnd, uMsg, wParam, lParam);
    }
  }
  if (pThis == nullptr) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
  return pThis->HandleMessage(uMsg, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::SuperclassWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CWindowWnd* pThis = nullptr;
  if (uMsg == WM_NCCREATE) {
    pThis = ObjectOfCreation(lParam);
    if (pThis != nullptr) {
      pThis->m_hWnd = hWnd;
      ::SetPropW(hWnd, kObjectProperty, static_cast<HANDLE>(pThis));
    }
  } else {
    pThis = static_cast<CWindowWnd*>(::GetPropW(hWnd, kObjectProperty));
    if (uMsg == WM_NCDESTROY && pThis != nullptr) {
      ::RemovePropW(hWnd, kObjectProperty);
      return Detach(pThis, hWnd, uMsg, wParam, lParam);
    }
  }
  if (pThis == nullptr) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
  return pThis->HandleMessage(uMsg, wParam, lParam);
}

}  // namespace SkinUI
