// The results export on the road the program takes: no scripted answer, so the click
// opens the layer's own folder chooser, which starts in the user's home folder as the
// program calls it; the user picks a folder with the mouse, presses OK, and the report
// lands there. A cancel in the same chooser writes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/text/CodePage.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "platform/user/dialogs/FileBrowserWindow.h"
#include "platform/user/dialogs/ShellDialogScript.h"
#include "testing/files/ScratchFolder.h"
#include "tests/app/records/ResultPageTest.h"

namespace {

namespace fs = std::filesystem;
using platform::codepage::Utf8ToWide;
using platform::spreadsheet::SpreadsheetApplication;
using platform::user::FileBrowserWindow;
using platform::user::ShellDialogScript;

class ResultExportChooser : public records_test::ResultPageTest {
 protected:
  // Points HOME at a scratch folder holding two subfolders, so the chooser opens among known
  // entries, and turns the dialog script off so the real chooser window appears; the earlier HOME
  // is kept to restore.
  ResultExportChooser() {
    SpreadsheetApplication::Register();
    const char* current = std::getenv("HOME");
    if (current != nullptr) savedHome_ = current;
    fs::create_directories(home.file(u8"报表"));
    fs::create_directories(home.file("other"));
    ::setenv("HOME", home.path().c_str(), 1);
    ShellDialogScript::Instance().SetActive(false);
  }
  ~ResultExportChooser() override {
    // Pending work finishes before the script is switched back on; HOME is unset again if it had
    // no value before the fixture began.
    driver.WaitIdle();
    ShellDialogScript::Instance().SetActive(true);
    if (savedHome_) {
      ::setenv("HOME", savedHome_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
    SpreadsheetApplication::Unregister();
  }

  // The chooser the click opened, with its window; null when none is open.
  FileBrowserWindow* Chooser() {
    driver.WaitIdle();
    // Stored for ClickInChooser, which maps the chooser's client rectangles to screen coordinates.
    chooserWindow_ = ::FindWindowW(FileBrowserWindow::ClassName(), nullptr);
    return FileBrowserWindow::FromWindow(chooserWindow_);
  }

  void ClickInChooser(RECT client) {
    // Clicks the centre of the rectangle: (10,20)-(30,40) gives (20,30) in client terms before
    // conversion to the screen.
    POINT p{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ::ClientToScreen(chooserWindow_, &p);
    driver.Click(p.x, p.y);
    driver.WaitIdle();
  }

  void PickEntry(const std::wstring& name) {
    FileBrowserWindow* chooser = Chooser();
    ASSERT_NE(chooser, nullptr) << "the export opened no folder chooser";
    const auto& entries = chooser->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
      // Entries are matched by name and clicked by their index's rectangle; a name not listed
      // fails the test without a click.
      if (entries[i].name == name) return ClickInChooser(chooser->EntryRect(static_cast<int>(i)));
    }
    FAIL() << "the chooser does not list " << platform::codepage::WideToUtf8(name);
  }

  // Takes a dialog id such as IDOK or IDCANCEL; Settle lets the export that follows the choice run
  // before the test looks.
  void Press(int button) {
    FileBrowserWindow* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    ClickInChooser(chooser->ButtonRect(button));
    Settle();
  }

  // Counts everything directly inside the folder, files and subfolders alike.
  static size_t FilesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  test_support::ScratchFolder home;

 private:
  std::optional<std::string> savedHome_;
  HWND chooserWindow_ = nullptr;
};

TEST_F(ResultExportChooser, TheFolderPickedInTheRealChooserReceivesTheReport) {
  // Three result rows give the export something to write.
  FillTab(CResultWndEx::TAB_RESULTS, 3);
  Open();
  Click(L"tabResult");
  ClickControl(hwnd, L"ExportInpectRecordBtn");
  FileBrowserWindow* chooser = Chooser();
  ASSERT_NE(chooser, nullptr) << "the export opened no folder chooser";
  EXPECT_EQ(chooser->Folder(), Utf8ToWide(home.path())) << "the program's chooser starts in the home folder";
  ASSERT_NO_FATAL_FAILURE(PickEntry(L"报表"));
  ASSERT_NO_FATAL_FAILURE(Press(IDOK));
  EXPECT_EQ(Chooser(), nullptr) << "OK left the chooser open";

  const std::string folder = home.file(u8"报表");
  const std::string file = folder + u8"/20240105093015_巡查结果.xls";
  EXPECT_TRUE(fs::exists(fs::u8path(file)));
  EXPECT_EQ(TakeToasts(), std::vector<std::wstring>{L"导出成功，导出文件路径" + Utf8ToWide(file)});
  // The other folder stays empty, so the report went only to the folder that was picked.
  EXPECT_EQ(FilesIn(home.file("other")), 0u);
}

TEST_F(ResultExportChooser, ACancelInTheRealChooserWritesNothingAndSaysNothing) {
  FillTab(CResultWndEx::TAB_RESULTS, 3);
  Open();
  Click(L"tabResult");
  ClickControl(hwnd, L"ExportInpectRecordBtn");
  ASSERT_NO_FATAL_FAILURE(PickEntry(L"报表"));
  ASSERT_NO_FATAL_FAILURE(Press(IDCANCEL));
  EXPECT_EQ(Chooser(), nullptr) << "Cancel left the chooser open";
  // Although an entry was selected first, a cancel yields no toast and leaves that folder empty.
  EXPECT_TRUE(TakeToasts().empty());
  EXPECT_EQ(FilesIn(home.file(u8"报表")), 0u);
}

}  // namespace
