#pragma once
// One list's columns in one table, in the order the list shows them: the text and width
// of the header item the skin gives the column, the name and text of each row's cell,
// and the header the export writes the column under. The list, the skin check and the
// export all read the table, so adding a column touches the table and the skin's header
// only. The table also says how its list turns a row's GBK texts wide: what stands for a
// byte that is no GBK differs between lists, and stays each list's own.
#include <string>
#include <utility>
#include <vector>

#include "app/shell/lists/ListRows.h"
#include "platform/base/text/CodePage.h"

template <class Row>
class ListColumns {
 public:
  using Policy = platform::codepage::Policy;

  enum class Kind {
    Id,      // the hidden id label of the first cell, holding the row's text if it has one
    Number,  // the row's running number; the export numbers its rows itself
    Text,    // a label holding the row's text
    Button,  // placed by the page, which knows its picture and what it carries
  };

  struct Column {
    Kind kind;
    const wchar_t* header;
    int width;
    const wchar_t* cell;
    // Null for a column the export leaves out. An exported Number column comes first.
    const wchar_t* exportHeader;
    // The row's text (GBK) in a Text column, on the list and in the export.
    std::string (*text)(const Row& row);
    const wchar_t* (*colour)(const Row& row);
    // What the export writes where it differs from the list's text (a list shows "--"
    // for an empty field that the export leaves blank); null when it does not.
    std::string (*exportText)(const Row& row);
    // Instead of `text`, where the row's text is made wide already (words of the
    // program's own tables), so that it reaches the list as it is.
    std::wstring (*wideText)(const Row& row) = nullptr;
  };

  explicit ListColumns(std::vector<Column> columns, Policy policy = Policy::DefaultChar)
      : m_columns(std::move(columns)), m_policy(policy) {}

  const std::vector<Column>& All() const { return m_columns; }

  // The index of the column whose cell has that name; -1 when none has.
  int IndexOf(const std::wstring& cell) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
      if (cell == m_columns[i].cell) return static_cast<int>(i);
    }
    return -1;
  }

  // Fills every cell of a row the list holds but the buttons'.
  void Fill(SkinUI::CListUI* list, int row, const Row& value, int number) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
      const Column& column = m_columns[i];
      const int index = static_cast<int>(i);
      switch (column.kind) {
        case Kind::Id:
          ListSetIdCell(list, row, column.text != nullptr ? Wide(column.text(value)) : std::wstring(), column.cell);
          break;
        case Kind::Number:
          ListSetTextCell(list, row, index, std::to_wstring(number), column.cell, column.colour(value));
          break;
        case Kind::Text:
          ListSetTextCell(list, row, index, ListedText(column, value), column.cell, column.colour(value));
          break;
        case Kind::Button:
          break;
      }
    }
  }

  std::vector<std::wstring> ExportHeaders() const {
    std::vector<std::wstring> headers;
    for (const Column& column : m_columns) {
      if (column.exportHeader != nullptr) headers.emplace_back(column.exportHeader);
    }
    return headers;
  }

  // The texts the export writes after the running number, into a vector used again row
  // after row.
  void ExportTexts(const Row& value, std::vector<std::string>* texts) const {
    texts->clear();
    for (const Column& column : m_columns) {
      if (column.exportHeader == nullptr || column.kind != Kind::Text) continue;
      texts->push_back(ExportText(column, value));
    }
  }

 private:
  std::wstring Wide(const std::string& text) const { return platform::codepage::GbkToWide(text, m_policy); }

  std::wstring ListedText(const Column& column, const Row& value) const {
    return column.wideText != nullptr ? column.wideText(value) : Wide(column.text(value));
  }

  static std::string ExportText(const Column& column, const Row& value) {
    if (column.exportText != nullptr) return column.exportText(value);
    if (column.text != nullptr) return column.text(value);
    return platform::codepage::WideToGbk(column.wideText(value));
  }

  std::vector<Column> m_columns;
  Policy m_policy;
};
