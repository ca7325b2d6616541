/*
 * Runs device-page windows and their message boxes over a simulated reader whose folder lives in
 * the fixture's scratch folder. The constructor points the reader backend at that folder and
 * installs a reader-log observer that appends lines under m_mutex. OpenModal posts window creation
 * to the UI thread and records the window handle and modal result. Answer reads a box's text and
 * icon on the box's own thread and then clicks a button. CloseOpened must run before the opened
 * window's object is destroyed, and the destructor calls it before it detaches the observer and
 * the backend.
 */
#include "tests/app/management/support/DeviceWindowTest.h"

#include "app/management/ReaderLog.h"
#include "platform/reader/ReaderBackend.h"
#include "ui/controls/popups/CComboUI.h"

namespace devicetest {

namespace {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::OnWindowThread;

const wchar_t kMessageBox[] = L"MessagWnd";

// The checks run in a fixed order and the first substring found decides, so a name matching
// several markers gets the earliest one's number; 0 when none match.
int KindOf(const std::wstring& icon) {
  if (icon.find(L"询问") != std::wstring::npos) return 2;
  if (icon.find(L"操作成功") != std::wstring::npos) return 6;
  if (icon.find(L"操作失败") != std::wstring::npos) return 7;
  if (icon.find(L"提示") != std::wstring::npos) return 1;
  return 0;
}

}  // namespace

// The observer lambda captures this, so the destructor clears it before the fixture's members go;
// it locks m_mutex because log lines may come from other threads.
DeviceWindowTest::DeviceWindowTest() : reader(scratch.file("reader")) {
  reader.Reset();
  platform::reader::ReaderBackend::UseSimulator(reader.Folder());
  ReaderLog::SetObserver([this](int level, const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logLines.push_back(std::to_string(level) + " " + line);
  });
}

void DeviceWindowTest::CloseOpened() {
  // The loop is capped at ten rounds so that boxes which keep reopening cannot hang teardown;
  // Answer falls back to "close" anyway.
  for (int round = 0; round < 10 && FindWindowOfClass(kMessageBox) != nullptr; ++round) Answer(L"close");
  // WM_CLOSE is posted rather than the window being destroyed, so the modal loop running on the UI
  // thread ends by itself.
  if (Opened() != nullptr) {
    ::PostMessageW(m_opened, WM_CLOSE, 0, 0);
    driver.WaitIdle();
  }
}

DeviceWindowTest::~DeviceWindowTest() {
  CloseOpened();
  ReaderLog::SetObserver(nullptr);
  platform::reader::ReaderBackend::UseNone();
}

void DeviceWindowTest::OpenModal(SkinUI::WindowImplBase* window, const wchar_t* title,
                                     const std::function<void()>& before, HWND parent) {
  // It is reset before posting so that ModalResult reads -1 for the whole time the window runs.
  m_modalResult = -1;
  HWND owner = parent != nullptr ? parent : frame;
  std::atomic<HWND> created{nullptr};
  // Post, not a blocking call, because ShowModal does not return until the window closes.
  ui.Post([this, window, title, before, owner, &created] {
    HWND hwnd = window->CreateWithStyle(owner, title, 0, 0);
    created = hwnd;
    // When creation fails, m_opened ends up null and the modal result stays -1.
    if (hwnd == nullptr) return;
    if (before) before();
    window->CenterWindow();
    m_modalResult = static_cast<int>(window->ShowModal());
  });
  Settle();
  m_opened = created.load();
}

void DeviceWindowTest::Click(HWND hwnd, LPCTSTR name) {
  ClickControl(hwnd, name);
  Settle();
}

void DeviceWindowTest::Type(HWND hwnd, LPCTSTR name, const std::wstring& text) {
  ClickControl(hwnd, name);
  // The click must have given the edit focus before the text is committed to it.
  driver.WaitIdle();
  driver.Commit(text);
  Settle();
}

// Unlike Click, this does not call Settle afterwards.
void DeviceWindowTest::Select(HWND hwnd, LPCTSTR name, int index) { PickRow(hwnd, name, index); }

int DeviceWindowTest::Selected(HWND hwnd, LPCTSTR name) {
  // The value stays -2 only if the lambda never assigns it; the named control must be a combo
  // because the cast is unchecked.
  int index = -2;
  OnWindowThread(hwnd, [&] { index = static_cast<SkinUI::CComboUI*>(FindControl(hwnd, name))->GetCurSel(); });
  return index;
}

std::vector<std::wstring> DeviceWindowTest::Rows(HWND hwnd, LPCTSTR name) {
  std::vector<std::wstring> rows;
  OnWindowThread(hwnd, [&] {
    auto* combo = static_cast<SkinUI::CComboUI*>(FindControl(hwnd, name));
    for (int i = 0; i < combo->GetCount(); ++i) rows.push_back(combo->GetItemAt(i)->GetText().GetData());
  });
  return rows;
}

Message DeviceWindowTest::Answer(const wchar_t* button) {
  // A box a window's job ends with comes once the job is back.
  Settle();
  Message message;
  HWND box = FindWindowOfClass(kMessageBox);
  if (box == nullptr) return message;
  // The thread is taken before the click, while the box still exists.
  message.thread = ::GetWindowThreadProcessId(box, nullptr);
  bool hasButton = false;
  OnWindowThread(box, [&] {
    SkinUI::CControlUI* context = FindControl(box, L"VContext");
    message.text = context->GetText().GetData();
    message.kind = KindOf(shelltest::ImagesOf::Background(context));
    hasButton = shelltest::ControlIfAny(box, button) != nullptr;
  });
  // A box without the requested button is dismissed with "close" instead.
  ClickControl(box, hasButton ? button : L"close");
  Settle();
  return message;
}

std::vector<std::wstring> DeviceWindowTest::AnswerAll(const wchar_t* button) {
  std::vector<std::wstring> texts;
  // A box whose text is empty also ends the loop, the same as no box at all.
  for (Message message = Answer(button); !message.text.empty(); message = Answer(button)) {
    texts.push_back(message.text);
  }
  return texts;
}

std::vector<std::wstring> DeviceWindowTest::Toasts() { return m_toasts.Texts(); }

std::vector<std::string> DeviceWindowTest::ReaderLogLines() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Returns a copy taken under the lock, so callers get a snapshot.
  return m_logLines;
}

void DeviceWindowTest::ClearRecords() {
  // The toast log is cleared outside the lock, because m_mutex guards only the log lines.
  m_toasts.Clear();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_logLines.clear();
}

std::string DeviceWindowTest::LastBody(const std::string& path) {
  std::string body;
  for (const test_support::RecordedRequest& request : world.http().requests()) {
    // Later matches overwrite earlier ones, so the last request to the path wins.
    if (request.path() == path) body = request.body;
  }
  return body;
}

std::vector<std::string> DeviceWindowTest::Paths() {
  std::vector<std::string> paths;
  for (const test_support::RecordedRequest& request : world.http().requests()) paths.push_back(request.path());
  return paths;
}

}  // namespace devicetest
