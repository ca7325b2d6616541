#pragma once
// Where the skin's files are read from, for the whole process: the skin folder and, in
// it, the archive of a packed skin. The window manager's process-wide settings
// (SetResourcePath) write it; the image loader and the skin's data readers read it.
#include "platform/win32.h"
#include "ui/core/types/CUIString.h"

namespace SkinUI {

class CSkinFolder {
 public:
  CSkinFolder() = delete;

  // Kept with a final separator, so a file name can follow; an empty path stays empty.
  static void SetPath(LPCTSTR pStrPath);
  static const CUIString& GetPath();
  // The archive's name in the folder; empty for a skin of plain files.
  static const CUIString& GetZip();
  static bool IsCachedZip();
  static HANDLE GetZipHandle();

 private:
  static CUIString m_strPath;
  static CUIString m_strZip;
  static bool m_bCachedZip;
  static HANDLE m_hZip;
};

}  // namespace SkinUI
