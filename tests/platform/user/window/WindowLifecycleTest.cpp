// Creation and destruction orders, owners and parents, window data.
#include <gtest/gtest.h>

#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/TracedTest.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::headless::TestDriver;
using test::Trace;
using test::TraceWindow;
using test::WindowSpec;
// Trace lines read "<window name>:<message>", such as "w:WM_CREATE".
typedef std::vector<std::string> Lines;

// Limits Take to the creation and destruction messages, so nothing else the window received is
// compared.
const std::set<UINT> kLifecycle = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_DESTROY,
                                   WM_NCDESTROY, WM_PARENTNOTIFY, WM_SHOWWINDOW};

// Builds a hook that answers `value` for one message and returns nullopt for every other. For
// example, Answer(WM_CREATE, -1) is what makes creation fail at WM_CREATE.
test::Hook Answer(UINT message, LRESULT value) {
  return [message, value](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == message) return value;
    return std::nullopt;
  };
}

// A null hook leaves every message to the window, and `created` says whether Create returns a
// window.
struct CreationCase {
  const char* scenario;
  DWORD style;
  test::Hook hook;
  bool created;
  Lines expected;
};

class CreationOrder : public test::TracedTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreationOrder, SendsTheWindowsSequence) {
  const CreationCase& c = GetParam();
  HWND created = nullptr;
  gui.Call([&] {
    WindowSpec spec{"w", c.style, 0, RECT{10, 20, 110, 70}};
    spec.hook = c.hook;
    created = TraceWindow::Create(trace, spec);
  });
  EXPECT_EQ(created != nullptr, c.created);
  EXPECT_EQ(trace.Take(kLifecycle), c.expected);
  if (!c.created) {
    EXPECT_FALSE(IsWindow(created));
  }
}

// A refusal at WM_NCCREATE is followed only by WM_NCDESTROY, since WM_CREATE is never sent. A
// refusal at WM_CREATE, answering -1, brings both WM_DESTROY and WM_NCDESTROY. A visible pop-up
// hears WM_SHOWWINDOW after its size and move.
INSTANTIATE_TEST_SUITE_P(
    Table, CreationOrder,
    ::testing::Values(
        CreationCase{"hidden pop-up", WS_POPUP, nullptr, true,
                     {"w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE"}},
        CreationCase{"visible pop-up is shown last", WS_POPUP | WS_VISIBLE, nullptr, true,
                     {"w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE", "w:WM_SHOWWINDOW"}},
        CreationCase{"WM_NCCREATE refuses", WS_POPUP, Answer(WM_NCCREATE, FALSE), false,
                     {"w:WM_NCCREATE", "w:WM_NCDESTROY"}},
        CreationCase{"WM_CREATE refuses", WS_POPUP, Answer(WM_CREATE, -1), false,
                     {"w:WM_NCCREATE", "w:WM_NCCALCSIZE", "w:WM_CREATE", "w:WM_DESTROY", "w:WM_NCDESTROY"}}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return "Case" + std::to_string(info.index); });

// A window created visible is shown in the state its style asks for; asked for both,
// it is minimised.
TEST_F(CreationOrder, AVisibleWindowIsShownInTheStateItsStyleAsks) {
  // The "both" row asks for minimised and maximised together, and it expects only IsIconic to be
  // true.
  const struct {
    const char* scenario;
    DWORD state;
    bool iconic;
    bool zoomed;
  } cases[] = {{"normal", 0, false, false},
               {"maximised", WS_MAXIMIZE, false, true},
               {"minimised", WS_MINIMIZE, true, false},
               {"both", WS_MINIMIZE | WS_MAXIMIZE, true, false}};
  for (const auto& c : cases) {
    gui.Call([&] {
      const HWND w = TraceWindow::Create(trace, WindowSpec{"w", DWORD(WS_POPUP | WS_VISIBLE | c.state), 0, {10, 20, 110, 70}});
      // An ASSERT inside the lambda returns from that lambda only, so a failed creation skips its
      // own checks while the loop goes on to the next state.
      ASSERT_NE(w, nullptr) << c.scenario;
      EXPECT_TRUE(IsWindowVisible(w)) << c.scenario;
      EXPECT_EQ(bool(IsIconic(w)), c.iconic) << c.scenario;
      EXPECT_EQ(bool(IsZoomed(w)), c.zoomed) << c.scenario;
      // Each state gets a fresh window that is destroyed before the next state, so no state sees
      // another's window.
      DestroyWindow(w);
    });
  }
}

// An overlapped window hears of its size and place when it is first shown (or sized),
// not when it is created; pop-ups and children hear of it at creation.
struct ShowSequenceCase {
  // Each list is what Take returns after one stage: creation, the first SW_SHOW, SW_HIDE, and then
  // the second SW_SHOW.
  const char* scenario;
  DWORD style;
  Lines created;
  Lines firstShow;
  Lines hide;
  Lines secondShow;
};

class ShowSequence : public test::TracedTest, public ::testing::WithParamInterface<ShowSequenceCase> {};

const std::set<UINT> kShowing = {WM_NCCREATE,   WM_CREATE, WM_SIZE,     WM_MOVE,     WM_SHOWWINDOW,
                                 WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_WINDOWPOSCHANGED};

// Each stage is taken on its own, so a message sent one stage early or late fails that stage's
// comparison.
TEST_P(ShowSequence, SendsTheWindowsMessagesInItsOrder) {
  const ShowSequenceCase& c = GetParam();
  HWND w = nullptr;
  gui.Call([&] { w = TraceWindow::Create(trace, WindowSpec{"w", c.style, 0, RECT{10, 20, 110, 70}}); });
  EXPECT_EQ(trace.Take(kShowing), c.created);
  gui.Call([&] { ShowWindow(w, SW_SHOW); });
  EXPECT_EQ(trace.Take(kShowing), c.firstShow);
  gui.Call([&] { ShowWindow(w, SW_HIDE); });
  EXPECT_EQ(trace.Take(kShowing), c.hide);
  gui.Call([&] { ShowWindow(w, SW_SHOW); });
  EXPECT_EQ(trace.Take(kShowing), c.secondShow);
}

// Showing sends WM_SHOWWINDOW, activates and focuses, and ends with WM_WINDOWPOSCHANGED. Hiding
// sends WM_WINDOWPOSCHANGED before deactivating and losing focus.
const Lines kShown = {"w:WM_SHOWWINDOW", "w:WM_NCACTIVATE", "w:WM_ACTIVATE", "w:WM_SETFOCUS", "w:WM_WINDOWPOSCHANGED"};
const Lines kHidden = {"w:WM_SHOWWINDOW", "w:WM_WINDOWPOSCHANGED", "w:WM_NCACTIVATE", "w:WM_ACTIVATE",
                       "w:WM_KILLFOCUS"};

// Takes the first list by value and appends the second. For example, Then(kShown, {"w:WM_SIZE",
// "w:WM_MOVE"}) is kShown's five lines followed by those two, seven in all.
Lines Then(Lines first, const Lines& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The overlapped window's WM_SIZE and WM_MOVE follow its first show's messages and are not
// repeated on the second show, while the pop-up's come at creation.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowSequence,
    ::testing::Values(ShowSequenceCase{"overlapped", WS_OVERLAPPEDWINDOW,
                                       {"w:WM_NCCREATE", "w:WM_CREATE"},
                                       Then(kShown, {"w:WM_SIZE", "w:WM_MOVE"}),
                                       kHidden,
                                       kShown},
                      ShowSequenceCase{"pop-up", WS_POPUP,
                                       {"w:WM_NCCREATE", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE"},
                                       kShown,
                                       kHidden,
                                       kShown}),
    [](const ::testing::TestParamInfo<ShowSequenceCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShowSequence, AnOverlappedWindowSizedBeforeItIsShownHearsOfItOnce) {
  HWND w = nullptr;
  gui.Call([&] {
    w = TraceWindow::Create(trace, WindowSpec{"w", WS_OVERLAPPEDWINDOW, 0, RECT{10, 20, 110, 70}});
    // Clearing after creation leaves only what SetWindowPos sends. It sizes the window to 300 x
    // 200 without moving it, so one WM_SIZE arrives then, and the later show sends neither WM_SIZE
    // nor WM_MOVE.
    trace.Clear();
    SetWindowPos(w, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  EXPECT_EQ(trace.Take({WM_SIZE}), Lines{"w:WM_SIZE"});
  gui.Call([&] { ShowWindow(w, SW_SHOW); });
  EXPECT_EQ(trace.Take({WM_SIZE, WM_MOVE}), Lines{});
}

TEST_F(ShowSequence, HidingAWindowThatIsNotActiveLeavesActivationAndZOrderAlone) {
  UINT flags = 0;
  // Both windows share this hook, so `flags` holds the WINDOWPOS flags of whichever window last
  // got WM_WINDOWPOSCHANGED; each value is read right after its ShowWindow.
  test::Hook keep = [&flags](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_WINDOWPOSCHANGED) flags = reinterpret_cast<const WINDOWPOS*>(l)->flags;
    return std::nullopt;
  };
  UINT activeHide = 0, inactiveHide = 0;
  gui.Call([&] {
    WindowSpec a{"a", WS_POPUP | WS_VISIBLE};
    a.hook = keep;
    WindowSpec b{"b", WS_POPUP | WS_VISIBLE};
    b.hook = keep;
    const HWND first = TraceWindow::Create(trace, a);
    const HWND second = TraceWindow::Create(trace, b);
    // The second window, created last, is the one expected to be active, so hiding the first hides
    // an inactive window.
    ShowWindow(first, SW_HIDE);
    inactiveHide = flags;
    ShowWindow(second, SW_HIDE);
    activeHide = flags;
  });
  // Both hides carry these flags, and only the inactive hide adds SWP_NOACTIVATE and SWP_NOZORDER.
  const UINT kCommon = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE;
  EXPECT_EQ(activeHide, kCommon);
  EXPECT_EQ(inactiveHide, kCommon | SWP_NOACTIVATE | SWP_NOZORDER);
}

using WindowLifecycle = test::TracedTest;

TEST_F(WindowLifecycle, DestroyingAnOwnerDestroysOwnedWindowsThenChildrenInOrder) {
  HWND frame = nullptr, child = nullptr, grandchild = nullptr, dialog = nullptr;
  gui.Call([&] {
    frame = TraceWindow::Create(trace, WindowSpec{"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {0, 0, 400, 300}});
    child = TraceWindow::Create(trace, WindowSpec{"page", WS_CHILD | WS_VISIBLE, 0, {0, 0, 200, 100}, frame});
    grandchild = TraceWindow::Create(trace, WindowSpec{"edit", WS_CHILD | WS_VISIBLE, 0, {0, 0, 20, 10}, child});
    // The dialog is a pop-up given the page as its parent, which makes the page's root, the frame,
    // its owner, as the owner cases below expect.
    dialog = TraceWindow::Create(trace, WindowSpec{"dialog", WS_POPUP | WS_VISIBLE, 0, {0, 0, 50, 50}, child});
    trace.Clear();
    DestroyWindow(frame);
  });
  // The owned dialog is destroyed completely first. Then WM_DESTROY goes down from the frame
  // through page to edit, and WM_NCDESTROY comes back up from edit to the frame.
  EXPECT_EQ(trace.Take({WM_DESTROY, WM_NCDESTROY}),
            (Lines{"dialog:WM_DESTROY", "dialog:WM_NCDESTROY", "frame:WM_DESTROY", "page:WM_DESTROY",
                   "edit:WM_DESTROY", "edit:WM_NCDESTROY", "page:WM_NCDESTROY", "frame:WM_NCDESTROY"}));
  for (HWND h : {frame, child, grandchild, dialog}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowLifecycle, HandlesAreNeverReusedAndCallsOnDeadWindowsFailHarmlessly) {
  HWND first = nullptr, second = nullptr;
  gui.Call([&] {
    first = TraceWindow::Create(trace, WindowSpec{"a"});
    DestroyWindow(first);
    second = TraceWindow::Create(trace, WindowSpec{"b"});
    // A second DestroyWindow on the dead handle fails with ERROR_INVALID_WINDOW_HANDLE, and the
    // new window created in between did not take that handle.
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  });
  // The dead handle is then used from the test thread: posting, sending and reading its rectangle
  // all fail, with SendMessageW answering 0.
  EXPECT_NE(first, second);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(PostMessageW(first, WM_APP, 0, 0));
  EXPECT_EQ(SendMessageW(first, WM_APP, 0, 0), 0);
  RECT r;
  EXPECT_FALSE(GetWindowRect(first, &r));
}

// The three ints are indexes into the test's parents array, so 2 names the frame in each of them.
struct OwnerCase {
  const char* scenario;
  int parentKind;  // 0 none, 1 desktop, 2 the frame, 3 a child of the frame
  DWORD style;
  int expectedOwner;  // 0 none, 2 the frame
  int expectedParent;  // GetParent: 0 none, 2 the frame, 3 the page
};

class OwnerRules : public test::TracedTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerRules, FollowTheParentArgument) {
  const OwnerCase& c = GetParam();
  gui.Call([&] {
    HWND frame = TraceWindow::Create(trace, WindowSpec{"frame", WS_OVERLAPPEDWINDOW});
    HWND page = TraceWindow::Create(trace, WindowSpec{"page", WS_CHILD, 0, {0, 0, 10, 10}, frame});
    const HWND parents[] = {nullptr, GetDesktopWindow(), frame, page};
    HWND w = TraceWindow::Create(trace, WindowSpec{"w", c.style, 0, {0, 0, 10, 10}, parents[c.parentKind]});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetWindow(w, GW_OWNER), parents[c.expectedOwner]);
    EXPECT_EQ(GetParent(w), parents[c.expectedParent]);
    // Whatever the case, the page's root ancestor is the frame.
    EXPECT_EQ(GetAncestor(page, GA_ROOT), frame);
  });
}

// An owned pop-up reports its owner through GetParent too, while an owned overlapped window
// reports no parent. A pop-up given the page is owned by the frame, and only WS_CHILD keeps the
// page itself as parent.
INSTANTIATE_TEST_SUITE_P(Table, OwnerRules,
                         ::testing::Values(OwnerCase{"unowned pop-up", 0, WS_POPUP, 0, 0},
                                           OwnerCase{"desktop means no owner", 1, WS_POPUP, 0, 0},
                                           OwnerCase{"pop-up owned by the frame", 2, WS_POPUP, 2, 2},
                                           OwnerCase{"overlapped owned window has no parent", 2, WS_OVERLAPPED, 2, 0},
                                           OwnerCase{"owned through a page: the page's frame", 3, WS_POPUP, 2, 2},
                                           OwnerCase{"child of the page", 3, WS_CHILD, 0, 3}));

using WindowData = test::TracedTest;

TEST_F(WindowData, LongsPropertiesAndSubclassing) {
  // The subclass procedure is a captureless lambda turned into a WNDPROC with unary +, so it
  // reaches the trace and the procedure it chains to only through these statics.
  static Trace* subclassTrace = &trace;
  static WNDPROC previous = nullptr;
  gui.Call([&] {
    HWND w = TraceWindow::Create(trace, WindowSpec{"w"});
    // SetWindowLongW answers the old style, which shows that WindowSpec{"w"} created a plain
    // WS_POPUP.
    EXPECT_EQ(SetWindowLongW(w, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN), LONG(WS_POPUP));
    EXPECT_EQ(DWORD(GetWindowLongW(w, GWL_STYLE)), DWORD(WS_POPUP | WS_CLIPCHILDREN));
    // A property is stored, read back and removed; RemovePropW hands back the stored value and
    // leaves nothing behind.
    EXPECT_TRUE(SetPropW(w, L"WndX", HANDLE(0x1234)));
    EXPECT_EQ(GetPropW(w, L"WndX"), HANDLE(0x1234));
    EXPECT_EQ(RemovePropW(w, L"WndX"), HANDLE(0x1234));
    EXPECT_EQ(GetPropW(w, L"WndX"), nullptr);
    // Replacing the procedure answers the one it replaces, TraceWindow::Proc, and the subclass
    // passes every message on to that procedure through CallWindowProcW.
    previous = WNDPROC(SetWindowLongPtrW(
        w, GWLP_WNDPROC, LONG_PTR(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
          if (m == WM_APP) subclassTrace->Add("subclass:WM_APP");
          return CallWindowProcW(previous, h, m, wp, lp);
        })));
    EXPECT_EQ(previous, &TraceWindow::Proc);
    trace.Clear();
    SendMessageW(w, WM_APP, 0, 0);
    // The subclass's line comes first because it records before chaining, and the original
    // procedure then logs "w:WM_APP".
    EXPECT_EQ(trace.Take({WM_APP}), (Lines{"subclass:WM_APP", "w:WM_APP"}));
  });
}

// Runs on the test thread without a GUI thread. A second registration of the same name and
// instance fails with ERROR_CLASS_ALREADY_EXISTS, a system class is found with a null instance,
// and an unknown name is not found.
TEST(WindowClasses, SecondRegistrationFailsAndSuperclassingFindsTheSystemClass) {
  TestDriver driver;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = HINSTANCE(0x400000);
  wc.lpszClassName = L"TwiceRegistered";
  EXPECT_NE(RegisterClassExW(&wc), 0);
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  EXPECT_TRUE(GetClassInfoExW(nullptr, L"tooltips_class32", &info));
  EXPECT_NE(info.lpfnWndProc, nullptr);
  EXPECT_FALSE(GetClassInfoExW(HINSTANCE(0x400000), L"NoSuchClass", &info));
  UnregisterClassW(L"TwiceRegistered", HINSTANCE(0x400000));  // a repeated run starts afresh
}

}  // namespace
