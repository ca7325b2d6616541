/*
 * Draws one route card from the skin file and fills it from an InspectRouteInfo. The default
 * constructor builds the parts once and shows the unused background, so a grid can make blank
 * cards cheaply; ShowRoute then copies the route, fills every part and asks the plan cache whether
 * any plan patrols it to pick the background. Each building becomes a row of up to five checkpoint
 * squares a line. Pressing the menu button posts WM_ROUTEMENU with the route id to the page window
 * set by SetPageWindow, so the page opens the menu after the press has been handled.
 */
#include "app/management/CPatrolRouteUI.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>

#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/builder/CDialogBuilder.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/control/ControlAs.h"
#include "ui/core/control/UIEventRecord.h"

using platform::codepage::GbkToWide;

namespace {

// The name label grows with the GBK byte count and stops at kNameMaxWidth: a 6-byte name gets 54
// px, a 20-byte name would get 180 and is held at 150.
const int kNameWidthPerByte = 9;
const int kNameMaxWidth = 150;
// Five 26 px squares with 5 px left padding take 155 px, which fits the 160 px checkpoint strip of
// each row.
const int kAreaColumns = 5;

// The type icon's picture; the plan card places types 1 to 3 elsewhere.
const wchar_t* TypeIcon(int type) {
  // An unknown type returns an empty picture, so a card reused for another route does not keep the
  // previous type's icon.
  switch (type) {
    case 0: return L"file='1首页/校园安防.png'";
    case 1: return L"file='1首页/设备.png' dest='8,0,38,15'";
    case 2: return L"file='1首页/消防.png' dest='8,0,38,15'";
    case 3: return L"file='Quillmarsh补充切图1015/界面/食堂.png' dest='9,0,41,15'";
    case 4: return L"file='1首页/宿舍检查.png'";
    case 5: return L"file='Quillmarsh补充切图1015/界面/清洁卫生_49.png'";
    case 6: return L"file='1首页/考试自习.png'";
    default: return L"";
  }
}

// Callback for FindControl: returns the control when its name equals the name passed in, else null
// so the search goes on.
SkinUI::CControlUI* CALLBACK FindByName(SkinUI::CControlUI* control, LPVOID name) {
  return std::wcscmp(control->GetName().GetData(), static_cast<const wchar_t*>(name)) == 0 ? control : nullptr;
}

// Looks through every control under root, hidden ones included, for the given name; null when none
// has it.
SkinUI::CControlUI* Part(SkinUI::CControlUI* root, const wchar_t* name) {
  return root->FindControl(&FindByName, const_cast<wchar_t*>(name), SkinUI::UIFIND_ALL);
}

void SetTextAndTip(SkinUI::CControlUI* control, const std::wstring& text) {
  control->SetText(text.c_str());
  control->SetToolTip(text.c_str());
}

}  // namespace

const wchar_t* const CPatrolRouteUI::kUsedBackground = L"file='Quillmarsh补充切图1015/界面/线路管理使用中背景.png'";
const wchar_t* const CPatrolRouteUI::kUnusedBackground = L"file='Quillmarsh补充切图1015/界面/线路管理未使用背景.png'";

// Whether a plan uses a route is a walk of every plan when none does: a big school's grid
// makes its cards before it has routes for them, and asks only for the routes it shows.
CPatrolRouteUI::CPatrolRouteUI() {
  SetFixedWidth(CARD_WIDTH);
  SetFixedHeight(CARD_HEIGHT);
  Build();
  SetBkImage(kUnusedBackground);
}

CPatrolRouteUI::CPatrolRouteUI(const InspectRouteInfo& route) : CPatrolRouteUI() { ShowRoute(route); }

void CPatrolRouteUI::ShowRoute(const InspectRouteInfo& route) {
  m_route = route;
  if (m_pName != nullptr) {
    // Only the name part is checked because Build sets all of the required parts together or none;
    // the menu part is optional and checked on its own.
    m_pName->SetFixedWidth(std::min(kNameWidthPerByte * static_cast<int>(m_route.strName.size()), kNameMaxWidth));
    SetTextAndTip(m_pName, GbkToWide(m_route.strName));
    m_pType->SetAttribute(L"bkimage", TypeIcon(m_route.iType));
    SetTextAndTip(m_pAnnouncer, GbkToWide(m_route.strAnnouncerName));
    // Old rows are dropped first, since the grid may show this card again for a different route.
    m_pAreas->RemoveAll();
    for (const auto& area : m_route.mapArea) AddAreaRow(m_pAreas, area.second);
    // The route id is stored as text on the button so HandleEvent can read it back when the button
    // is pressed.
    if (m_pMenu != nullptr) m_pMenu->SetUserData(std::to_wstring(m_route.iID).c_str());
  }
  // Runs on every ShowRoute, so the background follows the plan cache as it is now, not as it was
  // when the card was built.
  SetBkImage(IsUsedByAnyPlan(m_route.iID) ? kUsedBackground : kUnusedBackground);
}

// The plans are shared with the broker's thread.
bool CPatrolRouteUI::IsUsedByAnyPlan(int routeId) {
  // A linear walk of all cached plans, stopping at the first one whose iRouteID matches.
  return g_mapInspectPlan.Read([routeId](const std::map<int, InspectPlanInfo>& plans) {
    return std::any_of(plans.begin(), plans.end(), [routeId](const auto& plan) { return plan.second.iRouteID == routeId; });
  });
}

bool CPatrolRouteUI::Build() {
  SkinUI::CDialogBuilder builder;
  std::unique_ptr<SkinUI::CControlUI> content(builder.Create(L"RouteUI.xml"));
  // content owns the parsed tree until AddOwned takes it; on any early return it is destroyed and
  // every m_p pointer stays null.
  if (content == nullptr) return false;
  SkinUI::CControlUI* name = Part(content.get(), L"RouteName");
  SkinUI::CControlUI* type = Part(content.get(), L"Routetype");
  SkinUI::CControlUI* announcer = Part(content.get(), L"Announcer");
  auto* areas = SkinUI::ControlAs<SkinUI::CContainerUI>(Part(content.get(), L"TileLayout_area"));
  SkinUI::CControlUI* menu = Part(content.get(), L"btn_Route");
  // The menu button is left out of this check: a skin without it still builds, and ShowRoute skips
  // the menu id.
  if (name == nullptr || type == nullptr || announcer == nullptr || areas == nullptr) return false;
  if (!AddOwned(std::move(content))) return false;
  m_pName = name;
  m_pType = type;
  m_pAnnouncer = announcer;
  m_pAreas = areas;
  m_pMenu = menu;
  return true;
}

// The building's name, then five squares a row, one a checkpoint.
void CPatrolRouteUI::AddAreaRow(SkinUI::CContainerUI* areas, const RouteAreaInfo& area) {
  auto row = std::make_unique<SkinUI::CHorizontalLayoutUI>();
  row->SetAttributeList(L"height=\"30\"");
  row->SetAttributeList(L"width=\"240\"");
  auto building = std::make_unique<SkinUI::CLabelUI>();
  building->SetFixedWidth(70);
  building->SetFixedHeight(30);
  building->SetPadding(RECT{20, 0, 0, 0});
  SetTextAndTip(building.get(), GbkToWide(area.buildingName));
  building->SetAttribute(L"align", L"left");
  building->SetAttribute(L"textpadding", L"0,-5,0,0");
  building->SetAttribute(L"endellipsis", L"true");
  building->SetAttribute(L"textcolor", L"#FFFFFFFF");
  building->SetAttribute(L"font", L"4");
  row->AddOwned(std::move(building));
  auto checkpoints = std::make_unique<SkinUI::CTileLayoutUI>();
  checkpoints->SetColumns(kAreaColumns);
  checkpoints->SetAttribute(L"height", L"26");
  checkpoints->SetAttribute(L"width", L"160");
  checkpoints->SetAttribute(L"vscrollbarstyle", L"width=\"6\"");
  for (const InspectRouteDeviceInfo& link : area.listDevice) {
    auto square = std::make_unique<SkinUI::CLabelUI>();
    square->SetFixedWidth(26);
    square->SetFixedHeight(26);
    square->SetPadding(RECT{5, 0, 0, 0});
    square->SetToolTip(GbkToWide(link.strDeviceName).c_str());
    square->SetAttribute(L"bkimage", L"file='3巡更线路/巡更点未检查.png'");
    checkpoints->AddOwned(std::move(square));
  }
  row->AddOwned(std::move(checkpoints));
  areas->AddOwned(std::move(row));
}

// The menu opens once the press is over: the page hears of it by a posted message.
void CPatrolRouteUI::HandleEvent(SkinUI::UIEventRecord& event) {
  if (event.Type == SkinUI::UIEVENT_BUTTONDOWN && event.pSender != nullptr &&
      event.pSender->GetName() == L"btn_Route" && m_hwndPage != nullptr) {
    // wcstol turns user data that is not a number into 0, so such a press posts route id 0.
    const LPARAM id = std::wcstol(event.pSender->GetUserData().GetData(), nullptr, 10);
    ::PostMessageW(m_hwndPage, WM_ROUTEMENU, 0, id);
  }
  // The base handler still runs, so the button keeps its normal pressed behaviour.
  SkinUI::CVerticalLayoutUI::HandleEvent(event);
}
