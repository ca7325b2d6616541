// The tabs the user's rights show, the page the frame opens on, and what selecting each
// page does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <cairo.h>

#include "app/frame/home/CHomePageWndEx.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/text/CodePage.h"
#include "ui/core/window/CWindowWnd.h"
#include "data/access/StartupCaches.h"
#include "tests/app/frame/support/FrameTest.h"
#include "tests/app/frame/support/HomePageTest.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using frametest::FrameTest;

// One option name per page, in page order, so page n's tab is kTabs[n - 1] and VisibleTabs()
// reports them in this order.
const wchar_t* const kTabs[] = {L"tabMain",
                                L"tabPlan",
                                L"tabRouteManagement",
                                L"tabEquipmentManagement",
                                L"tabPeopleManagement",
                                L"tabResultManagement",
                                L"tabAuthorityManagement"};

// The window title each page's window is given, indexed like kTabs; checked against the page the
// frame opens on.
const wchar_t* const kTitles[] = {L"主页", L"巡更计划", L"线路管理", L"设备管理", L"人员管理", L"结果查看", L"权限管理"};
// The control each page should focus once selected, indexed like kTabs; the home page's entry is
// empty and is never compared, since the selection test does not visit page 1.
const wchar_t* const kFindButtons[] = {L"", L"btn_Planfind", L"btn_Routefind", L"btn_Devicefind",
                                       L"btn_Peoplefind", L"InspectRecordFind", L"btn_Authorityfind"};

// Helpers that read the frame's state; those touching skin controls do so on the frame's thread
// through OnFrameThread.
class MainFrameTabs : public FrameTest {
 protected:
  // "1" for each visible tab option, in page order.
  std::string VisibleTabs() {
    std::string shown;
    OnFrameThread([&] {
      // One character per tab: "0000101", for example, means only the people and authority tabs
      // are shown.
      for (const wchar_t* tab : kTabs) shown += shelltest::FindControl(hwnd, tab)->IsVisible() ? "1" : "0";
    });
    return shown;
  }
  // "1" for each page window that exists and is visible, "0" hidden, "-" not created.
  std::string Pages() {
    std::string pages;
    // GetPage gives nullptr for a page never created, hence "-"; "1------" means only the home
    // page exists and it is visible.
    for (int page = 1; page <= CMainFrameWnd::PAGE_COUNT; ++page) {
      SkinUI::CWindowWnd* window = frame->GetPage(page);
      pages += window == nullptr ? "-" : (::IsWindowVisible(window->GetHWND()) ? "1" : "0");
    }
    return pages;
  }
  // The visible highlight label's number and its left padding; 0 when none is visible.
  std::pair<int, int> Highlight() {
    // Starts at {0, -1}, so with no label visible the padding reads -1; if several were visible,
    // the last one found would win.
    std::pair<int, int> shown{0, -1};
    OnFrameThread([&] {
      for (int i = 1; i <= 7; ++i) {
        SkinUI::CControlUI* label = shelltest::FindControl(hwnd, (L"lab" + std::to_wstring(i)).c_str());
        if (label->IsVisible()) shown = {i, label->GetPadding().left};
      }
    });
    return shown;
  }
  // Counts the platform requests for pass rates, which the home page's charts need, so a test can
  // prove a reload does not ask for them again.
  std::size_t RatesAsked() {
    std::size_t asked = 0;
    for (const auto& request : world.http().requests()) {
      if (request.path().find("InspectRecord/GetPassRate") != std::string::npos) ++asked;
    }
    return asked;
  }
  // The frame's last presented picture, row by row.
  std::vector<uint32_t> FramePicture() {
    // The copied surface belongs to this helper and is destroyed below; without a picture the
    // result is empty.
    cairo_surface_t* image = platform::headless::HeadlessBackend::Instance()->CopyImage(hwnd);
    std::vector<uint32_t> pixels;
    if (image == nullptr) return pixels;
    // Cairo requires a flush before the raw data is read, so that pending drawing has reached
    // memory.
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    for (int y = 0; y < height; ++y) {
      // Rows are addressed by the stride, which may be wider than width pixels, and only width
      // pixels per row are kept, so the result is packed as y * width + x.
      const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                          size_t(y) * size_t(cairo_image_surface_get_stride(image)));
      pixels.insert(pixels.end(), row, row + width);
    }
    cairo_surface_destroy(image);
    return pixels;
  }
  bool Selected(int page) {
    bool selected = false;
    OnFrameThread([&] {
      // Takes a 1-based page number; the cast assumes every tab is an option control.
      selected = static_cast<SkinUI::COptionUI*>(shelltest::FindControl(hwnd, kTabs[page - 1]))->IsSelected();
    });
    return selected;
  }
};

// Each case sets the rights, opens a frame, checks tabs, pages and start page, then closes it. In
// "people only", the single module shows tabs 5 and 7, creates only page 5 and opens there.
TEST_F(MainFrameTabs, TheRightsChooseTheTabsAndThePageTheFrameOpensOn) {
  const struct {
    const char* label;
    int allRights;
    int allModules;
    std::vector<const char*> modules;
    std::string tabs;
    std::string pages;
    int startPage;
  } cases[] = {
      {"administrator", 1, 0, {}, "1111111", "1------", 1},
      {"all modules", 0, 1, {}, "1111111", "1------", 1},
      {"people only", 0, 0, {"巡更人员管理"}, "0000101", "----1--", 5},
      {"plans and results", 0, 0, {"巡更计划管理", "巡更结果"}, "0100011", "-1-----", 2},
      {"nothing known", 0, 0, {"巡更报表", "系统设置"}, "0000001", "-------", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    global_singleton& session = world.session();
    session.m_nAllRights.Set(c.allRights);
    // The type rights follow the all-rights flag in every case.
    session.m_nAllTypes.Set(c.allRights);
    session.m_nAllModules = c.allModules;
    session.m_mapModules.clear();
    // Only the map's keys matter here; each named module is entered with value 1.
    for (const char* module : c.modules) session.m_mapModules[module] = 1;

    OpenFrame();

    EXPECT_EQ(VisibleTabs(), c.tabs);
    EXPECT_EQ(Pages(), c.pages);
    CHomePageWndEx* home = frame->GetHomePage();
    // Charts are drawn once, and only when the frame opens on the home page.
    EXPECT_EQ(home != nullptr ? home->GetDrawChartsCount() : 0, c.startPage == 1 ? 1 : 0);
    if (home != nullptr) {
      EXPECT_EQ(home->GetLastChartRange(), 1);
      EXPECT_TRUE(home->IsShown());
      EXPECT_EQ(home->GetLoadCount(), 1) << "only the page's own load: nothing is refreshed while the frame is built";
    }
    if (c.startPage != 0) {
      EXPECT_TRUE(Selected(c.startPage));
      // Counts the shown tabs left of the start page. For "people only", "0000" holds none, so the
      // highlight's padding is 10 + 109 * 0 = 10.
      const auto shownBefore = std::count(c.tabs.begin(), c.tabs.begin() + (c.startPage - 1), '1');
      EXPECT_EQ(Highlight(), std::make_pair(c.startPage, 10 + 109 * static_cast<int>(shownBefore)));
      wchar_t title[32] = {};
      ::GetWindowTextW(frame->GetPage(c.startPage)->GetHWND(), title, 32);
      EXPECT_EQ(std::wstring(title), kTitles[c.startPage - 1]);
    }
    // Each case needs a new frame built from its own rights.
    CloseFrame();
  }
}

TEST_F(MainFrameTabs, FillsTheWorkAreaAndPlacesPagesUnderTheTabs) {
  OpenFrame();
  RECT window = {};
  ::GetWindowRect(hwnd, &window);
  const RECT work = frametest::TestWorkArea();
  // As large as the work area (its own size handling moves it there).
  EXPECT_EQ(window.right - window.left, work.right - work.left);
  EXPECT_EQ(window.bottom - window.top, work.bottom - work.top);

  // Page 3 is created before the loop reads its window; WaitIdle lets its placement settle.
  OnFrameThread([&] { frame->SelectPage(3); });
  driver.WaitIdle();
  for (int page : {1, 3}) {
    SCOPED_TRACE(page);
    const HWND child = frame->GetPage(page)->GetHWND();
    EXPECT_NE(::GetWindowLongW(child, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(::GetParent(child), hwnd);
    RECT placed = {};
    ::GetWindowRect(child, &placed);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 150);
    EXPECT_EQ(placed.right - placed.left, work.right - work.left);
    // The home page is expected to end 2 pixels lower than the other pages.
    EXPECT_EQ(placed.bottom - placed.top, work.bottom - (page == 1 ? 178 : 180));
  }
  wchar_t className[64] = {};
  // Selecting page 4 creates it, so GetPage(4) is not null when its class name is read.
  OnFrameThread([&] { frame->SelectPage(4); });
  ::GetClassNameW(frame->GetPage(4)->GetHWND(), className, 64);
  EXPECT_EQ(std::wstring(className), L"CDeviceManageWndEx");
  ::GetClassNameW(frame->GetPage(3)->GetHWND(), className, 64);
  EXPECT_EQ(std::wstring(className), L"CSpliteScreenBase");
  shelltest::SavePicture(hwnd, "main-frame");
}

// The skins' focus mark.
const uint32_t kFocusMark = 0xFFD7F334;

// A click marks nothing: the tab and the user's name clicked take the focus without the
// yellow frame around them. Tab then moves the focus with the
// mark, so the keyboard's user sees where it is.
TEST_F(MainFrameTabs, AClickMarksNothingAndTheKeyboardBringsTheMarkBack) {
  OpenFrame();
  // The accent pixels on the control's top row and left column, in the frame's picture.
  const auto marked = [this](HWND window, LPCTSTR name, std::wstring* focused) {
    // Counts pixels of the focus mark's colour along the control's top row and left column, after
    // mapping its position from its own window into the frame's; it can also report which control
    // has the focus.
    RECT rc{};
    OnFrameThread([&] {
      SkinUI::CControlUI* control = shelltest::FindControl(window, name);
      rc = control->GetPos();
      ::MapWindowPoints(window, hwnd, reinterpret_cast<POINT*>(&rc), 2);
      SkinUI::CControlUI* focus = shelltest::ManagerOf(window)->GetFocus();
      if (focused != nullptr) *focused = focus == nullptr ? L"" : focus->GetName().GetData();
    });
    const std::vector<uint32_t> picture = FramePicture();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int count = 0;
    // Indexing by client.right assumes the picture is exactly as wide as the frame's client area;
    // the corner pixel is counted in both loops.
    for (int x = rc.left; x < rc.right; ++x) count += picture[size_t(rc.top) * size_t(client.right) + size_t(x)] == kFocusMark;
    for (int y = rc.top; y < rc.bottom; ++y) count += picture[size_t(y) * size_t(client.right) + size_t(rc.left)] == kFocusMark;
    return count;
  };
  const struct {
    HWND window;
    LPCTSTR name;
  } clicked[] = {{hwnd, L"tabMain"}, {hwnd, L"btn_userName"}};
  for (const auto& c : clicked) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(c.name));
    ClickControl(c.window, c.name);
    driver.WaitIdle();
    std::wstring focused;
    const int mark = marked(c.window, c.name, &focused);
    // If the click did not land the focus, a zero count would prove nothing, so this stops the
    // case.
    ASSERT_EQ(focused, c.name) << "the click did not focus it";
    EXPECT_EQ(mark, 0) << "a yellow frame around a control the mouse chose";
  }
  driver.Tap(VK_TAB);
  driver.WaitIdle();
  std::wstring next;
  OnFrameThread([&] {
    SkinUI::CControlUI* focus = shelltest::ManagerOf(hwnd)->GetFocus();
    if (focus != nullptr) next = focus->GetName().GetData();
  });
  ASSERT_FALSE(next.empty());
  // Tab must move the focus off the last clicked control before its new place is checked for the
  // mark.
  ASSERT_NE(next, L"btn_userName");
  EXPECT_GT(marked(hwnd, next.c_str(), nullptr), 0) << "Tab's landing place shows no mark";
}

TEST_F(MainFrameTabs, SelectingAPageCreatesItOnceShowsItAloneAndFocusesItsSearch) {
  OpenFrame();
  // Page 2 comes last a second time, so that "before" is set and the test can show the page is not
  // created again.
  for (int page : {2, 3, 4, 5, 6, 7, 2}) {
    SCOPED_TRACE(page);
    SkinUI::CWindowWnd* before = frame->GetPage(page);
    ClickControl(hwnd, kTabs[page - 1]);

    SkinUI::CWindowWnd* shown = frame->GetPage(page);
    ASSERT_NE(shown, nullptr);
    // On a page's first selection "before" is null and only creation is checked.
    if (before != nullptr) {
      EXPECT_EQ(shown, before) << "made again";
    }
    for (int other = 1; other <= 7; ++other) {
      SkinUI::CWindowWnd* window = frame->GetPage(other);
      if (window == nullptr) continue;
      EXPECT_EQ(::IsWindowVisible(window->GetHWND()) != FALSE, other == page) << other;
    }
    EXPECT_FALSE(frame->GetHomePage()->IsShown());
    // Default rights show all seven tabs, so the padding grows by 109 per page: page 4 gives 10 +
    // 109 * 3 = 337.
    EXPECT_EQ(Highlight(), std::make_pair(page, 10 + 109 * (page - 1)));
    std::wstring focused;
    // The focus is read on the thread that owns the page's window.
    shelltest::OnWindowThread(shown->GetHWND(), [&] {
      SkinUI::CControlUI* focus = shelltest::ManagerOf(shown->GetHWND())->GetFocus();
      if (focus != nullptr) focused = focus->GetName().GetData();
    });
    EXPECT_EQ(focused, kFindButtons[page - 1]);
  }
}

// Which window painted what, in order (the frame as 0, a page as its number): laid over
// a window's tree, it is handed each paint's rectangle.
class PaintWatch : public SkinUI::CControlUI {
 public:
  // Records into a log it does not own, tagging each entry with its window's number.
  PaintWatch(std::vector<std::pair<int, RECT>>* log, int number) : m_log(log), m_number(number) {}
  // Called after each paint with that paint's rectangle; nothing is drawn.
  void PaintOverlay(HDC, const RECT& rcPaint) override { m_log->push_back({m_number, rcPaint}); }

 private:
  std::vector<std::pair<int, RECT>>* m_log;
  int m_number;
};

// A click on a tab paints the page it shows once, and the frame only above the page: the
// page lies over the frame's content area, and painting the frame there is wasted.
TEST_F(MainFrameTabs, ATabClickPaintsItsPageOnceAndTheFrameOnlyAboveIt) {
  OpenFrame();
  // Every page is created first, because windowOf dereferences GetPage for each number.
  for (int page : {2, 3, 4, 5, 6, 7}) ClickControl(hwnd, kTabs[page - 1]);
  std::vector<std::pair<int, RECT>> painted;
  std::vector<std::unique_ptr<PaintWatch>> watches;
  auto windowOf = [&](int number) { return number == 0 ? hwnd : frame->GetPage(number)->GetHWND(); };
  // One watch per window, 0 to PAGE_COUNT, so watches[number] belongs to window number when they
  // are removed.
  for (int number = 0; number <= CMainFrameWnd::PAGE_COUNT; ++number) {
    watches.push_back(std::make_unique<PaintWatch>(&painted, number));
    shelltest::OnWindowThread(windowOf(number), [&] { shelltest::ManagerOf(windowOf(number))->AddPostPaint(watches.back().get()); });
  }
  for (int page : {3, 5, 2, 7}) {
    SCOPED_TRACE(page);
    // Cleared on the frame's thread so the log holds only this click's paints.
    OnFrameThread([&] { painted.clear(); });
    ClickControl(hwnd, kTabs[page - 1]);
    RECT pageRect{};
    ::GetWindowRect(windowOf(page), &pageRect);
    // The page's top edge in frame client coordinates; every frame paint must end at or above it.
    POINT pageTop{pageRect.left, pageRect.top};
    ::ScreenToClient(hwnd, &pageTop);
    OnFrameThread([&] {
      EXPECT_EQ(std::count_if(painted.begin(), painted.end(), [&](const auto& p) { return p.first == page; }), 1)
          << "the page painted once";
      for (const auto& [number, rect] : painted) {
        if (number == 0) {
          EXPECT_LE(rect.bottom, pageTop.y) << "the frame painted under the page";
        }
      }
    });
    const std::vector<uint32_t> shown = FramePicture();
    ASSERT_FALSE(shown.empty());
    // Repainting every window without erasing, then comparing, shows the click left nothing stale
    // behind.
    for (int number = 0; number <= CMainFrameWnd::PAGE_COUNT; ++number) {
      shelltest::OnWindowThread(windowOf(number), [&] { ::InvalidateRect(windowOf(number), nullptr, FALSE); });
    }
    driver.WaitIdle();
    EXPECT_TRUE(shown == FramePicture()) << "the click shows what a full repaint shows";
  }
  // The managers hold raw pointers to the watches, which are destroyed when the test ends, so they
  // are removed first.
  for (int number = 0; number <= CMainFrameWnd::PAGE_COUNT; ++number) {
    shelltest::OnWindowThread(windowOf(number),
                              [&] { shelltest::ManagerOf(windowOf(number))->RemovePostPaint(watches[number].get()); });
  }
}

// Each selection reads today's plans again, on the home page's worker: no busy window
// holds the frame meanwhile, the tree shows the plans as the caches hold them now, and
// the chart's rates are not asked again.
TEST_F(MainFrameTabs, TheHomePageReloadsTodaysPlansOnAWorkerEachTimeItIsSelected) {
  OpenFrame();
  // Leaving the home page first makes each later click on tabMain a real selection.
  ClickControl(hwnd, L"tabPlan");
  const std::size_t ratesAsked = RatesAsked();
  std::vector<int> expected;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // Ids from 900 up keep these plans apart from the caches' own, and the filter below keeps only
    // them.
    const int id = 900 + round;
    {
      g_mapInspectPlan.Put(id, frametest::MakePlan(id, 0, "2024-03-01", "2024-03-31", "1111111", "08:00-09:00"));
    }
    expected.push_back(id);
    ClickControl(hwnd, L"tabMain");
    EXPECT_EQ(shelltest::FindWindowOfClass(L"LoadingGifWnd"), nullptr) << "no busy window";
    EXPECT_TRUE(::IsWindowEnabled(hwnd));
    frametest::WaitForHomeReading(driver, frame->GetHomePage()->GetHWND(), *frame->GetHomePage());
    // The page loaded once when it was made, so rounds 1 and 2 expect 2 and 3 loads.
    EXPECT_EQ(frame->GetHomePage()->GetLoadCount(), round + 1) << "after the page's own load when it was made";
    EXPECT_TRUE(frame->GetHomePage()->IsShown());
    std::vector<int> shown;
    OnFrameThread([&] {
      for (const TodayPlan& plan : frame->GetHomePage()->GetTodayPlans()) {
        if (plan.plan.iID >= 900) shown.push_back(plan.plan.iID);
      }
    });
    // Plans accumulate: round 2 expects {901, 902}.
    EXPECT_EQ(shown, expected);
    ClickControl(hwnd, L"tabPlan");
  }
  EXPECT_EQ(RatesAsked(), ratesAsked) << "only today's plans are read again";
  EXPECT_EQ(frame->GetHomePage()->GetDrawChartsCount(), 1) << "charts are drawn once, at start";
}

// A restricted user's shown tabs stand side by side from the bar's left, with no room kept
// for the hidden ones, and the underline lies exactly under the selected one, whether the
// user clicked it or asked for a plan's results from the plans page.
TEST_F(MainFrameTabs, TheShownTabsCloseUpAndTheUnderlineFollowsTheSelectedOne) {
  const struct {
    const char* label;
    std::vector<const char*> modules;
    std::string tabs;
  } cases[] = {
      {"home and plans", {"巡更主页", "巡更计划管理"}, "1100001"},
      {"no devices or people", {"巡更主页", "巡更计划管理", "巡更线路", "巡更结果"}, "1110011"},
      {"people only", {"巡更人员管理"}, "0000101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    global_singleton& session = world.session();
    // All three wide rights are cleared so that only the listed modules decide the tabs.
    session.m_nAllRights.Set(0);
    session.m_nAllTypes.Set(0);
    session.m_nAllModules = 0;
    session.m_mapModules.clear();
    for (const char* module : c.modules) session.m_mapModules[module] = 1;
    OpenFrame();
    ASSERT_EQ(VisibleTabs(), c.tabs);

    std::vector<int> roads;
    for (int page = 1; page <= 7; ++page) {
      if (c.tabs[page - 1] == '1') roads.push_back(page);
    }
    const bool results = c.tabs[5] == '1';
    // -6 marks reaching the results page through ShowPlanResults rather than its tab.
    if (results) roads.push_back(-6);  // the results asked for from the plans page
    for (int road : roads) {
      // A negative road stands for the same page as its absolute value.
      const int page = road < 0 ? -road : road;
      SCOPED_TRACE(road);
      if (road < 0) {
        ClickControl(hwnd, kTabs[1]);
        OnFrameThread([&] { frame->ShowPlanResults(0); });
      } else {
        ClickControl(hwnd, kTabs[page - 1]);
      }
      driver.WaitIdle();
      // The first shown tab starts at 10 and each next shown one where the previous ended: in
      // "0000101" tab 5 starts at 10 and tab 7 at tab 5's right edge.
      int expectedLeft = 10;
      OnFrameThread([&] {
        for (int i = 1; i <= 7; ++i) {
          SkinUI::CControlUI* tab = shelltest::FindControl(hwnd, kTabs[i - 1]);
          if (!tab->IsVisible()) continue;
          EXPECT_EQ(tab->GetPos().left, expectedLeft) << "tab " << i << " leaves a hole before it";
          expectedLeft = tab->GetPos().right;
        }
        const RECT tab = shelltest::FindControl(hwnd, kTabs[page - 1])->GetPos();
        // Label lab<page> is the underline; it must span exactly its tab.
        const RECT line = shelltest::FindControl(hwnd, (L"lab" + std::to_wstring(page)).c_str())->GetPos();
        EXPECT_EQ(line.left, tab.left);
        EXPECT_EQ(line.right, tab.right);
      });
      EXPECT_TRUE(Selected(page));
      EXPECT_EQ(Highlight().first, page);
    }
    CloseFrame();
  }
}

TEST_F(MainFrameTabs, CheckResultTabSelectsTheResultsTabInsteadOfThePlans) {
  OpenFrame();
  ClickControl(hwnd, L"tabPlan");
  // Called after the plans tab is selected, so the selection is seen to move from tab 2 to tab 6.
  OnFrameThread([&] { frame->CheckResultTab(); });
  EXPECT_TRUE(Selected(6));
  EXPECT_FALSE(Selected(2));
}

}  // namespace
