#pragma once
// Turns users of the base platform into patrol people: the module's users who are not
// patrol people yet, as check-box tiles with a name search; up to thirty ticked users
// and at least one patrol type are added on a worker behind the busy window. Result of
// the modal run: 1 when people were added, 2 on close or cancel. The users are read on a
// worker once the dialog is on screen; a failed read is told and the search asks again.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "CommonTools/net/RequestFailure.h"
#include "app/management/PatrolTypeBoxes.h"
#include "data/records/ModuleUserInfo.h"
#include "data/records/PeopleInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class COptionUI;
class CTileLayoutUI;
}  // namespace SkinUI

class CAddPeopleWnd : public SkinUI::WindowImplBase {
 public:
  // What the adds on the server did: 1 all added, -1 the server refused some; the people
  // the server took, with their new ids (0 and none until they have run).
  struct AddOutcome {
    int result = 0;
    std::vector<PeopleInfo> added;
    CommonTools::RequestFailure failure;  // the first add that failed
  };

  // The opener is not used.
  explicit CAddPeopleWnd(void* pOpener);

  // Reads the registered people, asks the platform for the module's users and shows
  // their tiles when they come.
  void LoadUsers();
  void ShowUsers(const std::wstring& filter);
  void ShowSelected();

  // The adds, run on the worker once the choice passed Refusal: server requests only,
  // no message, no control and no people cache touched.
  static AddOutcome AddPeople(const std::map<std::string, std::string>& selected,
                              const std::list<ModuleUserInfo>& users, int group);

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  // Why OK adds nobody (the message the dialog shows), or null: no one chosen, more than
  // thirty, or no patrol type (`group` is the types' mask).
  static const wchar_t* Refusal(const std::map<std::string, std::string>& selected, int group);
  void OnOk();
  // After the worker: the added people go into the cache and leave the choice.
  void Apply(const AddOutcome& outcome);
  void OnUserClicked(SkinUI::COptionUI* box);
  void OnSelectAllClicked();
  void OnUserDeleteClicked(const std::string& userID);
  std::vector<SkinUI::COptionUI*> UserTiles() const;
  std::wstring SearchText() const;
  // The search's tiles; asks for the users again when the last read failed.
  void OnSearch();

  SkinUI::CTileLayoutUI* m_pAllUsers = nullptr;
  SkinUI::CTileLayoutUI* m_pSelectedUsers = nullptr;
  SkinUI::COptionUI* m_pSelectAll = nullptr;
  PatrolTypeBoxes m_boxes;
  std::map<std::string, std::string> m_existing;  // user id -> name of every patrol person
  std::list<ModuleUserInfo> m_users;
  std::map<std::string, std::string> m_selected;  // user id -> user name, GBK
  bool m_bUsersRead = false;
  // Last: its end stops the job before the members it reports to go.
  platform::WindowWorker m_reader{"moduleusers"};
};
