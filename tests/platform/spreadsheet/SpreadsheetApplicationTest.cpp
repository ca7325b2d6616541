// Our spreadsheet application, driven through IDispatch as the reports drive it and read
// back from the file it saves.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/text/CodePage.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "tests/platform/spreadsheet/AutomationClient.h"
#include "testing/files/ScratchFolder.h"
#include "testing/xlsx/XlsxWorkbook.h"

namespace {

using platform::spreadsheet::SpreadsheetApplication;
using spreadsheet_test::AutomationClient;
using spreadsheet_test::I2;
using spreadsheet_test::I4;
using spreadsheet_test::Omitted;
using spreadsheet_test::Text;
using test_support::ScratchFolder;
using test_support::XlsxWorkbook;

// Drives the spreadsheet application through IDispatch with AutomationClient, naming members by
// the DISPIDs below, then reads the saved file back with XlsxWorkbook. The fixture registers the
// application and initialises COM. It then builds the chain: application, Workbooks, one added
// workbook, its Worksheets, and one added sheet. TearDown releases them in reverse order before
// COM and the registration go. A parameterised table checks the HRESULT each member gives for a
// call kind and argument VARTYPE. The other tests check range normalisation, refused inside
// borders, merges, truncation, fitted widths, and how saving replaces a file.
enum : DISPID {
  kWorkbooks = 0x23c,
  kQuit = 0x12e,
  kAdd = 0xb5,
  kClose = 0x115,
  kWorksheets = 0x1ee,
  kSaveAs = 0x11c,
  kName = 0x6e,
  kCells = 0xee,
  kRange = 0xc5,
  kItem = 0xaa,
  kEntireRow = 0xf7,
  kEntireColumn = 0xf6,
  kCount = 0x76,
  kFont = 0x92,
  kShadow = 0x67,
  kSize = 0x68,
  kUnderline = 0x6a,
  kBold = 0x60,
  kColor = 0x63,
  kHorizontalAlignment = 0x88,
  kVerticalAlignment = 0x89,
  kMergeCells = 0xd0,
  kBorders = 0x1b3,
  kLineStyle = 0x77,
  kWeight = 0x78,
  kNumberFormat = 0xc1,
  kAutoFit = 0xed,
};

// Paths and expected texts are UTF-8, while IDispatch texts are wide.
std::wstring Wide(const std::string& utf8) { return platform::codepage::Utf8ToWide(utf8); }

// One application with one workbook and one sheet, as a report starts.
class SpreadsheetTest : public ::testing::Test {
 public:
  // Registration precedes creation of the application. Each ASSERT stops the test before a member
  // is called on an empty client.
  void SetUp() override {
    ASSERT_TRUE(SpreadsheetApplication::Register());
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    application = AutomationClient::CreateApplication();
    ASSERT_TRUE(application);
    workbooks = application.Get(kWorkbooks);
    VARIANT result;
    VariantInit(&result);
    // Workbooks.Add with its one argument omitted. The VARIANT is not cleared; its object pointer
    // goes straight into the workbook client.
    ASSERT_EQ(workbooks.Invoke(kAdd, DISPATCH_METHOD, {Omitted()}, &result), S_OK);
    workbook = AutomationClient(result.pdispVal);
    worksheets = workbook.Get(kWorksheets);
    VariantInit(&result);
    // Worksheets.Add takes four arguments, all omitted here. Giving the second as text is refused,
    // as the table shows.
    ASSERT_EQ(worksheets.Invoke(kAdd, DISPATCH_METHOD, {Omitted(), Omitted(), Omitted(), Omitted()}, &result), S_OK);
    sheet = AutomationClient(result.pdispVal);
    ASSERT_TRUE(sheet);
  }
  void TearDown() override {
    // Clients are emptied newest first, and all of them before CoUninitialize, since COM objects
    // must not be released after the apartment is torn down.
    sheet = AutomationClient();
    worksheets = AutomationClient();
    workbook = AutomationClient();
    workbooks = AutomationClient();
    application = AutomationClient();
    CoUninitialize();
    SpreadsheetApplication::Unregister();
  }

  // cell2 may be empty when cell1 already holds a whole range such as A2:G3.
  AutomationClient Range(const std::wstring& cell1, const std::wstring& cell2) {
    return sheet.Get(kRange, {Text(cell1), Text(cell2)});
  }
  // Gets Borders, then Item by a 32-bit index, then puts LineStyle, colour 0 and weight 2 as
  // 16-bit. Only the LineStyle rejection is kept, since refused indices fail there. A border that
  // cannot be got, or a failed colour, gives E_FAIL.
  HRESULT Border(AutomationClient& range, LONG index, SHORT lineStyle) {
    AutomationClient border = range.Get(kBorders).Get(kItem, {I4(index)});
    if (!border) return E_FAIL;
    const HRESULT hr = border.Put(kLineStyle, I2(lineStyle));
    lastRejection = border.rejection();
    if (FAILED(hr)) return hr;
    if (FAILED(border.Put(kColor, I4(0)))) return E_FAIL;
    return border.Put(kWeight, I2(2));
  }
  HRESULT SaveAs(const std::string& path) {
    // Eleven arguments: the path, five omitted, a 32-bit 0 in seventh place, and four more
    // omitted.
    std::vector<VARIANT> arguments = {Text(Wide(path)), Omitted(), Omitted(), Omitted(), Omitted(), Omitted(), I4(0)};
    for (int i = 0; i < 4; ++i) arguments.push_back(Omitted());
    const HRESULT hr = workbook.Call(kSaveAs, arguments);
    lastRejection = workbook.rejection();
    return hr;
  }
  XlsxWorkbook Saved(const std::string& name) {
    XlsxWorkbook file;
    // EXPECT rather than ASSERT, so a failed save still goes on to report the read error. The wide
    // rejection is narrowed character by character for the message only.
    EXPECT_EQ(SaveAs(folder.file(name)), S_OK) << std::string(lastRejection.begin(), lastRejection.end());
    EXPECT_TRUE(file.Read(folder.file(name))) << file.error();
    return file;
  }

  ScratchFolder folder;
  // Filled in SetUp in this order; each later client comes from the one before it.
  AutomationClient application, workbooks, workbook, worksheets, sheet;
  // Set by Border and SaveAs from the client that made the call.
  std::wstring lastRejection;
};

struct MemberCase {
  const char* what;
  std::function<HRESULT(SpreadsheetTest&)> call;
  HRESULT expected;
};

class Members : public SpreadsheetTest, public ::testing::WithParamInterface<MemberCase> {};

// Lets gtest print a case by its description instead of its bytes.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.what; }

TEST_P(Members, AnswerTheirKindsAndValueTypesOnly) {
  const MemberCase& c = GetParam();
  EXPECT_EQ(c.call(*this), c.expected);
}

// A fresh A1:B2 range for each case, so cases share no objects.
AutomationClient A1(SpreadsheetTest& t) { return t.sheet.Get(kRange, {Text(L"A1"), Text(L"B2")}); }

// Both the call kind and each argument's VARTYPE are checked. Item reads are refused while Item
// writes are accepted. Indices and colours must be 32-bit; sizes, flags and line styles 16-bit;
// names and cell values text. A well-typed value the member lacks gives DISP_E_EXCEPTION, not a
// type mismatch.
INSTANTIATE_TEST_SUITE_P(
    Table, Members,
    ::testing::Values(
        MemberCase{"an unknown id", [](SpreadsheetTest& t) { return t.sheet.Call(0x999); }, DISP_E_MEMBERNOTFOUND},
        MemberCase{"a property read as a call",
                   [](SpreadsheetTest& t) { return t.application.Call(kWorkbooks); }, DISP_E_MEMBERNOTFOUND},
        MemberCase{"a property write read", [](SpreadsheetTest& t) { return A1(t).Get(kItem, {I4(1), I4(1)}) ? S_OK : E_FAIL; },
                   E_FAIL},
        MemberCase{"sheet name as text", [](SpreadsheetTest& t) { return t.sheet.Put(kName, Text(L"巡查记录")); }, S_OK},
        MemberCase{"sheet name as a number", [](SpreadsheetTest& t) { return t.sheet.Put(kName, I4(1)); },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"range without cells",
                   [](SpreadsheetTest& t) { return t.sheet.Invoke(kRange, DISPATCH_PROPERTYGET, {}); },
                   DISP_E_BADPARAMCOUNT},
        MemberCase{"range with a number",
                   [](SpreadsheetTest& t) {
                     // A number where a cell text belongs is a type mismatch, not a lookup of the
                     // first cell.
                     return t.sheet.Invoke(kRange, DISPATCH_PROPERTYGET, {I4(1), Text(L"B2")});
                   },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"range with its first cell omitted",
                   [](SpreadsheetTest& t) {
                     // An omitted first cell is reported as a missing parameter rather than a
                     // wrong type.
                     return t.sheet.Invoke(kRange, DISPATCH_PROPERTYGET, {Omitted(), Text(L"B2")});
                   },
                   DISP_E_PARAMNOTFOUND},
        MemberCase{"item with 32-bit indices and text",
                   [](SpreadsheetTest& t) { return A1(t).Put(kItem, Text(L"1"), {I4(1), I4(1)}); }, S_OK},
        MemberCase{"item with a 16-bit row", [](SpreadsheetTest& t) { return A1(t).Put(kItem, Text(L"1"), {I2(1), I4(1)}); },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"item with a number as value",
                   [](SpreadsheetTest& t) { return A1(t).Put(kItem, I4(1), {I4(1), I4(1)}); }, DISP_E_TYPEMISMATCH},
        MemberCase{"font size 16-bit", [](SpreadsheetTest& t) { return A1(t).Get(kFont).Put(kSize, I2(16)); }, S_OK},
        MemberCase{"font size 32-bit", [](SpreadsheetTest& t) { return A1(t).Get(kFont).Put(kSize, I4(16)); },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"font colour 32-bit", [](SpreadsheetTest& t) { return A1(t).Get(kFont).Put(kColor, I4(15106624)); },
                   S_OK},
        MemberCase{"font colour 16-bit", [](SpreadsheetTest& t) { return A1(t).Get(kFont).Put(kColor, I2(0)); },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"no underline", [](SpreadsheetTest& t) { return A1(t).Get(kFont).Put(kUnderline, I2(-4142)); }, S_OK},
        MemberCase{"centred", [](SpreadsheetTest& t) { return A1(t).Put(kHorizontalAlignment, I2(-4108)); }, S_OK},
        MemberCase{"top", [](SpreadsheetTest& t) { return A1(t).Put(kVerticalAlignment, I2(-4160)); }, S_OK},
        MemberCase{"an alignment the application does not have",
                   [](SpreadsheetTest& t) { return A1(t).Put(kHorizontalAlignment, I2(3)); }, DISP_E_EXCEPTION},
        MemberCase{"merge with a 16-bit flag", [](SpreadsheetTest& t) { return A1(t).Put(kMergeCells, I2(1)); }, S_OK},
        MemberCase{"text format", [](SpreadsheetTest& t) { return A1(t).Put(kNumberFormat, Text(L"@")); }, S_OK},
        MemberCase{"border by a 32-bit index",
                   [](SpreadsheetTest& t) { return A1(t).Get(kBorders).Get(kItem, {I4(9)}) ? S_OK : E_FAIL; }, S_OK},
        MemberCase{"border by a 16-bit index",
                   [](SpreadsheetTest& t) {
                     // Invoke instead of Get, so the HRESULT is seen; Get would only give an empty
                     // client.
                     return A1(t).Get(kBorders).Invoke(kItem, DISPATCH_PROPERTYGET, {I2(9)});
                   },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"a border index the range does not have",
                   [](SpreadsheetTest& t) {
                     // Index 3 is a well-typed 32-bit value, but no border the range has.
                     return A1(t).Get(kBorders).Invoke(kItem, DISPATCH_PROPERTYGET, {I4(3)});
                   },
                   DISP_E_EXCEPTION},
        MemberCase{"border weight 32-bit",
                   [](SpreadsheetTest& t) { return A1(t).Get(kBorders).Get(kItem, {I4(9)}).Put(kWeight, I4(2)); },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"count written", [](SpreadsheetTest& t) { return A1(t).Put(kCount, I4(1)); }, DISP_E_MEMBERNOTFOUND},
        MemberCase{"fitting a range that is no whole column",
                   [](SpreadsheetTest& t) { return A1(t).Call(kAutoFit); }, DISP_E_EXCEPTION},
        MemberCase{"fitting whole columns",
                   [](SpreadsheetTest& t) { return t.sheet.Get(kCells).Get(kEntireColumn).Call(kAutoFit); }, S_OK},
        MemberCase{"a sheet placed after another",
                   [](SpreadsheetTest& t) {
                     // Text as the second argument, a sheet to place the new one after, is
                     // refused.
                     return t.worksheets.Call(kAdd, {Omitted(), Text(L"Sheet1"), Omitted(), Omitted()});
                   },
                   DISP_E_TYPEMISMATCH},
        MemberCase{"closing the workbook unsaved",
                   [](SpreadsheetTest& t) { return t.workbook.Call(kClose, {I2(0), Text(L""), Omitted()}); }, S_OK},
        MemberCase{"closing every workbook", [](SpreadsheetTest& t) { return t.workbooks.Call(kClose); }, S_OK},
        MemberCase{"quitting", [](SpreadsheetTest& t) { return t.application.Call(kQuit); }, S_OK}));

// Corners are put in order whichever way round they come. Count counts cells, rows or columns
// depending on whether it is asked of the range, its EntireRow or its EntireColumn.
TEST_F(SpreadsheetTest, RangesAreNormalisedAndCountWhatTheyWereReachedAs) {
  struct Case {
    const wchar_t* cell1;
    const wchar_t* cell2;
    LONG cells, rows, columns;
  } cases[] = {
      {L"A3", L"G2", 14, 2, 7},
      {L"G2", L"A3", 14, 2, 7},
      {L"A2:G3", L"", 14, 2, 7},
      {L"$B$5", L"B5", 1, 1, 1},
  };
  for (const Case& c : cases) {
    AutomationClient range = Range(c.cell1, c.cell2);
    ASSERT_TRUE(range) << c.cell1;
    // A3 with G2 spans rows 2 to 3 and columns A to G, so 2 × 7 = 14 cells; $B$5 with B5 is one
    // cell.
    EXPECT_EQ(range.GetNumber(kCount), c.cells) << c.cell1;
    EXPECT_EQ(range.Get(kEntireRow).GetNumber(kCount), c.rows) << c.cell1;
    EXPECT_EQ(range.Get(kEntireColumn).GetNumber(kCount), c.columns) << c.cell1;
  }
  AutomationClient cells = sheet.Get(kCells);
  EXPECT_EQ(cells.Get(kEntireRow).GetNumber(kCount), 1048576);
  EXPECT_EQ(cells.Get(kEntireColumn).GetNumber(kCount), 16384);
  // The whole sheet has 1048576 × 16384 = 2^34 cells, which is past a LONG, so Count is refused
  // and GetNumber gives -1.
  EXPECT_EQ(cells.GetNumber(kCount), -1) << "more cells than a 32-bit count holds";
  EXPECT_EQ(cells.lastResult(), DISP_E_EXCEPTION);
  // A column past XFD, row 0, a row past 1048576, digits before letters, and an empty text each
  // give an empty client.
  for (const wchar_t* bad : {L"XFE1", L"A0", L"A1048577", L"1A", L""}) {
    EXPECT_FALSE(Range(bad, L"A1")) << bad;
  }
}

TEST_F(SpreadsheetTest, InsideLinesOfOneRowOrOneColumnAreRefused) {
  // On one row, index 12 is refused because there is no line between rows. On one column, 11 is
  // refused because there is no line between columns. The edges 7 to 10 and the other inside line
  // are accepted.
  AutomationClient row = Range(L"A1", L"G1");
  AutomationClient column = Range(L"A1", L"A5");
  struct Case {
    AutomationClient* range;
    LONG index;
    HRESULT expected;
  } cases[] = {
      {&row, 12, DISP_E_EXCEPTION}, {&row, 11, S_OK},    {&row, 7, S_OK},    {&row, 8, S_OK},
      {&column, 11, DISP_E_EXCEPTION}, {&column, 12, S_OK}, {&column, 10, S_OK}, {&column, 9, S_OK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Border(*c.range, c.index, 1), c.expected) << c.index;
    if (FAILED(c.expected)) {
      // A refusal carries exactly this description, taken from the DISP_E_EXCEPTION.
      EXPECT_EQ(lastRejection, L"Unable to set the LineStyle property of the Border class");
    }
  }
}

TEST_F(SpreadsheetTest, SavesOneNamedSheetWithItsCellsMergesAndStyles) {
  ASSERT_EQ(sheet.Put(kName, Text(L"巡更系统统计表")), S_OK);
  AutomationClient title = Range(L"A1", L"G1");
  title.Put(kItem, Text(L"校园安防巡更计划统计"), {I4(1), I4(1)});
  // Written into C1 before the merge; the saved file shows only A1's text across the merge.
  title.Put(kItem, Text(L"covered by the merge"), {I4(1), I4(3)});
  ASSERT_EQ(title.Put(kMergeCells, I2(1)), S_OK);
  AutomationClient font = title.Get(kFont);
  font.Put(kName, Text(L"Microsoft Sans Serif"));
  font.Put(kSize, I2(20));
  // 15106624 is 0xE68240. Its bytes from low to high, 40 82 E6, are red, green and blue, which the
  // file writes as FF4082E6.
  font.Put(kColor, I4(15106624));
  font.Put(kBold, I2(1));
  font.Put(kShadow, I2(1));
  font.Put(kUnderline, I2(-4142));
  title.Put(kHorizontalAlignment, I2(-4108));
  title.Put(kVerticalAlignment, I2(-4160));
  title.Put(kNumberFormat, Text(L"@"));

  // Reversed corners; the data block's borders in the reports' order.
  AutomationClient data = Range(L"A3", L"C2");
  // Item is relative to the top-left after the corners are ordered to A2:C3. So (1,1) is A2 and
  // (2,3) is C3, while (3,1) reaches A4, below the range, and is still written.
  data.Put(kItem, Text(L"1"), {I4(1), I4(1)});
  data.Put(kItem, Text(L"巡更点"), {I4(2), I4(3)});
  data.Put(kItem, Text(L"below the range"), {I4(3), I4(1)});
  for (LONG index : {9, 7, 10}) ASSERT_EQ(Border(data, index, 1), S_OK);
  for (LONG index : {12, 11}) ASSERT_EQ(Border(data, index, -4118), S_OK);

  const XlsxWorkbook file = Saved("report.xls");
  EXPECT_EQ(file.sheetNames(), std::vector<std::string>{u8"巡更系统统计表"});
  EXPECT_EQ(file.merges(), std::vector<std::string>{"A1:G1"});
  const auto& a1 = file.cell("A1");
  EXPECT_EQ(a1.text, u8"校园安防巡更计划统计");
  EXPECT_EQ(a1.font.name, "Microsoft Sans Serif");
  EXPECT_EQ(a1.font.size, 20);
  EXPECT_TRUE(a1.font.bold);
  EXPECT_TRUE(a1.font.shadow);
  EXPECT_EQ(a1.font.colour, "FF4082E6");
  EXPECT_EQ(a1.horizontal, "center");
  EXPECT_EQ(a1.vertical, "top");
  EXPECT_EQ(a1.numberFormat, "@");
  EXPECT_EQ(file.cell("C1").text, "") << "a merge shows its top-left text only";
  // C1 lies under the merge, so it takes the title's font even though its own text is hidden.
  EXPECT_EQ(file.cell("C1").font.size, 20);

  EXPECT_EQ(file.cell("A2").text, "1");
  EXPECT_EQ(file.cell("C3").text, u8"巡更点");
  EXPECT_EQ(file.cell("A4").text, "below the range");
  struct Edges {
    const char* cell;
    const char* left;
    const char* top;
    const char* bottom;
    const char* right;
  } edges[] = {
      {"A2", "thin", "", "dotted", "dotted"},     {"B2", "dotted", "", "dotted", "dotted"},
      {"C2", "dotted", "", "dotted", "thin"},     {"A3", "thin", "dotted", "thin", "dotted"},
      {"B3", "dotted", "dotted", "thin", "dotted"}, {"C3", "dotted", "dotted", "thin", "thin"},
  };
  for (const Edges& e : edges) {
    const auto& b = file.cell(e.cell).borders;
    EXPECT_EQ(b.left, e.left) << e.cell;
    EXPECT_EQ(b.top, e.top) << e.cell;
    EXPECT_EQ(b.bottom, e.bottom) << e.cell;
    EXPECT_EQ(b.right, e.right) << e.cell;
  }
  EXPECT_EQ(file.cell("A4").numberFormat, "General") << "a cell outside every styled range keeps the default";
  // The default, the title's style and the six border patterns of the data block's
  // cells, however many cells share each.
  EXPECT_EQ(file.formatCount(), 1u + 1u + 6u);
}

// A merge over several rows, with cells beside it in those rows written after it and
// cells below it written before it: every one of them reaches the file.
TEST_F(SpreadsheetTest, AMergeOverRowsKeepsTheCellsBesideAndBelowIt) {
  AutomationClient cells = sheet.Get(kCells);
  // A5 is written before the merge, and the C cells after it, in rows the merge spans.
  ASSERT_EQ(cells.Put(kItem, Text(L"below"), {I4(5), I4(1)}), S_OK);
  AutomationClient block = Range(L"A1", L"B3");
  block.Put(kItem, Text(L"合并"), {I4(1), I4(1)});
  ASSERT_EQ(block.Put(kMergeCells, I2(1)), S_OK);
  // Set after the merge, the format reaches every cell in it, B3 included.
  block.Put(kNumberFormat, Text(L"@"));
  for (LONG row : {1, 2, 3}) {
    ASSERT_EQ(cells.Put(kItem, Text(L"beside" + std::to_wstring(row)), {I4(row), I4(3)}), S_OK);
  }

  const XlsxWorkbook file = Saved("merged-rows.xls");
  EXPECT_EQ(file.merges(), std::vector<std::string>{"A1:B3"});
  EXPECT_EQ(file.cell("A1").text, u8"合并");
  EXPECT_EQ(file.cell("B3").numberFormat, "@");
  for (const char* beside : {"C1", "C2", "C3"}) {
    // beside[1] is the row digit, so C2 is expected to read beside2.
    EXPECT_EQ(file.cell(beside).text, std::string("beside") + beside[1]) << beside;
  }
  EXPECT_EQ(file.cell("A5").text, "below");
}

// The file format holds at most 32,767 characters in a cell: a longer text, from the
// server, is cut to that with an ellipsis instead of failing the whole save, in a plain
// cell and in a merge alike; a text at the limit is kept whole.
TEST_F(SpreadsheetTest, ATextOverACellsLimitIsCutWithAnEllipsisAndTheSaveSucceeds) {
  // 32767 characters is the limit and is kept whole; 40000 characters are over it.
  const std::wstring atLimit(32767, L'a');
  const std::wstring over(40000, L'名');
  AutomationClient cells = sheet.Get(kCells);
  ASSERT_EQ(cells.Put(kItem, Text(atLimit), {I4(2), I4(1)}), S_OK);
  ASSERT_EQ(cells.Put(kItem, Text(over), {I4(3), I4(1)}), S_OK);
  AutomationClient title = Range(L"A1", L"C1");
  title.Put(kItem, Text(over), {I4(1), I4(1)});
  // The merge holds the same over-long text in A1.
  ASSERT_EQ(title.Put(kMergeCells, I2(1)), S_OK);

  const XlsxWorkbook file = Saved("long.xls");
  std::string cut;
  // 32766 characters plus the ellipsis make the 32767 that the cell holds.
  for (int i = 0; i < 32766; ++i) cut += u8"名";
  cut += u8"…";
  EXPECT_EQ(file.cell("A1").text, cut);
  EXPECT_EQ(file.cell("A2").text, std::string(32767, 'a'));
  EXPECT_EQ(file.cell("A3").text, cut);
}

TEST_F(SpreadsheetTest, FittedColumnsTakeTheirWidestTextOutsideMerges) {
  AutomationClient title = Range(L"A1", L"C1");
  title.Put(kItem, Text(L"一个很长很长很长很长很长很长的合并标题"), {I4(1), I4(1)});
  title.Put(kMergeCells, I2(1));
  AutomationClient header = Range(L"A2", L"D2");
  header.Get(kFont).Put(kSize, I2(16));
  header.Put(kItem, Text(L"序号"), {I4(1), I4(1)});
  header.Put(kItem, Text(L"巡更点巡更点巡更点巡更点"), {I4(1), I4(2)});
  header.Put(kItem, Text(L"不在适配的列里"), {I4(1), I4(4)});
  // Only columns A to C are fitted; D holds text but stays at the default width.
  Range(L"A1", L"C1").Get(kEntireColumn).Call(kAutoFit);

  const XlsxWorkbook file = Saved("widths.xls");
  const auto& widths = file.columnWidths();
  // columnWidths holds only the columns given a width, keyed from 1.
  ASSERT_EQ(widths.count(1), 1u);
  ASSERT_EQ(widths.count(2), 1u);
  // Both at size 16: B2 holds twelve characters and A2 two.
  EXPECT_GT(widths.at(2), 2.5 * widths.at(1)) << "twelve characters against two";
  EXPECT_LT(widths.at(1), 10.0) << "the merged title does not widen its first column";
  // Column C's only text lies inside the merge, which fitting skips, so C gets no width.
  EXPECT_EQ(widths.count(3), 0u) << "a fitted column without text keeps the default width";
  EXPECT_EQ(widths.count(4), 0u) << "a column not fitted keeps the default width";
}

TEST_F(SpreadsheetTest, SaveReplacesAFileOnlyOnceTheNewOneIsComplete) {
  const std::string target = folder.file("export.xls");
  // An earlier file sits at the target, and a completed save replaces it.
  ScratchFolder::write(target, "the earlier export");
  Range(L"A1", L"A1").Put(kItem, Text(L"new"), {I4(1), I4(1)});
  ASSERT_EQ(SaveAs(target), S_OK);
  XlsxWorkbook file;
  ASSERT_TRUE(file.Read(target)) << file.error();
  EXPECT_EQ(file.cell("A1").text, "new");
  // A sheet that was never renamed saves as Sheet1.
  EXPECT_EQ(file.sheetNames(), std::vector<std::string>{"Sheet1"});

  // A sheet name the file format refuses (quoted) fails the save half way, once the
  // temporary file is begun.
  const std::string before = ScratchFolder::read(target);
  // The Put itself succeeds; the quoted name is only refused when the save writes it.
  ASSERT_EQ(sheet.Put(kName, Text(L"'quoted'")), S_OK);
  EXPECT_EQ(SaveAs(target), DISP_E_EXCEPTION);
  EXPECT_FALSE(lastRejection.empty());
  EXPECT_EQ(ScratchFolder::read(target), before) << "the earlier file is left as it was";
  // The only entry may be the target, so no temporary file was left after the failed save.
  size_t files = 0;
  for (const auto& entry : boost::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";

  // A path into a folder that does not exist fails, and the folder is not created.
  EXPECT_EQ(SaveAs(folder.file("missing/export.xls")), DISP_E_EXCEPTION);
  EXPECT_FALSE(boost::filesystem::exists(folder.file("missing")));
}

TEST_F(SpreadsheetTest, SavesUnderABackslashPath) {
  Range(L"A1", L"A1").Put(kItem, Text(L"x"), {I4(1), I4(1)});
  // Uses a backslash before the file name; the file is then found under the usual separator.
  std::string windowsPath = folder.path() + "\\backslash.xls";
  ASSERT_EQ(SaveAs(windowsPath), S_OK);
  EXPECT_TRUE(boost::filesystem::exists(folder.file("backslash.xls")));
}


// Cells written out of order, rewritten, blanked and styled over gaps keep the last text
// each was given and their styles, however the sheet stores them.
TEST_F(SpreadsheetTest, CellsKeepTheirLastTextsThroughRewritesAndOutOfOrderWrites) {
  AutomationClient cells = sheet.Get(kCells);
  struct Write {
    LONG row, column;
    std::wstring text;
  };
  // The last write to a cell wins: B5 ends as 五乙, and B2, blanked last, as empty.
  std::vector<Write> writes = {
      {9, 2, L"九乙"}, {2, 3, L"二丙"}, {2, 1, L"二甲"}, {5, 2, L"first"}, {5, 2, L"五乙"}, {2, 2, L"blanked"},
      {2, 2, L""},     {7, 4, L"kept"},
  };
  // Enough rewrites of one cell that most of what was ever written is gone, and long
  // texts in between, so a store that packs or moves texts has to move the live ones.
  for (int i = 0; i < 3000; ++i) writes.push_back({4, 4, std::wstring(40, L'a' + i % 26) + std::to_wstring(i)});
  // Two hundred texts of 500 to 699 巡 characters plus an index, in A10 to A209.
  for (int i = 0; i < 200; ++i) writes.push_back({10 + i, 1, std::wstring(500 + i, L'巡') + std::to_wstring(i)});
  for (const Write& w : writes) ASSERT_EQ(cells.Put(kItem, Text(w.text), {I4(w.row), I4(w.column)}), S_OK);
  // Styled after the texts, over cells written and never written.
  ASSERT_EQ(Range(L"A2", L"D9").Put(kNumberFormat, Text(L"@")), S_OK);
  // D3 is written after the range was styled, yet keeps the range's @ format.
  cells.Put(kItem, Text(L"三丁"), {I4(3), I4(4)});

  const XlsxWorkbook file = Saved("rewrites.xls");
  // A1 lies outside A2:D9, so it keeps General. For D4, 2999 % 26 = 9, so its last text is 40 'j's
  // followed by 2999.
  const struct {
    const char* cell;
    std::string text;
    const char* numberFormat;
  } expected[] = {
      {"A2", u8"二甲", "@"}, {"B2", "", "@"},         {"C2", u8"二丙", "@"}, {"D3", u8"三丁", "@"},
      {"B5", u8"五乙", "@"}, {"D7", "kept", "@"},     {"B9", u8"九乙", "@"}, {"A1", "", "General"},
      {"D4", std::string(40, 'a' + 2999 % 26) + "2999", "@"},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(file.cell(e.cell).text, e.text) << e.cell;
    EXPECT_EQ(file.cell(e.cell).numberFormat, e.numberFormat) << e.cell;
  }
  for (int i = 0; i < 200; ++i) {
    const std::string where = "A" + std::to_string(10 + i);
    EXPECT_EQ(file.cell(where).text, platform::codepage::WideToUtf8(std::wstring(500 + i, L'巡') + std::to_wstring(i)))
        << where;
  }
  // The last row written is 10 + 199 = 209.
  EXPECT_EQ(file.lastRow(), 209);
}

}  // namespace
