// The spreadsheet wrapper over our own application: the dispatch calls of each operation,
// and what they leave in the saved file.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "CommonTools/classlib/COleDispatchException.h"
#include "app/records/ExcelApp.h"
#include "app/records/PathExists.h"
#include "platform/base/text/CodePage.h"
#include "platform/com/runtime/Apartment.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "tests/app/records/DispatchCalls.h"
#include "tests/app/records/RecordingDispatch.h"
#include "tests/app/records/RecordsTestSupport.h"
#include "testing/files/ScratchFolder.h"
#include "testing/xlsx/XlsxWorkbook.h"

namespace {

using platform::spreadsheet::SpreadsheetApplication;
using records_test::CallLog;
using records_test::RecordingDispatch;
using test_support::ScratchFolder;
using test_support::XlsxWorkbook;
using records_test::Border;
using records_test::Calls;
using records_test::Cell;
using records_test::Font;
using records_test::Join;
using records_test::kClose;
using records_test::kColumnsCounted;
using records_test::kCount;
using records_test::kRange;
using records_test::kRowsCounted;
using records_test::kSaveAs;

// Converts UTF-8 text, the form in which the scratch folder gives its paths, to the wide string
// ExcelApp takes.
CStringW Wide(const std::string& utf8) { return CStringW(platform::codepage::Utf8ToWide(utf8).c_str()); }

// An application with its workbook and one sheet, each call recorded.
class ExcelAppTest : public ::testing::Test {
 protected:
  // The recording dispatch is registered as the spreadsheet application before Init, so every
  // dispatch call ExcelApp makes lands in log. The log is cleared after the sheet is added, so
  // each test sees only its own calls.
  void SetUp() override {
    RecordingDispatch::RegisterApplication(log);
    ASSERT_TRUE(app.Init());
    app.AddSheet(L"巡查记录");
    log->Clear();
  }
  // Unregistering leaves no application behind, so each later test must register its own.
  void TearDown() override { SpreadsheetApplication::Unregister(); }

  // Saves through ExcelApp and reads the file back. EXPECT is used here because gtest's ASSERT
  // macros work only in functions returning void.
  XlsxWorkbook SaveAndRead(const std::string& name) {
    app.SaveAs(Wide(folder.file(name)));
    XlsxWorkbook file;
    EXPECT_TRUE(file.Read(folder.file(name))) << file.error();
    return file;
  }

  // Declared before app, so the log is built first and outlives the application that writes to it.
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  ScratchFolder folder;
  ExcelApp app;
};

struct OperationCase {
  const char* what;
  std::function<void(ExcelApp&)> operation;
  Calls calls;
};

// The cases share one app and run in order, so each depends on the range the earlier ones left.
// The first merge acts on A1:C1 and writes to (1,2) and (1,3) before merging, while the later
// merge on B5 alone has no other cell to blank.
TEST_F(ExcelAppTest, EachOperationMakesItsDispatchCallsInOrder) {
  // Only size and bold are set; the other fields keep their defaults, which Font(16, 0, 1, 0)
  // expects.
  ExcelFont font;
  font.size = 16;
  font.bold = 1;
  // An inside border is drawn only where the range has room for it. On one row the inside
  // horizontal is skipped after counting rows, and on one column the inside vertical is skipped
  // after counting columns. The count call is logged either way.
  const OperationCase cases[] = {
      {"range", [](ExcelApp& a) { a.SetRange(L"A1", L"C1"); }, kRange},
      {"cell", [](ExcelApp& a) { a.SetCell(1, 3, L"序号"); }, Cell(1, 3)},
      {"merge of A1:C1 blanks B1 and C1", [](ExcelApp& a) { a.Merge(); },
       Join({kCount, Cell(1, 2), Cell(1, 3), {"0xd0 put I2=1"}})},
      {"alignment, horizontal in the low half", [](ExcelApp& a) { a.SetAlignment(MAKELONG(-4108, -4160)); },
       {"0x88 put I2=-4108", "0x89 put I2=-4160"}},
      {"font, ten properties in order", [&](ExcelApp& a) { a.SetFont(font); }, Font(16, 0, 1, 0)},
      {"bottom border", [](ExcelApp& a) { a.SetBorder(9, 1, 2, 0); }, Border(9, 1, 2)},
      {"inside horizontal of one row: skipped", [](ExcelApp& a) { a.SetBorder(12, 1, 2, 0); }, kRowsCounted},
      {"inside vertical of one row", [](ExcelApp& a) { a.SetBorder(11, 1, 2, 0); },
       Join({kColumnsCounted, Border(11, 1, 2)})},
      {"text format", [](ExcelApp& a) { a.SetNumberFormat(L"@"); }, {"0xc1 put BSTR"}},
      {"one cell", [](ExcelApp& a) { a.SetRange(L"B5", L"B5"); }, kRange},
      {"merge of one cell only merges", [](ExcelApp& a) { a.Merge(); }, Join({kCount, {"0xd0 put I2=1"}})},
      {"a column", [](ExcelApp& a) { a.SetRange(L"A1", L"A5"); }, kRange},
      {"inside vertical of one column: skipped", [](ExcelApp& a) { a.SetBorder(11, 1, 2, 0); }, kColumnsCounted},
      {"inside horizontal of one column", [](ExcelApp& a) { a.SetBorder(12, -4118, 2, 0); },
       Join({kRowsCounted, Border(12, -4118, 2)})},
      {"save, no file format, access mode 0", [&](ExcelApp& a) { a.SaveAs(Wide(folder.file("calls.xls"))); },
       kSaveAs},
      {"close: the workbook unsaved, the workbooks, the application", [](ExcelApp& a) { a.Close(); }, kClose},
      {"close again", [](ExcelApp& a) { a.Close(); }, {}},
  };
  for (const OperationCase& c : cases) {
    // Clearing before each case means each case expects only the calls its own operation made.
    // That is why the second Close expects none.
    log->Clear();
    c.operation(app);
    EXPECT_EQ(log->Calls(), c.calls) << c.what;
  }
}

// Runs without the fixture, so the calls of Init and AddSheet can each be checked against its own
// expected list.
TEST(ExcelAppStart, InitStartsTheApplicationAndAddsOneWorkbook) {
  auto log = std::make_shared<CallLog>();
  RecordingDispatch::RegisterApplication(log);
  ExcelApp app;
  ASSERT_TRUE(app.Init());
  EXPECT_EQ(log->Calls(), records_test::kInit);
  log->Clear();
  app.AddSheet(L"巡查记录");
  EXPECT_EQ(log->Calls(), records_test::kAddSheet);
  // Unregistered by hand, since no TearDown runs here.
  SpreadsheetApplication::Unregister();
}

TEST_F(ExcelAppTest, CellsBeyondTheCurrentRangeAreRefusedWithTheRangeMessage) {
  // The headless driver catches message boxes so the test can read and answer them.
  platform::headless::TestDriver driver;
  // A1:A7 is 7 rows by 1 column, so (7,1) is the last cell inside and is written.
  app.SetRange(L"A1", L"A7");
  EXPECT_EQ(app.RowCount(), 7);
  EXPECT_EQ(app.ColumnCount(), 1);
  EXPECT_TRUE(app.SetCell(7, 1, L"最后一格"));

  struct Case {
    int row, column;
    const wchar_t* message;
  } cases[] = {
      {8, 1, L"由于(8,1)已经超过了(7,1)的范围,所以在(8,1)设置失败!"},
      {1, 2, L"由于(1,2)已经超过了(7,1)的范围,所以在(1,2)设置失败!"},
  };
  for (const Case& c : cases) {
    log->Clear();
    std::atomic<int> written{-1};
    // SetCell waits on its message box until the box is answered, so it runs on a worker while
    // this thread answers. written starts at -1, so any other value shows the call returned.
    std::thread worker([&] { written = app.SetCell(c.row, c.column, L"越界"); });
    ASSERT_TRUE(records_test::WaitForMessageBox(driver));
    const auto boxes = driver.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    ASSERT_TRUE(driver.AnswerMessageBox(IDOK));
    worker.join();
    EXPECT_EQ(written.load(), 0);
    // A refusal must make no put of this kind. The saved file below then shows that neither A8 nor
    // B1 exists.
    for (const std::string& call : log->Calls()) EXPECT_EQ(call.find("0xaa put"), std::string::npos) << c.message;
  }

  const XlsxWorkbook file = SaveAndRead("bounds.xls");
  EXPECT_EQ(file.cell("A7").text, u8"最后一格");
  EXPECT_EQ(file.cells().count("A8"), 0u);
  EXPECT_EQ(file.cells().count("B1"), 0u);
}

TEST_F(ExcelAppTest, MergeLosesTheTextsBesideTheTopLeftCell) {
  // Seven texts, "A" to "G", go across A1:G1 before one merge. Only A1's text survives, and the
  // six cells beside it read back empty.
  app.SetRange(L"A1", L"G1");
  const char* const columns = "ABCDEFG";
  for (int c = 1; c <= 7; ++c) app.SetCell(1, c, CStringW(columns[c - 1]));
  app.Merge();
  const XlsxWorkbook file = SaveAndRead("merge.xls");
  EXPECT_EQ(file.merges(), std::vector<std::string>{"A1:G1"});
  EXPECT_EQ(file.cell("A1").text, "A");
  for (const char* cell : {"B1", "C1", "D1", "E1", "F1", "G1"}) EXPECT_EQ(file.cell(cell).text, "") << cell;
}

TEST_F(ExcelAppTest, SaveReplacesAnEarlierFileAndKeepsItWhenTheSaveFails) {
  // The name has the timestamp-and-title form the reports use. It already holds plain text, so the
  // save must overwrite it.
  const std::string target = folder.file(u8"20240105093015_设备记录.xls");
  ScratchFolder::write(target, "an earlier export");
  app.SetRange(L"A1", L"A2");
  app.SetCell(1, 1, L"新的");
  app.SaveAs(Wide(target));
  XlsxWorkbook file;
  ASSERT_TRUE(file.Read(target)) << file.error();
  EXPECT_EQ(file.cell("A1").text, u8"新的");

  // Keeps the bytes of the good save to check that the failed save leaves them untouched.
  const std::string saved = ScratchFolder::read(target);
  app.AddSheet(L"'quoted'");  // a sheet name the file format refuses: the save fails
  EXPECT_THROW(app.SaveAs(Wide(target)), COleDispatchException);
  // The failed save leaves the earlier file as it was, byte for byte.
  EXPECT_EQ(ScratchFolder::read(target), saved);
}

// ThreadInitCount counts the COM initialisations open on this thread: Init opens one and Close
// ends it. The "0x12e call" entries, counted as quits, come to one after Close and destruction
// together, and to a second from the app destroyed without Close.
TEST(ExcelAppLife, CloseThenDestructionQuitsOnceAndEndsComOnce) {
  auto log = std::make_shared<CallLog>();
  RecordingDispatch::RegisterApplication(log);
  ASSERT_EQ(platform::com::ThreadInitCount(), 0);
  {
    ExcelApp app;
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(platform::com::ThreadInitCount(), 1);
    app.AddSheet(L"Sheet");
    // Close ends COM here, so the destruction that follows must neither end it again nor quit
    // again.
    app.Close();
    EXPECT_EQ(platform::com::ThreadInitCount(), 0);
  }
  EXPECT_EQ(platform::com::ThreadInitCount(), 0);
  EXPECT_EQ(log->CountOf("0x12e call"), 1u);
  {
    // This app is never closed, so its destructor does the close.
    ExcelApp unclosed;
    ASSERT_TRUE(unclosed.Init());
  }
  EXPECT_EQ(platform::com::ThreadInitCount(), 0) << "destruction closes what was not closed";
  EXPECT_EQ(log->CountOf("0x12e call"), 2u);
  SpreadsheetApplication::Unregister();
}

// With no application registered, Init fails. The app lives on a worker so the message box it
// raises can be answered from here.
TEST(ExcelAppLife, AMissingApplicationIsReportedOnceAndLeavesComAsItWas) {
  platform::headless::TestDriver driver;
  SpreadsheetApplication::Unregister();
  std::atomic<int> started{-1};
  std::atomic<int> initCount{-1};
  std::thread worker([&] {
    {
      ExcelApp app;
      started = app.Init();
      app.SetRange(L"A1", L"B1");  // an empty driver does nothing
    }
    // Read after the app is destroyed, on the same worker thread whose COM count it reports.
    initCount = platform::com::ThreadInitCount();
  });
  ASSERT_TRUE(records_test::WaitForMessageBox(driver));
  const auto boxes = driver.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"EXCEL初始化时出错!");
  ASSERT_TRUE(driver.AnswerMessageBox(IDOK));
  worker.join();
  EXPECT_EQ(started.load(), 0);
  EXPECT_EQ(initCount.load(), 0);
  // Only one box is shown: the later SetRange and the destruction raise none.
  EXPECT_TRUE(driver.MessageBoxes().empty());
}

// PathExists accepts either separator. With folderOnly set, a file counts as missing; a folder is
// found with either flag; a missing file is never found.
TEST(PathExistsTest, FindsFilesAndFolders) {
  ScratchFolder folder;
  ScratchFolder::write(folder.file("a.xls"), "x");
  const CStringW base = Wide(folder.path());
  struct Case {
    CStringW path;
    bool folderOnly;
    bool exists;
  } cases[] = {
      {base + L"/a.xls", false, true}, {base + L"\\a.xls", false, true}, {base + L"/a.xls", true, false},
      {base, false, true},             {base, true, true},               {base + L"/b.xls", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PathExists(c.path, c.folderOnly), c.exists) << c.path.GetString();
}

}  // namespace
