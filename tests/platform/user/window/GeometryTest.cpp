// Positions, z-order, show commands, maximising on monitors, system commands.
#include <gtest/gtest.h>

#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/TracedTest.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::headless::TestDriver;
using test::TraceWindow;
using test::WindowSpec;
typedef std::vector<std::string> Lines;

// Maximises into the work area of the window's monitor, as the program's windows do.
std::optional<LRESULT> WorkAreaMaximise(HWND h, UINT m, WPARAM, LPARAM lp) {
  // Only WM_GETMINMAXINFO is answered here; for every other message this returns nullopt and
  // leaves the message unhandled.
  if (m != WM_GETMINMAXINFO) return std::nullopt;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &info);
  auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
  // ptMaxPosition is relative to the monitor's origin, hence the subtraction. On the second
  // monitor of TwoMonitors the work area is 1920,30 to 3200,1024, which gives the position 0,30
  // and a track size of 1280x994.
  mmi->ptMaxPosition = POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
  mmi->ptMaxTrackSize = POINT{info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top};
  return 0;
}

class Maximise : public test::TracedTest {
 protected:
  // Two monitors, so a window placed past x 1920 lies on the second one.
  Maximise() : TracedTest(TestDriver::TwoMonitors()) {}
};

// The window at 2000..2600 lies on the second monitor, so maximising fills that monitor's work
// area (1920,30 to 3200,1024, a client of 1280x994), and restoring returns it to 600x400 at its
// old place. Clearing the trace after creation drops the WM_SIZE sent while creating, so only the
// two size lines remain; an empty message set keeps just the lines the hook added.
TEST_F(Maximise, IntoTheWorkAreaOfASecondMonitorAndBack) {
  HWND w = nullptr;
  std::vector<std::string> sizes;
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, {2000, 100, 2600, 500}};
    spec.hook = [this](HWND h, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
      // wp is the size kind: 2 is SIZE_MAXIMIZED, 0 SIZE_RESTORED.
      if (m == WM_SIZE) trace.Add("size " + std::to_string(wp) + " " + std::to_string(LOWORD(lp)) + "x" +
                                  std::to_string(HIWORD(lp)));
      return WorkAreaMaximise(h, m, wp, lp);
    };
    w = TraceWindow::Create(trace, spec);
    trace.Clear();
    SendMessageW(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(w)) << "the state has changed when the call returns";
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_MAXIMIZE);
  });
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 1920);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 3200);
  EXPECT_EQ(r.bottom, 1024);
  gui.Call([&] {
    SendMessageW(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(w));
  });
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 2000);
  EXPECT_EQ(r.right, 2600);
  EXPECT_EQ(trace.Take(std::set<UINT>{}), (Lines{"size 2 1280x994", "size 0 600x400"}));
}

struct ShowCase {
  const char* scenario;
  int command;
  bool visible;
  bool iconic;
  bool zoomed;
  bool active;
  // 99 matches no SIZE_ kind, so it marks that no WM_SIZE came.
  UINT sizeKind;  // the last WM_SIZE kind, or 99 for none
};

class ShowCommands : public test::TracedCaseTest<ShowCase> {};

// lastSize is reset after creation so a WM_SIZE sent while creating is not counted; only
// ShowWindow's own size messages decide sizeKind. The plain show commands send none; SW_SHOWNA and
// SW_SHOWNOACTIVATE show without activating, and SW_MINIMIZE leaves the window visible but iconic
// and inactive.
TEST_P(ShowCommands, SetTheStateSynchronously) {
  const ShowCase& c = GetParam();
  UINT lastSize = 99;
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP, 0, {10, 10, 210, 110}};
    spec.hook = [&lastSize](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_SIZE) lastSize = UINT(wp);
      return std::nullopt;
    };
    HWND w = TraceWindow::Create(trace, spec);
    lastSize = 99;
    ShowWindow(w, c.command);
    EXPECT_EQ(bool(IsWindowVisible(w)), c.visible);
    EXPECT_EQ(bool(IsIconic(w)), c.iconic);
    EXPECT_EQ(bool(IsZoomed(w)), c.zoomed);
    EXPECT_EQ(GetActiveWindow() == w, c.active);
  });
  EXPECT_EQ(lastSize, c.sizeKind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowCommands,
    ::testing::Values(ShowCase{"SW_HIDE on a hidden window", SW_HIDE, false, false, false, false, 99},
                      ShowCase{"SW_SHOWNORMAL", SW_SHOWNORMAL, true, false, false, true, 99},
                      ShowCase{"SW_SHOW", SW_SHOW, true, false, false, true, 99},
                      ShowCase{"SW_SHOWNA", SW_SHOWNA, true, false, false, false, 99},
                      ShowCase{"SW_SHOWNOACTIVATE", SW_SHOWNOACTIVATE, true, false, false, false, 99},
                      ShowCase{"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED, true, false, true, true, SIZE_MAXIMIZED},
                      ShowCase{"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE, true, true, false, false, SIZE_MINIMIZED},
                      ShowCase{"SW_MINIMIZE", SW_MINIMIZE, true, true, false, false, SIZE_MINIMIZED}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return "Case" + std::to_string(info.index); });

// Minimising sends kind 1 (SIZE_MINIMIZED) with width 0, and SW_RESTORE sends kind 0 with the
// window's width of 200 (210 minus 10), both before the calls return.
TEST_F(ShowCommands, RestoringAMinimisedWindowSendsSizeRestored) {
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {10, 10, 210, 110}};
    spec.hook = [this](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_SIZE) trace.Add("size " + std::to_string(wp) + " " + std::to_string(LOWORD(lp)));
      return std::nullopt;
    };
    HWND w = TraceWindow::Create(trace, spec);
    trace.Clear();
    SendMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
  });
  EXPECT_EQ(trace.Take(std::set<UINT>{}), (Lines{"size 1 0", "size 0 200"}));
}

// Named apart from the call they test, which a fixture of that name would hide.
using WindowPositions = test::TracedTest;

// The hook fixes cx at 150 during WM_WINDOWPOSCHANGING, so a request for 400x300 ends with a
// client of 150x300; the plain popup's client area matches its window size here. WM_MOVE and
// WM_SIZE follow WM_WINDOWPOSCHANGED, in that order.
TEST_F(WindowPositions, ChangingHandlerAdjustsTheValuesAndChangedSendsMoveThenSize) {
  HWND w = nullptr;
  gui.Call([&] {
    WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100}};
    spec.hook = [](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->cx = 150;  // a fixed width
      return std::nullopt;
    };
    w = TraceWindow::Create(trace, spec);
    trace.Clear();
    SetWindowPos(w, nullptr, 5, 6, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  });
  EXPECT_EQ(trace.Take({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (Lines{"w:WM_WINDOWPOSCHANGING", "w:WM_NCCALCSIZE", "w:WM_WINDOWPOSCHANGED", "w:WM_MOVE", "w:WM_SIZE"}));
  RECT r;
  GetClientRect(w, &r);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(r.bottom, 300);
}

// The expected order runs front to back: toast stays first as the only topmost window though host
// was raised last, shadow stays above the host that owns it, and other, created after host, ends
// below it once host is raised to HWND_TOP.
TEST_F(WindowPositions, TopmostBandAndOwnedWindowsAboveTheirOwner) {
  HWND host = nullptr, shadow = nullptr, other = nullptr, toast = nullptr;
  gui.Call([&] {
    host = TraceWindow::Create(trace, WindowSpec{"host", WS_POPUP | WS_VISIBLE});
    shadow = TraceWindow::Create(trace, WindowSpec{"shadow", WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10}, host});
    toast = TraceWindow::Create(trace, WindowSpec{"toast", WS_POPUP | WS_VISIBLE});
    SetWindowPos(toast, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    other = TraceWindow::Create(trace, WindowSpec{"other", WS_POPUP | WS_VISIBLE});
    SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  // Waits until every change has reached the backend before reading its stacking order.
  ASSERT_TRUE(driver.WaitIdle());
  const std::vector<HWND> order = driver.Backend().StackingOrder();
  EXPECT_EQ(order, (std::vector<HWND>{toast, shadow, host, other}));
  EXPECT_TRUE(GetWindowLongW(toast, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// A window opened from a topmost one (the alarm's camera dialog) comes above it; a window
// leaving the band takes the windows it owns along, so those the main frame opened while
// it was topmost (it is, while it is built) do not stay above everything afterwards.
TEST_F(WindowPositions, OwnedWindowsEnterAndLeaveTheTopmostBandWithTheirOwner) {
  HWND frame = nullptr, shade = nullptr, alarm = nullptr, camera = nullptr, other = nullptr;
  // Checks that the style bit and the backend's record of the surface agree, and returns the style
  // bit.
  const auto topmost = [this](HWND hwnd) {
    const bool style = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    const auto surface = driver.Backend().Surface(hwnd);
    EXPECT_TRUE(surface.has_value());
    EXPECT_EQ(surface && surface->topmost, style) << "the backend is told";
    return style;
  };
  // shade is created while frame is topmost, then frame leaves the band; camera is created owned
  // by alarm while alarm is topmost; frame is finally raised to the top of the ordinary band,
  // below camera and alarm.
  gui.Call([&] {
    frame = TraceWindow::Create(trace, WindowSpec{"frame", WS_POPUP | WS_VISIBLE});
    SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    shade = TraceWindow::Create(trace, WindowSpec{"shade", WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10}, frame});
    SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    other = TraceWindow::Create(trace, WindowSpec{"other", WS_POPUP | WS_VISIBLE});
    alarm = TraceWindow::Create(trace, WindowSpec{"alarm", WS_POPUP | WS_VISIBLE});
    SetWindowPos(alarm, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    camera = TraceWindow::Create(trace, WindowSpec{"camera", WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10}, alarm});
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(driver.Backend().StackingOrder(), (std::vector<HWND>{camera, alarm, shade, frame, other}));
  EXPECT_FALSE(topmost(shade)) << "the shade left the band with the frame";
  EXPECT_TRUE(topmost(camera)) << "the camera dialog is in the band of the alarm it was opened from";
  // alarm leaves the band and camera goes with it, but the stacking order stays as it was.
  gui.Call([&] { SetWindowPos(alarm, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(topmost(camera));
  EXPECT_EQ(driver.Backend().StackingOrder(), (std::vector<HWND>{camera, alarm, shade, frame, other}));
  // Re-entering the band takes shade along, and both move above camera and alarm.
  gui.Call([&] { SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(topmost(shade)) << "the shade enters the band with the frame";
  EXPECT_EQ(driver.Backend().StackingOrder(), (std::vector<HWND>{shade, frame, camera, alarm, other}));
}

// The primary monitor is 1920 wide at the origin and the second contains 2000,500. A point left of
// both gives null with MONITOR_DEFAULTTONULL, 5000,10 is nearest the second, and a null window
// falls back to the primary. Only the primary has MONITORINFOF_PRIMARY set, and SPI_GETWORKAREA
// gives the primary's work area.
TEST(Monitors, LookupsByPointWindowAndWorkArea) {
  TestDriver driver(TestDriver::TwoMonitors());
  HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  HMONITOR second = MonitorFromPoint(POINT{2000, 500}, MONITOR_DEFAULTTONULL);
  EXPECT_NE(primary, second);
  EXPECT_EQ(MonitorFromPoint(POINT{-500, 10}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONEAREST), second);
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST), primary);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoW(second, &info));
  EXPECT_EQ(info.rcWork.top, 30);
  EXPECT_EQ(info.dwFlags, 0u);
  ASSERT_TRUE(GetMonitorInfoW(primary, &info));
  EXPECT_EQ(info.dwFlags, DWORD(MONITORINFOF_PRIMARY));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.bottom, 1040);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
}

}  // namespace
