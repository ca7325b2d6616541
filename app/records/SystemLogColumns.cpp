/*
 * Defines the system-log list's columns once: a hidden id column, a number column, and four text
 * columns that read user, IP, time and event from an entry. Each column's colour comes from a
 * function that ignores the entry.
 */
#include "app/records/SystemLogColumns.h"

namespace {

using Columns = ListColumns<SystemLogInfo>;
using Kind = Columns::Kind;

// Fixed colour text, the same for every entry.
const wchar_t* Dim(const SystemLogInfo&) { return L"#096BCBC"; }
const wchar_t* White(const SystemLogInfo&) { return L"#FFFFFF"; }

std::string User(const SystemLogInfo& entry) { return entry.strUser; }
std::string UserIp(const SystemLogInfo& entry) { return entry.strUserIP; }
std::string Time(const SystemLogInfo& entry) { return entry.strTime; }
std::string Event(const SystemLogInfo& entry) { return entry.strEvent; }

}  // namespace

// The log is not exported: no column has an export header.
const ListColumns<SystemLogInfo>& SystemLogColumns::Table() {
  // Built on the first call, then returned as the same table.
  static const Columns table({
      {Kind::Id, L"", 1, L"LogID", nullptr, nullptr, White, nullptr},
      {Kind::Number, L"序号", 60, L"LogNo", nullptr, nullptr, Dim, nullptr},
      {Kind::Text, L"用户名", 160, L"UserName", nullptr, User, White, nullptr},
      {Kind::Text, L"IP地址", 160, L"IP", nullptr, UserIp, Dim, nullptr},
      {Kind::Text, L"时间", 200, L"LogTime", nullptr, Time, White, nullptr},
      {Kind::Text, L"事件", 400, L"Event", nullptr, Event, White, nullptr},
  });
  return table;
}
