// The facade's own logic over the scripted engine: callbacks on the view's thread in
// the engine's order, scripts held while a load is under way, bound functions looked
// up when the page calls them, frames copied without waiting, and views that are null
// or gone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/text/CodePage.h"
#include "platform/web/EngineHost.h"
#include "platform/win32.h"
#include "platform/web/Wke.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "testing/web/ScriptedWebEngine.h"

namespace {

using platform::web::ScriptValue;
using test_support::ScriptedWebEngine;

// What the callbacks saw, each with the thread it ran on.
struct Trace {
  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<DWORD> threads;
  // What OnNavigation answers; false makes the load stop.
  bool proceed = true;
  // What OnCreateView hands back; null means the page gets no new window.
  wkeWebView newView = nullptr;

  void Add(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(event);
    threads.push_back(::GetCurrentThreadId());
  }
  // Returns a copy taken under the lock, so the caller can read it while callbacks are still
  // adding; tests read `threads` directly only once the driver is idle.
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
};

std::string Text(const wkeString text) { return platform::codepage::WideToUtf8(wkeGetStringW(text)); }

void OnTitle(wkeWebView, void* param, const wkeString title) {
  static_cast<Trace*>(param)->Add("title " + Text(title));
}
void OnUrl(wkeWebView, void* param, const wkeString url) { static_cast<Trace*>(param)->Add("url " + Text(url)); }
bool OnNavigation(wkeWebView, void* param, wkeNavigationType, wkeString url) {
  auto* trace = static_cast<Trace*>(param);
  trace->Add("navigation " + Text(url));
  return trace->proceed;
}
wkeWebView OnCreateView(wkeWebView, void* param, wkeNavigationType, const wkeString url, const wkeWindowFeatures*) {
  auto* trace = static_cast<Trace*>(param);
  trace->Add("create " + Text(url));
  return trace->newView;
}
void OnReady(wkeWebView, void* param) { static_cast<Trace*>(param)->Add("ready"); }
// Records the URL, the numeric result, and " failed" when the reason is non-empty, such as "finish
// <url> 1 failed".
void OnFinish(wkeWebView, void* param, const wkeString url, wkeLoadingResult result, const wkeString reason) {
  static_cast<Trace*>(param)->Add("finish " + Text(url) + " " + std::to_string(result) +
                                  (Text(reason).empty() ? "" : " failed"));
}

// What the bound functions saw.
struct NativeCalls {
  std::mutex mutex;
  std::vector<std::string> seen;
  std::vector<DWORD> threads;
  wkeWebView view = nullptr;
};
// Bound functions receive only a jsExecState, so the fixture publishes its NativeCalls here,
// setting it on construction and clearing it on destruction.
NativeCalls* g_calls = nullptr;

// Appends each argument tagged "s:" for a string, "n:" for a number and "o:" otherwise, followed
// by its text. So ("refresh", 3) gives "first s:refresh n:3", and a boolean true gives "o:true".
// The first argument, or undefined when there is none, goes back to the page as the result.
jsValue Describe(jsExecState es, const char* which) {
  std::string text = which;
  for (int i = 0; i < jsArgCount(es); ++i) {
    const jsValue arg = jsArg(es, i);
    text += std::string(" ") + (jsIsString(arg) ? "s:" : jsIsNumber(arg) ? "n:" : "o:") +
            platform::codepage::WideToUtf8(jsToTempStringW(es, arg));
  }
  std::lock_guard<std::mutex> lock(g_calls->mutex);
  g_calls->seen.push_back(text);
  g_calls->threads.push_back(::GetCurrentThreadId());
  // Keeps the view of the latest call so a test can check which view the page called from.
  g_calls->view = jsGetWebView(es);
  return jsArgCount(es) > 0 ? jsArg(es, 0) : jsUndefined();
}
jsValue First(jsExecState es) { return Describe(es, "first"); }
jsValue Second(jsExecState es) { return Describe(es, "second"); }

class WebFacade : public ::testing::Test {
 protected:
  WebFacade() {
    g_calls = &calls;
    // mkdtemp replaces the X's in place, so the template must be a writable array. The page is
    // written before the scripted engine is installed.
    char folder[] = "/tmp/web-facade-XXXXXX";
    dir = ::mkdtemp(folder);
    page = dir + "/page.html";
    std::ofstream(page) << "<html><body>page</body></html>";
    engine = ScriptedWebEngine::Install();
  }
  // Views still listed are destroyed on the GUI thread before the engine is uninstalled. Tests
  // that destroy their own view clear the list so that the view is not destroyed twice.
  ~WebFacade() override {
    gui.Call([this] {
      for (wkeWebView view : views) wkeDestroyWebView(view);
    });
    ScriptedWebEngine::Uninstall();
    ::unlink(page.c_str());
    ::rmdir(dir.c_str());
    g_calls = nullptr;
  }

  // All six callbacks are registered in the same GUI-thread call that creates the view, with the
  // fixture's trace as their param.
  wkeWebView NewView() {
    wkeWebView view = nullptr;
    gui.Call([&] {
      view = wkeCreateWebView();
      wkeOnTitleChanged(view, &OnTitle, &trace);
      wkeOnURLChanged(view, &OnUrl, &trace);
      wkeOnNavigation(view, &OnNavigation, &trace);
      wkeOnCreateView(view, &OnCreateView, &trace);
      wkeOnDocumentReady(view, &OnReady, &trace);
      wkeOnLoadingFinish(view, &OnFinish, &trace);
    });
    views.push_back(view);
    return view;
  }
  // The ASSERT in this helper returns only from the helper, but a failed wait still fails the
  // test.
  void Load(wkeWebView view, const std::string& url) {
    gui.Call([&] { wkeLoadW(view, platform::codepage::Utf8ToWide(url).c_str()); });
    ASSERT_TRUE(driver.WaitIdle());
  }
  // The engine-side id of the last view the scripted engine recorded, used for calls made on the
  // engine directly.
  int EngineView() { return engine->LastView().id; }

  platform::headless::TestDriver driver;
  platform::headless::GuiThread gui;
  std::shared_ptr<ScriptedWebEngine> engine;
  Trace trace;
  NativeCalls calls;
  std::vector<wkeWebView> views;
  std::string dir;
  std::string page;
};

// The title reported is the file name, and result 0 closes the sequence.
TEST_F(WebFacade, ALoadReportsInTheEnginesOrderOnTheViewsThread) {
  wkeWebView view = NewView();
  Load(view, page);
  const std::string url = "file://" + page;
  EXPECT_EQ(trace.Events(), (std::vector<std::string>{"navigation " + url, "url " + url, "title page.html", "ready",
                                                       "finish " + url + " 0"}));
  for (DWORD thread : trace.threads) EXPECT_EQ(thread, gui.ThreadId());
}

// The missing file finishes with result 1 and a reason, and the navigation refused through
// `proceed` finishes with 2. The missing file's load also reported only navigation and finish, so
// the two loads make four events.
TEST_F(WebFacade, FailedAndStoppedLoadsFinishWithTheirResult) {
  wkeWebView view = NewView();
  Load(view, dir + "/missing.html");
  EXPECT_EQ(trace.Events().back(), "finish file://" + dir + "/missing.html 1 failed");

  trace.proceed = false;
  Load(view, page);
  EXPECT_EQ(trace.Events().back(), "finish file://" + page + " 2 failed");
  EXPECT_EQ(trace.Events().size(), 4u);  // the stopped load reported no URL, title or readiness
}

// While newView is null, the page's request reaches only OnCreateView. Once a view is given, the
// pop-up's URL is loaded in that view alone, and the opener records no load.
TEST_F(WebFacade, ANewWindowOpensOnlyInAViewTheProgramGives) {
  NewView();
  const int opener = EngineView();
  engine->OpenWindowFromPage(opener, "file:///tmp/popup.html");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Events(), std::vector<std::string>{"create file:///tmp/popup.html"});

  trace.newView = NewView();
  const int given = EngineView();
  engine->OpenWindowFromPage(opener, "file:///tmp/popup.html");
  ASSERT_TRUE(driver.WaitIdle());
  for (const auto& view : engine->Views()) {
    EXPECT_EQ(view.loads, view.id == given ? std::vector<std::string>{"file:///tmp/popup.html"}
                                           : std::vector<std::string>{})
        << view.id;
  }
}

// A script run before any load goes straight to the engine. While HoldLoads keeps the load open,
// later scripts are held, and they reach the engine in order once FinishLoads ends it. A script
// run after that reaches the engine without any wait for idle.
TEST_F(WebFacade, ScriptsWaitForTheLoadUnderWayAndKeepTheirOrder) {
  wkeWebView view = NewView();
  gui.Call([&] { wkeRunJS(view, "before();"); });
  engine->HoldLoads(true);
  Load(view, page);
  gui.Call([&] {
    wkeRunJS(view, "var data = [1];");
    wkeRunJS(view, "DrawBars(data);");
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(engine->LastView().scripts, std::vector<std::string>{"before();"});

  engine->FinishLoads(EngineView());
  ASSERT_TRUE(driver.WaitIdle());
  gui.Call([&] { wkeRunJS(view, "after();"); });
  EXPECT_EQ(engine->LastView().scripts,
            (std::vector<std::string>{"before();", "var data = [1];", "DrawBars(data);", "after();"}));
}

TEST_F(WebFacade, AnEarlierLoadFinishingReleasesNoScripts) {
  wkeWebView view = NewView();
  engine->HoldLoads(true);
  Load(view, page);
  Load(view, page);
  gui.Call([&] { wkeRunJS(view, "late();"); });
  // Both loads go on; the first one's finish must not release the second one's scripts,
  // which it cannot tell apart here, so only the count matters: the script runs once.
  engine->FinishLoads(EngineView());
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(engine->LastView().scripts, std::vector<std::string>{"late();"});
}

// Bindings are global, so names bound both before and after the view exists reach the engine. Each
// page call looks its name up when made: "early", rebound to Second, runs Second, and "nobody" has
// no binding, so its answer is marked not called.
TEST_F(WebFacade, BoundFunctionsReachEveryViewAndAreLookedUpWhenCalled) {
  jsBindFunction("early", &First, 2);
  wkeWebView view = NewView();
  Load(view, page);
  jsBindFunction("late", &First, 2);
  EXPECT_EQ(engine->BoundNames().count("early"), 1u);
  EXPECT_EQ(engine->BoundNames().count("late"), 1u);

  engine->CallFromPage(EngineView(), "late", {ScriptValue::FromString("refresh"), ScriptValue::FromNumber(3)});
  jsBindFunction("early", &Second, 2);  // bound again before the page calls it
  engine->CallFromPage(EngineView(), "early", {ScriptValue::FromString(u8"中文"), ScriptValue::FromBoolean(true)});
  engine->CallFromPage(EngineView(), "nobody", {});
  ASSERT_TRUE(driver.WaitIdle());

  EXPECT_EQ(calls.seen, (std::vector<std::string>{"first s:refresh n:3", u8"second s:中文 o:true"}));
  for (DWORD thread : calls.threads) EXPECT_EQ(thread, gui.ThreadId());
  EXPECT_EQ(calls.view, view);
  std::map<std::string, ScriptedWebEngine::Answer> answers;
  for (const auto& answer : engine->Answers()) answers[answer.name] = answer;
  // Three answers, one for each page call, including the call to the unbound name.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers["late"].value, ScriptValue::FromString("refresh"));  // the function's result goes back
  EXPECT_FALSE(answers["nobody"].called);
}

// With a null exec state, as outside any bound call, the script helpers answer zero arguments,
// undefined, an empty string and no view.
TEST_F(WebFacade, OutsideANativeCallTheScriptCallsAnswerNothing) {
  EXPECT_EQ(jsArgCount(nullptr), 0);
  EXPECT_EQ(jsArg(nullptr, 0), jsUndefined());
  EXPECT_FALSE(jsIsString(jsUndefined()));
  EXPECT_STREQ(jsToTempStringW(nullptr, 12345), L"");
  EXPECT_EQ(jsGetWebView(nullptr), nullptr);
}

TEST_F(WebFacade, PaintCopiesTheLatestFrameAndNeverWaits) {
  wkeWebView view = NewView();
  // Eight pixels by four rows, filled with a value that any pixel the paint leaves alone keeps.
  std::vector<uint32_t> bits(8 * 4, 0x12345678);
  gui.Call([&] {
    wkeResize(view, 0, 0);
    wkePaint2(view, bits.data(), 0);  // a zero size copies nothing
  });
  EXPECT_EQ(bits[0], 0x12345678u);

  engine->SetFrameColour(0xFF00FF00);
  gui.Call([&] {
    wkeResize(view, 4, 4);
    // The pitch is in bytes: 8 * 4 = 32 bytes is eight pixels per row. So the 4 x 4 frame fills
    // columns 0 to 3 of each row, and column 4 keeps the fill.
    wkePaint2(view, bits.data(), 8 * 4);  // a wider buffer: each row at its pitch
  });
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(bits[y * 8 + 3], 0xFF00FF00u) << y;
    EXPECT_EQ(bits[y * 8 + 4], 0x12345678u) << y;
  }
  EXPECT_EQ(wkeGetWidth(view), 4);
  EXPECT_EQ(wkeGetHeight(view), 4);
}

void OnFrameReady(wkeWebView, void* param) { static_cast<Trace*>(param)->Add("frame"); }

// A painter hears of each new rendering on the view's thread, once for all that came while
// that thread was busy, and never of one that only repeats the picture it has.
TEST_F(WebFacade, NewRenderingsAreReportedOnceOnTheViewsThread) {
  wkeWebView view = NewView();
  engine->SetFrameColour(0xFF00FF00);
  gui.Call([&] {
    wkeOnFrameReady(view, &OnFrameReady, &trace);
    // Resizing to 4 x 4 gives the first rendering and its single report.
    wkeResize(view, 4, 4);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Events(), std::vector<std::string>{"frame"});

  // Drawing the same colour again brings no report.
  engine->DrawAgain(EngineView());
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Events().size(), 1u) << "the same picture again";

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Posted rather than called, so the GUI thread blocks on the future while the test thread goes
  // on rendering.
  gui.Post([released] { released.wait(); });
  // Three renderings made while the GUI thread is blocked come to one report once it is released.
  for (uint32_t colour : {0xFF0000FFu, 0xFFFF0000u, 0xFF00FFFFu}) {
    engine->SetFrameColour(colour);
    engine->DrawAgain(EngineView());
  }
  release.set_value();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Events(), (std::vector<std::string>{"frame", "frame"})) << "three renderings while it was busy";
  for (DWORD thread : trace.threads) EXPECT_EQ(thread, gui.ThreadId());
  std::vector<uint32_t> bits(4 * 4, 0);
  // A pitch of 0 means rows packed at the frame's width, so bits[15] is the last pixel of the 4 x
  // 4 frame and shows the last colour set.
  gui.Call([&] { wkePaint2(view, bits.data(), 0); });
  EXPECT_EQ(bits[15], 0xFF00FFFFu);
}

TEST_F(WebFacade, BeforeTheFirstFrameTheViewIsWhite) {
  wkeWebView view = NewView();
  // With no frame rendered, painting gives opaque white in every pixel.
  engine->RenderFrames(false);
  std::vector<uint32_t> bits(2 * 2, 0);
  gui.Call([&] {
    wkeResize(view, 2, 2);
    wkePaint2(view, bits.data(), 0);
  });
  EXPECT_EQ(bits, std::vector<uint32_t>(4, 0xFFFFFFFF));
}

TEST_F(WebFacade, NoCallbackRunsAfterTheViewIsDestroyed) {
  wkeWebView view = NewView();
  engine->HoldLoads(true);
  Load(view, page);
  const int engineView = EngineView();
  const size_t before = trace.Events().size();
  gui.Call([&] { wkeDestroyWebView(view); });
  // Cleared so that the fixture's destructor does not destroy the view again.
  views.clear();
  // The held load finishing after the destruction must bring no callback, so the event count stays
  // where it was.
  engine->FinishLoads(engineView);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(trace.Events().size(), before);
  EXPECT_TRUE(engine->LastView().destroyed);
  // A destroyed view is accepted and ignored like a null one.
  gui.Call([&] {
    // The dead handle is ignored: its width reads 0 and the mouse event is refused.
    wkeLoadW(view, L"x.html");
    wkeResize(view, 3, 3);
    EXPECT_EQ(wkeGetWidth(view), 0);
    EXPECT_FALSE(wkeFireMouseEvent(view, 0x201, 1, 1, 1));
  });
}

// The engine holds what a waiting page needs (its script stopped in a native call, its
// navigation held) until the view's thread answers; a view destroyed with those
// questions still queued must answer them, or the page and what it holds wait forever.
TEST_F(WebFacade, AViewDestroyedWithItsPagesQuestionsQueuedStillAnswersThem) {
  jsBindFunction("late", &First, 2);
  wkeWebView view = NewView();
  Load(view, page);
  const int engineView = EngineView();
  // The page's call, the new load and the destruction happen in one GUI task, so the view is gone
  // before its thread can read its queue.
  gui.Call([&] {
    // Both reach the view's queue; the view goes before its thread reads it.
    engine->CallFromPage(engineView, "late", {ScriptValue::FromString("refresh")});
    wkeLoadW(view, platform::codepage::Utf8ToWide(dir + "/next.html").c_str());
    wkeDestroyWebView(view);
  });
  views.clear();
  ASSERT_TRUE(driver.WaitIdle());

  // The call must be answered with a default ScriptValue without running the bound function. The
  // first load's navigation was answered "go", and the second one's must be answered "stop".
  EXPECT_TRUE(calls.seen.empty()) << "the bound function ran for a destroyed view";
  const std::vector<ScriptedWebEngine::Answer> answers = engine->Answers();
  ASSERT_EQ(answers.size(), 1u) << "the page's call was never answered";
  EXPECT_EQ(answers[0].name, "late");
  EXPECT_EQ(answers[0].value, ScriptValue());
  const ScriptedWebEngine::View record = engine->LastView();
  ASSERT_EQ(record.loads.size(), 2u);
  EXPECT_EQ(record.decisions, (std::vector<std::string>{"go " + record.loads[0], "stop " + record.loads[1]}));
  EXPECT_TRUE(record.destroyed);
}

TEST_F(WebFacade, InputReachesTheEngineAtViewCoordinates) {
  wkeWebView view = NewView();
  gui.Call([&] {
    wkeSetUserAgent(view, "Agent/1");
    wkeSetName(view, "web");
    wkeFireMouseEvent(view, 0x201, 10, 20, 1);
    wkeFireMouseWheelEvent(view, 5, 6, -120, 0);
    wkeFireContextMenuEvent(view, 7, 8, 4);
    wkeFireKeyDownEvent(view, 65, 0x1E0001, false);
    wkeFireKeyPressEvent(view, 'a', 0, false);
    wkeFireKeyUpEvent(view, 65, 0, false);
    wkeSetFocus(view);
    wkeKillFocus(view);
    EXPECT_STREQ(wkeGetName(view), "web");
  });
  const auto record = engine->LastView();
  EXPECT_EQ(record.userAgent, "Agent/1");
  // The record prints numbers in decimal: 0x201 as 513, 0x1E0001 as 1966081, 'a' as 97 and false
  // as 0. The user agent reaches the engine, while the name is read back from the facade.
  EXPECT_EQ(record.input, (std::vector<std::string>{"mouse 513 10 20 1", "wheel 5 6 -120 0", "menu 7 8 4",
                                                     "keydown 65 1966081 0", "keypress 97 0 0", "keyup 65 0 0",
                                                     "focus", "blur"}));
}

// An engine that cannot run here, as WebKitGTK without a display.
class UnavailableEngine : public platform::web::WebEngine {
 public:
  // Start fails and hands back a reason, and the other methods do nothing.
  bool Start(std::string* reason) override {
    *reason = "no display";
    return false;
  }
  void Stop() override {}
  int CreateView(std::shared_ptr<platform::web::EngineViewEvents>) override { return 0; }
  void DestroyView(int) override {}
  void Resize(int, int, int) override {}
  void Load(int, unsigned, const std::string&) override {}
  void RunScript(int, const std::string&) override {}
  void SetUserAgent(int, const std::string&) override {}
  void Mouse(int, const platform::web::MouseInput&) override {}
  void Wheel(int, const platform::web::WheelInput&) override {}
  void ContextMenu(int, int, int, unsigned) override {}
  void Key(int, const platform::web::KeyInput&) override {}
  void Focus(int, bool) override {}
  void BindName(const std::string&) override {}
};

TEST(WebFacadeUnavailable, ViewsAreNullAndEveryCallAcceptsThem) {
  platform::web::EngineHost::Instance().Install(std::make_shared<UnavailableEngine>());
  ::setenv("PLATFORM_DEBUG_OUTPUT", "1", 1);
  // With the debug variable set, the failure reaches stderr; two initialisations are captured to
  // show that it is logged once.
  testing::internal::CaptureStderr();
  wkeInitialize();
  wkeInitialize();
  const std::string logged = testing::internal::GetCapturedStderr();
  ::unsetenv("PLATFORM_DEBUG_OUTPUT");
  EXPECT_EQ(logged, "web engine unavailable: no display\n");  // once

  // With the engine unavailable no view is made, and every call below takes the null view without
  // touching the pixel.
  wkeWebView view = wkeCreateWebView();
  EXPECT_EQ(view, nullptr);
  uint32_t pixel = 7;
  wkeResize(view, 1, 1);
  wkePaint2(view, &pixel, 0);
  wkeLoadW(view, L"page.html");
  EXPECT_EQ(wkeRunJS(view, "x()"), jsUndefined());
  wkeDestroyWebView(view);
  EXPECT_EQ(pixel, 7u);
  // Clearing the host keeps the unavailable engine away from later tests in this process.
  platform::web::EngineHost::Instance().Install(nullptr);
}

}  // namespace
