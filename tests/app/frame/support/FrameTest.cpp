/*
 * Supports the main-frame tests: the fixture swaps in its own identity, modules, alert sink,
 * pinned wall clock and ShellExecute hook, and its destructor puts back what it saved. PostFrame
 * builds the frame on the `ui` thread and runs its modal loop there. It hands back the window
 * through one future and keeps the modal result in `result_`, which CloseFrame, FrameClosed and
 * WaitForFrameResult all wait on or check. OpenFrame must follow the fixture's setup. It chains
 * StartFrame, the cache wait, the home page's reading and, when `waitForUserPhoto` is set, the
 * photo and icon loaders. PngPicture and JpegPicture encode flat single-colour pictures through
 * stb's write callbacks.
 */
#include "tests/app/frame/support/FrameTest.h"

#include "app/frame/IdentityIconLoader.h"
#include "app/frame/UserPhotoLoader.h"

#include <stb/stb_image_write.h>

#include <chrono>
#include <thread>

#include "app/frame/home/CHomePageWndEx.h"
#include "app/shell/dialogs/BkWindow.h"
#include "app/shell/messages/PhotoFeedBackWindow.h"
#include "app/shell/alarms/ShellRecordAlerts.h"
#include "app/shell/messages/ShellServices.h"
#include "platform/base/time/Clock.h"
#include "platform/base/process/Shell.h"
#include "testing/base/LocalTime.h"
#include "tests/app/frame/support/HomePageTest.h"

namespace frametest {

namespace {

// One primary 1920×1080 monitor whose work area leaves 40 pixels at the top and at the bottom.
std::vector<platform::backend::MonitorDesc> PanelledScreen() {
  platform::backend::MonitorDesc screen;
  screen.bounds = RECT{0, 0, 1920, 1080};
  screen.work = TestWorkArea();
  screen.primary = true;
  screen.name = L"panelled";
  return {screen};
}

// stb's write callback: appends each chunk of encoded bytes to the std::string passed as context.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// Three bytes per pixel, the same colour everywhere: 64×64 gives 12288 bytes.
std::vector<unsigned char> Fill(int width, int height) {
  std::vector<unsigned char> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {0x20, 0x90, 0xE0});
  return pixels;
}

}  // namespace

std::string PngPicture(int width, int height) {
  std::string bytes;
  const std::vector<unsigned char> pixels = Fill(width, height);
  // The row stride is width*3, matching the tightly packed rows from Fill.
  stbi_write_png_to_func(&AppendBytes, &bytes, width, height, 3, pixels.data(), width * 3);
  return bytes;
}

std::string JpegPicture(int width, int height) {
  std::string bytes;
  const std::vector<unsigned char> pixels = Fill(width, height);
  // 90 is the JPEG quality.
  stbi_write_jpg_to_func(&AppendBytes, &bytes, width, height, 3, pixels.data(), 90);
  return bytes;
}

RECT TestWorkArea() { return RECT{0, 40, 1920, 1040}; }

FrameTest::FrameTest() : driver(PanelledScreen()) {
  shelltest::UseProgramSkin();
  global_singleton& session = global_singleton::get_mutable_instance();
  // Keeps the session fields this fixture overwrites, so the destructor can restore them.
  saved_ = SavedSession{session.m_pMainFrame,      session.m_nAllModules,     session.m_mapModules,
                        session.m_strIdentityCode, session.m_strIdentityIcon, session.m_strIdentityName};
  session.m_userInfo.Change([&](OnlineUserInfo& user) {
    user.nUserType = 6;
    user.strSchoolName = "城南第一中学";
  });
  session.m_strIdentityCode = "IC0001";
  session.m_strIdentityName = "超级管理员";
  session.m_strIdentityIcon.clear();
  session.m_nAllModules = 1;
  session.m_mapModules.clear();
  // As the entry does before the frame exists.
  savedAlerts_ = RecordAlerts::Install(std::make_shared<ShellRecordAlerts>());
  platform::PinWallClock(test_support::LocalTime(2024, 3, 6, 9, 5, 7));
  // Records each call as "verb|file|params|show" under the mutex, since it may run on another
  // thread than ShellCalls. It returns 33, above 32, which ShellExecute callers read as success.
  platform::SetShellExecuteHook([this](const std::wstring& verb, const std::wstring& file, const std::wstring& params,
                                       const std::wstring&, int show) -> INT_PTR {
    std::lock_guard<std::mutex> lock(mutex_);
    shellCalls_.push_back(verb + L"|" + file + L"|" + params + L"|" + std::to_wstring(show));
    return 33;
  });
}

// The frame is closed first, then the shared windows go, and only then are the hooks, clock,
// alerts and session put back.
FrameTest::~FrameTest() {
  CloseFrame();
  ForgetSharedWindows();
  platform::SetShellExecuteHook(nullptr);
  platform::UnpinWallClock();
  RecordAlerts::Install(savedAlerts_);
  global_singleton& session = global_singleton::get_mutable_instance();
  session.m_pMainFrame = saved_.mainFrame;
  session.m_nAllModules = saved_.allModules;
  session.m_mapModules = saved_.modules;
  session.m_strIdentityCode = saved_.identityCode;
  session.m_strIdentityIcon = saved_.identityIcon;
  session.m_strIdentityName = saved_.identityName;
}

void FrameTest::CloseFrame() {
  // Posted, not sent, so the test thread does not block on the frame's thread; the modal result is
  // then awaited for up to 30 seconds.
  if (hwnd != nullptr && ::IsWindow(hwnd)) ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
  if (result_.valid()) result_.wait_for(std::chrono::seconds(30));
  hwnd = nullptr;
}

// The toast and the shade outlive a frame; the next test starts without them.
void FrameTest::ForgetSharedWindows() {
  // Each window is destroyed on its own thread, because DestroyWindow only succeeds from the
  // thread that created the window; the object is then deleted and the pointer cleared.
  if (g_pFeedBackWnd != nullptr) {
    const HWND toast = g_pFeedBackWnd.load()->GetHWND();
    if (::IsWindow(toast)) shelltest::OnWindowThread(toast, [toast] { ::DestroyWindow(toast); });
    delete g_pFeedBackWnd;
    g_pFeedBackWnd = nullptr;
  }
  if (g_pBkWnd != nullptr) {
    const HWND shade = g_pBkWnd->GetHWND();
    if (::IsWindow(shade)) shelltest::OnWindowThread(shade, [shade] { ::DestroyWindow(shade); });
    delete g_pBkWnd;
    g_pBkWnd = nullptr;
  }
}

void FrameTest::StartFrame() {
  std::future<HWND> window = PostFrame();
  // A generous bound: the frame is built without waiting for any server.
  ASSERT_EQ(window.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "the frame's creation did not return";
  hwnd = window.get();
  ASSERT_NE(hwnd, nullptr);
}

std::future<HWND> FrameTest::PostFrame() {
  // Each call makes a new frame object, replacing any earlier one.
  frame = std::make_unique<CMainFrameWnd>();
  // The promises live in shared_ptrs so the posted lambda can be copied and outlives this call.
  auto closed = std::make_shared<std::promise<UINT>>();
  result_ = closed->get_future();
  auto created = std::make_shared<std::promise<HWND>>();
  std::future<HWND> window = created->get_future();
  ui.Post([this, closed, created] {
    const HWND window = frame->Create(nullptr, L"duvira主界面", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, 0, 0,
                                      0, 0);
    // As the entry does once the frame is built.
    const RECT work = frame->GetWorkArea();
    ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, work.right, work.bottom, SWP_FRAMECHANGED);
    // Set before ShowModal, which blocks until the frame closes, so the caller gets the window
    // while the modal loop runs; a failed creation gives a null window and a result of 0.
    created->set_value(window);
    closed->set_value(window == nullptr ? 0 : frame->ShowModal());
  });
  return window;
}

void FrameTest::OpenFrame() {
  StartFrame();
  // StartFrame's ASSERTs only return from StartFrame itself, so a null window is checked again
  // here.
  if (hwnd == nullptr) return;
  WaitForCaches();
  if (CHomePageWndEx* home = frame->GetHomePage()) frametest::WaitForHomeReading(driver, hwnd, *home);
  if (!waitForUserPhoto) return;
  // Nothing to wait for when the frame started neither loader.
  if (frame->GetUserPhotoLoader() == nullptr && frame->GetIdentityIconLoader() == nullptr) return;
  ASSERT_TRUE(driver.WaitJobsHandedOver()) << "the user's photo or the identity's icon never finished loading";
}

// Lets the driver settle, then asks the frame on its own thread whether its start-up caches are
// still loading; this repeats until they are done, for at most 30 seconds.
void FrameTest::WaitForCaches() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    ASSERT_TRUE(driver.WaitIdle());
    bool loading = true;
    OnFrameThread([&] { loading = frame->IsLoadingCaches(); });
    if (!loading) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the start-up caches never came";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A last idle wait lets the work set off by the caches' arrival finish.
  ASSERT_TRUE(driver.WaitIdle());
}

UINT FrameTest::WaitForFrameResult() {
  // 0xDEAD is returned when no modal result came within 30 seconds.
  if (result_.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return 0xDEAD;
  return result_.get();
}

// Returns at once: true only when a frame was posted and its modal loop has already ended.
bool FrameTest::FrameClosed() const {
  return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void FrameTest::ClickControl(HWND window, LPCTSTR name) {
  const POINT centre = shelltest::ControlCentre(window, name);
  // ControlCentre gives a negative x when the control is not there.
  ASSERT_GE(centre.x, 0) << "no control " << platform::codepage::WideToUtf8(name);
  driver.Click(centre.x, centre.y);
  driver.WaitIdle();
}

HWND FrameTest::MessageBoxWindow() const { return shelltest::FindWindowOfClass(L"MessagWnd"); }

std::wstring FrameTest::MessageBoxText(HWND box) const {
  std::wstring text;
  shelltest::OnWindowThread(box, [&] {
    SkinUI::CControlUI* context = shelltest::FindControl(box, L"VContext");
    if (context != nullptr) text = context->GetText().GetData();
  });
  return text;
}

void FrameTest::Answer(LPCTSTR button) {
  const HWND box = MessageBoxWindow();
  ASSERT_NE(box, nullptr) << "no question open";
  ClickControl(box, button);
}

std::vector<std::wstring> FrameTest::ShellCalls() const {
  // Returns a copy taken under the lock, so the hook can keep appending.
  std::lock_guard<std::mutex> lock(mutex_);
  return shellCalls_;
}

}  // namespace frametest
