/*
 * Defines, once, the nine columns of the patrol-result list, each with its header, width, key and
 * colour functions, and hands the same table to the list and its export. The colour functions here
 * take a row and return a fixed colour text for every row, except StateColour, which picks one by
 * the row's state. The text functions return one string field of the row each.
 */
#include "app/records/InspectResultColumns.h"

namespace {

using Columns = ListColumns<InspectResultRow>;
using Kind = Columns::Kind;

const wchar_t* Dim(const InspectResultRow&) { return L"#096BCBC"; }
const wchar_t* White(const InspectResultRow&) { return L"#FFFFFF"; }
const wchar_t* Green(const InspectResultRow&) { return L"#4BCD1F"; }
const wchar_t* Orange(const InspectResultRow&) { return L"#CD5F1F"; }

// Compares against the exact state texts that InspectResults::State gives. Any other text, the
// ended state included, gets the last colour.
const wchar_t* StateColour(const InspectResultRow& row) {
  if (row.strState == "正在进行") return L"#EDE71A";
  if (row.strState == "未开始") return L"#ffffff";
  return L"#BFBEB5";
}

std::string PlanName(const InspectResultRow& row) { return row.strPlanName; }
std::string Time(const InspectResultRow& row) { return row.strTime; }
std::string People(const InspectResultRow& row) { return row.strPeople; }
std::string PassRate(const InspectResultRow& row) { return row.strPassRate; }
std::string MissRate(const InspectResultRow& row) { return row.strMissRate; }
std::string State(const InspectResultRow& row) { return row.strState; }

}  // namespace

const ListColumns<InspectResultRow>& InspectResultColumns::Table() {
  // A function-local static: it is built on the first call, and every later call returns the same
  // table for the rest of the run.
  static const Columns table({
      {Kind::Id, L"", 1, L"ID", nullptr, nullptr, White, nullptr},
      {Kind::Number, L"序号", 60, L"No", L"序号", nullptr, Dim, nullptr},
      {Kind::Text, L"计划名称", 180, L"UserName", L"计划名称", PlanName, White, nullptr},
      {Kind::Text, L"巡更时间", 200, L"Time", L"时间", Time, White, nullptr},
      {Kind::Text, L"巡更人员", 180, L"People", L"巡更人员", People, White, nullptr},
      {Kind::Text, L"合格率", 90, L"PassRate", L"合格率", PassRate, Green, nullptr},
      {Kind::Text, L"漏检率", 90, L"MissRate", L"漏检率", MissRate, Orange, nullptr},
      {Kind::Text, L"状态", 100, L"State", nullptr, State, StateColour, nullptr},
      {Kind::Button, L"操作", 100, L"btn_Look", nullptr, nullptr, White, nullptr},
  });
  return table;
}
