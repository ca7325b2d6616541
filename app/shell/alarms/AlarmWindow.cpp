/*
 * The alarm window fills its labels from the record and the cached checkpoint once the skin is
 * built. It routes close and camera clicks, and runs a timer that keeps it open while the pointer
 * rests on it. A handler shared by the whole process, swapped under a mutex, can stand in for the
 * modal loop.
 */
#include "app/shell/alarms/AlarmWindow.h"

#include <mutex>
#include <string>
#include <utility>

#include "CommonTools/text/Conversions.h"
#include "app/shell/player/OpenCameraDialog.h"
#include "data/access/StartupCaches.h"
#include "ui/core/control/CControlUI.h"

namespace {

const UINT kHoverRecheckMs = 1000;

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

AlarmWindow::ModalHandler& Handler() {
  static AlarmWindow::ModalHandler handler;
  return handler;
}

void SetTextAndTip(SkinUI::CControlUI* control, const std::string& gbkText) {
  if (control == nullptr) return;
  const std::wstring text = CommonTools::string_to_wstring(gbkText);
  control->SetText(text.c_str());
  control->SetToolTip(text.c_str());
}

void SetMark(SkinUI::CControlUI* control, const wchar_t* mark) {
  if (control == nullptr) return;
  control->SetText(mark);
  control->SetToolTip(mark);
}

// A copy taken under the lock: the pages change the checkpoints on the UI thread.
bool CachedCheckpoint(int id, InspectPosDeviceInfo& checkpoint) {
  std::optional<InspectPosDeviceInfo> found = g_mapInspectPosDevice.Find(id);
  if (!found) return false;
  checkpoint = std::move(*found);
  return true;
}

}  // namespace

AlarmWindow::ModalHandler AlarmWindow::SetModalHandler(ModalHandler handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  // The swap installs the new handler and hands back the old one in one step under the lock.
  std::swap(Handler(), handler);
  return handler;
}

AlarmWindow::AlarmWindow(const InspectRecordInfo& record) : m_record(record) {}

AlarmWindow::AlarmWindow(const InspectRecordInfo& record, Unread) : m_record(record), m_bRecordRead(false) {}

AlarmWindow::~AlarmWindow() {
  // Closing may already have destroyed the window, hence the IsWindow check.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

LPCTSTR AlarmWindow::GetWindowClassName() const { return L"AlarmWindow"; }

SkinUI::CUIString AlarmWindow::GetSkinXmlName() const { return L"AlarmWindow.xml"; }

UINT AlarmWindow::ShowModal() {
  ModalHandler handler;
  {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    // The handler is copied under the lock and run outside it: a handler that called
    // SetModalHandler would otherwise block on the same mutex.
    handler = Handler();
  }
  if (!handler) return RunModalLoop();
  handler(*this);
  // With a handler in place the result is always 0.
  return 0;
}

UINT AlarmWindow::RunModalLoop() { return CWindowWnd::ShowModal(); }

void AlarmWindow::OnSkinBuilt() {
  if (!m_bRecordRead) {
    // An empty label would read as a visit by nobody at no time and place.
    for (LPCTSTR name : {L"lab_AlarmPeople", L"lab_AlarmTime", L"lab_Alarmpos"}) {
      // The unread path skips the checkpoint lookup, so m_checkpoint stays as constructed and the
      // camera buttons pass its id.
      SetMark(m_pm.FindControl(name), kUnreadMark);
    }
    return;
  }
  SetTextAndTip(m_pm.FindControl(L"lab_AlarmPeople"), m_record.strPeopleNames);
  SetTextAndTip(m_pm.FindControl(L"lab_AlarmTime"), m_record.strTime);
  // A checkpoint missing from the cache leaves the position label with the skin's text.
  if (!CachedCheckpoint(m_record.iPositionID, m_checkpoint)) return;
  SetTextAndTip(m_pm.FindControl(L"lab_Alarmpos"), m_checkpoint.strName);
}

void AlarmWindow::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (name == L"btn_close") {
    // Close with result 1, the same as the timer's close.
    Close(1);
  } else if (name == L"btn_Cam1" || name == L"btn_Cam2") {
    OpenCameraDialog(m_hWnd, m_checkpoint.iID);
  }
}

LRESULT AlarmWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only this timer id is taken here; every other message goes to the base class.
  if (uMsg == WM_TIMER && wParam == ALARM_TIMER_ID) {
    OnAlarmTimer();
    return 0;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

// While the pointer rests on the alarm it stays, looked at once a second.
void AlarmWindow::OnAlarmTimer() {
  ::KillTimer(m_hWnd, ALARM_TIMER_ID);
  POINT cursor = {};
  RECT window = {};
  ::GetCursorPos(&cursor);
  ::GetWindowRect(m_hWnd, &window);
  // Both points are in screen coordinates.
  if (::PtInRect(&window, cursor)) {
    ::SetTimer(m_hWnd, ALARM_TIMER_ID, kHoverRecheckMs, nullptr);
    return;
  }
  Close(1);
}
