#include "app/management/InspectDeviceColumns.h"

#include <string>

namespace {

using Columns = ListColumns<InspectDeviceRow>;
using Kind = Columns::Kind;

const wchar_t* Dim(const InspectDeviceRow&) { return L"#096BCBC"; }
const wchar_t* White(const InspectDeviceRow&) { return L"#FFFFFF"; }

std::string Id(const InspectDeviceRow& row) { return std::to_string(row.id); }
std::string Name(const InspectDeviceRow& row) { return row.reader->strName; }
std::string Code(const InspectDeviceRow& row) { return row.reader->strCode; }
// A count the server has not sent yet is an empty cell, filled in when it comes.
std::string Fingerprints(const InspectDeviceRow& row) {
  return row.fingerprints ? std::to_string(*row.fingerprints) : std::string();
}
std::string Registered(const InspectDeviceRow& row) {
  return row.reader->strReserve.empty() ? "--" : row.reader->strReserve;
}

}  // namespace

// The edit and the delete button share the last column, which takes the row's rest.
const ListColumns<InspectDeviceRow>& InspectDeviceColumns::Table() {
  static const Columns table({
      {Kind::Id, L"", 1, L"csDeviceID", nullptr, Id, White, nullptr},
      {Kind::Number, L"序号", 100, L"csIndex", nullptr, nullptr, Dim, nullptr},
      {Kind::Text, L"设备名称", 240, L"csDeviceName", nullptr, Name, White, nullptr},
      {Kind::Text, L"设备编码", 240, L"csDeviceCode", nullptr, Code, White, nullptr},
      {Kind::Text, L"绑定人数", 160, L"csBoundPersonNumber", nullptr, Fingerprints, Dim, nullptr},
      {Kind::Text, L"添加时间", 240, L"csTime", nullptr, Registered, Dim, nullptr},
      {Kind::Button, L"操作", 0, L"btn_EditDevice", nullptr, nullptr, White, nullptr},
  });
  return table;
}
