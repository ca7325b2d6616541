/*
 * Puts a wide string on the clipboard and reads one back as CF_UNICODETEXT in moveable global
 * memory; each call opens the clipboard for `owner` and closes it before returning.
 */
#include "platform/user/input/ClipboardText.h"

#include <cwchar>

#include "platform/base/core/GlobalMemory.h"
#include "platform/user/input/Clipboard.h"

namespace platform::user {

bool ClipboardText::Put(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // One WCHAR more than the text, for its NUL: "ab" takes 3 WCHARs, 6 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  if (auto* bytes = static_cast<WCHAR*>(GlobalLock(block))) {
    std::wmemcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
  } else if (block) {
    GlobalFree(block);
  }
  CloseClipboard();
  return true;
}

std::wstring ClipboardText::Take(HWND owner) {
  if (!OpenClipboard(owner)) return std::wstring();
  std::wstring text;
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (const auto* bytes = static_cast<const WCHAR*>(GlobalLock(block))) {
    // The length stops at the first NUL but never runs past the block's size in WCHARs.
    text.assign(bytes, wcsnlen(bytes, GlobalSize(block) / sizeof(WCHAR)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

}  // namespace platform::user
