// Every modal loop of the layer keeps the other windows of its thread alive: a clock
// window behind a message box or the desktop's chooser goes on ticking and painting what
// each tick changed, as the title bar's clock does behind the program's dialogs (behind
// the layer's own folder chooser: ShellDialogTest).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/user/dialogs/NativeChooser.h"
#include "platform/user/dialogs/ShellDialogScript.h"
#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using platform::user::ChooserAnswer;
using platform::user::ChooserRequest;
using platform::user::NativeChooser;

std::atomic<int> g_ticks{0};
std::atomic<int> g_paints{0};

// Ticks every 100 ms and repaints what the tick changed.
LRESULT CALLBACK ClockProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    ++g_ticks;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    ++g_paints;
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The desktop's chooser as the layer sees it: shown at once, answering when the test says.
class HeldChooser : public NativeChooser {
 public:
  bool Begin(const ChooserRequest&, std::function<void(ChooserAnswer)> finished) override {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = std::move(finished);
    return true;
  }
  bool Shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(finished_);
  }
  void Cancel() {
    std::function<void(ChooserAnswer)> finished;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished.swap(finished_);
    }
    if (finished) finished(ChooserAnswer{});
  }

 private:
  std::mutex mutex_;
  std::function<void(ChooserAnswer)> finished_;
};

struct LoopCase {
  const char* name;
  // Opens the modal loop on the window's thread (posted: it returns when the loop ends).
  std::function<void(HWND owner)> open;
  // True once the loop's window is up.
  std::function<bool(TestDriver&, HeldChooser&)> shown;
  // Ends the loop as its user would.
  std::function<void(TestDriver&, HeldChooser&)> close;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// The held chooser stands in for the desktop's for the test's life.
class HeldChooserTest : public ::testing::Test {
 protected:
  HeldChooserTest() {
    platform::user::ShellDialogScript::Instance().SetActive(false);
    NativeChooser::Install(chooser);
  }
  ~HeldChooserTest() override {
    driver.WaitIdle();
    NativeChooser::Install(nullptr);
    platform::user::ShellDialogScript::Instance().SetActive(true);
  }

  TestDriver driver;
  GuiThread gui;
  std::shared_ptr<HeldChooser> chooser = std::make_shared<HeldChooser>();
};

// A top-level window of the calling thread, of a class of its own running `proc`.
HWND MakeWindow(const wchar_t* className, WNDPROC proc, const wchar_t* title, DWORD style) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, className, title, style, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
}

class ModalLoop : public HeldChooserTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(ModalLoop, TheClockWindowBehindItGoesOnTickingAndPainting) {
  HWND clock = nullptr;
  gui.Call([&] {
    clock = MakeWindow(L"ModalLoopClock", ClockProc, L"clock", WS_POPUP | WS_VISIBLE);
    SetTimer(clock, 1, 100, nullptr);
  });
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(driver.WaitIdle());
  std::atomic<bool> returned{false};
  gui.Post([&] {
    GetParam().open(clock);
    returned = true;
  });
  ASSERT_TRUE(driver.WaitFor([&] { return GetParam().shown(driver, *chooser); })) << "the loop's window never came";
  ASSERT_TRUE(driver.WaitIdle());
  const int ticks = g_ticks.load(), paints = g_paints.load();
  driver.Advance(350);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(g_ticks.load(), ticks + 3) << "the timer of a window behind the loop";
  EXPECT_GE(g_paints.load(), paints + 3) << "the paints of a window behind the loop";
  EXPECT_FALSE(returned.load());
  GetParam().close(driver, *chooser);
  EXPECT_TRUE(driver.WaitFor([&] { return returned.load(); })) << "the loop never ended";
  gui.Call([&] { DestroyWindow(clock); });
}

bool ABoxIsOpen(TestDriver& driver, HeldChooser&) { return !driver.MessageBoxes().empty(); }

INSTANTIATE_TEST_SUITE_P(
    Loops, ModalLoop,
    ::testing::Values(
        LoopCase{"message_box", [](HWND owner) { MessageBoxW(owner, L"text", L"caption", MB_OK); }, ABoxIsOpen,
                 [](TestDriver& driver, HeldChooser&) { ASSERT_TRUE(driver.AnswerMessageBox(IDOK)); }},
        LoopCase{"desktop_folder_chooser",
                 [](HWND owner) {
                   BROWSEINFOW info{};
                   info.hwndOwner = owner;
                   CoTaskMemFree(SHBrowseForFolderW(&info));
                 },
                 [](TestDriver&, HeldChooser& chooser) { return chooser.Shown(); },
                 [](TestDriver&, HeldChooser& chooser) { chooser.Cancel(); }},
        LoopCase{"desktop_open_file_chooser",
                 [](HWND owner) {
                   wchar_t buffer[MAX_PATH] = {};
                   OPENFILENAMEW ofn{};
                   ofn.lStructSize = sizeof(ofn);
                   ofn.hwndOwner = owner;
                   ofn.lpstrFile = buffer;
                   ofn.nMaxFile = MAX_PATH;
                   GetOpenFileNameW(&ofn);
                 },
                 [](TestDriver&, HeldChooser& chooser) { return chooser.Shown(); },
                 [](TestDriver&, HeldChooser& chooser) { chooser.Cancel(); }}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// The desktop's chooser takes the keyboard from the program; as it closes, the keyboard
// goes back to the window that asked, whether the caller named it as the owner or not (the
// program's pages name none), even with a window shown meanwhile without activation, a
// toast, standing above it.
class ChooserKeyboard : public HeldChooserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChooserKeyboard, GoesBackToTheWindowThatAskedAndNotToAToastShownMeanwhile) {
  const bool ownerNamed = GetParam();
  HWND asking = nullptr;
  HWND toast = nullptr;
  gui.Call([&] {
    asking = MakeWindow(L"ChooserKeyboardWindow", DefWindowProcW, L"asking", WS_POPUP | WS_VISIBLE);
    SetForegroundWindow(asking);
  });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(GetForegroundWindow(), asking);
  std::atomic<bool> returned{false};
  gui.Post([&] {
    BROWSEINFOW info{};
    info.hwndOwner = ownerNamed ? asking : nullptr;
    CoTaskMemFree(SHBrowseForFolderW(&info));
    returned = true;
  });
  ASSERT_TRUE(driver.WaitFor([&] { return chooser->Shown(); })) << "the chooser never came";
  driver.Backend().InjectFocusLeftProgram();
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(GetForegroundWindow(), nullptr) << "the program still holds the keyboard the chooser took";
  gui.Call([&] {
    toast = MakeWindow(L"ChooserKeyboardWindow", DefWindowProcW, L"toast", WS_POPUP);
    SetWindowPos(toast, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(toast, SW_SHOWNOACTIVATE);
  });
  chooser->Cancel();
  ASSERT_TRUE(driver.WaitFor([&] { return returned.load(); })) << "the chooser's call never returned";
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(GetForegroundWindow(), asking);
  gui.Call([&] {
    EXPECT_EQ(GetActiveWindow(), asking);
    DestroyWindow(toast);
    DestroyWindow(asking);
  });
}

INSTANTIATE_TEST_SUITE_P(Callers, ChooserKeyboard, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "owner_named" : "no_owner");
                         });

}  // namespace
