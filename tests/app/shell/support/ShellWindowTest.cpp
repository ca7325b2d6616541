#include "tests/app/shell/support/ShellWindowTest.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/ui/ProductWindowClasses.h"
#include "ui/core/manager/CWindowManagerList.h"

namespace shelltest {

namespace {

// Real-time rounds to wait for a worker (an HTTP exchange on loopback) before giving up.
const int kSettleRounds = 5000;

const wchar_t kFrameSkin[] =
    L"<Window size=\"1000,700\"><VerticalLayout bkcolor=\"#FF002971\"><Control /></VerticalLayout></Window>";

// Passed to EnumWindows through LPARAM; found stays null when no window matches.
struct ClassSearch {
  std::wstring className;
  HWND found = nullptr;
};

// Returning FALSE stops the enumeration, so when several windows share a class, the first one
// enumerated wins.
BOOL CALLBACK MatchClass(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ClassSearch*>(param);
  wchar_t name[128] = {0};
  ::GetClassNameW(hwnd, name, 128);
  if (search->className != name) return TRUE;
  search->found = hwnd;
  return FALSE;
}

std::string ProgramFolder() {
  wchar_t path[MAX_PATH] = {0};
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string module = platform::codepage::WideToUtf8(std::wstring(path, length));
  // Keeps everything up to and including the last '/'; with none, npos + 1 wraps to 0 and the
  // result is empty.
  return module.substr(0, module.rfind('/') + 1);
}

}  // namespace

void UseProgramSkin() {
  static std::once_flag once;
  // call_once means repeated fixtures in one process set the instance and resource path only once.
  std::call_once(once, [] {
    SkinUI::CWindowManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    SkinUI::CWindowManagerUI::SetResourcePath(SkinUI::CWindowManagerUI::GetInstancePath() + L"skin");
  });
}

HWND FindWindowOfClass(const std::wstring& className) {
  // An unknown class fails the test before any enumeration, which separates a mistyped class from
  // a window that is simply closed.
  if (!controltest::IsProductWindowClass(className)) {
    ADD_FAILURE() << "no window of the program has the class \"" << platform::codepage::WideToUtf8(className) << "\"";
    return nullptr;
  }
  ClassSearch search;
  search.className = className;
  ::EnumWindows(&MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

SkinUI::CWindowManagerUI* ManagerOf(HWND hwnd) {
  // A linear scan of a snapshot of the registered managers; the first whose paint window matches
  // is returned.
  for (const SkinUI::CWindowManagerList::Entry& entry : SkinUI::CWindowManagerList::Instance().Snapshot()) {
    if (entry.pManager->GetPaintWindow() == hwnd) return entry.pManager;
  }
  return nullptr;
}

void OnWindowThread(HWND hwnd, const std::function<void()>& call) {
  platform::user::RunOnOwnerThread(hwnd, [&call]() -> LRESULT {
    call();
    return 0;
  }, true);
}

SkinUI::CControlUI* ControlIfAny(HWND hwnd, LPCTSTR name) {
  SkinUI::CWindowManagerUI* manager = ManagerOf(hwnd);
  // Also null for a window no skin manager paints.
  return manager == nullptr ? nullptr : manager->FindControl(name);
}

SkinUI::CControlUI* FindControl(HWND hwnd, LPCTSTR name) {
  SkinUI::CControlUI* control = ControlIfAny(hwnd, name);
  if (control == nullptr) {
    // ADD_FAILURE is non-fatal: the test continues, and every caller must still handle the null.
    ADD_FAILURE() << "the window holds no control named \"" << platform::codepage::WideToUtf8(name) << "\"";
  }
  return control;
}

POINT ControlCentre(HWND hwnd, LPCTSTR name) {
  // The -1 sentinel is what callers test on x to detect a missing control.
  POINT centre = {-1, -1};
  OnWindowThread(hwnd, [&] {
    SkinUI::CControlUI* control = FindControl(hwnd, name);
    if (control == nullptr) return;
    const RECT rc = control->GetPos();
    // E.g. a control at {10, 20, 110, 60} gives (60, 40) in client coordinates, converted next to
    // the screen, where the driver clicks.
    centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hwnd, &centre);
  });
  return centre;
}

std::wstring ImagesOf::Background(SkinUI::CControlUI* control) {
  // ImagesOf derives from CControlUI only to name its protected members; &ImagesOf::m_diBk has
  // type pointer-to-CControlUI-member, so it applies to any control.
  return (control->*&ImagesOf::m_diBk).GetAttributeString().GetData();
}

std::wstring ImagesOf::Normal(SkinUI::CControlUI* control) {
  return (control->*&ImagesOf::m_diNormal).GetAttributeString().GetData();
}

std::wstring ImagesOf::Hot(SkinUI::CControlUI* control) {
  return (control->*&ImagesOf::m_diHot).GetAttributeString().GetData();
}

std::wstring ImagesOf::Pushed(SkinUI::CControlUI* control) {
  return (control->*&ImagesOf::m_diPushed).GetAttributeString().GetData();
}

void SavePicture(HWND hwnd, const std::string& name) {
  platform::headless::HeadlessBackend* backend = platform::headless::HeadlessBackend::Instance();
  // Without a headless backend nothing is saved and no failure is raised.
  if (backend == nullptr) return;
  const std::string folder = ProgramFolder() + "pictures";
  std::filesystem::create_directories(folder);
  backend->SaveImagePng(hwnd, folder + "/" + name + ".png");
}

ShellWindowTest::ShellWindowTest() {
  UseProgramSkin();
  // Created on the ui thread, so the frame's messages are handled there and not on the test
  // thread.
  ui.Call([this] {
    frameWindow_ = std::make_unique<controltest::ControlTestWindow>(kFrameSkin, nullptr);
    frame = frameWindow_->Create(nullptr, L"巡更管理", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
    ::ShowWindow(frame, SW_SHOW);
    ::SetForegroundWindow(frame);
  });
  // Waits so the frame is shown and active before the test body starts.
  driver.WaitIdle();
}

ShellWindowTest::~ShellWindowTest() {
  ui.Call([this] {
    // The test may already have destroyed the frame; the owning object is released on the same
    // thread.
    if (::IsWindow(frame)) ::DestroyWindow(frame);
    frameWindow_.reset();
  });
  driver.WaitIdle();
}

void ShellWindowTest::ClickControl(HWND hwnd, LPCTSTR name) {
  const POINT centre = ControlCentre(hwnd, name);
  // Does not wait; callers follow with WaitIdle or Settle.
  driver.Click(centre.x, centre.y);
}

std::wstring ShellWindowTest::Text(HWND hwnd, LPCTSTR name) {
  std::wstring text;
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = FindControl(hwnd, name)) text = control->GetText().GetData();
  });
  return text;
}

bool ShellWindowTest::Visible(HWND hwnd, LPCTSTR name) {
  bool visible = false;
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = FindControl(hwnd, name)) visible = control->IsVisible();
  });
  return visible;
}

bool ShellWindowTest::Enabled(HWND hwnd, LPCTSTR name) {
  bool enabled = false;
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = FindControl(hwnd, name)) enabled = control->IsEnabled();
  });
  return enabled;
}

void ShellWindowTest::SetText(HWND hwnd, LPCTSTR name, const std::wstring& text) {
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = FindControl(hwnd, name)) control->SetText(text.c_str());
  });
}

void ShellWindowTest::TypeOver(HWND hwnd, LPCTSTR name, const std::wstring& text) {
  const POINT centre = ControlCentre(hwnd, name);
  // ASSERT_* in a void helper returns from TypeOver only; the test goes on unless it checks
  // HasFatalFailure.
  ASSERT_NE(centre.x, -1) << "no field to type into";
  driver.Click(centre.x, centre.y);
  ASSERT_TRUE(driver.WaitIdle());
  driver.KeyDown(VK_CONTROL);
  driver.Tap('A');
  driver.KeyUp(VK_CONTROL);
  driver.Tap(VK_DELETE);
  // An empty text leaves the field cleared.
  if (!text.empty()) driver.Commit(text);
  ASSERT_TRUE(driver.WaitIdle());
}

void ShellWindowTest::PickRow(HWND hwnd, LPCTSTR combo, int row) {
  RECT rc = {-1, -1, -1, -1};
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = FindControl(hwnd, combo)) rc = control->GetPos();
  });
  ASSERT_NE(rc.left, -1) << "no combo to pick from";
  // A third of the way in, then two thirds, as a person clicks anywhere on it: two
  // quick clicks on one spot would make a double click, which opens nothing.
  POINT at = {rc.left + (rc.right - rc.left) * (1 + picks_++ % 2) / 3, (rc.top + rc.bottom) / 2};
  ::ClientToScreen(hwnd, &at);
  driver.Click(at.x, at.y);
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_NE(FindWindowOfClass(L"ComboWnd"), nullptr) << "the click opened no drop-down";
  // Home first, so the row counts from the top whatever was selected: row 2 is Home, Down, Down,
  // Enter.
  driver.Tap(VK_HOME);
  for (int step = 0; step < row; ++step) driver.Tap(VK_DOWN);
  driver.Tap(VK_RETURN);
  // Settle rather than WaitIdle, since a new selection may start a worker.
  Settle();
  ASSERT_EQ(FindWindowOfClass(L"ComboWnd"), nullptr) << "Enter left the drop-down open";
}

void ShellWindowTest::PickTime(HWND hwnd, LPCTSTR button, int hour, int minute) {
  ASSERT_NE(ControlCentre(hwnd, button).x, -1) << "no time button";
  ClickControl(hwnd, button);
  ASSERT_TRUE(driver.WaitIdle());
  const HWND picker = FindWindowOfClass(L"CTimeWnd");
  ASSERT_NE(picker, nullptr) << "the click opened no time picker";
  // Each value is the number of Down steps from the list's first row.
  const std::pair<LPCTSTR, int> lists[] = {{L"listHour", hour}, {L"listMinute", minute}};
  for (const auto& [list, row] : lists) {
    ASSERT_NE(ControlCentre(picker, list).x, -1) << "the picker has no list to pick from";
    ClickControl(picker, list);
    ASSERT_TRUE(driver.WaitIdle());
    driver.Tap(VK_HOME);
    for (int step = 0; step < row; ++step) driver.Tap(VK_DOWN);
    ASSERT_TRUE(driver.WaitIdle());
  }
  ClickControl(picker, L"btnOk");
  Settle();
  // The picker is a top-level window, so IsWindow on its handle shows whether 确定 closed it.
  ASSERT_FALSE(::IsWindow(picker)) << "the picker stayed open after 确定";
}

void ShellWindowTest::Settle() {
  // At most kSettleRounds rounds with a 2 ms sleep each, so at least 10 s of sleeping before
  // giving up, plus the idle waits.
  for (int round = 0; round < kSettleRounds; ++round) {
    // Read before the idle wait: what the UI thread does with the worker's result comes
    // after it. A window's own jobs (WindowWorker) hand their result back the same way.
    const bool working = platform::WindowWorker::Outstanding() > 0;
    driver.WaitIdle();
    // An open message box ends the wait at once, so the test can read or answer it.
    if (FindWindowOfClass(L"MessagWnd") != nullptr) return;
    // A window's job may also have started during the idle wait.
    const bool started = platform::WindowWorker::Outstanding() > 0;
    // Done only when no worker was outstanding before or after the idle wait and no LoadingGifWnd
    // is open.
    if (!working && !started && FindWindowOfClass(L"LoadingGifWnd") == nullptr) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Non-fatal, so the test continues with the busy window still up.
  ADD_FAILURE() << "the busy window stayed open";
}

void ShellWindowTest::CoverWorkArea() {
  RECT work = {0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ui.Call([&] {
    ::SetWindowPos(frame, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top, SWP_NOZORDER);
  });
  driver.WaitIdle();
}

}  // namespace shelltest
