/*
 * Defines, once, the eleven columns of a plan run's checkpoint list and its export, each with its
 * header, width, key and colour function. The colour functions take a row, and StateColour,
 * ResultColour and AnomalyColour pick a colour from the row's text. The text functions each return
 * one string field of the row. The table's policy is Replacement, unlike the result list's table.
 */
#include "app/records/PlanRunColumns.h"

namespace {

using Columns = ListColumns<PlanRunRow>;
using Kind = Columns::Kind;

const wchar_t* Dim(const PlanRunRow&) { return L"#096BCBC"; }
const wchar_t* White(const PlanRunRow&) { return L"#FFFFFF"; }
const wchar_t* Clear(const PlanRunRow&) { return L"#00ffffff"; }
// Only the exact patrolled-state text gets the first colour; any other state, an empty one
// included, gets the colour Dim gives.
const wchar_t* StateColour(const PlanRunRow& row) { return row.strState == "已巡逻" ? L"#4BCD1F" : L"#096BCBC"; }
// A row whose result is exactly the passing text takes the colour Clear gives; any other result,
// an empty one included, is marked with the other colour.
const wchar_t* ResultColour(const PlanRunRow& row) { return row.strResult == "合格" ? L"#00ffffff" : L"#E5582D"; }
// Only the exact text for "has an anomaly" is marked; any other text takes the colour Clear gives.
const wchar_t* AnomalyColour(const PlanRunRow& row) { return row.strAnomaly == "有异常" ? L"#E9EF25" : L"#00ffffff"; }

std::string Checkpoint(const PlanRunRow& row) { return row.strCheckpoint; }
std::string Area(const PlanRunRow& row) { return row.strArea; }
std::string People(const PlanRunRow& row) { return row.strPeople; }
std::string State(const PlanRunRow& row) { return row.strState; }
std::string Time(const PlanRunRow& row) { return row.strTime; }
std::string Result(const PlanRunRow& row) { return row.strResult; }
std::string Anomaly(const PlanRunRow& row) { return row.strAnomaly; }
std::string AnomalyDescription(const PlanRunRow& row) { return row.strAnomalyDescription; }

}  // namespace

// A byte of a name or remark that is no GBK shows as U+FFFD on this list, where the other
// lists show "?".
const ListColumns<PlanRunRow>& PlanRunColumns::Table() {
  // A function-local static: it is built on the first call, and every later call gets the same
  // table.
  static const Columns table(
      {
          {Kind::Id, L"", 1, L"ID", nullptr, nullptr, White, nullptr},
          {Kind::Number, L"序号", 70, L"No", L"序号", nullptr, Dim, nullptr},
          {Kind::Text, L"巡更点", 180, L"Name", L"巡更点", Checkpoint, White, nullptr},
          {Kind::Text, L"区域", 160, L"AreaName", L"区域", Area, White, nullptr},
          {Kind::Text, L"巡更人员", 200, L"people", L"人员", People, White, nullptr},
          {Kind::Text, L"状态", 100, L"state", L"状态", State, StateColour, nullptr},
          {Kind::Text, L"巡更时间", 180, L"time", L"时间", Time, Dim, nullptr},
          {Kind::Button, L"监控", 100, L"btn_Cam", nullptr, nullptr, White, nullptr},
          {Kind::Text, L"结果", 100, L"Result", L"结果", Result, ResultColour, nullptr},
          {Kind::Text, L"有无异常", 100, L"Normal", L"有无异常", Anomaly, AnomalyColour, nullptr},
          {Kind::Text, L"异常描述", 300, L"remark", L"异常描述", AnomalyDescription, Clear, nullptr},
      },
      Columns::Policy::Replacement);
  return table;
}
