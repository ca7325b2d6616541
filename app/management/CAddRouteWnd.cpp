/*
 * Runs the dialog that adds or edits a patrol route: its name, one of seven types, and the
 * checkpoints ticked in a tree of one campus's buildings, shown beside a map page in an embedded
 * browser. Choosing a campus empties the tree and hands the reading of every building's
 * checkpoints to m_treeWorker; BuildAreaTree then builds the tree, ticks the route's current links
 * and turns OK back on. Save checks the form and sends the route and link writes through
 * m_saveWorker; ApplySave puts the result into the route cache, renames the route in cached plans
 * and closes. m_bSaving and m_bTreeLoading stop a second save, and a close asked for during a save
 * waits in m_bCloseAfterSave.
 */
#include "app/management/CAddRouteWnd.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/text/TextTime.h"
#include "CommonTools/net/WebAddress.h"
#include "CommonTools/session/global_singleton.h"
#include "app/management/BlankText.h"
#include "app/shell/SavableText.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalLog.h"
#include "data/services/PlatformUsers.h"
#include "data/access/StartupCaches.h"
#include "data/access/StartupListFailures.h"
#include "data/services/SubSystemInfo.h"
#include "ui/controls/hosts/CActiveXUI.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/lists/CListLabelElementUI.h"
#include "ui/controls/lists/CTreeNodeUI.h"
#include "ui/controls/lists/CTreeViewUI.h"
#include "ui/core/control/ControlAs.h"

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;
using platform::codepage::Policy;

namespace {

// Route types are the plan type codes 0 to 6.
const int kTypeCount = 7;

SkinUI::COptionUI* AsOption(SkinUI::CControlUI* control) { return SkinUI::ControlAs<SkinUI::COptionUI>(control); }

// A session flagged for all types or all rights may save any type; otherwise only types held in
// m_mapTypes. For example, type 3 with neither flag set passes only when m_mapTypes contains 3.
bool HasTypeRight(int type) {
  const global_singleton& session = global_singleton::get_const_instance();
  if (session.m_nAllTypes.Get() == 1 || session.m_nAllRights.Get() == 1) return true;
  return session.m_mapTypes.Contains(type);
}

// True only when the checkpoint is linked under this very building; the same id linked under
// another building does not count. The tree's first ticks come from this.
bool LinksCheckpoint(const InspectRouteInfo& route, int buildingId, int checkpointId) {
  const auto area = route.mapArea.find(buildingId);
  if (area == route.mapArea.end()) return false;
  for (const InspectRouteDeviceInfo& link : area->second.listDevice) {
    if (link.iDeviceID == checkpointId) return true;
  }
  return false;
}

// The four images follow the tick and hover states, all drawn in the `dest` rectangle given; the
// caller sets size, position and name.
std::unique_ptr<SkinUI::CCheckBoxUI> NewTreeBox(LPCTSTR dest) {
  auto box = std::make_unique<SkinUI::CCheckBoxUI>();
  const std::wstring d = dest;
  box->SetAttribute(L"normalimage", (L"file='2巡更计划/未打钩原始.png' dest='" + d + L"'").c_str());
  box->SetAttribute(L"hotimage", (L"file='2巡更计划/未打钩经过.png' dest='" + d + L"'").c_str());
  box->SetAttribute(L"selectedimage", (L"file='2巡更计划/已打勾原始.png' dest='" + d + L"'").c_str());
  box->SetAttribute(L"selectedhotimage", (L"file='2巡更计划/已打勾经过.png' dest='" + d + L"'").c_str());
  box->SetAttribute(L"float", L"true");
  return box;
}

// The campus of the buildings the route's links stand in: a route added in this session
// was cached before anyone worked out its campus, and one edited there must still show
// its own buildings, or a save would take its links away.
int CampusOfLinks(const InspectRouteInfo& route) {
  // Buildings with an empty link list are skipped, and the first remaining one the building cache
  // knows decides; -1 tells LoadRoute to keep the campus the route record carries.
  for (const auto& area : route.mapArea) {
    if (area.second.listDevice.empty()) continue;
    if (const std::optional<DigiAreaInfo> building = g_mapDigiArea.Find(area.first)) return building->campusId;
  }
  return -1;
}

// The ids of every linked checkpoint across all buildings; Save compares the ticked ids with this
// set to decide whether links are written at all.
std::set<int> LinkedIds(const InspectRouteInfo& route) {
  std::set<int> ids;
  for (const auto& area : route.mapArea) {
    for (const InspectRouteDeviceInfo& link : area.second.listDevice) ids.insert(link.iDeviceID);
  }
  return ids;
}

// Copies the checkpoint's name, code and camera fields, so the cached route can show the new link
// without reading it back from the server.
InspectRouteDeviceInfo LinkTo(const InspectPosDeviceInfo& checkpoint) {
  InspectRouteDeviceInfo link;
  link.iDeviceID = checkpoint.iID;
  link.strDeviceName = checkpoint.strName;
  link.strCode = checkpoint.strCode;
  link.CamName = checkpoint.strCamName;
  link.CamIp = checkpoint.strCamIp;
  link.CamAccount = checkpoint.strCamAccount;
  link.CamPassword = checkpoint.strCamPassword;
  link.CamPort = checkpoint.CamPort;
  return link;
}

// A building the cache does not know gives a default-constructed area, still usable as the key's
// group.
RouteAreaInfo AreaOfBuilding(int buildingId) {
  RouteAreaInfo area;
  if (const std::optional<DigiAreaInfo> building = g_mapDigiArea.Find(buildingId)) {
    area.buildingId = building->buildingId;
    area.buildingName = building->buildingName;
    area.flag = building->flag;
    area.buildingType = building->buildingType;
    area.floorNumber = building->floorNumber;
  }
  return area;
}

// Copies the cached checkpoints while the cache is held for reading, so the caller can look up
// controls without holding it.
std::vector<InspectPosDeviceInfo> CachedCheckpoints() {
  return g_mapInspectPosDevice.Read([](const std::map<int, InspectPosDeviceInfo>& cached) {
    std::vector<InspectPosDeviceInfo> checkpoints;
    for (const auto& entry : cached) checkpoints.push_back(entry.second);
    return checkpoints;
  });
}

}  // namespace

CAddRouteWnd::CAddRouteWnd(DialogMode mode) : m_nMode(mode) {}

LPCTSTR CAddRouteWnd::GetWindowClassName() const { return L"AddRouteWnd"; }

SkinUI::CUIString CAddRouteWnd::GetSkinXmlName() const { return L"AddRouteWnd.xml"; }

// LoadRoute reads the controls found here, so in Edit mode it must be called after the skin is
// built; the campus combo is filled here only in Add mode, and by LoadRoute in Edit mode once the
// route's campus is known.
void CAddRouteWnd::OnSkinBuilt() {
  m_pTitle = m_pm.FindControl(L"lab_title");
  m_pName = m_pm.FindControl(L"Edit_RouteName");
  // What is typed first goes into the first field, not to the close button.
  if (m_pName != nullptr) m_pm.SetFocusNeeded(m_pName);
  m_pType = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_RouteType");
  m_pCampus = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_CampusName");
  m_pBuildings = m_pm.FindControlAs<SkinUI::CContainerUI>(L"hz_BuildingRoads");
  m_pTree = m_pm.FindControlAs<SkinUI::CTreeViewUI>(L"treeArealist");
  m_pBrowserHost = m_pm.FindControlAs<SkinUI::CActiveXUI>(L"ie");
  if (m_nMode == DialogMode::Edit && m_pTitle != nullptr) m_pTitle->SetText(L"编辑路线");
  if (m_pBrowserHost != nullptr) {
    m_pBrowserHost->SetDelayCreate(false);
    // When the browser cannot be created m_pBrowser stays empty and ShowMapPage does nothing.
    if (m_pBrowserHost->CreateControlByClsid(CLSID_WebBrowser)) {
      m_pBrowserHost->QueryControl(IID_IWebBrowser2, m_pBrowser.PutVoid());
    }
  }
  if (m_nMode == DialogMode::Add) FillCampusCombo();
}

// Rows follow the campus cache's order; the row of m_route.iCampusID is selected, row 0 when none
// matches.
void CAddRouteWnd::FillCampusCombo() {
  if (m_pCampus == nullptr) return;
  m_pCampus->RemoveAll();
  int selected = 0;
  int row = 0;
  for (const auto& entry : g_mapCampus.Copy()) {
    auto item = std::make_unique<SkinUI::CListLabelElementUI>();
    const SkinUI::CUIString name = GbkToWide(entry.second.campusName, Policy::Replacement).c_str();
    item->SetAttribute(L"text", name.GetData());
    item->SetToolTip(name.GetData());
    item->SetAttribute(L"align", L"center");
    item->SetAttribute(L"textcolor", L"#EFFFFF");
    item->SetFixedHeight(30);
    m_pCampus->AddOwned(std::move(item));
    if (entry.first == m_route.iCampusID) selected = row;
    ++row;
  }
  // An empty campus cache leaves no selection; TellBuildingsUnread may then explain the empty
  // tree.
  if (row > 0) m_pCampus->SelectItem(selected, false);
  TellBuildingsUnread();
}

// Campuses and buildings that could not be read at start-up are no school without any:
// the tree says so where the buildings would be.
void CAddRouteWnd::TellBuildingsUnread() {
  const CommonTools::RequestFailure failure = StartupListFailures::Installed().Of(StartupList::Buildings);
  // Only a failed start-up read of buildings is reported, and only into an empty tree, so a tree
  // already showing buildings is left as it is.
  if (!failure.Failed() || m_pTree == nullptr || m_pTree->GetCount() > 0) return;
  const std::wstring words = L"楼栋" + FailureWords::OfRead(failure);
  auto node = std::make_unique<SkinUI::CTreeNodeUI>();
  node->SetName(L"BuildingsUnread");
  node->SetItemText(words.c_str());
  node->SetToolTip(words.c_str());
  // The node is disabled so the explanation cannot be clicked or ticked.
  node->SetEnabled(false);
  // The tree owns the node only when AddNode succeeds; otherwise the unique_ptr deletes it.
  if (m_pTree->AddNode(node.get())) node.release();
}

void CAddRouteWnd::LoadRoute(InspectRouteInfo route) {
  // A route added earlier in this session may carry no campus yet, so the campus of its linked
  // buildings replaces it when one is found.
  m_route = std::move(route);
  const int linkedCampus = CampusOfLinks(m_route);
  if (linkedCampus >= 0) m_route.iCampusID = linkedCampus;
  // Snapshot of the links as loaded: an unchanged tick set later means no link is rewritten.
  m_linked = LinkedIds(m_route);
  const SkinUI::CUIString name = GbkToWide(m_route.strName, Policy::Replacement).c_str();
  if (m_pName != nullptr) {
    m_pName->SetText(name.GetData());
    m_pName->SetToolTip(name.GetData());
  }
  // The type code is used as the combo row, which Save reads back the same way.
  if (m_pType != nullptr) m_pType->SelectItem(m_route.iType, false);
  FillCampusCombo();
}

void CAddRouteWnd::OnCampusSelected() {
  if (m_pCampus == nullptr) return;
  // The campus is matched by its shown name; when none matches, m_listArea keeps the previous
  // campus's buildings and the tree is reloaded from them.
  const std::string text = WideToGbk(m_pCampus->GetText().GetData());
  for (const auto& entry : g_mapCampus.Copy()) {
    if (entry.second.campusName != text) continue;
    m_listArea = entry.second.listArea;
    break;
  }
  LoadAreaTree();
}

std::vector<CAddRouteWnd::BuildingCheckpoints> CAddRouteWnd::ReadBuildings(
    const std::list<DigiAreaInfo>& buildings, const platform::WindowWorker::StopFlag& stop) {
  // Runs on the worker thread and touches no member. One server read per building; the stop flag
  // is checked between buildings, so a stopped read returns only those already read. A failed read
  // is marked by `read` being false.
  std::vector<BuildingCheckpoints> read;
  DAL_PatrolServer server;
  for (const DigiAreaInfo& building : buildings) {
    if (stop) break;
    BuildingCheckpoints entry;
    entry.building = building;
    DalResult<Floors> floors = server.DAL_InspectPosDevice_GetByAreaID(building.buildingId);
    entry.read = floors.Ok();
    entry.floors = floors.TakeValue();
    read.push_back(std::move(entry));
  }
  return read;
}

// The tree is emptied at once: ticks of the campus left behind must not be saved, and
// the save waits until the new campus's checkpoints are shown.
void CAddRouteWnd::LoadAreaTree() {
  if (m_pTree == nullptr) return;
  m_pTree->RemoveAll();
  m_shownCheckpoints.clear();
  // Until the buildings come the campus is unknown; ShowMapPage and ApplySave use m_nCampusId.
  m_nCampusId = -1;
  m_bTreeLoading = true;
  m_bTreeFailed = false;
  // Save also refuses while m_bTreeLoading is set, so OK stays off until the tree is rebuilt.
  if (SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok")) ok->SetEnabled(false);
  // The building list is copied into the job, so the worker never reads m_listArea while the
  // window thread changes it.
  m_treeWorker.Start(
      m_hWnd,
      [buildings = m_listArea](const platform::WindowWorker::StopFlag& stop) { return ReadBuildings(buildings, stop); },
      [this](std::vector<BuildingCheckpoints> read) { BuildAreaTree(read); });
}

void CAddRouteWnd::BuildAreaTree(const std::vector<BuildingCheckpoints>& buildings) {
  // Runs on the window thread with the worker's result; OK comes back on only when no save is
  // away.
  m_bTreeLoading = false;
  if (SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok")) ok->SetEnabled(!m_bSaving);
  if (m_pTree == nullptr) return;
  m_pTree->RemoveAll();
  m_shownCheckpoints.clear();
  if (buildings.empty()) m_nCampusId = -1;
  for (const BuildingCheckpoints& entry : buildings) {
    // Every building belongs to the chosen campus, so the last one's campus id stands for all; an
    // empty list keeps -1.
    m_nCampusId = entry.building.campusId;
    // m_bTreeFailed stays set until LoadAreaTree clears it, so a single failed building makes Save
    // ask again.
    if (!entry.read) m_bTreeFailed = true;
    AddBuildingNode(entry);
  }
  ShowMapPage();
  // A building left out for want of an answer would look like one without checkpoints.
  if (m_bTreeFailed) ShowMessage(L"获取巡更点失败!", m_hWnd, MessageKind::Failure);
}

void CAddRouteWnd::AddBuildingNode(const BuildingCheckpoints& entry) {
  const DigiAreaInfo& building = entry.building;
  auto node = std::make_unique<SkinUI::CTreeNodeUI>();
  const SkinUI::CUIString buildingName = GbkToWide(building.buildingName, Policy::Replacement).c_str();
  node->SetItemText(buildingName.GetData());
  node->SetToolTip(buildingName.GetData());
  node->SetAttribute(L"height", L"35");
  node->SetAttribute(L"padding", L"5,15,0,0");
  node->SetAttribute(L"itemattr", L"padding=\"33,7,10,0\" width=\"180\" align=\"left\" font=\"0\"");
  node->SetAttribute(L"folderattr",
                     L"padding=\"0,5,5,0\" width=\"26\" height=\"26\" "
                     L"normalimage=\"file='20211029补充切图/右侧上拉原始拷贝.png' dest='0,10,14,17'\" "
                     L"selectedimage=\"file='20211029补充切图/右侧下拉原始.png' dest='0,10,14,17'\"");
  node->SetAttribute(L"itemtextcolor", L"0xffffffff");
  node->SetAttribute(L"itemhottextcolor", L"0xffECF319");
  node->SetAttribute(L"selitemtextcolor", L"0xffECF319");
  std::unique_ptr<SkinUI::CCheckBoxUI> areaBox = NewTreeBox(L"2,8,18,24");
  areaBox->SetAttribute(L"width", L"20");
  areaBox->SetAttribute(L"height", L"35");
  areaBox->SetAttribute(L"pos", L"10,2,0,0");
  areaBox->SetName(L"area_ck");
  // The building id rides in the box's user data; TickBuilding reads it back to find the
  // checkpoints shown under that building.
  areaBox->SetUserData(std::to_wstring(building.buildingId).c_str());
  node->AddOwned(std::move(areaBox));
  // A building without floors, or one the tree refuses, is not shown and is left out of
  // m_shownCheckpoints, so ticking and disabling never look for its boxes.
  if (entry.floors.empty() || !m_pTree->AddNode(node.get())) return;
  SkinUI::CTreeNodeUI* area = node.release();
  m_shownCheckpoints[building.buildingId] = entry.floors;
  for (const auto& floor : entry.floors) {
    for (const InspectPosDeviceInfo& checkpoint : floor.second) {
      auto child = std::make_unique<SkinUI::CTreeNodeUI>();
      // Each row reads as the checkpoint's name, an underscore, then the floor number followed by
      // the floor character.
      const std::wstring text =
          GbkToWide(checkpoint.strName + "_" + std::to_string(checkpoint.ifloor) + "层", Policy::Replacement);
      child->SetItemText(text.c_str());
      child->SetToolTip(text.c_str());
      child->SetAttribute(L"height", L"35");
      child->SetAttribute(L"folderattr", L"padding=\"5,10,0,0\"  width=\"180\" height=\"2\"");
      child->SetAttribute(L"itemattr",
                          L"padding=\"40,10,0,0\" itemendellipsis=\"true\" width=\"180\" align=\"left\" font=\"0\"");
      child->SetAttribute(L"itemtextcolor", L"0xffffffff");
      child->SetAttribute(L"itemhottextcolor", L"0xffECF319");
      child->SetAttribute(L"selitemtextcolor", L"0xffECF319");
      // When the row cannot be added no box is made for that checkpoint.
      SkinUI::CTreeNodeUI* row = area->AddOwned(std::move(child));
      if (row == nullptr) continue;
      std::unique_ptr<SkinUI::CCheckBoxUI> box = NewTreeBox(L"2,6,18,22");
      box->SetAttribute(L"width", L"30");
      box->SetAttribute(L"height", L"35");
      box->SetAttribute(L"pos", L"35,8,0,0");
      // Each checkpoint box is named "pos_" plus its id, the name TickBuilding, TickedCheckpoints
      // and SetTreeBoxesEnabled search by.
      box->SetName((L"pos_" + std::to_wstring(checkpoint.iID)).c_str());
      box->SetCheck(LinksCheckpoint(m_route, building.buildingId, checkpoint.iID));
      row->AddOwned(std::move(box));
    }
  }
}

void CAddRouteWnd::ShowMapPage() {
  if (!m_pBrowser) return;
  const std::wstring folder = CommonTools::get_exe_dir();
  const std::wstring page = folder + L"\\InspectRecord\\index.html";
  // A missing page is logged and the browser is left as it is.
  if (!::PathFileExistsW(page.c_str())) {
    DalLog::TextLine("未发现InspectRecord\\index.html: " + CommonTools::wstring_to_string(page) + "\n");
    return;
  }
  const global_singleton& session = global_singleton::get_const_instance();
  // Before its first save a new route has no id; the page is told -1.
  const int routeId = m_nMode == DialogMode::Add && m_route.iID <= 0 ? -1 : m_route.iID;
  const OnlineUserInfo user = session.m_userInfo.Get();
  // Token, user id and server address are escaped as query values; the page is told 4 in Add mode
  // and 3 in Edit mode.
  const std::string query = "?token=" + CommonTools::query_value(user.strToken) +
                            "&userID=" + CommonTools::query_value(user.strUserID) +
                            "&campusId=" + std::to_string(m_nCampusId) + "&InspectRecordID=" +
                            std::to_string(routeId) + "&Date=2021-10-26&width=900&height=610&Type=" +
                            (m_nMode == DialogMode::Add ? "4" : "3") + "&QVBaseAddr=" + CommonTools::query_value(session.m_strServerAddr.Get());
  const std::wstring url = page + GbkToWide(query, Policy::Replacement);
  // Navigate takes a BSTR, so the URL is copied into one and freed right after the call.
  BSTR text = ::SysAllocString(url.c_str());
  m_pBrowser->Navigate(text, nullptr, nullptr, nullptr, nullptr);
  ::SysFreeString(text);
}

void CAddRouteWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  // A campus choice reloads the tree; the other notifications matter only as clicks.
  if (msg.sType == L"itemselect" && name == L"Comb_CampusName") {
    OnCampusSelected();
    return;
  }
  // The name's tooltip says the name the field holds, not the one the route had.
  if (msg.sType == L"textchanged" && msg.pSender == m_pName) {
    m_pName->SetToolTip(m_pName->GetText());
    return;
  }
  if (msg.sType != L"click") return;
  if (name == L"btn_close" || name == L"btn_Cancel") {
    // A save under way ends first: what the server took must reach the cache.
    if (m_bSaving) {
      m_bCloseAfterSave = true;
      return;
    }
    // The building container is emptied before the window closes with 2.
    if (m_pBuildings != nullptr) m_pBuildings->RemoveAll();
    Close(2);
  } else if (name == L"btn_Ok") {
    Save();
  } else if (name == L"Btn_GoDigitizing") {
    GoDigitizing();
  } else if (name == L"area_ck") {
    TickBuilding(msg.pSender);
  }
}

// The building's checkpoints are those the tree was built from: asking the server again
// would hold the window for a click.
void CAddRouteWnd::TickBuilding(SkinUI::CControlUI* box) {
  SkinUI::COptionUI* areaBox = AsOption(box);
  // Nothing happens for a control that is not an option, or while a save is away.
  if (areaBox == nullptr || m_bSaving) return;
  // The box toggles after this notification: its new state is the opposite of now.
  const bool tick = !areaBox->IsSelected();
  // The user data holds the building id as decimal text; a building missing from
  // m_shownCheckpoints changes nothing. For example, an unticked building box gives tick true, and
  // every checkpoint box under that building is ticked.
  const int buildingId = std::atoi(WideToGbk(areaBox->GetUserData().GetData()).c_str());
  const auto shown = m_shownCheckpoints.find(buildingId);
  if (shown == m_shownCheckpoints.end()) return;
  for (const auto& floor : shown->second) {
    for (const InspectPosDeviceInfo& checkpoint : floor.second) {
      SkinUI::COptionUI* pos = AsOption(m_pm.FindControl((L"pos_" + std::to_wstring(checkpoint.iID)).c_str()));
      if (pos != nullptr) pos->SetSelected(tick);
    }
  }
}

// The centre's address and the user's identity come from the platform on a worker; the
// page opens once both have come.
void CAddRouteWnd::GoDigitizing() {
  // A click while the previous lookup is still away is dropped.
  if (m_centreWorker.Busy()) return;
  // The user is read on the window thread and copied into the job; the job returns the address and
  // the first identity code, or an empty one when the platform gives none.
  const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
  m_centreWorker.Start(
      m_hWnd,
      [user] {
        CentreAddress centre;
        centre.address = GetSubSystemInfo("E01");
        const auto identities = GetUsersIdentityCode(user.strToken, user.strUserID, "");
        centre.identity = identities.empty() ? "" : identities.front().IdentityCode;
        return centre;
      },
      [this, token = user.strToken](const CentreAddress& centre) { OpenCentre(centre, token); });
}

void CAddRouteWnd::OpenCentre(const CentreAddress& centre, const std::string& token) {
  // Both values are needed for the page to open; the toast shows only when the feedback window
  // exists.
  if (centre.address.empty() || centre.identity.empty()) {
    if (g_pFeedBackWnd != nullptr) ShowToast(L"获取Brenholt地址失败", 3);
    return;
  }
  // The token goes only to a web page: any other scheme would hand it to whatever
  // program the desktop runs for that scheme.
  if (!CommonTools::is_web_address(centre.address)) {
    DalLog::TextLine("数字校园地址不是网页地址，未打开: " + centre.address + "\n");
    if (g_pFeedBackWnd != nullptr) ShowToast(L"跳转Brenholt失败", 3);
    return;
  }
  // Token and identity are escaped as query values before being appended.
  const std::string url = centre.address + "?qv_tk=" + CommonTools::query_value(token) +
                          "&qv_ic=" + CommonTools::query_value(centre.identity);
  const HINSTANCE result =
      ::ShellExecuteW(nullptr, L"open", GbkToWide(url, Policy::Replacement).c_str(), nullptr, nullptr, SW_SHOW);
  // ShellExecuteW reports failure by returning a value of 32 or less.
  if (reinterpret_cast<INT_PTR>(result) <= 32 && g_pFeedBackWnd != nullptr) ShowToast(L"跳转Brenholt失败", 3);
}

// The plan cards name their route from the plan cache: a renamed route shows there at once.
void CAddRouteWnd::RenameInPlans(const InspectRouteInfo& route) {
  // Every cached plan on this route takes the new name; ApplySave calls this only for a route that
  // already existed.
  g_mapInspectPlan.Change([&route](std::map<int, InspectPlanInfo>& plans) {
    for (auto& entry : plans) {
      if (entry.second.iRouteID == route.iID) entry.second.strRouteName = route.strName;
    }
  });
}

std::vector<InspectPosDeviceInfo> CAddRouteWnd::TickedCheckpoints() {
  // The whole checkpoint cache is walked, not the tree: a checkpoint is sent only when it is
  // cached and its "pos_" box exists and is ticked.
  std::vector<InspectPosDeviceInfo> ticked;
  for (const InspectPosDeviceInfo& checkpoint : CachedCheckpoints()) {
    SkinUI::COptionUI* box = AsOption(m_pm.FindControl((L"pos_" + std::to_wstring(checkpoint.iID)).c_str()));
    if (box != nullptr && box->IsSelected()) ticked.push_back(checkpoint);
  }
  return ticked;
}

bool CAddRouteWnd::Save() {
  // True only when the save was sent; each check that fails shows its note and returns false.
  if (m_bSaving || m_bTreeLoading) return false;
  const std::string name = m_pName == nullptr ? "" : WideToGbk(m_pName->GetText().GetData());
  if (BlankText::IsBlank(name)) {
    ShowMessage(L"线路名称不能为空!", m_hWnd, MessageKind::Note);
    return false;
  }
  if (!CheckSavableTexts(m_hWnd, {m_pName})) return false;
  // A route stored without one of the seven types shows under none of them.
  const int type = m_pType == nullptr ? -1 : m_pType->GetCurSel();
  if (type < 0 || type >= kTypeCount) {
    ShowMessage(L"请选择线路类型!", m_hWnd, MessageKind::Note);
    return false;
  }
  if (!HasTypeRight(type)) {
    ShowMessage(L"您不具有该类型权限,\r\n请联系超级管理员分配该计划类型权限!", m_hWnd, MessageKind::Note);
    return false;
  }
  // Links of a building the tree could not show would be taken away unseen: asked again.
  if (m_bTreeFailed) {
    LoadAreaTree();
    return false;
  }
  SaveOrder order;
  order.route = m_route;
  order.name = name;
  order.type = type;
  order.ticked = TickedCheckpoints();
  std::set<int> ticked;
  for (const InspectPosDeviceInfo& checkpoint : order.ticked) ticked.insert(checkpoint.iID);
  // A save that leaves the ticks as they were leaves the links alone: clearing and adding
  // them again would lose them all to a failure half-way.
  order.writeLinks = order.route.iID <= 0 || ticked != m_linked;
  m_bSaving = true;
  SetFormEnabled(false);
  // The order is copied into both jobs, so the worker and ApplySave see the same route, name, type
  // and ticks.
  m_saveWorker.Start(
      m_hWnd, [order] { return SendSave(order); },
      [this, order](const SaveOutcome& outcome) { ApplySave(order, outcome); });
  return true;
}

// In the order the server needs: the route, then its links, each link after the old ones
// are gone.
CAddRouteWnd::SaveOutcome CAddRouteWnd::SendSave(const SaveOrder& order) {
  // Runs on the worker thread. The creation time is taken before the add so the cached route can
  // carry it. Any failed or non-positive reply returns before routeId is set, and no link is
  // touched.
  SaveOutcome outcome;
  DAL_PatrolServer server;
  if (order.route.iID <= 0) {
    outcome.created = CommonTools::now_text();
    const DalResult<int> id = server.DAL_InspectRoute_Add(order.name, order.type);
    if (!id.Ok()) {
      outcome.failure = id.Failure();
      return outcome;
    }
    if (id.Value() <= 0) return outcome;
    outcome.routeId = id.Value();
  } else {
    const DalResult<int> result = server.DAL_InspectRoute_Update(order.route.iID, order.name, order.type,
                                                                 order.route.strAnnouncerID, order.route.strReserve);
    if (!result.Ok()) {
      outcome.failure = result.Failure();
      return outcome;
    }
    if (result.Value() <= 0) return outcome;
    outcome.routeId = order.route.iID;
  }
  if (!order.writeLinks) return outcome;
  // Adding beside links that are still there would store them twice; a route added just
  // now has none.
  if (order.route.iID > 0 && !server.DAL_InspectRouteDevice_Delete(outcome.routeId).Ok()) {
    outcome.failedLinks = static_cast<int>(order.ticked.size()) + 1;
    return outcome;
  }
  outcome.linksCleared = true;
  // A failed add is counted and the rest are still tried; only stored checkpoints go into
  // `linked`.
  for (const InspectPosDeviceInfo& checkpoint : order.ticked) {
    const DalResult<int> link = server.DAL_InspectRouteDevice_Add(outcome.routeId, checkpoint.iID);
    if (!link.Ok() || link.Value() <= 0) {
      DalLog::TextLine("[DAL_InspectRouteDevice_Add]出错\n");
      ++outcome.failedLinks;
      continue;
    }
    outcome.linked.push_back(checkpoint);
  }
  return outcome;
}

void CAddRouteWnd::ApplySave(const SaveOrder& order, const SaveOutcome& outcome) {
  // Runs on the window thread; the form comes back before any message, whatever the outcome.
  m_bSaving = false;
  SetFormEnabled(true);
  const bool added = order.route.iID <= 0;
  if (outcome.routeId <= 0) {
    const std::wstring action = m_nMode == DialogMode::Add ? L"添加" : L"编辑";
    // A reply that is no id keeps the dialog's own text, as the server's "-1" does.
    const std::wstring words = outcome.failure.Failed() ? FailureWords::OfWrite(outcome.failure, action) : action + L"失败!";
    ShowMessage(words, m_hWnd, MessageKind::Failure);
    // A route that already has an id, from an edit or an earlier save here, answers 1 so the
    // caller refreshes; the dialog closes only when a close was asked.
    CloseIfAsked(m_route.iID > 0 ? 1 : 2);
    return;
  }
  if (added) {
    // A new route takes the session user as announcer and the creation time in strReserve, the
    // same fields an update sends back.
    const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
    m_route.iID = outcome.routeId;
    m_route.strAnnouncerID = user.strUserID;
    m_route.strAnnouncerName = user.strUserName;
    m_route.strReserve = outcome.created;
  }
  m_route.strName = order.name;
  m_route.iType = order.type;
  if (outcome.linksCleared) {
    // The links are rebuilt from what the server stored, grouped by building, and m_linked
    // follows, so the next save compares against the server's state.
    m_route.mapArea.clear();
    m_linked.clear();
    for (const InspectPosDeviceInfo& checkpoint : outcome.linked) {
      auto area = m_route.mapArea.find(checkpoint.iAreaID);
      if (area == m_route.mapArea.end()) area = m_route.mapArea.emplace(checkpoint.iAreaID, AreaOfBuilding(checkpoint.iAreaID)).first;
      area->second.listDevice.push_back(LinkTo(checkpoint));
      m_linked.insert(checkpoint.iID);
    }
    // The campus changes only when at least one link was stored.
    if (!outcome.linked.empty()) m_route.iCampusID = m_nCampusId;
  }
  g_mapInspectRoute.Put(m_route.iID, m_route);
  if (!added) RenameInPlans(m_route);
  // The route is stored: a second press updates it and writes the ticked links again.
  if (outcome.failedLinks > 0) {
    ShowMessage(L"巡更点保存失败，请重新编辑路线!", m_hWnd, MessageKind::Failure);
    CloseIfAsked(1);
    return;
  }
  // A save with every link stored always closes the dialog with 1.
  m_bCloseAfterSave = true;
  CloseIfAsked(1);
}

void CAddRouteWnd::CloseIfAsked(UINT result) {
  // The flag is cleared before Close, so a second call does nothing.
  if (!m_bCloseAfterSave) return;
  m_bCloseAfterSave = false;
  if (m_pBuildings != nullptr) m_pBuildings->RemoveAll();
  Close(result);
}

void CAddRouteWnd::SetFormEnabled(bool enabled) {
  // The name, the type and the campus stay shut while a save is away; the OK button shows that the
  // save is under way.
  for (const wchar_t* name : {L"Edit_RouteName", L"Comb_RouteType", L"Comb_CampusName"}) {
    if (SkinUI::CControlUI* control = m_pm.FindControl(name)) control->SetEnabled(enabled);
  }
  m_savingButton.Show(m_pm.FindControl(L"btn_Ok"), !enabled);
  SetTreeBoxesEnabled(enabled);
}

// The tree still folds and scrolls while a save is away; only its ticks wait.
void CAddRouteWnd::SetTreeBoxesEnabled(bool enabled) {
  // Checkpoint boxes are found by name through the shown buildings; the building boxes are found
  // by walking each top-level node's children for "area_ck".
  for (const auto& building : m_shownCheckpoints) {
    for (const auto& floor : building.second) {
      for (const InspectPosDeviceInfo& checkpoint : floor.second) {
        SkinUI::CControlUI* box = m_pm.FindControl((L"pos_" + std::to_wstring(checkpoint.iID)).c_str());
        if (box != nullptr) box->SetEnabled(enabled);
      }
    }
  }
  if (m_pTree == nullptr) return;
  for (int i = 0; i < m_pTree->GetCount(); ++i) {
    auto* node = SkinUI::ControlAs<SkinUI::CContainerUI>(m_pTree->GetItemAt(i));
    for (int k = 0; node != nullptr && k < node->GetCount(); ++k) {
      SkinUI::CControlUI* box = node->GetItemAt(k);
      if (box != nullptr && box->GetName() == L"area_ck") box->SetEnabled(enabled);
    }
  }
}
