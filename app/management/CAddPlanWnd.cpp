/*
 * Adds or edits a patrol plan: its name, type, a route from the cached routes of that type, patrol
 * people filtered by type, weekday boxes, up to six time slots, dates and a remark. OnSkinBuilt
 * finds the controls and starts LoadPeople, which reads the people on m_peopleWorker and keeps OK
 * off until ApplyPeople has the reply. LoadPlan fills the form from an existing plan. Save reads
 * the form, has PlanSaver check it and build the people text, then sends it on m_saveWorker with
 * the form shut. ApplySave lets PlanSaver finish, reopens the form, and closes on success or when
 * a close was asked for meanwhile.
 */
#include "app/management/CAddPlanWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "CommonTools/text/Conversions.h"
#include "app/management/CAddRouteWnd.h"
#include "app/management/ModuleRights.h"
#include "app/management/PlanSaver.h"
#include "app/shell/SavableText.h"
#include "app/shell/timepicker/ShowTimePicker.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/lists/CListLabelElementUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/control/ControlAs.h"

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;
using platform::codepage::Policy;

namespace {

// Row cap for AddTimeSlotRow; its message carries the same six.
const int kMaxSlots = 6;
// The slot list shows at most three rows: its height is 40 times min(rows, 3), so one row gives 40
// and five rows give 120.
const int kSlotRowHeight = 40;
const int kSlotRowsShown = 3;

SkinUI::COptionUI* AsOption(SkinUI::CControlUI* control) { return SkinUI::ControlAs<SkinUI::COptionUI>(control); }

// The person's types as "%07d": position p (1-based) holds "1" for type p - 1.
bool HasType(const PeopleInfo& person, int position) {
  // Worked example: iGroup 1010 prints as "0001010", so positions 4 and 6 answer true. Position 0
  // or 8 is always false.
  char mask[16] = {0};
  std::snprintf(mask, sizeof mask, "%07d", person.iGroup);
  return position >= 1 && position <= 7 && mask[position - 1] == '1';
}

// Builds control names from a prefix and a 1-based number: "Week" and 3 give "Week3". The weekday
// and slot lookups depend on these names.
SkinUI::CUIString Numbered(LPCTSTR prefix, int n) {
  SkinUI::CUIString text;
  text.Format(L"%s%d", prefix, n);
  return text;
}

}  // namespace

CAddPlanWnd::CAddPlanWnd(DialogMode mode) : m_nMode(mode) {}

LPCTSTR CAddPlanWnd::GetWindowClassName() const { return L"AddPlanWnd"; }

SkinUI::CUIString CAddPlanWnd::GetSkinXmlName() const { return L"AddPlanWnd.xml"; }

void CAddPlanWnd::OnSkinBuilt() {
  if (m_nMode == DialogMode::Edit) {
    if (SkinUI::CControlUI* title = m_pm.FindControl(L"lab_title")) title->SetText(L"编辑计划");
  }
  m_pPeople = m_pm.FindControlAs<SkinUI::CTileLayoutUI>(L"TileLayout_People");
  m_pSelectAll = AsOption(m_pm.FindControl(L"SelectAll"));
  m_pWorkingDays = AsOption(m_pm.FindControl(L"WorkingDayck"));
  m_pEveryDay = AsOption(m_pm.FindControl(L"SelectAllDate"));
  m_pTimeSlots = m_pm.FindControlAs<SkinUI::CContainerUI>(L"TimeVtc");
  m_pName = m_pm.FindControl(L"Edit_PlanName");
  // What is typed first goes into the first field, not to the close button.
  if (m_pName != nullptr) m_pm.SetFocusNeeded(m_pName);
  m_pRemark = m_pm.FindControl(L"Edit_remark");
  m_pType = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_PlanType");
  m_pRoute = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_route");
  m_pDevice = m_pm.FindControl(L"Comb_Device");
  m_pStartDate = m_pm.FindControl(L"dt_Startdate");
  m_pEndDate = m_pm.FindControl(L"dt_Enddate");
  m_pRemarkCount = m_pm.FindControl(L"lb_remark_count");
  // Routes are the routes page's: a user without it edits none from here either.
  if (!ModuleRights::Holds(ModuleRights::kRoutes)) {
    if (SkinUI::CControlUI* edit = m_pm.FindControl(L"btn_Route")) edit->SetVisible(false);
  }
  // Clears the tiles until people arrive. The route combo is filled here only when adding, because
  // LoadPlan fills it with the plan's route.
  FillPeopleTiles(0);
  if (m_nMode == DialogMode::Add) FillRouteCombo(0);
  LoadPeople();
}

void CAddPlanWnd::LoadPeople() {
  // Both flags are reset so that a retry after a failure starts clean. Save refuses while
  // m_bPeopleLoading is set, and OK stays off until ApplyPeople runs.
  m_bPeopleLoading = true;
  m_bPeopleFailed = false;
  if (SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok")) ok->SetEnabled(false);
  m_peopleWorker.Start(
      m_hWnd, [] { return DAL_PatrolServer().DAL_People_Get(); },
      [this](const DalResult<std::list<PeopleInfo>>& read) { ApplyPeople(read); });
}

// A failed read keeps the tiles as they were and says so; choosing a group in the
// people filter asks again.
void CAddPlanWnd::ApplyPeople(const DalResult<std::list<PeopleInfo>>& read) {
  m_bPeopleLoading = false;
  // OK comes back only when no save is running; during a save SetFormEnabled holds its state and
  // restores it later.
  if (SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok")) ok->SetEnabled(!m_bSaving);
  if (!read.Ok()) {
    m_bPeopleFailed = true;
    ShowMessage(L"获取巡更人员失败!", m_hWnd, MessageKind::Failure);
    return;
  }
  m_listPeople = read.Value();
  auto* filter = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_People");
  // The people filter's current index is kept; no selection counts as 0, which shows all people.
  FillPeopleTiles(filter == nullptr || filter->GetCurSel() < 0 ? 0 : filter->GetCurSel());
}

void CAddPlanWnd::FillRouteCombo(int chosen) {
  if (m_pRoute == nullptr || m_pType == nullptr) return;
  m_pRoute->RemoveAll();
  // The plan type combo's index is compared with each route's iType, so only routes of the chosen
  // type are listed.
  const int type = m_pType->GetCurSel();
  int selected = 0;
  int row = 0;
  for (const auto& entry : g_mapInspectRoute.Copy()) {
    const InspectRouteInfo& route = entry.second;
    if (route.iType != type) continue;
    auto item = std::make_unique<SkinUI::CListLabelElementUI>();
    const SkinUI::CUIString name = GbkToWide(route.strName, Policy::Replacement).c_str();
    item->SetAttribute(L"text", name.GetData());
    item->SetToolTip(name.GetData());
    item->SetAttribute(L"align", L"center");
    item->SetAttribute(L"textcolor", L"#EFFFFF");
    item->SetFixedHeight(30);
    // The id travels as user data, and ChosenRouteId parses it back.
    item->SetUserData(std::to_wstring(route.iID).c_str());
    m_pRoute->AddOwned(std::move(item));
    // Picks the row of the chosen route id. When that id is absent (0, or a route of another
    // type), row 0 stays picked. Example: chosen 12 as the third matching route gives row 2.
    if (route.iID == chosen) selected = row;
    ++row;
  }
  m_pRoute->SelectItem(selected, false);
}

int CAddPlanWnd::ChosenRouteId() const {
  if (m_pRoute == nullptr) return 0;
  const int selected = m_pRoute->GetCurSel();
  // Zero stands for no route: no combo, no selection, no row, or user data that atoi cannot read.
  if (selected < 0) return 0;
  const SkinUI::CControlUI* row = m_pRoute->GetItemAt(selected);
  return row == nullptr ? 0 : std::atoi(WideToGbk(row->GetUserData().GetData()).c_str());
}

void CAddPlanWnd::FillPeopleTiles(int position) {
  if (m_pPeople == nullptr) return;
  m_pPeople->RemoveAll();
  m_pPeople->SetColumns(3);
  for (const PeopleInfo& person : m_listPeople) {
    // Position 0 shows everyone; any other filter index is read as a position in HasType's mask.
    if (position != 0 && !HasType(person, position)) continue;
    auto box = std::make_unique<SkinUI::CCheckBoxUI>();
    box->SetAttribute(L"normalimage", L"file='2巡更计划/未打钩原始.png' dest='2,7,18,23'");
    box->SetAttribute(L"hotimage", L"file='2巡更计划/未打钩经过.png' dest='2,7,18,23'");
    box->SetAttribute(L"selectedimage", L"file='2巡更计划/已打勾原始.png' dest='2,7,18,23'");
    box->SetAttribute(L"selectedhotimage", L"file='2巡更计划/已打勾经过.png' dest='2,7,18,23'");
    const SkinUI::CUIString name = GbkToWide(person.strName, Policy::Replacement).c_str();
    box->SetText(name.GetData());
    box->SetToolTip(name.GetData());
    box->SetUserData(std::to_wstring(person.iID).c_str());
    box->SetTextColor(0xFFE7E3E3);
    box->SetFont(0);
    box->SetAttribute(L"hottextcolor", L"#00FFFDFD");
    box->SetAttribute(L"textpadding", L"20,0,0,0");
    box->SetAttribute(L"width", L"80");
    box->SetAttribute(L"height", L"30");
    box->SetAttribute(L"endellipsis", L"true");
    box->SetName(L"userck");
    bool ticked = false;
    // Ticks come only from m_plan's people, and only when the plan has a name. So in add mode
    // every tile starts unticked, and ticks made by hand are not carried over a rebuild.
    if (!m_plan.strName.empty()) {
      for (const PlanPeopleInfo& chosen : m_plan.listPeople) ticked = ticked || chosen.iID == person.iID;
    }
    box->SetCheck(ticked);
    m_pPeople->AddOwned(std::move(box));
  }
}

void CAddPlanWnd::AddTimeSlotRow(SkinUI::CContainerUI* container, const std::wstring& start,
                                 const std::wstring& end) {
  if (container == nullptr) return;
  // n rows exist, so the new row is number n + 1. Its buttons are named btnSetStartTime and
  // btnSetEndTime with that number; OnClick matches these names to open the time picker, and
  // ReadForm looks them up row by row.
  const int n = container->GetCount();
  if (n >= kMaxSlots) {
    ShowMessage(L"最多支持6个时间段!", m_hWnd, MessageKind::Note);
    return;
  }
  auto row = std::make_unique<SkinUI::CHorizontalLayoutUI>();
  row->SetFixedHeight(30);
  row->SetPadding(RECT{70, 10, 0, 0});
  auto label = std::make_unique<SkinUI::CLabelUI>();
  label->SetAttributeList(L"align=\"left\" width=\"50\" height=\"30\" font=\"0\" textcolor=\"0xffffffff\"");
  label->SetText((std::wstring(Numbered(L"时间", n + 1).GetData()) + L":").c_str());
  row->AddOwned(std::move(label));

  auto startButton = std::make_unique<SkinUI::CButtonUI>();
  startButton->SetAttributeList(
      L"width=\"90\" tooltip=\"请选开始时间\" textcolor=\"0xffffffff\" height=\"30\" font=\"0\"  bkcolor=\"0x2BBBE9\"");
  startButton->SetTextPadding(RECT{-25, 0, 0, 0});
  startButton->SetText(start.c_str());
  startButton->SetBkImage(L"file='2巡更计划/搜索原始.png' corner='50,5,50,5'");
  startButton->SetForeImage(L"file='弹窗/时间图标原始.png' dest='69,7,85,23' ");
  startButton->SetAttribute(L"hotforeimage", L"file='弹窗/时间图标经过.png' dest='69,7,85,23' ");
  startButton->SetHotImage(L"file='2巡更计划/搜索经过.png' corner='50,5,50,5'");
  startButton->SetName(Numbered(L"btnSetStartTime", n + 1).GetData());
  row->AddOwned(std::move(startButton));

  auto endButton = std::make_unique<SkinUI::CButtonUI>();
  endButton->SetAttributeList(
      L"width=\"90\" tooltip=\"请选择结束时间\"  textcolor=\"0xffffffff\" height=\"30\" font=\"0\"  bkcolor=\"0x2BBBE9\"");
  endButton->SetTextPadding(RECT{-25, 0, 0, 0});
  endButton->SetPadding(RECT{10, 0, 0, 0});
  endButton->SetTextColor(0xFFFFFFFF);
  endButton->SetText(end.c_str());
  endButton->SetBkImage(L"file='2巡更计划/搜索原始.png' corner='50,5,50,5'");
  endButton->SetForeImage(L"file='弹窗/时间图标原始.png' dest='69,7,85,23' ");
  endButton->SetAttribute(L"hotforeimage", L"file='弹窗/时间图标经过.png' dest='69,7,85,23' ");
  endButton->SetHotImage(L"file='2巡更计划/搜索经过.png' corner='50,5,50,5'");
  endButton->SetName(Numbered(L"btnSetEndTime", n + 1).GetData());
  row->AddOwned(std::move(endButton));

  container->AddOwned(std::move(row));
  container->SetFixedHeight(kSlotRowHeight * std::min(n + 1, kSlotRowsShown));
}

void CAddPlanWnd::DeleteTimeSlotRow() {
  if (m_pTimeSlots == nullptr) return;
  const int count = m_pTimeSlots->GetCount();
  // The last row cannot go, so a plan keeps at least one slot. Rows are removed from the end, so
  // the numbers in the button names stay 1 to n for ReadForm.
  if (count == 1) {
    ShowMessage(L"时间段的数量大于1!", m_hWnd, MessageKind::Note);
    return;
  }
  if (count == 0) return;
  m_pTimeSlots->RemoveAt(count - 1);
  // Four rows become three and the height stays 120; two rows become one and the height drops to
  // 40.
  m_pTimeSlots->SetFixedHeight(kSlotRowHeight * std::min(count - 1, kSlotRowsShown));
}

void CAddPlanWnd::LoadPlan(InspectPlanInfo plan) {
  // m_plan is set first: FillPeopleTiles ticks from its people, and FillRouteCombo picks its
  // route.
  m_plan = std::move(plan);
  if (m_pName != nullptr) m_pName->SetText(GbkToWide(m_plan.strName, Policy::Replacement).c_str());
  // The type is chosen before FillRouteCombo runs, so the routes listed are those of the plan's
  // type.
  if (m_pType != nullptr) m_pType->SelectItem(m_plan.iType, false);
  FillPeopleTiles(0);
  if (m_pRemark != nullptr) m_pRemark->SetText(GbkToWide(m_plan.strRemark, Policy::Replacement).c_str());
  UpdateRemarkCounter(L"Edit_remark");
  if (m_pEndDate != nullptr) m_pEndDate->SetText(GbkToWide(m_plan.strEndDate, Policy::Replacement).c_str());
  if (m_pStartDate != nullptr) m_pStartDate->SetText(GbkToWide(m_plan.strStartDate, Policy::Replacement).c_str());
  for (int i = 1; i <= 7; ++i) {
    SkinUI::COptionUI* day = AsOption(m_pm.FindControl(Numbered(L"Week", i).GetData()));
    if (day == nullptr) continue;
    // Character i - 1 of strWeek drives the box Week i; a shorter string leaves the days past its
    // end unticked.
    day->SetSelected(static_cast<int>(m_plan.strWeek.size()) >= i && m_plan.strWeek[i - 1] == '1');
  }
  // Only the exact masks tick the shortcut boxes: "1111111" ticks every day, and "1111100" ticks
  // working days.
  if (m_plan.strWeek == "1111111") {
    if (m_pEveryDay != nullptr) m_pEveryDay->SetSelected(true);
  } else {
    if (m_pEveryDay != nullptr) m_pEveryDay->SetSelected(false);
    if (m_pWorkingDays != nullptr) m_pWorkingDays->SetSelected(m_plan.strWeek == "1111100");
  }
  if (m_pTimeSlots != nullptr) {
    // Rows are rebuilt from the plan's spans through AddTimeSlotRow, so its six-row cap and
    // message apply here too.
    m_pTimeSlots->RemoveAll();
    for (const PlanTimeSpan& span : m_plan.listTime) {
      AddTimeSlotRow(m_pTimeSlots, GbkToWide(span.strStart, Policy::Replacement).c_str(),
                     GbkToWide(span.strEnd, Policy::Replacement).c_str());
    }
  }
  FillRouteCombo(m_plan.iRouteID);
  // A plan whose state is not PLAN_FINISHED keeps its start date shut, and SetFormEnabled later
  // restores that shut state.
  if (m_plan.iPlanState != PLAN_FINISHED && m_pStartDate != nullptr) {
    m_pStartDate->SetEnabled(false);
    m_pStartDate->SetToolTip(L"正在进行的计划，不支持编辑开始日期!");
  }
}

void CAddPlanWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"click") {
    OnClick(name, msg);
  } else if (msg.sType == L"itemselect" && name == L"Comb_PlanType") {
    // Without this a type chosen after the dialog opened would keep the routes of the
    // first one, and a plan of that type could never get a route of its own.
    FillRouteCombo(m_plan.iRouteID);
  } else if (msg.sType == L"itemselect" && name == L"Comb_People") {
    // After a failed people read, choosing a filter retries the read instead of filtering the old
    // list.
    if (m_bPeopleFailed) {
      LoadPeople();
      return;
    }
    auto* filter = SkinUI::ControlAs<SkinUI::CComboUI>(msg.pSender);
    if (filter != nullptr) FillPeopleTiles(filter->GetCurSel());
  } else if (msg.sType == L"textchanged") {
    UpdateRemarkCounter(name);
  }
}

void CAddPlanWnd::OnClick(const SkinUI::CUIString& name, SkinUI::UINotifyRecord& msg) {
  const std::wstring text = name.GetData();
  if (text == L"btn_close" || text == L"btn_Cancel") {
    // A save under way ends first: what the server took must reach the cache.
    if (m_bSaving) {
      m_bCloseAfterSave = true;
      return;
    }
    Close(2);
  } else if (text == L"btn_Ok") {
    Save();
  } else if (text.find(L"btnSetStartTime") != std::wstring::npos ||
             text.find(L"btnSetEndTime") != std::wstring::npos) {
    // Any control whose name contains either prefix opens the picker, which covers the numbered
    // buttons of every row.
    ShowTimePicker(this, msg);
  } else if (text == L"btndeleteTime") {
    DeleteTimeSlotRow();
  } else if (text == L"SelectAll") {
    // The box toggles after this notification: its state is still the old one.
    if (m_pSelectAll != nullptr) SelectAllPeople(!m_pSelectAll->IsSelected());
  } else if (text == L"SelectAllDate") {
    SelectWeekdays("1111111");
  } else if (text == L"WorkingDayck") {
    SelectWeekdays("1111100");
  } else if (text == L"userck") {
    SkinUI::COptionUI* box = AsOption(msg.pSender);
    // IsSelected still gives the old state, so true here means this tile is being unticked, which
    // clears select-all.
    if (box != nullptr && box->IsSelected() && m_pSelectAll != nullptr) m_pSelectAll->SetSelected(false);
  } else if (text == L"btnAddTime") {
    AddTimeSlotRow(m_pTimeSlots, L"08:00", L"18:00");
  } else if (text == L"btn_Route" && ModuleRights::Holds(ModuleRights::kRoutes)) {
    EditRoute();
  }
}

void CAddPlanWnd::SelectAllPeople(bool select) {
  if (m_pPeople == nullptr) return;
  // Changes only the tiles the current filter shows.
  for (int i = 0; i < m_pPeople->GetCount(); ++i) {
    if (SkinUI::COptionUI* box = AsOption(m_pPeople->GetItemAt(i))) box->SetSelected(select);
  }
}

void CAddPlanWnd::SelectWeekdays(const char* mask) {
  for (int i = 1; i <= 7; ++i) {
    SkinUI::COptionUI* day = AsOption(m_pm.FindControl(Numbered(L"Week", i).GetData()));
    // The mask is read by position: "1111100" ticks Week1 to Week5 and unticks Week6 and Week7.
    // The other shortcut box is left as it is.
    if (day != nullptr) day->SetSelected(mask[i - 1] == '1');
  }
}

void CAddPlanWnd::UpdateRemarkCounter(const SkinUI::CUIString& senderName) {
  if (senderName != L"Edit_remark" || m_pRemark == nullptr || m_pRemarkCount == nullptr) return;
  // Shows the remark's length against 80, so 12 characters read "12/80"; nothing here stops longer
  // text.
  m_pRemarkCount->SetText((std::to_wstring(m_pRemark->GetText().GetLength()) + L"/80").c_str());
}

void CAddPlanWnd::EditRoute() {
  if (m_pRoute == nullptr) return;
  const int chosen = ChosenRouteId();
  // Zero covers an empty combo and a route row without a readable id.
  if (chosen <= 0) {
    ShowMessage(L"线路为空!", m_hWnd, MessageKind::Note);
    return;
  }
  // Deleted elsewhere since the rows were filled.
  const std::optional<InspectRouteInfo> found = g_mapInspectRoute.Find(chosen);
  if (!found) return;
  CAddRouteWnd dialog(DialogMode::Edit);
  dialog.CreateWithStyle(m_hWnd, L"编辑巡更路线", 0, 0);
  dialog.LoadRoute(*found);
  dialog.CenterWindow();
  // Only result 1 refreshes the rows. A route edited into another type drops out of
  // FillRouteCombo's rows, and row 0 is then picked.
  if (dialog.ShowModal() != 1) return;
  // The rows show the route as saved, the user's choice kept.
  FillRouteCombo(chosen);
  if (g_pFeedBackWnd != nullptr) ShowToast(L"编辑成功!", 3);
}

bool CAddPlanWnd::ReadForm(PlanForm& form) {
  // Returns false when any field the save needs is missing from the skin, or when a numbered slot
  // button is missing; Save then does nothing and shows nothing.
  if (m_pName == nullptr || m_pRemark == nullptr || m_pType == nullptr || m_pRoute == nullptr ||
      m_pDevice == nullptr || m_pStartDate == nullptr || m_pEndDate == nullptr) {
    return false;
  }
  form.name = WideToGbk(m_pName->GetText().GetData());
  form.type = m_pType->GetCurSel();
  form.routeId = ChosenRouteId();
  // Only ticked tiles among those shown are counted; each person's id and name come from the
  // tile's user data and text.
  if (m_pPeople != nullptr) {
    for (int i = 0; i < m_pPeople->GetCount(); ++i) {
      SkinUI::COptionUI* box = AsOption(m_pPeople->GetItemAt(i));
      if (box == nullptr || !box->IsSelected()) continue;
      PlanPeopleInfo person;
      person.iID = std::atoi(WideToGbk(box->GetUserData().GetData()).c_str());
      person.strName = WideToGbk(box->GetText().GetData());
      form.people.push_back(person);
    }
  }
  form.remark = WideToGbk(m_pRemark->GetText().GetData());
  form.startDate = WideToGbk(m_pStartDate->GetText().GetData());
  form.endDate = WideToGbk(m_pEndDate->GetText().GetData());
  for (int i = 1; i <= 7; ++i) {
    SkinUI::COptionUI* day = AsOption(m_pm.FindControl(Numbered(L"Week", i).GetData()));
    // Days without a box add no character, so week is seven long only when all seven boxes exist.
    if (day != nullptr) form.week += day->IsSelected() ? "1" : "0";
  }
  const int rows = m_pTimeSlots == nullptr ? 0 : m_pTimeSlots->GetCount();
  // Row i's buttons are found by name, which relies on DeleteTimeSlotRow keeping the numbers 1 to
  // rows without gaps.
  for (int i = 1; i <= rows; ++i) {
    SkinUI::CControlUI* start = m_pm.FindControl(Numbered(L"btnSetStartTime", i).GetData());
    SkinUI::CControlUI* end = m_pm.FindControl(Numbered(L"btnSetEndTime", i).GetData());
    if (start == nullptr || end == nullptr) return false;
    form.slots.emplace_back(WideToGbk(start->GetText().GetData()), WideToGbk(end->GetText().GetData()));
  }
  return true;
}

// PlanSaver's messages are shown over this dialog through this method.
void CAddPlanWnd::Report(const std::wstring& text, MessageKind kind) { ShowMessage(text, m_hWnd, kind); }

void CAddPlanWnd::Save() {
  // A second OK during a save, or any OK while people are still loading, is ignored.
  if (m_bSaving || m_bPeopleLoading) return;
  PlanForm form;
  if (!ReadForm(form)) return;
  if (!CheckSavableTexts(m_hWnd, {m_pName, m_pRemark})) return;
  PlanSaver saver(m_nMode, [this](const std::wstring& text, MessageKind kind) { Report(text, kind); });
  std::string people;
  // When Prepare returns false, nothing is sent and the form stays open.
  if (!saver.Prepare(form, m_plan, people)) return;
  m_bSaving = true;
  SetFormEnabled(false);
  // The worker gets copies of the mode, the plan and the people text, so no member is read on its
  // thread. The plan copy taken here is what ApplySave stores on success.
  m_saveWorker.Start(
      m_hWnd, [mode = m_nMode, plan = m_plan, people] { return PlanSaver::Send(mode, plan, people); },
      [this, plan = m_plan](const PlanSaver::Outcome& outcome) { ApplySave(outcome, plan); });
}

void CAddPlanWnd::ApplySave(const PlanSaver::Outcome& outcome, InspectPlanInfo sent) {
  // The flags are cleared and the form reopened before Finish reports.
  m_bSaving = false;
  SetFormEnabled(true);
  PlanSaver saver(m_nMode, [this](const std::wstring& text, MessageKind kind) { Report(text, kind); });
  const bool saved = saver.Finish(outcome, sent);
  if (saved) m_plan = sent;
  // A saved plan closes with 1. A failed save closes with 2 only when close was pressed during it;
  // otherwise the dialog stays open for another try.
  const bool close = saved || m_bCloseAfterSave;
  m_bCloseAfterSave = false;
  if (close) Close(saved ? 1 : 2);
}

// Each control gets back the state it had: the start date of a plan under way stays shut.
void CAddPlanWnd::SetFormEnabled(bool enabled) {
  static const wchar_t* const kForm[] = {
      L"btn_Ok",     L"Edit_PlanName", L"Comb_PlanType", L"Comb_route",    L"btn_Route",         L"dt_Startdate",
      L"dt_Enddate", L"Week1",         L"Week2",         L"Week3",         L"Week4",             L"Week5",
      L"Week6",      L"Week7",         L"WorkingDayck",  L"SelectAllDate", L"btnAddTime",        L"btndeleteTime",
      L"TimeVtc",    L"Comb_People",   L"SelectAll",     L"TileLayout_People", L"Edit_remark"};
  // Reopening restores each held control and then forgets the list. Save's m_bSaving check keeps a
  // second shut from recording states that are already disabled.
  if (enabled) {
    m_savingButton.Show(m_pm.FindControl(L"btn_Ok"), false);
    for (const auto& held : m_heldControls) held.first->SetEnabled(held.second);
    m_heldControls.clear();
    return;
  }
  for (const wchar_t* name : kForm) {
    SkinUI::CControlUI* control = m_pm.FindControl(name);
    // Controls missing from the skin are skipped, so they are neither held nor restored.
    if (control == nullptr) continue;
    m_heldControls.emplace_back(control, control->IsEnabled());
    control->SetEnabled(false);
  }
  m_savingButton.Show(m_pm.FindControl(L"btn_Ok"), true);
}
