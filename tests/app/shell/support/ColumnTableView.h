#pragma once
// A list's column table side by side with the list a window shows: the header items
// (text and width), the name of what each cell of the first row holds, and the header
// row the table gives the export. Read on the window's thread.
#include <ostream>
#include <string>
#include <vector>

#include "app/shell/lists/ListColumns.h"
#include "platform/base/text/CodePage.h"
#include "tests/app/shell/support/ShellWindowTest.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CContainerUI.h"

namespace shelltest {

struct Head {
  std::wstring text;
  int width;
  bool operator==(const Head& other) const { return text == other.text && width == other.width; }
};

inline void PrintTo(const Head& head, std::ostream* os) {
  *os << platform::codepage::WideToUtf8(head.text) << " (" << head.width << ")";
}

// What a list's table says: its header items, its cells and the header row of its
// export.
struct TableView {
  std::vector<Head> heads;
  std::vector<std::wstring> cells;
  std::vector<std::wstring> exportHeaders;
};

template <class Row>
TableView ViewOf(const ListColumns<Row>& table) {
  TableView view;
  for (const auto& column : table.All()) {
    view.heads.push_back({column.header, column.width});
    view.cells.push_back(column.cell);
  }
  view.exportHeaders = table.ExportHeaders();
  return view;
}

inline std::vector<Head> ListedHeads(HWND hwnd, LPCTSTR name) {
  std::vector<Head> heads;
  OnWindowThread(hwnd, [&] {
    auto* list = static_cast<SkinUI::CListUI*>(FindControl(hwnd, name));
    SkinUI::CListHeaderUI* header = list->GetHeader();
    for (int i = 0; i < header->GetCount(); ++i) {
      heads.push_back({header->GetItemAt(i)->GetText().GetData(), header->GetItemAt(i)->GetFixedWidth()});
    }
  });
  return heads;
}

// What each cell of a row of the list holds, null for an empty cell; on the window's
// thread.
inline std::vector<SkinUI::CControlUI*> RowCells(SkinUI::CListUI& list, int row) {
  std::vector<SkinUI::CControlUI*> cells;
  auto* item = static_cast<SkinUI::CContainerUI*>(list.GetItemAt(row));
  for (int i = 0; i < item->GetCount(); ++i) {
    auto* cell = static_cast<SkinUI::CContainerUI*>(item->GetItemAt(i));
    cells.push_back(cell->GetCount() > 0 ? cell->GetItemAt(0) : nullptr);
  }
  return cells;
}

// The name of what each cell of the list's first row holds; "" for an empty cell.
inline std::vector<std::wstring> FirstRowCells(HWND hwnd, LPCTSTR name) {
  std::vector<std::wstring> names;
  OnWindowThread(hwnd, [&] {
    auto* list = static_cast<SkinUI::CListUI*>(FindControl(hwnd, name));
    if (list->GetCount() == 0) return;
    for (SkinUI::CControlUI* cell : RowCells(*list, 0)) {
      names.push_back(cell != nullptr ? cell->GetName().GetData() : L"");
    }
  });
  return names;
}

}  // namespace shelltest
