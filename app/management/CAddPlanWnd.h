#pragma once
// The dialog in which a plan is added or edited: name, type, route, dates, weekdays, up
// to six daily time slots, up to six patrol people and a remark. "确定" saves through
// PlanSaver; the dialog closes with 1 after a save, 2 when closed or cancelled. The
// people and the save go to the server on the dialog's workers: it shows at once, fills
// the people in when they come and keeps painting while a save is away.
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/dialogs/DialogMode.h"
#include "app/management/PlanForm.h"
#include "app/management/PlanSaver.h"
#include "app/shell/messages/MessageKind.h"
#include "data/exchange/DalResult.h"
#include "data/records/InspectPlanInfo.h"
#include "data/records/PeopleInfo.h"
#include "app/shell/dialogs/SavingButton.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CControlUI;
class COptionUI;
class CComboUI;
class CContainerUI;
class CTileLayoutUI;
}  // namespace SkinUI

class CAddPlanWnd : public SkinUI::WindowImplBase {
 public:
  // 1 adds a plan, 2 edits the one given to LoadPlan.
  explicit CAddPlanWnd(DialogMode mode);

  // Edit mode: fills every control from the plan.
  void LoadPlan(InspectPlanInfo plan);
  // Checks the form and sends the save to the worker.
  void Save();

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  void OnClick(const SkinUI::CUIString& name, SkinUI::UINotifyRecord& msg);
  // The routes of the chosen type, each row carrying its route's id; the row of the
  // route `chosen` is selected, the first when none carries it.
  void FillRouteCombo(int chosen);
  // The id the selected route row carries; 0 when none is selected.
  int ChosenRouteId() const;
  // Position 0 shows everybody, 1 to 7 the people of that type; ticks are rebuilt from
  // the loaded plan.
  void FillPeopleTiles(int position);
  void AddTimeSlotRow(SkinUI::CContainerUI* container, const std::wstring& start, const std::wstring& end);
  void DeleteTimeSlotRow();
  void UpdateRemarkCounter(const SkinUI::CUIString& senderName);
  void EditRoute();
  void SelectAllPeople(bool select);
  void SelectWeekdays(const char* mask);
  // False when a control the save needs is missing.
  bool ReadForm(PlanForm& form);
  // Asks the worker for the patrol people; the tiles are filled when they come.
  void LoadPeople();
  void ApplyPeople(const DalResult<std::list<PeopleInfo>>& read);
  void ApplySave(const PlanSaver::Outcome& outcome, InspectPlanInfo sent);
  // While a save is away nothing that would change it or send another takes input.
  void SetFormEnabled(bool enabled);
  void Report(const std::wstring& text, MessageKind kind);

  DialogMode m_nMode;
  SkinUI::CTileLayoutUI* m_pPeople = nullptr;
  SkinUI::COptionUI* m_pSelectAll = nullptr;
  SkinUI::COptionUI* m_pWorkingDays = nullptr;
  SkinUI::COptionUI* m_pEveryDay = nullptr;
  SkinUI::CContainerUI* m_pTimeSlots = nullptr;
  SkinUI::CControlUI* m_pName = nullptr;
  SkinUI::CControlUI* m_pRemark = nullptr;
  SkinUI::CComboUI* m_pType = nullptr;
  SkinUI::CComboUI* m_pRoute = nullptr;
  SkinUI::CControlUI* m_pDevice = nullptr;
  SkinUI::CControlUI* m_pStartDate = nullptr;
  SkinUI::CControlUI* m_pEndDate = nullptr;
  SkinUI::CControlUI* m_pRemarkCount = nullptr;
  std::list<PeopleInfo> m_listPeople;
  InspectPlanInfo m_plan;
  // The controls a save shut, each with the state it had before.
  std::vector<std::pair<SkinUI::CControlUI*, bool>> m_heldControls;
  bool m_bPeopleLoading = false;
  bool m_bPeopleFailed = false;
  bool m_bSaving = false;
  // The OK button says the save is on its way: closing waits for it (what the server took
  // must reach the cache), and the user sees why.
  SavingButton m_savingButton;
  // A close asked for while the save was away: done once its outcome is applied.
  bool m_bCloseAfterSave = false;
  // Declared last: their end joins the jobs before the members they report to go.
  platform::WindowWorker m_peopleWorker{"plan-people"};
  platform::WindowWorker m_saveWorker{"plan-save"};
};
