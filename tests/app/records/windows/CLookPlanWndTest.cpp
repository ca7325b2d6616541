// The plan execution view against the fake patrol server: its header, the checkpoint
// rows with their colours, the map page's URL through the scripted browser (also when a
// worker loads the run), the map's fold, the camera button, the reload message and the
// export into a scripted folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "CommonTools/session/Config.h"
#include "app/records/CLookPlanWnd.h"
#include "app/records/PlanRunExport.h"
#include "app/records/PlanRunColumns.h"
#include "app/shell/dialogs/RunBusy.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/Clock.h"
#include "platform/base/text/CodePage.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/browser/WebBrowser.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/HttpReply.h"
#include "testing/base/LocalTime.h"
#include "testing/files/ScratchFolder.h"
#include "testing/xlsx/XlsxWorkbook.h"
#include "tests/app/records/windows/PlanRunWindowTest.h"
#include "tests/app/shell/support/ColumnTableView.h"
#include "tests/ui/controls/support/ScriptedOleControl.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/lists/CListUI.h"

namespace {

using plantest::kPlanId;
using plantest::kRunKey;
using plantest::Strings;
using shelltest::FindControl;
using shelltest::ImagesOf;
using shelltest::OnWindowThread;
namespace fs = std::filesystem;

std::wstring Hex(DWORD colour) {
  std::wstringstream text;
  text << std::hex << colour;
  return text.str();
}

class LookPlanView : public plantest::PlanRunWindowTest {
 protected:
  LookPlanView() {
    // 东门 patrolled with an anomaly, and listed again in 南楼 (the first record counts);
    // 天台 not patrolled but marked; 南门 without a record.
    Json::Value east = Area(10, "东楼");
    // The last three flags of Visit read, by the rows they give, as patrolled, passed and anomaly:
    // 1,1,1 gives 已巡逻, 合格 and 有异常 in kRows, and the export test's 1,0,0 gives 已巡逻, 不合格 and 无异常.
    // The first number comes back as the exception dialog's box PositionDeviceCK101, and the
    // second as the row's camera data cam:5.
    east["PositionDevicelist"].append(Visit(101, 5, "东门", 1, 1, 1, "2024-05-01 08:10", "门坏了"));
    east["PositionDevicelist"].append(Visit(102, 3, "天台", 0, 0, 1, "", ""));
    Json::Value south = Area(12, "南楼");
    // This second record of checkpoint 5 has a later time and its own remark, yet row 1 of kRows
    // keeps 08:10 and 门坏了. It also adds no row of its own: row 3 is the route's 南门. So rows come
    // from the route's checkpoints, and only the first record of a checkpoint fills its row.
    south["PositionDevicelist"].append(Visit(103, 5, "东门", 0, 0, 0, "2024-05-01 08:50", "later"));
    Json::Value areas(Json::arrayValue);
    areas.append(east);
    areas.append(south);
    ScriptRunAreas(areas);
  }
  // The view is closed and the driver waits before the window is reset, because the lambda that
  // Open posts still calls through window while its modal loop runs. Tests that close the view
  // themselves set hwnd to null, so the click is skipped here. The clock is unpinned for the tests
  // that pinned it.
  ~LookPlanView() override {
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
      ClickControl(hwnd, L"btn_close");
      driver.WaitIdle();
    }
    window.reset();
    fs::remove_all(PageFolder());
    platform::UnpinWallClock();
  }

  // With index.html present in this folder the view navigates its browser. Without it the view
  // only logs the missing path, as WithoutPageOrBrowserTheListIsStillBuilt expects.
  fs::path PageFolder() const { return fs::path(ProgramFolder()) / "InspectRecord"; }
  void WritePage() {
    fs::create_directories(PageFolder());
    std::ofstream(PageFolder() / "index.html") << "<html></html>";
  }

  // The run's next answer: one area with one visit, at the east gate.
  void ScriptOneVisitAtTheEastGate() {
    Json::Value east = Area(10, "东楼");
    // The anomaly flag is 0 here, so the refreshed first row reads 无异常@ffffff with an empty
    // remark. That tells it apart from kRows' 有异常@e9ef25 and 门坏了. Callers script this before
    // clicking, so the next fetch of the run gets it.
    east["PositionDevicelist"].append(Visit(101, 5, "东门", 1, 1, 0, "2024-05-01 08:10", ""));
    Json::Value areas(Json::arrayValue);
    areas.append(east);
    ScriptRunAreas(areas);
  }

  // Opens the view as the result window does (loaded on the UI thread), or as the home
  // page does (loaded by a worker behind the busy window).
  void Open(bool fromWorker = false, const std::string& runKey = kRunKey) {
    // The object is made on the test thread, but it is created, loaded and shown on the UI thread.
    // ShowModal holds that posted lambda until the view closes, and only then is result written,
    // which is why result is atomic.
    window = std::make_unique<CLookPlanWnd>(kPlanId);
    ui.Post([this, fromWorker, runKey] {
      window->CreateWithStyle(frame, L"查看巡更计划", 0, 0);
      if (fromWorker) {
        // In the worker case LoadPlanRun runs inside RunBusy's callback rather than directly on
        // the UI thread. The navigation test checks that the browser is still driven from the
        // view's own thread.
        RunBusy(frame, 180000, 1, [this, runKey] { window->LoadPlanRun(runKey); });
      } else {
        window->LoadPlanRun(runKey);
      }
      window->CenterWindow();
      result = static_cast<int>(window->ShowModal());
    });
    // The HWND is read only after Settle, once the posted lambda has created the window.
    Settle();
    hwnd = window->GetHWND();
    ASSERT_NE(hwnd, nullptr);
  }

  // Each row as "No|Name|AreaName|people|state@colour|time@colour|camera|Result@colour|Normal@colour|remark".
  Strings Rows() {
    Strings rows;
    OnWindowThread(hwnd, [&] {
      auto* list = static_cast<SkinUI::CListUI*>(FindControl(hwnd, L"list-Curplan")->GetInterface(L"List"));
      for (int r = 0; r < list->GetCount(); ++r) {
        auto* row = static_cast<SkinUI::CContainerUI*>(list->GetItemAt(r)->GetInterface(L"Container"));
        std::wstring text;
        for (int c = 1; c < row->GetCount(); ++c) {
          auto* cell = static_cast<SkinUI::CContainerUI*>(row->GetItemAt(c)->GetInterface(L"Container"));
          // An empty cell contributes only its separator. This is how kRows' first two rows end in
          // "门坏了" and "|".
          SkinUI::CControlUI* content = cell->GetCount() > 0 ? cell->GetItemAt(0) : nullptr;
          if (c > 1) text += L"|";
          if (content == nullptr) continue;
          // The camera cell holds a button whose text is not shown. Its user data, the checkpoint
          // id, is read instead, giving e.g. "cam:5" for the east gate.
          if (content->GetName() == L"btn_Cam") {
            text += std::wstring(L"cam:") + content->GetUserData().GetData();
            continue;
          }
          text += content->GetText().GetData();
          // Columns 5, 6, 8 and 9 are state, time, result and anomaly, the four labels whose
          // colour the expectations check. Their first child is cast to a label without a check.
          if (c == 5 || c == 6 || c == 8 || c == 9) {
            text += L"@" + Hex(static_cast<SkinUI::CLabelUI*>(content)->GetTextColor());
          }
        }
        rows.push_back(text);
      }
    });
    return rows;
  }
  std::wstring Text(LPCTSTR name) {
    std::wstring text;
    OnWindowThread(hwnd, [&] { text = FindControl(hwnd, name)->GetText().GetData(); });
    return text;
  }
  void ClickRowCamera(int row) {
    // The point starts at {-1,-1} and is only overwritten on the window thread. Column 7 is the
    // camera cell and its item 0 the button. For a button at client rect {100,20,140,40} the
    // centre is (120,30). It is then moved to screen coordinates, because driver.Click clicks
    // there.
    POINT centre = {-1, -1};
    OnWindowThread(hwnd, [&] {
      auto* list = static_cast<SkinUI::CListUI*>(FindControl(hwnd, L"list-Curplan")->GetInterface(L"List"));
      auto* cells = static_cast<SkinUI::CContainerUI*>(list->GetItemAt(row)->GetInterface(L"Container"));
      auto* cell = static_cast<SkinUI::CContainerUI*>(cells->GetItemAt(7)->GetInterface(L"Container"));
      const RECT rc = cell->GetItemAt(0)->GetPos();
      centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
      ::ClientToScreen(hwnd, &centre);
    });
    driver.Click(centre.x, centre.y);
    ASSERT_TRUE(driver.WaitIdle());
  }
  // The expected map URL is built from the work area. Width is the work area's width minus 20 and
  // height its height minus 367, so a 1920×1040 work area gives width=1900&height=673.
  std::wstring PageUrl() {
    RECT area = {0, 0, 0, 0};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // The values go as query values: "/" and ":" percent-encoded.
    std::wstring server;
    for (const char c : world.session().m_strServerAddr.Get()) {
      server += c == '/' ? L"%2F" : c == ':' ? L"%3A" : std::wstring(1, static_cast<wchar_t>(c));
    }
    // The Date value is the run's day and slot with the same two encodings,
    // "2024-05-01/08:00-09:30" written as 2024-05-01%2F08%3A00-09%3A30.
    return CommonTools::get_exe_dir() +
           L"\\InspectRecord\\index.html?token=tok&userID=u1&campusId=1&InspectRecordID=3"
           L"&Date=2024-05-01%2F08%3A00-09%3A30"
           L"&width=" +
           std::to_wstring(area.right - area.left - 20) + L"&height=" + std::to_wstring(area.bottom - area.top - 367) +
           L"&Type=1&QVBaseAddr=" + server;
  }

  std::unique_ptr<CLookPlanWnd> window;
  // This is null whenever no view is open, so the destructor does not click into a closed window.
  HWND hwnd = nullptr;
  // It stays -1 until ShowModal returns on the UI thread. The closing tests expect 2 there.
  std::atomic<int> result{-1};
};

// These are the rows for the constructor's script. 天台 has a record with an empty time, so its time
// cell is "" but coloured. 南门 has no record, so time, anomaly and remark show "--", and its
// anomaly colour is ffffff instead of e9ef25.
const Strings kRows = {
    L"1|东门|东楼|张三,李四|已巡逻@4bcd1f|2024-05-01 08:10@96bcbc|cam:5|合格@ffffff|有异常@e9ef25|门坏了",
    L"2|天台|东楼|张三,李四|未巡逻@96bcbc|@96bcbc|cam:3|不合格@e5582d|有异常@e9ef25|",
    L"3|南门|南楼|张三,李四|未巡逻@96bcbc|--@96bcbc|cam:9|不合格@e5582d|--@ffffff|--",
};

TEST_F(LookPlanView, ShowsThePlanHeaderAndEveryRouteCheckpointWithItsRecord) {
  Open();
  EXPECT_EQ(Rows(), kRows);
  EXPECT_EQ(Text(L"lab_title"), L"夜巡");
  EXPECT_EQ(Text(L"lab_people"), L"张三,李四");
  EXPECT_EQ(Text(L"lab_route"), L"东线");
  // Both of the plan's time slots follow the date range, separated by single spaces after two
  // spaces.
  EXPECT_EQ(Text(L"lab_Date"), L"2024-04-01~2024-06-30  08:00-09:30 20:00-21:00") << "two slots after the dates";
  EXPECT_EQ(Text(L"lab_Remark"), L"--") << "an empty remark";
  OnWindowThread(hwnd, [&] {
    EXPECT_EQ(ImagesOf::Background(FindControl(hwnd, L"lab_Type")), L"file='1首页/消防.png' dest='7,0,37,15'");
  });
}

// A byte of a checkpoint's name that is no GBK shows on the run's list as U+FFFD, where
// the other lists show "?".
TEST_F(LookPlanView, ANameByteThatIsNoGbkShowsAsTheReplacementCharacter) {
  InspectRouteInfo route = g_mapInspectRoute.Find(7).value();
  // This is route 7's first checkpoint of area 12, 南门, which is row index 2 below. The 0xFF byte
  // sits between two valid characters, so only that one byte must turn into U+FFFD.
  route.mapArea[12].listDevice.front().strDeviceName = "南\xFF门";
  g_mapInspectRoute.Put(7, route);
  Open();
  ASSERT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Rows()[2], L"3|南\xFFFD门|南楼|张三,李四|未巡逻@96bcbc|--@96bcbc|cam:9|不合格@e5582d|--@ffffff|--");
}

// The type badge belongs to the plan's name: it follows the name's text, not the end of
// a wide box, and a name too long for its room ends in "…" before the badge.
TEST_F(LookPlanView, TheTypeBadgeStandsRightAfterThePlansName) {
  // One short name that fits, and one long name that must be cut before the badge.
  const struct {
    const char* name;
    bool cut;
  } cases[] = {{"夜巡", false}, {"东区教学楼与实验楼及图书馆夜间消防安全联合巡查第二小组加强计划", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InspectPlanInfo plan = g_mapInspectPlan.Find(kPlanId).value();
    plan.strName = c.name;
    g_mapInspectPlan.Put(kPlanId, plan);
    Open();
    OnWindowThread(hwnd, [&] {
      auto* title = static_cast<SkinUI::CLabelUI*>(FindControl(hwnd, L"lab_title"));
      SkinUI::CControlUI* badge = FindControl(hwnd, L"lab_Type");
      SkinUI::CWindowManagerUI* pm = title->GetManager();
      const std::wstring text = title->GetText().GetData();
      SIZE extent = {0, 0};
      // The name's natural width is measured with the label's own font on the manager's paint DC.
      // The previous font is selected back so the DC is left as it was.
      HGDIOBJ old = ::SelectObject(pm->GetPaintDC(), pm->GetFont(title->GetFont()));
      ::GetTextExtentPoint32W(pm->GetPaintDC(), text.c_str(), static_cast<int>(text.size()), &extent);
      ::SelectObject(pm->GetPaintDC(), old);
      const RECT name = title->GetPos();
      const RECT type = badge->GetPos();
      // In both cases the badge starts at or after the label's right edge. A cut name is narrower
      // than its full text. A whole name is at least as wide as its text, with at most 24 pixels
      // between the text's end and the badge.
      EXPECT_GE(type.left, name.right) << "the badge over the name";
      if (c.cut) {
        EXPECT_LT(name.right - name.left, extent.cx) << "a long name keeps its room and is cut";
      } else {
        EXPECT_GE(name.right - name.left, extent.cx) << "a short name is shown whole";
        EXPECT_LE(type.left - (name.left + extent.cx), 24) << "the badge stands apart from the name";
      }
    });
    // Each case closes its view and clears hwnd. The next Open then replaces window only after the
    // previous modal loop has ended, and the destructor finds nothing to close.
    ClickControl(hwnd, L"btn_close");
    driver.WaitIdle();
    hwnd = nullptr;
  }
}

TEST_F(LookPlanView, NavigatesTheRunsMapPageOnTheViewsThreadAlsoWhenAWorkerLoadsIt) {
  WritePage();
  // The same expectations run for a load on the UI thread and a load inside RunBusy's worker.
  for (const bool fromWorker : {false, true}) {
    Open(fromWorker);
    const oletest::ScriptedOleControl* browser = oletest::ScriptedOleControl::Last();
    ASSERT_NE(browser, nullptr);
    // Exactly one navigation, to PageUrl, made from the thread that owns the view's window. The
    // thread id comes from GetWindowThreadProcessId.
    EXPECT_EQ(browser->navigated, (Strings{PageUrl()})) << fromWorker;
    ASSERT_EQ(browser->navigatingThreads.size(), 1u);
    EXPECT_EQ(browser->navigatingThreads[0], ::GetWindowThreadProcessId(hwnd, nullptr)) << fromWorker;
    EXPECT_EQ(Rows(), kRows) << fromWorker;
    ClickControl(hwnd, L"btn_close");
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_EQ(result.load(), 2);
  }
}

TEST_F(LookPlanView, WithoutPageOrBrowserTheListIsStillBuilt) {
  Open();
  // The logged line carries the executable's folder converted to UTF-8 and ends in a newline.
  // Lines are compared whole.
  const std::string missing = "未发现InspectRecord\\index.html: " +
                              platform::codepage::WideToUtf8(CommonTools::get_exe_dir()) +
                              "\\InspectRecord\\index.html\n";
  bool logged = false;
  for (const std::string& line : world.logLines()) logged = logged || line == missing;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(oletest::ScriptedOleControl::Last()->navigated.empty());
  EXPECT_EQ(Rows(), kRows);
  ClickControl(hwnd, L"btn_close");
  ASSERT_TRUE(driver.WaitIdle());

  WritePage();
  // In the second half the page exists, but the browser class is no longer registered. The Made
  // count must not grow, while the list is still filled.
  platform::com::ClassRegistry::Unregister(CLSID_WebBrowser);
  const int made = oletest::ScriptedOleControl::Made();
  Open();
  EXPECT_EQ(oletest::ScriptedOleControl::Made(), made) << "no browser was made";
  EXPECT_EQ(Rows(), kRows);
}

TEST_F(LookPlanView, TheAreaBoxFoldsTheMapAndGivesTheListItsRoom) {
  Open();
  RECT area = {0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // It returns whether the map container is visible and the list's fixed height, both read on the
  // window thread.
  const auto state = [&] {
    std::pair<bool, int> seen;
    OnWindowThread(hwnd, [&] {
      seen.first = FindControl(hwnd, L"AreaHz")->IsVisible();
      seen.second = FindControl(hwnd, L"list-Curplan")->GetFixedHeight();
    });
    return seen;
  };
  EXPECT_EQ(state(), std::make_pair(true, 180));
  ClickControl(hwnd, L"hide_CK");
  ASSERT_TRUE(driver.WaitIdle());
  // Folded, the list takes the work area's height minus 170, e.g. 870 for a 1040-pixel work area.
  // A second click gives back the map and the fixed 180.
  EXPECT_EQ(state(), std::make_pair(false, static_cast<int>(area.bottom - area.top - 170)));
  ClickControl(hwnd, L"hide_CK");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(state(), std::make_pair(true, 180));
}

TEST_F(LookPlanView, ACameraButtonWithoutCheckpointSaysPlayingFailed) {
  // Setting the device id of 南门, row index 2, to -1 leaves its camera button with no checkpoint to
  // play. The click then only shows a toast, and no CamPlay window appears.
  g_mapInspectRoute.Change([&](auto& cached) { cached[7].mapArea[12].listDevice.front().iDeviceID = -1; });
  Open();
  ClickRowCamera(2);
  EXPECT_EQ(Toasts(), (Strings{L"播放失败!/3"}));
  EXPECT_EQ(shelltest::FindWindowOfClass(L"CamPlay"), nullptr);
}

// Checkpoint 5 of the first row is cached without a camera: the camera dialog opened for
// it says so and closes itself.
TEST_F(LookPlanView, ARowsCameraButtonOpensTheCameraDialogOfItsCheckpoint) {
  Open();
  ClickRowCamera(0);
  Settle();
  EXPECT_EQ(Toasts(), (Strings{L"该巡更点未绑定摄像头!/3"}));
  EXPECT_EQ(shelltest::FindWindowOfClass(L"CamPlay"), nullptr);
  // The dialog that reports the missing camera closes itself, and the view under it must survive
  // that.
  EXPECT_TRUE(::IsWindow(hwnd)) << "the view stays open under the closed dialog";
}

TEST_F(LookPlanView, TheTitleCloseAndTheCloseButtonEachEndTheView) {
  // Both buttons must end the modal loop with 2. hwnd is cleared after each, so the loop's next
  // Open and the destructor start clean.
  for (const wchar_t* button : {L"btn_close", L"btn_Cancel"}) {
    SCOPED_TRACE(platform::codepage::WideToUtf8(button));
    result = -1;
    Open();
    ClickControl(hwnd, button);
    Settle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(result.load(), 2);
    hwnd = nullptr;
  }
}

// "巡更详情" asks the server for the run's records again and lists them, leaving the map
// page where it was.
TEST_F(LookPlanView, TheDetailsButtonListsTheRunsRecordsAgain) {
  WritePage();
  Open();
  ScriptOneVisitAtTheEastGate();
  ClickControl(hwnd, L"taboldplan");
  Settle();
  // The refreshed first row must match the newly scripted visit rather than kRows.
  EXPECT_EQ(Rows()[0], L"1|东门|东楼|张三,李四|已巡逻@4bcd1f|2024-05-01 08:10@96bcbc|cam:5|合格@ffffff|无异常@ffffff|");
  // Still one navigation: the details button refills the list without loading the map page again.
  EXPECT_EQ(oletest::ScriptedOleControl::Last()->navigated, (Strings{PageUrl()}));
}

// Opened from the results (on the view's own thread) against a slow server: the view is
// up at once and answers, and what reads the run's records (the details, the exception
// record, the export) rests until they are in.
TEST_F(LookPlanView, OpenedOnItsThreadTheViewAnswersWhileTheRunsRecordsAreOnTheirWay) {
  // Every request is held for 1.5 s, so the run's records are still pending when the view appears.
  world.http().hold_every_request(std::chrono::milliseconds(1500));
  window = std::make_unique<CLookPlanWnd>(kPlanId);
  ui.Post([this] {
    window->CreateWithStyle(frame, L"查看巡更计划", 0, 0);
    window->LoadPlanRun(kRunKey);
    window->CenterWindow();
    result = static_cast<int>(window->ShowModal());
  });
  // WaitIdle succeeding here means the UI thread pumps messages while the fetch is pending.
  // ShowModal was reached without waiting for the server.
  ASSERT_TRUE(driver.WaitIdle()) << "the view's thread answers while the server holds the records";
  hwnd = window->GetHWND();
  ASSERT_NE(hwnd, nullptr);
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the records are still on their way";
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  OnWindowThread(hwnd, [&] {
    // While the records are pending, the three buttons that read them are disabled, and only the
    // cancel button stays usable.
    for (const wchar_t* name : {L"taboldplan", L"btn_ExceptionRecord", L"DownLoadBtn"}) {
      EXPECT_FALSE(FindControl(hwnd, name)->IsEnabled()) << name;
    }
    EXPECT_TRUE(FindControl(hwnd, L"btn_Cancel")->IsEnabled());
  });
  // Settle waits out the held reply. The hold is then set back to zero so later requests are
  // answered at once.
  Settle();
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(Rows(), kRows);
  OnWindowThread(hwnd, [&] {
    for (const wchar_t* name : {L"taboldplan", L"btn_ExceptionRecord", L"DownLoadBtn"}) {
      EXPECT_TRUE(FindControl(hwnd, name)->IsEnabled()) << name;
    }
  });
}

// Records that could not be read would show every checkpoint as not patrolled: the view
// says so instead, and the details button asks again.
TEST_F(LookPlanView, AFailedReadOfTheRunIsToldAndTheDetailsButtonAsksAgain) {
  // Every fetch of the run's records fails with 500 until the next script takes its place, and the
  // expectation after the details click needs that next fetch to succeed.
  world.http().route("GET", "/api/InspectRecord/GetByIDAndTime", test_support::HttpReply(500, "down"));
  Open();
  // On a failed read the list is left empty instead of showing every checkpoint as 未巡逻. The toast
  // carries the HTTP status.
  EXPECT_TRUE(Rows().empty()) << "no row says 未巡逻 for a run nobody could read";
  EXPECT_EQ(Toasts(), (Strings{L"查询失败，服务器出错(500)，请稍后重试!/3"}));
  ScriptOneVisitAtTheEastGate();
  ClickControl(hwnd, L"taboldplan");
  Settle();
  EXPECT_EQ(Rows()[0], L"1|东门|东楼|张三,李四|已巡逻@4bcd1f|2024-05-01 08:10@96bcbc|cam:5|合格@ffffff|无异常@ffffff|");
}

TEST_F(LookPlanView, MessageReloadFetchesTheRunAgain) {
  WritePage();
  Open();
  ScriptOneVisitAtTheEastGate();
  ::PostMessageW(hwnd, CLookPlanWnd::WM_RELOAD_PLAN_RUN, 0, 0);
  Settle();
  EXPECT_EQ(Rows()[0], L"1|东门|东楼|张三,李四|已巡逻@4bcd1f|2024-05-01 08:10@96bcbc|cam:5|合格@ffffff|无异常@ffffff|");
  EXPECT_EQ(oletest::ScriptedOleControl::Last()->navigated, (Strings{PageUrl(), PageUrl()}));
  EXPECT_TRUE(::IsWindow(hwnd));
}

TEST_F(LookPlanView, TheExceptionRecordOpensOnTheRunAndASaveReloadsTheView) {
  // The clock is pinned to 08:30, inside the run's 08:00-09:30 slot.
  platform::PinWallClock(test_support::LocalTime(2024, 5, 1, 8, 30));
  world.http().route("POST", "/api/InspectRecord/Update", test_support::HttpReply(200, "1"));
  Open();
  // It counts only the record fetches among all requests sent, so each dialog close can be checked
  // for a reload.
  const auto fetches = [&] {
    size_t count = 0;
    for (const auto& request : world.http().requests()) count += request.path() == "/api/InspectRecord/GetByIDAndTime";
    return count;
  };
  const size_t loaded = fetches();
  for (const bool save : {false, true}) {
    ClickControl(hwnd, L"btn_ExceptionRecord");
    Settle();
    const HWND dialog = shelltest::FindWindowOfClass(L"ExceptionRecord");
    ASSERT_NE(dialog, nullptr);
    Strings boxes;
    OnWindowThread(dialog, [&] {
      // Three boxes, one per record of the run, including 103, the second record of checkpoint 5
      // that the list itself does not show.
      for (const wchar_t* name : {L"PositionDeviceCK101", L"PositionDeviceCK102", L"PositionDeviceCK103"}) {
        if (shelltest::ControlIfAny(dialog, name) != nullptr) boxes.push_back(name);
      }
    });
    EXPECT_EQ(boxes, (Strings{L"PositionDeviceCK101", L"PositionDeviceCK102", L"PositionDeviceCK103"}))
        << "a box for every record of the run";
    ClickControl(dialog, save ? L"btn_Ok" : L"btn_Cancel");
    Settle();
    EXPECT_EQ(shelltest::FindWindowOfClass(L"ExceptionRecord"), nullptr);
    // The first pass cancels and must not refetch. The second saves and must refetch exactly once.
    EXPECT_EQ(fetches(), loaded + (save ? 1 : 0)) << (save ? "a save reloads the run" : "a cancel does not");
  }
  // Only the saving pass posts an exception record, so one body in all.
  EXPECT_EQ(Bodies("/api/ExceptionRecord/Add").size(), 1u);
}

// A run key is made of a record's date from the server. One whose digits are no digits
// names no run: its exception record opens read-only and no folder under or beside the
// program's pictures is made, emptied or removed.
TEST_F(LookPlanView, ARunKeyThatIsNoDateLeavesEveryFolderAlone) {
  platform::PinWallClock(test_support::LocalTime(2024, 5, 1, 8, 30));
  const fs::path program(ProgramFolder());
  const struct {
    const char* what;
    const char* runKey;
    fs::path aimedAt;  // where its time key leads from the plan's picture folder
  } cases[] = {
      {"up beside the program's picture folder", "../.X./X../08:00-09:30", program / "..08000930"},
      {"beside the plan's picture folder", "../k-ee-p_/ou:t_-ab:cd", program / "res" / "keep_out_abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // res/3 is made empty before each case and must still be empty after it.
    fs::create_directories(program / "res" / "3");
    fs::create_directories(c.aimedAt);
    std::ofstream(c.aimedAt / "precious.txt") << "keep";
    const size_t requests = world.http().requests().size();
    Open(false, c.runKey);
    ClickControl(hwnd, L"btn_ExceptionRecord");
    Settle();
    const HWND dialog = shelltest::FindWindowOfClass(L"ExceptionRecord");
    ASSERT_NE(dialog, nullptr);
    bool okShown = true, addShown = true;
    OnWindowThread(dialog, [&] {
      okShown = FindControl(dialog, L"btn_Ok")->IsVisible();
      addShown = FindControl(dialog, L"btn_Add")->IsVisible();
    });
    // A read-only dialog hides both its confirm and its add buttons.
    EXPECT_FALSE(okShown);
    EXPECT_FALSE(addShown);
    ClickControl(dialog, L"btn_close");
    Settle();
    ClickControl(hwnd, L"btn_close");
    ASSERT_TRUE(driver.WaitIdle());

    EXPECT_TRUE(fs::exists(c.aimedAt / "precious.txt"));
    EXPECT_TRUE(fs::is_empty(program / "res" / "3")) << "no run folder made";
    // Only requests made since this case began are checked, so earlier cases' uploads do not
    // count.
    const auto sent = world.http().requests();
    for (size_t i = requests; i < sent.size(); ++i) {
      EXPECT_NE(sent[i].path(), "/Upload.ashx") << "no picture listed or fetched";
    }
    fs::remove_all(c.aimedAt);
  }
}

// --- Export ---------------------------------------------------------------------------

class LookPlanExport : public LookPlanView {
 protected:
  // The spreadsheet application is registered for the whole life of each export test and
  // unregistered when it ends.
  LookPlanExport() { platform::spreadsheet::SpreadsheetApplication::Register(); }
  ~LookPlanExport() override { platform::spreadsheet::SpreadsheetApplication::Unregister(); }

  // An empty folder scripts a cancelled folder picker. Any other folder is converted from UTF-8
  // and chosen. The download button is clicked after the picker is scripted, and Settle lets the
  // export finish.
  void Export(const std::string& folder) {
    if (folder.empty()) {
      driver.ScriptFolderCancel();
    } else {
      driver.ScriptFolder(platform::codepage::Utf8ToWide(folder));
    }
    ClickControl(hwnd, L"DownLoadBtn");
    Settle();
  }
  static std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> files;
    // A missing folder gives an empty list instead of letting directory_iterator throw, so tests
    // can assert that no folder was made. Names are sorted as UTF-8 so comparisons do not depend
    // on directory order.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().u8string());
    std::sort(files.begin(), files.end());
    return files;
  }

  test_support::ScratchFolder scratch;
};

TEST_F(LookPlanExport, WritesTheWorkbookAndRefillsThePictureFolder) {
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "a.jpg", "JPEG-A");
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "b.png", "PNG-B");
  Json::Value remark;
  remark["iPlanID"] = kPlanId;
  remark["strTime"] = plantest::kTimeKey;
  remark["strRemark"] = u8"窗户破损";
  world.patrol.exception_records().seed(remark);
  Open();
  const fs::path planFolder = fs::path(scratch.path()) / u8"夜巡";
  // A stale picture is planted where the export will write. The second expectation below requires
  // it to be gone.
  fs::create_directories(planFolder / "ExceptionPicture");
  std::ofstream(planFolder / "ExceptionPicture" / "old.jpg") << "old";

  Export(scratch.path());
  // The success toast names the chosen folder followed by "/夜巡", the plan's folder.
  EXPECT_EQ(Toasts(), (Strings{L"导出成功，导出文件路径" + platform::codepage::Utf8ToWide(scratch.path()) + L"/夜巡/3"}));
  EXPECT_EQ(Files(planFolder), (std::vector<std::string>{"ExceptionPicture", u8"夜巡.xls"}));
  EXPECT_EQ(Files(planFolder / "ExceptionPicture"), (std::vector<std::string>{"a.jpg", "b.png"})) << "emptied first";
  EXPECT_EQ(test_support::ScratchFolder::read((planFolder / "ExceptionPicture" / "b.png").string()), "PNG-B");

  test_support::XlsxWorkbook book;
  ASSERT_TRUE(book.Read((planFolder / u8"夜巡.xls").string())) << book.error();
  // Row 1 holds the name joined by "_" to the run's day and slot, and row 2 the seeded remark.
  // Headers are on row 3, so the list's second row lands on row 5 and 南门 on row 6.
  EXPECT_EQ(book.cell("A1").text, u8"夜巡_2024-05-01 08:00-09:30");
  EXPECT_EQ(book.cell("A2").text, u8"异常说明:窗户破损");
  std::vector<std::string> header;
  for (const char* column : {"A3", "B3", "C3", "D3", "E3", "F3", "G3", "H3", "I3"}) header.push_back(book.cell(column).text);
  EXPECT_EQ(header, (std::vector<std::string>{u8"序号", u8"巡更点", u8"区域", u8"人员", u8"状态", u8"时间", u8"结果",
                                              u8"有无异常", u8"异常描述"}));
  std::vector<std::string> secondRow;
  for (const char* column : {"A5", "B5", "C5", "E5", "G5", "H5"}) secondRow.push_back(book.cell(column).text);
  EXPECT_EQ(secondRow, (std::vector<std::string>{"2", u8"天台", u8"东楼", u8"未巡逻", u8"不合格", u8"有异常"}));
  EXPECT_EQ(book.cell("B6").text, u8"南门");

  // After a.jpg is removed on the server, a second export into the same folder must reuse the plan
  // folder and empty its pictures again, leaving only b.png.
  world.patrol.pictures().erase(kPlanId, plantest::kTimeKey, "a.jpg");
  Export(scratch.path());
  // Toasts accumulate across exports: the first success plus this one.
  EXPECT_EQ(Toasts().size(), 2u);
  EXPECT_EQ(Files(planFolder), (std::vector<std::string>{"ExceptionPicture", u8"夜巡.xls"})) << "the plan folder reused";
  EXPECT_EQ(Files(planFolder / "ExceptionPicture"), (std::vector<std::string>{"b.png"}));
}

// The checkpoint list and the run's workbook follow the run's column table: the header
// items, the cells of each row, and the workbook's header row, which both titles span.
TEST_F(LookPlanExport, TheListItsRowsAndItsExportAreTheTable) {
  const shelltest::TableView table = shelltest::ViewOf(PlanRunColumns::Table());
  Open();
  EXPECT_EQ(shelltest::ListedHeads(hwnd, L"list-Curplan"), table.heads);
  EXPECT_EQ(shelltest::FirstRowCells(hwnd, L"list-Curplan"), table.cells);

  Export(scratch.path());
  test_support::XlsxWorkbook book;
  ASSERT_TRUE(book.Read((fs::path(scratch.path()) / u8"夜巡" / u8"夜巡.xls").string())) << book.error();
  std::vector<std::wstring> written;
  // Row 3 is read from A until the first empty cell, giving the workbook's header titles.
  for (char column = 'A'; !book.cell(std::string(1, column) + "3").text.empty(); ++column) {
    written.push_back(platform::codepage::Utf8ToWide(book.cell(std::string(1, column) + "3").text));
  }
  EXPECT_EQ(written, table.exportHeaders);
  // The last header's column letter, e.g. 'I' for nine headers, so both merges run "A1:I1" and
  // "A2:I2".
  const std::string last(1, static_cast<char>('A' + written.size() - 1));
  EXPECT_EQ(book.merges(), (std::vector<std::string>{"A1:" + last + "1", "A2:" + last + "2"}));
}

// A listed name holding what ends or changes an address's path is still asked for as
// itself, and the service lists names raw: a "%" in one is that character, a Chinese name
// whose GBK bytes would read as other UTF-8 is itself. Each picture lands under its name
// with its own bytes.
TEST_F(LookPlanExport, PicturesWithMarksOfAnAddressInTheirNamesAreFetchedAsThemselves) {
  // The names carry '%', ' ', '#', '+' and a Chinese character. "a%41.jpg" and "a A"-style
  // decodings, "x%20y.jpg" beside "x y.jpg" and "50%25.jpg" would collide or change if any step
  // decoded them.
  std::vector<std::string> names = {"50%41.jpg", "a b.jpg", "a#1.jpg", "p+q.jpg", u8"效.jpg", "a%41.jpg",
                                    "50%25.jpg", "x%20y.jpg", "x y.jpg"};
  for (const std::string& name : names) world.patrol.pictures().store(kPlanId, plantest::kTimeKey, name, "PIC-" + name);
  Open();
  Export(scratch.path());
  EXPECT_EQ(Toasts(), (Strings{L"导出成功，导出文件路径" + platform::codepage::Utf8ToWide(scratch.path()) + L"/夜巡/3"}));
  const fs::path pictures = fs::path(scratch.path()) / u8"夜巡" / "ExceptionPicture";
  std::sort(names.begin(), names.end());
  EXPECT_EQ(Files(pictures), names);
  for (const std::string& name : names) {
    // Each stored body is "PIC-" plus the name, so a file fetched under another name would show a
    // different body.
    EXPECT_EQ(test_support::ScratchFolder::read((pictures / name).string()), "PIC-" + name) << name;
  }
}

// 合格 is the visit's result, as the results tab counts it; the state only says whether
// the checkpoint was visited.
TEST_F(LookPlanExport, PassOrFailFollowsTheVisitsResultOnScreenAndInTheWorkbook) {
  Json::Value east = Area(10, "东楼");
  // Visited but failed, beside 天台, which was not visited but passed. State and result must each
  // follow its own flag.
  east["PositionDevicelist"].append(Visit(101, 5, "东门", 1, 0, 0, "2024-05-01 08:10", ""));
  east["PositionDevicelist"].append(Visit(102, 3, "天台", 0, 1, 0, "2024-05-01 08:20", ""));
  Json::Value areas(Json::arrayValue);
  areas.append(east);
  ScriptRunAreas(areas);
  Open();
  EXPECT_EQ(Rows(), (Strings{
                        L"1|东门|东楼|张三,李四|已巡逻@4bcd1f|2024-05-01 08:10@96bcbc|cam:5|不合格@e5582d|无异常@ffffff|",
                        L"2|天台|东楼|张三,李四|未巡逻@96bcbc|2024-05-01 08:20@96bcbc|cam:3|合格@ffffff|无异常@ffffff|",
                        L"3|南门|南楼|张三,李四|未巡逻@96bcbc|--@96bcbc|cam:9|不合格@e5582d|--@ffffff|--",
                    }));

  Export(scratch.path());
  test_support::XlsxWorkbook book;
  ASSERT_TRUE(book.Read((fs::path(scratch.path()) / u8"夜巡" / u8"夜巡.xls").string())) << book.error();
  std::vector<std::string> written;
  for (const char* row : {"4", "5", "6"}) {
    // Column E is state and G is result, on data rows 4 to 6.
    written.push_back(book.cell(std::string("E") + row).text + " " + book.cell(std::string("G") + row).text);
  }
  EXPECT_EQ(written, (std::vector<std::string>{u8"已巡逻 不合格", u8"未巡逻 合格", u8"未巡逻 不合格"}));
}

TEST_F(LookPlanExport, RefusesNoFolderAndALongOne) {
  Open();
  Export("");
  // The x's pad the path to exactly 61 characters. With a 20-character scratch path that is 40
  // x's. The ASSERT guards the length.
  const std::string longFolder = scratch.path() + "/" + std::string(61 - scratch.path().size() - 1, 'x');
  ASSERT_EQ(longFolder.size(), 61u);
  fs::create_directories(longFolder);
  Export(longFolder);
  EXPECT_EQ(Toasts(), (Strings{L"下载路径不能为空!/3", L"下载路径过长，请重新选择下载路径!/3"}));
  // Neither refusal shows the loading window or makes the plan folder.
  EXPECT_EQ(shelltest::FindWindowOfClass(L"LoadingGifWnd"), nullptr);
  EXPECT_FALSE(fs::exists(fs::path(longFolder) / u8"夜巡"));
}

TEST_F(LookPlanExport, APlanNameWithSeparatorsStaysInsideTheChosenFolder) {
  {
    // Both separators in "A/B:C" must become '_' in the folder and the workbook name.
    g_mapInspectPlan.Change([&](auto& cached) { cached[kPlanId].strName = "A/B:C"; });
  }
  // A picture listed as ".." must not be written, and the export logs it as a failed download.
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "..", "X");
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "ok.jpg", "OK");
  Open();
  Export(scratch.path());
  EXPECT_EQ(Files(scratch.path()), (std::vector<std::string>{"A_B_C"}));
  EXPECT_EQ(Files(fs::path(scratch.path()) / "A_B_C"), (std::vector<std::string>{"A_B_C.xls", "ExceptionPicture"}));
  EXPECT_EQ(Files(fs::path(scratch.path()) / "A_B_C" / "ExceptionPicture"), (std::vector<std::string>{"ok.jpg"}))
      << "a name of the folder above is not downloaded";
  bool logged = false;
  for (const std::string& line : world.logLines()) logged = logged || line == "下载图片失败，..\n";
  EXPECT_TRUE(logged);
}

TEST_F(LookPlanExport, AFailedExportSaysSo) {
  Open();
  // The chosen folder is a file: no plan folder can be made in it.
  const std::string file = scratch.file("chosen");
  test_support::ScratchFolder::write(file, "x");
  Export(file);
  EXPECT_EQ(Toasts(), (Strings{L"导出失败!/3"}));
}

// A picture the server lists but does not send whole is not reported as a success: the
// workbook is written, the export says the download failed, and the view still answers.
TEST_F(LookPlanExport, APictureThatCannotBeFetchedSaysTheDownloadFailed) {
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "a.jpg", "JPEG-A");
  world.http().route_prefix("GET", "/ResPic/" + std::to_string(kPlanId) + "/", [](const test_support::RecordedRequest&) {
    // The picture reply closes halfway through its declared 4096 bytes.
    return test_support::HttpReply(200, std::string(4096, 'x')).misbehave(test_support::HttpReply::Misbehaviour::CloseMidBody);
  });
  Open();
  Export(scratch.path());
  EXPECT_EQ(Toasts(), (Strings{L"下载失败!/3"}));
  const fs::path planFolder = fs::path(scratch.path()) / u8"夜巡";
  EXPECT_EQ(Files(planFolder), (std::vector<std::string>{"ExceptionPicture", u8"夜巡.xls"}));
  // The truncated body is not kept under the picture's name.
  EXPECT_TRUE(Files(planFolder / "ExceptionPicture").empty()) << "no part of a picture is kept";
  ClickControl(hwnd, L"btn_close");
  Settle();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(result.load(), 2);
  hwnd = nullptr;
}

// A picture listing that is no listing (an error page, a name no stored file could have)
// or that failed is no list of nothing: the workbook is written, the export says the
// download failed, and nothing it held is fetched.
TEST_F(LookPlanExport, AListingThatFailedOrDoesNotReadSaysTheDownloadFailed) {
  const struct {
    const char* what;
    test_support::HttpReply reply;
  } cases[] = {
      {"an error page", test_support::HttpReply(200, "<html>\r\n<body>Server Error&ok.jpg</body></html>")},
      {"a separator", test_support::HttpReply(200, "ok.jpg&../up.jpg")},
      {"cut off", test_support::HttpReply(200, std::string(4096, 'x')).misbehave(test_support::HttpReply::Misbehaviour::CloseMidBody)},
  };
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "ok.jpg", "OK");
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.http().route("GET", "/Upload.ashx", c.reply);
    // Requests are cleared per case, so the check below only sees this export's fetches.
    world.http().clear_requests();
    Export(scratch.path());
    EXPECT_EQ(Toasts().back(), L"下载失败!/3");
    const fs::path planFolder = fs::path(scratch.path()) / u8"夜巡";
    EXPECT_EQ(Files(planFolder), (std::vector<std::string>{"ExceptionPicture", u8"夜巡.xls"}));
    EXPECT_TRUE(Files(planFolder / "ExceptionPicture").empty());
    for (const auto& request : world.http().requests()) {
      // No picture request under /ResPic/ may follow a failed listing, not even for ok.jpg, which
      // is stored.
      EXPECT_EQ(request.path().rfind("/ResPic/", 0), std::string::npos) << request.target;
    }
  }
}

// A picture server that keeps sending a byte now and then holds the export no longer than
// its limit for pictures.
TEST_F(LookPlanExport, ATricklingPictureServerEndsTheExportAtItsLimit) {
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "a.jpg", "JPEG-A");
  world.patrol.pictures().store(kPlanId, plantest::kTimeKey, "b.jpg", "JPEG-B");
  world.http().route_prefix("GET", "/ResPic/" + std::to_string(kPlanId) + "/", [](const test_support::RecordedRequest&) {
    // Each picture trickles 100000 bytes in 100 ms steps, far longer than the job's 800 ms limit.
    return test_support::HttpReply(200, std::string(100000, 'x')).trickle(std::chrono::milliseconds(100));
  });
  // The export job is run directly without the view. Its result must be PicturesMissing, and the
  // "slow" plan folder must hold no picture.
  const PlanRunExport job(kPlanId, "slow", kRunKey, {}, std::chrono::milliseconds(800));
  EXPECT_EQ(job.Run(scratch.path()), PlanRunExport::Outcome::PicturesMissing);
  EXPECT_TRUE(Files(fs::path(scratch.path()) / "slow" / "ExceptionPicture").empty());
}

}  // namespace
