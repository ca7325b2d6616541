#pragma once
// The dialog in which a route is added or edited: name, type, and the checkpoints ticked
// in a tree of one campus's buildings, beside the local map page in the hosted web
// browser. It closes with 1 after a save, 2 when closed or cancelled; its openers say
// the outcome. The buildings' checkpoints and the save go to the server on the dialog's
// workers: the dialog shows at once and keeps painting while they are away.
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CommonTools/net/RequestFailure.h"
#include "app/shell/dialogs/DialogMode.h"
#include "data/records/DigiAreaInfo.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "data/records/InspectRouteInfo.h"
#include "platform/com/runtime/ComPtr.h"
#include "platform/com/browser/WebBrowser.h"
#include "app/shell/dialogs/SavingButton.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CActiveXUI;
class CComboUI;
class CContainerUI;
class CTreeViewUI;
}  // namespace SkinUI

class CAddRouteWnd : public SkinUI::WindowImplBase {
 public:
  // 1 adds a route, 2 edits the one given to LoadRoute.
  explicit CAddRouteWnd(DialogMode mode);

  void LoadRoute(InspectRouteInfo route);
  // Checks the form and sends the save to the worker; false when it was refused here.
  bool Save();

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  using Floors = std::map<int, std::list<InspectPosDeviceInfo>>;
  // One building's checkpoints as the server gave them; `read` is false when it could
  // not be asked.
  struct BuildingCheckpoints {
    DigiAreaInfo building;
    Floors floors;
    bool read = false;
  };
  // What the save sends, read from the controls before the worker starts.
  struct SaveOrder {
    InspectRouteInfo route;  // id (0 before its first write), creator and creation time
    std::string name;
    int type = 0;
    bool writeLinks = false;  // the ticked set differs from the links on the server
    std::vector<InspectPosDeviceInfo> ticked;  // in ascending checkpoint id
  };
  // What the server did with it.
  struct SaveOutcome {
    int routeId = 0;  // 0 when the route itself was refused
    std::string created;  // the creation time of a route added now
    bool linksCleared = false;  // the old links are gone (only asked when writeLinks)
    std::vector<InspectPosDeviceInfo> linked;  // the links added, in order
    int failedLinks = 0;
    CommonTools::RequestFailure failure;  // why the route itself was not written
  };

  static void RenameInPlans(const InspectRouteInfo& route);
  static std::vector<BuildingCheckpoints> ReadBuildings(const std::list<DigiAreaInfo>& buildings,
                                                       const platform::WindowWorker::StopFlag& stop);
  static SaveOutcome SendSave(const SaveOrder& order);
  void FillCampusCombo();
  void TellBuildingsUnread();
  void OnCampusSelected();
  // Asks the worker for the buildings' checkpoints; the tree is built when they come.
  void LoadAreaTree();
  void BuildAreaTree(const std::vector<BuildingCheckpoints>& buildings);
  void AddBuildingNode(const BuildingCheckpoints& entry);
  void ShowMapPage();
  void TickBuilding(SkinUI::CControlUI* box);
  // The digital management centre's address and the user's identity code there.
  struct CentreAddress {
    std::string address;
    std::string identity;
  };
  void GoDigitizing();
  void OpenCentre(const CentreAddress& centre, const std::string& token);
  // The checkpoints whose boxes are ticked, in ascending id.
  std::vector<InspectPosDeviceInfo> TickedCheckpoints();
  void ApplySave(const SaveOrder& order, const SaveOutcome& outcome);
  // Ends the dialog with `result` when a close was asked for while the save was away.
  void CloseIfAsked(UINT result);
  // While a save is away nothing that would change it or send another takes input.
  void SetFormEnabled(bool enabled);
  void SetTreeBoxesEnabled(bool enabled);

  DialogMode m_nMode;
  int m_nCampusId = -1;
  SkinUI::CControlUI* m_pTitle = nullptr;
  SkinUI::CControlUI* m_pName = nullptr;
  SkinUI::CComboUI* m_pType = nullptr;
  SkinUI::CComboUI* m_pCampus = nullptr;
  SkinUI::CContainerUI* m_pBuildings = nullptr;
  SkinUI::CTreeViewUI* m_pTree = nullptr;
  InspectRouteInfo m_route;
  SkinUI::CActiveXUI* m_pBrowserHost = nullptr;
  std::list<DigiAreaInfo> m_listArea;
  // The shown buildings' checkpoints (building id -> floors), as the tree was built.
  std::map<int, Floors> m_shownCheckpoints;
  // The checkpoints linked to the route on the server, as far as the dialog knows.
  std::set<int> m_linked;
  bool m_bTreeLoading = false;
  bool m_bTreeFailed = false;
  bool m_bSaving = false;
  // The OK button says the save is on its way: closing waits for it (what the server took
  // must reach the cache), and the user sees why.
  SavingButton m_savingButton;
  // A close asked for while the save was away: done once its outcome is applied.
  bool m_bCloseAfterSave = false;
  platform::com::ComPtr<IWebBrowser2> m_pBrowser;
  // Declared last: their end joins the jobs before the members they report to go.
  platform::WindowWorker m_treeWorker{"route-tree"};
  platform::WindowWorker m_saveWorker{"route-save"};
  platform::WindowWorker m_centreWorker{"route-centre"};
};
