#include "app/frame/PageTabRouter.h"

#include <vector>

#include "ui/core/manager/CWindowManagerList.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

// Anything but 0 lets the frame's manager go on with the message.
const LRESULT kNotTranslated = 1;

SkinUI::CWindowManagerUI* ManagerOfWindow(HWND hwnd) {
  SkinUI::CWindowManagerList& list = SkinUI::CWindowManagerList::Instance();
  const DWORD thread = ::GetCurrentThreadId();
  for (const SkinUI::CWindowManagerList::Entry& entry : list.Snapshot()) {
    if (entry.dwThreadId != thread || !list.IsListed(entry)) continue;
    if (entry.pManager->GetPaintWindow() == hwnd) return entry.pManager;
  }
  return nullptr;
}

}  // namespace

SkinUI::CWindowManagerUI* PageTabRouter::PageManagerOf(HWND target) const {
  const HWND frame = m_frame.GetPaintWindow();
  for (HWND hwnd = target; hwnd != nullptr && hwnd != frame; hwnd = ::GetParent(hwnd)) {
    // Only windows inside the frame: a pop-up's parent is its owner.
    if ((static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)) & WS_CHILD) == 0) return nullptr;
    SkinUI::CWindowManagerUI* manager = ManagerOfWindow(hwnd);
    if (manager != nullptr) return manager;
  }
  return nullptr;
}

LRESULT PageTabRouter::TranslateAccelerator(MSG* pMsg) {
  if (pMsg == nullptr || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB) return kNotTranslated;
  SkinUI::CWindowManagerUI* page = PageManagerOf(pMsg->hwnd);
  if (page == nullptr) return kNotTranslated;
  LRESULT result = 0;
  if (page->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, result)) return 0;
  // A field of the page that takes Tab itself: the key is its own, not the frame's.
  ::TranslateMessage(pMsg);
  ::DispatchMessageW(pMsg);
  return 0;
}
