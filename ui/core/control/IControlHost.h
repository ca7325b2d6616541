#pragma once
// What a control needs of the window it lives in: invalidation and layout, focus,
// timers, notifications, the skin's default attributes and the window's drawing
// resources. The window manager is the host; the base controls reach it through this
// interface only, and the controls built on them reach the manager itself through
// GetManager.
#include "platform/win32.h"
#include "ui/core/render/IRenderResources.h"

namespace SkinUI {

class CControlUI;
class CWindowManagerUI;

class IControlHost : public IRenderResources {
 public:
  // The host as the window manager it is, for the controls above the base ones.
  virtual CWindowManagerUI* GetWindowManager() = 0;
  virtual HWND GetPaintWindow() const = 0;

  virtual bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr) = 0;
  virtual CControlUI* FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const = 0;
  virtual void ReapObjects(CControlUI* pControl) = 0;
  virtual void AddDelayedCleanup(CControlUI* pControl) = 0;
  virtual LPCTSTR GetDefaultAttributeList(LPCTSTR pStrControlName) const = 0;

  virtual void NeedUpdate() = 0;
  virtual void Invalidate(const RECT& rcItem) = 0;
  virtual bool AddPostPaint(CControlUI* pControl) = 0;
  virtual bool RemovePostPaint(CControlUI* pControl) = 0;
  virtual void SetVirtualWndUsed(bool bUsed) = 0;

  virtual void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0,
                          bool bAsync = false) = 0;

  virtual CControlUI* GetFocus() const = 0;
  virtual bool HoldsKeyboardFocus() const = 0;
  virtual bool ShowsFocusCues() const = 0;
  virtual void SetFocus(CControlUI* pControl) = 0;
  virtual bool SetNextTabControl(bool bForward = true) = 0;
  virtual bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) = 0;
  virtual bool KillTimer(CControlUI* pControl, UINT nTimerID) = 0;

 protected:
  ~IControlHost() = default;
};

}  // namespace SkinUI
