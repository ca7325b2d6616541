// The result page's lists and their exports follow one column table each: the header
// items the list shows, the names of each row's cells, and the header row of the written
// file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/DeviceRecordColumns.h"
#include "app/records/InspectResultColumns.h"
#include "app/records/SystemLogColumns.h"
#include "platform/base/text/CodePage.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "testing/files/ScratchFolder.h"
#include "testing/xlsx/XlsxWorkbook.h"
#include "tests/app/records/ResultPageTest.h"
#include "tests/app/shell/support/ColumnTableView.h"

namespace {

using platform::codepage::Utf8ToWide;
using platform::spreadsheet::SpreadsheetApplication;

using shelltest::TableView;
using shelltest::ViewOf;

// One list of the result page: the tab to fill, the option that shows it, the list's control name,
// the column table it must match, and the export's button and expected file name.
struct ListCase {
  const char* name;
  CResultWndEx::Tab tab;
  const wchar_t* option;
  const wchar_t* list;
  // Called in each run to build the expected heads, first-row cell names and export headers.
  TableView (*table)();
  const wchar_t* exportButton;  // null for a list without an export
  std::string fileName;         // UTF-8
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The file names carry the same time that PinnedClock pins, 2024-01-05 09:30:15; the system log
// has no export, so its table must list no export headers.
const ListCase kLists[] = {
    {"results", CResultWndEx::TAB_RESULTS, L"tabResult", L"list-Result",
     [] { return ViewOf(InspectResultColumns::Table()); }, L"ExportInpectRecordBtn", u8"20240105093015_巡查结果.xls"},
    {"device records", CResultWndEx::TAB_DEVICE_RECORDS, L"tabRecord", L"list-Record",
     [] { return ViewOf(DeviceRecordColumns::Table()); }, L"ExportDeviceRecordBtn", u8"20240105093015_设备记录.xls"},
    {"system log", CResultWndEx::TAB_SYSTEM_LOG, L"tablog", L"list-log",
     [] { return ViewOf(SystemLogColumns::Table()); }, nullptr, ""},
};

class ResultColumns : public records_test::ResultPageTest {
 protected:
  // Registers the spreadsheet application for each test and removes it afterwards, so the export
  // buttons have a writer to call.
  ResultColumns() { SpreadsheetApplication::Register(); }
  ~ResultColumns() override { SpreadsheetApplication::Unregister(); }

  // Scripts the folder chooser to answer with out, clicks the export, then reads back the named
  // file; a failed read is reported with the workbook's error and returned as false so the caller
  // can stop.
  bool ReadExport(LPCTSTR button, const std::string& fileName, test_support::XlsxWorkbook* book) {
    driver.ScriptFolder(Utf8ToWide(out.path()));
    Click(button);
    const bool read = book->Read(out.path() + "/" + fileName);
    EXPECT_TRUE(read) << book->error();
    return read;
  }

  test_support::ScratchFolder out;
};

class ResultListColumns : public ResultColumns, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ResultListColumns, TheListItsRowsAndItsExportAreTheTables) {
  const ListCase& c = GetParam();
  const TableView table = c.table();
  FillTab(c.tab, 1);
  Open();
  Click(c.option);
  // One row is filled so that a first row exists to compare its cell names against the table.
  EXPECT_EQ(shelltest::ListedHeads(hwnd, c.list), table.heads);
  EXPECT_EQ(shelltest::FirstRowCells(hwnd, c.list), table.cells);
  if (c.exportButton == nullptr) {
    EXPECT_TRUE(table.exportHeaders.empty());
    return;
  }

  test_support::XlsxWorkbook book;
  ASSERT_TRUE(ReadExport(c.exportButton, c.fileName, &book));
  std::vector<std::wstring> written;
  // Row 2 holds the written header row, read from column A up to the first empty cell.
  for (char column = 'A'; !book.cell(std::string(1, column) + "2").text.empty(); ++column) {
    written.push_back(Utf8ToWide(book.cell(std::string(1, column) + "2").text));
  }
  EXPECT_EQ(written, table.exportHeaders);
  // The title spans the headers and no further.
  const std::string last(1, static_cast<char>('A' + written.size() - 1));
  EXPECT_EQ(book.merges(), std::vector<std::string>{"A1:" + last + "1"});
}

// Test names are the case names with spaces turned into underscores, since gtest accepts no spaces
// there: "device records" becomes device_records.
INSTANTIATE_TEST_SUITE_P(, ResultListColumns, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// A record whose person or checkpoint the caches do not know shows "--" in those cells,
// and its export leaves them blank, as the file has always been written.
TEST_F(ResultColumns, ADeviceRecordsUnknownNamesAreDashesOnTheListAndBlankInTheFile) {
  // With 0 rows the tab still gets the device and checkpoint caches but no records; the one record
  // added names person 0000000009 and checkpoint P9, which those caches lack.
  FillTab(CResultWndEx::TAB_DEVICE_RECORDS, 0);
  SeedDeviceRecord(1, "0000000009", "P9", "240105080000");
  Open();
  Click(L"tabRecord");
  const records_test::Texts dashes{L"--"};
  EXPECT_EQ(Column(L"list-Record", 2), records_test::Texts{L"一号巡更机"});
  // Columns 3 to 5 hold the unknown names; the file holds the same record in C3 to E3, blank.
  for (int column = 3; column <= 5; ++column) EXPECT_EQ(Column(L"list-Record", column), dashes) << column;
  EXPECT_EQ(Column(L"list-Record", 7), records_test::Texts{L"2024-01-05 08:00:00"});

  test_support::XlsxWorkbook book;
  ASSERT_TRUE(ReadExport(L"ExportDeviceRecordBtn", u8"20240105093015_设备记录.xls", &book));
  EXPECT_EQ(book.cell("A3").text, "1");
  EXPECT_EQ(book.cell("B3").text, u8"一号巡更机");
  for (const char* cell : {"C3", "D3", "E3"}) EXPECT_EQ(book.cell(cell).text, "") << cell;
  EXPECT_EQ(book.cell("G3").text, "2024-01-05 08:00:00");
}

}  // namespace
