/*
 * Turns chosen platform users into patrol people. OnSkinBuilt finds the two tile layouts, the
 * select-all box and the patrol type boxes. LoadUsers copies the people cache into m_existing and
 * reads the module's users on m_reader. ShowUsers then lays out one tick tile for each user who is
 * not in m_existing and matches the search. Ticks, select-all and the chips' remove buttons all
 * edit m_selected, keyed by GBK user id, and ShowSelected redraws the chips from it. OK copies the
 * choice, runs AddPeople behind RunBusy, and Apply moves the added people into the cache and out
 * of the choice.
 */
#include "app/management/CAddPeopleWnd.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/services/PlatformUsers.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/control/ControlAs.h"

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;

namespace {

// The upper bound Refusal puts on one add; its refusal message carries the same number, so the two
// change together.
const size_t kMostPerAdd = 30;

SkinUI::COptionUI* AsOption(SkinUI::CControlUI* control) {
  return SkinUI::ControlAs<SkinUI::COptionUI>(control);
}

// The name "userck" sends the tile's clicks to OnUserClicked. The user data holds the wide UserID,
// which the click handlers turn back into the GBK key of m_selected, and the text holds the name
// stored as that key's value.
std::unique_ptr<SkinUI::CCheckBoxUI> UserTile(const ModuleUserInfo& user) {
  auto box = std::make_unique<SkinUI::CCheckBoxUI>();
  const std::wstring name = GbkToWide(user.UserName);
  box->SetName(L"userck");
  box->SetText(name.c_str());
  box->SetToolTip(name.c_str());
  box->SetUserData(GbkToWide(user.UserID).c_str());
  box->SetTextColor(0xFFFFFFFF);
  box->SetFont(0);
  box->SetAttribute(L"normalimage", L"file='2巡更计划/未打钩原始.png' dest='2,7,18,23'");
  box->SetAttribute(L"hotimage", L"file='2巡更计划/未打钩经过.png' dest='2,7,18,23'");
  box->SetAttribute(L"selectedimage", L"file='2巡更计划/已打勾原始.png' dest='2,7,18,23'");
  box->SetAttribute(L"selectedhotimage", L"file='2巡更计划/已打勾经过.png' dest='2,7,18,23'");
  box->SetAttribute(L"hottextcolor", L"#1DC31D");
  box->SetAttribute(L"textpadding", L"23,5,0,0");
  box->SetAttribute(L"align", L"left");
  box->SetAttribute(L"width", L"120");
  box->SetAttribute(L"height", L"30");
  box->SetAttribute(L"endellipsis", L"true");
  return box;
}

// The name and its remove button lie inside the chip's rounded face, 6 pixels from its
// right end.
std::unique_ptr<SkinUI::CHorizontalLayoutUI> SelectedEntry(const std::string& userID, const std::string& userName) {
  auto entry = std::make_unique<SkinUI::CHorizontalLayoutUI>();
  entry->SetAttributeList(L"bkimage=\"file='弹窗/人员背景.png'\" width=\"110\" height=\"30\"");
  auto label = std::make_unique<SkinUI::CLabelUI>();
  label->SetAttributeList(
      L"padding=\"0,0,0,0\" textcolor=\"0xffffff\" font=\"4\" endellipsis=\"true\" textpadding=\"10,-2,0,0\" "
      L"width=\"84\" height=\"30\"");
  const std::wstring name = GbkToWide(userName);
  label->SetText(name.c_str());
  label->SetToolTip(name.c_str());
  // Named btn_UserDelete and carrying the user id as user data, so Notify can tell whose chip was
  // pressed and drop that user from the choice.
  auto remove = std::make_unique<SkinUI::CButtonUI>();
  remove->SetName(L"btn_UserDelete");
  remove->SetAttributeList(L"normalimage=\"file='弹窗/删除原始.png'\"");
  remove->SetHotImage(L"file='弹窗/删除经过.png'");
  remove->SetPadding(RECT{5, 8, 0, 0});
  remove->SetFixedWidth(15);
  remove->SetFixedHeight(15);
  remove->SetUserData(GbkToWide(userID).c_str());
  entry->AddOwned(std::move(label));
  entry->AddOwned(std::move(remove));
  return entry;
}

}  // namespace

CAddPeopleWnd::CAddPeopleWnd(void* /*pOpener*/) {}

LPCTSTR CAddPeopleWnd::GetWindowClassName() const { return L"AddPeopleWnd"; }

SkinUI::CUIString CAddPeopleWnd::GetSkinXmlName() const { return L"AddPeopleWnd.xml"; }

// Any of these controls may be missing from the skin; every later use of the three pointers tests
// them first.
void CAddPeopleWnd::OnSkinBuilt() {
  m_pAllUsers = m_pm.FindControlAs<SkinUI::CTileLayoutUI>(L"TileLayout_AllUser");
  m_pSelectedUsers = m_pm.FindControlAs<SkinUI::CTileLayoutUI>(L"TileLayout_SelectedUser");
  m_pSelectAll = AsOption(m_pm.FindControl(L"SelectAll"));
  m_boxes.Find(m_pm);
  // What is typed first goes into the first field, not to the close button.
  if (SkinUI::CControlUI* find = m_pm.FindControl(L"Rich_PeopleFind")) m_pm.SetFocusNeeded(find);
  if (m_pAllUsers != nullptr) m_pAllUsers->SetColumns(2);
  // ShowSelected sets three columns on each rebuild, so this five holds only until the first chip
  // is drawn.
  if (m_pSelectedUsers != nullptr) m_pSelectedUsers->SetColumns(5);
}

void CAddPeopleWnd::LoadUsers() {
  // m_existing is rebuilt from the people cache on every call, before the busy check, so people
  // added meanwhile are hidden even when no new read starts.
  m_existing.clear();
  g_mapPeople.Read([this](const std::map<int, PeopleInfo>& people) {
    for (const auto& entry : people) m_existing[entry.second.UserID] = entry.second.strName;
  });
  // One read at a time: a call while a read runs starts nothing, and the running read's reply
  // shows the tiles with the search text current when it arrives.
  if (m_reader.Busy()) return;
  m_reader.Start(
      m_hWnd,
      [] {
        // Starts engaged with an empty list and is reset on failure, so an empty list means the
        // platform has no users, while no value means the read failed.
        std::optional<std::list<ModuleUserInfo>> users(std::in_place);
        if (!ReadUsersByModuleID(*users)) users.reset();
        return users;
      },
      [this](std::optional<std::list<ModuleUserInfo>> users) {
        // A failed read is not "everyone is a patrol person already".
        if (!users) {
          ShowMessage(L"读取人员失败，请点击查询重试!", m_hWnd, MessageKind::Failure);
          return;
        }
        // Set on success only, so after a failed read OnSearch calls LoadUsers instead of
        // filtering an empty list.
        m_bUsersRead = true;
        m_users = std::move(*users);
        ShowUsers(SearchText());
      });
}

void CAddPeopleWnd::OnSearch() {
  if (!m_bUsersRead) {
    LoadUsers();
    return;
  }
  ShowUsers(SearchText());
}

void CAddPeopleWnd::ShowUsers(const std::wstring& filter) {
  if (m_pAllUsers == nullptr) return;
  m_pAllUsers->RemoveAll();
  for (const ModuleUserInfo& user : m_users) {
    // Current patrol people are skipped. A non-empty filter then keeps only names that contain it,
    // matched case as typed: "an" keeps "Dan" but not "Anna".
    if (m_existing.count(user.UserID) != 0) continue;
    if (!filter.empty() && GbkToWide(user.UserName).find(filter) == std::wstring::npos) continue;
    std::unique_ptr<SkinUI::CCheckBoxUI> tile = UserTile(user);
    m_pAllUsers->AddOwned(std::move(tile));
  }
}

void CAddPeopleWnd::ShowSelected() {
  if (m_pSelectedUsers == nullptr) return;
  m_pSelectedUsers->RemoveAll();
  m_pSelectedUsers->SetColumns(3);
  // The chips follow m_selected's key order, which is GBK user id order, not the order of ticking.
  for (const auto& user : m_selected) {
    std::unique_ptr<SkinUI::CHorizontalLayoutUI> entry = SelectedEntry(user.first, user.second);
    m_pSelectedUsers->AddOwned(std::move(entry));
  }
}

std::vector<SkinUI::COptionUI*> CAddPeopleWnd::UserTiles() const {
  std::vector<SkinUI::COptionUI*> tiles;
  // Only the tiles currently shown, so select-all and chip removal act on the filtered list alone.
  if (m_pAllUsers == nullptr) return tiles;
  for (int i = 0; i < m_pAllUsers->GetCount(); ++i) {
    if (SkinUI::COptionUI* tile = AsOption(m_pAllUsers->GetItemAt(i))) tiles.push_back(tile);
  }
  return tiles;
}

std::wstring CAddPeopleWnd::SearchText() const {
  SkinUI::CControlUI* search = m_pm.FindControl(L"Rich_PeopleFind");
  // An absent search box reads as an empty filter, which shows every user.
  return search == nullptr ? std::wstring() : search->GetText().GetData();
}

CAddPeopleWnd::AddOutcome CAddPeopleWnd::AddPeople(const std::map<std::string, std::string>& selected,
                                                   const std::list<ModuleUserInfo>& users, int group) {
  AddOutcome outcome;
  DAL_PatrolServer server;
  // Starting at 1 means an empty choice, or ids missing from users, end as success with nothing
  // added.
  outcome.result = 1;
  for (const auto& chosen : selected) {
    for (const ModuleUserInfo& user : users) {
      // Each chosen id is matched against the users read; a chosen id with no matching user adds
      // nobody and does not count as a failure.
      if (user.UserID != chosen.first) continue;
      std::string tel = GetSchoolinfo(user.UserID);
      // Users without a number get "--", and the cache records the same text.
      if (tel.empty()) tel = "--";
      const DalResult<int> id = server.DAL_People_Add(user.UserName, user.UserID, user.UserType, group, tel, "--");
      // A refused add only marks the outcome and keeps the first failure's reason. The loop goes
      // on, so the other users are still added.
      if (!id.Ok()) {
        outcome.result = -1;
        if (!outcome.failure.Failed()) outcome.failure = id.Failure();
        continue;
      }
      PeopleInfo person;
      person.iID = id.Value();
      person.iGroup = group;
      person.UserID = user.UserID;
      person.strName = user.UserName;
      person.iIdentity = user.UserType;
      person.strTelephone = tel;
      outcome.added.push_back(person);
    }
  }
  return outcome;
}

// The choice is checked here, on the dialog's thread, before the worker starts: a box the
// worker showed would run a loop of its own on the worker's thread, and the worker would
// count as busy for as long as nobody answers it.
const wchar_t* CAddPeopleWnd::Refusal(const std::map<std::string, std::string>& selected, int group) {
  // Checked in this order, so one message shows at a time: 31 chosen with no type ticked gets the
  // count message, not the type one.
  if (selected.empty()) return L"请选择要添加的人员!";
  if (selected.size() > kMostPerAdd) return L"单次最多添加30人!";
  if (group == 0) return L"请选择人员类型!";
  return nullptr;
}

void CAddPeopleWnd::OnOk() {
  const int group = m_boxes.Mask();
  if (const wchar_t* refusal = Refusal(m_selected, group)) {
    ShowMessage(refusal, m_hWnd, MessageKind::Note);
    return;
  }
  // The worker gets copies of the choice and the users, so it reads no member that the dialog
  // edits.
  const std::map<std::string, std::string> selected = m_selected;
  const std::list<ModuleUserInfo> users = m_users;
  AddOutcome outcome;
  // outcome is read right after RunBusy returns. If the done callback never stored a result,
  // result stays 0 and the dialog neither reports nor closes.
  RunBusy(
      m_hWnd, 180000, 0, [&] { return AddPeople(selected, users, group); },
      [&](const AddOutcome& done) { outcome = done; });
  // Applied before the result is judged, so people added before a refused one still enter the
  // cache and leave the choice while the failure message shows.
  Apply(outcome);
  if (outcome.result == -1) {
    const std::wstring words =
        outcome.failure.Failed() ? FailureWords::OfWrite(outcome.failure, L"添加") : std::wstring(L"添加失败!");
    ShowMessage(words, m_hWnd, MessageKind::Failure);
  } else if (outcome.result == 1) {
    Close(1);
  }
}

void CAddPeopleWnd::Apply(const AddOutcome& outcome) {
  // When nothing was added, the tiles, the choice and the select-all box stay as they are.
  if (outcome.added.empty()) return;
  for (const PeopleInfo& person : outcome.added) {
    g_mapPeople.Put(person.iID, person);
    // Once added, a user is a patrol person: a second OK must not add him again.
    m_selected.erase(person.UserID);
    // This also keeps him out of ShowUsers' tiles from now on.
    m_existing[person.UserID] = person.strName;
  }
  // The rebuilt tiles start unticked, so the select-all box is cleared to match them.
  if (m_pSelectAll != nullptr) m_pSelectAll->SetSelected(false);
  ShowUsers(SearchText());
  ShowSelected();
}

void CAddPeopleWnd::OnUserClicked(SkinUI::COptionUI* box) {
  const std::string id = WideToGbk(box->GetUserData().GetData());
  // The click arrives before the box changes.
  if (!box->IsSelected()) {
    // The box is not yet selected, so this click ticks it: the id maps to the name shown.
    m_selected[id] = WideToGbk(box->GetText().GetData());
  } else {
    if (m_pSelectAll != nullptr) m_pSelectAll->SetSelected(false);
    m_selected.erase(id);
  }
  ShowSelected();
}

void CAddPeopleWnd::OnSelectAllClicked() {
  // Read before the box toggles, so wasSelected true means this click unticks all.
  const bool wasSelected = m_pSelectAll != nullptr && m_pSelectAll->IsSelected();
  // Only the shown tiles change. With three tiles shown and two other users chosen under an
  // earlier search, unticking all removes the three and keeps the two in the choice.
  for (SkinUI::COptionUI* tile : UserTiles()) {
    const std::string id = WideToGbk(tile->GetUserData().GetData());
    tile->SetSelected(!wasSelected);
    if (wasSelected) {
      m_selected.erase(id);
    } else {
      m_selected[id] = WideToGbk(tile->GetText().GetData());
    }
  }
  ShowSelected();
}

void CAddPeopleWnd::OnUserDeleteClicked(const std::string& userID) {
  if (m_pSelectAll != nullptr) m_pSelectAll->SetSelected(false);
  for (SkinUI::COptionUI* tile : UserTiles()) {
    // The tile is unticked only when the user is in the current search; the choice loses him
    // either way.
    if (WideToGbk(tile->GetUserData().GetData()) == userID) tile->SetSelected(false);
  }
  m_selected.erase(userID);
  ShowSelected();
}

void CAddPeopleWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  // Return in the search box runs the search; every other notification except a click is ignored.
  if (msg.sType == L"return" && name == L"Rich_PeopleFind") {
    OnSearch();
    return;
  }
  if (msg.sType != L"click") return;
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(2);
  } else if (name == L"btn_Ok") {
    OnOk();
  } else if (name == L"userck") {
    if (SkinUI::COptionUI* box = AsOption(msg.pSender)) OnUserClicked(box);
  } else if (name == L"SelectAll") {
    OnSelectAllClicked();
  } else if (name == L"btn_Peoplefind") {
    OnSearch();
  } else if (name == L"btn_UserDelete") {
    // The entry goes with the rebuild: the click is handled on a copy of its id.
    const std::string id = WideToGbk(msg.pSender->GetUserData().GetData());
    OnUserDeleteClicked(id);
  }
}
