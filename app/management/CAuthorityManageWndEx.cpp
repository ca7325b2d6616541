/*
 * Runs the rights page. A read on m_reader fetches the module's users and their rights records,
 * and its reply stores them in m_users and m_rights. FillUserList then filters them by the search
 * into m_filtered and has ListPager show one page. Each row looks up the user's record by id and
 * gets an edit or a view button that carries the user id. That button opens CAuthorityWnd modally,
 * and a save rereads only the records and returns to page one. m_bAnswered keeps the empty list
 * from showing before the first read succeeds.
 */
#include "app/management/CAuthorityManageWndEx.h"

#include "app/management/CAuthorityWnd.h"
#include "app/management/ShadeScope.h"
#include "app/management/AuthorityColumns.h"
#include "app/shell/PageArea.h"
#include "app/shell/lists/ListRows.h"
#include "app/shell/messages/ShowMessage.h"
#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalResult.h"
#include "data/services/PlatformUsers.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/lists/CListUI.h"

using platform::codepage::GbkToWide;

LPCTSTR CAuthorityManageWndEx::GetWindowClassName() const { return L"CSpliteScreenBase"; }

SkinUI::CUIString CAuthorityManageWndEx::GetSkinXmlName() const { return L"Authority.xml"; }

void CAuthorityManageWndEx::OnSkinBuilt() {
  m_rcWork = PageArea::Place(m_hWnd);
  m_pList = m_pm.FindControlAs<SkinUI::CListUI>(L"list-Authority");
  m_pSearch = m_pm.FindControl(L"Rich_AuthorityEdit");
  m_pCount = m_pm.FindControl(L"lab_AuthoritylistCounts");
  m_pClear = m_pm.FindControl(L"btn_clear");
  // The first read also fetches the users; m_nCurrentPage is still 1 here.
  Read(true, m_nCurrentPage);
}

namespace {

struct RightsRead {
  bool ok = false;
  std::list<ModuleUserInfo> users;
  std::map<std::string, AuthorityInfo> rights;
};

}  // namespace

// One read at a time: a find clicked while one is on its way sends nothing more. The find
// button stays enabled, since the main frame hands it the focus when the page is shown.
void CAuthorityManageWndEx::Read(bool users, int page) {
  if (m_reader.Busy()) return;
  m_reader.Start(
      m_hWnd,
      [users](const platform::WindowWorker::StopFlag& stop) {
        RightsRead read;
        // A failed user read returns with ok false, so neither the users nor the records the page
        // holds are replaced.
        if (users && !ReadUsersByModuleID(read.users)) return read;
        // A stop asked for before the rights request skips it, and the reply carries ok false.
        if (stop) return read;
        DalResult<std::map<std::string, AuthorityInfo>> rights = DAL_PatrolServer().Authority_Get();
        if (!rights.Ok()) return read;
        read.rights = rights.TakeValue();
        read.ok = true;
        return read;
      },
      [this, users, page](RightsRead read) {
        m_bReadFailed = !read.ok;
        if (!read.ok) {
          // The placeholder shows only before any read has succeeded; after one, the earlier rows
          // stay on screen.
          if (!m_bAnswered) Pager().ShowPlaceholder(m_pList, L"读取失败");
          ShowMessage(L"读取权限失败，请点击查询重试!", m_hWnd, MessageKind::Failure);
          return;
        }
        // A records-only read (users false) keeps the user list from the last full read.
        if (users) m_users = std::move(read.users);
        m_rights = std::move(read.rights);
        m_bAnswered = true;
        FillUserList(page);
      });
  // Until the users first come, the list says they are on their way.
  if (!m_bAnswered) Pager().ShowPlaceholder(m_pList, L"加载中…");
}

bool CAuthorityManageWndEx::Shows(const ModuleUserInfo& user, bool administrator, const std::wstring& search) const {
  // Super users are never listed. A non-administrator matches only his own id, and the search is a
  // substring of the name widened from GBK, where an empty search keeps everyone.
  if (user.IsSuperUser == 1) return false;
  if (!administrator && user.UserID != global_singleton::get_const_instance().m_userInfo.Get().strUserID) return false;
  return search.empty() || GbkToWide(user.UserName).find(search) != std::wstring::npos;
}

void CAuthorityManageWndEx::FillUserList(int page) {
  if (m_pList == nullptr || m_pSearch == nullptr || m_pCount == nullptr) return;
  // Before the users are in, no list says there is nobody.
  if (!m_bAnswered) return;
  m_pList->RemoveAll();
  const std::wstring search = m_pSearch->GetText().GetData();
  const bool administrator = IsAdministrator();
  // m_filtered is rebuilt on every fill, so paging and the jump target count only the users the
  // current search keeps.
  m_filtered.clear();
  for (const ModuleUserInfo& user : m_users) {
    if (Shows(user, administrator, search)) m_filtered.push_back(user);
  }
  Pager().Display(m_pList, static_cast<int>(m_filtered.size()), page, m_nCurrentPage,
                  [this, administrator](int, int index) { InsertRow(m_filtered[index], index + 1, administrator); });
  if (SkinUI::CControlUI* placeholder = m_pm.FindControl(L"hlNoContent")) placeholder->SetText(L"暂无数据");
}

void CAuthorityManageWndEx::InsertRow(const ModuleUserInfo& user, int position, bool administrator) {
  const int row = ListInsertRow(m_pList, m_pList->GetCount(), 60);
  if (row < 0) return;
  m_pList->SetAttribute(L"itemlinecolor", L"#1D2C2D");
  const auto record = m_rights.find(user.UserID);
  // A user without a rights record passes a null record, and the columns decide what to show for
  // it.
  const AuthorityRow entry{&user, record == m_rights.end() ? nullptr : &record->second};
  const ListColumns<AuthorityRow>& columns = AuthorityColumns::Table();
  columns.Fill(m_pList, row, entry, position);
  // The button cell is found by its column name, so it follows the column table's order.
  const int buttons = columns.IndexOf(L"btn_AuthorityEditor");
  const std::wstring id = GbkToWide(user.UserID);
  // Administrators get an edit button and others a view button. Both carry the widened user id,
  // which OpenRights turns back to GBK.
  if (administrator) {
    ListSetButtonCell(m_pList, row, buttons, 12, 12, L"41,22,0,0", L"btn_AuthorityEditor",
                      L"4设备管理/编辑经过.png", L"4设备管理/编辑原始.png", L"编辑", id, 0);
  } else {
    ListSetButtonCell(m_pList, row, buttons, 15, 16, L"41,20,0,0", L"btn_AuthorityEditor", L"1首页/查看经过.png",
                      L"1首页/查看.png", L"查看详情", id, 0);
  }
}

ListPager CAuthorityManageWndEx::Pager() {
  return ListPager(m_pm, {L"People", L"lab_AuthoritylistCounts", L"hlNoContent", true, true}, m_rcWork);
}

void CAuthorityManageWndEx::PrevUserPage() {
  // Page 1 has no previous page, so nothing is refilled.
  if (m_nCurrentPage <= 1) return;
  FillUserList(m_nCurrentPage - 1);
}

void CAuthorityManageWndEx::NextUserPage() {
  // The last page is derived from the filtered count, not from all users.
  if (m_nCurrentPage >= ListPager::PageCount(static_cast<int>(m_filtered.size()))) return;
  FillUserList(m_nCurrentPage + 1);
}

void CAuthorityManageWndEx::GotoUserPage() {
  const int page = Pager().JumpTarget(m_hWnd, static_cast<int>(m_filtered.size()));
  // JumpTarget gives 0 when there is no page to go to, and the list is left as it is.
  if (page == 0) return;
  FillUserList(page);
}

void CAuthorityManageWndEx::OpenRights(SkinUI::CControlUI* sender) {
  // The id goes back to GBK to match m_users; an id not found leaves the name empty.
  const std::string userID = platform::codepage::WideToGbk(sender->GetUserData().GetData());
  std::string userName;
  for (const ModuleUserInfo& user : m_users) {
    if (user.UserID == userID) {
      userName = user.UserName;
      break;
    }
  }
  // The shade lasts for the whole modal run, and the dialog is owned by the window it provides.
  ShadeScope shade(m_hWnd);
  CAuthorityWnd dialog(userID, userName);
  // A save still under way when the dialog closes reports here later instead of through the modal
  // result.
  dialog.RouteSaveTo(m_hWnd, [this](bool saved) { OnRightsSavedAfterClose(saved); });
  const wchar_t* title = IsAdministrator() ? L"编辑权限" : L"权限详情";
  if (dialog.CreateWithStyle(shade.Owner(), title, WS_POPUP | WS_VISIBLE, 0) == nullptr) return;
  dialog.CenterWindow();
  dialog.LoadRights();
  // Only result 1 (saved) is reported here; 2 (closed or cancelled) says nothing.
  if (dialog.ShowModal() != 1) return;
  ShowMessage(L"权限编辑成功!", m_hWnd, MessageKind::Success);
  Read(false, 1);
}

// The dialog was closed while its save was on its way: the page shows what the server
// ended with.
void CAuthorityManageWndEx::OnRightsSavedAfterClose(bool saved) {
  if (!saved) {
    ShowMessage(L"编辑失败!", m_hWnd, MessageKind::Failure);
    return;
  }
  ShowMessage(L"权限编辑成功!", m_hWnd, MessageKind::Success);
  Read(false, 1);
}

void CAuthorityManageWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  if (msg.sType == L"click") {
    if (name == L"btn_AuthorityEditor") {
      OpenRights(msg.pSender);
    } else if (name == L"btn_Authorityfind") {
      // After a failed read, find reads the users again; otherwise it only refilters what is held.
      if (m_bReadFailed) {
        Read(true, 1);
      } else {
        FillUserList(1);
      }
    } else if (name == L"btn_prev_page_People") {
      PrevUserPage();
    } else if (name == L"btn_next_page_People") {
      NextUserPage();
    } else if (name == L"btn_goto_People") {
      GotoUserPage();
    } else if (name == L"btn_clear" && m_pSearch != nullptr) {
      m_pSearch->SetText(L"");
      if (m_pClear != nullptr) m_pClear->SetVisible(false);
      FillUserList(1);
    }
    return;
  }
  // Apart from clicks, only the search box's notices are handled.
  if (name != L"Rich_AuthorityEdit") return;
  if (msg.sType == L"return") {
    FillUserList(1);
  } else if (msg.sType == L"textchanged") {
    // The clear button shows only while the search has text.
    if (m_pClear != nullptr) m_pClear->SetVisible(!m_pSearch->GetText().IsEmpty());
    FillUserList(1);
  }
}

void CAuthorityManageWndEx::FocusFindButton() {
  SkinUI::CControlUI* button = m_pm.FindControl(L"btn_Authorityfind");
  if (button != nullptr) button->SetFocus();
}
