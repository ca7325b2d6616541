// Where no session bus runs, GLib launches one through dbus-launch, and to do so it forks
// the whole program: the engine's warm-up, which the program asks for while it is small,
// has every such question asked, and a view made and loaded later asks nothing. A process
// of its own: the engine starts once per process. Every wait is bounded.
#include <gtest/gtest.h>

#include "testing/base/ThreadChecked.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/text/CodePage.h"
#include "platform/web/EngineHost.h"
#include "platform/web/Wke.h"
#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"

namespace {

std::mutex g_mutex;
int g_finishes = 0;

void OnFinish(wkeWebView, void*, const wkeString, wkeLoadingResult, const wkeString) {
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_finishes;
}

// A folder with a dbus-launch of ours first on the path, which notes each call in `asked`
// and fails as where none is installed; nothing in it is a session bus.
class NoSessionBus {
 public:
  NoSessionBus() {
    char folder[] = "/tmp/web-bus-XXXXXX";
    dir_ = ::mkdtemp(folder);
    asked_ = dir_ + "/asked";
    const std::string launcher = dir_ + "/dbus-launch";
    std::ofstream(launcher) << "#!/bin/sh\necho \"$*\" >> '" << asked_ << "'\nexit 1\n";
    ::chmod(launcher.c_str(), 0755);
    const char* path = std::getenv("PATH");
    ::setenv("PATH", (dir_ + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  ~NoSessionBus() {
    ::unlink(asked_.c_str());
    ::unlink((dir_ + "/dbus-launch").c_str());
    ::rmdir(dir_.c_str());
  }
  int Asked() const {
    std::ifstream in(asked_);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::string asked_;
};

TEST(EngineSessionBus, TheWarmUpAsksForTheSessionBusAndAViewMadeLaterAsksNothing) {
  if (testing_base::kThreadChecked) GTEST_SKIP() << testing_base::kWebLibrariesUnseen;
  NoSessionBus bus;
  ::setenv("LC_ALL", "C.UTF-8", 1);
  platform::web::EngineHost::Instance().Install(nullptr);
  wkeInitialize();
  const std::shared_ptr<platform::web::WebEngine> engine = platform::web::EngineHost::Instance().Running();
  ASSERT_NE(engine, nullptr) << "no engine: is DISPLAY set?";
  engine->WarmUp();
  // Work handed to the engine afterwards runs after the warm-up, on the same thread.
  auto started = std::make_shared<std::promise<void>>();
  std::future<void> startDone = started->get_future();
  ASSERT_TRUE(engine->RunOnGtkThread([started] { started->set_value(); }));
  ASSERT_EQ(startDone.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  engine->WarmUp();  // a second one, run before the view below, asks nothing more
  const int warmedUp = bus.Asked();
  ASSERT_GE(warmedUp, 1) << "our dbus-launch was never asked: the test found a session bus after all";

  const std::string page = bus.dir() + "/page.html";
  std::ofstream(page) << "<html><body style='background:#204080'>chart</body></html>";
  platform::headless::TestDriver driver;
  platform::headless::GuiThread gui;
  wkeWebView view = nullptr;
  gui.Call([&] {
    view = wkeCreateWebView();
    wkeOnLoadingFinish(view, &OnFinish, nullptr);
    wkeResize(view, 100, 60);
    wkeLoadW(view, platform::codepage::Utf8ToWide(page).c_str());
  });
  ASSERT_NE(view, nullptr);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool finished = false;
  while (!finished && std::chrono::steady_clock::now() < limit) {
    driver.WaitIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard<std::mutex> lock(g_mutex);
    finished = g_finishes > 0;
  }
  EXPECT_TRUE(finished) << "the page never finished loading";
  EXPECT_EQ(bus.Asked(), warmedUp) << "a view made later forked the program to launch a session bus";

  gui.Call([&] { wkeDestroyWebView(view); });
  ::unlink(page.c_str());
}

}  // namespace
