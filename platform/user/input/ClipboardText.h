#pragma once
// Text on the clipboard as the editors hand it over: a NUL-terminated wide string in
// a block of global memory, format CF_UNICODETEXT. Each call opens the clipboard for
// itself and closes it again.
#include <string>

#include "platform/base/core/WinTypes.h"

namespace platform::user {

class ClipboardText {
 public:
  // Replaces what the clipboard holds with `text`, opened for `owner`. False when the
  // clipboard is open elsewhere; then it stays as it was.
  static bool Put(HWND owner, const std::wstring& text);
  // The clipboard's text, up to its first NUL and never past its block; "" when there
  // is none or the clipboard is open elsewhere.
  static std::wstring Take(HWND owner);
};

}  // namespace platform::user
