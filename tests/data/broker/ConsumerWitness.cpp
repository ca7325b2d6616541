/*
 * Swaps the shell's alerts in through RecordAlerts::Install and keeps the alerts it replaced,
 * marks the toast window as present, and points the toast and alarm-modal handlers at lambdas that
 * append ConsumerEvent entries to one mutex-guarded vector. Each entry is stamped with the thread
 * that ran the handler. Each append notifies a condition variable, which lets the test thread wait
 * for a given number of events. The destructor undoes each step, ending by reinstalling the alerts
 * that were replaced.
 */
#include "tests/data/broker/ConsumerWitness.h"

#include <chrono>
#include <mutex>

#include "app/shell/alarms/AlarmWindow.h"
#include "app/shell/alarms/ShellRecordAlerts.h"
#include "app/shell/messages/ShellServices.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace broker_test {

namespace {

// Only its address matters: the consumer tests the pointer, never uses it.
char g_toastWindowStandIn;

// The alarm window builds its skin from the folder beside the test program, as the
// program's does.
void UseProgramSkin() {
  // call_once keeps the skin setup to a single run per process, even though tests build a new
  // witness for every case.
  static std::once_flag once;
  std::call_once(once, [] {
    SkinUI::CWindowManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    SkinUI::CWindowManagerUI::SetResourcePath(SkinUI::CWindowManagerUI::GetInstancePath() + L"skin");
  });
}

std::wstring WindowTitle(HWND window) {
  // GetWindowTextW truncates a longer title to 63 characters and null-terminates it, so the buffer
  // is always a valid string.
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  return title;
}

}  // namespace

ConsumerWitness::ConsumerWitness(Alarm alarm)
    : m_alarm(alarm), m_replacedAlerts(RecordAlerts::Install(std::make_shared<ShellRecordAlerts>())) {
  UseProgramSkin();
  SetToastWindow(true);
  SetToastHandler([this](const std::wstring& text, int seconds) {
    ConsumerEvent event;
    event.kind = ConsumerEvent::Kind::Toast;
    event.text = text;
    event.seconds = seconds;
    Record(event);
  });
  // The opened event is taken before any modal loop, while the HWND and title are still valid.
  // With ReturnAtOnce no loop runs, so an opened/closed pair is recorded back to back.
  AlarmWindow::SetModalHandler([this](AlarmWindow& window) {
    ConsumerEvent opened;
    opened.kind = ConsumerEvent::Kind::AlarmOpened;
    opened.record = window.GetRecord();
    opened.window = window.GetHWND();
    opened.title = WindowTitle(window.GetHWND());
    opened.recordRead = window.IsRecordRead();
    Record(opened);
    if (m_alarm == Alarm::StayOpen) window.RunModalLoop();
    ConsumerEvent closed;
    closed.kind = ConsumerEvent::Kind::AlarmClosed;
    closed.record = window.GetRecord();
    Record(closed);
  });
}

ConsumerWitness::~ConsumerWitness() {
  // Both handler lambdas capture this, so they are cleared before the object goes away.
  AlarmWindow::SetModalHandler(nullptr);
  SetToastHandler(nullptr);
  g_pFeedBackWnd = nullptr;
  RecordAlerts::Install(m_replacedAlerts);
}

void ConsumerWitness::SetToastWindow(bool exists) {
  g_pFeedBackWnd = exists ? reinterpret_cast<PhotoFeedBackWindow*>(&g_toastWindowStandIn) : nullptr;
}

// Returns a copy taken under the lock, so callers can iterate while the consumer thread keeps
// appending.
std::vector<ConsumerEvent> ConsumerWitness::Events() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_events;
}

std::vector<ConsumerEvent> ConsumerWitness::Toasts() const {
  std::vector<ConsumerEvent> toasts;
  for (const ConsumerEvent& event : Events()) {
    if (event.kind == ConsumerEvent::Kind::Toast) toasts.push_back(event);
  }
  return toasts;
}

bool ConsumerWitness::WaitForEvents(std::size_t count) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The predicate is checked under the lock first, so events recorded before this call still
  // count. The wait ends after one minute even if the count was never reached.
  return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_events.size() >= count; });
}

void ConsumerWitness::CloseAlarm() const {
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Keeps the last AlarmOpened. With none, nothing is posted. The lock is released before
    // posting.
    for (const ConsumerEvent& event : m_events) {
      if (event.kind == ConsumerEvent::Kind::AlarmOpened) window = event.window;
    }
  }
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
}

void ConsumerWitness::Record(ConsumerEvent event) {
  // The thread is taken in Record itself, so it is the thread that ran ShowToast or the modal
  // handler.
  event.thread = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
  }
  // Notifies after unlocking, so woken waiters do not block at once on the mutex.
  m_changed.notify_all();
}

}  // namespace broker_test
