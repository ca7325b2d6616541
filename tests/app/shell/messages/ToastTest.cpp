// The toast on the virtual clock: its size, place and transparency, hiding after its
// seconds, a second text replacing the first, the pointer keeping it, and texts sent
// from another thread shown by the toast window's own thread.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <thread>

#include "app/shell/messages/PhotoFeedBackWindow.h"
#include "app/shell/messages/ShellServices.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "testing/ui/LayoutFaults.h"
#include "tests/app/shell/support/ShellWindowTest.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using shelltest::FindControl;
using shelltest::OnWindowThread;

class Toasts : public shelltest::ShellWindowTest {
 protected:
  Toasts() {
    ui.Call([this] {
      hwnd = toast.CreateHidden();
      g_pFeedBackWnd = &toast;
    });
  }
  ~Toasts() override {
    ui.Call([this] {
      g_pFeedBackWnd = nullptr;
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    });
  }

  void Toast(const std::wstring& text, int seconds) {
    ui.Call([&] { ShowToast(text, seconds); });
    ASSERT_TRUE(driver.WaitIdle());
  }
  bool Shown() { return ::IsWindowVisible(hwnd) != FALSE; }
  // The label's text; "(none)" without the label.
  std::wstring Text() {
    std::wstring text = L"(none)";
    OnWindowThread(hwnd, [&] {
      SkinUI::CControlUI* label = shelltest::ControlIfAny(hwnd, L"lab_message");
      if (label != nullptr) text = label->GetText().GetData();
    });
    return text;
  }
  // The text's width in the toast's font 0 (微软雅黑, 14 pixels).
  static int Extent(const std::wstring& text) {
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    const HFONT font = ::CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                     L"微软雅黑");
    const HGDIOBJ previous = ::SelectObject(hdc, font);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(hdc, previous);
    ::DeleteObject(font);
    ::DeleteDC(hdc);
    return size.cx;
  }

  // The bytes the toast last presented: what the screen shows of it.
  std::vector<unsigned char> Presented() {
    cairo_surface_t* image = platform::headless::HeadlessBackend::Instance()->CopyImage(hwnd);
    if (image == nullptr) return {};
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<unsigned char> bytes(data, data + cairo_image_surface_get_stride(image) *
                                                     cairo_image_surface_get_height(image));
    cairo_surface_destroy(image);
    return bytes;
  }

  PhotoFeedBackWindow toast;
  HWND hwnd = nullptr;
};

TEST_F(Toasts, ShowsTheTextCentredTopmostAndHalfTransparentForItsSeconds) {
  EXPECT_FALSE(Shown()) << "made hidden";
  EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), nullptr);
  Toast(L"删除成功!", 3);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Text(), L"删除成功!");
  const int width = Extent(L"删除成功!") + 30;
  RECT rc = {};
  ::GetWindowRect(hwnd, &rc);
  EXPECT_EQ(rc.right - rc.left, width);
  EXPECT_EQ(rc.bottom - rc.top, 40);
  EXPECT_EQ(rc.left, 960 - width / 2) << "centred on the 1920 x 1040 work area";
  EXPECT_EQ(rc.top, 500);
  const auto surface = platform::headless::HeadlessBackend::Instance()->Surface(hwnd);
  ASSERT_TRUE(surface.has_value());
  EXPECT_TRUE(surface->topmost);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 150);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  EXPECT_EQ(surface->opacity, 150);
  shelltest::SavePicture(hwnd, "toast");

  driver.Advance(2999);
  EXPECT_TRUE(Shown());
  driver.Advance(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Text(), L"(none)") << "the label goes with the toast";
}

// An export's toast names the file written: the path is what the user needs, and shows
// whole however long, on the screen, broken into lines when one line would not fit.
TEST_F(Toasts, AnExportsPathShowsWholeOnTheScreen) {
  const std::wstring folder = L"/home/值班室/巡更报表/二〇二六年十二月/东校区/行政楼与实验楼夜间巡更计划的执行结果导出";
  const std::wstring shortText = L"导出成功，导出文件路径/home/值班室/巡更结果_2026-12-14_083000.xlsx";
  const std::wstring longText = L"导出成功，导出文件路径" + folder + folder + folder + L"/巡更结果_2026-12-14_083000.xlsx";
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ASSERT_GT(Extent(longText), work.right - work.left) << "the long path fits one line anyway";
  for (const std::wstring& text : {shortText, longText}) {
    SCOPED_TRACE(Extent(text));
    Toast(text, 3);
    ASSERT_TRUE(Shown());
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    EXPECT_GE(window.left, work.left);
    EXPECT_LE(window.right, work.right) << "the toast runs off the screen";
    SIZE needed{0, 0};
    RECT room{};
    OnWindowThread(hwnd, [&] {
      auto* label = dynamic_cast<SkinUI::CLabelUI*>(shelltest::ControlIfAny(hwnd, L"lab_message"));
      if (label == nullptr) return;
      const RECT pos = label->GetPos();
      const RECT padding = label->GetTextPadding();
      room = RECT{pos.left + padding.left, pos.top + padding.top, pos.right - padding.right, pos.bottom - padding.bottom};
      const bool wraps = (label->GetTextStyle() & DT_WORDBREAK) != 0;
      needed = controltest::DrawnTextSize(*label->GetManager(), text, 0, false, wraps ? room.right - room.left : 0);
    });
    EXPECT_GT(needed.cx, 0);
    EXPECT_LE(needed.cx, room.right - room.left) << "the label cuts the path";
    EXPECT_LE(needed.cy, room.bottom - room.top) << "the lines are cut at the toast's foot";
    driver.Advance(3000);
  }
}

TEST_F(Toasts, ASecondTextReplacesTheFirstAndCountsItsOwnSeconds) {
  Toast(L"添加成功!", 3);
  driver.Advance(1500);
  Toast(L"编辑成功!", 3);
  EXPECT_EQ(Text(), L"编辑成功!");
  driver.Advance(1500);
  EXPECT_TRUE(Shown()) << "the first text's time is over, not the second's";
  driver.Advance(1499);
  EXPECT_TRUE(Shown());
  driver.Advance(1);
  EXPECT_FALSE(Shown());
}

// The toast comes back while the UI thread is still busy with what caused it: the picture
// it appears with is already the new text, not the one it showed last time.
TEST_F(Toasts, AToastShownAgainAppearsWithItsNewText) {
  Toast(L"添加成功!", 1);
  driver.Advance(1000);
  ASSERT_FALSE(Shown());
  bool shownAtOnce = false;
  std::vector<unsigned char> first;
  ui.Call([&] {
    ShowToast(L"删除失败!", 3);
    // Still inside the busy call: nothing queued has run.
    shownAtOnce = ::IsWindowVisible(hwnd) != FALSE;
    first = Presented();
  });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_TRUE(shownAtOnce);
  EXPECT_EQ(Text(), L"删除失败!");
  const std::vector<unsigned char> settled = Presented();
  ASSERT_FALSE(settled.empty());
  EXPECT_TRUE(first == settled) << "the first picture on the screen is not the new text's";
}

TEST_F(Toasts, ThePointerRestingOnItKeepsItASecondAtATime) {
  Toast(L"删除失败!", 3);
  RECT rc = {};
  ::GetWindowRect(hwnd, &rc);
  driver.MoveMouse((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  driver.Advance(3000);
  EXPECT_TRUE(Shown());
  driver.Advance(2000);
  EXPECT_TRUE(Shown()) << "looked at again each second";
  driver.MoveMouse(10, 10);
  driver.Advance(999);
  EXPECT_TRUE(Shown());
  driver.Advance(1);
  EXPECT_FALSE(Shown());
}

// The broker's thread shows its toasts through the toast window's thread: a timer set
// from any other thread would fail, and the toast would never hide.
TEST_F(Toasts, ATextFromAnotherThreadIsShownByTheToastsOwnThread) {
  std::thread broker([] { ShowToast(L"新的巡更记录", 3); });
  broker.join();
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), L"新的巡更记录");
  driver.Advance(3000);
  EXPECT_FALSE(Shown());
}

TEST_F(Toasts, ATextPostedToAToastThatIsGoneIsDropped) {
  ui.Call([this] { ::DestroyWindow(hwnd); });
  std::thread broker([this] { toast.ShowToast(L"新的巡更记录", 3); });
  broker.join();
  EXPECT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(::IsWindow(hwnd));
}

// Texts a busy toast thread never got to: they go with the window, neither shown later
// nor left behind (the sanitizer build tells a text left).
TEST_F(Toasts, TextsQueuedWhenTheToastIsDestroyedGoWithIt) {
  ui.Call([this] {
    std::thread broker([] {
      for (int i = 0; i < 3; ++i) ShowToast(L"新的巡更记录 " + std::to_wstring(i), 3);
    });
    broker.join();
    ::DestroyWindow(hwnd);
  });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_FALSE(::IsWindow(hwnd));
}

// A toast comes while the user types: it takes neither the activation nor the keys.
TEST_F(Toasts, KeysTypedWhileItShowsReachTheControlTheUserTypedIn) {
  HWND edit = nullptr;
  ui.Call([&] {
    edit = ::CreateWindowExW(0, L"Edit", L"", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 300, 30, nullptr, nullptr,
                             nullptr, nullptr);
    ::SetFocus(edit);
  });
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_EQ(::GetForegroundWindow(), edit);
  for (UINT key : {'A', 'B', 'C'}) driver.Tap(key);
  Toast(L"张三 东门 巡更正常", 3);
  ASSERT_TRUE(Shown());
  for (UINT key : {'D', 'E', 'F'}) driver.Tap(key);
  ASSERT_TRUE(driver.WaitIdle());
  wchar_t text[32] = {};
  ui.Call([&] { ::GetWindowTextW(edit, text, 32); });
  EXPECT_STREQ(text, L"abcdef");
  EXPECT_EQ(::GetForegroundWindow(), edit) << "the toast took the activation";
  HWND focus = nullptr;
  ui.Call([&] { focus = ::GetFocus(); });
  EXPECT_EQ(focus, edit);
  ui.Call([&] { ::DestroyWindow(edit); });
}

}  // namespace
