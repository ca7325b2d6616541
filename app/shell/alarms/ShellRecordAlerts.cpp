#include "app/shell/alarms/ShellRecordAlerts.h"

#include "app/shell/alarms/AlarmWindow.h"
#include "app/shell/messages/ShellServices.h"

bool ShellRecordAlerts::CanShow() const { return g_pFeedBackWnd != nullptr; }

void ShellRecordAlerts::ShowToast(const std::wstring& text, int seconds) {
  ::ShowToast(text, seconds);
}

namespace {

void RunAlarm(AlarmWindow& window, const RecordAlerts::AlarmOpened& opened) {
  window.CreateWithStyle(GetDesktopWindow(), L"异常报警", 0, 0);
  // Above the main frame and its message boxes, whatever the user clicks meanwhile: an
  // alarm behind the frame holds every later alarm where nobody sees it.
  ::SetWindowPos(window.GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  window.CenterWindow();
  if (!opened(window.GetHWND())) return;
  window.ShowModal();
}

}  // namespace

void ShellRecordAlerts::ShowAlarm(const InspectRecordInfo& record, const AlarmOpened& opened) {
  AlarmWindow window(record);
  RunAlarm(window, opened);
}

void ShellRecordAlerts::ShowUnreadAlarm(int recordId, const AlarmOpened& opened) {
  InspectRecordInfo record;
  record.iID = recordId;
  AlarmWindow window(record, AlarmWindow::RecordUnread);
  RunAlarm(window, opened);
}
