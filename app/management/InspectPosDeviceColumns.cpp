/*
 * Describes the device page's checkpoint list as a table of columns over InspectPosDeviceInfo.
 * Each entry gives a kind, a header, a width, a control name, a narrow-text getter and a colour
 * getter. The table is built on the first call and then shared by reference, so every list that
 * uses it sees the same columns.
 */
#include "app/management/InspectPosDeviceColumns.h"

#include <string>

namespace {

using Columns = ListColumns<InspectPosDeviceInfo>;
using Kind = Columns::Kind;

const wchar_t* Dim(const InspectPosDeviceInfo&) { return L"#9DA3A0"; }
const wchar_t* White(const InspectPosDeviceInfo&) { return L"#FFFFFF"; }

// This getter feeds the 1-wide column that has no header, which carries the checkpoint's iID as
// text for the row.
std::string Id(const InspectPosDeviceInfo& checkpoint) { return std::to_string(checkpoint.iID); }
std::string Name(const InspectPosDeviceInfo& checkpoint) { return checkpoint.strName; }
std::string Code(const InspectPosDeviceInfo& checkpoint) { return checkpoint.strCode; }
std::string AreaName(const InspectPosDeviceInfo& checkpoint) { return checkpoint.strAreaName; }
// The floor is printed as a plain integer, so floor 0 shows as "0" and not as an empty cell.
std::string Floor(const InspectPosDeviceInfo& checkpoint) { return std::to_string(checkpoint.ifloor); }
// An empty remark shows "--", so the remark cell is never blank.
std::string Remark(const InspectPosDeviceInfo& checkpoint) {
  return checkpoint.strReserve.empty() ? "--" : checkpoint.strReserve;
}

}  // namespace

// The camera's column holds its button, or "--" for a checkpoint without a camera; the
// edit and the delete button share the last column, which takes the row's rest.
const ListColumns<InspectPosDeviceInfo>& InspectPosDeviceColumns::Table() {
  // The table is a function-local static, so it is built once, even when several threads call this
  // first.
  static const Columns table({
      {Kind::Id, L"", 1, L"csDeviceID", nullptr, Id, White, nullptr},
      {Kind::Number, L"序号", 80, L"csIndex", nullptr, nullptr, Dim, nullptr},
      {Kind::Text, L"巡更点名称", 180, L"csDeviceName", nullptr, Name, White, nullptr},
      {Kind::Text, L"巡更点编号", 160, L"csDeviceCode", nullptr, Code, Dim, nullptr},
      {Kind::Text, L"区域", 160, L"csArea", nullptr, AreaName, White, nullptr},
      {Kind::Text, L"楼层", 80, L"csfloor", nullptr, Floor, Dim, nullptr},
      {Kind::Button, L"摄像头", 220, L"btn_Cam", nullptr, nullptr, Dim, nullptr},
      {Kind::Text, L"备注", 200, L"remark", nullptr, Remark, Dim, nullptr},
      {Kind::Button, L"操作", 0, L"btn_EditPosDevice", nullptr, nullptr, White, nullptr},
  });
  return table;
}
