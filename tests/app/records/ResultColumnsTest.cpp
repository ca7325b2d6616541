// The result list and its export follow one column table: the header items the list
// shows, the names of each row's cells, and the header row of the written file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/InspectResultColumns.h"
#include "platform/base/text/CodePage.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "testing/files/ScratchFolder.h"
#include "testing/xlsx/XlsxWorkbook.h"
#include "tests/app/records/ResultPageTest.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

using platform::codepage::Utf8ToWide;
using platform::spreadsheet::SpreadsheetApplication;
using Columns = ListColumns<InspectResultRow>;

struct Head {
  std::wstring text;
  int width;
  bool operator==(const Head& other) const { return text == other.text && width == other.width; }
};

void PrintTo(const Head& head, std::ostream* os) {
  *os << platform::codepage::WideToUtf8(head.text) << " (" << head.width << ")";
}

class ResultColumns : public records_test::ResultPageTest {
 protected:
  ResultColumns() { SpreadsheetApplication::Register(); }
  ~ResultColumns() override { SpreadsheetApplication::Unregister(); }

  std::vector<Head> ListedHeads() {
    std::vector<Head> heads;
    shelltest::OnWindowThread(hwnd, [&] {
      auto* list = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, L"list-Result"));
      SkinUI::CListHeaderUI* header = list->GetHeader();
      for (int i = 0; i < header->GetCount(); ++i) {
        heads.push_back({header->GetItemAt(i)->GetText().GetData(), header->GetItemAt(i)->GetFixedWidth()});
      }
    });
    return heads;
  }

  // The name of what each cell of the list's first row holds; "" for an empty cell.
  std::vector<std::wstring> FirstRowCells() {
    std::vector<std::wstring> names;
    shelltest::OnWindowThread(hwnd, [&] {
      auto* list = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, L"list-Result"));
      auto* row = static_cast<SkinUI::CContainerUI*>(list->GetItemAt(0));
      for (int i = 0; i < row->GetCount(); ++i) {
        auto* cell = static_cast<SkinUI::CContainerUI*>(row->GetItemAt(i));
        names.push_back(cell->GetCount() > 0 ? cell->GetItemAt(0)->GetName().GetData() : L"");
      }
    });
    return names;
  }

  test_support::ScratchFolder out;
};

TEST_F(ResultColumns, TheListItsRowsAndItsExportAreTheTables) {
  const Columns& table = InspectResultColumns::Table();
  std::vector<Head> heads;
  std::vector<std::wstring> cells;
  for (const Columns::Column& column : table.All()) {
    heads.push_back({column.header, column.width});
    cells.push_back(column.cell);
  }
  FillTab(CResultWndEx::TAB_RESULTS, 1);
  Open();
  EXPECT_EQ(ListedHeads(), heads);
  EXPECT_EQ(FirstRowCells(), cells);

  driver.ScriptFolder(Utf8ToWide(out.path()));
  Click(L"ExportInpectRecordBtn");
  test_support::XlsxWorkbook book;
  ASSERT_TRUE(book.Read(out.path() + u8"/20240105093015_巡查结果.xls")) << book.error();
  std::vector<std::wstring> written;
  for (char column = 'A'; !book.cell(std::string(1, column) + "2").text.empty(); ++column) {
    written.push_back(Utf8ToWide(book.cell(std::string(1, column) + "2").text));
  }
  EXPECT_EQ(written, table.ExportHeaders());
  // The title spans the headers and no further.
  const std::string last(1, static_cast<char>('A' + written.size() - 1));
  EXPECT_EQ(book.merges(), std::vector<std::string>{"A1:" + last + "1"});
}

}  // namespace
