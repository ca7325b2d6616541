/*
 * Makes a tooltip owned by the given window and adds that window, told by its handle, as its one
 * tool; when creation fails, tip is null and added stays false.
 */
#include "tests/platform/user/support/OwnerTooltip.h"

namespace test {

OwnerTooltip OwnerTooltip::Make(HWND owner, wchar_t* text) {
  OwnerTooltip made;
  made.tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
  if (!made.tip) return made;
  made.info.cbSize = sizeof(made.info);
  made.info.uFlags = TTF_IDISHWND;
  made.info.hwnd = owner;
  made.info.uId = UINT_PTR(owner);
  made.info.lpszText = text;
  // info is copied into the returned object; tools are looked up by hwnd and uId.
  made.added = SendMessageW(made.tip, TTM_ADDTOOLW, 0, LPARAM(&made.info)) != 0;
  return made;
}

}  // namespace test
