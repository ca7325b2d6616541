#pragma once
// Tab pressed in a page moves through that page's own fields. The frame's manager is
// offered a page's keys first, as the window under it is a child of the frame, and
// would move the frame's focus to its tabs instead; this translator, the frame
// manager's first, hands Tab to the manager of the page window the key was pressed in.
#include "platform/win32.h"
#include "ui/core/manager/ITranslateAccelerator.h"

namespace SkinUI {
class CWindowManagerUI;
}

class PageTabRouter : public SkinUI::ITranslateAccelerator {
 public:
  explicit PageTabRouter(SkinUI::CWindowManagerUI& frame) : m_frame(frame) {}
  PageTabRouter(const PageTabRouter&) = delete;
  PageTabRouter& operator=(const PageTabRouter&) = delete;

  LRESULT TranslateAccelerator(MSG* pMsg) override;

 private:
  // The manager of the innermost window, from the target up, that has one below the
  // frame; null for a key in the frame itself.
  SkinUI::CWindowManagerUI* PageManagerOf(HWND target) const;

  SkinUI::CWindowManagerUI& m_frame;
};
