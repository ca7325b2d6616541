/*
 * Lays out the device-records list and its export as one table of columns built on first use. Each
 * text column pairs a getter for the list, which turns missing names into dashes, with a getter
 * that passes the name as it stands. Every column also carries a colour getter.
 */
#include "app/records/DeviceRecordColumns.h"

#include "app/records/DeviceRecordFilter.h"
#include "app/records/DeviceRecordTypeName.h"

namespace {

using Columns = ListColumns<DeviceRecordInfo>;
using Kind = Columns::Kind;

// The colour getters ignore the record, so every row of a column gets the same colour.
const wchar_t* Dim(const DeviceRecordInfo&) { return L"#096BCBC"; }
const wchar_t* White(const DeviceRecordInfo&) { return L"#FFFFFF"; }

// A name the record does not carry reads "--" on the list and stays blank in the file.
std::string OrDashes(const std::string& text) { return text.empty() ? "--" : text; }

// These return the names unchanged and fill the last slot of the name columns, beside the dashed
// forms the list shows.
std::string DeviceName(const DeviceRecordInfo& record) { return record.strDeviceName; }
std::string PeopleName(const DeviceRecordInfo& record) { return record.strPeopleName; }
std::string PositionName(const DeviceRecordInfo& record) { return record.strPositionName; }
std::string AreaName(const DeviceRecordInfo& record) { return record.strAreaName; }
std::string ListedDeviceName(const DeviceRecordInfo& record) { return OrDashes(record.strDeviceName); }
std::string ListedPeopleName(const DeviceRecordInfo& record) { return OrDashes(record.strPeopleName); }
std::string ListedPositionName(const DeviceRecordInfo& record) { return OrDashes(record.strPositionName); }
std::string ListedAreaName(const DeviceRecordInfo& record) { return OrDashes(record.strAreaName); }
// The type and time columns have one getter only. The time turns reader text such as
// "250314083059" into "2025-03-14 08:30:59".
std::string Type(const DeviceRecordInfo& record) { return DeviceRecordTypeName(record.iType); }
std::string Time(const DeviceRecordInfo& record) { return DeviceRecordFilter::TimeText(record.strTime); }

}  // namespace

const ListColumns<DeviceRecordInfo>& DeviceRecordColumns::Table() {
  // As a function-local static, the table is built once, on the first call, and every caller then
  // shares it. C++11 makes that first initialisation thread-safe.
  static const Columns table({
      {Kind::Id, L"", 1, L"ID", nullptr, nullptr, White, nullptr},
      {Kind::Number, L"序号", 60, L"No", L"序号", nullptr, Dim, nullptr},
      {Kind::Text, L"巡更设备", 150, L"DeviceName", L"巡更器", ListedDeviceName, White, DeviceName},
      {Kind::Text, L"巡更人员", 130, L"People", L"巡更人员", ListedPeopleName, White, PeopleName},
      {Kind::Text, L"巡更点", 150, L"position", L"打卡点", ListedPositionName, White, PositionName},
      {Kind::Text, L"区域", 150, L"DevicepositionName", L"打卡位置", ListedAreaName, White, AreaName},
      {Kind::Text, L"类型", 110, L"Type", L"类型", Type, White, nullptr},
      {Kind::Text, L"时间", 190, L"Time", L"打卡时间", Time, White, nullptr},
  });
  return table;
}
