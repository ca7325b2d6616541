/*
 * Wraps the spreadsheet application's automation calls in a few operations. Init starts the
 * application and opens one workbook. AddSheet adds the sheet and makes its cells the current
 * range, and SetRange narrows that range. The cell, merge, style and border calls all act on
 * whichever range is current. SaveAs remembers the path, and Close then closes the workbook under
 * it, quits the application and ends COM, trying every step and throwing the first error at the
 * end.
 */
#include "app/records/ExcelApp.h"

#include <exception>
#include <functional>

#include "CommonTools/classlib/AfxMessageBox.h"
#include "CommonTools/classlib/COleException.h"
#include "platform/base/text/BstrRealloc.h"
#include "platform/spreadsheet/DispatchIds.h"
#include "platform/spreadsheet/SheetConstants.h"

namespace {

namespace dispid = platform::spreadsheet::dispid;
namespace sheet = platform::spreadsheet;

// These are the InvokeHelper argument type lists, one per call shape; each must match the
// arguments its call passes, in number and in type.
const BYTE kNoArguments[] = VTS_NONE;
const BYTE kOneOmitted[] = VTS_VARIANT;
const BYTE kFourOmitted[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
const BYTE kTwoTexts[] = VTS_BSTR VTS_BSTR;
const BYTE kCellText[] = VTS_I4 VTS_I4 VTS_VARIANT;
const BYTE kIndex[] = VTS_I4;
const BYTE kWorkbookClose[] = VTS_I2 VTS_BSTR VTS_VARIANT;
const BYTE kSaveAsArguments[] = VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_I4
    VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;

// An optional argument the call leaves out.
VARIANT Omitted() {
  // A VT_ERROR variant holding DISP_E_PARAMNOTFOUND is the automation convention for an optional
  // argument that is not given.
  VARIANT omitted;
  VariantInit(&omitted);
  omitted.vt = VT_ERROR;
  omitted.scode = DISP_E_PARAMNOTFOUND;
  return omitted;
}

// Reads an object-valued member into a new driver that holds it.
void ReadObject(COleDispatchDriver& from, DISPID id, COleDispatchDriver& into) {
  LPDISPATCH object = nullptr;
  from.GetProperty(id, VT_DISPATCH, &object);
  into.AttachDispatch(object);
}

// Runs one step of closing; the first failure is kept for later and the rest go on.
void Attempt(const std::function<void()>& step, std::exception_ptr& failure) {
  try {
    step();
  } catch (...) {
    // Only the first exception is kept, so the one Close rethrows is the earliest failure, not the
    // last.
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

ExcelApp::~ExcelApp() {
  try {
    Close();
  } catch (...) {
    // A destructor has nobody to report to; Close has released everything anyway.
  }
}

bool ExcelApp::Init() {
  // Only a successful CoInitialize is recorded, so Close calls CoUninitialize just to balance one;
  // S_FALSE, returned when COM was already initialised on the thread, also counts.
  m_comInitialised = SUCCEEDED(CoInitialize(nullptr));
  if (!m_application.CreateDispatch(L"Excel.Application")) {
    AfxMessageBox(L"EXCEL初始化时出错!", MB_ICONERROR);
    return false;
  }
  ReadObject(m_application, dispid::kWorkbooks, m_workbooks);
  const VARIANT omitted = Omitted();
  LPDISPATCH workbook = nullptr;
  m_workbooks.InvokeHelper(dispid::kAdd, DISPATCH_METHOD, VT_DISPATCH, &workbook, kOneOmitted, &omitted);
  m_workbook.AttachDispatch(workbook);
  ReadObject(m_workbook, dispid::kWorksheets, m_worksheets);
  return true;
}

void ExcelApp::AddSheet(const CStringW& name) {
  const VARIANT omitted = Omitted();
  LPDISPATCH sheet = nullptr;
  m_worksheets.InvokeHelper(dispid::kAdd, DISPATCH_METHOD, VT_DISPATCH, &sheet, kFourOmitted, &omitted, &omitted,
                            &omitted, &omitted);
  // The sheet's whole Cells range becomes current, so a SetCell right after AddSheet addresses the
  // sheet from A1.
  m_worksheet.AttachDispatch(sheet);
  m_worksheet.SetProperty(dispid::kName, VT_BSTR, name.GetString());
  ReadObject(m_worksheet, dispid::kCells, m_range);
}

void ExcelApp::SetRange(const CStringW& cell1, const CStringW& cell2) {
  LPDISPATCH range = nullptr;
  m_worksheet.InvokeHelper(dispid::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, kTwoTexts, cell1.GetString(),
                           cell2.GetString());
  m_range.AttachDispatch(range);
}

int ExcelApp::RowCount() {
  COleDispatchDriver rows;
  // EntireRow.Count gives how many rows the current range spans; for A3:F7 it is 5.
  ReadObject(m_range, dispid::kEntireRow, rows);
  LONG count = 0;
  rows.GetProperty(dispid::kCount, VT_I4, &count);
  return count;
}

int ExcelApp::ColumnCount() {
  COleDispatchDriver columns;
  ReadObject(m_range, dispid::kEntireColumn, columns);
  LONG count = 0;
  columns.GetProperty(dispid::kCount, VT_I4, &count);
  return count;
}

bool ExcelApp::SetCell(int row, int column, const CStringW& text) {
  const int rows = RowCount();
  const int columns = ColumnCount();
  // Coordinates are relative to the current range: with A3:F7, (1, 1) is A3 and (5, 6) is F7,
  // while (6, 1) is refused because 6 > 5.
  if (row > rows || column > columns) {
    CStringW message;
    message.Format(L"由于(%d,%d)已经超过了(%d,%d)的范围,所以在(%d,%d)设置失败!", row, column, rows, columns, row, column);
    AfxMessageBox(message, MB_ICONERROR);
    return false;
  }
  // The held text leaves its owner for SysReAllocStringLen and goes back before the result is
  // checked, so the owner keeps a text it can free whether the copy worked or not.
  BSTR reused = m_cellText.release();
  const bool copied = SysReAllocStringLen(&reused, text.GetString(), static_cast<UINT>(text.GetLength()));
  m_cellText.reset(reused);
  if (!copied) throw COleException(E_OUTOFMEMORY);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  // The variant only borrows the text m_cellText owns, so it is not cleared after the call.
  value.bstrVal = m_cellText.get();
  m_range.InvokeHelper(dispid::kItem, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kCellText, static_cast<LONG>(row),
                       static_cast<LONG>(column), &value);
  return true;
}

void ExcelApp::Merge() {
  const int rows = RowCount();
  const int columns = ColumnCount();
  // Row 1 is blanked from column 2 and every lower row in full; for a one-row title range of six
  // columns that is five cells.
  for (int column = 2; column <= columns; ++column) SetCell(1, column, L"");
  for (int row = 2; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) SetCell(row, column, L"");
  }
  // A merge keeps only the upper-left value, so blanking the rest first means no other text is
  // lost to it.
  m_range.SetProperty(dispid::kMergeCells, VT_I2, 1);
}

void ExcelApp::SetAlignment(LONG alignment) {
  m_range.SetProperty(dispid::kHorizontalAlignment, VT_I2, static_cast<short>(LOWORD(alignment)));
  m_range.SetProperty(dispid::kVerticalAlignment, VT_I2, static_cast<short>(HIWORD(alignment)));
}

// Every field of the font is written, so a default ExcelFont also resets each attribute it names.
void ExcelApp::SetFont(ExcelFont font) {
  COleDispatchDriver driver;
  ReadObject(m_range, dispid::kFont, driver);
  driver.SetProperty(dispid::kName, VT_BSTR, font.name.GetString());
  driver.SetProperty(dispid::kShadow, VT_I2, font.shadow);
  driver.SetProperty(dispid::kSize, VT_I2, font.size);
  driver.SetProperty(dispid::kUnderline, VT_I2, font.underline);
  driver.SetProperty(dispid::kBold, VT_I2, font.bold);
  driver.SetProperty(dispid::kColor, VT_I4, font.colour);
  driver.SetProperty(dispid::kItalic, VT_I2, font.italic);
  driver.SetProperty(dispid::kStrikethrough, VT_I2, font.strikethrough);
  driver.SetProperty(dispid::kSubscript, VT_I2, font.subscript);
  driver.SetProperty(dispid::kSuperscript, VT_I2, font.superscript);
}

void ExcelApp::SetBorder(SHORT index, SHORT lineStyle, SHORT weight, LONG colour) {
  // The application refuses inside lines a range does not have.
  if (index == sheet::kInsideHorizontal && RowCount() == 1) return;
  if (index == sheet::kInsideVertical && ColumnCount() == 1) return;
  COleDispatchDriver borders;
  ReadObject(m_range, dispid::kBorders, borders);
  LPDISPATCH edge = nullptr;
  borders.InvokeHelper(dispid::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &edge, kIndex, static_cast<LONG>(index));
  COleDispatchDriver border(edge);
  border.SetProperty(dispid::kLineStyle, VT_I2, lineStyle);
  border.SetProperty(dispid::kColor, VT_I4, colour);
  border.SetProperty(dispid::kWeight, VT_I2, weight);
}

void ExcelApp::SetNumberFormat(const CStringW& format) {
  m_range.SetProperty(dispid::kNumberFormat, VT_BSTR, format.GetString());
}

void ExcelApp::SaveAs(const CStringW& path) {
  // No file format: the application's default for a new workbook, whatever the extension.
  const VARIANT omitted = Omitted();
  // Every argument but the path is left out, except the seventh, which is passed as a 4-byte zero.
  m_workbook.InvokeHelper(dispid::kSaveAs, DISPATCH_METHOD, VT_EMPTY, nullptr, kSaveAsArguments, path.GetString(),
                          &omitted, &omitted, &omitted, &omitted, &omitted, static_cast<LONG>(0), &omitted, &omitted,
                          &omitted, &omitted);
  m_savedPath = path;
}

void ExcelApp::Close() {
  if (m_closed) return;
  // The object is marked closed before any step runs, so a Close that throws is not repeated by a
  // later call or by the destructor.
  m_closed = true;
  m_range.ReleaseDispatch();
  m_worksheet.ReleaseDispatch();
  m_worksheets.ReleaseDispatch();
  std::exception_ptr failure;
  Attempt(
      [&] {
        const VARIANT omitted = Omitted();
        // The leading 0 tells the workbook not to save its changes, so closing neither saves again
        // nor asks to.
        m_workbook.InvokeHelper(dispid::kClose, DISPATCH_METHOD, VT_EMPTY, nullptr, kWorkbookClose, 0,
                                m_savedPath.GetString(), &omitted);
      },
      failure);
  m_workbook.ReleaseDispatch();
  Attempt([&] { m_workbooks.InvokeHelper(dispid::kClose, DISPATCH_METHOD, VT_EMPTY, nullptr, kNoArguments); }, failure);
  m_workbooks.ReleaseDispatch();
  Attempt([&] { m_application.InvokeHelper(dispid::kQuit, DISPATCH_METHOD, VT_EMPTY, nullptr, kNoArguments); },
          failure);
  m_application.ReleaseDispatch();
  // COM is ended only after every driver has been released, because a release after CoUninitialize
  // would reach an interface whose COM is gone.
  if (m_comInitialised) CoUninitialize();
  m_comInitialised = false;
  if (failure) std::rethrow_exception(failure);
}
