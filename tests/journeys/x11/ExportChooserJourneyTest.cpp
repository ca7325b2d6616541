// Every road that asks for a folder (the exports of 巡更结果, 设备记录 and 巡更计划, the
// home page's 下载报告, the run view's export and the exception record's photos), on a
// real X display without a window manager and under openbox: the road opens the
// desktop's own chooser as the program opens it, and the user finds it in front of the
// shade and the dialog that asked, holding the keyboard, and types the folder's path into
// it (Ctrl+L) through XTest. What counts is the file written there.
#include <gtest/gtest.h>

#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonTools/text/Conversions.h"
#include "platform/base/text/CodePage.h"
#include "platform/base/time/Clock.h"
#include "platform/user/dialogs/ShellDialogScript.h"
#include "testing/base/LocalTime.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "testing/x11/ScreenCapture.h"
#include "testing/x11/TestDisplay.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tests/journeys/x11/FocusedWindow.h"
#include "tests/journeys/x11/LightShare.h"
#include "tests/journeys/x11/OwnHome.h"
#include "tools/campus-server/FixturePictures.h"

// The keysyms' names alone (no Xlib declarations, whose macros clash with ours).
#include <X11/keysym.h>

namespace journeys {
namespace {

namespace fs = std::filesystem;

using test_support::CivilDate;
using x11test::TestDisplay;

const OwnHome g_home("export-home");

// A folder whose path types with plain keys (lower-case letters, digits, '-' and '/').
class TypedFolder {
 public:
  TypedFolder() {
    static int next = 0;
    path_ = fs::path("/tmp") / ("export-" + std::to_string(getpid()) + "-" + std::to_string(++next));
    fs::create_directories(path_);
  }
  ~TypedFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  // The files written anywhere below it.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (fs::recursive_directory_iterator it(path_, ignored), end; it != end; it.increment(ignored)) {
      if (it->is_regular_file(ignored)) files.push_back(it->path());
    }
    return files;
  }

 private:
  fs::path path_;
};

class ExportChooserJourney : public JourneyWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok());
    ASSERT_FALSE(g_home.Path().empty()) << "no home folder of the test's own";
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }

  void TearDown() override {
    // A chooser a failed step left open would keep the program from closing.
    if (!chooserTitle.empty() && platform::codepage::Utf8ToWide(FocusedWindow::Read().title) == chooserTitle) {
      display.Chord({XK_Escape});
    }
    CloseIfRunning(frame);
  }

  // Clicks the button with the desktop's chooser instead of the journeys' script, waits
  // until the chooser holds the keyboard and the screen shows it, and types the folder.
  void PickByTyping(HWND window, const std::wstring& button, const std::wstring& title, const TypedFolder& folder,
                    const std::string& step) {
    platform::user::ShellDialogScript::Instance().SetActive(false);
    chooserTitle = title;
    user.Click(window, button);
    FocusedWindow chooser;
    const bool focused = TestDisplay::WaitUntil([&] {
      chooser = FocusedWindow::Read();
      return platform::codepage::Utf8ToWide(chooser.title) == title;
    });
    if (!focused) display.SaveScreen(step + "-chooser-unfocused");
    ASSERT_TRUE(focused) << "the chooser never took the keyboard; the focused window reads \"" << chooser.title
                         << "\"";
    const RECT area = {chooser.left, chooser.top, chooser.left + chooser.width, chooser.top + chooser.height};
    const bool shown = TestDisplay::WaitUntil([&] { return LightShare(area) > 0.5; });
    display.SaveScreen(step + (shown ? "-chooser" : "-chooser-hidden"));
    ASSERT_TRUE(shown) << "the chooser holds the keyboard but the screen does not show it";
    const HWND asking = ::GetAncestor(window, GA_ROOT);
    // Without a window manager the program places it over the window that asked (a window
    // manager places it as it likes).
    RECT askingRect = {};
    ::GetWindowRect(asking, &askingRect);
    if (!display.WindowManagerRunning()) {
      EXPECT_NEAR(chooser.left + chooser.width / 2, (askingRect.left + askingRect.right) / 2, 40) << step;
      EXPECT_NEAR(chooser.top + chooser.height / 2, (askingRect.top + askingRect.bottom) / 2, 40) << step;
    }
    TypeFolder(folder);
    EXPECT_TRUE(user.WaitFor("the chooser to close", [&] {
      return platform::codepage::Utf8ToWide(FocusedWindow::Read().title) != title;
    }));
    // The keyboard goes back to the window the user was in, never to the shade or the root.
    const unsigned long back = TestDisplay::NativeWindow(asking);
    const bool returned = display.WaitForFocus(back);
    if (!returned) display.SaveScreen(step + "-keyboard-lost");
    EXPECT_TRUE(returned) << step << ": the X focus is on " << display.CurrentFocus() << ", the window that asked is "
                          << back;
    platform::user::ShellDialogScript::Instance().SetActive(true);
  }

  // The folder's path typed into the chooser that holds the keyboard, and Enter.
  void TypeFolder(const TypedFolder& folder) {
    display.Chord({XK_Control_L, XK_l});
    // The location field opens holding what the list has selected; the typed path replaces it.
    display.Chord({XK_Control_L, XK_a});
    for (char ch : folder.Path().string() + "/") display.Chord({static_cast<unsigned long>(ch)});
    display.Chord({XK_Return});
  }

  // Waits for a file with that extension below the folder, the busy window gone.
  bool Written(const TypedFolder& folder, const std::string& extension, const std::string& step) {
    const bool written = user.WaitFor("a file in the chosen folder", [&] {
      for (const fs::path& file : folder.Files()) {
        if (file.extension() == extension && fs::file_size(file) > 0) return !user.IsOpen(L"LoadingGifWnd");
      }
      return false;
    });
    if (!written) display.SaveScreen(step + "-nothing-written");
    return written;
  }

  std::wstring Toast() {
    return user.IsOpen(L"PhotoFeedBackWindow") ? user.Text(user.Window(L"PhotoFeedBackWindow"), L"lab_message")
                                                : L"";
  }

  TestDisplay display;
  HWND frame = nullptr;
  std::wstring chooserTitle;
};

struct ExportRoad {
  const char* name;
  const wchar_t* tab;
  const wchar_t* shown;
  const wchar_t* subTab;  // null: the tab's first
  const wchar_t* button;
};

void PrintTo(const ExportRoad& road, std::ostream* os) { *os << road.name; }

class PageExportChooser : public ExportChooserJourney, public ::testing::WithParamInterface<ExportRoad> {};

TEST_P(PageExportChooser, TheFolderTypedIntoTheChooserOverTheShadeGetsTheSheet) {
  const ExportRoad& road = GetParam();
  OpenTab(road.tab, road.shown);
  if (road.subTab != nullptr) {
    user.Click(frame, road.subTab);
    user.Settle();
  }
  TypedFolder folder;
  PickByTyping(frame, road.button, L"选择一个文件夹", folder, road.name);
  EXPECT_TRUE(Written(folder, ".xls", road.name)) << road.name;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PageExportChooser,
    ::testing::Values(
        ExportRoad{"results", L"tabResultManagement", L"list-Result", nullptr, L"ExportInpectRecordBtn"},
        ExportRoad{"device-records", L"tabResultManagement", L"list-Result", L"tabRecord", L"ExportDeviceRecordBtn"},
        ExportRoad{"plans", L"tabPlan", L"AddPlanBtn", nullptr, L"ExportInpectPlanBtn"}),
    [](const ::testing::TestParamInfo<ExportRoad>& info) {
      std::string name = info.param.name;
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name;
    });

// 下载报告 with no folder says so above the window that asked; its 浏览 then takes the
// typed folder, and 确定 writes the report there.
TEST_F(ExportChooserJourney, TheDownloadWindowTellsOfTheMissingFolderAboveItselfAndTakesATypedOne) {
  user.WaitShown(frame, L"DownLoadBtn");
  user.Click(frame, L"DownLoadBtn");
  const HWND dialog = user.Window(L"DownWindow");
  ASSERT_NE(dialog, nullptr);
  user.Click(dialog, L"btn_Ok");
  ASSERT_TRUE(user.WaitFor("the missing folder's toast", [&] { return Toast() == L"请选择下载路径!"; }));
  const unsigned long toast = TestDisplay::NativeWindow(user.Window(L"PhotoFeedBackWindow"));
  RECT toastRect{};
  ::GetWindowRect(user.Window(L"PhotoFeedBackWindow"), &toastRect);
  const int x = (toastRect.left + toastRect.right) / 2, y = (toastRect.top + toastRect.bottom) / 2;
  const bool above = TestDisplay::WaitUntil([&] { return display.TopLevelAt(x, y) == display.TopLevelOf(toast); }, 2000);
  if (!above) display.SaveScreen("download-toast-hidden");
  EXPECT_TRUE(above) << "the toast is not what the screen shows where it lies";

  TypedFolder folder;
  PickByTyping(dialog, L"btn_find", L"选择一个文件夹", folder, "download");
  EXPECT_EQ(user.Text(dialog, L"lab_path"), CommonTools::string_to_wstring(folder.Path().string()));
  user.Click(dialog, L"weekck");
  user.Click(dialog, L"btn_Ok");
  EXPECT_TRUE(user.WaitClosed(L"DownWindow"));
  EXPECT_TRUE(Written(folder, ".xls", "download"));
}

// A patrol person (张伟) at the program while his morning round is under way: its view
// exports the round, and its exception record saves the round's photos, each into the
// folder he types.
class RunChooserJourney : public ExportChooserJourney {
 protected:
  ~RunChooserJourney() override { platform::UnpinWallClock(); }

  void SetUp() override {
    ASSERT_TRUE(display.ok());
    const Json::Value plan = ServerPlan("本部夜巡");
    ASSERT_FALSE(plan.isNull());
    planId = plan["ID"].asInt();
    ASSERT_TRUE(PinInsideMorningRound(plan, day));
    timeKey = TimeKey(day, "07000830");
    LogInOnThisMachine("xg01");
    StartProgram();
    frame = MainFrame();
    ASSERT_NE(frame, nullptr);
  }

  // The round's view, opened from the results tab.
  HWND OpenRunView() {
    ShowResults(frame, day, day);
    return OpenMorningRun(frame, day);
  }

  int planId = 0;
  CivilDate day;
  std::string timeKey;
};

TEST_F(RunChooserJourney, TheRunViewExportsIntoTheTypedFolder) {
  const HWND view = OpenRunView();
  ASSERT_NE(view, nullptr);
  TypedFolder folder;
  PickByTyping(view, L"DownLoadBtn", L"选择一个文件夹", folder, "run-view");
  EXPECT_TRUE(Written(folder, ".xls", "run-view"));
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

TEST_F(RunChooserJourney, TheExceptionRecordSavesTheRoundsPhotosIntoTheTypedFolder) {
  const std::string door = campus_server::FixturePictures::UserPhoto("xg01", false);
  patrol().pictures().store(planId, timeKey, "door.png", door);
  const HWND view = OpenRunView();
  ASSERT_NE(view, nullptr);
  user.Click(view, L"btn_ExceptionRecord");
  const HWND record = user.Window(L"ExceptionRecord");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(user.WaitFor("the round's photo", [&] { return user.Items(record, L"TileLayout_Pic").size() == 1u; }));
  TypedFolder folder;
  PickByTyping(record, L"btn_DownLoad", L"从下面选文件夹目录:", folder, "photos");
  EXPECT_TRUE(user.WaitFor("the saved photo", [&] {
    for (const fs::path& file : folder.Files()) {
      if (file.filename() == "door.png") return true;
    }
    return false;
  }));
  // The photo is on the disk a moment before the window says so.
  EXPECT_TRUE(user.WaitFor("the download's toast", [&] { return Toast() == L"下载成功!"; }))
      << "toast: " << CommonTools::wstring_to_string(Toast());
  user.Click(record, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"ExceptionRecord"));
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

}  // namespace
}  // namespace journeys
