// WM_PAINT: the lazy layout and "windowinit", the off-screen copy of an ordinary
// window, the per-pixel alpha picture of a layered window and its opaque inset, and
// which rectangle each paint covers.
#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/headless/HeadlessBackend.h"
#include "testing/driver/TestDriver.h"
#include "tests/ui/core/support/WindowTestSupport.h"
#include "testing/driver/GuiThread.h"
#include "ui/core/manager/IMessageFilterUI.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::HeadlessBackend;
using platform::headless::TestDriver;
using SkinUI::CWindowManagerUI;
using wintest::Lines;
using wintest::ManagedWindow;
using wintest::PresentedImage;
using wintest::ProbeContainer;
using wintest::ProbeControl;

const uint32_t kRed = 0xFFFF0000;
const uint32_t kWhite = 0xFFFFFFFF;

// A 200x100 frame with A at (10,10)-(60,40) painted red on a root that fills it.
class PaintTest : public ::testing::Test {
 protected:
  // Each test first makes sure the UI library's instance is set up before the fixture builds any
  // window.
  void SetUp() override { uitest::EnsureInstance(); }
  void TearDown() override {
    // The window was created on the GUI thread, so it is destroyed there too; IsWindow guards the
    // tests that build no window or have already destroyed it.
    gui.Call([this] {
      if (window && IsWindow(window->GetHWND())) DestroyWindow(window->GetHWND());
      window.reset();
    });
  }

  // Call on the GUI thread.
  void Build(bool layered, DWORD rootFill) {
    // The root starts with a 10x10 placeholder position; the first paint replaces it with the
    // client area, as the windowinit test checks. Listener and layered mode are set before the
    // root is attached, so the first paint already sees them.
    window.reset(new ManagedWindow());
    window->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 100, 100, 200, 100);
    Manager().SetLayered(layered);
    Manager().AddNotifier(&listener);
    root = new ProbeContainer(&log, L"root", RECT{0, 0, 10, 10});
    root->fill = rootFill;
    // A sits at (10,10)-(60,40), so probes at (20,20) hit it and points outside that box show the
    // root's fill.
    a = new ProbeControl(&log, L"A", RECT{10, 10, 60, 40});
    a->fill = kRed;
    root->AddChild(a);
    Manager().AttachRoot(root);
  }

  CWindowManagerUI& Manager() { return window->Manager(); }
  HWND Frame() const { return window->GetHWND(); }

  TestDriver driver;
  GuiThread gui;
  Lines log;
  Lines notes;
  uitest::LogListener listener{&notes};
  std::unique_ptr<ManagedWindow> window;
  ProbeContainer* root = nullptr;
  ProbeControl* a = nullptr;
};

TEST_F(PaintTest, TheFirstPaintLaysTheRootOnTheClientAreaThenSaysWindowinitOnce) {
  RECT rootAtInit{};
  // Records the root's position at the moment windowinit is sent, to prove that layout happened
  // before the notification.
  wintest::CallbackListener atInit([&](SkinUI::UINotifyRecord& msg) {
    if (msg.sType == L"windowinit") rootAtInit = msg.pSender->GetPos();
  });
  gui.Call([&] {
    Build(false, kWhite);
    Manager().AddNotifier(&atInit);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(rootAtInit, (RECT{0, 0, 200, 100}));
  gui.Call([&] {
    // The invalidation and the 240x120 resize force another paint; the notes check below then
    // proves that this later paint lays out again but does not send windowinit a second time.
    a->Invalidate();
    SetWindowPos(Frame(), nullptr, 0, 0, 240, 120, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] { EXPECT_EQ(root->GetPos(), (RECT{0, 0, 240, 120})) << "a new size is laid out at the next paint"; });
  EXPECT_EQ(notes, (Lines{"listener:windowinit:root"}));
}

TEST_F(PaintTest, AnOrdinaryWindowShowsTheTreeItsOffscreenBitmapHeld) {
  gui.Call([&] { Build(false, kWhite); });
  ASSERT_TRUE(driver.WaitIdle());
  const PresentedImage image(Frame());
  ASSERT_TRUE(image.Valid());
  EXPECT_EQ(image.Pixel(20, 20), kRed);
  EXPECT_EQ(image.Pixel(100, 80), kWhite);
  // (9,9) is one pixel up and left of A's top-left corner, so it must show the root's white.
  EXPECT_EQ(image.Pixel(9, 9), kWhite);
}

TEST_F(PaintTest, ALayeredWindowPresentsPerPixelAlpha) {
  // A root fill of 0 leaves the background unpainted, so in a layered window those pixels keep
  // alpha 0.
  gui.Call([&] { Build(true, 0); });
  ASSERT_TRUE(driver.WaitIdle());
  const auto surface = HeadlessBackend::Instance()->Surface(Frame());
  ASSERT_TRUE(surface.has_value());
  EXPECT_TRUE(surface->perPixelAlpha);
  EXPECT_NE(GetWindowLongW(Frame(), GWL_EXSTYLE) & WS_EX_LAYERED, 0) << "the style follows the skin";
  const PresentedImage image(Frame());
  ASSERT_TRUE(image.Valid());
  EXPECT_EQ(image.Width(), 200);
  EXPECT_EQ(image.Pixel(20, 20), kRed);
  EXPECT_EQ(image.Pixel(100, 80), 0u) << "nothing painted there: transparent";
}

TEST_F(PaintTest, TheOpaqueInsetMakesTheInsideOpaqueAndLeavesTheBorderAsPainted) {
  gui.Call([&] {
    Build(true, 0);
    // The inset gives distances from the left, top, right and bottom edges. On 200x100, columns
    // 2..197 and rows 3..96 become opaque, so an unpainted pixel there reads 0xFF000000. The outer
    // ring stays 0, and A's red is already opaque and stays as it was.
    Manager().SetOpaqueInset(RECT{2, 3, 2, 3});
  });
  ASSERT_TRUE(driver.WaitIdle());
  const PresentedImage image(Frame());
  ASSERT_TRUE(image.Valid());
  struct Probe {
    POINT at;
    uint32_t expected;
  };
  // Each pair straddles one inset edge: x=1|2 and 197|198 for left and right (200-2=198), y=2|3
  // and 96|97 for top and bottom (100-3=97).
  const Probe probes[] = {{{1, 50}, 0u},           {{2, 50}, 0xFF000000},   {{197, 50}, 0xFF000000},
                          {{198, 50}, 0u},         {{100, 2}, 0u},          {{100, 3}, 0xFF000000},
                          {{100, 96}, 0xFF000000}, {{100, 97}, 0u},         {{20, 20}, kRed}};
  for (const Probe& p : probes) {
    EXPECT_EQ(image.Pixel(p.at.x, p.at.y), p.expected) << "at " << p.at.x << "," << p.at.y;
  }
}

// One row of the repaint table: whether the window is layered, whether SC_RESTORE is sent before A
// is invalidated, and the rectangle the root must then be asked to paint.
struct RepaintCase {
  const char* scenario;
  bool layered;
  bool restoreFirst;
  RECT expected;
};

// gtest prints a parameter with this, so failure messages show the scenario text instead of raw
// bytes.
void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.scenario; }

class Repaints : public PaintTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(Repaints, CoverTheInvalidatedAreaOrAfterARestoreTheWholeWindow) {
  const RepaintCase& c = GetParam();
  gui.Call([&] { Build(c.layered, kWhite); });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    if (c.restoreFirst) {
      LRESULT lRes = 0;
      // The restore goes straight into the manager rather than through the window procedure; a
      // true result means the manager handled it. For a layered window, the next paint must then
      // cover the whole 200x100 client area, not just A.
      EXPECT_TRUE(Manager().HandleWindowMessage(WM_SYSCOMMAND, SC_RESTORE, 0, lRes));
    }
    a->Invalidate();
  });
  ASSERT_TRUE(driver.WaitIdle());
  // lastPaint is the rectangle passed to the root's most recent paint, so it shows the area the
  // paint covered.
  gui.Call([&] { EXPECT_EQ(root->lastPaint, c.expected); });
}

INSTANTIATE_TEST_SUITE_P(Table, Repaints,
                         ::testing::Values(RepaintCase{"ordinary window", false, false, {10, 10, 60, 40}},
                                           RepaintCase{"layered window", true, false, {10, 10, 60, 40}},
                                           RepaintCase{"layered window after a restore", true, true, {0, 0, 200, 100}}),
                         [](const ::testing::TestParamInfo<RepaintCase>& info) {
                           // Scenario strings contain spaces, which gtest test names cannot
                           // contain, so the cases are named Case0, Case1, Case2.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(PaintTest, ALayeredPaintStaysInsideTheBitmapWhateverWasInvalidated) {
  gui.Call([&] { Build(true, 0); });
  ASSERT_TRUE(driver.WaitIdle());
  // The invalidated rectangle is far larger than the window; the paint must be clipped to the
  // 200x100 bitmap instead.
  gui.Call([&] { Manager().Invalidate(RECT{0, 0, 5000, 4000}); });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] { EXPECT_EQ(root->lastPaint, (RECT{0, 0, 200, 100})); });
  const PresentedImage image(Frame());
  EXPECT_EQ(image.Pixel(20, 20), kRed);
}

// Counts the window's WM_PAINT messages.
class PaintCounter : public SkinUI::IMessageFilterUI {
 public:
  // Only counts; it returns 0 and never sets the handled flag, so each WM_PAINT still reaches the
  // manager's own painting.
  LRESULT FilterMessage(UINT uMsg, WPARAM, LPARAM, bool&) override {
    if (uMsg == WM_PAINT) ++paints;
    return 0;
  }
  int paints = 0;
};

struct RelayoutCase {
  const char* what;
  // act runs on the GUI thread after the first paint has settled.
  std::function<void(HWND frame, ProbeContainer* root, ProbeControl* a)> act;
};

void PrintTo(const RelayoutCase& c, std::ostream* os) { *os << c.what; }

class Relayouts : public PaintTest, public ::testing::WithParamInterface<RelayoutCase> {};

// What a paint lays out and so invalidates anew is painted in that paint, not in a second
// one after it: a relayout of a big window would otherwise paint all of it twice.
TEST_P(Relayouts, ArePaintedInTheOnePaintThatLaysThemOut) {
  PaintCounter counter;
  gui.Call([&] {
    Build(false, kWhite);
    Manager().AddMessageFilter(&counter);
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    // Counters are cleared after the first paint, so only the paints that act causes are counted.
    counter.paints = 0;
    a->paintCount = 0;
    GetParam().act(Frame(), root, a);
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(a->paintCount, 1);
    Manager().RemoveMessageFilter(&counter);
  });
  const PresentedImage image(Frame());
  EXPECT_EQ(image.Pixel(20, 20), kRed);
  // (150,80) lies outside A and inside both the old and new window sizes, so it must show the
  // root's white after the relayout.
  EXPECT_EQ(image.Pixel(150, 80), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Relayouts,
    ::testing::Values(
        RelayoutCase{"a new window size",
                     [](HWND frame, ProbeContainer*, ProbeControl*) {
                       SetWindowPos(frame, nullptr, 0, 0, 240, 120, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
                     }},
        RelayoutCase{"the root laid out again", [](HWND, ProbeContainer* root, ProbeControl*) { root->RequestLayout(); }},
        RelayoutCase{"a control laid out again", [](HWND, ProbeContainer*, ProbeControl* a) { a->RequestLayout(); }}),
    [](const ::testing::TestParamInfo<RelayoutCase>& info) { return "Case" + std::to_string(info.index); });

// The ordinary windows of a thread paint into one off-screen bitmap, grown for the biggest
// of them: a window shown for the first time makes none of its own. What a window's tree
// leaves unpainted does not show what another window painted there.
TEST_F(PaintTest, OrdinaryWindowsShareTheirThreadsOffscreenBitmap) {
  const uint32_t kGreen = 0xFF00FF00;
  std::unique_ptr<ManagedWindow> second;
  ProbeContainer* secondRoot = nullptr;
  // The first window's root is left unpainted (fill 0), so any green left in the shared bitmap by
  // the second window would show through there.
  gui.Call([&] { Build(false, 0); });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    second.reset(new ManagedWindow());
    second->Create(nullptr, L"second", WS_POPUP | WS_VISIBLE, 0, 400, 100, 120, 60);
    secondRoot = new ProbeContainer(&log, L"second root", RECT{0, 0, 10, 10});
    secondRoot->fill = kGreen;
    second->Manager().AttachRoot(secondRoot);
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    ASSERT_NE(Manager().GetOffscreenBitmap(), nullptr);
    EXPECT_EQ(second->Manager().GetOffscreenBitmap(), Manager().GetOffscreenBitmap()) << "no bitmap of its own";
    // Growing the second window to 260x140, past the first window's 200x100, forces the shared
    // bitmap to grow to at least that size.
    SetWindowPos(second->GetHWND(), nullptr, 0, 0, 260, 140, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    BITMAP bm = {};
    ASSERT_NE(GetObjectW(second->Manager().GetOffscreenBitmap(), sizeof(bm), &bm), 0);
    EXPECT_GE(bm.bmWidth, 260);
    EXPECT_GE(bm.bmHeight, 140);
    // The first window is repainted after the second one has drawn green into the shared bitmap.
    InvalidateRect(Frame(), nullptr, FALSE);
  });
  ASSERT_TRUE(driver.WaitIdle());
  {
    const PresentedImage image(Frame());
    EXPECT_EQ(image.Pixel(20, 20), kRed);
    EXPECT_NE(image.Pixel(100, 50), kGreen) << "the other window's picture showed through";
  }
  const PresentedImage image(second->GetHWND());
  // (250,130) lies only in the area the second window gained when it grew, so green there proves
  // the grown bitmap was painted in full.
  EXPECT_EQ(image.Pixel(250, 130), kGreen);
  gui.Call([&] {
    DestroyWindow(second->GetHWND());
    second.reset();
  });
}

// A window with no root attached has nothing to draw; its WM_PAINT must still validate the window,
// so no update region remains afterwards.
TEST_F(PaintTest, AWindowWithoutRootIsOnlyValidated) {
  gui.Call([&] {
    window.reset(new ManagedWindow());
    window->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 100, 100, 200, 100);
  });
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] {
    RECT rc = {};
    EXPECT_FALSE(GetUpdateRect(Frame(), &rc, FALSE));
  });
}

}  // namespace
