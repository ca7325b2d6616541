/*
 * Shows the patrol people cache as a paged list whose rows carry edit and delete buttons.
 * FillPeopleList copies only the ids that pass the type and name filters into m_filtered and lets
 * the pager build the current page's rows, each read from the cache again in InsertRow. Adding and
 * editing run modal dialogs under a shade, then rebuild the list. Deleting first refuses people
 * named by a plan, then runs the server call on m_deleter and disables changes until
 * OnPeopleDeleted erases the person and picks a page. RefreshPeople hands a snapshot to m_refresh,
 * whose outcome is written back by id in OnPeopleRefreshed.
 */
#include "app/management/CPeopleManageWndEx.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/messages/FailureWords.h"
#include "app/management/CAddPeopleWnd.h"
#include "app/management/CEditPeopleWnd.h"
#include "app/management/PeopleTexts.h"
#include "app/management/ShadeScope.h"
#include "app/management/PeopleColumns.h"
#include "app/shell/lists/UnreadList.h"
#include "app/shell/PageArea.h"
#include "app/shell/lists/ListRows.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/lists/CListUI.h"

using platform::codepage::GbkToWide;

namespace {

// True when a cached plan names the person; the plans are shared with the broker's thread.
bool NamedByAnyPlan(const std::wstring& idText) {
  // Compares the ids as text, so idText must be in the same form to_wstring produces: "12" matches
  // a person with iID 12, "012" does not.
  return g_mapInspectPlan.Read([&idText](const std::map<int, InspectPlanInfo>& plans) {
    for (const auto& plan : plans) {
      for (const PlanPeopleInfo& person : plan.second.listPeople) {
        if (std::to_wstring(person.iID) == idText) return true;
      }
    }
    return false;
  });
}

// The id a row's button carries; 0 when it is not a number.
int IdOf(const std::wstring& text) {
  // stoi reads a leading number and stops, so "12abc" gives 12; an empty or non-numeric text
  // throws and becomes 0, and an out-of-range one also becomes 0.
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

LPCTSTR CPeopleManageWndEx::GetWindowClassName() const { return L"CSpliteScreenBase"; }

SkinUI::CUIString CPeopleManageWndEx::GetSkinXmlName() const { return L"PeopleManageWndEx.xml"; }

void CPeopleManageWndEx::OnSkinBuilt() {
  m_rcWork = PageArea::Place(m_hWnd);
  m_pList = m_pm.FindControlAs<SkinUI::CListUI>(L"list-people");
  m_pType = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_PeopleType");
  m_pSearch = m_pm.FindControl(L"Rich_PeopleFind");
  m_pCount = m_pm.FindControl(L"lab_listCounts");
  m_pClear = m_pm.FindControl(L"btn_clear");
  FillPeopleList(m_nCurrentPage, false);
}

bool CPeopleManageWndEx::Passes(const PeopleInfo& person, int typeIndex, const std::wstring& search) const {
  // No selection counts as "all types", like index 0.
  if (typeIndex > 0 && !HasPatrolType(person.iGroup, typeIndex - 1)) return false;
  // The search is a plain case-sensitive substring test on the name after it is turned from GBK
  // into wide text.
  return search.empty() || GbkToWide(person.strName).find(search) != std::wstring::npos;
}

void CPeopleManageWndEx::FillPeopleList(int page, bool toLast) {
  // Without all four parts the list is left as it was and m_filtered keeps its old ids.
  if (m_pList == nullptr || m_pType == nullptr || m_pSearch == nullptr || m_pCount == nullptr) return;
  m_pList->RemoveAll();
  const int typeIndex = m_pType->GetCurSel();
  const std::wstring search = m_pSearch->GetText().GetData();
  // m_filtered is rebuilt under the cache lock; the rows are made afterwards, so a person erased
  // in between only costs an empty row.
  m_filtered.clear();
  g_mapPeople.Read([&](const std::map<int, PeopleInfo>& people) {
    for (const auto& entry : people) {
      if (Passes(entry.second, typeIndex, search)) m_filtered.push_back(entry.first);
    }
  });
  const int rows = static_cast<int>(m_filtered.size());
  // With toLast, the page argument is ignored and the last page for the new row count is shown
  // instead.
  if (toLast) page = ListPager::PageCount(rows);
  Pager().Display(m_pList, rows, page, m_nCurrentPage,
                  [this](int, int index) { InsertRow(m_filtered[index], index + 1); });
  UnreadList::Tell(StartupList::People, m_pCount, m_pm.FindControl(L"hlNoContent"), L"暂无数据");
}

void CPeopleManageWndEx::InsertRow(int key, int position) {
  // The row is inserted before the cache lookup, so a person gone since filtering leaves an empty
  // 60 px row rather than shifting the numbering.
  const int row = ListInsertRow(m_pList, m_pList->GetCount(), 60);
  if (row < 0) return;
  const std::optional<PeopleInfo> found = g_mapPeople.Find(key);
  if (!found) return;
  const PeopleInfo& person = *found;
  const std::wstring id = std::to_wstring(person.iID);
  const ListColumns<PeopleInfo>& columns = PeopleColumns::Table();
  columns.Fill(m_pList, row, person, position);
  // Both buttons go into the same cell and carry the person's id as user data, which EditPeople
  // and DeletePeople read back.
  const int buttons = columns.IndexOf(L"btn_Edit");
  ListSetButtonCell(m_pList, row, buttons, 12, 12, L"35,23,0,0", L"btn_Edit", L"4设备管理/编辑经过.png",
                    L"4设备管理/编辑原始.png", L"编辑", id, 0);
  ListSetButtonCell(m_pList, row, buttons, 11, 13, L"52,23,0,0", L"btn_Delete", L"5人员管理/删除经过.png",
                    L"5人员管理/删除原始.png", L"删除", id, 0);
}

ListPager CPeopleManageWndEx::Pager() {
  // A pager is built on each call from the page's control names and the work area; it holds no
  // state of its own between calls.
  return ListPager(m_pm, {L"People", L"lab_listCounts", L"hlNoContent", true, true}, m_rcWork);
}

void CPeopleManageWndEx::PrevPage() {
  // Page 1 is the floor, so a click on prev there does nothing.
  if (m_nCurrentPage <= 1) return;
  FillPeopleList(m_nCurrentPage - 1, false);
}

void CPeopleManageWndEx::NextPage() {
  // The last page is computed from the current filtered count, so next stops there.
  if (m_nCurrentPage >= ListPager::PageCount(static_cast<int>(m_filtered.size()))) return;
  FillPeopleList(m_nCurrentPage + 1, false);
}

void CPeopleManageWndEx::GotoPage() {
  const int page = Pager().JumpTarget(m_hWnd, static_cast<int>(m_filtered.size()));
  // A target of 0 means the jump did not yield a page to show, and the list is left alone.
  if (page == 0) return;
  FillPeopleList(page, false);
}

void CPeopleManageWndEx::RefreshPeople() {
  std::vector<PeopleRefresh::Person> people;
  // Only id, UserID and group are copied under the lock, so the refresh job never touches the
  // cache itself.
  g_mapPeople.Read([&people](const std::map<int, PeopleInfo>& cached) {
    people.reserve(cached.size());
    for (const auto& entry : cached) {
      people.push_back(PeopleRefresh::Person{entry.second.iID, entry.second.UserID, entry.second.iGroup});
    }
  });
  m_refresh.Start(m_hWnd, std::move(people),
                  [this](PeopleRefresh::Outcome outcome) { OnPeopleRefreshed(outcome); });
}

// The cache follows the server: a refused update leaves the person as it was, and a
// person deleted meanwhile stays deleted.
void CPeopleManageWndEx::OnPeopleRefreshed(const PeopleRefresh::Outcome& outcome) {
  // Each update is applied by id; an id no longer in the cache is not added back.
  for (const PeopleRefresh::Update& update : outcome.updates) {
    g_mapPeople.Update(update.id, [&update](PeopleInfo& person) {
      person.strName = update.name;
      person.iIdentity = update.identity;
      person.strTelephone = update.telephone;
    });
  }
  // Updates are applied before this check, so a refresh that partly failed still keeps the people
  // it did update.
  if (outcome.failed) ShowMessage(L"刷新失败!", m_hWnd, MessageKind::Failure);
}

void CPeopleManageWndEx::AddPeople() {
  // The shade lives until the function returns, covering the page for the whole modal dialog and
  // the message after it.
  ShadeScope shade(m_hWnd);
  CAddPeopleWnd dialog(this);
  if (dialog.CreateWithStyle(shade.Owner(), L"添加人员", 0, 0) == nullptr) return;
  dialog.LoadUsers();
  dialog.CenterWindow();
  // Any result other than 1 means the dialog was closed without adding, and the list stays as it
  // is.
  if (dialog.ShowModal() != 1) return;
  ShowMessage(L"添加成功!", m_hWnd, MessageKind::Success);
  FillPeopleList(1, true);
}

void CPeopleManageWndEx::EditPeople(SkinUI::CControlUI* sender) {
  ShadeScope shade(m_hWnd);
  CEditPeopleWnd dialog(IdOf(sender->GetUserData().GetData()));
  // The route is set before the dialog is created, so a save that finishes after the dialog closes
  // still reports to this page.
  dialog.RouteSaveTo(m_hWnd, [this](bool saved) { OnPersonSavedAfterClose(saved); });
  if (dialog.CreateWithStyle(shade.Owner(), L"编辑人员", 0, 0) == nullptr) return;
  dialog.CenterWindow();
  if (dialog.ShowModal() != 1) return;
  ShowMessage(L"编辑成功!", m_hWnd, MessageKind::Success);
  FillPeopleList(1, true);
}

// The dialog was closed while its save was on its way: the page shows what the server
// ended with.
void CPeopleManageWndEx::OnPersonSavedAfterClose(bool saved) {
  if (!saved) {
    ShowMessage(L"编辑失败!", m_hWnd, MessageKind::Failure);
    return;
  }
  ShowMessage(L"编辑成功!", m_hWnd, MessageKind::Success);
  FillPeopleList(1, true);
}

void CPeopleManageWndEx::DeletePeople(SkinUI::CControlUI* sender) {
  const std::wstring idText = sender->GetUserData().GetData();
  // The plan check runs before the question, so a person a plan names is never offered for
  // deletion.
  if (NamedByAnyPlan(idText)) {
    ShowMessage(L"当前人员已存在于巡更计划中，\r\n不能进行删除！", m_hWnd, MessageKind::Note);
    return;
  }
  if (!ShowMessage(L"是否删除该人员?", m_hWnd, MessageKind::Question)) return;
  // Only one delete runs at a time; a request while one is under way is dropped without a message.
  if (m_deleter.Busy()) return;
  SetChangesEnabled(false);
  // The worker lambda holds only the GBK copy of the id and returns the request's failure; the
  // result lambda runs with the page pointer and the wide id.
  m_deleter.Start(
      m_hWnd, [id = platform::codepage::WideToGbk(idText)] { return DAL_PatrolServer().DAL_People_Delete(id).Failure(); },
      [this, idText](const CommonTools::RequestFailure& failure) { OnPeopleDeleted(failure, idText); });
}

void CPeopleManageWndEx::SetChangesEnabled(bool enabled) {
  if (m_pList != nullptr) m_pList->SetEnabled(enabled);
  if (SkinUI::CControlUI* add = m_pm.FindControl(L"AddPeopleBtn")) add->SetEnabled(enabled);
}

void CPeopleManageWndEx::OnPeopleDeleted(const CommonTools::RequestFailure& failure, const std::wstring& idText) {
  // Changes are enabled again before either outcome, so a failed delete does not leave the list
  // locked.
  SetChangesEnabled(true);
  if (failure.Failed()) {
    ShowMessage(FailureWords::OfWrite(failure, L"删除"), m_hWnd, MessageKind::Failure);
    return;
  }
  g_mapPeople.Erase(IdOf(idText));
  ShowMessage(L"删除成功!", m_hWnd, MessageKind::Success);
  // m_filtered still holds the deleted id, so one is taken off: 21 filtered people become 20 for
  // choosing the page to show.
  const int rows = static_cast<int>(m_filtered.size()) - 1;
  FillPeopleList(ListPager::PageAfterDelete(rows, m_nCurrentPage), false);
}

void CPeopleManageWndEx::OnSearchChanged() {
  // The clear button is shown only while there is search text; every change of text goes back to
  // page 1.
  if (m_pClear != nullptr && m_pSearch != nullptr) m_pClear->SetVisible(!m_pSearch->GetText().IsEmpty());
  FillPeopleList(1, false);
}

void CPeopleManageWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  if (msg.sType == L"click") {
    // Rows made while a delete is on its way come enabled: their clicks wait for it too.
    const bool changes = name == L"AddPeopleBtn" || name == L"btn_Delete" || name == L"btn_Edit";
    // Adding, editing and deleting wait for a delete under way; paging, searching and refreshing
    // do not.
    if (changes && m_deleter.Busy()) return;
    if (name == L"AddPeopleBtn") {
      AddPeople();
    } else if (name == L"btn_Delete") {
      DeletePeople(msg.pSender);
    } else if (name == L"RefreshPeopleBtn") {
      RefreshPeople();
    } else if (name == L"btn_Edit") {
      EditPeople(msg.pSender);
    } else if (name == L"btn_Peoplefind") {
      FillPeopleList(1, false);
    } else if (name == L"btn_prev_page_People") {
      PrevPage();
    } else if (name == L"btn_next_page_People") {
      NextPage();
    } else if (name == L"btn_goto_People") {
      GotoPage();
    } else if (name == L"btn_clear" && m_pSearch != nullptr) {
      // The text is cleared and OnSearchChanged is called here, which hides the clear button and
      // refills from page 1.
      m_pSearch->SetText(L"");
      OnSearchChanged();
    }
    return;
  }
  // Choosing a type, pressing Enter in the search box and each change of its text all restart at
  // page 1.
  if (msg.sType == L"itemselect" && name == L"Comb_PeopleType") {
    FillPeopleList(1, false);
  } else if (msg.sType == L"return" && name == L"Rich_PeopleFind") {
    FillPeopleList(1, false);
  } else if (msg.sType == L"textchanged" && name == L"Rich_PeopleFind") {
    OnSearchChanged();
  }
}

void CPeopleManageWndEx::FocusFindButton() {
  SkinUI::CControlUI* button = m_pm.FindControl(L"btn_Peoplefind");
  if (button != nullptr) button->SetFocus();
}
