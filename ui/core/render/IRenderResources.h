#pragma once
// What drawing needs of the window it draws for: the window's fonts and images, its
// default colours and the pointer, and how the window is composed. The window manager
// holds them; drawing reaches them through this interface only.
#include "platform/win32.h"
#include "ui/core/render/UIFontRecord.h"
#include "ui/core/render/UIImageRecord.h"

namespace SkinUI {

class IRenderResources {
 public:
  virtual HFONT AddFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) = 0;
  virtual HFONT GetFont(int index) = 0;
  virtual UIFontRecord* GetFontInfo(int index) = 0;
  virtual UIFontRecord* GetFontInfoByHandle(HFONT hFont) = 0;
  virtual HFONT FindFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) const = 0;
  virtual UIFontRecord* GetDefaultFontInfo() = 0;
  // Loads the picture on first use; null when it cannot be read.
  virtual const UIImageRecord* GetImageEx(LPCTSTR bitmap, LPCTSTR type = nullptr, DWORD mask = 0) = 0;

  virtual DWORD GetDefaultLinkFontColor() const = 0;
  virtual DWORD GetDefaultLinkHoverFontColor() const = 0;
  virtual DWORD GetDefaultSelectedBkColor() const = 0;
  virtual POINT GetMousePos() const = 0;
  // A layered window's images are always blended and its text drawn through GDI+, as
  // is the text of a window that asks for GDI+ text.
  virtual bool IsLayered() const = 0;
  virtual bool IsUseGdiplusText() const = 0;

 protected:
  ~IRenderResources() = default;
};

}  // namespace SkinUI
