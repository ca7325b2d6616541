/*
 * Defines the rights-page list's column table once, as a function-local static built on the first
 * call. Each entry gives the column kind, header, width, field name, text getters and a colour
 * function. Names and accounts come from the user record, while areas and modules come from the
 * wide texts in AuthorityTexts.
 */
#include "app/management/AuthorityColumns.h"

#include "app/management/AuthorityTexts.h"

namespace {

using Columns = ListColumns<AuthorityRow>;
using Kind = Columns::Kind;

// Dim colours the number and account columns; White colours the rest.
const wchar_t* Dim(const AuthorityRow&) { return L"#096BCBC"; }
const wchar_t* White(const AuthorityRow&) { return L"#FFFFFF"; }

// row.user is dereferenced without a check, so every row must carry a user.
std::string UserName(const AuthorityRow& row) { return row.user->UserName; }
std::string UserId(const AuthorityRow& row) { return row.user->UserID; }
// rights may be null; AuthorityAreaText then shows the word for all areas.
std::wstring Areas(const AuthorityRow& row) { return AuthorityAreaText(row.rights); }
std::wstring Modules(const AuthorityRow& row) { return AuthorityModuleText(row.rights); }

}  // namespace

const ListColumns<AuthorityRow>& AuthorityColumns::Table() {
  static const Columns table({
      {Kind::Id, L"", 1, L"ID", nullptr, nullptr, White, nullptr},
      {Kind::Number, L"序号", 60, L"No", nullptr, nullptr, Dim, nullptr},
      {Kind::Text, L"姓名", 120, L"UserName", nullptr, UserName, White, nullptr},
      {Kind::Text, L"账号", 120, L"UserID", nullptr, UserId, Dim, nullptr},
      {Kind::Text, L"区域权限", 240, L"UserArea", nullptr, nullptr, White, nullptr, Areas},
      {Kind::Text, L"模块权限", 240, L"UserModule", nullptr, nullptr, White, nullptr, Modules},
      {Kind::Button, L"操作", 120, L"btn_AuthorityEditor", nullptr, nullptr, White, nullptr},
  });
  return table;
}
