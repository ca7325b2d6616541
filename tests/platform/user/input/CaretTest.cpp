// The caret the layer draws over windows that are not layered: where it shows, its
// blinking on the virtual clock, its hide count, and its end with the focus or the
// window. And the input method: committed text and the composition spot.
#include <gtest/gtest.h>

#include "tests/platform/user/controls/EditHost.h"
#include "tests/platform/user/support/PresentedImage.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using test::EditHost;
using test::PresentedImage;

// Pixel values the presented image is compared against. A caret drawn over the white client area
// reads as kBlack, and the bare background reads as kWhite.
const uint32_t kBlack = 0xFF000000u;
const uint32_t kWhite = 0xFFFFFFFFu;

// The presented pixel in the middle of the caret's height at a column of the edit.
uint32_t CaretColumn(EditHost& host, int editX) {
  // The column is taken relative to the edit and moved by the edit rect's left edge, because the
  // image is of the host window. The row is the middle of the edit rect; for example, top 10 and
  // bottom 30 give row 20, which lies inside the caret's height.
  const RECT& e = EditHost::kEditRect;
  return PresentedImage(host.driver, host.host).At(e.left + editX, (e.top + e.bottom) / 2);
}

TEST(Caret, ShowsAfterTheLastTypedCharacterAndBlinksOnTheClock) {
  EditHost host(ES_AUTOHSCROLL);
  host.Type(L"ab ");
  POINT caret{};
  host.gui.Call([&] { ASSERT_TRUE(GetCaretPos(&caret)); });
  // The typed text ends in a space, so the column just after it is background. Black there can
  // then only come from the caret, not from a glyph.
  EXPECT_EQ(caret.x, host.Extent(L"ab "));
  const UINT blink = GetCaretBlinkTime();
  EXPECT_EQ(CaretColumn(host, caret.x), kBlack) << "the caret inverts the white background";
  EXPECT_EQ(CaretColumn(host, caret.x + 1), kWhite) << "one pixel wide";
  // The blink is tested at its edges. With a blink time of 500, the caret is still on at 499, off
  // at exactly 500, and on again at 1000.
  host.driver.Advance(blink - 1);
  EXPECT_EQ(CaretColumn(host, caret.x), kBlack);
  host.driver.Advance(1);
  EXPECT_EQ(CaretColumn(host, caret.x), kWhite) << "off after the blink time";
  host.driver.Advance(blink);
  EXPECT_EQ(CaretColumn(host, caret.x), kBlack) << "on again";
  host.Type(L"c");
  host.gui.Call([&] { GetCaretPos(&caret); });
  EXPECT_EQ(caret.x, host.Extent(L"ab c")) << "it follows the text";
}

TEST(Caret, GoesWithTheFocus) {
  EditHost host(ES_AUTOHSCROLL);
  host.Type(L"a ");
  const int x = host.Extent(L"a ");
  EXPECT_EQ(CaretColumn(host, x), kBlack);
  // Moving the focus to the host takes the caret away from the edit, so the column must go back to
  // the white background.
  host.gui.Call([&] { SetFocus(host.host); });
  host.driver.WaitIdle();
  EXPECT_EQ(CaretColumn(host, x), kWhite);
  // Three full blink periods are waited. If the column were only white because of the blink phase,
  // it would have turned black again in that time.
  host.driver.Advance(GetCaretBlinkTime() * 3);
  EXPECT_EQ(CaretColumn(host, x), kWhite) << "nothing blinks any more";
  host.gui.Call([&] { SetFocus(host.edit); });
  host.driver.WaitIdle();
  EXPECT_EQ(CaretColumn(host, x), kBlack) << "back with the focus";
}

// Paints its client area white; the caret calls are made on it directly.
std::optional<LRESULT> PaintWhite(HWND hwnd, UINT message, WPARAM, LPARAM) {
  // Only WM_PAINT is answered here; every other message yields no value from this hook.
  if (message != WM_PAINT) return std::nullopt;
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  // The white expectations rest on COLOR_WINDOW being painted as kWhite.
  FillRect(hdc, &ps.rcPaint, GetSysColorBrush(COLOR_WINDOW));
  EndPaint(hwnd, &ps);
  return 0;
}

class CaretCalls : public test::TracedTest {};

TEST_F(CaretCalls, ShowOnlyWhileTheHideCountIsZeroAndEndWithTheWindow) {
  HWND window = nullptr;
  gui.Call([&] {
    test::WindowSpec spec{"w", WS_POPUP | WS_VISIBLE, 0, {0, 0, 40, 40}};
    spec.hook = &PaintWhite;
    window = test::TraceWindow::Create(trace, spec);
    UpdateWindow(window);
    // A 2 by 10 caret at (5,5) covers columns 5 and 6 and rows 5 to 14. The probe at (6,9)
    // therefore lies inside it.
    ASSERT_TRUE(CreateCaret(window, nullptr, 2, 10));
    SetCaretPos(5, 5);
  });
  auto shown = [&] { return PresentedImage(driver, window).At(6, 9) == kBlack; };
  EXPECT_FALSE(shown()) << "a new caret is hidden";
  struct Step {
    BOOL (*call)(HWND);
    bool shown;
  };
  // The hide count runs as follows. Show brings it to 0 (shown), hide to 1, hide to 2, show to 1
  // (still hidden), and show to 0 (shown). A further show leaves it at 0 and the caret stays
  // shown.
  const Step steps[] = {{&ShowCaret, true}, {&HideCaret, false}, {&HideCaret, false}, {&ShowCaret, false},
                        {&ShowCaret, true}, {&ShowCaret, true}};
  for (const Step& step : steps) {
    gui.Call([&] { step.call(window); });
    EXPECT_EQ(shown(), step.shown);
  }
  // A single hide now hides the caret. This proves the extra show before it did not push the count
  // below zero.
  gui.Call([&] { HideCaret(window); });
  EXPECT_FALSE(shown()) << "extra shows do not pile up";
  gui.Call([&] {
    ShowCaret(window);
    // The caret is moved while shown. The old probe at (6,9) must clear, and (21,24) falls inside
    // the new rectangle of columns 20 to 21 and rows 20 to 29.
    SetCaretPos(20, 20);
  });
  EXPECT_FALSE(shown());
  EXPECT_EQ(PresentedImage(driver, window).At(21, 24), kBlack) << "it follows SetCaretPos";
  gui.Call([&] {
    DestroyWindow(window);
    POINT at;
    // Both calls are made after DestroyWindow on the same thread, and both must fail.
    EXPECT_FALSE(GetCaretPos(&at)) << "the caret went with its window";
    EXPECT_FALSE(SetCaretPos(1, 1));
  });
}

TEST_F(CaretCalls, DrawNothingOnALayeredWindow) {
  HWND window = nullptr;
  gui.Call([&] {
    window = test::TraceWindow::Create(trace, test::WindowSpec{"w", WS_POPUP | WS_VISIBLE, WS_EX_LAYERED,
                                                               {0, 0, 40, 40}});
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 40;
    // A negative height makes the DIB top-down, so row 0 of the bits is the window's top row.
    info.bmiHeader.biHeight = -40;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // All 1600 pixels are set to opaque white. With per-pixel alpha, the window then shows solid
    // white.
    for (int i = 0; i < 40 * 40; ++i) static_cast<uint32_t*>(bits)[i] = 0xFFFFFFFFu;
    HGDIOBJ old = SelectObject(memory, bitmap);
    POINT origin{0, 0};
    SIZE size{40, 40};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, screen, &origin, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    // The previous bitmap is selected back before the DIB and the DC are deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    CreateCaret(window, nullptr, 2, 10);
    SetCaretPos(5, 5);
    ShowCaret(window);
  });
  // The caret is made and shown after the layered content is set. The probe at (6,9) must stay
  // white anyway.
  EXPECT_EQ(PresentedImage(driver, window).At(6, 9), kWhite) << "the program draws a layered window's caret";
}

TEST(InputMethod, CommittedTextIsOneChangePerCharacter) {
  EditHost host(ES_AUTOHSCROLL);
  host.driver.Commit(L"巡更点");
  EXPECT_EQ(host.Text(), L"巡更点");
  const std::vector<std::string> heard = host.TakeNotifications();
  std::vector<std::string> changes;
  for (const std::string& line : heard) {
    // Only EN_CHANGE lines are counted; other notifications in the log are ignored.
    if (line == "EN_CHANGE") changes.push_back(line);
  }
  // Three committed characters must give exactly three changes, one per character.
  EXPECT_EQ(changes.size(), 3u);
}

TEST(InputMethod, TheCompositionSpotFollowsTheCaret) {
  EditHost host(ES_AUTOHSCROLL);
  POINT origin{0, 0};
  ClientToScreen(host.edit, &origin);
  host.driver.Commit(L"巡更");
  auto spot = host.driver.Backend().LastCompositionSpot();
  ASSERT_TRUE(spot.has_value());
  EXPECT_EQ(spot->window, host.edit);
  POINT caret{};
  host.gui.Call([&] { GetCaretPos(&caret); });
  // The spot is in screen coordinates: the edit's screen origin plus the caret offset. x comes
  // from the committed text's extent, and y from the caret's own row.
  EXPECT_EQ(spot->screen.x, origin.x + host.Extent(L"巡更"));
  EXPECT_EQ(spot->screen.y, origin.y + caret.y);
  host.driver.Tap(VK_HOME);
  // The spot is fetched again after Home. Home puts the caret at column 0, so the spot moves back
  // to the edit's left edge.
  spot = host.driver.Backend().LastCompositionSpot();
  EXPECT_EQ(spot->screen.x, origin.x);
}

}  // namespace
