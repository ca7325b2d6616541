#pragma once
// Changes one patrol person's patrol types: the name and seven type boxes preset from
// the person's mask; OK sends the new mask to the server on a worker, the dialog on
// screen meanwhile (its OK button saying it saves), and then puts it into the cache.
// Closing it meanwhile waits for nothing: the save goes on, and its outcome goes to the
// page that opened the dialog (RouteSaveTo). Result of the modal run: 1 saved, 2 closed
// or cancelled.
#include <functional>

#include "CommonTools/net/RequestFailure.h"
#include "app/management/PatrolTypeBoxes.h"
#include "app/shell/dialogs/SavingButton.h"
#include "data/records/PeopleInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

class CEditPeopleWnd : public SkinUI::WindowImplBase {
 public:
  explicit CEditPeopleWnd(int iPeopleID);

  // Sends the ticked types; false, with its message shown, when there is nothing to
  // send (no type, or a person the cache does not hold). The dialog closes with 1 once
  // the server took them.
  bool Save();
  // Where a save's outcome goes when the dialog is gone by its end: `told` runs on this
  // thread while `page` exists, with whether the server took the change.
  void RouteSaveTo(HWND page, std::function<void(bool saved)> told);

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  // `failure` None: saved.
  void OnSaved(const CommonTools::RequestFailure& failure, int group);
  void SetFormEnabled(bool enabled);

  int m_iPeopleID;
  bool m_bCached = false;
  PeopleInfo m_people;
  PatrolTypeBoxes m_boxes;
  HWND m_route = nullptr;
  std::function<void(bool)> m_routed;
  SavingButton m_saving;
  platform::WindowWorker m_worker{"peopleedit"};
};
