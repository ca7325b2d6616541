// A window's manager belongs to the window's thread: painting, layout, timers and
// notifications asked of it from another thread fail the test that asked, the same asked
// on the window's thread pass, and a manager let go after its window is gone may go on
// any thread.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/ui/core/support/WindowTestSupport.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using SkinUI::CWindowManagerUI;
using wintest::Lines;
using wintest::ManagedWindow;
using wintest::ProbeContainer;
using wintest::ProbeControl;

struct EntryCase {
  const char* name;
  const char* reported;  // the entry point the verdict names
  std::function<void(CWindowManagerUI&, ProbeControl&)> call;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class ManagerThread : public ::testing::TestWithParam<EntryCase> {
 protected:
  void SetUp() override {
    uitest::EnsureInstance();
    gui.Call([this] {
      window = std::make_unique<ManagedWindow>();
      window->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 100, 100, 200, 100);
      auto* root = new ProbeContainer(&log, L"root", RECT{0, 0, 10, 10});
      probe = new ProbeControl(&log, L"A", RECT{10, 10, 60, 40});
      root->AddChild(probe);
      window->Manager().AttachRoot(root);
    });
    ASSERT_TRUE(driver.WaitIdle());
  }
  void TearDown() override {
    gui.Call([this] {
      if (window && ::IsWindow(window->GetHWND())) ::DestroyWindow(window->GetHWND());
      window.reset();
    });
  }

  TestDriver driver;
  GuiThread gui;
  Lines log;
  std::unique_ptr<ManagedWindow> window;
  ProbeControl* probe = nullptr;
};

TEST_P(ManagerThread, AskedFromAnotherThreadItFailsTheTest) {
  const EntryCase& c = GetParam();
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(c.call(window->Manager(), *probe),
                                         std::string("does not own it: ") + c.reported);
}

TEST_P(ManagerThread, AskedOnTheWindowsThreadItPasses) {
  const EntryCase& c = GetParam();
  gui.Call([&] { c.call(window->Manager(), *probe); });
  ASSERT_TRUE(driver.WaitIdle());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManagerThread,
    ::testing::Values(
        EntryCase{"Invalidate", "CWindowManagerUI::Invalidate", [](CWindowManagerUI&, ProbeControl& a) { a.Invalidate(); }},
        EntryCase{"NeedUpdate", "CWindowManagerUI::NeedUpdate", [](CWindowManagerUI& m, ProbeControl&) { m.NeedUpdate(); }},
        EntryCase{"SetTimer", "CWindowManagerUI::SetTimer",
                  [](CWindowManagerUI& m, ProbeControl& a) {
                    m.SetTimer(&a, 7, 1000);
                    m.KillTimer(&a, 7);
                  }},
        EntryCase{"SendNotify", "CWindowManagerUI::SendNotifyRecord",
                  [](CWindowManagerUI& m, ProbeControl& a) { m.SendNotify(&a, L"click"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManagerOfAWindowGone, IsLetGoOnAnyThread) {
  uitest::EnsureInstance();
  TestDriver driver;
  GuiThread gui;
  Lines log;
  std::unique_ptr<ManagedWindow> window;
  gui.Call([&] {
    window = std::make_unique<ManagedWindow>();
    window->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 100, 100, 200, 100);
    auto* root = new ProbeContainer(&log, L"root", RECT{0, 0, 10, 10});
    root->AddChild(new ProbeControl(&log, L"A", RECT{10, 10, 60, 40}));
    window->Manager().AttachRoot(root);
    ::DestroyWindow(window->GetHWND());
  });
  ASSERT_TRUE(driver.WaitIdle());
  // Its controls ask for layout and paint as they go: a window that is gone has none.
  window.reset();
}

}  // namespace
