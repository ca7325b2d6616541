// What a window sends to the X server: only the parts of its picture that changed,
// through MIT-SHM where the server shares memory and through plain requests where it
// does not (PLATFORM_X11_SHM=0 stands for a server that refuses the segment), and
// nothing at all for a repaint that changed nothing; a segment is new memory wherever
// the kernel puts it.
#include <gtest/gtest.h>

#include <pthread.h>
#include <stdlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/x11/PresentSlot.h"
#include "platform/backend/x11/X11Backend.h"
#include "testing/driver/GuiThread.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/x11/SmokeWindow.h"

namespace {

using platform::headless::GuiThread;
using platform::x11::PresentSlot;
using platform::x11::X11Backend;
using x11test::SmokeSpec;
using x11test::SmokeWindow;
using x11test::TestDisplay;

const uint32_t kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;
const RECT kWindow{120, 90, 120 + 320, 90 + 200};

// Blue, with a mark of the colour the test gives; repainted at each tick of timer 1.
struct MarkedWindow {
  std::atomic<COLORREF> mark{RGB(0, 0, 255)};
  RECT markRect{};
  std::atomic<int> ticks{0};

  x11test::Hook Hook() {
    return [this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_TIMER) {
        ticks.fetch_add(1);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return 0;
      }
      if (message == WM_ERASEBKGND) return 1;
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(hdc, &client, blue);
      DeleteObject(blue);
      HBRUSH brush = CreateSolidBrush(mark.load());
      FillRect(hdc, &markRect, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    };
  }
};

// The server's road for the windows made while it lives.
class SharedMemoryRoad {
 public:
  explicit SharedMemoryRoad(bool shared) {
    const char* before = getenv("PLATFORM_X11_SHM");
    had_ = before != nullptr;
    if (had_) before_ = before;
    if (shared) {
      unsetenv("PLATFORM_X11_SHM");
    } else {
      setenv("PLATFORM_X11_SHM", "0", 1);
    }
  }
  ~SharedMemoryRoad() {
    if (had_) {
      setenv("PLATFORM_X11_SHM", before_.c_str(), 1);
    } else {
      unsetenv("PLATFORM_X11_SHM");
    }
  }

 private:
  bool had_ = false;
  std::string before_;
};

class Present : public ::testing::TestWithParam<bool> {};

uint64_t TilesOver(const RECT& r) {
  const auto down = [](LONG v, int step) { return v / step * step; };
  const auto up = [](LONG v, int step) { return (v + step - 1) / step * step; };
  return uint64_t(up(r.right, PresentSlot::kTileWidth) - down(r.left, PresentSlot::kTileWidth)) *
         uint64_t(up(r.bottom, PresentSlot::kTileHeight) - down(r.top, PresentSlot::kTileHeight));
}

// The marked window at `rect`, shown without the activation and painted once.
HWND ShowMarked(GuiThread& gui, MarkedWindow& painted, const RECT& rect = kWindow) {
  HWND window = nullptr;
  gui.Call([&] {
    SmokeSpec spec;
    spec.rect = rect;
    spec.hook = painted.Hook();
    window = SmokeWindow::Create(spec);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
  });
  return window;
}

TEST_P(Present, APartialRepaintSendsItsTilesAndTheScreenShowsIt) {
  const bool shared = GetParam();
  SharedMemoryRoad road(shared);
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  MarkedWindow painted;
  painted.markRect = RECT{150, 70, 190, 110};
  GuiThread gui;
  const HWND window = ShowMarked(gui, painted);
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display.WaitForPixel(kWindow.left + 170, kWindow.top + 90, kBlue));

  const X11Backend::PresentCounts before = X11Backend::Presented(window);
  painted.mark = RGB(255, 0, 0);
  gui.Call([&] {
    InvalidateRect(window, &painted.markRect, FALSE);
    UpdateWindow(window);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(kWindow.left + 150, kWindow.top + 70, kRed)) << "the mark's corner";
  EXPECT_TRUE(display.WaitForPixel(kWindow.left + 189, kWindow.top + 109, kRed)) << "the mark's far corner";
  EXPECT_EQ(display.ScreenPixel(kWindow.left + 149, kWindow.top + 90), kBlue) << "beside the mark";
  EXPECT_EQ(display.ScreenPixel(kWindow.left + 170, kWindow.top + 110), kBlue) << "below the mark";
  EXPECT_EQ(display.ScreenPixel(kWindow.left + 5, kWindow.top + 5), kBlue) << "far from the mark";
  const X11Backend::PresentCounts after = X11Backend::Presented(window);
  EXPECT_GT(after.puts, before.puts);
  EXPECT_LE(after.pixels - before.pixels, TilesOver(painted.markRect)) << "only the tiles the mark touches";
  EXPECT_EQ(after.sharedPuts > before.sharedPuts, shared) << "the road the test asked for";
  display.SaveScreen(shared ? "present-partial-shm" : "present-partial-plain");
}

// A repaint that draws the same picture (as a page's tick with nothing new did) sends
// nothing to the server; the next real change is sent again.
TEST_P(Present, RepaintsThatChangeNothingSendNothing) {
  SharedMemoryRoad road(GetParam());
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  MarkedWindow painted;
  painted.markRect = RECT{10, 10, 30, 30};
  painted.mark = RGB(0, 255, 0);
  GuiThread gui;
  const HWND window = ShowMarked(gui, painted);
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display.WaitForPixel(kWindow.left + 20, kWindow.top + 20, kGreen));

  const X11Backend::PresentCounts before = X11Backend::Presented(window);
  gui.Call([&] { SetTimer(window, 1, 10, nullptr); });
  ASSERT_TRUE(TestDisplay::WaitUntil([&] { return painted.ticks.load() >= 10; }));
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_EQ(X11Backend::Presented(window).puts, before.puts) << painted.ticks.load() << " whole repaints, all the same";

  painted.mark = RGB(255, 0, 0);
  EXPECT_TRUE(display.WaitForPixel(kWindow.left + 20, kWindow.top + 20, kRed)) << "the next tick's change shows";
  gui.Call([&] { KillTimer(window, 1); });
  EXPECT_GT(X11Backend::Presented(window).puts, before.puts);
}

// The stacks of the threads below, and a window wider than one of them with its guard
// page: its segment covers the top of every such stack whose range it lies in.
constexpr size_t kStackSize = size_t(8) << 20;
constexpr RECT kWiderThanAStack{0, 0, 2100, 1000};
static_assert(size_t(kWiderThanAStack.right) * size_t(kWiderThanAStack.bottom) * 4 > kStackSize + 4096,
              "the window's pixels outgrow a stack");

void* DoNothing(void*) { return nullptr; }

// Threads that ended unseen: started and joined by a thread of its own that tells the
// test only through a relaxed flag, so nothing of theirs comes before what the window's
// threads do next. More of them end than the C library keeps stacks for, and it unmaps
// the rest itself, where the kernel places the next large mappings; the thread checker
// forgets a finished thread's stack in whole pages of its own, so it still holds a
// record of each stack's top (where the thread-local block begins).
class UnseenEndedThreads {
 public:
  explicit UnseenEndedThreads(int count) {
    starter_ = std::thread([this, count] {
      pthread_attr_t attributes;
      pthread_attr_init(&attributes);
      pthread_attr_setstacksize(&attributes, kStackSize);
      std::vector<pthread_t> threads;
      for (int i = 0; i < count; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, &attributes, DoNothing, nullptr) == 0) threads.push_back(thread);
      }
      for (pthread_t thread : threads) pthread_join(thread, nullptr);
      pthread_attr_destroy(&attributes);
      ended_.store(true, std::memory_order_relaxed);
    });
  }
  ~UnseenEndedThreads() { starter_.join(); }
  UnseenEndedThreads(const UnseenEndedThreads&) = delete;
  UnseenEndedThreads& operator=(const UnseenEndedThreads&) = delete;

  bool WaitForTheirEnd() {
    return TestDisplay::WaitUntil([this] { return ended_.load(std::memory_order_relaxed); });
  }

 private:
  std::atomic<bool> ended_{false};
  std::thread starter_;
};

// A large window's segment lies where the stacks of ended threads were, and is new
// memory: the picture shows through the shared road, and the thread checker takes the X
// thread's writes into it for writes to new memory, not for a race with those threads.
TEST(PresentSegment, AWindowWhereEndedThreadsHadTheirStacksShowsItsPicture) {
  SharedMemoryRoad road(true);
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  MarkedWindow painted;
  ShowMarked(gui, painted);  // what a first window loads is in place before the threads end
  ASSERT_TRUE(TestDisplay::FlushBackend());
  UnseenEndedThreads ended(12);
  ASSERT_TRUE(ended.WaitForTheirEnd());

  MarkedWindow large;
  large.markRect = RECT{1000, 500, 1100, 600};
  const HWND window = ShowMarked(gui, large, kWiderThanAStack);
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(10, 10, kBlue)) << "the picture's corner";
  EXPECT_TRUE(display.WaitForPixel(1200, 900, kBlue)) << "as far as the screen goes";

  const X11Backend::PresentCounts before = X11Backend::Presented(window);
  large.mark = RGB(255, 0, 0);
  gui.Call([&] {
    InvalidateRect(window, &large.markRect, FALSE);
    UpdateWindow(window);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(1050, 550, kRed)) << "a change";
  EXPECT_GT(X11Backend::Presented(window).sharedPuts, before.sharedPuts) << "through the segment";
}

INSTANTIATE_TEST_SUITE_P(Roads, Present, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "SharedMemory" : "PlainRequests");
                         });

}  // namespace
