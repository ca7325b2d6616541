/*
 * Keeps a workbook's sheets and the rules their names follow, comparing names case-insensitively
 * through SameName.
 */
#include "platform/spreadsheet/WorkbookModel.h"

#include <cwctype>

namespace platform::spreadsheet {
namespace {

constexpr size_t kMaxSheetName = 31;

// Compares character by character after towlower; names of different lengths never match.
bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<SheetModel> WorkbookModel::AddSheet() {
  int number = 1;
  while (NameInUse(L"Sheet" + std::to_wstring(number), nullptr)) ++number;
  auto sheet = std::make_shared<SheetModel>(L"Sheet" + std::to_wstring(number));
  sheets_.insert(sheets_.begin(), sheet);
  return sheet;
}

bool WorkbookModel::RenameSheet(SheetModel& sheet, const std::wstring& name) {
  if (name.empty() || name.size() > kMaxSheetName) return false;
  if (name.find_first_of(L":\\/?*[]") != std::wstring::npos) return false;
  // The sheet itself is excepted, so renaming a sheet to its own name in another case succeeds.
  if (NameInUse(name, &sheet)) return false;
  sheet.SetName(name);
  return true;
}

bool WorkbookModel::NameInUse(const std::wstring& name, const SheetModel* except) const {
  for (const auto& sheet : sheets_) {
    if (sheet.get() != except && SameName(sheet->Name(), name)) return true;
  }
  return false;
}

}  // namespace platform::spreadsheet
