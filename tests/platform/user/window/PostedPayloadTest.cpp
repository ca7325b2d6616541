// An object posted to another thread's window is freed exactly once on every road its
// message can take: handled (taken or not), dropped with its window, dropped with its
// thread, refused at the post, retrieved and never dispatched. The payload counts its
// own ends, and it looks at the window layer as it goes, as a payload holding a window's
// things may: one freed under the layer's lock would hang the test there.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/user/window/PostedPayload.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::PostOwned;
using platform::TakePosted;
using test::TraceWindow;
using test::WindowSpec;

const UINT kCarry = WM_APP + 0x51;

struct Counted {
  Counted(std::atomic<int>& counter, std::string text) : freed(counter), text(std::move(text)) {}
  ~Counted() {
    ::IsWindow(nullptr);
    ++freed;
  }
  std::atomic<int>& freed;
  std::string text;
};

struct Other {};

// What the receiving window does with the message.
enum class Answer { Take, Ignore, TakeAsOther, TakeTwice };

struct ReceiverCase {
  const char* name;
  Answer answer;
  const char* seen;  // what the window read from the payload
};

void PrintTo(const ReceiverCase& c, std::ostream* os) { *os << c.name; }

class PostedPayloads : public test::TracedTest {
 protected:
  HWND MakeReceiver(Answer answer) {
    HWND hwnd = nullptr;
    WindowSpec spec("receiver");
    spec.hook = [this, answer](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != kCarry) return std::nullopt;
      Receive(answer, lParam);
      return 0;
    };
    gui.Call([&] { hwnd = TraceWindow::Create(trace, spec); });
    return hwnd;
  }

  void Receive(Answer answer, LPARAM lParam) {
    if (answer == Answer::Ignore) return;
    if (answer == Answer::TakeAsOther) {
      seen = TakePosted<Other>(lParam) ? "other" : "nothing";
      return;
    }
    std::unique_ptr<Counted> first = TakePosted<Counted>(lParam);
    seen = first ? first->text : "nothing";
    if (answer == Answer::TakeTwice && TakePosted<Counted>(lParam)) seen += " twice";
  }

  // Posted from a thread of its own, as the program's workers post.
  BOOL PostFromAnotherThread(HWND hwnd, const std::string& text) {
    BOOL posted = FALSE;
    std::thread([&] { posted = PostOwned(hwnd, kCarry, std::make_unique<Counted>(freed, text)); }).join();
    return posted;
  }

  std::atomic<int> freed{0};
  std::string seen;
};

class ReceiverAnswers : public PostedPayloads, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(ReceiverAnswers, TheObjectIsFreedOnceWhateverTheWindowDoesWithIt) {
  const ReceiverCase& c = GetParam();
  const HWND receiver = MakeReceiver(c.answer);
  ASSERT_TRUE(PostFromAnotherThread(receiver, "巡检照片"));
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(seen, c.seen);
  EXPECT_EQ(freed.load(), 1);
  gui.Call([&] { ::DestroyWindow(receiver); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(freed.load(), 1) << "freed again with its window";
}

INSTANTIATE_TEST_SUITE_P(Table, ReceiverAnswers,
                         ::testing::Values(ReceiverCase{"Takes", Answer::Take, "巡检照片"},
                                           ReceiverCase{"Ignores", Answer::Ignore, ""},
                                           ReceiverCase{"TakesAsAnotherType", Answer::TakeAsOther, "nothing"},
                                           ReceiverCase{"TakesTwice", Answer::TakeTwice, "巡检照片"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostedPayloads, AWindowDestroyedWithTheMessageQueuedFreesIt) {
  const HWND receiver = MakeReceiver(Answer::Take);
  gui.Call([&] {
    ASSERT_TRUE(PostFromAnotherThread(receiver, "queued"));
    ::DestroyWindow(receiver);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(seen, "") << "never handed to a window that is gone";
  EXPECT_EQ(freed.load(), 1);
}

TEST_F(PostedPayloads, AThreadEndingWithTheMessageQueuedFreesIt) {
  std::atomic<HWND> receiver{nullptr};
  std::atomic<bool> posted{false};
  // A thread that makes a window and ends without reading its queue or destroying it. The
  // window has nothing of its own to free, as no message tells it it goes.
  static const bool registered = [] {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = &::DefWindowProcW;
    cls.lpszClassName = L"PostedPayloadSink";
    return ::RegisterClassW(&cls) != 0;
  }();
  ASSERT_TRUE(registered);
  std::thread owner([&] {
    receiver = ::CreateWindowExW(0, L"PostedPayloadSink", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    while (!posted.load()) std::this_thread::yield();
  });
  while (receiver.load() == nullptr) std::this_thread::yield();
  EXPECT_TRUE(PostOwned(receiver.load(), kCarry, std::make_unique<Counted>(freed, "left")));
  EXPECT_EQ(freed.load(), 0);
  posted = true;
  owner.join();
  EXPECT_EQ(freed.load(), 1);
}

TEST_F(PostedPayloads, ARefusedPostFreesItBeforeReturning) {
  const HWND receiver = MakeReceiver(Answer::Take);
  gui.Call([&] { ::DestroyWindow(receiver); });
  EXPECT_FALSE(PostFromAnotherThread(receiver, "too late"));
  EXPECT_EQ(freed.load(), 1);
  const HWND never = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7EAD0));
  EXPECT_FALSE(PostOwned(never, kCarry, std::make_unique<Counted>(freed, "no window")));
  EXPECT_EQ(freed.load(), 2);
}

TEST_F(PostedPayloads, AMessageRetrievedAndNeverDispatchedFreesItWhenItsThreadNextWaits) {
  const HWND receiver = MakeReceiver(Answer::Take);
  gui.Call([&] {
    ASSERT_TRUE(PostFromAnotherThread(receiver, "swept"));
    MSG msg;
    // Read out of the queue, as a loop that only sweeps does, and left.
    ASSERT_TRUE(::PeekMessageW(&msg, receiver, kCarry, kCarry, PM_REMOVE));
    EXPECT_EQ(freed.load(), 0) << "the loop that read it may still take it";
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(seen, "");
  EXPECT_EQ(freed.load(), 1);
}

TEST_F(PostedPayloads, AThreadMessageIsTakenFromTheLoopThatReadsIt) {
  std::string taken;
  gui.Call([&] {
    ASSERT_TRUE(PostOwned(HWND(nullptr), kCarry, std::make_unique<Counted>(freed, "to the thread")));
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, kCarry, kCarry, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    if (std::unique_ptr<Counted> payload = TakePosted<Counted>(msg.lParam)) taken = payload->text;
  });
  EXPECT_EQ(taken, "to the thread");
  EXPECT_EQ(freed.load(), 1);
}

TEST_F(PostedPayloads, ALookWithoutRemovingLeavesItForTheWindow) {
  const HWND receiver = MakeReceiver(Answer::Take);
  gui.Call([&] {
    ASSERT_TRUE(PostFromAnotherThread(receiver, "peeked"));
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, receiver, kCarry, kCarry, PM_NOREMOVE));
    EXPECT_EQ(TakePosted<Counted>(msg.lParam), nullptr) << "still queued: nobody may take it yet";
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(seen, "peeked");
  EXPECT_EQ(freed.load(), 1);
}

TEST_F(PostedPayloads, AForgedOrStaleLParamFindsNothing) {
  LPARAM stale = 0;
  WindowSpec spec("receiver");
  spec.hook = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != kCarry) return std::nullopt;
    stale = lParam;
    return 0;
  };
  HWND receiver = nullptr;
  gui.Call([&] { receiver = TraceWindow::Create(trace, spec); });
  ASSERT_TRUE(PostFromAnotherThread(receiver, "gone"));
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(freed.load(), 1);
  gui.Call([&] {
    EXPECT_EQ(TakePosted<Counted>(stale), nullptr);
    EXPECT_EQ(TakePosted<Counted>(LPARAM(&freed)), nullptr) << "an address is no token";
  });
  EXPECT_EQ(freed.load(), 1);
}

}  // namespace
