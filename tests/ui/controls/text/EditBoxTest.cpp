// The edit box in a skin window: the native edit it lays over its text area while
// focused, what typing, Return, clicks, Tab and hiding do and send, its limits and
// styles, its colours idle and while editing, a layered host's pop-up edit, and the
// control going away while it is edited.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testing/ui/ControlHarness.h"
#include "tests/ui/controls/support/NativeWindows.h"
#include "tests/ui/controls/support/TestSkin.h"
#include "ui/controls/text/CEditUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using controltest::ControlHarness;
using controltest::ControlPixels;
using controltest::FindNativeWindow;
using controltest::TestSkin;
using Lines = std::vector<std::string>;

// The window gives its first tab stop the focus when it shows: a button, so that the
// edit boxes start idle.
const wchar_t kEdits[] =
    L"<Button name=\"first\" text=\"First\" height=\"30\"/>"
    L"<VerticalLayout name=\"box\" height=\"90\">"
    L"<Edit name=\"edit\" height=\"40\" tipvalue=\"请输入\"/>"
    L"<Edit name=\"limited\" height=\"30\" maxchar=\"10\"/>"
    L"</VerticalLayout>"
    L"<Button name=\"other\" text=\"Other\" height=\"30\"/>";

// Looks up the open native edit by its window class under the host window; the tests read a null
// result as "no native edit is open".
HWND Native(ControlHarness& h) { return FindNativeWindow(h.Window(), L"EditWnd"); }

// Reads the text on the GUI thread and copies it into a local string, so the caller holds no
// pointer into the control once OnGui returns.
std::wstring TextOf(ControlHarness& h, LPCTSTR name) {
  std::wstring text;
  h.OnGui([&] { text = h.Find(name)->GetText().GetData(); });
  return text;
}

void SetTextOf(ControlHarness& h, LPCTSTR name, const std::wstring& text) {
  h.OnGui([&] { h.Find(name)->SetText(text.c_str()); });
}

// Key takes virtual-key codes, and a letter's code is its upper-case character, so "b1" is sent as
// 'B' then '1'; the text still receives lower case because no Shift is held.
void Type(ControlHarness& h, const std::wstring& keys) {
  for (wchar_t ch : keys) h.Key(UINT(towupper(wint_t(ch))));
}

// EM_GETSEL fills the start and end of the selection; it is sent on the GUI thread because the
// native window belongs to that thread, and the test reads {0,0} for an empty edit and {0,3} for
// "abc" fully selected.
std::pair<DWORD, DWORD> NativeSelection(ControlHarness& h) {
  DWORD start = 0, end = 0;
  h.OnGui([&] { SendMessageW(Native(h), EM_GETSEL, WPARAM(&start), LPARAM(&end)); });
  return {start, end};
}

typedef std::function<void(ControlHarness&)> Input;

// One row of the table: input drives the harness, sent lists the notification lines in order,
// control names the control whose final text must equal text, and open tells whether a native edit
// must remain.
struct EditCase {
  const char* what;
  Input input;
  Lines sent;
  LPCTSTR control;
  std::wstring text;
  bool open;  // a native window is open afterwards
};

// Lets gtest name a failing row by its what string instead of dumping the struct's bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class EditBoxEvents : public ::testing::TestWithParam<EditCase> {};

// Each row builds its own driver and harness, so no focus, text or notification carries over
// between rows; WaitIdle lets posted messages settle before the notifications are read.
TEST_P(EditBoxEvents, SendAndLeaveTheText) {
  const EditCase& c = GetParam();
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  c.input(h);
  driver.WaitIdle();
  EXPECT_EQ(h.Notifications().Lines(), c.sent);
  EXPECT_EQ(TextOf(h, c.control), c.text);
  EXPECT_EQ(Native(h) != nullptr, c.open);
}

// One character below the default limit that the limit row expects: typing "bc" at the end adds
// only the 'b', giving 255 characters and a single textchanged.
const std::wstring k254(254, L'a');

const EditCase kEditCases[] = {
    {"TypingSendsTextChangedForEachKey",
     [](ControlHarness& h) {
       h.Click(L"edit");
       Type(h, L"ab");
     },
     {"textchanged:edit", "textchanged:edit"}, L"edit", L"ab", true},
    {"ReturnSendsReturnOnceAndInsertsNothing",
     [](ControlHarness& h) {
       h.Click(L"edit");
       Type(h, L"a");
       // Return comes after one letter, so the expected list holds one textchanged, then exactly
       // one return, and the text stays "a" with no line break.
       h.Key(VK_RETURN);
     },
     {"textchanged:edit", "return:edit"}, L"edit", L"a", true},
    {"AClickOnAnotherControlClosesItAndKeepsTheText",
     [](ControlHarness& h) {
       h.Click(L"edit");
       Type(h, L"x");
       // The click on the button closes the edit; its notifications follow in the order BtnDown,
       // click, BtnUp, and the typed "x" stays with the edit.
       h.Click(L"other");
     },
     {"textchanged:edit", "BtnDown:other", "click:other", "BtnUp:other"}, L"edit", L"x", false},
    {"HidingTheContainerClosesItAndKeepsTheText",
     [](ControlHarness& h) {
       h.Click(L"edit");
       Type(h, L"q");
       // Hiding the parent layout closes the open edit without a click elsewhere, and hiding adds
       // no notification of its own.
       h.OnGui([&] { h.Find(L"box")->SetVisible(false); });
     },
     {"textchanged:edit"}, L"edit", L"q", false},
    {"TheDefaultLimitIs255",
     [](ControlHarness& h) {
       // Set while idle, this sends nothing (see the idle SetText row). VK_END is needed because a
       // click that opens the edit selects everything, so the next key would otherwise replace the
       // text.
       SetTextOf(h, L"edit", k254);
       h.Click(L"edit");
       h.Key(VK_END);
       Type(h, L"bc");
     },
     {"textchanged:edit"}, L"edit", k254 + L"b", true},
    {"MaxCharLimitsTheNativeWindow",
     [](ControlHarness& h) {
       // With maxchar 10 and nine characters already there, 'a' fills the last place and 'b' is
       // refused, so only one textchanged is sent.
       SetTextOf(h, L"limited", L"123456789");
       h.Click(L"limited");
       h.Key(VK_END);
       Type(h, L"ab");
     },
     {"textchanged:limited"}, L"limited", L"123456789a", true},
    {"NumberOnlyGivenWhileOpenTakesEffectAtTheNextFocus",
     [](ControlHarness& h) {
       h.Click(L"edit");
       // numberonly is set while the native edit is open, so 'a' still goes in; after the edit is
       // closed and opened again, 'b' is refused and '1' accepted, giving "a1" and two textchanged
       // in all.
       h.OnGui([&] { h.Find(L"edit")->SetAttribute(L"numberonly", L"true"); });
       Type(h, L"a");
       h.Click(L"other");
       h.Click(L"edit");
       h.Key(VK_END);
       Type(h, L"b1");
     },
     {"textchanged:edit", "BtnDown:other", "click:other", "BtnUp:other", "textchanged:edit"}, L"edit", L"a1", true},
    {"SetTextOnAnOpenEditSendsTextChanged",
     [](ControlHarness& h) {
       h.Click(L"edit");
       // Set while the native edit is open, the text goes through it and sends textchanged just as
       // typing does.
       h.OnGui([&] { h.Find(L"edit")->SetText(L"巡更"); });
     },
     {"textchanged:edit"}, L"edit", L"巡更", true},
    {"SetTextWhileIdleSendsNothing", [](ControlHarness& h) { SetTextOf(h, L"edit", L"巡更"); }, {}, L"edit",
     L"巡更", false},
    {"ADisabledEditOpensNothing",
     [](ControlHarness& h) {
       // Disabled before the click, the edit opens no native window, so the typed key changes
       // nothing and nothing is sent.
       h.OnGui([&] { h.Find(L"edit")->SetEnabled(false); });
       h.Click(L"edit");
       Type(h, L"a");
     },
     {}, L"edit", L"", false},
};

// ValuesIn instantiates one test per row; the PrintTo above supplies each row's printed name.
INSTANTIATE_TEST_SUITE_P(Table, EditBoxEvents, ::testing::ValuesIn(kEditCases));

TEST(EditBox, FocusByAClickGivesAnEditWndChildOverTheTextAreaCentredByFontHeight) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  EXPECT_EQ(Native(h), nullptr) << "idle: drawn as a label";
  h.Click(L"edit");
  HWND native = Native(h);
  ASSERT_NE(native, nullptr);
  EXPECT_NE(GetWindowLongW(native, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_NE(GetWindowLongW(native, GWL_STYLE) & ES_AUTOHSCROLL, 0);
  int fontHeight = 0;
  h.OnGui([&] {
    fontHeight = h.Manager().GetDefaultFontInfo()->tm.tmHeight;
    // Checked on the GUI thread because GetFocus reports the keyboard focus of the calling thread
    // only.
    EXPECT_EQ(GetFocus(), native);
  });
  const RECT control = h.ControlRect(L"edit");
  const RECT placed = controltest::RectInHost(h.Window(), native);
  EXPECT_EQ(placed.left, control.left + 4);
  EXPECT_EQ(placed.right, control.right - 4);
  EXPECT_EQ(placed.bottom - placed.top, fontHeight);
  // The native window gets the font's height and is centred in the control less 3 pixels top and
  // bottom; for a 40-pixel control and a 16-pixel font the top is 3 + (40 - 6 - 16) / 2 = 12 below
  // the control's top.
  EXPECT_EQ(placed.top, control.top + 3 + (control.bottom - control.top - 6 - fontHeight) / 2);
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  // Queries the class that the manager registered under its own instance, which is where "EditWnd"
  // was registered.
  EXPECT_TRUE(GetClassInfoExW(SkinUI::CWindowManagerUI::GetInstance(), L"EditWnd", &info));
  EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_IBEAM)) << "the superclass keeps the I-beam";
}

TEST(EditBox, AClickThatOpensTheEditSelectsEverything) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  h.Click(L"edit");
  // Opening an empty edit selects nothing, so the selection runs from 0 to 0.
  EXPECT_EQ(NativeSelection(h), std::make_pair(DWORD(0), DWORD(0))) << "empty: nothing to select";
  Type(h, L"abc");
  // A press on the control's padding, beside the open native window, takes the focus
  // to the host window, so the native window closes; the next press opens a new one.
  h.ClickAt(L"edit", POINT{2, 2});
  EXPECT_EQ(Native(h), nullptr);
  h.ClickAt(L"edit", POINT{2, 2});
  // The second opening selects the three characters typed before, so the 'z' below replaces all of
  // them.
  EXPECT_EQ(NativeSelection(h), std::make_pair(DWORD(0), DWORD(3)));
  Type(h, L"z");
  EXPECT_EQ(TextOf(h, L"edit"), L"z");
}

TEST(EditBox, TabMovesTheFocusOnAndClosesIt) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  h.RunModal();  // the window's own loop offers keys to its manager first
  h.Click(L"edit");
  Type(h, L"t");
  HWND first = Native(h);
  // Tab destroys the first native window and moves the manager's focus to the next tab stop,
  // "limited", which opens its own.
  h.Key(VK_TAB);
  EXPECT_FALSE(IsWindow(first));
  h.OnGui([&] { EXPECT_EQ(h.Manager().GetFocus(), h.Find(L"limited")); });
  HWND next = Native(h);
  ASSERT_NE(next, nullptr) << "the next edit box opens its own";
  const RECT limited = h.ControlRect(L"limited");
  // A top at or below the second control's top shows that the new window lies over "limited" and
  // not over the first edit.
  EXPECT_GE(controltest::RectInHost(h.Window(), next).top, limited.top);
  EXPECT_EQ(TextOf(h, L"edit"), L"t");
}

TEST(EditBox, TheTipShowsWhileTheTextIsEmpty) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  // Counts the control's pixels whose blue, green and red bytes each lie within 4 of the colour's;
  // alpha is ignored because the shift stops at 24, so 0xFFBCC0C3 counts as near 0xFFBAC0C5.
  auto inkNear = [&](uint32_t colour) {
    const ControlPixels pixels = h.Pixels(L"edit");
    int n = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) {
        const uint32_t p = pixels.At(x, y);
        int far = 0;
        for (int shift = 0; shift < 24; shift += 8) far = std::max(far, std::abs(int((p >> shift) & 0xFF) - int((colour >> shift) & 0xFF)));
        n += far <= 4 ? 1 : 0;
      }
    }
    return n;
  };
  // The colour the tip text is expected to be drawn in.
  const uint32_t tip = 0xFFBAC0C5;
  EXPECT_GT(inkNear(tip), 10) << "the tip in its colour";
  h.Click(L"edit");
  Type(h, L"w");
  h.Click(L"other");
  EXPECT_EQ(inkNear(tip), 0) << "the text instead";
  h.Click(L"edit");
  // Reopening selects the whole text "w", so one Back deletes it and the edit is empty again.
  h.Key(VK_BACK);
  h.Click(L"other");
  EXPECT_GT(inkNear(tip), 10) << "empty again";
  SetTextOf(h, L"edit", L"请输入");
  EXPECT_GT(inkNear(tip), 10) << "a text equal to the tip is drawn as the tip";
}

TEST(EditBox, PasswordModeMasksIdleAndInTheNativeWindow) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(L"<Button name=\"first\" height=\"30\"/>"
                                    L"<Edit name=\"pw\" height=\"30\" password=\"true\" text=\"WWW\"/>"
                                    L"<Edit name=\"stars\" height=\"30\" text=\"***\"/>"
                                    L"<Button name=\"other\" height=\"30\"/>"));
  ASSERT_TRUE(h.Created());
  // InkBox gives the bounding box of the pixels that are not white, so equal widths compare the
  // masked "WWW" with three literal stars.
  const RECT masked = h.Pixels(L"pw").InkBox(controltest::kWhite);
  const RECT stars = h.Pixels(L"stars").InkBox(controltest::kWhite);
  EXPECT_EQ(masked.right - masked.left, stars.right - stars.left) << "one '*' per character";
  EXPECT_EQ(TextOf(h, L"pw"), L"WWW");
  h.Click(L"pw");
  HWND native = Native(h);
  ASSERT_NE(native, nullptr);
  EXPECT_NE(GetWindowLongW(native, GWL_STYLE) & ES_PASSWORD, 0);
  h.OnGui([&] { EXPECT_EQ(SendMessageW(native, EM_GETPASSWORDCHAR, 0, 0), L'*'); });
  // The mask character is changed while the native window is open, and the next check reads it
  // back from that window.
  h.OnGui([&] { h.Find<SkinUI::CEditUI>(L"pw")->SetPasswordChar(L'#'); });
  h.OnGui([&] { EXPECT_EQ(SendMessageW(native, EM_GETPASSWORDCHAR, 0, 0), L'#') << "an open window follows"; });
}

// A row for the colour test: attributes are appended to the edit's markup, and background is the
// ARGB expected inside the open native window.
struct ColourCase {
  const char* what;
  const wchar_t* attributes;
  uint32_t background;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.what; }

class EditBoxNativeColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(EditBoxNativeColours, PaintTheNativeWindow) {
  const ColourCase& c = GetParam();
  platform::headless::TestDriver driver;
  // The control's own background is blue, unlike every expected colour, so a blue reading means
  // the native window did not paint that point.
  ControlHarness h(driver, TestSkin(std::wstring(L"<Edit name=\"edit\" height=\"30\" bkcolor=\"#FF0000FF\" ") +
                                    c.attributes + L"/>"));
  ASSERT_TRUE(h.Created());
  h.Click(L"edit");
  HWND native = Native(h);
  ASSERT_NE(native, nullptr);
  const RECT placed = controltest::RectInHost(h.Window(), native);
  const RECT control = h.ControlRect(L"edit");
  // The native window's right end, where no text lies.
  const POINT inside{placed.right - 3 - control.left, (placed.top + placed.bottom) / 2 - control.top};
  EXPECT_EQ(h.Pixel(L"edit", inside), c.background);
}

// Both the missing colour and an explicit white give white, so a white nativebkcolor is not told
// apart from no colour.
const ColourCase kColourCases[] = {
    {"WithoutNativeColoursTheSystemsWindowColour", L"", 0xFFFFFFFF},
    {"WhiteLeavesTheSystemColours", L"nativebkcolor=\"#FFFFFFFF\"", 0xFFFFFFFF},
    {"AnotherColourFillsTheNativeWindow", L"nativebkcolor=\"#FF00A000\" nativetextcolor=\"#FFFF0000\"", 0xFF00A000},
};

INSTANTIATE_TEST_SUITE_P(Table, EditBoxNativeColours, ::testing::ValuesIn(kColourCases));

TEST(EditBox, ALayeredHostGetsAPopUpEditThatFollowsTheControl) {
  platform::headless::TestDriver driver;
  // bktrans makes the host layered, and for such a host the native edit is a pop-up owned by the
  // host rather than a child of it.
  ControlHarness h(driver, TestSkin(L"<Edit name=\"edit\" height=\"30\" float=\"true\" pos=\"20,20,220,50\"/>", 400,
                                    300, L"bktrans=\"true\""));
  ASSERT_TRUE(h.Created());
  h.Click(L"edit");
  HWND native = Native(h);
  ASSERT_NE(native, nullptr);
  EXPECT_NE(GetWindowLongW(native, GWL_STYLE) & WS_POPUP, 0u);
  EXPECT_EQ(GetWindow(native, GW_OWNER), h.Window());
  EXPECT_TRUE(IsWindowVisible(native));
  RECT screen{};
  GetWindowRect(native, &screen);
  // Four pixels in from the control's left is the left edge of the text area, which a pop-up has
  // to match in screen coordinates.
  const POINT corner = h.ScreenPoint(L"edit", POINT{4, 0});
  EXPECT_EQ(screen.left, corner.x) << "at the text area, in screen coordinates";
  // The control moves 80 pixels down (top 20 to 100), so the pop-up's top must move by more than
  // 70 if it follows.
  h.OnGui([&] { h.Find(L"edit")->SetPos(RECT{60, 100, 260, 130}); });
  GetWindowRect(native, &screen);
  EXPECT_EQ(screen.left, h.ScreenPoint(L"edit", POINT{4, 0}).x);
  EXPECT_GT(screen.top, corner.y + 70) << "it followed the control";
  Type(h, L"ok");
  EXPECT_EQ(TextOf(h, L"edit"), L"ok");
}

// Another window takes the keyboard (a box, another program) while the edit box is being
// edited, and closes again: the keyboard comes back to the host, and the edit box, still
// the focused control, takes what is typed next without a click, where its caret stood.
// A click on another
// control meanwhile keeps the focus where it was moved.
TEST(EditBox, TheFocusedEditTakesTheKeysAgainWhenTheKeyboardComesBack) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  h.Click(L"edit");
  Type(h, L"ab");
  // Left puts the caret between 'a' and 'b', so the 'c' typed after the keyboard returns must land
  // there, giving "acb".
  h.Key(VK_LEFT);
  ASSERT_NE(Native(h), nullptr);
  HWND other = nullptr;
  h.OnGui([&] {
    // A visible, unowned pop-up of the system Edit class; making it the foreground window takes
    // activation and the keyboard away from the host.
    other = CreateWindowExW(0, L"Edit", L"other", WS_POPUP | WS_VISIBLE, 500, 500, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
    SetForegroundWindow(other);
  });
  ASSERT_NE(other, nullptr);
  driver.WaitIdle();
  EXPECT_EQ(Native(h), nullptr) << "the native window closes as the keyboard leaves";
  h.OnGui([&] { DestroyWindow(other); });
  driver.WaitIdle();
  h.OnGui([&] { EXPECT_EQ(GetActiveWindow(), h.Window()) << "the host is active again"; });
  // No click comes first: the edit box, still focused in the manager, has to open again on its own
  // when the host is activated.
  Type(h, L"c");
  EXPECT_EQ(TextOf(h, L"edit"), L"acb") << "typed where the caret stood as the keyboard left";
  EXPECT_NE(Native(h), nullptr);

  h.Click(L"other");
  driver.WaitIdle();
  h.OnGui([&] { EXPECT_EQ(h.Manager().GetFocus(), h.Find(L"other")); });
  EXPECT_EQ(Native(h), nullptr) << "a click elsewhere is not the keyboard coming back";
}

TEST(EditBox, TheControlDestroyedWhileEditingTakesItsWindowWithIt) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  h.Click(L"edit");
  Type(h, L"a");
  HWND native = Native(h);
  ASSERT_NE(native, nullptr);
  // The edit is removed from its layout on the GUI thread while its native window is open and
  // holds typed text.
  h.OnGui([&] { h.Find<SkinUI::CContainerUI>(L"box")->Remove(h.Find(L"edit")); });
  driver.WaitIdle();
  EXPECT_FALSE(IsWindow(native)) << "gone with the control";
  // Cleared so that only what follows the removal is checked.
  h.Notifications().Clear();
  Type(h, L"bc");
  h.Key(VK_RETURN);
  EXPECT_EQ(h.Notifications().Lines(), Lines{}) << "nothing reaches the control that is gone";
}

TEST(EditBox, ATextChangedHandlerDeletingTheControlEndsCleanly) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(kEdits));
  ASSERT_TRUE(h.Created());
  // Removes the edit on the first textchanged; the Find guard makes later notifications do nothing
  // once the edit is gone.
  h.OnNotify([&](SkinUI::UINotifyRecord& msg) {
    if (msg.sType != L"textchanged") return;
    auto* box = h.Find<SkinUI::CContainerUI>(L"box");
    if (SkinUI::CControlUI* edit = h.Find(L"edit")) box->Remove(edit);
  });
  h.Click(L"edit");
  Type(h, L"ab");
  EXPECT_EQ(Native(h), nullptr);
  // Only 'a' produces a notification: the handler removes the edit during it, so 'b' reaches no
  // control.
  EXPECT_EQ(h.Notifications().Count("textchanged"), 1);
  h.OnGui([&] { EXPECT_EQ(h.FindIfAny(L"edit"), nullptr); });
}

}  // namespace
