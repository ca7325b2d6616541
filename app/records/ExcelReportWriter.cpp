/*
 * Fills one ExcelReport for each kind of list and hands it to Write, which starts the application,
 * lets Build lay out and save the sheet, and turns any automation error into a log line and an
 * empty path. Build works from the top down: each title row is merged and styled, then the header
 * row is styled, bordered and filled. The data range is then filled row by row through the
 * report's forEachRow callback and bordered, the columns are fitted, and the file is saved in the
 * writer's folder. The row callbacks borrow the caller's lists, which live until Write returns.
 */
#include "app/records/ExcelReportWriter.h"

#include <algorithm>
#include <cwchar>

#include "CommonTools/classlib/COleDispatchException.h"
#include "CommonTools/classlib/COleException.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/files/Files.h"
#include "CommonTools/log/Log.h"
#include "app/records/ExcelApp.h"
#include "app/records/FileNames.h"
#include "app/records/DeviceRecordColumns.h"
#include "app/records/InspectResultColumns.h"
#include "app/records/PlanRunColumns.h"
#include "platform/base/text/CodePageInto.h"
#include "platform/spreadsheet/DispatchIds.h"
#include "platform/spreadsheet/SheetConstants.h"

namespace {

constexpr int kLogLevel = 3;

constexpr LONG kTitleColour = 15106624;  // red 64, green 130, blue 230

namespace dispid = platform::spreadsheet::dispid;
namespace sheet = platform::spreadsheet;

const char* const kPlanTypeNames[] = {"校园安防", "校园设备", "消防", "食堂", "宿舍检查", "清洁卫生", "日常教学"};
// The table is indexed by position in the plan's week text, Monday first; every name but Sunday's
// carries its own separating comma.
const char* const kWeekdays[] = {"周一,", "周二,", "周三,", "周四,", "周五,", "周六,", "周日"};

// For ('F', 7) this gives "F7"; only one-letter columns can be named.
CStringW CellName(wchar_t column, int row) { return CStringW(column) + CommonTools::int_to_cstring(row); }

ExcelFont TitleFont() {
  ExcelFont font;
  font.size = 20;
  font.colour = kTitleColour;
  font.bold = 1;
  font.shadow = 1;
  return font;
}

ExcelFont HeaderFont() {
  // The header font is the title font at size 16 in colour 0, so it keeps the title's bold and
  // shadow.
  ExcelFont font = TitleFont();
  font.size = 16;
  font.colour = 0;
  return font;
}

ExcelFont PlanRunFont(SHORT size, SHORT bold, SHORT shadow) {
  ExcelFont font;
  font.size = size;
  font.bold = bold;
  font.shadow = shadow;
  return font;
}

// Centred at the top, as text, in the font.
void ApplyStyle(ExcelApp& app, const ExcelFont& font) {
  // MAKELONG puts horizontal centring in the low half and top alignment in the high half, the
  // layout SetAlignment unpacks. The "@" number format keeps every cell as text, so a date or a
  // figure is not reformatted.
  app.SetAlignment(MAKELONG(static_cast<short>(sheet::kAlignCenter), static_cast<short>(sheet::kAlignTop)));
  app.SetNumberFormat(L"@");
  app.SetFont(font);
}

void FitColumns(ExcelApp& app) {
  LPDISPATCH cells = nullptr;
  // The whole sheet's columns are fitted, not the current range's, so it does not matter which
  // range was made current last.
  app.Worksheet().GetProperty(dispid::kCells, VT_DISPATCH, &cells);
  COleDispatchDriver allCells(cells);
  LPDISPATCH columns = nullptr;
  allCells.GetProperty(dispid::kEntireColumn, VT_DISPATCH, &columns);
  COleDispatchDriver allColumns(columns);
  VARIANT ignored;
  VariantInit(&ignored);
  allColumns.InvokeHelper(dispid::kAutoFit, DISPATCH_METHOD, VT_VARIANT, &ignored,
                          reinterpret_cast<const BYTE*>(VTS_NONE));
  VariantClear(&ignored);
}

void Progress(const ExcelReport& report, const char* line) {
  if (report.logsProgress) g_log.Write(kLogLevel, "%s", line);
}

// Whole percent passed; a day without records counts as none passed rather than
// dividing by zero.
int PassRate(const PlanDayTally& tally) {
  const int total = tally.iPassed + tally.iMissed;
  // For 7 passed and 3 missed this gives 70; the division truncates, so 2 of 3 gives 66.
  return total > 0 ? tally.iPassed * 100 / total : 0;
}

std::string Frequency(const std::string& week) {
  std::string text;
  // Only the first seven characters count, and a shorter text covers only the days it has;
  // "1010000" gives "周一,周三,".
  const size_t days = std::min<size_t>(week.size(), 7);
  for (size_t day = 0; day < days; ++day) {
    if (week[day] == '1') text += kWeekdays[day];
  }
  return text;
}

std::string PlanTypeName(int type) { return type >= 0 && type < 7 ? kPlanTypeNames[type] : ""; }

template <typename Item, typename Text>
std::string Joined(const std::list<Item>& items, Text text) {
  std::string joined;
  for (const Item& item : items) {
    // The separator goes only between items, so one item gives its text alone and an empty list
    // gives an empty string.
    if (!joined.empty()) joined += "、";
    joined += text(item);
  }
  return joined;
}

// The part of a plan-run title that names its file: up to the first "_", with the
// characters a file name cannot hold replaced, so a title never reaches another folder.
CStringW PlanRunFileName(const std::string& title) {
  std::wstring name = CommonTools::string_to_cstring(title).GetString();
  // When the title has no "_", find gives npos and substr keeps the whole title.
  name = name.substr(0, name.find(L'_'));
  return CommonTools::string_to_cstring(PlanFileName(CommonTools::cstring_to_string(CStringW(name.c_str())))) + L".xls";
}

// The column of the last header: every row, title and border spans the headers.
wchar_t LastColumn(const ExcelReport& report) {
  if (report.headers.empty()) return L'A';
  // For six headers, 'A' + 5 gives 'F'.
  return static_cast<wchar_t>(L'A' + report.headers.size() - 1);
}

std::vector<CStringW> Headers(std::initializer_list<const wchar_t*> texts) {
  return std::vector<CStringW>(texts.begin(), texts.end());
}

// One wide text, and one buffer it is made in, serve every cell.
void WriteRows(ExcelApp& app, const ExcelReport& report) {
  int row = 0;
  std::wstring wide;
  CStringW cell;
  report.forEachRow([&](const std::vector<std::string>& texts) {
    ++row;
    wchar_t number[16];
    // The running number counts the rows handed over so far, so it starts at 1 whatever the
    // report's firstDataRow is.
    std::swprintf(number, sizeof number / sizeof number[0], L"%d", row);
    cell = number;
    // SetCell is relative to the data range Build made current, so row 1 here is the sheet's
    // firstDataRow.
    app.SetCell(row, 1, cell);
    for (size_t c = 0; c < texts.size(); ++c) {
      const int column = static_cast<int>(c) + 2;
      platform::codepage::GbkToWideInto(texts[c], &wide);
      // Emptying the text would give its buffer up.
      if (wide.empty()) {
        app.SetCell(row, column, CStringW());
        continue;
      }
      cell = wide.c_str();
      app.SetCell(row, column, cell);
    }
  });
}

}  // namespace

ExcelReportWriter::ExcelReportWriter(const std::string& folder) : m_folder(folder) {
  // The timestamp is taken once per writer as fourteen digits, year to second. It prefixes every
  // file name this writer makes except the plan-run report, which is named from its title.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_timestamp.Format(L"%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                     now.wSecond);
}

std::string ExcelReportWriter::WriteDeviceRecords(const std::list<DeviceRecordInfo>& records) {
  ExcelReport report;
  report.operation = "ExcelReportWriter::WriteDeviceRecords";
  report.sheetName = L"巡更系统统计表";
  report.titles = {{L"校园安防巡更计划统计", TitleFont()}};
  report.headerFont = HeaderFont();
  const ListColumns<DeviceRecordInfo>& columns = DeviceRecordColumns::Table();
  for (const std::wstring& header : columns.ExportHeaders()) report.headers.emplace_back(header.c_str());
  report.rowCount = records.size();
  // The lambda borrows records and columns by reference and runs only inside the Write call below,
  // while both still exist. One texts vector is reused for every row.
  report.forEachRow = [&records, &columns](const ExcelReport::RowSink& sink) {
    std::vector<std::string> texts;
    for (const DeviceRecordInfo& record : records) {
      columns.ExportTexts(record, &texts);
      sink(texts);
    }
  };
  report.fileName = m_timestamp + L"_设备记录.xls";
  return Write(report);
}

std::string ExcelReportWriter::WriteInspectResults(std::list<InspectResultRow> rows) {
  ExcelReport report;
  report.operation = "ExcelReportWriter::WriteInspectResults";
  report.sheetName = L"巡更系统统计表";
  report.titles = {{L"校园安防巡更计划统计", TitleFont()}};
  report.headerFont = HeaderFont();
  const ListColumns<InspectResultRow>& columns = InspectResultColumns::Table();
  for (const std::wstring& header : columns.ExportHeaders()) report.headers.emplace_back(header.c_str());
  report.rowCount = rows.size();
  report.forEachRow = [&rows, &columns](const ExcelReport::RowSink& sink) {
    std::vector<std::string> texts;
    for (const InspectResultRow& row : rows) {
      columns.ExportTexts(row, &texts);
      sink(texts);
    }
  };
  report.fileName = m_timestamp + L"_巡查结果.xls";
  return Write(report);
}

std::string ExcelReportWriter::WriteInspectRecords(std::list<std::map<std::string, PlanDayTally>> plans) {
  ExcelReport report;
  report.operation = "ExcelReportWriter::WriteInspectRecords";
  report.sheetName = L"巡更系统统计表";
  report.titles = {{L"校园巡更计划统计", TitleFont()}};
  report.headerFont = HeaderFont();
  report.headers = Headers({L"序号", L"计划名称", L"日期", L"巡更人员", L"合格率", L"漏检率"});
  // There is one row per date of each plan, so the count is the sum of the map sizes; rows come
  // plan by plan and, within a plan, in the map's key order.
  for (const auto& plan : plans) report.rowCount += plan.size();
  report.forEachRow = [&plans](const ExcelReport::RowSink& sink) {
    for (const auto& plan : plans) {
      for (const auto& [date, tally] : plan) {
        const int pass = PassRate(tally);
        // The missed rate is what the pass rate leaves, so the two always add up to 100, even
        // after truncation lowered the pass rate.
        sink({tally.strPlanName, tally.strDate, tally.strPeople, std::to_string(pass) + "%",
              std::to_string(100 - pass) + "%"});
      }
    }
  };
  report.fileName = m_timestamp + L"_巡查记录.xls";
  return Write(report);
}

std::string ExcelReportWriter::WritePlanRunRecords(std::string title1, std::list<PlanRunRow> rows,
                                                   std::string title2) {
  ExcelReport report;
  report.operation = "ExcelReportWriter::WritePlanRunRecords";
  report.sheetName = L"巡查记录";
  // Two title rows put the header in row 3 and the data from row 4.
  report.firstDataRow = 4;
  report.titles = {{CommonTools::string_to_cstring(title1), PlanRunFont(16, 1, 1)}, {CommonTools::string_to_cstring(title2), PlanRunFont(10, 0, 0)}};
  report.headerFont = PlanRunFont(16, 1, 0);
  const ListColumns<PlanRunRow>& columns = PlanRunColumns::Table();
  for (const std::wstring& header : columns.ExportHeaders()) report.headers.emplace_back(header.c_str());
  report.rowCount = rows.size();
  report.forEachRow = [&rows, &columns](const ExcelReport::RowSink& sink) {
    std::vector<std::string> texts;
    for (const PlanRunRow& row : rows) {
      columns.ExportTexts(row, &texts);
      sink(texts);
    }
  };
  report.fileName = PlanRunFileName(title1);
  report.logsProgress = true;
  return Write(report);
}

std::string ExcelReportWriter::WritePlanList(std::list<InspectPlanInfo> plans) {
  ExcelReport report;
  report.operation = "ExcelReportWriter::WritePlanList";
  report.sheetName = L"巡更计划统计表";
  report.titles = {{L"巡更计划统计表", TitleFont()}};
  report.headerFont = HeaderFont();
  report.headers = Headers(
      {L"序号", L"计划名称", L"计划类型", L"线路", L"巡更人员", L"开始日期", L"结束日期", L"频次", L"时间段"});
  report.rowCount = plans.size();
  report.forEachRow = [&plans](const ExcelReport::RowSink& sink) {
    for (const InspectPlanInfo& plan : plans) {
      const std::string people = Joined(plan.listPeople, [](const PlanPeopleInfo& p) { return p.strName; });
      const std::string slots =
          Joined(plan.listTime, [](const PlanTimeSpan& span) { return span.strStart + "-" + span.strEnd; });
      sink({plan.strName, PlanTypeName(plan.iType), plan.strRouteName, people, plan.strStartDate, plan.strEndDate,
            Frequency(plan.strWeek), slots});
    }
  };
  report.fileName = m_timestamp + L"_巡查计划.xls";
  return Write(report);
}

std::string ExcelReportWriter::Write(const ExcelReport& report) {
  ExcelApp app;
  try {
    // Nothing can be written without the application; its message box has been shown.
    if (!app.Init()) return std::string();
    // Build saves and closes by itself, so on success Close has already run and the destructor's
    // Close does nothing.
    return CommonTools::cstring_to_string(Build(app, report));
  } catch (const COleDispatchException& e) {
    g_log.Write(kLogLevel, "[%s]出错，错误码为：0x%08X，错误信息为：%s\n", report.operation,
                static_cast<unsigned>(e.m_scError), CommonTools::cstring_to_string(e.m_strDescription).c_str());
  } catch (const COleException& e) {
    g_log.Write(kLogLevel, "[%s]出错，错误码为：0x%08X\n", report.operation, static_cast<unsigned>(e.m_sc));
  }
  // This is reached only after a caught error, and Close still quits the application and ends COM.
  // An exception of any other type passes through, and the destructor then closes.
  try {
    app.Close();
  } catch (...) {
    // The first error is logged; closing has quit and released whatever it could.
  }
  return std::string();
}

CStringW ExcelReportWriter::Build(ExcelApp& app, const ExcelReport& report) {
  const wchar_t last = LastColumn(report);
  app.AddSheet(report.sheetName);
  for (size_t i = 0; i < report.titles.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    app.SetRange(CellName(L'A', row), CellName(last, row));
    // Each title is merged across all header columns; SetCell(1, 1) then writes into the merged
    // range's top-left cell, which is sheet row i + 1.
    app.Merge();
    ApplyStyle(app, report.titles[i].font);
    app.SetCell(1, 1, report.titles[i].text);
  }

  // With firstDataRow 3 the header is row 3 - 1 = 2, under one title; with 4 it is row 3, under
  // two.
  const int headerRow = report.firstDataRow - 1;
  app.SetRange(CellName(L'A', headerRow), CellName(last, headerRow));
  ApplyStyle(app, report.headerFont);
  for (short index : {sheet::kEdgeBottom, sheet::kEdgeLeft, sheet::kEdgeRight, sheet::kEdgeTop, sheet::kInsideHorizontal, sheet::kInsideVertical}) {
    app.SetBorder(index, sheet::kLineContinuous, sheet::kWeightThin, 0);
  }
  Progress(report, "2\n");
  // Header texts are written relative to the header range, one per column from A.
  for (size_t i = 0; i < report.headers.size(); ++i) app.SetCell(1, static_cast<int>(i) + 1, report.headers[i]);
  Progress(report, "3\n");

  // An empty list gives the range from the first data row up to the header row.
  const int lastRow = static_cast<int>(report.rowCount) + report.firstDataRow - 1;
  const CStringW first = CellName(L'A', report.firstDataRow), bottomRight = CellName(last, lastRow);
  app.SetRange(first, bottomRight);
  WriteRows(app, report);
  Progress(report, "4\n");

  app.SetRange(first, bottomRight);
  for (short index : {sheet::kEdgeBottom, sheet::kEdgeLeft, sheet::kEdgeRight}) app.SetBorder(index, sheet::kLineContinuous, sheet::kWeightThin, 0);
  // Outer edges are continuous and inner lines dotted, which sets the data apart from the header
  // with its continuous lines.
  for (short index : {sheet::kInsideHorizontal, sheet::kInsideVertical}) app.SetBorder(index, sheet::kLineDot, sheet::kWeightThin, 0);
  FitColumns(app);
  Progress(report, "5\n");

  // The folder arrives as GBK text and is joined with the file name as wide text.
  const CStringW path = CommonTools::join_path(CommonTools::string_to_cstring(m_folder).GetString(), report.fileName.GetString()).c_str();
  if (report.logsProgress) g_log.Write(kLogLevel, "%s\n", CommonTools::cstring_to_string(path).c_str());
  app.SaveAs(path);
  Progress(report, "6\n");
  // Closing here lets a failure to close reach Write's handlers, so the result is empty rather
  // than a path.
  app.Close();
  return path;
}
