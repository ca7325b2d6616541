/*
 * Builds list rows for the pages. ListInsertRow adds an empty row with one horizontal cell per
 * header column. The setters then put an id label, a text label or a floating button into a given
 * cell. Each new control is handed to its cell as owned, or dropped when the row or cell is
 * missing.
 */
#include "app/shell/lists/ListRows.h"

#include <memory>
#include <utility>

#include "app/shell/lists/CListContainerElementUIEx.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/ControlAs.h"

namespace {

SkinUI::CContainerUI* AsContainer(SkinUI::CControlUI* control) {
  return SkinUI::ControlAs<SkinUI::CContainerUI>(control);
}

// Puts the control into the cell; the control is dropped when there is no such cell.
void PlaceInCell(SkinUI::CListUI* pList, int row, int column, std::unique_ptr<SkinUI::CControlUI> control) {
  if (pList == nullptr) return;
  SkinUI::CContainerUI* rowItem = AsContainer(pList->GetItemAt(row));
  if (rowItem == nullptr) return;
  SkinUI::CContainerUI* cell = AsContainer(rowItem->GetItemAt(column));
  // Both the row and the cell must be containers; any other control makes the placement do
  // nothing.
  if (cell == nullptr) return;
  cell->SetAttribute(L"inset", L"0,1,1,1");
  cell->AddOwned(std::move(control));
}

std::unique_ptr<SkinUI::CLabelUI> CellLabel(const std::wstring& text, const std::wstring& name, LPCTSTR font,
                                            LPCTSTR textColor) {
  auto label = std::make_unique<SkinUI::CLabelUI>();
  label->SetText(text.c_str());
  // The font and colour are spliced in as quoted attribute values, for example font 7 with colour
  // #ff000000.
  const std::wstring attributes = std::wstring(L"endellipsis=\"true\" align=\"center\" font=\"") + font +
                                  L"\" textcolor=\"" + textColor + L"\"";
  label->SetAttributeList(attributes.c_str());
  label->SetName(name.c_str());
  return label;
}

}  // namespace

int ListInsertRow(SkinUI::CListUI* pList, int index, int height) {
  if (pList == nullptr) return -1;
  auto row = std::make_unique<CListContainerElementUIEx>();
  row->SetFixedHeight(height);
  SkinUI::CListHeaderUI* header = pList->GetHeader();
  // A list without a header gets a row with no cells, so later setters find no cell and drop their
  // controls.
  const int columns = header != nullptr ? header->GetCount() : 0;
  for (int i = 0; i < columns; ++i) row->AddOwned(std::make_unique<SkinUI::CHorizontalLayoutUI>());
  // When the insert fails, the row is destroyed together with its cells and -1 is returned;
  // otherwise the requested index is passed back.
  if (!pList->AddOwnedAt(std::move(row), index)) return -1;
  return index;
}

void ListSetIdCell(SkinUI::CListUI* pList, int row, const std::wstring& text, const std::wstring& name) {
  // The id label uses font 2 in white and always goes in column 0, whatever column the table lists
  // it in.
  PlaceInCell(pList, row, 0, CellLabel(text, name, L"2", L"#ffffffff"));
}

void ListSetTextCell(SkinUI::CListUI* pList, int row, int column, const std::wstring& text,
                     const std::wstring& name, const SkinUI::CUIString& textColor) {
  std::unique_ptr<SkinUI::CLabelUI> label = CellLabel(text, name, L"7", textColor.GetData());
  // The tooltip repeats the full text, which the end ellipsis may cut short in the cell.
  label->SetToolTip(text.c_str());
  PlaceInCell(pList, row, column, std::move(label));
}

void ListSetButtonCell(SkinUI::CListUI* pList, int row, int column, int width, int height, const std::wstring& pos,
                       const std::wstring& name, const std::wstring& hotImage, const std::wstring& normalImage,
                       const std::wstring& text, const std::wstring& userData, int withText) {
  auto button = std::make_unique<SkinUI::CButtonUI>();
  button->SetFixedWidth(width);
  button->SetFixedHeight(height);
  button->SetFloat(true);
  button->SetAttribute(L"name", name.c_str());
  button->SetAttribute(L"pos", pos.c_str());
  button->SetAttribute(L"hotimage", hotImage.c_str());
  button->SetAttribute(L"normalimage", normalImage.c_str());
  button->SetAttribute(L"pushedimage", hotImage.c_str());
  button->SetTextColor(0xFFFFFFFF);
  // With withText 0 the button shows only its images, yet its text still becomes its tooltip.
  if (withText != 0) {
    button->SetAttribute(L"endellipsis", L"true");
    button->SetText(text.c_str());
    button->SetTextPadding(RECT{20, 0, 0, 0});
  }
  button->SetToolTip(text.c_str());
  button->SetFont(10);
  button->SetUserData(userData.c_str());
  PlaceInCell(pList, row, column, std::move(button));
}
