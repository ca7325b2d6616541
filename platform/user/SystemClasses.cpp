/*
 * Registers the built-in window classes once per process. Ensure runs its list exactly one time
 * through std::call_once, and each entry goes through RegisterSystem. RegisterSystem fills a
 * WNDCLASSEXW and hands it to the class registry while holding the user lock. InitCommonControls
 * is only another way into Ensure.
 */
#include "platform/user/SystemClasses.h"

#include <mutex>

#include "platform/user/window/ClassRecord.h"
#include "platform/user/controls/CommCtrl.h"
#include "platform/user/window/Cursor.h"
#include "platform/user/controls/DatePickerWindow.h"
#include "platform/user/controls/Edit.h"
#include "platform/user/controls/EditWindow.h"
#include "platform/user/dialogs/FileBrowserWindow.h"
#include "platform/user/dialogs/MessageBoxWindow.h"
#include "platform/user/controls/MonthCalendarWindow.h"
#include "platform/user/controls/TooltipWindow.h"
#include "platform/user/window/WindowClassRegistry.h"
#include "platform/user/window/UserLock.h"

namespace platform::user {
namespace {

// Only the style, procedure, window extra bytes, cursor and name are set; every other field stays
// zero from the value-initialised struct. The lock is held just around the registry call.
void RegisterSystem(LPCWSTR name, WNDPROC proc, UINT style, int extra, LPCWSTR cursor = IDC_ARROW) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hCursor = LoadCursorW(nullptr, cursor);
  wc.lpszClassName = name;
  Guard guard = UserLock::Acquire();
  WindowClassRegistry::Instance().Register(wc, true);
}

}  // namespace

void SystemClasses::Ensure() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The tooltip, message box and file browser classes reserve one pointer of window extra bytes,
    // and the edit class alone gets the I-beam cursor.
    RegisterSystem(TOOLTIPS_CLASSW, &TooltipWindow::Proc, CS_DBLCLKS | CS_SAVEBITS, sizeof(void*));
    RegisterSystem(MessageBoxWindow::ClassName(), &MessageBoxWindow::Proc, 0, sizeof(void*));
    RegisterSystem(WC_EDITW, &EditWindow::Proc, CS_DBLCLKS, 0, IDC_IBEAM);
    RegisterSystem(DATETIMEPICK_CLASSW, &DatePickerWindow::Proc, 0, 0);
    RegisterSystem(MONTHCAL_CLASSW, &MonthCalendarWindow::Proc, 0, 0);
    RegisterSystem(FileBrowserWindow::ClassName(), &FileBrowserWindow::Proc, CS_DBLCLKS, sizeof(void*));
  });
}

}  // namespace platform::user

void InitCommonControls() { platform::user::SystemClasses::Ensure(); }
