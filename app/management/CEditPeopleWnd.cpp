#include "app/management/CEditPeopleWnd.h"

#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/core/control/CControlUI.h"

CEditPeopleWnd::CEditPeopleWnd(int iPeopleID) : m_iPeopleID(iPeopleID) {}

LPCTSTR CEditPeopleWnd::GetWindowClassName() const { return L"CEditPeopleWnd"; }

SkinUI::CUIString CEditPeopleWnd::GetSkinXmlName() const { return L"EditPeopleWnd.xml"; }

void CEditPeopleWnd::OnSkinBuilt() {
  SkinUI::CControlUI* name = m_pm.FindControl(L"PeopleNamelab");
  m_boxes.Find(m_pm);
  if (std::optional<PeopleInfo> cached = g_mapPeople.Find(m_iPeopleID)) {
    m_people = std::move(*cached);
    m_bCached = true;
  }
  if (name == nullptr || !m_boxes.Complete()) return;
  name->SetText(platform::codepage::GbkToWide(m_people.strName).c_str());
  m_boxes.Show(m_people.iGroup);
}

bool CEditPeopleWnd::Save() {
  if (m_worker.Busy()) return true;
  // Without the cached person there is nobody to send: an update would blank the
  // server's record of that id.
  if (!m_bCached) return false;
  const int group = m_boxes.Mask();
  if (group == 0) {
    ShowMessage(L"请选择人员类型!", m_hWnd, MessageKind::Note);
    return false;
  }
  SetFormEnabled(false);
  // The cache takes what the server stored on the worker: a dialog closed meanwhile
  // loses nothing the server holds.
  m_worker.Start(
      m_hWnd,
      [person = m_people, group]() mutable {
        const DalResult<int> result = DAL_PatrolServer().DAL_People_Update(
            person.iID, person.strName, person.UserID, person.iIdentity, group, person.strTelephone, "--");
        if (!result.Ok()) return result.Failure();
        person.iGroup = group;
        g_mapPeople.Put(person.iID, person);
        return CommonTools::RequestFailure();
      },
      [this, group](const CommonTools::RequestFailure& failure) { OnSaved(failure, group); }, m_route,
      [told = m_routed](const CommonTools::RequestFailure& failure) {
        if (told) told(!failure.Failed());
      });
  return true;
}

void CEditPeopleWnd::RouteSaveTo(HWND page, std::function<void(bool saved)> told) {
  m_route = page;
  m_routed = std::move(told);
}

void CEditPeopleWnd::OnSaved(const CommonTools::RequestFailure& failure, int group) {
  SetFormEnabled(true);
  if (failure.Failed()) {
    ShowMessage(FailureWords::OfWrite(failure, L"编辑"), m_hWnd, MessageKind::Failure);
    return;
  }
  m_people.iGroup = group;
  Close(1);
}

// While the update is on its way the form takes no input: OK is not sent twice, and
// the boxes show what was sent.
void CEditPeopleWnd::SetFormEnabled(bool enabled) {
  m_boxes.SetEnabled(enabled);
  m_saving.Show(m_pm.FindControl(L"btn_Ok"), !enabled);
}

void CEditPeopleWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(2);
    return;
  }
  if (name != L"btn_Ok") return;
  if (!Save()) ShowMessage(L"编辑失败!", m_hWnd, MessageKind::Failure);
}
