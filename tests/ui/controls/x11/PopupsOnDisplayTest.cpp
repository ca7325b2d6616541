// A combo's drop-down and a two-level menu on a real X server: they map
// override-redirect above the window that opened them, the keys typed reach them
// while the X focus stays on that window, and a click on it closes them. The window
// lives on a thread of its own; the test drives it through XTest as a person would.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/ui/ControlTestWindow.h"
#include "testing/ui/NotifyRecorder.h"
#include "testing/x11/TestDisplay.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/lists/CListLabelElementUI.h"
#include "ui/controls/popups/CMenuWnd.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using controltest::ControlTestWindow;
using controltest::NotifyRecorder;
using platform::headless::GuiThread;
using SkinUI::CComboUI;
using SkinUI::CMenuWnd;
using x11test::TestDisplay;

// Screen position of the window's top-left corner. Every click and pixel probe in the tests is an
// offset from these two values, so the window can be moved by changing only them.
const int kLeft = 200, kTop = 150;
const uint32_t kDropDownTeal = 0x233D3D;  // the drop-down's background
// The same colour as the "#FF3060A0" in kMenuSkin without its alpha byte. It is compared the same
// way as the 0xFFFFFF white that the window's "#FFFFFFFF" background gives.
const uint32_t kMenuBlue = 0x3060A0;

// The window is 400 x 300 and white, with the combo floating at 20,20 to 220,50 in window
// coordinates. The tests click inside that box to open the drop-down, and at 350,250 to hit bare
// window.
const wchar_t kSkin[] =
    L"<Window size=\"400,300\"><Font name=\"微软雅黑\" size=\"14\" default=\"true\"/>"
    L"<Font name=\"微软雅黑\" size=\"14\"/>"
    L"<VerticalLayout bkcolor=\"#FFFFFFFF\">"
    L"<Combo name=\"combo\" float=\"true\" pos=\"20,20,220,50\" bkcolor=\"#FF808080\"/>"
    L"</VerticalLayout></Window>";

// "More" holds two child elements, which makes the second menu level. Both the Default entry and
// the Menu element set the blue background that the test probes for.
const wchar_t kMenuSkin[] =
    L"<Window><Font name=\"微软雅黑\" size=\"14\" default=\"true\"/>"
    L"<Default name=\"Menu\" value=\"bkcolor=&quot;#FF3060A0&quot;\"/>"
    L"<Menu bkcolor=\"#FF3060A0\">"
    L"<MenuElement name=\"open\" text=\"Open\"/>"
    L"<MenuElement name=\"more\" text=\"More\">"
    L"<MenuElement name=\"sub1\" text=\"Sub 1\"/><MenuElement name=\"sub2\" text=\"Sub 2\"/>"
    L"</MenuElement>"
    L"</Menu></Window>";

// The program's top-level windows of a class, as the layer has them.
std::vector<HWND> WindowsOf(const wchar_t* className) {
  // Both the class name going in and the matches coming out ride on EnumWindows' single LPARAM,
  // because the callback is a captureless lambda.
  struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
  } search{className, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        // The buffer is zero-filled and holds 64 characters, so class names that long are cut off
        // and cannot compare equal.
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        // Only visible windows count. A pop-up that is hidden but not destroyed therefore reads as
        // closed, and a count of 0 means none is showing.
        if (wcscmp(name, s->className) == 0 && IsWindowVisible(hwnd)) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Where a window's frame (or the window) sits among the root's children; -1 if absent.
int StackIndex(TestDisplay& display, HWND hwnd) {
  const unsigned long top = display.TopLevelOf(TestDisplay::NativeWindow(hwnd));
  const std::vector<unsigned long> order = display.StackingOrder();
  // A larger index means higher in the stack; ExpectAboveTheWindow compares indexes on that basis.
  // A window not found gives -1, which is below every real index.
  auto it = std::find(order.begin(), order.end(), top);
  return it == order.end() ? -1 : int(it - order.begin());
}

class PopupsOnDisplay : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    // The window and its controls are built and used only on the GUI thread. The lambda returns
    // early on failure, and the ASSERT after the call reports it: an ASSERT inside the lambda
    // would only leave the lambda.
    gui_.Call([this] {
      window_ = std::make_unique<ControlTestWindow>(kSkin, &recorder_);
      hwnd_ = window_->Create(nullptr, L"pop-ups", WS_POPUP | WS_CLIPCHILDREN, 0, kLeft, kTop, 0, 0);
      if (hwnd_ == nullptr) return;
      SetWindowPos(hwnd_, nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      CComboUI* combo = static_cast<CComboUI*>(window_->Manager().FindControl(L"combo"));
      // Five rows, "Row 0" to "Row 4", with row 0 selected. Down therefore moves the selection to
      // 1 in the combo test.
      for (int i = 0; i < 5; ++i) {
        auto* row = new SkinUI::CListLabelElementUI;
        row->SetAttribute(L"text", (L"Row " + std::to_wstring(i)).c_str());
        combo->Add(row);
      }
      combo->SelectItem(0);
      ShowWindow(hwnd_, SW_SHOW);
      // The focus check at the end of SetUp depends on this window becoming the foreground window.
      SetForegroundWindow(hwnd_);
      UpdateWindow(hwnd_);
    });
    ASSERT_NE(hwnd_, nullptr);
    // Flushed so that the window's requests reach the X server before its native id is read and
    // its pixels are polled.
    ASSERT_TRUE(TestDisplay::FlushBackend());
    native_ = TestDisplay::NativeWindow(hwnd_);
    // Window point 300,200 lies on the white background, well clear of the combo's box, so white
    // there shows the window itself has drawn.
    ASSERT_TRUE(display_.WaitForPixel(kLeft + 300, kTop + 200, 0xFFFFFF)) << "the window never showed";
    ASSERT_TRUE(display_.WaitForFocus(native_)) << "the window has the X focus";
  }

  void TearDown() override {
    gui_.Call([this] {
      if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
      window_.reset();
    });
  }

  int CurSel() {
    // Starts at a value other than the 1 the tests wait for, so a read that did not happen cannot
    // pass.
    int sel = -2;
    // The combo is read on the GUI thread, where it lives.
    gui_.Call([&] { sel = static_cast<CComboUI*>(window_->Manager().FindControl(L"combo"))->GetCurSel(); });
    return sel;
  }

  bool WaitForWindows(const wchar_t* className, size_t count) {
    // Polls, because pop-ups open and close asynchronously on the GUI thread.
    return TestDisplay::WaitUntil([&] { return WindowsOf(className).size() == count; });
  }

  // Checks that each pop-up maps override-redirect, above the main window.
  void ExpectAboveTheWindow(const std::vector<HWND>& popups) {
    ASSERT_TRUE(TestDisplay::FlushBackend());
    for (HWND popup : popups) {
      const unsigned long native = TestDisplay::NativeWindow(popup);
      // Mapping and restacking reach the server later than the window's creation, so each is
      // polled rather than read once.
      EXPECT_TRUE(TestDisplay::WaitUntil([&] { return display_.Viewable(native); })) << "mapped";
      EXPECT_TRUE(display_.OverrideRedirect(native));
      EXPECT_TRUE(TestDisplay::WaitUntil([&] { return StackIndex(display_, popup) > StackIndex(display_, hwnd_); }))
          << "above the window that opened it";
    }
    // Keys typed later are expected to reach the pop-up while the X focus remains here.
    EXPECT_EQ(display_.CurrentFocus(), native_) << "the X focus stays on the program's window";
  }

  TestDisplay display_;
  GuiThread gui_;
  // Declared before window_, so it is destroyed after the window that was given its address.
  NotifyRecorder recorder_;
  std::unique_ptr<ControlTestWindow> window_;
  HWND hwnd_ = nullptr;
  unsigned long native_ = 0;
};

TEST_F(PopupsOnDisplay, TheComboDropDownShowsAboveTakesTheKeysAndClosesOnAClickOnTheWindow) {
  // Window point 100,35 is inside the combo's 20..220 by 20..50 box.
  display_.Click(kLeft + 100, kTop + 35);
  ASSERT_TRUE(WaitForWindows(L"ComboWnd", 1)) << "the drop-down opened";
  const std::vector<HWND> dropDowns = WindowsOf(L"ComboWnd");
  // Window point 200,60 is just below the combo's bottom edge at 50, where the drop-down should
  // be.
  EXPECT_TRUE(display_.WaitForPixel(kLeft + 200, kTop + 60, kDropDownTeal)) << "under the combo";
  display_.SaveScreen("combo-drop-down");
  ExpectAboveTheWindow(dropDowns);

  display_.Chord({XK_Down});
  // From the selected row 0 to row 1; the X focus stays on the main window the whole time.
  EXPECT_TRUE(TestDisplay::WaitUntil([&] { return CurSel() == 1; })) << "Down moved the selection";
  display_.Chord({XK_Return});
  EXPECT_TRUE(WaitForWindows(L"ComboWnd", 0)) << "Enter closed it";
  EXPECT_EQ(CurSel(), 1);

  // Far enough from the first click not to make a double click with it.
  display_.Click(kLeft + 180, kTop + 35);
  ASSERT_TRUE(WaitForWindows(L"ComboWnd", 1)) << "open again";
  // Window point 350,250 is right of the combo and its drop-down and lands on the white
  // background.
  display_.Click(kLeft + 350, kTop + 250);
  EXPECT_TRUE(WaitForWindows(L"ComboWnd", 0)) << "a click on the window closed it";
  EXPECT_EQ(CurSel(), 1);
}

TEST_F(PopupsOnDisplay, ATwoLevelMenuShowsAboveTakesTheKeysAndClosesOnAClickOnTheWindow) {
  // Screen coordinates: window point 50,80, below the combo.
  const POINT at = {kLeft + 50, kTop + 80};
  gui_.Call([&] {
    CMenuWnd* menu = CMenuWnd::CreateMenu(nullptr, kMenuSkin, at, &window_->Manager());
    if (menu != nullptr) menu->ResizeMenu();
  });
  ASSERT_TRUE(WaitForWindows(L"SkinMenuWnd", 1)) << "the menu opened";
  // 120 to the right of and 5 below the menu's origin, inside the first menu.
  EXPECT_TRUE(display_.WaitForPixel(at.x + 120, at.y + 5, kMenuBlue));
  display_.MovePointer(at.x + 40, at.y + 45);  // over "More"
  ASSERT_TRUE(WaitForWindows(L"SkinMenuWnd", 2)) << "the sub-menu opened";
  // The same +120,+5 probe taken from 130,30 past the first menu's origin, so the sub-menu is
  // expected to the right of the first menu, level with "More".
  EXPECT_TRUE(display_.WaitForPixel(at.x + 130 + 120, at.y + 30 + 5, kMenuBlue)) << "beside its item";
  display_.SaveScreen("two-level-menu");
  ExpectAboveTheWindow(WindowsOf(L"SkinMenuWnd"));

  // Escape closes only the innermost level, leaving one menu window.
  display_.Chord({XK_Escape});
  EXPECT_TRUE(WaitForWindows(L"SkinMenuWnd", 1)) << "Escape closed the sub-menu";
  // Closes the remaining first level.
  display_.Click(kLeft + 350, kTop + 250);
  EXPECT_TRUE(WaitForWindows(L"SkinMenuWnd", 0)) << "a click on the window closed the menu";
}

}  // namespace
