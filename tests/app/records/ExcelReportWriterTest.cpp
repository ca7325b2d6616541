// The five report layouts, each read back from the file it saved, and the reports'
// failures: no application, an automation error on the export worker.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <string>
#include <thread>

#include "app/records/ExcelReportWriter.h"
#include "platform/base/text/CodePage.h"
#include "platform/base/files/Path.h"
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
using records_test::PinnedClock;
using records_test::RecordingDispatch;
using records_test::TextLog;
using test_support::ScratchFolder;
using test_support::XlsxCell;
using test_support::XlsxWorkbook;
using Row = std::vector<std::string>;
using Write = std::function<std::string(ExcelReportWriter&)>;

// Sets only the fields the device-record report writes: type, reader, person, checkpoint name,
// area and the twelve-digit time.
DeviceRecordInfo Record(int type, const char* reader, const char* person, const char* position, const char* area,
                        const char* time) {
  DeviceRecordInfo record;
  record.iType = type;
  record.strDeviceName = reader;
  record.strPeopleName = person;
  record.strPositionName = position;
  record.strAreaName = area;
  record.strTime = time;
  return record;
}

// passed and missed are counts that the report turns into percentages.
PlanDayTally Tally(const char* plan, const char* date, const char* people, int passed, int missed) {
  return PlanDayTally{plan, date, people, passed, missed};
}

// Every plan gets the same route and date span. week is a seven-character mask whose first
// character is Monday and last is Sunday, as the expected rows read it. Each person gets id 0, and
// each slot becomes one start/end span.
InspectPlanInfo Plan(const char* name, int type, const char* week, std::list<const char*> people,
                     std::list<std::pair<const char*, const char*>> slots) {
  InspectPlanInfo plan;
  plan.strName = name;
  plan.iType = type;
  plan.strRouteName = "一号线";
  plan.strStartDate = "2024-01-01";
  plan.strEndDate = "2024-12-31";
  plan.strWeek = week;
  for (const char* person : people) plan.listPeople.push_back(PlanPeopleInfo{0, person});
  for (const auto& [start, end] : slots) {
    PlanTimeSpan span;
    span.strStart = start;
    span.strEnd = end;
    plan.listTime.push_back(span);
  }
  return plan;
}

// One row of the report table: the two writers, the file and sheet names, one or two title rows
// with the first one's font, the column count, the header style, the headers and the expected data
// rows.
struct ReportCase {
  const char* name;
  Write write;
  Write writeEmpty;
  std::string fileName;  // UTF-8 from here on, as the file holds texts
  std::string sheet;
  std::vector<std::string> titles;
  double titleSize;
  bool titleShadow;
  std::string titleColour;
  int columns;
  double headerSize;
  bool headerShadow;
  Row headers;
  std::vector<Row> rows;
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// Handles letters A to Z only; column 3, row 5 gives "C5". The widest report here has 9 columns.
std::string Reference(int column, int row) { return std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row); }

// Device times are spread into full dates, types into their words, and each data row is numbered
// from 1. Every file name except the plan run's begins with the pinned clock's time.
const ReportCase kReports[] = {
    {"device records",
     [](ExcelReportWriter& w) {
       // The first record's time equals the pinned clock's. 24-02-29 is a real leap day and is
       // written like any other date.
       return w.WriteDeviceRecords({Record(2, "巡更器1", "张三", "东门", "一号楼", "240105093015"),
                                    Record(4, "巡更器1", "李四", "西门", "二号楼", "231231235959"),
                                    Record(5, "巡更器2", "王五", "北门", "三号楼", "240229000000"),
                                    Record(0, "巡更器2", "王五", "南门", "三号楼", "240301120000")});
     },
     [](ExcelReportWriter& w) { return w.WriteDeviceRecords({}); },
     u8"20240105093015_设备记录.xls",
     u8"巡更系统统计表",
     {u8"校园安防巡更计划统计"},
     20,
     true,
     "FF4082E6",
     7,
     16,
     true,
     {u8"序号", u8"巡更器", u8"巡更人员", u8"打卡点", u8"打卡位置", u8"类型", u8"打卡时间"},
     {{"1", u8"巡更器1", u8"张三", u8"东门", u8"一号楼", u8"位置打卡", "2024-01-05 09:30:15"},
      {"2", u8"巡更器1", u8"李四", u8"西门", u8"二号楼", u8"手动报警", "2023-12-31 23:59:59"},
      {"3", u8"巡更器2", u8"王五", u8"北门", u8"三号楼", u8"低电报警", "2024-02-29 00:00:00"},
      {"4", u8"巡更器2", u8"王五", u8"南门", u8"三号楼", u8"位置打卡", "2024-03-01 12:00:00"}}},
    {"patrol results",
     [](ExcelReportWriter& w) {
       // The seventh field of each row is not among the six columns written.
       return w.WriteInspectResults({InspectResultRow{7, "早班巡查", "2024-01-05 08:00-09:00", "张三,李四", "75%",
                                                      "25%", "已完成"},
                                     InspectResultRow{8, "夜班巡查", "2024-01-05 20:00-21:00", "王五", "0%", "100%",
                                                      "未开始"}});
     },
     [](ExcelReportWriter& w) { return w.WriteInspectResults({}); },
     u8"20240105093015_巡查结果.xls",
     u8"巡更系统统计表",
     {u8"校园安防巡更计划统计"},
     20,
     true,
     "FF4082E6",
     6,
     16,
     true,
     {u8"序号", u8"计划名称", u8"时间", u8"巡更人员", u8"合格率", u8"漏检率"},
     {{"1", u8"早班巡查", "2024-01-05 08:00-09:00", u8"张三,李四", "75%", "25%"},
      {"2", u8"夜班巡查", "2024-01-05 20:00-21:00", u8"王五", "0%", "100%"}}},
    {"records by plan and day",
     [](ExcelReportWriter& w) {
       // The first plan lists its days newest first, yet its rows come out by date. Each pass rate
       // is passed over passed plus missed, rounded, and the miss rate is what remains of 100%: 1
       // and 2 give 33% and 67%, 3 and 1 give 75% and 25%, and 0 and 0 give 0% and 100%.
       return w.WriteInspectRecords(
           {{{"2024-01-02", Tally("早班巡查", "2024-01-02", "张三", 3, 1)},
             {"2024-01-01", Tally("早班巡查", "2024-01-01", "张三", 1, 2)}},
            {{"2024-01-01", Tally("夜班巡查", "2024-01-01", "李四,王五", 0, 0)}}});
     },
     [](ExcelReportWriter& w) { return w.WriteInspectRecords({}); },
     u8"20240105093015_巡查记录.xls",
     u8"巡更系统统计表",
     {u8"校园巡更计划统计"},
     20,
     true,
     "FF4082E6",
     6,
     16,
     true,
     {u8"序号", u8"计划名称", u8"日期", u8"巡更人员", u8"合格率", u8"漏检率"},
     {{"1", u8"早班巡查", "2024-01-01", u8"张三", "33%", "67%"},
      {"2", u8"早班巡查", "2024-01-02", u8"张三", "75%", "25%"},
      {"3", u8"夜班巡查", "2024-01-01", u8"李四,王五", "0%", "100%"}}},
    {"plan run",
     [](ExcelReportWriter& w) {
       // The title becomes the first title row and names the file up to its first underscore. The
       // last argument becomes a second, smaller title row, and the second data row's empty time
       // stays empty.
       return w.WritePlanRunRecords(
           "一号楼巡查_2024-01-05 08:00-09:00",
           {PlanRunRow{"东门", "一号楼", "张三", "已巡", "08:05", "合格", "无", ""},
            PlanRunRow{"西门", "一号楼", "张三", "漏巡", "", "不合格", "有", "西门门禁损坏，已通知维修人员处理"}},
           "巡更人员：张三");
     },
     [](ExcelReportWriter& w) { return w.WritePlanRunRecords("一号楼巡查_2024-01-05", {}, "巡更人员：张三"); },
     u8"一号楼巡查.xls",
     u8"巡查记录",
     {u8"一号楼巡查_2024-01-05 08:00-09:00", u8"巡更人员：张三"},
     16,
     true,
     "FF000000",
     9,
     16,
     false,
     {u8"序号", u8"巡更点", u8"区域", u8"人员", u8"状态", u8"时间", u8"结果", u8"有无异常", u8"异常描述"},
     {{"1", u8"东门", u8"一号楼", u8"张三", u8"已巡", "08:05", u8"合格", u8"无", ""},
      {"2", u8"西门", u8"一号楼", u8"张三", u8"漏巡", "", u8"不合格", u8"有", u8"西门门禁损坏，已通知维修人员处理"}}},
    {"plan list",
     [](ExcelReportWriter& w) {
       // Types 0 to 6 each get their own category word. People are joined with "、", and so are the
       // slots, each written as start-end. In the week column each marked day is followed by a
       // comma except Sunday, and an all-zero mask gives nothing.
       return w.WritePlanList({Plan("早班巡查", 0, "1111100", {"张三", "李四"}, {{"08:00", "09:00"}, {"14:00", "15:00"}}),
                               Plan("周日巡查", 1, "0000001", {"王五"}, {{"20:00", "21:00"}}),
                               Plan("暂停计划", 2, "0000000", {}, {}), Plan("食堂", 3, "1000000", {}, {}),
                               Plan("宿舍", 4, "0000010", {}, {}), Plan("清洁", 5, "0000000", {}, {}),
                               Plan("教学", 6, "0000000", {}, {})});
     },
     [](ExcelReportWriter& w) { return w.WritePlanList({}); },
     u8"20240105093015_巡查计划.xls",
     u8"巡更计划统计表",
     {u8"巡更计划统计表"},
     20,
     true,
     "FF4082E6",
     9,
     16,
     true,
     {u8"序号", u8"计划名称", u8"计划类型", u8"线路", u8"巡更人员", u8"开始日期", u8"结束日期", u8"频次", u8"时间段"},
     {{"1", u8"早班巡查", u8"校园安防", u8"一号线", u8"张三、李四", "2024-01-01", "2024-12-31",
       u8"周一,周二,周三,周四,周五,", u8"08:00-09:00、14:00-15:00"},
      {"2", u8"周日巡查", u8"校园设备", u8"一号线", u8"王五", "2024-01-01", "2024-12-31", u8"周日", "20:00-21:00"},
      {"3", u8"暂停计划", u8"消防", u8"一号线", "", "2024-01-01", "2024-12-31", "", ""},
      {"4", u8"食堂", u8"食堂", u8"一号线", "", "2024-01-01", "2024-12-31", u8"周一,", ""},
      {"5", u8"宿舍", u8"宿舍检查", u8"一号线", "", "2024-01-01", "2024-12-31", u8"周六,", ""},
      {"6", u8"清洁", u8"清洁卫生", u8"一号线", "", "2024-01-01", "2024-12-31", "", ""},
      {"7", u8"教学", u8"日常教学", u8"一号线", "", "2024-01-01", "2024-12-31", "", ""}}},
};

// Each report runs on a worker thread of its own, as the exports do.
std::string OnWorker(const std::function<std::string()>& work, int* initCountAfter = nullptr) {
  // Runs the work on a new thread and joins it. The COM count is read on that same thread once the
  // work returns, since COM initialisation is kept per thread.
  std::string path;
  std::thread worker([&] {
    path = work();
    if (initCountAfter) *initCountAfter = platform::com::ThreadInitCount();
  });
  worker.join();
  return path;
}

// Each test gets the recording application, a clock pinned to the time the file names carry, and a
// scratch folder.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordingDispatch::RegisterApplication(log); }
  void TearDown() override { SpreadsheetApplication::Unregister(); }

  // The writer takes its folder as a GBK narrow string, so the UTF-8 scratch path is converted
  // first.
  std::string Folder() const { return platform::codepage::Utf8ToGbk(folder.path()); }
  size_t FileCount() const {
    size_t count = 0;
    // Counts every entry in the folder, files and folders alike.
    for (const auto& entry : boost::filesystem::directory_iterator(folder.path())) count += !entry.path().empty();
    return count;
  }

  PinnedClock clock;
  ScratchFolder folder;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

class Reports : public ReportTest, public ::testing::WithParamInterface<ReportCase> {
 protected:
  // Writes on a worker and checks that COM was ended there, that the returned path names the
  // expected file and holds no backslash. It then parses that file.
  XlsxWorkbook Run(const Write& write) {
    int initCount = -1;
    const std::string path = OnWorker(
        [&] {
          ExcelReportWriter writer(Folder());
          return write(writer);
        },
        &initCount);
    EXPECT_EQ(initCount, 0) << "COM ended on the worker";
    EXPECT_EQ(platform::NativePath(path), folder.file(GetParam().fileName));
    // The path the user is told names the folder as chosen, with one kind of separator.
    EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    XlsxWorkbook file;
    EXPECT_TRUE(file.Read(folder.file(GetParam().fileName))) << file.error();
    return file;
  }
};

// Checks the font, alignment and text format that title and header cells share.
void ExpectStyled(const XlsxCell& cell, double size, bool shadow, const std::string& colour, const std::string& where) {
  EXPECT_EQ(cell.font.name, "Microsoft Sans Serif") << where;
  EXPECT_EQ(cell.font.size, size) << where;
  EXPECT_EQ(cell.font.shadow, shadow) << where;
  EXPECT_EQ(cell.font.colour, colour) << where;
  EXPECT_EQ(cell.horizontal, "center") << where;
  EXPECT_EQ(cell.vertical, "top") << where;
  EXPECT_EQ(cell.numberFormat, "@") << where;
}

// Arguments run left, top, bottom, right. Where an edge is expected to be empty, it carries no
// style.
void ExpectEdges(const XlsxCell& cell, const char* left, const char* top, const char* bottom, const char* right,
                 const std::string& where) {
  EXPECT_EQ(cell.borders.left, left) << where;
  EXPECT_EQ(cell.borders.top, top) << where;
  EXPECT_EQ(cell.borders.bottom, bottom) << where;
  EXPECT_EQ(cell.borders.right, right) << where;
}

TEST_P(Reports, WriteTheirLayout) {
  const ReportCase& c = GetParam();
  const XlsxWorkbook file = Run(c.write);
  EXPECT_EQ(file.sheetNames(), std::vector<std::string>{c.sheet});
  // The last column's letter; 7 columns give "G".
  const std::string last(1, static_cast<char>('A' + c.columns - 1));

  std::vector<std::string> merges;
  // Each title row is merged across all columns, so two titles over 9 columns give A1:I1 and
  // A2:I2.
  for (size_t t = 0; t < c.titles.size(); ++t) {
    const int row = static_cast<int>(t) + 1;
    merges.push_back("A" + std::to_string(row) + ":" + last + std::to_string(row));
    EXPECT_EQ(file.cell(Reference(1, row)).text, c.titles[t]);
  }
  EXPECT_EQ(file.merges(), merges);
  const XlsxCell& title = file.cell("A1");
  ExpectStyled(title, c.titleSize, c.titleShadow, c.titleColour, "title");
  EXPECT_TRUE(title.font.bold);
  // A second title row, as the plan run has, is plain black 10-point text.
  if (c.titles.size() == 2) {
    ExpectStyled(file.cell("A2"), 10, false, "FF000000", "second title");
    EXPECT_FALSE(file.cell("A2").font.bold);
  }

  // The header row follows the titles: row 2 after one title, row 3 after two.
  const int headerRow = static_cast<int>(c.titles.size()) + 1;
  for (int column = 1; column <= c.columns; ++column) {
    const std::string where = "header " + Reference(column, headerRow);
    const XlsxCell& cell = file.cell(Reference(column, headerRow));
    EXPECT_EQ(cell.text, c.headers[column - 1]) << where;
    ExpectStyled(cell, c.headerSize, c.headerShadow, "FF000000", where);
    EXPECT_TRUE(cell.font.bold) << where;
    ExpectEdges(cell, "thin", "thin", "thin", "thin", where);
  }

  const int firstRow = headerRow + 1, lastRow = headerRow + static_cast<int>(c.rows.size());
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 1; column <= c.columns; ++column) {
      const std::string where = "data " + Reference(column, row);
      const XlsxCell& cell = file.cell(Reference(column, row));
      EXPECT_EQ(cell.text, c.rows[row - firstRow][column - 1]) << where;
      EXPECT_EQ(cell.numberFormat, "General") << where;
      // Data cells are thin on the outside of the block and dotted inside. The first data row's
      // top is expected empty, under the header's thin bottom.
      ExpectEdges(cell, column == 1 ? "thin" : "dotted", row == firstRow ? "" : "dotted",
                  row == lastRow ? "thin" : "dotted", column == c.columns ? "thin" : "dotted", where);
    }
  }
  // No row is written past the last data row.
  EXPECT_EQ(file.lastRow(), lastRow);

  const auto& widths = file.columnWidths();
  ASSERT_EQ(widths.size(), static_cast<size_t>(c.columns)) << "every column holds text and is fitted";
  EXPECT_LT(widths.at(1), 10.0) << "the merged title does not widen column A";
  for (int column = 2; column <= c.columns; ++column) {
    // Headers of three or more Chinese characters are wider than "序号".
    if (c.headers[column - 1].size() > 6) {
      EXPECT_GT(widths.at(column), widths.at(1)) << Reference(column, headerRow);
    }
  }
}

TEST_P(Reports, OfAnEmptyListHoldTheHeaderOnly) {
  const ReportCase& c = GetParam();
  // With no rows the header still stands, and every cell below it reads back empty.
  const XlsxWorkbook file = Run(c.writeEmpty);
  const int headerRow = static_cast<int>(c.titles.size()) + 1;
  for (int column = 1; column <= c.columns; ++column) {
    EXPECT_EQ(file.cell(Reference(column, headerRow)).text, c.headers[column - 1]);
  }
  for (const auto& [reference, cell] : file.cells()) {
    // The row number starts at the second character, which holds only for the single-letter
    // columns used here.
    const int row = std::atoi(reference.c_str() + 1);
    if (row > headerRow) {
      EXPECT_EQ(cell.text, "") << reference;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Reports, ::testing::ValuesIn(kReports));

TEST_F(ReportTest, MakesItsDispatchCallsInTheLayoutsOrder) {
  using namespace records_test;
  // A default-constructed row gives the six columns a single data row, A3:F3, and fixes the full
  // list of calls in the order the writer must make them.
  OnWorker([&] { return ExcelReportWriter(Folder()).WriteInspectResults({InspectResultRow{}}); });
  const Calls expected = Join({
      kInit, kAddSheet,
      // Title A1:F1: merged, styled, written.
      kRange, MergeRow(6), Style(Font(20, 15106624, 1, 1)), Cell(1, 1),
      // Header A2:F2: styled; bottom, left, right, top continuous; no inside horizontal on one
      // row; inside vertical; then its texts.
      kRange, Style(Font(16, 0, 1, 1)), Border(9, 1, 2), Border(7, 1, 2), Border(10, 1, 2), Border(8, 1, 2),
      kRowsCounted, kColumnsCounted, Border(11, 1, 2), RowOfCells(1, 6),
      // Data A3:F3: the running number and five texts, then continuous outside, dotted inside.
      kRange, RowOfCells(1, 6), kRange, Border(9, 1, 2), Border(7, 1, 2), Border(10, 1, 2), kRowsCounted,
      kColumnsCounted, Border(11, -4118, 2),
      kFit, kSaveAs, kClose});
  EXPECT_EQ(log->Calls(), expected);
}

TEST_F(ReportTest, AnEmptyListBordersTheRangeFromTheHeaderToTheFirstDataRow) {
  // "A3" to "G2" is the range A2:G3: the data borders fall on the header row too.
  OnWorker([&] { return ExcelReportWriter(Folder()).WriteDeviceRecords({}); });
  XlsxWorkbook file;
  ASSERT_TRUE(file.Read(folder.file(u8"20240105093015_设备记录.xls"))) << file.error();
  // The data borders over A2:G3 make the inside lines dotted, so header cells lose their thin
  // bottom and inner sides. The empty row 3 is closed with thin bottoms.
  ExpectEdges(file.cell("A2"), "thin", "thin", "dotted", "dotted", "A2");
  ExpectEdges(file.cell("G2"), "dotted", "thin", "dotted", "thin", "G2");
  ExpectEdges(file.cell("A3"), "thin", "dotted", "thin", "dotted", "A3");
  // Row 3 counts as written even though it holds no text.
  EXPECT_EQ(file.lastRow(), 3);
}

// The title is cut at its first underscore, and the separators in what remains become underscores.
// "..\\..\\三号楼/巡查_x" keeps "..\\..\\三号楼/巡查" and names ".._.._三号楼_巡查.xls" inside the folder. A
// title with no underscore is kept whole.
TEST_F(ReportTest, APlanRunTitleNamesItsFileUpToItsFirstUnderscore) {
  struct Case {
    const char* title;
    const char* file;  // UTF-8
  } cases[] = {
      {"一号楼巡查_2024-01-05_08:00", u8"一号楼巡查.xls"},
      {"二号楼巡查", u8"二号楼巡查.xls"},
      {"..\\..\\三号楼/巡查_x", u8".._.._三号楼_巡查.xls"},
  };
  for (const Case& c : cases) {
    const std::string path = OnWorker([&] { return ExcelReportWriter(Folder()).WritePlanRunRecords(c.title, {}, ""); });
    EXPECT_EQ(platform::NativePath(path), folder.file(c.file)) << c.file;
    EXPECT_TRUE(boost::filesystem::exists(folder.file(c.file))) << c.file;
  }
  // Three files only, all in the scratch folder.
  EXPECT_EQ(FileCount(), 3u) << "nothing was written outside the folder";
}

TEST_F(ReportTest, APlanRunLogsItsProgressAndPath) {
  // The logger is shared by every test, so only lines past this count can belong to this run.
  const size_t before = TextLog::Lines().size();
  const std::string path =
      OnWorker([&] { return ExcelReportWriter(Folder()).WritePlanRunRecords("一号楼巡查", {PlanRunRow{}}, ""); });
  ASSERT_FALSE(path.empty());
  // The run writes six lines: four progress numbers, the path and one more.
  ASSERT_TRUE(TextLog::WaitForLines(before + 6));
  // Records an earlier test left in the logger's queue may still be written first: the
  // run's own lines are the four before its path and the one after it.
  std::vector<std::string> run;
  // Polls up to 1000 times with 5 ms sleeps, about five seconds in all, until the path shows with
  // four lines before it and one after, all past the earlier count.
  for (int poll = 0; poll < 1000 && run.empty(); ++poll) {
    const std::vector<std::string> lines = TextLog::Lines();
    // Clamped so that a shorter line list never puts the start past its end.
    const auto first = lines.begin() + static_cast<long>(std::min(before, lines.size()));
    const auto at = std::find(first, lines.end(), path);
    if (at != lines.end() && at - first >= 4 && lines.end() - at >= 2) {
      run.assign(at - 4, at + 2);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_EQ(run, (std::vector<std::string>{"2", "3", "4", "5", path, "6"}));
}

TEST_F(ReportTest, AMissingApplicationIsReportedOnceAndWritesNothing) {
  platform::headless::TestDriver driver;
  SpreadsheetApplication::Unregister();
  std::string path = "unset";
  int initCount = -1;
  // The writer runs two threads deep, so this thread stays free to answer the message box.
  std::thread worker([&] { path = OnWorker([&] { return ExcelReportWriter(Folder()).WritePlanList({}); }, &initCount); });
  ASSERT_TRUE(records_test::WaitForMessageBox(driver));
  const auto boxes = driver.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"EXCEL初始化时出错!");
  ASSERT_TRUE(driver.AnswerMessageBox(IDOK));
  worker.join();
  // The failed start returns an empty path, leaves COM at 0 on the worker, shows no second box and
  // writes no file.
  EXPECT_EQ(path, "");
  EXPECT_EQ(initCount, 0);
  EXPECT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(driver.MessageBoxes().empty()) << "one message box only";
  EXPECT_EQ(FileCount(), 0u);
}

// In each case, calls with one dispatch id fail with one result. Whatever fails, the report
// returns an empty path, ends COM on the worker, quits once, and logs one line naming the method
// and error code. The line carries the message text only when the failure had one.
TEST_F(ReportTest, AnAutomationErrorOnTheWorkerGivesAnEmptyPathAndALogLine) {
  struct Case {
    const char* what;
    DISPID id;
    HRESULT failure;
    int skip;
    std::string line;
    size_t filesLeft;
  } cases[] = {
      {"the workbooks refused at start", 0x23c, DISP_E_EXCEPTION, 0,
       "[ExcelReportWriter::WriteDeviceRecords]出错，错误码为：0x800A03EC，错误信息为：injected failure", 0},
      {"borders rejected", 0x1b3, DISP_E_EXCEPTION, 0,
       "[ExcelReportWriter::WriteDeviceRecords]出错，错误码为：0x800A03EC，错误信息为：injected failure", 0},
      {"fitting fails as a call", 0xed, DISP_E_MEMBERNOTFOUND, 0,
       "[ExcelReportWriter::WriteDeviceRecords]出错，错误码为：0x80020003", 0},
      {"the save rejected", 0x11c, DISP_E_EXCEPTION, 0,
       "[ExcelReportWriter::WriteDeviceRecords]出错，错误码为：0x800A03EC，错误信息为：injected failure", 0},
      {"the workbook's close rejected after the save", 0x115, DISP_E_EXCEPTION, 0,
       "[ExcelReportWriter::WriteDeviceRecords]出错，错误码为：0x800A03EC，错误信息为：injected failure", 1},
  };
  for (const Case& c : cases) {
    // Cleared so that the quit count covers this case only.
    log->Clear();
    log->FailFrom(c.id, c.failure, c.skip);
    const size_t before = TextLog::Lines().size();
    int initCount = -1;
    const std::string path = OnWorker(
        [&] {
          return ExcelReportWriter(Folder()).WriteDeviceRecords({Record(2, "巡更器1", "张三", "东门", "一号楼", "240105093015")});
        },
        &initCount);
    EXPECT_EQ(path, "") << c.what;
    EXPECT_EQ(initCount, 0) << c.what;
    EXPECT_EQ(log->CountOf("0x12e call"), 1u) << c.what << ": the application is told to quit";
    ASSERT_TRUE(TextLog::WaitForLines(before + 1)) << c.what;
    EXPECT_EQ(TextLog::Lines().back(), c.line) << c.what;
    // Only a failure after the save leaves a file behind.
    EXPECT_EQ(FileCount(), c.filesLeft) << c.what;
    // The folder is emptied so that the next case's FileCount sees only its own files.
    boost::filesystem::remove_all(folder.path());
    boost::filesystem::create_directory(folder.path());
  }
  // Clears the injected failure so that later tests in the process run without it.
  log->FailFrom(DISPID_UNKNOWN, S_OK);
}


// A school's worth of device records, past the 65,536 rows of the old file format and
// far past any buffer the sheet fills at once, read back cell for cell at its edges:
// the first and last rows, the rows around row 65,536 and the block's corners.
TEST(BigExport, ReadsBackCellForCellAtItsEdges) {
  constexpr int kRecords = 70000;
  // 70,000 records fill rows 3 to 70002, which passes row 65,536.
  constexpr int kFirstRow = 3, kLastRow = kFirstRow + kRecords - 1;
  PinnedClock clock;
  ScratchFolder folder;
  // Registered here without a fixture, so no call log takes part.
  ASSERT_TRUE(SpreadsheetApplication::Register());
  std::list<DeviceRecordInfo> records;
  // Every third record is type 4 and the rest type 2. Readers cycle through 100 names, and only
  // the last record gets its own time, so the last row can be told apart.
  for (int i = 1; i <= kRecords; ++i) {
    const std::string n = std::to_string(i);
    records.push_back(Record(i % 3 == 0 ? 4 : 2, ("巡更器" + std::to_string(i % 100)).c_str(), ("人员" + n).c_str(),
                             ("东门" + n).c_str(), "一号楼", i == kRecords ? "241231235959" : "240105093015"));
  }
  const std::string path = OnWorker([&] {
    return ExcelReportWriter(platform::codepage::Utf8ToGbk(folder.path())).WriteDeviceRecords(records);
  });
  // Unregistered before the file is read, once the writer has finished.
  SpreadsheetApplication::Unregister();
  ASSERT_FALSE(path.empty());
  // The file the writer names: a slow machine's export ends seconds after the pinned
  // time, and the name carries the time it was saved.
  XlsxWorkbook file;
  // The writer returns a GBK path, which is converted to UTF-8 for the reader.
  ASSERT_TRUE(file.Read(platform::codepage::GbkToUtf8(path))) << file.error();
  EXPECT_EQ(file.lastRow(), kLastRow);

  // Row 65536 holds record 65534: not a multiple of 3, so it has type 2's word, and reader 巡更器34.
  for (int row : {kFirstRow, kFirstRow + 1, 65535, 65536, 65537, kLastRow - 1, kLastRow}) {
    const int i = row - kFirstRow + 1;
    const std::string n = std::to_string(i);
    const Row expected = {n,
                          u8"巡更器" + std::to_string(i % 100),
                          u8"人员" + n,
                          u8"东门" + n,
                          u8"一号楼",
                          i % 3 == 0 ? u8"手动报警" : u8"位置打卡",
                          i == kRecords ? "2024-12-31 23:59:59" : "2024-01-05 09:30:15"};
    for (int column = 1; column <= 7; ++column) {
      const std::string where = Reference(column, row);
      const XlsxCell& cell = file.cell(where);
      EXPECT_EQ(cell.text, expected[column - 1]) << where;
      ExpectEdges(cell, column == 1 ? "thin" : "dotted", row == kFirstRow ? "" : "dotted",
                  row == kLastRow ? "thin" : "dotted", column == 7 ? "thin" : "dotted", where);
    }
  }
  // No text lies past the last record.
  EXPECT_EQ(file.cell(Reference(7, kLastRow + 1)).text, "") << "nothing past the last record";
}

}  // namespace
