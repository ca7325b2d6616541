// A patrol person adds the photo he took to the round under way, on a real X display
// without a window manager and under openbox: the exception record's 添加 opens the
// desktop's own chooser (GTK's, on the web engine's thread) as the program opens it, and
// he works it with the keys alone, through XTest. What counts is what the server got and
// what the record's window shows afterwards.
//
// The chooser starts where the program means it to: the caller names no folder, so the
// first one of the process opens in the home folder and the next where the last pick was
// made, whichever test made it. The home folder is one of the test's own, named before any
// thread starts. Before each next key he waits for the chooser's answer to the last one (the
// cursor moved on, the next folder listed), read from the chooser's own widgets.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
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
#include "testing/files/ScratchFolder.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "testing/x11/TestDisplay.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tests/journeys/x11/ChooserState.h"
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

const OwnHome g_home("photo-home");

class PhotoPickJourney : public JourneyWorld {
 protected:
  ~PhotoPickJourney() override { platform::UnpinWallClock(); }

  void SetUp() override {
    ASSERT_TRUE(display.ok());
    ASSERT_FALSE(g_home.Path().empty()) << "no home folder of the test's own";
    // Home: archive/, notes.txt, site/{hall/, gate/{door.png, wall.png}}.
    fs::create_directories(g_home.Path() / "archive");
    fs::create_directories(g_home.Path() / "site" / "hall");
    fs::create_directories(g_home.Path() / "site" / "gate");
    test_support::ScratchFolder::write((g_home.Path() / "notes.txt").string(), "notes");
    door = campus_server::FixturePictures::UserPhoto("xg01", false);
    wall = campus_server::FixturePictures::UserPhoto("xg02", false);
    test_support::ScratchFolder::write((g_home.Path() / "site" / "gate" / "door.png").string(), door);
    test_support::ScratchFolder::write((g_home.Path() / "site" / "gate" / "wall.png").string(), wall);
    // A school's own folder and photo, named in Chinese.
    fs::create_directories(g_home.Path() / fs::u8path(u8"现场"));
    test_support::ScratchFolder::write((g_home.Path() / fs::u8path(u8"现场") / fs::u8path(u8"大门.png")).string(),
                                       door);

    const Json::Value plan = ServerPlan("本部夜巡");
    ASSERT_FALSE(plan.isNull());
    planId = plan["ID"].asInt();
    // 张伟 walks the night patrol's morning round: the clock is inside it.
    ASSERT_TRUE(PinInsideMorningRound(plan, day));
    timeKey = TimeKey(day, "07000830");
    LogInOnThisMachine("xg01");
    StartProgram();
    frame = MainFrame();
    ASSERT_NE(frame, nullptr);
  }

  void TearDown() override {
    // A chooser a failed step left open would keep the program from closing.
    if (platform::codepage::Utf8ToWide(FocusedWindow::Read().title) == L"选择文件") display.Chord({XK_Escape});
    CloseIfRunning(frame);
  }

  // The round's exception record, opened from the results tab as he opens it.
  HWND OpenExceptionRecord() {
    ShowResults(frame, day, day);
    view = OpenMorningRun(frame, day);
    if (view == nullptr) return nullptr;
    user.Click(view, L"btn_ExceptionRecord");
    return user.Window(L"ExceptionRecord");
  }

  // 添加, with the desktop's chooser instead of the journeys' script; waits until the
  // chooser the program asked for holds the keyboard and shows on the screen.
  void ClickAdd(HWND dialog) {
    ASSERT_TRUE(user.WaitFor("adding to be possible", [&] { return user.Enabled(dialog, L"btn_Add"); }));
    platform::user::ShellDialogScript::Instance().SetActive(false);
    user.Click(dialog, L"btn_Add");
    FocusedWindow chooser;
    const bool focused = TestDisplay::WaitUntil([&] {
      chooser = FocusedWindow::Read();
      return platform::codepage::Utf8ToWide(chooser.title) == L"选择文件";
    });
    ASSERT_TRUE(focused) << "the chooser never took the keyboard; the focused window reads \"" << chooser.title
                         << "\"";
    const RECT area = {chooser.left, chooser.top, chooser.left + chooser.width, chooser.top + chooser.height};
    const bool shown = TestDisplay::WaitUntil([&] { return LightShare(area) > 0.5; });
    display.SaveScreen("photo-chooser");
    ASSERT_TRUE(shown) << "the chooser holds the keyboard but the screen does not show it";
  }

  // Closes the record and the round's view, as he leaves them; as each goes, the keyboard
  // is back on the window under it.
  void CloseRecord(HWND dialog) {
    user.Click(dialog, L"btn_Cancel");
    EXPECT_TRUE(user.WaitClosed(L"ExceptionRecord"));
    ExpectKeyboardOn(view, "the round's view");
    user.Click(view, L"btn_Cancel");
    EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
    ExpectKeyboardOn(frame, "the main window");
  }

  void ExpectKeyboardOn(HWND window, const char* what) {
    const unsigned long top = display.TopLevelOf(TestDisplay::NativeWindow(window));
    const bool on = TestDisplay::WaitUntil([&] { return display.TopLevelOf(display.CurrentFocus()) == top; });
    EXPECT_TRUE(on) << "the keyboard is on \"" << FocusedWindow::Read().title << "\", not " << what;
  }

  // Waits, as he does before his next key, until the chooser shows that folder (any when
  // none is given) with the cursor on the row named; with `newList`, a list that came
  // after the last key (the next folder's files), not the one shown before it.
  void See(const fs::path& folder, const std::string& cursor, bool newList) {
    ChooserState seen;
    const bool shown = TestDisplay::WaitUntil([&] {
      seen = ChooserState::Read();
      return seen.open && (!newList || seen.newList) && (folder.empty() || fs::path(seen.folder) == folder) &&
             seen.cursorName == cursor;
    });
    if (shown) return;
    display.SaveScreen("photo-chooser-unanswered-" + std::to_string(keys));
    ADD_FAILURE() << "after key " << keys << " the chooser shows \"" << seen.folder << "\" with the cursor on \""
                  << seen.cursorName << "\"" << (seen.newList ? "" : " (the list it had)") << ", not \""
                  << folder.string() << "\" with \"" << cursor << "\"";
  }

  // Presses the keys and waits for the chooser's answer: the next folder's list, or the
  // cursor moved on in the list shown.
  void PressAndSee(const std::vector<unsigned long>& chord, const fs::path& folder, const std::string& cursor,
                   bool newList) {
    ChooserState::MarkList();
    display.Chord(chord);
    ++keys;
    See(folder, cursor, newList);
  }

  // The last key, which takes the file and closes the chooser: what follows is for the
  // caller to watch (the upload's toast, the tile).
  void PressLast(const std::vector<unsigned long>& chord) {
    display.Chord(chord);
    ++keys;
  }

  std::wstring Toast() {
    return user.IsOpen(L"PhotoFeedBackWindow") ? user.Text(user.Window(L"PhotoFeedBackWindow"), L"lab_message")
                                                : L"";
  }

  // Whether a photo was picked in this process, by any test: the chooser then opens
  // where that was.
  static bool s_picked;

  TestDisplay display;
  HWND frame = nullptr;
  HWND view = nullptr;
  int planId = 0;
  CivilDate day;
  std::string timeKey;
  std::string door;
  std::string wall;
  int keys = 0;
};

bool PhotoPickJourney::s_picked = false;

// The picture two folders below the home folder, with the list's own keys: Down takes the
// cursor from the first folder to the next, and Return opens the folder under the cursor
// (whose first row then has it) or takes the picture. The second photo lies where the
// first was taken, where the next chooser opens: Down and Return. The first chooser opens
// in the home folder when it is the process's first; after another test's pick he goes
// home (Alt+Home) first.
TEST_F(PhotoPickJourney, APhotoTwoFoldersDownIsAddedWithTheKeysAndTheNextFromTheSameFolderInTwo) {
  const HWND dialog = OpenExceptionRecord();
  ASSERT_NE(dialog, nullptr);

  ClickAdd(dialog);
  if (s_picked) PressAndSee({XK_Alt_L, XK_Home}, g_home.Path(), "archive", false);
  See(g_home.Path(), "archive", false);
  keys = 0;
  const fs::path site = g_home.Path() / "site";
  PressAndSee({XK_Down}, g_home.Path(), "site", false);
  PressAndSee({XK_Return}, site, "gate", true);
  PressAndSee({XK_Return}, site / "gate", "door.png", true);
  PressLast({XK_Return});
  s_picked = true;
  if (!user.WaitFor("the upload's toast", [&] { return Toast() == L"上传成功"; })) {
    display.SaveScreen("photo-not-added");
    ADD_FAILURE() << "toast: " << CommonTools::wstring_to_string(Toast());
  }
  EXPECT_EQ(patrol().pictures().names(planId, timeKey), std::vector<std::string>{"door.png"});
  EXPECT_TRUE(patrol().pictures().bytes(planId, timeKey, "door.png") == door) << "the photo's bytes";
  EXPECT_TRUE(user.WaitFor("the photo's tile", [&] { return user.Items(dialog, L"TileLayout_Pic").size() == 1u; }));
  EXPECT_EQ(keys, 4);

  keys = 0;
  ClickAdd(dialog);
  See(site / "gate", "door.png", false);
  PressAndSee({XK_Down}, site / "gate", "wall.png", false);
  PressLast({XK_Return});
  EXPECT_TRUE(user.WaitFor("the second photo's tile",
                           [&] { return user.Items(dialog, L"TileLayout_Pic").size() == 2u; }));
  std::vector<std::string> names = patrol().pictures().names(planId, timeKey);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"door.png", "wall.png"})) << "the next chooser opened where the first "
                                                                          "pick was made";
  EXPECT_TRUE(patrol().pictures().bytes(planId, timeKey, "wall.png") == wall) << "the photo's bytes";
  EXPECT_EQ(keys, 2);

  CloseRecord(dialog);
}

// Escape closes the chooser: nothing is uploaded, the record's window says the choice was
// empty and still answers.
TEST_F(PhotoPickJourney, EscapeInTheChooserUploadsNothing) {
  const HWND dialog = OpenExceptionRecord();
  ASSERT_NE(dialog, nullptr);
  ClickAdd(dialog);
  PressLast({XK_Escape});
  EXPECT_TRUE(user.WaitFor("the empty choice's toast", [&] { return Toast() == L"所选文件为空!"; }))
      << "toast: " << CommonTools::wstring_to_string(Toast());
  EXPECT_TRUE(patrol().pictures().names(planId, timeKey).empty());
  CloseRecord(dialog);
}

// A photo whose folder and name are Chinese, as a school's are: from the home folder
// (Alt+Home, wherever the chooser opened) the folder sorts last and the photo is its only
// entry. The server gets it under its own name, with its bytes (the wire is UTF-8).
TEST_F(PhotoPickJourney, APhotoWithAChineseNameIsAddedUnderItsName) {
  const HWND dialog = OpenExceptionRecord();
  ASSERT_NE(dialog, nullptr);
  ClickAdd(dialog);
  PressAndSee({XK_Alt_L, XK_Home}, g_home.Path(), "archive", false);
  const std::string folder = u8"现场";
  PressAndSee({XK_End}, g_home.Path(), folder, false);
  PressAndSee({XK_Return}, g_home.Path() / fs::u8path(folder), u8"大门.png", true);
  PressLast({XK_Return});
  s_picked = true;
  EXPECT_TRUE(user.WaitFor("the upload's toast", [&] { return Toast() == L"上传成功"; }))
      << "toast: " << CommonTools::wstring_to_string(Toast());
  EXPECT_EQ(patrol().pictures().names(planId, timeKey), std::vector<std::string>{u8"大门.png"});
  EXPECT_TRUE(patrol().pictures().bytes(planId, timeKey, u8"大门.png") == door) << "the photo's bytes";
  EXPECT_TRUE(user.WaitFor("the photo's tile", [&] { return user.Items(dialog, L"TileLayout_Pic").size() == 1u; }));
  CloseRecord(dialog);
}

// The record's remark is its one text field: once the record is in and the remark takes
// text, what he types without a click lands there.
TEST_F(PhotoPickJourney, TheRemarkTakesWhatIsTypedWithoutAClick) {
  const HWND dialog = OpenExceptionRecord();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(user.WaitFor("the remark to take text", [&] { return user.Enabled(dialog, L"Edit_remark"); }));
  for (unsigned long key : {XK_d, XK_o, XK_o, XK_r}) display.Chord({key});
  if (!user.WaitFor("the typed remark", [&] { return user.Text(dialog, L"Edit_remark") == L"door"; })) {
    display.SaveScreen("remark-typing-lost");
    ADD_FAILURE() << "the remark holds \"" << CommonTools::wstring_to_string(user.Text(dialog, L"Edit_remark"))
                  << "\"";
  }
  CloseRecord(dialog);
}

}  // namespace
}  // namespace journeys
