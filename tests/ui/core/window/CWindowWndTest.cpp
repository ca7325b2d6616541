// The window base: registration of plain classes and superclasses, the two window
// procedures and their records, detaching at the end, the modal loop, centring,
// client resizing and showing.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/ui/core/support/UiTestSupport.h"
#include "ui/core/window/CWindowWnd.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using SkinUI::CWindowManagerUI;
using SkinUI::CWindowWnd;
using uitest::Lines;

// Unlisted messages give an empty name, which callers use to skip logging them.
std::string MessageName(UINT message) {
  static const std::map<UINT, std::string> names = {
      {WM_NCCREATE, "WM_NCCREATE"}, {WM_CREATE, "WM_CREATE"},       {WM_DESTROY, "WM_DESTROY"},
      {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_CLOSE, "WM_CLOSE"},       {WM_APP, "WM_APP"},
      {WM_KEYDOWN, "WM_KEYDOWN"},   {WM_SETICON, "WM_SETICON"}};
  auto it = names.find(message);
  return it == names.end() ? std::string() : it->second;
}

// A class that a superclass copies: it logs what reaches it and keeps its own
// value in GWLP_USERDATA, as the system's classes may.
const wchar_t kBaseClass[] = L"SkinUITestBaseClass";
// A global because the class procedure has no object to reach; SetUp points it at the fixture's
// log and TearDown clears it.
Lines* g_baseLog = nullptr;
// Stored as GWLP_USERDATA at WM_CREATE and returned for WM_APP, so a test can tell whether
// anything overwrote the window data.
const LONG_PTR kBaseUserData = 0x5EED;

LRESULT CALLBACK BaseClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::string name = MessageName(message);
  if (g_baseLog != nullptr && !name.empty()) g_baseLog->push_back("base:" + name);
  if (message == WM_CREATE) SetWindowLongPtrW(hwnd, GWLP_USERDATA, kBaseUserData);
  // WM_APP returns whatever GWLP_USERDATA holds at that moment.
  if (message == WM_APP) return GetWindowLongPtrW(hwnd, GWLP_USERDATA);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterBaseClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &BaseClassProc;
    // Uses the framework's instance, so EnsureInstance must run before this, as SetUp orders it.
    wc.hInstance = CWindowManagerUI::GetInstance();
    wc.lpszClassName = kBaseClass;
    RegisterClassExW(&wc);
  });
}

class ProbeWindow : public CWindowWnd {
 public:
  ProbeWindow(Lines* log, LPCTSTR className, LPCTSTR superclass = nullptr)
      : log_(log), className_(className), superclass_(superclass) {}

  // When set, OnDetached deletes the object, which then must not be touched again.
  bool deleteOnDetach = false;
  HWND detachedFrom = nullptr;

 protected:
  LPCTSTR GetWindowClassName() const override { return className_; }
  LPCTSTR GetSuperclassName() const override { return superclass_; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    std::string name = MessageName(uMsg);
    // WM_SETICON is logged with "big" or "small" taken from wParam.
    if (uMsg == WM_SETICON) name += ":" + std::string(wParam == ICON_BIG ? "big" : "small");
    if (log_ != nullptr && !name.empty()) log_->push_back("handle:" + name);
    // Every message is logged first and then goes on to the base procedure.
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  }
  void OnDetached(HWND hWnd) override {
    detachedFrom = hWnd;
    // "forgotten" when GetHWND is already null inside OnDetached, "known" otherwise; every
    // expected log here reads "forgotten".
    if (log_ != nullptr) log_->push_back(std::string("detached:") + (GetHWND() == nullptr ? "forgotten" : "known"));
    // Deleting is the last step, so nothing of the object is used afterwards.
    if (deleteOnDetach) delete this;
  }

 private:
  Lines* log_;
  LPCTSTR className_;
  LPCTSTR superclass_;
};

class WindowBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::EnsureInstance();
    RegisterBaseClass();
    g_baseLog = &log;
  }
  // Cleared so windows of the base class made by later tests do not write into a freed log.
  void TearDown() override { g_baseLog = nullptr; }

  TestDriver driver;
  GuiThread gui;
  Lines log;
};

struct LifecycleCase {
  const char* scenario;
  LPCTSTR className;
  LPCTSTR superclass;
  Lines expected;
};

// Lets gtest print the scenario name instead of the struct's bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.scenario; }

class WindowLifecycle : public WindowBaseTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(WindowLifecycle, TheObjectSeesEveryMessageButTheLastWhichTheSavedProcedureEnds) {
  const LifecycleCase& c = GetParam();
  gui.Call([&] {
    // Created and destroyed inside one Call so every message is handled on the GUI thread.
    ProbeWindow window(&log, c.className, c.superclass);
    const HWND hwnd = window.Create(nullptr, L"probe", WS_POPUP, 0, 0, 0, 100, 100);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(window.GetHWND(), hwnd);
    DestroyWindow(hwnd);
    // After DestroyWindow the object has dropped its handle, and detachedFrom keeps the old one.
    EXPECT_EQ(window.GetHWND(), nullptr);
    EXPECT_EQ(window.detachedFrom, hwnd);
  });
  EXPECT_EQ(log, c.expected);
}

// The plain class shows that the object never logs WM_NCDESTROY; in the superclass row each
// message the object sees is passed on to the base, and WM_NCDESTROY reaches only the base.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowLifecycle,
    ::testing::Values(
        LifecycleCase{"plain class", L"SkinUITestPlain", nullptr,
                      {"handle:WM_NCCREATE", "handle:WM_CREATE", "handle:WM_DESTROY", "detached:forgotten"}},
        LifecycleCase{"superclass",
                      L"SkinUITestSuper",
                      kBaseClass,
                      {"handle:WM_NCCREATE", "base:WM_NCCREATE", "handle:WM_CREATE", "base:WM_CREATE",
                       "handle:WM_DESTROY", "base:WM_DESTROY", "base:WM_NCDESTROY", "detached:forgotten"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(WindowBaseTest, ASuperclassLeavesTheCopiedClassItsOwnWindowData) {
  gui.Call([&] {
    ProbeWindow window(&log, L"SkinUITestSuperData", kBaseClass);
    const HWND hwnd = window.Create(nullptr, L"probe", WS_POPUP, 0, 0, 0, 100, 100);
    ASSERT_NE(hwnd, nullptr);
    // Creation lines are cleared so only the WM_APP exchange is compared.
    log.clear();
    // The reply is kBaseUserData, so the superclass did not replace the base class's window data.
    EXPECT_EQ(SendMessageW(hwnd, WM_APP, 0, 0), kBaseUserData);
    EXPECT_EQ(log, (Lines{"handle:WM_APP", "base:WM_APP"})) << "the object is still found through its property";
    DestroyWindow(hwnd);
  });
}

TEST_F(WindowBaseTest, AClassRegisteredTwiceServesBothWindows) {
  gui.Call([&] {
    ProbeWindow first(nullptr, L"SkinUITestTwice"), second(nullptr, L"SkinUITestTwice");
    EXPECT_TRUE(first.RegisterWindowClass());
    // The second object registers the same name and still reports success.
    EXPECT_TRUE(second.RegisterWindowClass()) << "an existing class counts as registered";
    const HWND a = first.Create(nullptr, L"a", WS_POPUP, 0, 0, 0, 10, 10);
    const HWND b = second.Create(nullptr, L"b", WS_POPUP, 0, 0, 0, 10, 10);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    DestroyWindow(a);
    DestroyWindow(b);
  });
}

TEST_F(WindowBaseTest, ASuperclassOfAnUnknownClassCreatesNothing) {
  gui.Call([&] {
    ProbeWindow window(&log, L"SkinUITestOrphan", L"NoSuchClass");
    // An unknown base class fails registration, and Create then returns nullptr without any
    // message reaching the object.
    EXPECT_FALSE(window.RegisterSuperclass());
    EXPECT_EQ(window.Create(nullptr, L"orphan", WS_POPUP, 0, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(window.GetHWND(), nullptr);
    EXPECT_TRUE(log.empty());
  });
}

TEST_F(WindowBaseTest, CloseAndShowDoNothingWithoutAWindow) {
  gui.Call([&] {
    ProbeWindow window(&log, L"SkinUITestPlain");
    // Before Create and after destruction there is no handle, so these calls must neither post nor
    // log anything.
    window.Close(3);
    window.ShowWindow(true, true);
    const HWND hwnd = window.Create(nullptr, L"probe", WS_POPUP, 0, 0, 0, 10, 10);
    DestroyWindow(hwnd);
    log.clear();
    window.Close(3);
    window.ShowWindow(true, true);
  });
  // Waiting first lets any posted message arrive before the log is checked.
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(log.empty());
}

// --- The modal loop ---

enum class Ending { PostedCode, SentClose, CloseCall };

struct ModalCase {
  const char* scenario;
  Ending ending;
  UINT expected;
};

void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.scenario; }

class ModalResult : public WindowBaseTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalResult, IsThePostedCloseCodeWithTheOwnerDisabledMeanwhile) {
  const ModalCase& c = GetParam();
  // Both objects live outside the calls so they outlast the posted task that runs ShowModal.
  ProbeWindow owner(nullptr, L"SkinUITestPlain"), dialog(nullptr, L"SkinUITestPlain");
  HWND hOwner = nullptr, hDialog = nullptr;
  gui.Call([&] {
    hOwner = owner.Create(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 400, 300);
    hDialog = dialog.Create(hOwner, L"dialog", WS_POPUP, 0, 50, 50, 100, 100);
  });
  std::atomic<int> result{-1};
  // ShowModal blocks the GUI thread in its own loop while this thread goes on; result stays -1
  // until it returns.
  gui.Post([&] { result = static_cast<int>(dialog.ShowModal()); });
  ASSERT_TRUE(driver.WaitIdle());
  // While the loop runs the owner is disabled and the dialog shown.
  EXPECT_FALSE(IsWindowEnabled(hOwner));
  EXPECT_TRUE(IsWindowVisible(hDialog));
  // The table expects 7 for a posted WM_CLOSE with wParam 7, 0 for the same message sent, and 1
  // for Close(1).
  switch (c.ending) {
    case Ending::PostedCode:
      PostMessageW(hDialog, WM_CLOSE, 7, 0);
      break;
    case Ending::SentClose:
      SendMessageW(hDialog, WM_CLOSE, 7, 0);
      break;
    case Ending::CloseCall:
      gui.Call([&] { dialog.Close(1); });
      break;
  }
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), static_cast<int>(c.expected));
  EXPECT_FALSE(IsWindow(hDialog));
  // Once the loop ends the dialog is destroyed and the owner enabled again.
  EXPECT_TRUE(IsWindowEnabled(hOwner));
  gui.Call([&] {
    // The focus goes back to the owner, checked on the GUI thread, where GetFocus applies.
    EXPECT_EQ(GetFocus(), hOwner);
    DestroyWindow(hOwner);
  });
}

INSTANTIATE_TEST_SUITE_P(Table, ModalResult,
                         ::testing::Values(ModalCase{"posted code", Ending::PostedCode, 7},
                                           ModalCase{"sent close", Ending::SentClose, 0},
                                           ModalCase{"Close(1)", Ending::CloseCall, 1}),
                         [](const ::testing::TestParamInfo<ModalCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A global because a captureless lambda, which SetTimer takes as its callback, cannot reach the
// fixture.
std::atomic<int> g_ownerTicks{0};

// The title bar's clock goes on behind the program's dialogs: the owner's timer ticks
// and what each tick invalidates is painted while the dialog's loop runs.
TEST_F(WindowBaseTest, TheOwnersTimerTicksAndPaintsWhileTheDialogIsUp) {
  ProbeWindow owner(nullptr, L"SkinUITestPlain"), dialog(nullptr, L"SkinUITestPlain");
  HWND hOwner = nullptr, hDialog = nullptr;
  gui.Call([&] {
    hOwner = owner.Create(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 400, 300);
    hDialog = dialog.Create(hOwner, L"dialog", WS_POPUP, 0, 50, 50, 100, 100);
    // Timer 9 fires every 100 ms and invalidates the whole owner, so each tick needs a paint.
    SetTimer(hOwner, 9, 100, [](HWND hwnd, UINT, UINT_PTR, DWORD) {
      ++g_ownerTicks;
      InvalidateRect(hwnd, nullptr, FALSE);
    });
  });
  gui.Post([&] { dialog.ShowModal(); });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_TRUE(IsWindowVisible(hDialog));
  // Baselines are taken once the dialog is up, so only ticks from inside the modal loop are
  // counted.
  const int ticks = g_ownerTicks.load();
  const int presented = platform::headless::HeadlessBackend::Instance()->Surface(hOwner)->presentCount;
  // 350 ms of driver time holds exactly three 100 ms ticks, at 100, 200 and 300.
  driver.Advance(350);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(g_ownerTicks.load(), ticks + 3);
  // At least three presents, since other paints may add to the count.
  EXPECT_GE(platform::headless::HeadlessBackend::Instance()->Surface(hOwner)->presentCount, presented + 3)
      << "what each tick changed is painted";
  PostMessageW(hDialog, WM_CLOSE, 1, 0);
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] { DestroyWindow(hOwner); });
}

// A dialog opened from a page's control and cancelled: the keys go back to that control
// at once, not to the owner's frame, which would take them nowhere.
TEST_F(WindowBaseTest, ACancelledDialogGivesTheFocusBackToTheOwnersFocusedControl) {
  ProbeWindow owner(nullptr, L"SkinUITestPlain"), dialog(nullptr, L"SkinUITestPlain");
  HWND hOwner = nullptr, hEdit = nullptr;
  gui.Call([&] {
    hOwner = owner.Create(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 400, 300);
    // The Edit child holds the focus before the dialog opens.
    hEdit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, hOwner, nullptr, nullptr,
                            nullptr);
    SetFocus(hEdit);
    dialog.Create(hOwner, L"dialog", WS_POPUP, 0, 50, 50, 100, 100);
  });
  gui.Post([&] { dialog.ShowModal(); });
  ASSERT_TRUE(driver.WaitIdle());
  PostMessageW(dialog.GetHWND(), WM_CLOSE, 2, 0);
  ASSERT_TRUE(driver.WaitIdle());
  HWND focus = nullptr;
  gui.Call([&] { focus = GetFocus(); });
  EXPECT_EQ(focus, hEdit);
  // The key typed after the dialog closes must land in the edit, where it appears as "x".
  driver.Tap('X');
  ASSERT_TRUE(driver.WaitIdle());
  wchar_t text[8] = {};
  gui.Call([&] { GetWindowTextW(hEdit, text, 8); });
  EXPECT_STREQ(text, L"x") << "a key typed right after the dialog reaches the control";
  gui.Call([&] { DestroyWindow(hOwner); });
}

TEST_F(WindowBaseTest, QuitInANestedModalLoopEndsItAndReachesTheOuterLoop) {
  ProbeWindow outer(nullptr, L"SkinUITestPlain"), inner(nullptr, L"SkinUITestPlain");
  HWND hOuter = nullptr;
  gui.Call([&] {
    hOuter = outer.Create(nullptr, L"outer", WS_POPUP, 0, 0, 0, 300, 300);
    inner.Create(hOuter, L"inner", WS_POPUP, 0, 10, 10, 100, 100);
  });
  // The outer loop starts first; the inner dialog is posted while it runs, so the inner loop nests
  // inside it.
  gui.Post([&] {
    outer.ShowModal();
    log.push_back("outer ended");
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Post([&] {
    inner.ShowModal();
    log.push_back(IsWindowEnabled(hOuter) ? "inner ended, outer enabled" : "inner ended, outer disabled");
  });
  ASSERT_TRUE(driver.WaitIdle());
  // The quit ends the inner loop, which re-enables the outer window before returning; then it ends
  // the outer loop and finally the thread's own loop with code 42.
  gui.Post([] { PostQuitMessage(42); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(log, (Lines{"inner ended, outer enabled", "outer ended"}));
  EXPECT_TRUE(gui.Finished());
  EXPECT_EQ(gui.ExitCode(), 42);
}

// A quit ends the modal window as a close would. Left behind, the window would outlive
// the object its caller frees on return, and the next message to it (the thread's last
// clean-up, say) would run into freed memory.
TEST_F(WindowBaseTest, AQuitDestroysTheModalWindowBeforeTheLoopReturns) {
  auto dialog = std::make_unique<ProbeWindow>(&log, L"SkinUITestPlain");
  HWND hDialog = nullptr;
  // Created on the GUI thread; log.clear drops the creation lines.
  gui.Call([&] { hDialog = dialog->Create(nullptr, L"dialog", WS_POPUP, 0, 0, 0, 100, 100); });
  log.clear();
  gui.Post([&] {
    dialog->ShowModal();
    log.push_back(IsWindow(hDialog) ? "returned, window open" : "returned, window gone");
    // The object is freed right after ShowModal returns, inside the same task.
    dialog.reset();
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Post([] { PostQuitMessage(7); });
  ASSERT_TRUE(driver.WaitIdle());
  // WM_DESTROY and the detach must both come before ShowModal returns.
  EXPECT_EQ(log, (Lines{"handle:WM_DESTROY", "detached:forgotten", "returned, window gone"}));
  EXPECT_TRUE(gui.Finished()) << "the quit reaches the thread's own loop";
  EXPECT_EQ(gui.ExitCode(), 7);
}

TEST_F(WindowBaseTest, AWindowThatDeletesItselfWhenDetachedStillGivesItsResult) {
  // Allocated with new and never deleted here, since it deletes itself on detach.
  ProbeWindow* dialog = new ProbeWindow(&log, L"SkinUITestPlain");
  dialog->deleteOnDetach = true;
  gui.Call([&] { dialog->Create(nullptr, L"dialog", WS_POPUP, 0, 0, 0, 100, 100); });
  // The handle is copied now because the object is gone after the close.
  const HWND hDialog = dialog->GetHWND();
  std::atomic<int> result{-1};
  gui.Post([&] { result = static_cast<int>(dialog->ShowModal()); });
  ASSERT_TRUE(driver.WaitIdle());
  PostMessageW(hDialog, WM_CLOSE, 5, 0);
  ASSERT_TRUE(driver.WaitIdle());
  // The posted code still comes back although the object was freed inside ShowModal.
  EXPECT_EQ(result.load(), 5);
  EXPECT_EQ(log.back(), "detached:forgotten");
}

// Consumes every key the loop offers to the window's manager.
class KeyEater : public SkinUI::IMessageFilterUI {
 public:
  // Only WM_KEYDOWN is marked handled; every message returns 0.
  LRESULT FilterMessage(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override {
    if (uMsg == WM_KEYDOWN) bHandled = true;
    return 0;
  }
};

TEST_F(WindowBaseTest, TheLoopDispatchesNothingTheManagersConsume) {
  ProbeWindow dialog(&log, L"SkinUITestPlain");
  CWindowManagerUI* manager = nullptr;
  KeyEater eater;
  gui.Call([&] {
    dialog.Create(nullptr, L"dialog", WS_POPUP, 0, 0, 0, 100, 100);
    // Created with new on the GUI thread, bound to the dialog's window, and deleted on the same
    // thread at the end.
    manager = new CWindowManagerUI();
    manager->Init(dialog.GetHWND());
  });
  std::atomic<int> result{-1};
  gui.Post([&] { result = static_cast<int>(dialog.ShowModal()); });
  ASSERT_TRUE(driver.WaitIdle());
  // 'A' is typed before any filter exists, so it reaches the window.
  driver.Tap('A');
  ASSERT_TRUE(driver.WaitIdle());
  // The filter is added on the GUI thread while the modal loop runs; 'B' after it is consumed and
  // never dispatched.
  gui.Call([&] { manager->AddPreMessageFilter(&eater); });
  driver.Tap('B');
  ASSERT_TRUE(driver.WaitIdle());
  PostMessageW(dialog.GetHWND(), WM_CLOSE, 2, 0);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 2);
  Lines keys;
  // Only WM_KEYDOWN lines are counted, since other key messages are not named.
  for (const std::string& line : log) {
    if (line == "handle:WM_KEYDOWN") keys.push_back(line);
  }
  EXPECT_EQ(keys, (Lines{"handle:WM_KEYDOWN"})) << "only the key before the filter came";
  gui.Call([&] { delete manager; });
}

// --- Placement ---

struct CenterCase {
  const char* scenario;
  // When owned is false no owner is created and the owner rectangle is ignored.
  bool owned;
  RECT owner;
  RECT window;
  POINT expected;
};

void PrintTo(const CenterCase& c, std::ostream* os) { *os << c.scenario; }

class Centring : public ::testing::TestWithParam<CenterCase> {};

TEST_P(Centring, OverTheOwnerOrTheWorkAreaAndKeptInsideTheWorkArea) {
  const CenterCase& c = GetParam();
  uitest::EnsureInstance();
  TestDriver driver(TestDriver::TwoMonitors());
  GuiThread gui;
  gui.Call([&] {
    ProbeWindow owner(nullptr, L"SkinUITestPlain"), window(nullptr, L"SkinUITestPlain");
    HWND hOwner = nullptr;
    // Only owned cases create an owner, placed by its rectangle.
    if (c.owned) hOwner = owner.CreateInRect(nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, c.owner);
    window.CreateInRect(hOwner, L"window", WS_POPUP, 0, c.window);
    // Without an owner the window is centred on a work area, and in either case it is kept inside
    // one.
    window.CenterWindow();
    RECT rc = {};
    GetWindowRect(window.GetHWND(), &rc);
    EXPECT_EQ(rc.left, c.expected.x);
    EXPECT_EQ(rc.top, c.expected.y);
    // Only the width is checked to stay the same; the height is not compared.
    EXPECT_EQ(rc.right - rc.left, c.window.right - c.window.left) << "the size stays";
    DestroyWindow(window.GetHWND());
    if (hOwner != nullptr) DestroyWindow(hOwner);
  });
}

// Over its owner: owner centre (300,250) minus half of 200 x 100 gives (200,200). At the right
// edge, centring over the owner would put x at 1610; it is pushed back to 1520 so its 400-wide
// body stays inside the work area.
INSTANTIATE_TEST_SUITE_P(
    Table, Centring,
    ::testing::Values(
        CenterCase{"work area of the primary", false, {}, {10, 10, 410, 310}, {760, 370}},
        CenterCase{"wider than the work area", false, {}, {10, 10, 2010, 310}, {0, 370}},
        CenterCase{"taller than the work area", false, {}, {10, 10, 410, 1110}, {760, 0}},
        CenterCase{"work area of the second monitor", false, {}, {2000, 100, 2400, 400}, {2360, 377}},
        CenterCase{"over its owner", true, {100, 100, 500, 400}, {0, 0, 200, 100}, {200, 200}},
        CenterCase{"owner at the right edge", true, {1700, 0, 1920, 200}, {0, 0, 400, 100}, {1520, 50}},
        CenterCase{"owner under the second monitor's panel", true, {2000, 30, 2200, 60}, {0, 0, 300, 200},
                   {1950, 30}}),
    [](const ::testing::TestParamInfo<CenterCase>& info) { return "Case" + std::to_string(info.index); });

struct ResizeCase {
  const char* scenario;
  int cx;
  int cy;
  SIZE expected;
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.scenario; }

class ResizeClient : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeClient, GivesTheClientAreaTheSizeAndMinusOneKeepsASide) {
  const ResizeCase& c = GetParam();
  uitest::EnsureInstance();
  TestDriver driver;
  GuiThread gui;
  gui.Call([&] {
    ProbeWindow window(nullptr, L"SkinUITestPlain");
    // A WS_POPUP window of 200 x 100 has a client area of the same size, so -1 keeps 200 or 100.
    window.Create(nullptr, L"window", WS_POPUP, 0, 40, 50, 200, 100);
    window.ResizeClient(c.cx, c.cy);
    RECT client = {}, rc = {};
    GetClientRect(window.GetHWND(), &client);
    GetWindowRect(window.GetHWND(), &rc);
    EXPECT_EQ(client.right, c.expected.cx);
    EXPECT_EQ(client.bottom, c.expected.cy);
    // Resizing the client leaves the top-left corner at (40,50).
    EXPECT_EQ(rc.left, 40) << "the window does not move";
    EXPECT_EQ(rc.top, 50);
    DestroyWindow(window.GetHWND());
  });
}

INSTANTIATE_TEST_SUITE_P(Table, ResizeClient,
                         ::testing::Values(ResizeCase{"both", 320, 240, {320, 240}},
                                           ResizeCase{"keep the width", -1, 240, {200, 240}},
                                           ResizeCase{"keep the height", 320, -1, {320, 100}},
                                           ResizeCase{"keep both", -1, -1, {200, 100}}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

struct ShowCase {
  const char* scenario;
  bool show;
  bool takeFocus;
  bool visible;
  bool focused;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.scenario; }

class ShowWindowCommands : public WindowBaseTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowWindowCommands, ShowWithOrWithoutFocusOrHide) {
  const ShowCase& c = GetParam();
  gui.Call([&] {
    ProbeWindow other(nullptr, L"SkinUITestPlain"), window(nullptr, L"SkinUITestPlain");
    other.Create(nullptr, L"other", WS_POPUP | WS_VISIBLE, 0, 500, 0, 100, 100);
    // Another window takes the focus first, so a focus change to the probe can be seen.
    SetFocus(other.GetHWND());
    // Show cases start hidden and the hide case starts visible, so every command changes
    // something.
    window.Create(nullptr, L"window", c.show ? WS_POPUP : WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 100);
    window.ShowWindow(c.show, c.takeFocus);
    EXPECT_EQ(static_cast<bool>(IsWindowVisible(window.GetHWND())), c.visible);
    // The focus moves only when the window is shown with takeFocus set.
    EXPECT_EQ(GetFocus() == window.GetHWND(), c.focused);
    DestroyWindow(window.GetHWND());
    DestroyWindow(other.GetHWND());
  });
}

INSTANTIATE_TEST_SUITE_P(Table, ShowWindowCommands,
                         ::testing::Values(ShowCase{"show and take the focus", true, true, true, true},
                                           ShowCase{"show without focus", true, false, true, false},
                                           ShowCase{"hide", false, true, false, false}),
                         [](const ::testing::TestParamInfo<ShowCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(WindowBaseTest, SetIconSendsTheBigIconThenTheSmallOne) {
  gui.Call([&] {
    ProbeWindow window(&log, L"SkinUITestPlain");
    window.Create(nullptr, L"window", WS_POPUP, 0, 0, 0, 100, 100);
    log.clear();
    // One call sends WM_SETICON twice, the big icon first, both logged through HandleMessage.
    window.SetIcon(101);
    EXPECT_EQ(log, (Lines{"handle:WM_SETICON:big", "handle:WM_SETICON:small"}));
    DestroyWindow(window.GetHWND());
  });
}

}  // namespace
