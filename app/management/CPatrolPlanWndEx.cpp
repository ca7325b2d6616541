#include "app/management/CPatrolPlanWndEx.h"

#include <cwchar>
#include <utility>

#include "CommonTools/session/global_singleton.h"
#include "app/shell/messages/FailureWords.h"
#include "app/management/CAddPlanWnd.h"
#include "app/management/CardGrid.h"
#include "app/management/CPatrolPlanUI.h"
#include "app/management/ModuleRights.h"
#include "app/management/PlanSaver.h"
#include "app/management/ShadeScope.h"
#include "app/records/ExcelReportWriter.h"
#include "app/shell/lists/UnreadList.h"
#include "app/shell/PageArea.h"
#include "app/shell/dialogs/BrowseForFolder.h"
#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/popups/CMenuWnd.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/controls/popups/MenuClickedItemName.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/control/ControlAs.h"

namespace {

using platform::codepage::GbkToWide;

const int kBusyTimeout = 180000;
const int kToastSeconds = 3;
// The longest export folder, in bytes of its narrow text.
const size_t kMaxFolderBytes = 60;
// The menu of "Menu.xml" is about this big; it opens on the side of the cursor where it fits.
const int kMenuWidth = 108;
const int kMenuHeight = 102;
const int kMenuItemHeight = 22;

int Selection(SkinUI::CComboUI* combo) { return combo == nullptr ? 0 : combo->GetCurSel(); }

}  // namespace

LPCTSTR CPatrolPlanWndEx::GetWindowClassName() const { return L"CSpliteScreenBase"; }

SkinUI::CUIString CPatrolPlanWndEx::GetSkinXmlName() const { return L"PatrolPlanWndEx.xml"; }

void CPatrolPlanWndEx::OnSkinBuilt() {
  m_rcWork = PageArea::Place(m_hWnd);
  m_pType = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_PlanType");
  m_pStatus = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_PlanStatus");
  m_pMine = m_pm.FindControl(L"MyPlan_CK");
  m_pSearch = m_pm.FindControl(L"Rich_PlanFind");
  m_pTiles = m_pm.FindControlAs<CCardTilesUI>(L"TileLayout_plan");
  if (m_pTiles != nullptr) m_pTiles->SetSource(this);
  m_pClear = m_pm.FindControl(L"btn_Planclear");
  if (m_pTiles != nullptr) m_pTiles->SetFixedHeight(m_rcWork.bottom - 216);
  RefreshPlanList(false);
}

SkinUI::CControlUI* CPatrolPlanWndEx::CreateControl(LPCTSTR pstrClass) {
  if (pstrClass != nullptr && wcscmp(pstrClass, L"CardTiles") == 0) return new CCardTilesUI;
  return nullptr;
}

SkinUI::CControlUI* CPatrolPlanWndEx::MakeCard() {
  auto* card = new CPatrolPlanUI(InspectPlanInfo());
  card->SetPadding(RECT{10, 20, 0, 0});
  card->SetPageWindow(m_hWnd);
  return card;
}

// The plan as the cache holds it now; one deleted since the refresh shows as a blank card.
void CPatrolPlanWndEx::ShowItem(SkinUI::CControlUI* card, int index) {
  const int id = m_shownIds[static_cast<size_t>(index)];
  static_cast<CPatrolPlanUI*>(card)->ShowPlan(g_mapInspectPlan.Find(id).value_or(InspectPlanInfo()));
}

void CPatrolPlanWndEx::FocusFindButton() {
  SkinUI::CControlUI* button = m_pm.FindControl(L"btn_Planfind");
  if (button != nullptr) button->SetFocus();
}

bool CPatrolPlanWndEx::Passes(const InspectPlanInfo& plan, int typeIndex, int statusIndex, bool mine,
                              const std::wstring& search) const {
  // No selection counts as "all", like index 0.
  if (typeIndex > 0 && typeIndex != plan.iType + 1) return false;
  if (statusIndex > 0 && statusIndex != plan.iPlanState) return false;
  if (mine && plan.strAnnouncerID != global_singleton::get_const_instance().m_userInfo.Get().strUserID) return false;
  return search.empty() || GbkToWide(plan.strName).find(search) != std::wstring::npos;
}

// A big school has tens of thousands of plans: the refresh keeps their ids, and a plan is
// read from the cache only when a card on screen shows it.
void CPatrolPlanWndEx::RefreshPlanList(bool mine) {
  m_shownIds.clear();
  if (m_pTiles == nullptr) return;
  m_pTiles->SetColumns(CardGrid::Columns(m_rcWork.right - m_rcWork.left));
  const int typeIndex = Selection(m_pType);
  const int statusIndex = Selection(m_pStatus);
  const std::wstring search = m_pSearch == nullptr ? L"" : m_pSearch->GetText().GetData();
  g_mapInspectPlan.Read([&](const std::map<int, InspectPlanInfo>& plans) {
    for (const auto& entry : plans) {
      if (Passes(entry.second, typeIndex, statusIndex, mine, search)) m_shownIds.push_back(entry.first);
    }
  });
  // Cards are made only for the rows on screen and about them; the grid asks for the rest.
  m_pTiles->ShowItems(static_cast<int>(m_shownIds.size()));
  const int count = static_cast<int>(m_shownIds.size());
  ShowCount(count);
  ShowNoContent(count == 0);
  UnreadList::Tell(StartupList::Plans, m_pm.FindControl(L"lab_PlanCounts"), m_pm.FindControl(L"hlNoContent"),
                   L"暂无计划");
}

void CPatrolPlanWndEx::ShowCount(int count) {
  SkinUI::CControlUI* label = m_pm.FindControl(L"lab_PlanCounts");
  if (label == nullptr) return;
  const std::wstring text = std::to_wstring(count);
  label->SetText(text.c_str());
  label->SetToolTip(text.c_str());
  label->SetFixedWidth(15 * static_cast<int>(text.size()));
}

void CPatrolPlanWndEx::ShowNoContent(bool empty) {
  SkinUI::CControlUI* placeholder = m_pm.FindControl(L"hlNoContent");
  if (placeholder == nullptr) return;
  m_pTiles->SetVisible(!empty);
  placeholder->SetVisible(empty);
  if (!empty) return;
  placeholder->SetPadding(PageArea::NoContentPadding(m_rcWork));
}

void CPatrolPlanWndEx::OnSearchChanged() {
  if (m_pClear != nullptr && m_pSearch != nullptr) m_pClear->SetVisible(!m_pSearch->GetText().IsEmpty());
  RefreshPlanList(false);
}

LRESULT CPatrolPlanWndEx::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == CPatrolPlanUI::WM_PLANMENU) {
    // A card's menu waits for the delete under way: its outcome changes the cards.
    if (!m_deleteWorker.Busy()) {
      m_nSelectedPlan = static_cast<int>(lParam);
      ShowPlanMenu();
    }
  } else if (uMsg == SkinUI::CMenuWnd::WM_MENUCLICK) {
    OnMenuCommand(SkinUI::GetMenuClickedItemName().GetData());
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

// The results of a plan are the results page's: a user without it is not offered them.
void CPatrolPlanWndEx::ShowPlanMenu() {
  if (ModuleRights::Holds(ModuleRights::kResults)) {
    CardGrid::OpenMenu(m_hWnd, m_pm, L"Menu.xml", SIZE{kMenuWidth, kMenuHeight});
    return;
  }
  CardGrid::OpenMenu(m_hWnd, m_pm, L"Menu.xml", SIZE{kMenuWidth, kMenuHeight - kMenuItemHeight}, L"menu_LookPlan");
}

InspectPlanInfo CPatrolPlanWndEx::SelectedPlan() const {
  return g_mapInspectPlan.Find(m_nSelectedPlan).value_or(InspectPlanInfo());
}

void CPatrolPlanWndEx::OnMenuCommand(const std::wstring& item) {
  if (item == L"menu_EditPlan") {
    EditPlan(SelectedPlan());
  } else if (item == L"menu_deletePlan") {
    DeletePlan(SelectedPlan());
  } else if (item == L"menu_LookPlan") {
    if (m_lookPlan && ModuleRights::Holds(ModuleRights::kResults)) m_lookPlan(m_nSelectedPlan);
  }
}

void CPatrolPlanWndEx::AddPlan() {
  ShadeScope shade(m_hWnd);
  CAddPlanWnd dialog(DialogMode::Add);
  if (dialog.CreateWithStyle(shade.Owner(), L"添加巡更计划", 0, 0) == nullptr) return;
  dialog.CenterWindow();
  // Refreshed whatever the outcome: a route renamed from the dialog shows on its cards.
  dialog.ShowModal();
  RefreshPlanList(false);
}

// The status was read when the plans were; a plan may have ended since, and what has
// ended is neither edited nor deleted.
bool CPatrolPlanWndEx::IsFinished(const InspectPlanInfo& plan) {
  return plan.iPlanState == PLAN_FINISHED || PlanSaver::HasEnded(plan);
}

void CPatrolPlanWndEx::EditPlan(const InspectPlanInfo& plan) {
  if (IsFinished(plan)) {
    ShowMessage(L"不支持编辑已结束计划!", m_hWnd, MessageKind::Note);
    return;
  }
  ShadeScope shade(m_hWnd);
  CAddPlanWnd dialog(DialogMode::Edit);
  if (dialog.CreateWithStyle(shade.Owner(), L"编辑巡更计划", 0, 0) == nullptr) return;
  dialog.LoadPlan(plan);
  dialog.CenterWindow();
  const bool saved = dialog.ShowModal() == 1;
  if (saved) ShowToast(L"编辑成功!", kToastSeconds);
  RefreshPlanList(false);
}

void CPatrolPlanWndEx::DeletePlan(const InspectPlanInfo& plan) {
  if (m_deleteWorker.Busy()) return;
  if (IsFinished(plan)) {
    ShowMessage(L"不支持删除已结束计划!", m_hWnd, MessageKind::Note);
    return;
  }
  if (!ShowMessage(L"是否删除计划?", m_hWnd, MessageKind::Question)) return;
  const int id = m_nSelectedPlan;
  const std::optional<InspectPlanInfo> cached = g_mapInspectPlan.Find(id);
  // The audit entry follows the delete the server took, on the same worker.
  const std::string event = cached ? "删除巡查计划-" + cached->strName : std::string();
  m_deleteWorker.Start(
      m_hWnd,
      [id, event] {
        DAL_PatrolServer server;
        const DalResult<int> deleted = server.DAL_InspectPlan_Delete(id);
        if (!deleted.Ok()) return deleted.Failure();
        if (!event.empty()) server.DAL_SystemLog_Add(event);
        return CommonTools::RequestFailure();
      },
      [this, id](const CommonTools::RequestFailure& failure) { ApplyDelete(id, failure); });
}

void CPatrolPlanWndEx::ApplyDelete(int planId, const CommonTools::RequestFailure& failure) {
  if (failure.Failed()) {
    ShowToast(FailureWords::OfWrite(failure, L"删除"), kToastSeconds);
    return;
  }
  g_mapInspectPlan.Erase(planId);
  ShowToast(L"删除成功!", kToastSeconds);
  RefreshPlanList(false);
}

void CPatrolPlanWndEx::Export() {
  std::string folder;
  {
    ShadeScope shade(m_hWnd);
    folder = BrowseForFolder();
  }
  if (folder.empty()) return;
  if (folder.size() > kMaxFolderBytes) {
    ShowToast(L"下载路径过长，请重新选择下载路径!", kToastSeconds);
    return;
  }
  ExportPlans(folder);
}

std::string CPatrolPlanWndEx::ExportPlansTask(const std::string& folder, std::list<InspectPlanInfo> plans) {
  return ExcelReportWriter(folder).WritePlanList(std::move(plans));
}

std::list<InspectPlanInfo> CPatrolPlanWndEx::PlansOf(const std::vector<int>& ids) {
  std::list<InspectPlanInfo> found;
  g_mapInspectPlan.Read([&](const std::map<int, InspectPlanInfo>& plans) {
    for (const int id : ids) {
      const auto plan = plans.find(id);
      if (plan != plans.end()) found.push_back(plan->second);
    }
  });
  return found;
}

std::list<InspectPlanInfo> CPatrolPlanWndEx::GetShownPlans() const { return PlansOf(m_shownIds); }

// The plans are read behind the busy window too: a big school's list takes a while to copy.
void CPatrolPlanWndEx::ExportPlans(const std::string& folder) {
  std::string path;
  // A copy: the list may be refreshed on this thread while the busy window's loop runs.
  const std::vector<int> ids = m_shownIds;
  RunBusy(
      m_hWnd, kBusyTimeout, 1, [&folder, &ids] { return ExportPlansTask(folder, PlansOf(ids)); },
      [&path](const std::string& written) { path = written; });
  // The writer gives no path when it wrote no file.
  if (path.empty()) {
    ShowToast(L"导出失败!", kToastSeconds);
    return;
  }
  ShowToast(L"导出成功，导出文件路径" + GbkToWide(path), kToastSeconds);
}

void CPatrolPlanWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  if (msg.sType == L"click") {
    if (name == L"AddPlanBtn") {
      AddPlan();
    } else if (name == L"MyPlan_CK") {
      // The box toggles after its click.
      auto* box = SkinUI::ControlAs<SkinUI::COptionUI>(msg.pSender);
      RefreshPlanList(box != nullptr && !box->IsSelected());
    } else if (name == L"ExportInpectPlanBtn") {
      Export();
    } else if (name == L"btn_Planfind") {
      RefreshPlanList(false);
    } else if (name == L"btn_Planclear" && m_pSearch != nullptr) {
      m_pSearch->SetText(L"");
    }
    return;
  }
  if (msg.sType == L"itemselect" && (name == L"Comb_PlanStatus" || name == L"Comb_PlanType")) {
    RefreshPlanList(false);
  } else if (msg.sType == L"return" && name == L"Rich_PlanFind") {
    RefreshPlanList(false);
  } else if (msg.sType == L"textchanged" && name == L"Rich_PlanFind") {
    OnSearchChanged();
  }
}
