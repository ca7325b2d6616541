#pragma once
// One user's rights in the patrol module: the seven areas and the six modules as check
// boxes; an administrator saves them, anyone else only looks, with the boxes closed to
// clicks. The record is read and saved on a worker while the dialog stays on screen (its
// save button saying it saves). Closing it meanwhile waits for nothing: the save goes on,
// and its outcome goes to the page that opened the dialog (RouteSaveTo). Result of the
// modal run: 1 saved, 2 closed or cancelled.
#include <functional>
#include <string>

#include "app/shell/dialogs/SavingButton.h"
#include "data/records/AuthorityInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CContainerUI;
}

class CAuthorityWnd : public SkinUI::WindowImplBase {
 public:
  // The id and name of the user whose rights are shown, GBK.
  CAuthorityWnd(std::string strUserID, std::string strUserName);

  // Asks the server for the user's record and shows it when it comes; after the window
  // is created. A failed read is told and leaves nothing to save.
  void LoadRights();
  // Sends the ticked words; the dialog closes with 1 once the server took them.
  void Save();
  // Where a save's outcome goes when the dialog is gone by its end: `told` runs on this
  // thread while `page` exists, with whether the server took the rights.
  void RouteSaveTo(HWND page, std::function<void(bool saved)> told);

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  void BuildCheckBoxes();
  // The save button and, for an editor, the boxes take input only while nothing is on
  // its way and the record was read.
  void SetFormEnabled(bool enabled);

  std::string m_strUserID;
  std::string m_strUserName;
  AuthorityInfo m_rights;
  // Only an administrator edits; anyone else sees the record as it is.
  bool m_bViewOnly = true;
  bool m_bLoaded = false;
  SkinUI::CControlUI* m_pAreaNum = nullptr;
  SkinUI::CControlUI* m_pModuleNum = nullptr;
  SkinUI::CContainerUI* m_pAreas = nullptr;
  SkinUI::CContainerUI* m_pModules = nullptr;
  SkinUI::CControlUI* m_pSave = nullptr;
  SavingButton m_saving;
  HWND m_route = nullptr;
  std::function<void(bool)> m_routed;
  platform::WindowWorker m_worker{"rights"};
};

// The logged-in user is an administrator: identity "IC0001", or user type 6 or 8.
bool IsAdministrator();
