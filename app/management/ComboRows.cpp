/*
 * Appends one centred text row, with the same text as its tooltip, to a combo box, which takes
 * ownership of it. A null combo adds nothing, and empty userData leaves the row's user data unset.
 */
#include "app/management/ComboRows.h"

#include <memory>
#include <utility>

#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/lists/CListLabelElementUI.h"

void ComboRows::Add(SkinUI::CComboUI* pCombo, const std::wstring& text, const std::wstring& userData) {
  if (pCombo == nullptr) return;
  auto row = std::make_unique<SkinUI::CListLabelElementUI>();
  row->SetAttribute(L"align", L"center");
  row->SetAttribute(L"textcolor", L"#EFFFFF");
  row->SetText(text.c_str());
  row->SetToolTip(text.c_str());
  if (!userData.empty()) row->SetUserData(userData.c_str());
  pCombo->AddOwned(std::move(row));
}
