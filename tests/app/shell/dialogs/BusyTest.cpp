// The busy pattern on the virtual clock: a job that ends at once, a job longer than the
// time-out that then asks the user something, the busy window's text and time-out by
// its settings and its skin.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "app/shell/dialogs/CLoadingGifNobackgroundWndUI.h"
#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/ShowMessage.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/app/shell/support/ShellWindowTest.h"

namespace {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::OnWindowThread;
using Lines = std::vector<std::string>;

// The busy window's class, used both to find it and to prove that it is gone.
const wchar_t kBusyClass[] = L"LoadingGifWnd";

class Busy : public shelltest::ShellWindowTest {
 protected:
  // Steps are recorded from the job's thread and from the UI thread while the test thread reads
  // them, hence the mutex; Steps returns a copy taken under the lock.
  void Step(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    steps.push_back(line);
  }
  Lines Steps() {
    std::lock_guard<std::mutex> lock(mutex);
    return steps;
  }
  // Waits for the driver to go idle first, so that paints already queued are counted in
  // presentCount.
  int Presented(HWND hwnd) {
    driver.WaitIdle();
    return platform::headless::HeadlessBackend::Instance()->Surface(hwnd)->presentCount;
  }

  std::mutex mutex;
  Lines steps;
};

// The close either waits in the queue for the modal loop or ends a loop already
// running; both leave nothing behind.
TEST_F(Busy, AJobThatEndsAtOnceClosesTheBusyWindow) {
  // Which of the two close paths happens depends on timing, hence the twenty runs. Every run must
  // return 2, leave no busy window and leave the frame enabled.
  for (int run = 0; run < 20; ++run) {
    std::promise<UINT> closed;
    ui.Post([&] { closed.set_value(RunBusy(frame, 180000, 1, [] {})); });
    EXPECT_EQ(closed.get_future().get(), 2u) << "run " << run;
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_EQ(FindWindowOfClass(kBusyClass), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(frame));
  }
}

TEST_F(Busy, AJobLongerThanTheTimeOutIsWaitedForWithTheUiAlive) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::promise<void> counted;
  std::promise<UINT> closed;
  DWORD appliedOn = 0;
  ui.Post([&] {
    const UINT result = RunBusy(
        frame, 180000, 1,
        [&] {
          // The job blocks on the gate, so the test can run the time-out out first while the job
          // is still going.
          open.wait();
          MSG msg;
          ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the driver counts this thread from here
          // Signalled only after the peek, so that the WaitIdle which follows also waits for this
          // thread's message box to show.
          counted.set_value();
          const bool retry = ShowMessage(L"读卡器连接超时,是否重试?", frame, MessageKind::Question);
          Step("job ended");
          // The job's return value reaches the second callback as its answer: 7 after "yes", 0
          // otherwise.
          return retry ? 7 : 0;
        },
        [&](int answer) {
          appliedOn = ::GetCurrentThreadId();
          Step("applied " + std::to_string(answer));
        });
    closed.set_value(result);
  });
  ASSERT_TRUE(driver.WaitIdle());
  const HWND busy = FindWindowOfClass(kBusyClass);
  ASSERT_NE(busy, nullptr);
  EXPECT_EQ(::GetWindow(busy, GW_OWNER), frame);
  EXPECT_FALSE(::IsWindowEnabled(frame));
  shelltest::SavePicture(busy, "busy");

  // One millisecond short of 180000 leaves the window open; the time-out fires at exactly 180000.
  driver.Advance(179999);
  EXPECT_TRUE(::IsWindow(busy));
  driver.Advance(1);
  EXPECT_FALSE(::IsWindow(busy)) << "the time-out closed it";
  // The busy window is gone, but the frame stays disabled until the job itself has ended.
  EXPECT_FALSE(::IsWindowEnabled(frame)) << "the frame waits for the job";
  const int before = Presented(frame);
  ::InvalidateRect(frame, nullptr, TRUE);
  EXPECT_GT(Presented(frame), before) << "the UI thread still paints";
  EXPECT_EQ(Steps(), Lines{});

  gate.set_value();
  counted.get_future().wait();
  ASSERT_TRUE(driver.WaitIdle());
  const HWND box = FindWindowOfClass(L"MessagWnd");
  ASSERT_NE(box, nullptr) << "the worker's question is served";
  ClickControl(box, L"yes");
  std::future<UINT> result = closed.get_future();
  // RunBusy still returns 2 although the time-out closed the busy window before the job ended.
  EXPECT_EQ(result.get(), 2u);
  EXPECT_EQ(Steps(), (Lines{"job ended", "applied 7"}));
  EXPECT_EQ(appliedOn, ::GetWindowThreadProcessId(frame, nullptr)) << "the result is applied on the UI thread";
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(::IsWindowEnabled(frame));
}

// A global atomic, because the timer procedure must be a lambda without captures to convert to a
// TIMERPROC, and it runs on the frame's thread.
std::atomic<int> g_frameTicks{0};

// The title bar's clock goes on behind the busy window.
TEST_F(Busy, TheFramesTimerTicksAndPaintsBehindTheBusyWindow) {
  OnWindowThread(frame, [&] {
    ::SetTimer(frame, 77, 100, [](HWND hwnd, UINT, UINT_PTR, DWORD) {
      ++g_frameTicks;
      ::InvalidateRect(hwnd, nullptr, FALSE);
    });
  });
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::promise<UINT> closed;
  ui.Post([&] { closed.set_value(RunBusy(frame, 180000, 1, [open] { open.wait(); })); });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_NE(FindWindowOfClass(kBusyClass), nullptr);
  const int ticks = g_frameTicks.load();
  const int presented = Presented(frame);
  // At a 100-ms period, 350 ms of virtual time gives ticks at 100, 200 and 300 ms: exactly three.
  driver.Advance(350);
  EXPECT_EQ(g_frameTicks.load(), ticks + 3);
  EXPECT_GE(Presented(frame), presented + 3) << "what each tick changed is painted";
  gate.set_value();
  EXPECT_EQ(closed.get_future().get(), 2u);
  // Removing timer 77 keeps it from ticking into later tests that share the frame.
  OnWindowThread(frame, [&] { ::KillTimer(frame, 77); });
}

TEST_F(Busy, AJobsExceptionReachesTheCallerAfterTheBusyWindowClosed) {
  std::promise<std::string> caught;
  ui.Post([&] {
    try {
      RunBusy(frame, 180000, 0, [] { throw std::runtime_error("导出失败"); });
      caught.set_value("nothing");
    } catch (const std::runtime_error&) {
      // The catch reports whether the busy window was already destroyed when the exception reached
      // RunBusy's caller.
      caught.set_value(FindWindowOfClass(kBusyClass) == nullptr ? "after the close" : "too early");
    }
  });
  EXPECT_EQ(caught.get_future().get(), "after the close");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(::IsWindowEnabled(frame));
}

// --- The busy window by its settings and its skin ---------------------------------------

// The busy window with a skin of the test's own when one is given.
class BusyWindow : public CLoadingGifNobackgroundWndUI {
 public:
  BusyWindow(int timeout, int showText, std::wstring skin)
      : CLoadingGifNobackgroundWndUI(timeout, showText), m_skin(std::move(skin)) {}

 protected:
  // An empty skin falls back to the base class's own skin; otherwise the test's XML string is
  // returned in its place.
  SkinUI::CUIString GetSkinXmlName() const override {
    return m_skin.empty() ? CLoadingGifNobackgroundWndUI::GetSkinXmlName() : SkinUI::CUIString(m_skin.c_str());
  }

 private:
  std::wstring m_skin;
};

// A skin without the animation: the cases expect no text in the label and no close at the
// time-out.
const wchar_t kWithoutAnimation[] =
    L"<Window size=\"240,150\"><VerticalLayout><Label name=\"lab_context\" /></VerticalLayout></Window>";
// A skin without lab_context, so the label lookup finds nothing and the text stays "(none)".
const wchar_t kWithoutText[] =
    L"<Window size=\"240,150\"><VerticalLayout><GifAnim name=\"LoadingGifAnim\" "
    L"bkimage=\"LoadingGif/加载中.gif\" /></VerticalLayout></Window>";

TEST_F(Busy, TheBusyWindowsTextAndTimeOutFollowItsSettingsAndSkin) {
  const struct {
    const char* what;
    const wchar_t* skin;
    int timeout;
    int showText;
    std::wstring text;
    bool closesAtTimeOut;
  } cases[] = {
      {"the skin, with text", L"", 180000, 1, L"程序执行中，请稍候...", true},
      {"the skin, without text", L"", 180000, 0, L"", true},
      {"the skin, no time-out", L"", 0, 1, L"程序执行中，请稍候...", false},
      {"no animation", kWithoutAnimation, 180000, 1, L"", false},
      {"no text label", kWithoutText, 180000, 1, L"(none)", false},
  };
  // For each case the window is created and run modally on the UI thread. Its label is read on the
  // window's own thread, then 180000 virtual ms show whether the time-out closes it.
  for (const auto& c : cases) {
    BusyWindow window(c.timeout, c.showText, c.skin);
    std::promise<UINT> closed;
    ui.Post([&] {
      window.Create(frame, L"LoadGift", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
      closed.set_value(window.ShowModal());
    });
    ASSERT_TRUE(driver.WaitIdle());
    const HWND hwnd = window.GetHWND();
    // "(none)" is kept when the skin has no lab_context label, which tells that case apart from a
    // label with empty text.
    std::wstring text = L"(none)";
    OnWindowThread(hwnd, [&] {
      SkinUI::CControlUI* label = shelltest::ControlIfAny(hwnd, L"lab_context");
      if (label != nullptr) text = label->GetText().GetData();
    });
    EXPECT_EQ(text, c.text) << c.what;
    driver.Advance(180000);
    EXPECT_EQ(!::IsWindow(hwnd), c.closesAtTimeOut) << c.what;
    // A window still open is closed with wParam 2, so every case, whether closed by its time-out
    // or by this message, must yield 2 from ShowModal.
    if (::IsWindow(hwnd)) ::PostMessageW(hwnd, WM_CLOSE, 2, 0);
    EXPECT_EQ(closed.get_future().get(), 2u) << c.what;
  }
}

}  // namespace
