/*
 * Shows the fixed "cannot open" note in a modal box under the given owner.
 */
#include "app/shell/messages/ShowCannotOpen.h"

#include "app/shell/messages/ShowMessage.h"

// The Note kind shows "确定" alone, so the result is ignored.
void ShowCannotOpen(HWND hwndOwner) { ShowMessage(L"无法打开，请安装 xdg-utils!", hwndOwner, MessageKind::Note); }
