#include "app/management/CAuthorityWnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "app/management/AuthorityTexts.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShowMessage.h"
#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/ControlAs.h"

namespace {

struct BoxLook {
  const wchar_t* dest;
  const wchar_t* textPadding;
  const wchar_t* width;
};

const wchar_t kViewTitle[] = L"权限详情";
const wchar_t kReadFailed[] = L"读取权限失败，请关闭后重试!";

const BoxLook kAreaLook = {L"85,4,101,20", L"0,0,0,0", L"101"};
const BoxLook kModuleLook = {L"130,4,146,20", L"10,0,0,0", L"146"};

SkinUI::CContainerUI* AsContainer(SkinUI::CControlUI* control) {
  return SkinUI::ControlAs<SkinUI::CContainerUI>(control);
}

std::wstring Image(const wchar_t* file, const BoxLook& look) {
  return std::wstring(L"file='2巡更计划/") + file + L"' dest='" + look.dest + L"'";
}

// Adds the words from the highest key down, ticked as the record says (all without a
// record); returns how many are ticked.
int AddBoxes(SkinUI::CContainerUI& tile, const std::map<int, std::wstring>& words, const BoxLook& look,
             bool hasRecord, const std::vector<std::string>& held) {
  int ticked = 0;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    auto box = std::make_unique<SkinUI::CCheckBoxUI>();
    box->SetAttribute(L"normalimage", Image(L"未打钩原始.png", look).c_str());
    box->SetAttribute(L"hotimage", Image(L"未打钩经过.png", look).c_str());
    box->SetAttribute(L"selectedimage", Image(L"已打勾原始.png", look).c_str());
    box->SetAttribute(L"selectedhotimage", Image(L"已打勾经过.png", look).c_str());
    box->SetAttribute(L"hottextcolor", L"#1DC31D");
    box->SetAttribute(L"selectedhottextcolor", L"#1DC31D");
    box->SetAttribute(L"textpadding", look.textPadding);
    box->SetAttribute(L"align", L"left");
    box->SetAttribute(L"width", look.width);
    box->SetAttribute(L"height", L"35");
    box->SetAttribute(L"endellipsis", L"true");
    box->SetText(word->second.c_str());
    box->SetUserData(word->second.c_str());
    box->SetTextColor(0xFFFFFFFF);
    box->SetFont(0);
    const std::string gbk = platform::codepage::WideToGbk(word->second);
    const bool on = !hasRecord || std::find(held.begin(), held.end(), gbk) != held.end();
    box->SetSelected(on);
    if (on) ++ticked;
    tile.AddOwned(std::move(box));
  }
  return ticked;
}

// Each box on its own: boxes added since the layout was last switched would miss a
// switch of the layout that changes nothing.
void SetBoxesEnabled(SkinUI::CContainerUI& tile, bool enabled) {
  for (int i = 0; i < tile.GetCount(); ++i) tile.GetItemAt(i)->SetEnabled(enabled);
}

// The user data of the ticked boxes in child order, joined by ",".
std::wstring Ticked(SkinUI::CContainerUI& tile) {
  std::wstring joined;
  for (int i = 0; i < tile.GetCount(); ++i) {
    SkinUI::CControlUI* child = tile.GetItemAt(i);
    auto* box = SkinUI::ControlAs<SkinUI::COptionUI>(child);
    if (box == nullptr || !box->IsSelected()) continue;
    if (!joined.empty()) joined += L",";
    joined += box->GetUserData().GetData();
  }
  return joined;
}

}  // namespace

bool IsAdministrator() {
  const global_singleton& session = global_singleton::get_const_instance();
  const int type = session.m_userInfo.Get().nUserType;
  return session.m_strIdentityCode == "IC0001" || type == 6 || type == 8;
}

CAuthorityWnd::CAuthorityWnd(std::string strUserID, std::string strUserName)
    : m_strUserID(std::move(strUserID)), m_strUserName(std::move(strUserName)) {}

LPCTSTR CAuthorityWnd::GetWindowClassName() const { return L"CDlgEx"; }

SkinUI::CUIString CAuthorityWnd::GetSkinXmlName() const { return L"CAuthorityWnd.xml"; }

void CAuthorityWnd::OnSkinBuilt() {
  m_pAreaNum = m_pm.FindControl(L"AreaNum");
  m_pModuleNum = m_pm.FindControl(L"MoudleNum");
  m_pAreas = AsContainer(m_pm.FindControl(L"TL_Area"));
  m_pModules = AsContainer(m_pm.FindControl(L"TL_Moudle"));
  m_pSave = m_pm.FindControl(L"btn_Save");
  m_bViewOnly = !IsAdministrator();
  if (!m_bViewOnly) {
    if (m_pSave != nullptr) m_pSave->SetVisible(true);
    return;
  }
  // The title bar and the task switcher name the dialog as its own title does.
  if (SkinUI::CControlUI* title = m_pm.FindControl(L"lab_title")) title->SetText(kViewTitle);
  ::SetWindowTextW(m_hWnd, kViewTitle);
}

void CAuthorityWnd::LoadRights() {
  m_bLoaded = false;
  SetFormEnabled(false);
  m_worker.Start(
      m_hWnd,
      [userID = m_strUserID] {
        DalResult<AuthorityInfo> read = DAL_PatrolServer().Authority_Get_ByID(userID);
        std::optional<AuthorityInfo> rights;
        if (read.Ok()) rights = read.TakeValue();
        return rights;
      },
      [this](std::optional<AuthorityInfo> rights) {
        // Without the record the boxes would claim every right, and a save would add a
        // second record over the one the server holds.
        if (!rights) {
          ShowMessage(kReadFailed, m_hWnd, MessageKind::Failure);
          return;
        }
        m_rights = std::move(*rights);
        m_bLoaded = true;
        BuildCheckBoxes();
        SetFormEnabled(true);
      });
}

void CAuthorityWnd::SetFormEnabled(bool enabled) {
  // Only a save under way makes the button say so; a load shuts it without a word.
  m_saving.Show(m_pSave, !enabled && m_worker.Busy() && m_bLoaded && !m_bViewOnly);
  if (m_pSave != nullptr) m_pSave->SetEnabled(enabled && m_bLoaded && !m_bViewOnly);
  const bool boxes = enabled && !m_bViewOnly;
  if (m_pAreas != nullptr) SetBoxesEnabled(*m_pAreas, boxes);
  if (m_pModules != nullptr) SetBoxesEnabled(*m_pModules, boxes);
}

void CAuthorityWnd::BuildCheckBoxes() {
  if (m_pAreaNum == nullptr || m_pModuleNum == nullptr || m_pAreas == nullptr || m_pModules == nullptr) return;
  m_pAreas->RemoveAll();
  m_pModules->RemoveAll();
  const bool hasRecord = !m_rights.strUserID.empty();
  const int areas = AddBoxes(*m_pAreas, AuthorityAreas(), kAreaLook, hasRecord, m_rights.TypeAuthority);
  const int modules = AddBoxes(*m_pModules, AuthorityModules(), kModuleLook, hasRecord, m_rights.strModuleAuthority);
  m_pAreaNum->SetText(std::to_wstring(areas).c_str());
  m_pModuleNum->SetText(std::to_wstring(modules).c_str());
}

void CAuthorityWnd::Save() {
  // The same right that opens the dialog for editing: a viewer's save is refused
  // whatever button the skin shows him.
  if (m_bViewOnly) {
    ShowMessage(L"您不具有编辑权限，\r\n请联系超级管理员或学校管理员进行修改！", m_hWnd, MessageKind::Note);
    return;
  }
  if (m_pAreas == nullptr || m_pModules == nullptr || !m_bLoaded || m_worker.Busy()) return;
  const std::string areas = AuthorityListText(Ticked(*m_pAreas));
  const std::string modules = AuthorityListText(Ticked(*m_pModules));
  // A save that threw comes back as not saved, never as taken.
  m_worker.Start(
      m_hWnd,
      [userID = m_strUserID, userName = m_strUserName, areas, modules, add = m_rights.strUserID.empty()] {
        DAL_PatrolServer server;
        const DalResult<int> result = add ? server.Authority_Add(userID, userName, areas, modules, "")
                                          : server.Authority_Update(userID, userName, areas, modules, "");
        return result.Failure();
      },
      [this](const CommonTools::RequestFailure& failure) {
        // A refused save keeps the dialog open, so the choice is not lost.
        if (failure.Failed()) {
          SetFormEnabled(true);
          ShowMessage(FailureWords::OfWrite(failure, L"编辑"), m_hWnd, MessageKind::Failure);
          return;
        }
        Close(1);
      },
      m_route,
      [told = m_routed](const CommonTools::RequestFailure& failure) {
        if (told) told(!failure.Failed());
      });
  SetFormEnabled(false);
}

void CAuthorityWnd::RouteSaveTo(HWND page, std::function<void(bool saved)> told) {
  m_route = page;
  m_routed = std::move(told);
}

void CAuthorityWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(2);
    return;
  }
  if (name == L"btn_Save") Save();
}
