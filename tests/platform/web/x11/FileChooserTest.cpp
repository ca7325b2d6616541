// The desktop's file and folder choosers on X11 (GTK's, on the web engine's thread),
// worked as a user works them: the path typed into the location field after Ctrl+L, or
// a name typed where a save proposes one, Enter, or Escape; the test reads what the
// program's call answered. The program's owner window stays painted and is the
// chooser's transient owner. Every wait is bounded.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/text/CodePage.h"
#include "platform/web/EngineHost.h"
#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/x11/ScreenCapture.h"
#include "testing/x11/TestDisplay.h"

namespace {

using platform::headless::GuiThread;
using x11test::TestDisplay;

namespace fs = std::filesystem;

// A folder of its own with one picture two folders down: <root>/site/gate/photo.jpg.
class ChooserFolder {
 public:
  ChooserFolder() : root_("/tmp/chooser" + std::to_string(getpid())) {
    fs::create_directories(root_ / "site" / "gate");
    std::ofstream(root_ / "site" / "gate" / "photo.jpg") << "jpg";
  }
  ~ChooserFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Path(const std::string& below = "") const { return below.empty() ? root_.string() : (root_ / below).string(); }

 private:
  fs::path root_;
};

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What the call on the window's thread answered, read from the test's thread.
struct Outcome {
  std::mutex mutex;
  bool done = false;
  BOOL result = FALSE;
  DWORD error = 0;
  std::wstring text;
};

OPENFILENAMEW OpenRequest(HWND owner, wchar_t* buffer, DWORD size) {
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = L"Pictures\0*.jpg;*.png\0\0";
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = size;
  ofn.lpstrTitle = L"Choose a picture";
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  return ofn;
}

class FileChooserTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    ASSERT_TRUE(platform::web::EngineHost::Instance().Initialize()) << "no web engine on this display";
    gui_.Call([this] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = L"ChooserOwner";
      RegisterClassW(&wc);
      owner_ = CreateWindowExW(0, L"ChooserOwner", L"owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    });
    ASSERT_TRUE(TestDisplay::FlushBackend());
    ownerNative_ = TestDisplay::NativeWindow(owner_);
    ASSERT_NE(ownerNative_, 0u);
  }

  void TearDown() override {
    gui_.Call([this] { DestroyWindow(owner_); });
  }

  // Runs `call` on the window's thread without waiting for it.
  void Start(std::function<BOOL(std::wstring*)> call) {
    gui_.Post([this, call] {
      std::wstring text;
      const BOOL result = call(&text);
      const DWORD error = CommDlgExtendedError();
      std::lock_guard<std::mutex> lock(outcome_.mutex);
      outcome_.result = result;
      outcome_.error = error;
      outcome_.text = text;
      outcome_.done = true;
    });
  }

  // Starts an open chooser for the owner, in `initialDir` when one is named.
  void StartOpen(std::wstring initialDir = L"") {
    Start([this, initialDir](std::wstring* text) {
      wchar_t buffer[1024] = {};
      OPENFILENAMEW ofn = OpenRequest(owner_, buffer, 1024);
      if (!initialDir.empty()) ofn.lpstrInitialDir = initialDir.c_str();
      const BOOL result = GetOpenFileNameW(&ofn);
      *text = buffer;
      return result;
    });
  }

  // Starts a folder chooser for `owner`; the program's pages name none.
  void StartFolderChooser(HWND owner) {
    Start([owner](std::wstring* text) {
      BROWSEINFOW info{};
      info.hwndOwner = owner;
      info.lpszTitle = L"Choose a folder";
      PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
      if (item == nullptr) return FALSE;
      wchar_t path[MAX_PATH] = {};
      const BOOL isFolder = SHGetPathFromIDListW(item, path);
      CoTaskMemFree(item);
      *text = path;
      return isFolder;
    });
  }

  bool Done() {
    std::lock_guard<std::mutex> lock(outcome_.mutex);
    return outcome_.done;
  }

  // The window the focused window's top level is transient for, or 0. GTK puts its hints
  // on the dialog's own window, which the focus may lie inside.
  static Window TransientForOfFocus(unsigned long focus) {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return 0;
    Window transientFor = 0;
    for (Window w = Window(focus); w != 0 && transientFor == 0;) {
      XGetTransientForHint(x, w, &transientFor);
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(x, w, &root, &parent, &children, &count)) break;
      if (children) XFree(children);
      w = parent == root ? 0 : parent;
    }
    XCloseDisplay(x);
    return transientFor;
  }

  // Waits for a chooser of this process to take the keyboard, and checks it stands
  // above the owner. A window manager may hand the keyboard to the dialog's frame before
  // GTK has finished setting the dialog up: what is typed before then is lost, so the wait
  // lasts until the focused window is the dialog made transient for its owner.
  void WaitForChooser() {
    const bool ready = TestDisplay::WaitUntil([&] {
      const unsigned long focus = display_.CurrentFocus();
      return focus > 1 && display_.TopLevelOf(focus) != ownerNative_ && display_.Viewable(display_.TopLevelOf(focus)) &&
             TransientForOfFocus(focus) == Window(ownerNative_);
    });
    const unsigned long focus = display_.CurrentFocus();
    ASSERT_TRUE(focus > 1 && display_.TopLevelOf(focus) != ownerNative_)
        << "no chooser took the keyboard; focus " << focus << " owner " << ownerNative_ << " top "
        << display_.TopLevelOf(focus) << " stack " << display_.StackingOrder().size();
    display_.SaveScreen("chooser-open");
    chooser_ = display_.TopLevelOf(focus);
    EXPECT_TRUE(ready);
    EXPECT_EQ(TransientForOfFocus(focus), Window(ownerNative_)) << "the chooser is made transient for its owner";
    // The owner's thread goes on meanwhile: its window answers a message sent to it.
    EXPECT_TRUE(TestDisplay::WaitUntil([&] { return IsWindow(owner_) && !IsWindowEnabled(owner_); }))
        << "the owner is disabled while its chooser shows";
  }

  void TypeText(const std::string& text) {
    for (char ch : text) {
      unsigned long keysym = (unsigned char)ch;
      if (ch == '/') keysym = XK_slash;
      if (ch == '.') keysym = XK_period;
      display_.Chord({keysym});
    }
  }

  void TypePathAfterCtrlL(const std::string& path) {
    display_.Chord({XK_Control_L, XK_l});
    // The location field opens holding what the list has selected; the typed path replaces it.
    display_.Chord({XK_Control_L, XK_a});
    TypeText(path);
    display_.Chord({XK_Return});
  }

  static std::vector<unsigned char> Screen() {
    cairo_surface_t* image = platform::x11::ScreenCapture::GrabScreen();
    if (image == nullptr) return {};
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<unsigned char> bytes(data, data + size_t(cairo_image_surface_get_stride(image)) *
                                                    size_t(cairo_image_surface_get_height(image)));
    cairo_surface_destroy(image);
    return bytes;
  }

  // Presses the key and waits, as a person does, until the screen has answered it and
  // come to rest: the chooser completes a name only once it has read the folder.
  void PressAndWatch(const std::vector<unsigned long>& chord) {
    const std::vector<unsigned char> before = Screen();
    display_.Chord(chord);
    TestDisplay::WaitUntil([&] { return Screen() != before; }, 3000);
    std::vector<unsigned char> last = Screen();
    TestDisplay::WaitUntil(
        [&] {
          Sleep(150);
          std::vector<unsigned char> now = Screen();
          const bool still = now == last;
          last.swap(now);
          return still;
        },
        3000);
  }

  Outcome& WaitForOutcome() {
    EXPECT_TRUE(TestDisplay::WaitUntil([&] { return Done(); })) << "the call never answered";
    return outcome_;
  }

  TestDisplay display_;
  GuiThread gui_;
  HWND owner_ = nullptr;
  unsigned long ownerNative_ = 0;
  unsigned long chooser_ = 0;
  Outcome outcome_;
  ChooserFolder folder_;
};

TEST_F(FileChooserTest, APathTypedIntoTheLocationFieldIsTheFileTheCallerGets) {
  const std::wstring start = platform::codepage::Utf8ToWide(folder_.Path());
  StartOpen(start);
  WaitForChooser();
  TypePathAfterCtrlL("site/gate/photo.jpg");
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(outcome.text), folder_.Path("site/gate/photo.jpg"))
      << "a path relative to the folder the caller named";
  gui_.Call([this] { EXPECT_TRUE(IsWindowEnabled(owner_)) << "the owner is enabled again"; });
}

// A picture two folders down, reached with the keys alone: the location field, each
// folder's initial completed by the chooser and taken with Tab, the picture's initial and
// Enter.
TEST_F(FileChooserTest, APictureTwoFoldersDownIsPickedByTheInitialsOfItsPath) {
  StartOpen(platform::codepage::Utf8ToWide(folder_.Path()));
  WaitForChooser();
  const std::vector<std::vector<unsigned long>> keys = {{XK_Control_L, XK_l}, {XK_s}, {XK_Tab}, {XK_g},
                                                        {XK_Tab},            {XK_p}, {XK_Return}};
  for (const auto& chord : keys) PressAndWatch(chord);
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(outcome.text), folder_.Path("site/gate/photo.jpg"));
}

// The same picture through the file list alone: the chooser opens with the keyboard in
// its list and the first entry selected, Enter opens a folder or takes a picture, and a
// letter searches the folder shown and selects the first hit. Each row is a road a user
// takes, with the keys it costs.
TEST_F(FileChooserTest, APictureTwoFoldersDownIsPickedFromTheListByEnterAndInitials) {
  const std::vector<std::vector<unsigned long>> roads = {
      {XK_Return, XK_Return, XK_Return},              // each folder's first entry
      {XK_s, XK_Return, XK_g, XK_Return, XK_p, XK_Return},  // each name's initial
  };
  for (const std::vector<unsigned long>& keys : roads) {
    SCOPED_TRACE(std::to_string(keys.size()) + " keys");
    {
      std::lock_guard<std::mutex> lock(outcome_.mutex);
      outcome_.done = false;
    }
    StartOpen(platform::codepage::Utf8ToWide(folder_.Path()));
    WaitForChooser();
    for (const unsigned long key : keys) PressAndWatch({key});
    Outcome& outcome = WaitForOutcome();
    EXPECT_EQ(outcome.result, TRUE);
    EXPECT_EQ(platform::codepage::WideToUtf8(outcome.text), folder_.Path("site/gate/photo.jpg"));
    if (!Done()) display_.Chord({XK_Escape});
  }
}

// A folder the caller names comes before the one last chosen in: after a pick in gate/,
// a chooser asked to start in the top folder lists that folder's own picture first.
TEST_F(FileChooserTest, TheFolderTheCallerNamesComesBeforeTheLastOneUsed) {
  std::ofstream(folder_.Path("pond.jpg")) << "jpg";
  StartOpen(platform::codepage::Utf8ToWide(folder_.Path("site/gate")));
  WaitForChooser();
  for (const unsigned long key : {XK_p, XK_Return}) PressAndWatch({key});
  Outcome& first = WaitForOutcome();
  EXPECT_EQ(platform::codepage::WideToUtf8(first.text), folder_.Path("site/gate/photo.jpg"));
  {
    std::lock_guard<std::mutex> lock(outcome_.mutex);
    outcome_.done = false;
  }
  StartOpen(platform::codepage::Utf8ToWide(folder_.Path()));
  WaitForChooser();
  for (const unsigned long key : {XK_p, XK_Return}) PressAndWatch({key});
  Outcome& second = WaitForOutcome();
  EXPECT_EQ(second.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(second.text), folder_.Path("pond.jpg"));
}

TEST_F(FileChooserTest, EscapeCancelsAndTheCallerGetsNothing) {
  StartOpen();
  WaitForChooser();
  display_.Chord({XK_Escape});
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, FALSE);
  EXPECT_EQ(outcome.error, 0u) << "a cancel, not a failure";
  EXPECT_EQ(outcome.text, L"");
}

TEST_F(FileChooserTest, ASaveNameTypedGetsTheDefaultExtensionInTheNamedFolder) {
  const std::wstring start = platform::codepage::Utf8ToWide(folder_.Path("site"));
  Start([this, start](std::wstring* text) {
    wchar_t buffer[1024] = L"export";
    OPENFILENAMEW ofn = OpenRequest(owner_, buffer, 1024);
    ofn.lpstrFilter = L"Tables\0*.csv\0\0";
    ofn.lpstrInitialDir = start.c_str();
    ofn.lpstrDefExt = L"csv";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    const BOOL result = GetSaveFileNameW(&ofn);
    *text = buffer;
    return result;
  });
  WaitForChooser();
  // The name field has the keyboard, holding the proposed name selected.
  display_.Chord({XK_Control_L, XK_a});
  TypeText("report");
  display_.Chord({XK_Return});
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(outcome.text), folder_.Path("site/report.csv"));
}

TEST_F(FileChooserTest, AFolderTypedIsTheFolderTheCallerGetsAndTheNextChooserStartsThere) {
  StartFolderChooser(owner_);
  WaitForChooser();
  TypePathAfterCtrlL(folder_.Path("site/gate") + "/");
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(outcome.text), folder_.Path("site/gate"));

  // Without a folder named, the next chooser opens where the last one was left: the
  // picture's bare name is enough.
  {
    std::lock_guard<std::mutex> lock(outcome_.mutex);
    outcome_.done = false;
  }
  StartOpen();
  WaitForChooser();
  TypePathAfterCtrlL("photo.jpg");
  Outcome& again = WaitForOutcome();
  EXPECT_EQ(again.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(again.text), folder_.Path("site/gate/photo.jpg"));
}

// The program's pages ask for a folder naming no owner while the shade is active over the
// frame: the chooser stands above the window the user works in (a window manager keeps a
// transient above it), which stays enabled, as on Windows; and that window's timer, the
// title bar's clock, goes on ticking while the chooser is up.
std::atomic<int> g_ownerTicks{0};

TEST_F(FileChooserTest, AFolderChooserWithoutAnOwnerStandsAboveTheActiveWindowWhoseClockGoesOn) {
  gui_.Call([this] {
    SetForegroundWindow(owner_);
    SetTimer(owner_, 5, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++g_ownerTicks; });
  });
  StartFolderChooser(nullptr);
  unsigned long focus = 0;
  const bool ready = TestDisplay::WaitUntil([&] {
    focus = display_.CurrentFocus();
    return focus > 1 && display_.TopLevelOf(focus) != ownerNative_ && display_.Viewable(display_.TopLevelOf(focus)) &&
           TransientForOfFocus(focus) == Window(ownerNative_);
  });
  display_.SaveScreen("ownerless-chooser");
  ASSERT_TRUE(ready) << "no chooser transient for the active window took the keyboard; focus " << focus
                     << " transient for " << TransientForOfFocus(focus) << " active " << ownerNative_;
  gui_.Call([this] { EXPECT_TRUE(IsWindowEnabled(owner_)) << "nothing is disabled for a chooser without an owner"; });
  const int ticks = g_ownerTicks.load();
  EXPECT_TRUE(TestDisplay::WaitUntil([&] { return g_ownerTicks.load() >= ticks + 3; }))
      << "the active window's timer stopped under the chooser";
  TypePathAfterCtrlL(folder_.Path("site/gate") + "/");
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, TRUE);
  EXPECT_EQ(platform::codepage::WideToUtf8(outcome.text), folder_.Path("site/gate"));
  gui_.Call([this] { KillTimer(owner_, 5); });
}

// A toast the program shows without activation while an ownerless chooser holds the
// keyboard (a download's "done", an export's path) does not keep the keys once the
// chooser closes: they go back to the window the user asked from. A window manager that
// falls back on its own order of windows would hand them to the toast, the newest there.
TEST_F(FileChooserTest, AnOwnerlessChooserGivesTheKeyboardBackToTheActiveWindowNotToAToastShownMeanwhile) {
  gui_.Call([this] { SetForegroundWindow(owner_); });
  ASSERT_TRUE(display_.WaitForFocus(ownerNative_));
  StartFolderChooser(nullptr);
  ASSERT_TRUE(TestDisplay::WaitUntil([&] {
    const unsigned long focus = display_.CurrentFocus();
    return focus > 1 && display_.Viewable(display_.TopLevelOf(focus)) && TransientForOfFocus(focus) == Window(ownerNative_);
  })) << "the chooser never took the keyboard";
  HWND toast = nullptr;
  gui_.Call([&] {
    toast = CreateWindowExW(0, L"ChooserOwner", L"toast", WS_POPUP, 400, 300, 200, 40, nullptr, nullptr, nullptr, nullptr);
    SetWindowPos(toast, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(toast, SW_SHOWNOACTIVATE);
    UpdateWindow(toast);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const unsigned long toastNative = TestDisplay::NativeWindow(toast);
  ASSERT_TRUE(TestDisplay::WaitUntil([&] { return display_.Viewable(toastNative); })) << "the toast never showed";
  EXPECT_NE(display_.TopLevelOf(display_.CurrentFocus()), display_.TopLevelOf(toastNative))
      << "the toast took the keyboard from the chooser";
  TypePathAfterCtrlL(folder_.Path("site/gate") + "/");
  Outcome& outcome = WaitForOutcome();
  EXPECT_EQ(outcome.result, TRUE);
  const bool back = display_.WaitForFocus(ownerNative_);
  if (!back) display_.SaveScreen("keyboard-not-back");
  EXPECT_TRUE(back) << "the keyboard is on " << display_.CurrentFocus() << " (the toast is " << toastNative
                    << "), not on the window that asked " << ownerNative_;
  gui_.Call([&] { DestroyWindow(toast); });
}

}  // namespace
