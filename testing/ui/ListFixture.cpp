/*
 * Builds a list of numbered rows for control tests, either as markup for a skin or by adding rows
 * directly to an existing list, and reads back where the built list placed its rows, columns and
 * cells. Each setter replaces one setting and returns the fixture, so calls chain. Markup and Fill
 * both read the same row count, row element, row attributes and disabled and hidden sets, so a
 * test gets matching rows either way. The static readers run on the GUI thread through the harness
 * and return empty results when no list of that name is found.
 */
#include "testing/ui/ListFixture.h"

#include <utility>

#include "ui/controls/lists/CListUI.h"
#include "ui/core/builder/CControlClassTable.h"
#include "ui/core/control/CContainerUI.h"

namespace controltest {

ListFixture::ListFixture(int rows, std::wstring rowElement) : rows_(rows), rowElement_(std::move(rowElement)) {}

ListFixture& ListFixture::Disabled(std::set<int> rows) {
  disabled_ = std::move(rows);
  return *this;
}

ListFixture& ListFixture::Hidden(std::set<int> rows) {
  hidden_ = std::move(rows);
  return *this;
}

ListFixture& ListFixture::ListAttributes(std::wstring attributes) {
  listAttributes_ = std::move(attributes);
  return *this;
}

ListFixture& ListFixture::RowAttributes(std::wstring attributes) {
  rowAttributes_ = std::move(attributes);
  return *this;
}

ListFixture& ListFixture::Header(std::wstring markup) {
  header_ = std::move(markup);
  return *this;
}

ListFixture& ListFixture::Cells(std::wstring markup) {
  cells_ = std::move(markup);
  return *this;
}

// Row i gets the name rowi and the text Row i. For row 2 marked disabled with no cells, this gives
// the row element with those two attributes, the row attributes and enabled="false", closed as an
// empty element. The same cells markup goes into every row.
std::wstring ListFixture::RowMarkup(int i) const {
  std::wstring row = L"<" + rowElement_ + L" name=\"row" + std::to_wstring(i) + L"\" text=\"Row " + std::to_wstring(i) +
                     L"\" " + rowAttributes_;
  if (disabled_.count(i) != 0) row += L" enabled=\"false\"";
  if (hidden_.count(i) != 0) row += L" visible=\"false\"";
  if (cells_.empty()) return row + L"/>";
  return row + L">" + cells_ + L"</" + rowElement_ + L">";
}

std::wstring ListFixture::Markup(const std::wstring& name) const {
  // The header markup sits inside the List element, before the first row.
  std::wstring markup = L"<List name=\"" + name + L"\" " + listAttributes_ + L">" + header_;
  for (int i = 0; i < rows_; ++i) markup += RowMarkup(i);
  return markup + L"</List>";
}

// Fill uses neither the header nor the cells markup. If the class table cannot create the row
// element, it stops there and leaves the rows already added in the list.
void ListFixture::Fill(SkinUI::CListUI* pList) const {
  for (int i = 0; i < rows_; ++i) {
    SkinUI::CControlUI* pRow = SkinUI::CControlClassTable::Create(rowElement_.c_str());
    if (pRow == nullptr) return;
    pRow->SetName((L"row" + std::to_wstring(i)).c_str());
    pRow->SetText((L"Row " + std::to_wstring(i)).c_str());
    if (!rowAttributes_.empty()) pRow->SetAttributeList(rowAttributes_.c_str());
    if (disabled_.count(i) != 0) pRow->SetEnabled(false);
    if (hidden_.count(i) != 0) pRow->SetVisible(false);
    pList->Add(pRow);
  }
}

std::vector<RECT> ListFixture::RowRects(ControlHarness& h, LPCTSTR list) {
  std::vector<RECT> rects;
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(list);
    if (pList == nullptr) return;
    for (int i = 0; i < pList->GetCount(); ++i) rects.push_back(pList->GetItemAt(i)->GetPos());
  });
  return rects;
}

std::vector<RECT> ListFixture::ColumnRects(ControlHarness& h, LPCTSTR list) {
  std::vector<RECT> rects;
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(list);
    if (pList == nullptr) return;
    const SkinUI::ListItemInfo* pInfo = pList->GetListInfo();
    // Copies the first nColumns entries of the list's column rectangles, in column order.
    rects.assign(pInfo->rcColumn, pInfo->rcColumn + pInfo->nColumns);
  });
  return rects;
}

std::vector<RECT> ListFixture::CellRects(ControlHarness& h, int row, LPCTSTR list) {
  std::vector<RECT> rects;
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(list);
    // A missing list, a row index for which GetItemAt gives no control, or a row that is not a
    // container all leave the vector empty.
    SkinUI::CControlUI* pRow = pList != nullptr ? pList->GetItemAt(row) : nullptr;
    auto* pCells = pRow != nullptr ? static_cast<SkinUI::CContainerUI*>(pRow->GetInterface(L"Container")) : nullptr;
    if (pCells == nullptr) return;
    for (int i = 0; i < pCells->GetCount(); ++i) rects.push_back(pCells->GetItemAt(i)->GetPos());
  });
  return rects;
}

int ListFixture::CurSel(ControlHarness& h, LPCTSTR list) {
  // -2 stays when no list of that name is found, so a caller can tell a missing list apart from
  // any selection the list reports.
  int iCurSel = -2;
  h.OnGui([&] {
    SkinUI::CListUI* pList = h.Find<SkinUI::CListUI>(list);
    if (pList != nullptr) iCurSel = pList->GetCurSel();
  });
  return iCurSel;
}

}  // namespace controltest
