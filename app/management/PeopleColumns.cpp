/*
 * Describes the people page's list as a table of columns over PeopleInfo, built on the first call
 * and then shared. Name and telephone come through narrow-text getters. Role and patrol types come
 * through wide-text getters in the last slot, which turn the stored codes into readable names.
 */
#include "app/management/PeopleColumns.h"

#include "app/management/PeopleTexts.h"

namespace {

using Columns = ListColumns<PeopleInfo>;
using Kind = Columns::Kind;

const wchar_t* Dim(const PeopleInfo&) { return L"#096BCBC"; }
const wchar_t* White(const PeopleInfo&) { return L"#FFFFFF"; }

std::string Name(const PeopleInfo& person) { return person.strName; }
std::wstring Identity(const PeopleInfo& person) { return IdentityCodeName(person.iIdentity); }
std::wstring PatrolTypes(const PeopleInfo& person) { return PatrolTypeNames(person.iGroup); }
std::string Telephone(const PeopleInfo& person) { return person.strTelephone; }

}  // namespace

// The edit and the delete button share the last column.
const ListColumns<PeopleInfo>& PeopleColumns::Table() {
  static const Columns table({
      {Kind::Id, L"", 1, L"ID", nullptr, nullptr, White, nullptr},
      {Kind::Number, L"序号", 60, L"No", nullptr, nullptr, Dim, nullptr},
      {Kind::Text, L"姓名", 150, L"Name", nullptr, Name, White, nullptr},
      {Kind::Text, L"角色", 120, L"Identity", nullptr, nullptr, Dim, nullptr, Identity},
      {Kind::Text, L"巡更类型", 260, L"strGroup", nullptr, nullptr, White, nullptr, PatrolTypes},
      {Kind::Text, L"联系电话", 180, L"telphone", nullptr, Telephone, Dim, nullptr},
      {Kind::Button, L"操作", 120, L"btn_Edit", nullptr, nullptr, White, nullptr},
  });
  return table;
}
