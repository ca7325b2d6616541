// The window implementation base, built from skins written inline: hit-testing of
// the size box and the caption, the caption's clickable controls, the system
// buttons, the window region, size limits on configured monitors, default keys and
// the failure of a skin that cannot be built.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/process/Process.h"
#include "tests/ui/core/support/WindowTestSupport.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"

namespace {

using platform::backend::MonitorDesc;
using platform::headless::GuiThread;
using platform::headless::TestDriver;
using SkinUI::CControlUI;
using wintest::Lines;
using wintest::SkinWindow;

// A 400x300 window at the screen's origin with a 4-pixel size box, a 30-pixel
// caption, a close button and a title label in the caption.
const wchar_t kFrameSkin[] =
    L"<Window size=\"400,300\" sizebox=\"4,4,4,4\" caption=\"0,0,0,30\">"
    L"<Container>"
    L"<Label name=\"title\" pos=\"10,0,200,30\" float=\"true\"/>"
    L"<Button name=\"closebtn\" pos=\"370,0,400,30\" float=\"true\"/>"
    L"<Button name=\"minbtn\" pos=\"310,0,340,30\" float=\"true\"/>"
    L"<Button name=\"maxbtn\" pos=\"340,0,370,30\" float=\"true\"/>"
    L"<Button name=\"restorebtn\" pos=\"340,0,370,30\" float=\"true\" visible=\"false\"/>"
    L"</Container></Window>";

// Each test gets a headless driver with its monitor layout, a GUI thread that owns every window, a
// log the window writes into, and the window object. `log` is declared before `window` so it is
// destroyed after it, since the window holds a pointer to it.
class WindowImplTest : public ::testing::Test {
 protected:
  // Takes the headless backend's default monitors unless a fixture such as the two-monitor one
  // passes its own layout, which is moved into the driver.
  explicit WindowImplTest(std::vector<MonitorDesc> monitors = platform::headless::HeadlessBackend::DefaultMonitors())
      : driver(std::move(monitors)) {}
  void SetUp() override { uitest::EnsureInstance(); }
  // The window and its object are released on the GUI thread that created them. `IsWindow` skips
  // windows a test has already ended, and a null `window` (as in the self-deleting tests) skips
  // the destroy altogether.
  void TearDown() override {
    gui.Call([this] {
      if (window && IsWindow(window->GetHWND())) DestroyWindow(window->GetHWND());
      window.reset();
    });
  }

  // Creates the window on the GUI thread at (x, y).
  HWND Open(const wchar_t* skin, int x = 0, int y = 0) {
    // Stays null when `Create` fails, so callers can assert on it; the move is skipped in that
    // case.
    HWND hwnd = nullptr;
    gui.Call([&] {
      window.reset(new SkinWindow(skin, &log));
      hwnd = window->Create(nullptr, L"window", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
      // `SWP_NOSIZE` keeps the size the skin gave the window during creation and only moves it to
      // (x, y).
      if (hwnd != nullptr) SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    // `EXPECT` rather than `ASSERT`, since gtest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(driver.WaitIdle());
    return hwnd;
  }
  // Sends `WM_NCHITTEST` directly; its coordinates are screen coordinates, which match window
  // coordinates only because most tests open the window at the origin.
  UINT HitTest(HWND hwnd, int x, int y) {
    return static_cast<UINT>(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)));
  }
  // Reads the control on the GUI thread; the named control must exist in the skin, as
  // `FindControl`'s result is used unchecked.
  bool Visible(LPCTSTR name) {
    bool visible = false;
    gui.Call([&] { visible = window->Manager().FindControl(name)->IsVisible(); });
    return visible;
  }

  TestDriver driver;
  GuiThread gui;
  Lines log;
  std::unique_ptr<SkinWindow> window;
};

// `Create` is given a zero size, so the 400x300 here can only come from the skin.
TEST_F(WindowImplTest, BuildsItsSkinOnCreationWithoutCaptionAndSizedByIt) {
  const HWND hwnd = Open(kFrameSkin, 50, 60);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(window->skinBuilt, 1);
  RECT rc = {};
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.right - rc.left, 400) << "the skin's size, set while WM_CREATE ran and before the root";
  EXPECT_EQ(rc.bottom - rc.top, 300);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  EXPECT_EQ(GetClassLongW(hwnd, GCL_STYLE) & CS_DBLCLKS, static_cast<DWORD>(CS_DBLCLKS));
}

// One hit-test row: a scenario name for the test output, whether to maximise first, the point
// sent, and the expected hit code.
struct HitCase {
  const char* scenario;
  bool maximised;
  POINT at;
  UINT expected;
};

// Lets gtest print a failing case by its scenario instead of the struct's bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.scenario; }

class HitTesting : public WindowImplTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTesting, SizeBoxBandsThenTheCaptionThenTheClient) {
  const HitCase& c = GetParam();
  const HWND hwnd = Open(kFrameSkin);
  // Maximising must happen before the hit test, because the maximised rows expect the size box to
  // stop counting.
  if (c.maximised) {
    gui.Call([&] { ShowWindow(hwnd, SW_MAXIMIZE); });
    ASSERT_TRUE(driver.WaitIdle());
  }
  EXPECT_EQ(HitTest(hwnd, c.at.x, c.at.y), c.expected);
}

// With a 4-pixel size box on a 400-pixel width, the left band is x 0 to 3 and the right band x 396
// to 399, so x=4 and x=396 are client. At the top, y=4 leaves the band but is still under the
// 30-pixel caption, while y=30 is just below it. The close button spans x 370 to 400, so (380, 15)
// stays client. Cases are named by index because scenario strings contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, HitTesting,
    ::testing::Values(HitCase{"top-left corner", false, {2, 2}, HTTOPLEFT},
                      HitCase{"top band", false, {200, 2}, HTTOP},
                      HitCase{"top-right corner", false, {398, 2}, HTTOPRIGHT},
                      HitCase{"left band", false, {2, 100}, HTLEFT},
                      HitCase{"right band", false, {398, 100}, HTRIGHT},
                      HitCase{"bottom-left corner", false, {2, 298}, HTBOTTOMLEFT},
                      HitCase{"bottom band", false, {200, 298}, HTBOTTOM},
                      HitCase{"bottom-right corner", false, {398, 298}, HTBOTTOMRIGHT},
                      HitCase{"the left band's inner edge is not in it", false, {4, 100}, HTCLIENT},
                      HitCase{"the right band's inner edge is not in it", false, {396, 100}, HTCLIENT},
                      HitCase{"the top band's inner edge is caption", false, {200, 4}, HTCAPTION},
                      HitCase{"over the title label", false, {50, 15}, HTCAPTION},
                      HitCase{"over the close button", false, {380, 15}, HTCLIENT},
                      HitCase{"below the caption", false, {200, 30}, HTCLIENT},
                      HitCase{"maximised: the corner falls to the caption", true, {2, 2}, HTCAPTION},
                      HitCase{"maximised: the left band falls to the client", true, {2, 100}, HTCLIENT}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return "Case" + std::to_string(info.index); });

struct CaptionCase {
  const char* element;
  UINT expected;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.element; }

class CaptionControls : public WindowImplTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionControls, StayClickableOrDragTheWindow) {
  const CaptionCase& c = GetParam();
  // Builds a skin around one element named by the case, floated at x 100 to 200 across the
  // caption, so the probe at (150, 15) lands on it.
  std::wstring skin = L"<Window size=\"400,300\" caption=\"0,0,0,30\"><Container><";
  skin += std::wstring(c.element, c.element + strlen(c.element));
  skin += L" name=\"x\" pos=\"100,0,200,30\" float=\"true\"/></Container></Window>";
  const HWND hwnd = Open(skin.c_str());
  EXPECT_EQ(HitTest(hwnd, 150, 15), c.expected);
}

// Only the label lets a press drag the window; every other listed control answers client so it can
// still be clicked.
INSTANTIATE_TEST_SUITE_P(Table, CaptionControls,
                         ::testing::Values(CaptionCase{"Button", HTCLIENT}, CaptionCase{"Option", HTCLIENT},
                                           CaptionCase{"Text", HTCLIENT}, CaptionCase{"Slider", HTCLIENT},
                                           CaptionCase{"LowerButton", HTCLIENT}, CaptionCase{"Label", HTCAPTION}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           // Element names are valid test names as they stand, unlike the scenario
                           // strings elsewhere.
                           return std::string(info.param.element);
                         });

// `ShowModal` blocks the GUI thread until its loop ends, so it is posted rather than called. The
// atomic carries its result back to the test thread. (380, 15) lies inside "closebtn" at x 370 to
// 400.
TEST_F(WindowImplTest, TheCloseButtonEndsTheModalLoopWithOne) {
  const HWND hwnd = Open(kFrameSkin);
  std::atomic<int> result{-1};
  gui.Post([&] { result = static_cast<int>(window->ShowModal()); });
  ASSERT_TRUE(driver.WaitIdle());
  driver.Click(380, 15);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 1);
  EXPECT_FALSE(IsWindow(hwnd));
  // The object survives its window, and its handle must be cleared once the window is gone.
  gui.Call([&] { EXPECT_EQ(window->GetHWND(), nullptr) << "the object outlives its window"; });
}

// A posted `SC_CLOSE` ends the modal loop with 0, unlike the close button's 1.
TEST_F(WindowImplTest, TheSystemCloseCommandClosesLikeASentClose) {
  const HWND hwnd = Open(kFrameSkin);
  std::atomic<int> result{-1};
  gui.Post([&] { result = static_cast<int>(window->ShowModal()); });
  ASSERT_TRUE(driver.WaitIdle());
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 0);
}

// "maxbtn" and "restorebtn" share x 340 to 370, so the second click at x=350 lands on whichever is
// visible after the swap. "minbtn" spans x 310 to 340, taking the click at x=320.
TEST_F(WindowImplTest, MaximiseAndRestoreButtonsSwapAndMinimiseIconises) {
  const HWND hwnd = Open(kFrameSkin);
  driver.Click(350, 15);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_FALSE(Visible(L"maxbtn"));
  EXPECT_TRUE(Visible(L"restorebtn"));
  driver.Click(350, 15);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(IsZoomed(hwnd));
  EXPECT_TRUE(Visible(L"maxbtn"));
  EXPECT_FALSE(Visible(L"restorebtn"));
  driver.Click(320, 15);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(IsIconic(hwnd));
}

// With no "restorebtn" in the skin, maximising still works and "maxbtn" is left visible.
TEST_F(WindowImplTest, WithoutItsPartnerAMaximiseButtonStaysAsItIs) {
  const HWND hwnd = Open(
      L"<Window size=\"400,300\"><Container><Button name=\"maxbtn\" pos=\"340,0,370,30\" float=\"true\"/>"
      L"</Container></Window>");
  driver.Click(350, 15);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_TRUE(Visible(L"maxbtn"));
}

// One region row: scenario name, skin, probe point, and whether the point must lie inside the
// window region.
struct RegionCase {
  const char* scenario;
  const wchar_t* skin;
  POINT at;
  bool inside;
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.scenario; }

class WindowRegion : public WindowImplTest, public ::testing::WithParamInterface<RegionCase> {};

// Resizing to 300x200 after creation checks that the region is rebuilt for the new size, not kept
// from the skin's 400x300.
TEST_P(WindowRegion, FollowsEverySizeWithTheSkinsCorners) {
  const RegionCase& c = GetParam();
  const HWND hwnd = Open(c.skin);
  // Resized on the GUI thread that owns the window; the region is then read from the test thread.
  gui.Call([&] { SetWindowPos(hwnd, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // `GetWindowRgn` returns `ERROR` for a window without a region, so even the square skin must set
  // one.
  ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
  EXPECT_EQ(PtInRegion(region, c.at.x, c.at.y) != FALSE, c.inside);
  DeleteObject(region);
}

const wchar_t kRounded[] = L"<Window size=\"400,300\" roundcorner=\"20,20\"><Container/></Window>";
const wchar_t kSquare[] = L"<Window size=\"400,300\"><Container/></Window>";

// After the resize the window is 300x200, so (299, 199) is its last pixel. (298, 198) lies within
// the 20x20 rounding of that corner, and (150, 0) sits midway along the top edge, clear of both
// corners.
INSTANTIATE_TEST_SUITE_P(Table, WindowRegion,
                         ::testing::Values(RegionCase{"rounded: the corner is cut", kRounded, {1, 1}, false},
                                           RegionCase{"rounded: the far corner is cut", kRounded, {298, 198}, false},
                                           RegionCase{"rounded: the middle stays", kRounded, {150, 100}, true},
                                           RegionCase{"rounded: an edge's middle stays", kRounded, {150, 0}, true},
                                           RegionCase{"square: the corner stays", kSquare, {0, 0}, true},
                                           RegionCase{"square: the far corner stays", kSquare, {299, 199}, true}),
                         [](const ::testing::TestParamInfo<RegionCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// The skin draws its own frame, so the non-client messages are answered here instead of by the
// default window procedure.
TEST_F(WindowImplTest, NonClientMessagesAreAnsweredByTheWindowItself) {
  const HWND hwnd = Open(kFrameSkin);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCPAINT, 1, 0), 0);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0), TRUE) << "deactivation proceeds";
  EXPECT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0), FALSE);
}

// The control is focused while the modal loop runs. Each key is expected to reach the window's
// default-key handling first, logging "default key 13 -> 0" for Enter and "default key 27 -> 1"
// for Escape, and then the focused control's keydown.
TEST_F(WindowImplTest, EnterAndEscapeReachTheDefaultKeyAndGoOnToTheFocusedControl) {
  const HWND hwnd = Open(
      L"<Window size=\"400,300\"><Container><Button name=\"ok\" pos=\"10,10,100,40\" float=\"true\"/>"
      L"</Container></Window>");
  std::atomic<int> result{-1};
  gui.Post([&] { result = static_cast<int>(window->ShowModal()); });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] { window->Manager().FindControl(L"ok")->SetFocus(); });
  // Clears creation and focus lines so only the two key presses are compared.
  log.clear();
  driver.Tap(VK_RETURN);
  driver.Tap(VK_ESCAPE);
  ASSERT_TRUE(driver.WaitIdle());
  Lines seen;
  // Keeps only the default-key and keydown lines, dropping any others the key presses log.
  for (const std::string& line : log) {
    if (line.find("keydown") != std::string::npos || line.find("default") != std::string::npos) seen.push_back(line);
  }
  EXPECT_EQ(seen, (Lines{"default key 13 -> 0", "ok:keydown(13)", "default key 27 -> 1", "ok:keydown(27)"}));
  EXPECT_TRUE(IsWindow(hwnd)) << "Escape closes nothing by itself";
  // Ends the posted modal loop so `ShowModal` returns before tear-down.
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(driver.WaitIdle());
}

// --- Windows that end while their own messages run ---

// A window that deletes itself with its last message, as a program's windows do,
// and destroys itself when its "destroybtn" is clicked.
class SelfDeletingWindow : public SkinWindow {
 public:
  // Both pointers refer to the fixture's counters, which outlive this object.
  SelfDeletingWindow(const wchar_t* skin, Lines* log, std::atomic<int>* moveLoops, std::atomic<bool>* deleted)
      : SkinWindow(skin, log), moveLoops_(moveLoops), deleted_(deleted) {}
  ~SelfDeletingWindow() override { *deleted_ = true; }
  // After `DestroyWindow` the object may already be deleted through `OnDetached`, so it returns
  // without touching any member or calling the base.
  void Notify(SkinUI::UINotifyRecord& msg) override {
    if (msg.sType == L"click" && msg.pSender != nullptr && msg.pSender->GetName() == L"destroybtn") {
      DestroyWindow(GetHWND());
      return;
    }
    SkinWindow::Notify(msg);
  }

 protected:
  // Counts entries into the move loop so a test can check that a caption press started one.
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == WM_ENTERSIZEMOVE) ++*moveLoops_;
    return SkinWindow::HandleMessage(uMsg, wParam, lParam);
  }
  // The base runs first; `delete this` is the last statement, so nothing reads the object
  // afterwards.
  void OnDetached(HWND hWnd) override {
    SkinWindow::OnDetached(hWnd);
    delete this;
  }

 private:
  std::atomic<int>* moveLoops_;
  std::atomic<bool>* deleted_;
};

// Nothing touches the window object once a call that can end the window returns:
// under the address sanitizer these fail on the first read of a deleted object.
class WindowEndingInItsOwnMessages : public WindowImplTest {
 protected:
  // The window owns its object and frees it itself. The fixture's `window` stays null, so
  // `TearDown` has nothing to destroy.
  HWND OpenSelfDeleting(const wchar_t* skin) {
    HWND hwnd = nullptr;
    gui.Call([&] {
      auto* window = new SelfDeletingWindow(skin, &log, &moveLoops, &deleted);
      hwnd = window->Create(nullptr, L"window", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
    });
    EXPECT_TRUE(driver.WaitIdle());
    return hwnd;
  }

  std::atomic<int> moveLoops{0};
  std::atomic<bool> deleted{false};
};

// (250, 15) is in the caption, past the title label's x 10 to 200 and before "minbtn" at x 310, so
// the press starts a caption drag.
TEST_F(WindowEndingInItsOwnMessages, ClosedDuringItsCaptionDrag) {
  const HWND hwnd = OpenSelfDeleting(kFrameSkin);
  ASSERT_NE(hwnd, nullptr);
  driver.MoveMouse(250, 15);
  driver.Press();
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(moveLoops.load(), 1) << "the press on the caption runs the move loop";
  // Runs inside the move loop, as a test's tear-down or another thread's close would.
  gui.Call([&] { DestroyWindow(hwnd); });
  // The release arrives after the object is gone, and the move loop must end without reading it.
  driver.MoveMouse(260, 25);
  driver.Release();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(deleted.load());
}

// (50, 25) lies inside "destroybtn", which spans x 10 to 100 and y 10 to 40, so the click runs the
// handler that destroys the window.
TEST_F(WindowEndingInItsOwnMessages, DestroyedByAClickHandler) {
  const HWND hwnd = OpenSelfDeleting(
      L"<Window size=\"400,300\"><Container><Button name=\"destroybtn\" pos=\"10,10,100,40\" float=\"true\"/>"
      L"</Container></Window>");
  ASSERT_NE(hwnd, nullptr);
  driver.Click(50, 25);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(deleted.load());
}

// --- Monitors ---

class WindowImplOnTwoMonitors : public WindowImplTest {
 protected:
  // Places the window's monitors side by side.
  WindowImplOnTwoMonitors() : WindowImplTest(TestDriver::TwoMonitors()) {}
};

// Opened at x=2000, the window is on the second monitor, whose work area the next test shows as
// 1920 to 3200 by 30 to 1024, that is 1280x994. The skin's maximum width of 800 is below 1280 and
// wins, while its maximum height of 0 leaves the work area's 994.
TEST_F(WindowImplOnTwoMonitors, SizeLimitsComeFromTheWorkAreaThenTheSkin) {
  const HWND hwnd = Open(L"<Window size=\"400,300\" mininfo=\"200,100\" maxinfo=\"800,0\"><Container/></Window>", 2000,
                         100);
  MINMAXINFO mmi = {};
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMaxPosition.x, 0) << "relative to the monitor";
  EXPECT_EQ(mmi.ptMaxPosition.y, 30);
  EXPECT_EQ(mmi.ptMaxTrackSize.x, 800) << "the skin's maximum width wins";
  EXPECT_EQ(mmi.ptMaxTrackSize.y, 994) << "the work area's height";
  EXPECT_EQ(mmi.ptMinTrackSize.x, 200);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 100);
}

// Despite the 100x100 size request, a maximised window must keep filling the second monitor's work
// area.
TEST_F(WindowImplOnTwoMonitors, AFrameChangeWhileMaximisedOnTheSecondMonitorKeepsItsWorkArea) {
  const HWND hwnd = Open(kFrameSkin, 2000, 100);
  gui.Call([&] {
    ShowWindow(hwnd, SW_MAXIMIZE);
    SetWindowPos(hwnd, nullptr, 0, 0, 100, 100, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  RECT rc = {};
  GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc, (RECT{1920, 30, 3200, 1024}));
}

// --- A skin that cannot be built ---

TEST_F(WindowImplTest, ASkinThatCannotBeBuiltSaysSoAndEndsTheProcessWithOne) {
  std::atomic<int> exitCode{-1};
  // Replaces the process exit with a hook that records the code; the hook is cleared at the end of
  // the test.
  platform::SetExitProcessHook([&exitCode](UINT code) { exitCode = static_cast<int>(code); });
  // Starts as true so that a final false proves `Create` returned null.
  std::atomic<bool> created{true};
  // Posted, because the message box blocks the GUI thread inside `Create` until it is answered.
  gui.Post([&] {
    window.reset(new SkinWindow(L"no-such-skin.xml", &log));
    created = window->Create(nullptr, L"window", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0) != nullptr;
  });
  // The box comes from inside the window's creation, which a slow machine may not reach
  // before the thread first looks idle.
  ASSERT_TRUE(driver.WaitFor([&] { return !driver.MessageBoxes().empty(); }));
  const auto boxes = driver.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"加载资源文件失败");
  EXPECT_EQ(boxes[0].caption, L"SkinUI");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(GetWindow(boxes[0].hwnd, GW_OWNER), nullptr) << "no owner";
  // The process must not end while the box is still open.
  EXPECT_EQ(exitCode.load(), -1) << "not before the box is answered";
  // Answering lets creation go on to the exit hook with code 1, after which `Create` returns null.
  ASSERT_TRUE(driver.AnswerMessageBox(IDOK));
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(exitCode.load(), 1);
  EXPECT_FALSE(created.load()) << "no window without its skin";
  // Cleared so later tests reach the normal exit path.
  platform::SetExitProcessHook(nullptr);
}

}  // namespace
