#pragma once
// The program's one modal message box. The kind (MessageKind.h) chooses the icon, the
// buttons and, for RedTwoLines, the two-line box; a number outside the kinds shows the
// text alone. While the box is open the shade
// (when there is one) covers the main frame; a shade that was already showing (a page's
// dialog under the box) stays when the box closes. A worker thread may show one: the box
// then runs on that thread, and its owner is disabled without waiting for the owner's
// thread.
#include <string>

#include "app/shell/messages/MessageKind.h"
#include "platform/win32.h"

// True exactly when the box was closed with "确定" (result 1).
bool ShowMessage(const std::wstring& text, HWND hwndParent, MessageKind kind);

// The box's result: 1 "确定", 2 "取消", 3 its "close" button, what a WM_CLOSE posted
// from outside carries, 0 when it could not be shown.
UINT RunMessageBox(const std::wstring& text, HWND hwndParent, MessageKind kind);
