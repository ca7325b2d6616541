// What the program's windows must do under a window manager (and, where it makes
// sense, without one): dialogs above the shade that owns them, menus keeping the
// keyboard, a toast leaving it, the caption drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testing/driver/GuiThread.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/x11/SmokeWindow.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using platform::headless::GuiThread;
using x11test::Logged;
using x11test::MessageLog;
using x11test::SmokeSpec;
using x11test::SmokeWindow;
using x11test::TestDisplay;

const uint32_t kBlue = 0x0000FF;

// Where a window's frame (or the window) sits among the root's children; -1 if absent.
int StackIndex(TestDisplay& display, HWND hwnd) {
  const unsigned long top = display.TopLevelOf(TestDisplay::NativeWindow(hwnd));
  const std::vector<unsigned long> order = display.StackingOrder();
  auto it = std::find(order.begin(), order.end(), top);
  return it == order.end() ? -1 : int(it - order.begin());
}

TEST(WindowManager, DialogStaysAboveTheShadeThatOwnsIt) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  if (!display.WindowManagerRunning()) GTEST_SKIP() << "no window manager on this display";
  GuiThread gui;
  HWND main = nullptr, shade = nullptr, dialog = nullptr;
  gui.Call([&] {
    SmokeSpec m;
    m.rect = RECT{100, 100, 700, 500};
    m.colour = RGB(200, 200, 200);
    main = SmokeWindow::Create(m);
    ShowWindow(main, SW_SHOW);
    SmokeSpec s;
    s.rect = m.rect;
    s.exStyle = WS_EX_LAYERED;
    s.colour = RGB(0, 0, 0);
    s.owner = main;
    shade = SmokeWindow::Create(s);
    SetLayeredWindowAttributes(shade, 0, 128, LWA_ALPHA);
    ShowWindow(shade, SW_SHOW);
    SmokeSpec d;
    d.rect = RECT{250, 200, 550, 400};
    d.colour = RGB(0, 128, 255);
    d.owner = shade;
    dialog = SmokeWindow::Create(d);
    ShowWindow(dialog, SW_SHOW);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  auto ordered = [&] {
    const int m = StackIndex(display, main), s = StackIndex(display, shade), d = StackIndex(display, dialog);
    return m >= 0 && m < s && s < d;
  };
  EXPECT_TRUE(TestDisplay::WaitUntil(ordered)) << "main, shade and dialog from the bottom up";
  // A click on the shade, and the program raising the main window, keep the dialog on top.
  display.Click(150, 150);
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(TestDisplay::WaitUntil(ordered)) << "after a click on the shade";
  gui.Call([&] { SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(TestDisplay::WaitUntil(ordered)) << "after the main window was raised";
  EXPECT_TRUE(display.WaitForPixel(400, 300, 0x0080FF)) << "the dialog shows on top";
  display.SaveScreen("dialog-above-shade");
}

TEST(WindowManager, MenuPopupKeepsTheKeyboardUntilItCloses) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  // The logs outlive the thread: its windows log until they are destroyed with it.
  MessageLog mainLog, menuLog;
  GuiThread gui;
  HWND main = nullptr, menu = nullptr;
  gui.Call([&] {
    SmokeSpec m;
    m.rect = RECT{100, 100, 500, 400};
    m.log = &mainLog;
    main = SmokeWindow::Create(m);
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display.WaitForFocus(TestDisplay::NativeWindow(main))) << "the main window has the X focus";
  // The menu opens from a click on the main window, once that click was handled.
  display.Click(200, 200);
  ASSERT_TRUE(mainLog.WaitFor([](const std::vector<Logged>& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const Logged& e) { return e.message == WM_LBUTTONUP; });
  }));
  gui.Call([&] {
    SmokeSpec p;
    p.rect = RECT{200, 200, 320, 320};
    p.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    p.owner = main;
    p.colour = RGB(255, 255, 255);
    p.log = &menuLog;
    menu = SmokeWindow::Create(p);
    ShowWindow(menu, SW_SHOW);
    UpdateWindow(menu);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display.WaitForPixel(260, 260, 0xFFFFFF));
  mainLog.Clear();
  display.MovePointer(250, 250);
  display.Chord({XK_Down});
  display.Click(260, 260);  // a click inside the menu keeps it in charge
  display.Chord({XK_Return});
  EXPECT_TRUE(menuLog.WaitFor([](const std::vector<Logged>& entries) {
    return std::count_if(entries.begin(), entries.end(), [](const Logged& e) { return e.message == WM_KEYUP; }) >= 2;
  })) << "the menu gets the keys";
  EXPECT_TRUE(mainLog.Only({WM_KEYDOWN, WM_KEYUP}).empty()) << "the main window gets none while the menu is open";
  EXPECT_TRUE(menuLog.Only({WM_KILLFOCUS}).empty()) << "the menu never lost the focus";
  gui.Call([&] { DestroyWindow(menu); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  display.Chord({XK_Escape});
  EXPECT_TRUE(mainLog.WaitFor([](const std::vector<Logged>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Logged& e) { return e.message == WM_KEYDOWN && e.wParam == VK_ESCAPE; });
  })) << "with the menu closed the keys go to the main window again";
}

// A window shown without activation (the program's toast) tells the user something while
// they type elsewhere: a window manager must not hand it the keyboard as it maps, and the
// keys go on to the active window while it shows and after it went.
TEST(WindowManager, AWindowShownWithoutActivationLeavesTheKeyboardWhereItIs) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  MessageLog mainLog;
  GuiThread gui;
  HWND main = nullptr, toast = nullptr;
  gui.Call([&] {
    SmokeSpec m;
    m.rect = RECT{100, 100, 500, 400};
    m.log = &mainLog;
    main = SmokeWindow::Show(m, SW_SHOW);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const unsigned long mainNative = TestDisplay::NativeWindow(main);
  ASSERT_TRUE(display.WaitForFocus(mainNative)) << "the main window has the X focus";
  gui.Call([&] {
    SmokeSpec t;
    t.rect = RECT{600, 500, 900, 540};
    t.exStyle = WS_EX_TOPMOST;
    t.colour = RGB(255, 255, 255);
    toast = SmokeWindow::Show(t, SW_SHOWNOACTIVATE);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display.WaitForPixel(750, 520, 0xFFFFFF)) << "the toast shows";
  EXPECT_EQ(display.CurrentFocus(), mainNative) << "the toast took the keyboard as it mapped";
  const unsigned long toastNative = TestDisplay::NativeWindow(toast);
  gui.Call([&] { ShowWindow(toast, SW_HIDE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(TestDisplay::WaitUntil([&] { return !display.Viewable(toastNative); }));
  mainLog.Clear();
  display.Chord({XK_a});
  EXPECT_TRUE(mainLog.WaitFor([](const std::vector<Logged>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Logged& e) { return e.message == WM_KEYDOWN && e.wParam == 'A'; });
  })) << "a key typed after the toast went reaches the main window";
  EXPECT_EQ(display.CurrentFocus(), mainNative) << "the keyboard left the main window with the toast";
}

// The login window and the first-run address dialog are the first windows of the
// program: the user types the account the moment the window is on the screen, without a
// click. Each round shows a window as the program shows those (activated as it shows,
// the previous one gone) and types a key as soon as the screen shows it: a key sent
// between the server's map and the window's first paint has no person behind it, and
// under load goes wherever the keyboard was before anyone gave it to the new window.
TEST(WindowManager, AWindowActivatedAsItShowsTakesTheKeysTypedTheMomentItMaps) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    MessageLog log;
    HWND window = nullptr;
    gui.Call([&] {
      SmokeSpec spec;
      spec.rect = RECT{200 + 20 * round, 150, 600 + 20 * round, 450};
      spec.log = &log;
      window = SmokeWindow::Create(spec);
    });
    ASSERT_NE(window, nullptr);
    const unsigned long native = TestDisplay::NativeWindow(window);
    gui.Post([window] { ShowWindow(window, SW_SHOWNORMAL); });
    ASSERT_TRUE(TestDisplay::WaitUntil([&] { return display.Viewable(native); }, TestDisplay::kPatienceMs))
        << "the window never mapped";
    const POINT corner = display.RootPosition(native);
    ASSERT_TRUE(display.WaitForPixel(corner.x + 200, corner.y + 150, 0xFF0000)) << "the window never showed";
    display.Chord({XK_a});
    EXPECT_TRUE(log.WaitFor(
        [window](const std::vector<Logged>& entries) {
          return std::any_of(entries.begin(), entries.end(),
                             [window](const Logged& e) { return e.hwnd == window && e.message == WM_CHAR && e.wParam == 'a'; });
        },
        3000))
        << "the key typed as the window mapped was lost; the X focus is on " << display.CurrentFocus()
        << ", the window is " << native;
    gui.Call([&] { DestroyWindow(window); });
    ASSERT_TRUE(TestDisplay::FlushBackend());
  }
}

TEST(WindowManager, CaptionDragMovesTheWindow) {
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  MessageLog log;  // outlives the thread, whose windows log until they go
  GuiThread gui;
  HWND window = nullptr;
  gui.Call([&] {
    SmokeSpec spec;
    spec.rect = RECT{100, 600, 400, 800};
    spec.colour = RGB(255, 128, 0);
    spec.log = &log;
    spec.hook = [](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_NCHITTEST) return std::nullopt;
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &p);
      return p.y < 30 ? HTCAPTION : HTCLIENT;
    };
    window = SmokeWindow::Create(spec);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  ASSERT_TRUE(display.WaitForPixel(250, 700, 0xFF8000));
  display.MovePointer(150, 610);
  display.Button(1, true);
  ASSERT_TRUE(log.WaitFor([](const std::vector<Logged>& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const Logged& e) { return e.message == WM_ENTERSIZEMOVE; });
  })) << "the caption press starts the move loop";
  for (int step = 1; step <= 10; ++step) display.MovePointer(150 + step * 20, 610 - step * 10);
  ASSERT_TRUE(TestDisplay::WaitUntil([&] {
    RECT r{};
    GetWindowRect(window, &r);
    return r.left == 300 && r.top == 500;
  })) << "the window follows the pointer";
  display.Button(1, false);
  EXPECT_TRUE(log.WaitFor([](const std::vector<Logged>& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const Logged& e) { return e.message == WM_EXITSIZEMOVE; });
  }));
  ASSERT_TRUE(TestDisplay::FlushBackend());
  const unsigned long native = TestDisplay::NativeWindow(window);
  EXPECT_TRUE(TestDisplay::WaitUntil([&] {
    const POINT at = display.RootPosition(native);
    return at.x == 300 && at.y == 500;
  })) << "the X window is where the layer put it";
  EXPECT_TRUE(display.WaitForPixel(450, 650, 0xFF8000)) << "and shows its picture there";
}

// What the server tells other clients of a window's maps: a connection of its own that
// hears every change among the root's children, so it hears the window from its creation
// on, and the frame a window manager puts it in.
class MapWatch {
 public:
  MapWatch() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~MapWatch() {
    if (display_) XCloseDisplay(display_);
  }
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;
  bool ok() const { return display_ != nullptr; }

  struct Counts {
    int maps = 0;
    int unmaps = 0;
  };
  // What the server reported so far of `window` and of any frame it was put in. The
  // unmap a client sends the root itself as it withdraws a window (ICCCM) is no change.
  Counts Seen(unsigned long window) {
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      events_.push_back(event);
    }
    std::vector<Window> holders{Window(window)};
    Counts counts;
    for (const XEvent& event : events_) {
      if (event.xany.send_event) continue;
      if (event.type == ReparentNotify && event.xreparent.window == window) holders.push_back(event.xreparent.parent);
      const bool held = [&](Window w) { return std::find(holders.begin(), holders.end(), w) != holders.end(); }(
          event.type == MapNotify ? event.xmap.window : event.xunmap.window);
      if (event.type == MapNotify && held) ++counts.maps;
      if (event.type == UnmapNotify && held) ++counts.unmaps;
    }
    return counts;
  }

 private:
  Display* display_;
  std::vector<XEvent> events_;
};

// The program makes its shared windows (the shade, the toast) visible and hides them at
// once, before the window manager has mapped them: hidden they must stay, and show when
// asked later. Never mapped in between, either: a compositor may draw a window for the
// moment it is mapped, on a busy machine well after the unmap came. The X thread goes
// round its loop before the hide, as it does when the program's thread is slow, and
// may find the window painted by then (a resize paints a shown window at once).
struct HiddenAtOnceCase {
  const char* name;
  DWORD style;
  RECT created;
  bool owned;
  bool shownFirst;
};

class HiddenAtOnceTest : public testing::TestWithParam<HiddenAtOnceCase> {};

TEST_P(HiddenAtOnceTest, StaysOffTheScreenUntilShown) {
  const HiddenAtOnceCase& c = GetParam();
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  MapWatch watch;
  ASSERT_TRUE(watch.ok());
  GuiThread gui;
  HWND window = nullptr;
  gui.Call([&] {
    SmokeSpec w;
    w.rect = c.created;
    w.style = c.style;
    w.colour = RGB(0, 0, 255);
    w.owner = c.owned ? SmokeWindow::CreateOwner(true) : nullptr;
    window = SmokeWindow::Create(w);
    if (c.shownFirst) ShowWindow(window, SW_SHOW);
    SetWindowPos(window, nullptr, 100, 100, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(TestDisplay::DrainBackend());
    ShowWindow(window, SW_HIDE);
  });
  const unsigned long native = TestDisplay::NativeWindow(window);
  ASSERT_NE(native, 0u);
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_FALSE(display.WaitForPixel(350, 300, kBlue, 0, 1000)) << c.name << ": the hidden window shows";
  EXPECT_FALSE(display.Viewable(native)) << c.name;
  display.SaveScreen(std::string("hidden-at-once-") + c.name);
  gui.Call([&] { ShowWindow(window, SW_SHOWNOACTIVATE); });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(display.WaitForPixel(350, 300, kBlue)) << c.name << ": shown again, it never showed";
  // The one map is this show's; a window manager handles a window's requests in order, so
  // the earlier map it would have made has come too.
  ASSERT_TRUE(TestDisplay::WaitUntil([&] { return display.Viewable(native); }));
  const MapWatch::Counts seen = watch.Seen(native);
  EXPECT_EQ(seen.maps, 1) << c.name << ": mapped while it was to stay hidden";
  EXPECT_EQ(seen.unmaps, 0) << c.name;
  gui.Call([&] { DestroyWindow(window); });
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HiddenAtOnceTest,
    testing::Values(HiddenAtOnceCase{"created_visible", WS_POPUP | WS_VISIBLE, RECT{100, 100, 600, 500}, false, false},
                    HiddenAtOnceCase{"created_visible_unsized_owned", WS_POPUP | WS_VISIBLE, RECT{0, 0, 0, 0}, true,
                                     false},
                    HiddenAtOnceCase{"shown", WS_POPUP, RECT{100, 100, 600, 500}, false, true}),
    [](const testing::TestParamInfo<HiddenAtOnceCase>& info) { return std::string(info.param.name); });

// The main frame and a question over it come up in one turn, and whichever paints first
// is mapped first: the window the program activated last is the one on top and active,
// whatever order the maps went out in.
class ActivatedLastTest : public testing::TestWithParam<bool> {};

TEST_P(ActivatedLastTest, EndsOnTopWithTheKeyboard) {
  const bool questionMadeFirst = GetParam();
  TestDisplay display;
  ASSERT_TRUE(display.ok());
  GuiThread gui;
  HWND frame = nullptr, question = nullptr;
  gui.Call([&] {
    SmokeSpec f;
    f.rect = RECT{100, 100, 700, 500};
    f.colour = RGB(200, 200, 200);
    SmokeSpec q;
    q.rect = RECT{250, 200, 550, 400};
    q.colour = RGB(0, 0, 255);
    if (questionMadeFirst) question = SmokeWindow::Create(q);
    frame = SmokeWindow::Create(f);
    if (!questionMadeFirst) question = SmokeWindow::Create(q);
    ShowWindow(frame, SW_SHOW);
    ShowWindow(question, SW_SHOW);
  });
  ASSERT_TRUE(TestDisplay::FlushBackend());
  EXPECT_TRUE(TestDisplay::WaitUntil([&] { return ::GetForegroundWindow() == question; })) << "the question is active";
  // Without a window manager the program hands its active window the keys itself; one
  // hands the keyboard to the window it activates.
  if (display.WindowManagerRunning()) {
    EXPECT_TRUE(display.WaitForFocus(TestDisplay::NativeWindow(question))) << "the question has the keyboard";
  }
  EXPECT_TRUE(TestDisplay::WaitUntil([&] { return StackIndex(display, question) > StackIndex(display, frame); }))
      << "the question above the frame";
  EXPECT_TRUE(display.WaitForPixel(400, 300, kBlue)) << "the question shows";
  gui.Call([&] {
    DestroyWindow(question);
    DestroyWindow(frame);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, ActivatedLastTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "question_made_first" : "frame_made_first");
                         });

}  // namespace
