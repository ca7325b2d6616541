// Keyboard navigation through the modal loop: Tab and Shift+Tab over the tab stops
// with wrap-around, Tab while a layout is pending, a rich edit that takes Tab, Alt
// shortcuts, focusing after the next layout, focus asked for before the first layout;
// and the caret of a layered window.
#include <gtest/gtest.h>

#include <atomic>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/ui/core/support/WindowTestSupport.h"
#include "ui/core/types/CDelegate.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using SkinUI::CControlUI;
using SkinUI::CWindowManagerUI;
using SkinUI::UIFLAG_TABSTOP;
using wintest::Lines;
using wintest::ManagedWindow;
using wintest::PresentedImage;
using wintest::ProbeContainer;
using wintest::ProbeControl;
using wintest::ProbeRichEdit;

// The presses Press can inject; AltN, AltO and AltZ hold Alt over the letters N, O and Z.
enum class Key { Tab, ShiftTab, AltN, AltO, AltZ };

// Remembers the control a kill-focus event names as the one taking the focus.
struct KillFocusWatch {
  // Records only kill-focus events. Their pSender is the control the focus goes to, which the
  // FocusNeeded test checks.
  bool OnEvent(void* p) {
    const SkinUI::UIEventRecord* event = static_cast<SkinUI::UIEventRecord*>(p);
    if (event->Type == SkinUI::UIEVENT_KILLFOCUS) named.push_back(event->pSender);
    return true;
  }
  std::vector<CControlUI*> named;
};

// A frame run modally, whose root holds in this order: tab stops A, the plain D,
// B, a hidden tab stop H, a disabled tab stop X, and C.
class NavigationTest : public ::testing::Test {
 protected:
  // Builds the frame on the GUI thread. The six children are 100 by 20 and stacked 30 apart from y
  // 0: A at 0, D at 30, B at 60, H at 90, X at 120 and C at 150.
  void SetUp() override {
    uitest::EnsureInstance();
    gui.Call([this] {
      window.reset(new ManagedWindow());
      window->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 0, 400, 300);
      root = new ProbeContainer(nullptr, L"root", RECT{0, 0, 400, 300});
      const struct {
        LPCTSTR name;
        UINT flags;
      } children[] = {{L"A", UIFLAG_TABSTOP}, {L"D", 0},     {L"B", UIFLAG_TABSTOP},
                      {L"H", UIFLAG_TABSTOP}, {L"X", UIFLAG_TABSTOP}, {L"C", UIFLAG_TABSTOP}};
      int top = 0;
      for (const auto& child : children) {
        root->AddChild(new ProbeControl(&log, child.name, RECT{0, top, 100, top + 20}, child.flags));
        top += 30;
      }
      Manager().AttachRoot(root);
      // H and X are hidden and disabled only after the tree is attached. Both still carry
      // UIFLAG_TABSTOP, so the tab-order tests show that the flag alone does not make a stop.
      Manager().FindControl(L"H")->SetVisible(false);
      Manager().FindControl(L"X")->SetEnabled(false);
      BeforeFirstPaint();
    });
    // Posted rather than called, because ShowModal runs its own message loop and returns only when
    // the window closes. result keeps what it returns.
    gui.Post([this] { result = static_cast<int>(window->ShowModal()); });
    // Waiting for idle lets the first layout and paint run, which gives A the focus before any
    // test starts.
    ASSERT_TRUE(driver.WaitIdle());
  }
  void TearDown() override {
    // WM_CLOSE ends the modal loop. Waiting lets ShowModal return before the window object is
    // destroyed on its own thread.
    PostMessageW(window->GetHWND(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(driver.WaitIdle());
    gui.Call([this] { window.reset(); });
  }

  // On the window's thread, once the root is attached and before the window first paints.
  virtual void BeforeFirstPaint() {}

  CWindowManagerUI& Manager() { return window->Manager(); }
  // Reads the focus on the GUI thread; "-" means no control has it.
  std::string FocusName() {
    std::string name;
    gui.Call([&] {
      CControlUI* focus = Manager().GetFocus();
      name = focus == nullptr ? "-" : uitest::Narrow(focus->GetName());
    });
    return name;
  }
  // Every press ends with a wait for idle, so a focus read right after already sees its effect.
  void Press(Key key) {
    switch (key) {
      case Key::Tab:
        driver.Tap(VK_TAB);
        break;
      case Key::ShiftTab:
        driver.KeyDown(VK_SHIFT);
        driver.Tap(VK_TAB);
        driver.KeyUp(VK_SHIFT);
        break;
      case Key::AltN:
      case Key::AltO:
      case Key::AltZ:
        driver.KeyDown(VK_MENU);
        driver.Tap(key == Key::AltN ? 'N' : key == Key::AltO ? 'O' : 'Z');
        driver.KeyUp(VK_MENU);
        break;
    }
    ASSERT_TRUE(driver.WaitIdle());
  }

  TestDriver driver;
  GuiThread gui;
  Lines log;
  std::unique_ptr<ManagedWindow> window;
  ProbeContainer* root = nullptr;
  std::atomic<int> result{-1};
  // Outlives the window, whose controls may call it until they go.
  KillFocusWatch killFocusWatch;
};

// With nothing asked for, the first paint gives the focus to the first tab stop.
TEST_F(NavigationTest, TheFirstPaintFocusesTheFirstTabStop) { EXPECT_EQ(FocusName(), "A"); }

struct TabCase {
  const char* scenario;
  std::vector<Key> keys;
  std::vector<std::string> focusAfterEach;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.scenario; }

class TabOrder : public NavigationTest, public ::testing::WithParamInterface<TabCase> {};

// Tab from A skips D, which is no tab stop, and lands on B. From B it passes the hidden H and the
// disabled X to C, and from C it wraps to A. Shift+Tab from A wraps to C.
TEST_P(TabOrder, SkipsWhatIsNoTabStopHiddenOrDisabledAndWrapsAround) {
  const TabCase& c = GetParam();
  std::vector<std::string> seen;
  for (Key key : c.keys) {
    Press(key);
    seen.push_back(FocusName());
  }
  EXPECT_EQ(seen, c.focusAfterEach);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabOrder,
    ::testing::Values(TabCase{"Tab forward to the end and around", {Key::Tab, Key::Tab, Key::Tab}, {"B", "C", "A"}},
                      TabCase{"Shift+Tab from the first wraps to the last",
                              {Key::ShiftTab, Key::ShiftTab, Key::ShiftTab},
                              {"C", "B", "A"}},
                      TabCase{"forward then back", {Key::Tab, Key::ShiftTab}, {"B", "A"}}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return "Case" + std::to_string(info.index); });

// Only the focus change is logged: A gets no keydown, char or keyup for the Tab.
TEST_F(NavigationTest, TabIsConsumedByTheLoopAndNeverReachesTheControl) {
  log.clear();
  Press(Key::Tab);
  EXPECT_EQ(log, (Lines{"A:killfocus", "B:setfocus"}));
}

// NeedUpdate leaves a layout pending. The Tab request is accepted, but the focus stays on A until
// the paint lays the window out; the update rectangle shows that paint is still to come.
TEST_F(NavigationTest, TabWhileALayoutIsPendingMovesTheFocusAtTheNextPaint) {
  gui.Call([&] {
    Manager().NeedUpdate();
    EXPECT_TRUE(Manager().SetNextTabControl(true));
    EXPECT_EQ(uitest::Narrow(Manager().GetFocus()->GetName()), "A") << "nothing moves before the layout";
    RECT rc = {};
    EXPECT_TRUE(GetUpdateRect(window->GetHWND(), &rc, FALSE)) << "the window waits for its paint";
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(FocusName(), "B");
}

// The delegate on A records which control A's kill-focus event names. SetFocusNeeded holds the
// move to C back until the next layout.
TEST_F(NavigationTest, FocusNeededFocusesTheControlAfterTheNextLayout) {
  CControlUI* c = nullptr;
  gui.Call([&] {
    log.clear();
    c = Manager().FindControl(L"C");
    Manager().FindControl(L"A")->OnEventDelegates.Add(
        SkinUI::CDelegate<KillFocusWatch, KillFocusWatch>(&killFocusWatch, &KillFocusWatch::OnEvent));
    Manager().SetFocusNeeded(c);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(FocusName(), "C");
  EXPECT_EQ(log, (Lines{"A:killfocus", "B:killfocus", "C:setfocus"}))
      << "the tab stop before C held the focus silently until the layout";
  EXPECT_EQ(killFocusWatch.named, (std::vector<CControlUI*>{c})) << "A lost the focus to C";
}

// Focus asked for before the window's first layout: the control asked for keeps it
// through that layout instead of the focus moving on to the next tab stop; a request
// refused leaves the first tab stop to take it.
struct EarlyFocusCase {
  const char* scenario;
  std::vector<LPCTSTR> asked;  // in order
  std::string focusAfter;
  Lines log;  // the focus events
};

void PrintTo(const EarlyFocusCase& c, std::ostream* os) { *os << c.scenario; }

class EarlyFocus : public NavigationTest, public ::testing::WithParamInterface<EarlyFocusCase> {
 protected:
  // Makes each request before the first paint, in order, so the test sees what the first layout
  // does with it.
  void BeforeFirstPaint() override {
    for (LPCTSTR name : GetParam().asked) Manager().SetFocus(Manager().FindControl(name));
  }
};

// Only the lines about focus are compared, so any other probe output does not matter.
TEST_P(EarlyFocus, StaysWithTheControlAskedForThroughTheFirstLayout) {
  const EarlyFocusCase& c = GetParam();
  EXPECT_EQ(FocusName(), c.focusAfter);
  Lines focusEvents;
  for (const std::string& line : log) {
    if (line.find("focus") != std::string::npos) focusEvents.push_back(line);
  }
  EXPECT_EQ(focusEvents, c.log);
}

// A later tab stop keeps the focus through the layout. Of two requests the second wins, and B
// loses the focus to C. A hidden control cannot take the focus, so the first paint gives it to A.
// Asking for A itself is logged only once.
INSTANTIATE_TEST_SUITE_P(
    Table, EarlyFocus,
    ::testing::Values(EarlyFocusCase{"a later tab stop", {L"B"}, "B", {"B:setfocus"}},
                      EarlyFocusCase{"the last request wins", {L"B", L"C"}, "C",
                                     {"B:setfocus", "B:killfocus", "C:setfocus"}},
                      EarlyFocusCase{"a hidden control", {L"H"}, "A", {"A:setfocus"}},
                      EarlyFocusCase{"the first tab stop itself", {L"A"}, "A", {"A:setfocus"}}),
    [](const ::testing::TestParamInfo<EarlyFocusCase>& info) { return "Case" + std::to_string(info.index); });

// wantTab goes to ProbeRichEdit and decides whether the edit asks to keep the Tab key.
struct RichEditCase {
  const char* scenario;
  bool wantTab;
  std::string focusAfter;
  Lines log;
};

void PrintTo(const RichEditCase& c, std::ostream* os) { *os << c.scenario; }

class RichEditTab : public NavigationTest, public ::testing::WithParamInterface<RichEditCase> {};

// The edit is added after the other children, so it is the last one. When it does not keep Tab,
// the next tab stop wraps round to A.
TEST_P(RichEditTab, KeepsTheKeyOnlyWhenItWantsIt) {
  const RichEditCase& c = GetParam();
  gui.Call([&] {
    auto* edit = new ProbeRichEdit(&log, L"R", RECT{200, 0, 300, 20}, c.wantTab, 0);
    root->AddChild(edit);
    edit->SetFocus();
    log.clear();
  });
  Press(Key::Tab);
  EXPECT_EQ(FocusName(), c.focusAfter);
  EXPECT_EQ(log, c.log);
}

// The logged 9 is VK_TAB. An edit that wants Tab gets the key down, the character and the key up,
// and the focus stays on it.
INSTANTIATE_TEST_SUITE_P(Table, RichEditTab,
                         ::testing::Values(RichEditCase{"one that wants Tab gets the key", true, "R",
                                                        {"R:keydown(9)", "R:char(9)", "R:keyup(9)"}},
                                           RichEditCase{"one that does not loses the focus", false, "A",
                                                        {"R:killfocus", "A:setfocus"}}),
                         [](const ::testing::TestParamInfo<RichEditCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

struct ShortcutCase {
  const char* scenario;
  Key key;
  std::string focusAfter;
  Lines log;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.scenario; }

class AltShortcuts : public NavigationTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(AltShortcuts, FocusAndActivateTheControlOrTheOneAfterALabel) {
  const ShortcutCase& c = GetParam();
  gui.Call([&] {
    auto* label = new ProbeControl(&log, L"L", RECT{200, 0, 300, 20});
    // The LabelUI class name makes L's shortcut point at the control that follows it in the search
    // rather than at L itself.
    label->className = L"LabelUI";
    label->SetShortcut(L'n');
    auto* field = new ProbeControl(&log, L"F", RECT{200, 30, 300, 50});
    auto* ok = new ProbeControl(&log, L"O", RECT{200, 60, 300, 80});
    ok->SetShortcut(L'O');
    // The search walks the topmost child first: the control after the label in the
    // walk is the one before it among the children.
    root->AddChild(field);
    root->AddChild(label);
    root->AddChild(ok);
    log.clear();
  });
  Press(c.key);
  EXPECT_EQ(FocusName(), c.focusAfter);
  Lines shown;
  for (const std::string& line : log) {
    // System-key lines are dropped so that each row lists only focus and activation events.
    if (line.find("syskey") == std::string::npos) shown.push_back(line);
  }
  EXPECT_EQ(shown, c.log);
}

// Alt+N reaches F through the label, and Alt+O focuses and activates O through its own shortcut.
// Alt+Z matches no control, so nothing is logged and A keeps the focus.
INSTANTIATE_TEST_SUITE_P(
    Table, AltShortcuts,
    ::testing::Values(ShortcutCase{"a label's shortcut picks the control after it",
                                   Key::AltN,
                                   "F",
                                   {"A:killfocus", "F:setfocus", "F:activate"}},
                      ShortcutCase{
                          "a control's own shortcut", Key::AltO, "O", {"A:killfocus", "O:setfocus", "O:activate"}},
                      ShortcutCase{"a letter nobody has", Key::AltZ, "A", {}}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return "Case" + std::to_string(info.index); });

// Alt pressed and released on its own reaches the focused A as a system key; 18 is VK_MENU.
TEST_F(NavigationTest, SystemKeysGoToTheFocusedControlAndOnToTheWindow) {
  log.clear();
  driver.KeyDown(VK_MENU);
  driver.KeyUp(VK_MENU);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(log, (Lines{"A:syskey(18)"}));
}

// --- The caret of a layered window ---

const uint32_t kGreen = 0xFF00FF00;

// A layered 200 by 100 frame. It holds a rich edit R at (10,10)-(110,40) that draws its text in
// kGreen and a tab stop O beside it, and the frame takes the keyboard focus.
class LayeredCaret : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::EnsureInstance();
    gui.Call([this] {
      window.reset(new ManagedWindow());
      window->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 100);
      Manager().SetLayered(true);
      auto* root = new ProbeContainer(nullptr, L"root", RECT{0, 0, 10, 10});
      edit = new ProbeRichEdit(nullptr, L"R", RECT{10, 10, 110, 40}, false, kGreen);
      other = new ProbeControl(nullptr, L"O", RECT{120, 10, 190, 40}, UIFLAG_TABSTOP);
      root->AddChild(edit);
      root->AddChild(other);
      Manager().AttachRoot(root);
      SetFocus(window->GetHWND());
    });
    ASSERT_TRUE(driver.WaitIdle());
  }
  void TearDown() override {
    gui.Call([this] {
      // The system caret is destroyed before the window that held it.
      DestroyCaret();
      DestroyWindow(window->GetHWND());
      window.reset();
    });
  }
  CWindowManagerUI& Manager() { return window->Manager(); }
  // The caret is placed at x 20, y 12, 2 wide and 16 high, so (21,20) lies in its second column
  // and (22,20) lies just past it.
  uint32_t CaretPixel() { return PresentedImage(window->GetHWND()).Pixel(21, 20); }

  TestDriver driver;
  GuiThread gui;
  std::unique_ptr<ManagedWindow> window;
  ProbeRichEdit* edit = nullptr;
  ProbeControl* other = nullptr;
};

// CreateCaret with no bitmap makes a plain caret. SetCaretPos ties it to the edit, which draws it
// in its text colour, and each Advance by the blink time flips it between lit and dark.
TEST_F(LayeredCaret, BlinksInTheRichEditsTextColourWhileItsOwnerHasTheFocus) {
  UINT blink = 0;
  gui.Call([&] {
    edit->SetFocus();
    EXPECT_TRUE(Manager().CreateCaret(nullptr, 2, 16));
    EXPECT_TRUE(Manager().SetCaretPos(edit, 20, 12));
    EXPECT_EQ(Manager().GetCaretOwner(), edit);
    EXPECT_TRUE(Manager().ShowCaret(true));
    blink = GetCaretBlinkTime();
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(CaretPixel(), kGreen);
  EXPECT_EQ(PresentedImage(window->GetHWND()).Pixel(22, 20), 0u) << "two pixels wide";
  driver.Advance(blink);
  EXPECT_EQ(CaretPixel(), 0u) << "the blink's dark phase";
  driver.Advance(blink);
  EXPECT_EQ(CaretPixel(), kGreen);
  // Once O has the focus the caret goes dark and stays dark over the next blink periods.
  gui.Call([&] { other->SetFocus(); });
  ASSERT_TRUE(driver.WaitIdle());
  driver.Advance(blink);
  EXPECT_EQ(CaretPixel(), 0u) << "gone with its owner's focus";
  driver.Advance(blink);
  EXPECT_EQ(CaretPixel(), 0u) << "and no longer blinking";
}

// With the system caret destroyed, SetCaretPos fails and leaves the manager with no caret owner.
TEST_F(LayeredCaret, WithoutASystemCaretNothingMoves) {
  gui.Call([&] {
    DestroyCaret();
    EXPECT_FALSE(Manager().SetCaretPos(edit, 20, 12));
    EXPECT_EQ(Manager().GetCaretOwner(), nullptr);
  });
}

// Two windows, each with its first tab stop focused and a focus colour: only the window
// the keyboard is in marks its control, and the mark follows the keyboard across. The
// second window is either beside the first or a page inside it, as the frame's pages
// are: the frame holding a page that holds the keyboard does not hold it itself.
class FocusMark : public ::testing::TestWithParam<bool> {
 protected:
  // The focus-border colour and the button's fill. The corner pixel shows kMark while the border
  // is drawn and kFace otherwise.
  static constexpr DWORD kMark = 0xFF0000FF;
  static constexpr DWORD kFace = 0xFF808080;

  // The parameter picks the layout. True makes window 1 a child page at (0,100) in a 200-high
  // frame; false puts two 200 by 100 frames side by side at x 100 and 400. Each window's root
  // holds one button at (20,20)-(120,60), which that window focuses.
  void SetUp() override {
    uitest::EnsureInstance();
    const bool page = GetParam();
    gui.Call([this, page] {
      for (int i = 0; i < 2; ++i) {
        windows[i].reset(new ManagedWindow());
        if (page && i == 1) {
          windows[i]->Create(windows[0]->GetHWND(), L"page", WS_CHILD | WS_VISIBLE, 0, 0, 100, 200, 100);
        } else {
          windows[i]->Create(nullptr, L"frame", WS_POPUP | WS_VISIBLE, 0, 100 + 300 * i, 100, 200, page ? 200 : 100);
        }
        ProbeContainer* root = new ProbeContainer(nullptr, L"root", RECT{0, 0, 200, 100});
        ProbeControl* button = new ProbeControl(nullptr, L"button", RECT{20, 20, 120, 60}, UIFLAG_TABSTOP);
        button->fill = kFace;
        button->SetFocusBorderColor(kMark);
        root->AddChild(button);
        windows[i]->Manager().AttachRoot(root);
        windows[i]->Manager().SetFocus(button);
      }
    });
    ASSERT_TRUE(driver.WaitIdle());
  }
  void TearDown() override {
    gui.Call([this] {
      // Window 1 goes first, while a frame that may be its parent still exists; IsWindow skips a
      // window that is already gone.
      for (int i = 1; i >= 0; --i) {
        if (windows[i] && IsWindow(windows[i]->GetHWND())) DestroyWindow(windows[i]->GetHWND());
        windows[i].reset();
      }
    });
  }

  // The top-left pixel of the button, where the mark is drawn; a page shows in its
  // frame's picture.
  uint32_t Corner(int i) {
    // A page has no image of its own, so its corner is read from the frame's image, 100 lower, at
    // (20,120).
    const bool page = GetParam() && i == 1;
    const PresentedImage image(windows[page ? 0 : i]->GetHWND());
    return image.Pixel(20, page ? 120 : 20);
  }
  void GiveKeyboardTo(int i) {
    // The Win32 SetFocus moves the keyboard to that window, apart from the manager's own control
    // focus.
    gui.Call([&] { ::SetFocus(windows[i]->GetHWND()); });
    ASSERT_TRUE(driver.WaitIdle());
  }

  TestDriver driver;
  GuiThread gui;
  std::unique_ptr<ManagedWindow> windows[2];
};

TEST_P(FocusMark, OnlyTheWindowTheKeyboardIsInMarksItsFocusedControl) {
  // The keyboard goes to 0, then 1, then back to 0, so the mark has to move both ways.
  for (int holder : {0, 1, 0}) {
    GiveKeyboardTo(holder);
    EXPECT_EQ(Corner(holder), kMark) << "window " << holder << " holds the keyboard";
    EXPECT_EQ(Corner(1 - holder), kFace) << "window " << 1 - holder << " does not";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusMark, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? std::string("PageInsideTheFrame") : std::string("SideBySide");
});

}  // namespace

