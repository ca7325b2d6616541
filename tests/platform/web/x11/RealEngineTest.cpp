// WebKitGTK itself, behind the facade: the windows stay on the headless backend while
// GTK talks to the X server the suite started. Every wait is bounded.
#include <gtest/gtest.h>

#include "testing/base/ThreadChecked.h"

#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/text/CodePage.h"
#include "platform/web/EngineHost.h"
#include "platform/web/Wke.h"
#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"

namespace {

const char kPage[] =
    "<html><head><title>chart</title></head>"
    "<body style='margin:0;background:#204080'>"
    "<div style='width:50px;height:50px;background:#ff0000'></div>"
    "<script>"
    "document.addEventListener('mousedown',function(e){report('down',e.clientX+','+e.clientY);});"
    "document.addEventListener('wheel',function(e){report('wheel',e.clientX+','+e.clientY);});"
    "function fromProgram(a,b){report(a,b);}"
    "</script></body></html>";

struct Seen {
  std::mutex mutex;
  std::vector<std::string> reports;
  std::set<DWORD> threads;
  std::vector<std::string> finishes;
};
Seen* g_seen = nullptr;

jsValue Report(jsExecState es) {
  std::string text;
  for (int i = 0; i < jsArgCount(es); ++i) {
    const jsValue arg = jsArg(es, i);
    text += (i > 0 ? "|" : "") + std::string(jsIsString(arg) ? "" : "?") +
            platform::codepage::WideToUtf8(jsToTempStringW(es, arg));
  }
  std::lock_guard<std::mutex> lock(g_seen->mutex);
  g_seen->reports.push_back(text);
  g_seen->threads.insert(::GetCurrentThreadId());
  return jsUndefined();
}

void OnFinish(wkeWebView, void*, const wkeString url, wkeLoadingResult result, const wkeString) {
  std::lock_guard<std::mutex> lock(g_seen->mutex);
  g_seen->finishes.push_back(std::to_string(result) + " " + platform::codepage::WideToUtf8(wkeGetStringW(url)));
  g_seen->threads.insert(::GetCurrentThreadId());
}

constexpr bool kLibraryThreadsUnseen = testing_base::kThreadChecked;

class RealEngine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (kLibraryThreadsUnseen) return;
    platform::web::EngineHost::Instance().Install(nullptr);
    // A desktop session names a locale of its own; the program runs in the C locale.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    wkeInitialize();
    jsBindFunction("report", &Report, 2);
  }

  void SetUp() override {
    if (kLibraryThreadsUnseen) GTEST_SKIP() << testing_base::kWebLibrariesUnseen;
  }

  RealEngine() {
    g_seen = &seen;
    char folder[] = "/tmp/web-real-XXXXXX";
    dir = ::mkdtemp(folder);
    page = dir + "/page.html";
    std::ofstream(page) << kPage;
  }
  ~RealEngine() override {
    gui.Call([this] {
      if (view != nullptr) wkeDestroyWebView(view);
    });
    ::unlink(page.c_str());
    ::rmdir(dir.c_str());
    g_seen = nullptr;
  }

  void MakeView(int width, int height) {
    gui.Call([&] {
      view = wkeCreateWebView();
      wkeOnLoadingFinish(view, &OnFinish, nullptr);
      wkeResize(view, width, height);
    });
    ASSERT_NE(view, nullptr) << "no engine: is DISPLAY set?";
  }
  void Load(const std::string& path) {
    gui.Call([&] { wkeLoadW(view, platform::codepage::Utf8ToWide(path).c_str()); });
  }
  // Lets the engine work until `done`, for at most 30 s of real time.
  bool WaitFor(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
      driver.WaitIdle();
      {
        std::lock_guard<std::mutex> lock(seen.mutex);
        if (done()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::vector<uint32_t> Frame(int width, int height) {
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height, 0);
    gui.Call([&] { wkePaint2(view, bits.data(), 0); });
    return bits;
  }
  bool HasReport(const std::string& text) {
    for (const auto& report : seen.reports) {
      if (report == text) return true;
    }
    return false;
  }

  platform::headless::TestDriver driver;
  platform::headless::GuiThread gui;
  Seen seen;
  wkeWebView view = nullptr;
  std::string dir;
  std::string page;
};

TEST_F(RealEngine, APageLoadsRendersAndTalksToNativeCode) {
  MakeView(200, 100);
  Load(page);
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  EXPECT_EQ(seen.finishes[0], "0 file://" + page);

  // The page's own pixels: its red square and its blue background.
  ASSERT_TRUE(WaitFor([&] {
    const auto bits = Frame(200, 100);
    return (bits[10 * 200 + 10] & 0xFFFFFF) == 0xFF0000 && (bits[80 * 200 + 150] & 0xFFFFFF) == 0x204080;
  }));

  gui.Call([&] { wkeRunJS(view, u8"var greeting = '你好'; fromProgram('script', greeting);"); });
  ASSERT_TRUE(WaitFor([&] { return HasReport(u8"script|你好"); }));
  gui.Call([&] { wkeRunJS(view, "fromProgram('global', typeof greeting);"); });
  ASSERT_TRUE(WaitFor([&] { return HasReport("global|string"); }));

  gui.Call([&] {
    wkeFireMouseEvent(view, 0x201, 30, 40, 1);
    wkeFireMouseEvent(view, 0x202, 30, 40, 0);
    wkeFireMouseWheelEvent(view, 60, 70, -120, 0);
  });
  EXPECT_TRUE(WaitFor([&] { return HasReport("down|30,40"); }));
  EXPECT_TRUE(WaitFor([&] { return HasReport("wheel|60,70"); }));
  EXPECT_EQ(seen.threads, std::set<DWORD>{gui.ThreadId()});
}

// GTK sets the process locale from the environment when it starts, on the engine's
// thread, while the program's threads convert numbers and text under it: the engine
// leaves the locale as the program has it.
TEST_F(RealEngine, GtkLeavesTheProcessLocaleAsTheProgramHasIt) {
  MakeView(100, 60);
  Load(page);
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// Each new rendering is reported to the view's thread, where the painter copies it.
TEST_F(RealEngine, ANewRenderingIsReportedOnTheViewsThread) {
  struct Ready {
    static void On(wkeWebView, void* param) {
      auto* seen = static_cast<Seen*>(param);
      std::lock_guard<std::mutex> lock(seen->mutex);
      seen->reports.push_back("frame");
      seen->threads.insert(::GetCurrentThreadId());
    }
  };
  MakeView(100, 60);
  gui.Call([&] { wkeOnFrameReady(view, &Ready::On, &seen); });
  Load(page);
  ASSERT_TRUE(WaitFor([&] { return HasReport("frame"); }));
  EXPECT_EQ(seen.threads, std::set<DWORD>{gui.ThreadId()});
  EXPECT_EQ((Frame(100, 60)[55 * 100 + 90] & 0xFFFFFF), 0x204080u);
}

TEST_F(RealEngine, AResizeGivesFramesOfTheNewSize) {
  MakeView(100, 60);
  Load(page);
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  gui.Call([&] { wkeResize(view, 300, 200); });
  EXPECT_TRUE(WaitFor([&] { return (Frame(300, 200)[190 * 300 + 290] & 0xFFFFFF) == 0x204080; }));
}

TEST_F(RealEngine, AMissingFileFailsTheLoad) {
  MakeView(100, 60);
  Load(dir + "/missing.html");
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  EXPECT_EQ(seen.finishes[0].substr(0, 2), "1 ");
}

TEST_F(RealEngine, ASecondViewWorksAfterTheFirstIsDestroyed) {
  MakeView(100, 60);
  gui.Call([&] {
    wkeDestroyWebView(view);
    view = nullptr;
  });
  MakeView(100, 60);
  Load(page);
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  EXPECT_EQ(seen.finishes[0].substr(0, 2), "0 ");
}

// The dashboard's own chart page, drawn and then resized as the home page settles: the chart
// follows the view, so nothing of it lies past the view's right edge.
TEST_F(RealEngine, TheDashboardChartIsRedrawnAtTheViewsNewSize) {
  char self[4096] = {};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  const std::string exe(self, static_cast<size_t>(length));
  MakeView(800, 240);
  Load(exe.substr(0, exe.rfind('/')) + "/html/index.html");
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  ASSERT_EQ(seen.finishes[0].substr(0, 2), "0 ");
  gui.Call([&] {
    wkeRunJS(view,
             u8"var data = [];"
             u8"for (var day = 7; day >= 1; --day) {"
             u8"  data.push({name: '12-0' + day, value: 97, group: '合格率'});"
             u8"  data.push({name: '12-0' + day, value: 3, group: '漏检率'});"
             u8"}"
             u8"DrawBars(data, 'main', {xName: '时间', yName: '合格率'}, true, 'dark');");
    wkeResize(view, 420, 240);
  });
  // Asks the page its canvas's width until it answers 420, for at most 30 s.
  const std::string expected = "canvas|420";
  bool redrawn = false;
  for (int tries = 0; tries < 150 && !redrawn; ++tries) {
    gui.Call([&] { wkeRunJS(view, "report('canvas', String(document.querySelector('canvas').width));"); });
    driver.WaitIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::lock_guard<std::mutex> lock(seen.mutex);
    redrawn = HasReport(expected);
  }
  EXPECT_TRUE(redrawn) << "the chart's canvas stays "
                       << (seen.reports.empty() ? std::string("unreported") : seen.reports.back());
}

// The dashboard's chart at its fullest: every bar at 100, its value written above it. The
// values stand clear below the legend's row, not against it.
TEST_F(RealEngine, TheDashboardChartsValuesStandClearOfItsLegend) {
  char self[4096] = {};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  const std::string exe(self, static_cast<size_t>(length));
  const int width = 800, height = 240;
  MakeView(width, height);
  Load(exe.substr(0, exe.rfind('/')) + "/html/index.html");
  ASSERT_TRUE(WaitFor([&] { return !seen.finishes.empty(); }));
  ASSERT_EQ(seen.finishes[0].substr(0, 2), "0 ");
  gui.Call([&] {
    wkeRunJS(view,
             u8"var data = [];"
             u8"for (var day = 7; day >= 1; --day) {"
             u8"  data.push({name: '12-0' + day, value: 100, group: '合格率'});"
             u8"  data.push({name: '12-0' + day, value: 100, group: '漏检率'});"
             u8"}"
             u8"DrawBars(data, 'main', {xName: '时间', yName: '合格率'}, true, 'dark');");
  });
  const uint32_t kPass = 0x34F35D;
  // The legend's pass swatch, left of its name at the plot's left edge.
  const int swatchX = 54;
  std::vector<uint32_t> bits;
  ASSERT_TRUE(WaitFor([&] {
    bits = Frame(width, height);
    for (int y = 0; y < 40; ++y) {
      if ((bits[y * width + swatchX] & 0xFFFFFF) == kPass) return true;
    }
    return false;
  })) << "the chart never drew its legend";
  int legendBottom = -1;
  for (int y = 0; y < height / 2; ++y) {
    if ((bits[y * width + swatchX] & 0xFFFFFF) == kPass) legendBottom = y;
  }
  // The fourth day's pass bar, in the middle: nothing of the legend lies above it, only its value.
  const int plotLeft = 48, plotRight = width - 16;
  const int centre = plotLeft + (plotRight - plotLeft) * 7 / 14;
  auto bright = [](uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) > 0xC0;
  };
  int valueTop = -1, barTop = -1;
  for (int y = 0; y < height && barTop < 0; ++y) {
    for (int x = centre - 26; x < centre; ++x) {
      const uint32_t pixel = bits[y * width + x];
      if (valueTop < 0 && bright(pixel)) valueTop = y;
      if ((pixel & 0xFFFFFF) == kPass) barTop = y;
    }
  }
  ASSERT_GE(barTop, 0) << "no pass bar in the middle of the chart";
  ASSERT_GE(valueTop, 0) << "no value written above the middle pass bar";
  EXPECT_GE(valueTop - legendBottom, 6) << "the bars' values start at row " << valueTop << ", the legend ends at row "
                                        << legendBottom;
  EXPECT_LT(valueTop, barTop) << "the value is not above its bar";
}

}  // namespace
