/*
 * Shows the cached patrol routes as a grid of route cards filtered by type, by the logged-in user
 * as announcer and by name. RefreshRouteList keeps only the ids that pass in m_shownIds and tells
 * the grid how many there are; the grid makes cards through MakeCard and fills each from the cache
 * through ShowItem. A card's menu button reaches HandleMessage as WM_ROUTEMENU, which records the
 * route and opens the menu, whose choice comes back as WM_MENUCLICK. Adding and editing use a
 * modal dialog; a delete goes to m_deleteWorker and ApplyDelete updates the cache and cards when
 * it ends.
 */
#include "app/management/CRouteManageWndEx.h"

#include <cwchar>

#include "CommonTools/session/global_singleton.h"
#include "app/shell/messages/FailureWords.h"
#include "app/management/CAddRouteWnd.h"
#include "app/management/CPatrolRouteUI.h"
#include "app/management/CardGrid.h"
#include "app/management/ShadeScope.h"
#include "app/shell/lists/UnreadList.h"
#include "app/shell/PageArea.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/popups/CMenuWnd.h"
#include "ui/controls/popups/MenuClickedItemName.h"

namespace {

const int kTilesBottomMargin = 216;
// Toasts stay up for this many seconds.
const int kToastSeconds = 3;

void Toast(const wchar_t* text) {
  // Without the feedback window no toast is shown, though the caller's change to the cache and
  // cards still happens.
  if (g_pFeedBackWnd != nullptr) ShowToast(text, kToastSeconds);
}

}  // namespace

LPCTSTR CRouteManageWndEx::GetWindowClassName() const { return L"CSpliteScreenBase"; }

SkinUI::CUIString CRouteManageWndEx::GetSkinXmlName() const { return L"RouteManageWndEx.xml"; }

void CRouteManageWndEx::OnSkinBuilt() {
  m_rcWork = PageArea::Place(m_hWnd);
  m_pType = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_RoutePlanType");
  m_pMine = m_pm.FindControlAs<SkinUI::COptionUI>(L"MyRoute_CK");
  m_pSearch = m_pm.FindControl(L"Rich_RouteFind");
  m_pTiles = m_pm.FindControlAs<CCardTilesUI>(L"TileLayout_route");
  if (m_pTiles != nullptr) m_pTiles->SetSource(this);
  m_pClear = m_pm.FindControl(L"btn_clear");
  // The grid's height leaves kTilesBottomMargin below it: a work area ending at 1040 gives the
  // grid 824 px.
  if (m_pTiles != nullptr) m_pTiles->SetFixedHeight(m_rcWork.bottom - kTilesBottomMargin);
  RefreshRouteList(false);
}

SkinUI::CControlUI* CRouteManageWndEx::CreateControl(LPCTSTR pstrClass) {
  // The skin's CardTiles class is made here; returning null for every other class leaves it to the
  // builder.
  if (pstrClass != nullptr && std::wcscmp(pstrClass, L"CardTiles") == 0) return new CCardTilesUI;
  return nullptr;
}

SkinUI::CControlUI* CRouteManageWndEx::MakeCard() {
  auto* card = new CPatrolRouteUI;
  // The card's handle of the page lets it post WM_ROUTEMENU here when its menu button is pressed.
  card->SetPadding(RECT{10, 20, 0, 0});
  card->SetPageWindow(m_hWnd);
  return card;
}

// A route deleted since the list was made shows a blank card until the next refresh.
void CRouteManageWndEx::ShowItem(SkinUI::CControlUI* card, int index) {
  // index is a place in m_shownIds as set by the last RefreshRouteList.
  const int id = m_shownIds[static_cast<size_t>(index)];
  static_cast<CPatrolRouteUI*>(card)->ShowRoute(g_mapInspectRoute.Find(id).value_or(InspectRouteInfo()));
}

void CRouteManageWndEx::FocusFindButton() {
  SkinUI::CControlUI* button = m_pm.FindControl(L"btn_Routefind");
  if (button != nullptr) button->SetFocus();
}

bool CRouteManageWndEx::IsMineOnly() const { return m_pMine != nullptr && m_pMine->IsSelected(); }

// Refresh keeps the current state of the mine-only box, unlike RefreshRouteList, which takes it as
// given.
void CRouteManageWndEx::Refresh() { RefreshRouteList(IsMineOnly()); }

void CRouteManageWndEx::RefreshRouteList(bool mine) {
  // The ids are cleared even without a grid, so no stale ids outlive a refresh.
  m_shownIds.clear();
  if (m_pTiles == nullptr) return;
  // The column count follows the work area's width on every refresh.
  m_pTiles->SetColumns(CardGrid::Columns(m_rcWork.right - m_rcWork.left));
  const int typeIndex = m_pType == nullptr ? 0 : m_pType->GetCurSel();
  const std::wstring search = m_pSearch == nullptr ? L"" : m_pSearch->GetText().GetData();
  const std::string userID = global_singleton::get_const_instance().m_userInfo.Get().strUserID;
  g_mapInspectRoute.Read([&](const std::map<int, InspectRouteInfo>& routes) {
    for (const auto& entry : routes) {
      const InspectRouteInfo& route = entry.second;
      // No selection counts as "all types", like index 0.
      if (typeIndex > 0 && typeIndex != route.iType + 1) continue;
      // Mine-only keeps routes whose announcer id equals the logged-in user's id.
      if (mine && route.strAnnouncerID != userID) continue;
      // The search is a case-sensitive substring test on the name turned from GBK into wide text.
      if (!search.empty() && platform::codepage::GbkToWide(route.strName).find(search) == std::wstring::npos) continue;
      m_shownIds.push_back(entry.first);
    }
  });
  // Cards are made only for the rows on screen and about them; the grid asks for the rest.
  const int cards = static_cast<int>(m_shownIds.size());
  // Only the count is passed; the grid asks MakeCard and ShowItem for the cards it needs.
  m_pTiles->ShowItems(cards);
  ShowCount(cards);
  UnreadList::Tell(StartupList::Routes, m_pm.FindControl(L"lab_RouteCounts"), m_pm.FindControl(L"hlNoContent"),
                   L"暂无数据");
}

// The count, and the placeholder in the middle of the page in place of an empty grid.
void CRouteManageWndEx::ShowCount(int cards) {
  if (SkinUI::CControlUI* count = m_pm.FindControl(L"lab_RouteCounts")) {
    const std::wstring text = std::to_wstring(cards);
    count->SetText(text.c_str());
    count->SetToolTip(text.c_str());
    // The label is 15 px a digit: 128 routes make it 45 px wide.
    count->SetFixedWidth(15 * static_cast<int>(text.size()));
  }
  SkinUI::CControlUI* empty = m_pm.FindControl(L"hlNoContent");
  if (empty == nullptr) return;
  // The grid and the placeholder swap, so exactly one of them is visible.
  m_pTiles->SetVisible(cards > 0);
  empty->SetVisible(cards == 0);
  if (cards > 0) return;
  // The placeholder is placed only when it is shown.
  empty->SetPadding(PageArea::NoContentPadding(m_rcWork));
}

void CRouteManageWndEx::ShowRouteMenu() {
  CardGrid::OpenMenu(m_hWnd, m_pm, L"RouteMenu.xml", SIZE{MENU_WIDTH, MENU_HEIGHT});
}

LRESULT CRouteManageWndEx::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == CPatrolRouteUI::WM_ROUTEMENU) {
    // A card's menu waits for the delete under way: its outcome changes the cards.
    if (!m_deleteWorker.Busy()) {
      m_nSelectedRoute = static_cast<int>(lParam);
      ShowRouteMenu();
    }
  } else if (uMsg == SkinUI::CMenuWnd::WM_MENUCLICK) {
    // The clicked item's name is looked up here and handled against the route recorded when the
    // menu opened.
    OnMenuCommand(SkinUI::GetMenuClickedItemName().GetData());
  }
  // Every message, handled here or not, still reaches the base window.
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CRouteManageWndEx::OnMenuCommand(const std::wstring& item) {
  if (item == L"menu_EditRoute") {
    EditRoute(m_nSelectedRoute);
  } else if (item == L"menu_deleteRoute") {
    DeleteRoute(m_nSelectedRoute);
  }
}

// The cache changed whatever the toast does, so the cards follow it even without one.
void CRouteManageWndEx::AddRoute() {
  ShadeScope shade(m_hWnd);
  CAddRouteWnd dialog(DialogMode::Add);
  if (dialog.CreateWithStyle(shade.Owner(), L"新增巡更路线", 0, 0) == nullptr) return;
  dialog.CenterWindow();
  if (dialog.ShowModal() != 1) return;
  Refresh();
  Toast(L"添加成功!");
}

void CRouteManageWndEx::EditRoute(int routeId) {
  // A route gone from the cache opens the dialog with a default InspectRouteInfo.
  InspectRouteInfo route = g_mapInspectRoute.Find(routeId).value_or(InspectRouteInfo{});
  ShadeScope shade(m_hWnd);
  CAddRouteWnd dialog(DialogMode::Edit);
  if (dialog.CreateWithStyle(shade.Owner(), L"编辑巡更路线", 0, 0) == nullptr) return;
  dialog.LoadRoute(std::move(route));
  dialog.CenterWindow();
  if (dialog.ShowModal() != 1) return;
  Refresh();
  Toast(L"编辑成功!");
}

void CRouteManageWndEx::DeleteRoute(int routeId) {
  // Only one delete runs at a time; a second request is dropped before any message is shown.
  if (m_deleteWorker.Busy()) return;
  // A route any cached plan uses is refused before the question is asked.
  if (CPatrolRouteUI::IsUsedByAnyPlan(routeId)) {
    ShowMessage(L"当前巡更线路已存在于巡更计划中，\r\n不能进行删除！", m_hWnd, MessageKind::Note);
    return;
  }
  if (!ShowMessage(L"是否删除路线?", m_hWnd, MessageKind::Question)) return;
  const std::optional<InspectRouteInfo> cached = g_mapInspectRoute.Find(routeId);
  // The audit entry follows the delete the server took, on the same worker.
  const std::string event = cached ? "删除路线-" + cached->strName : std::string();
  m_deleteWorker.Start(
      m_hWnd,
      [routeId, event] {
        DAL_PatrolServer server;
        const DalResult<int> deleted = server.DAL_InspectRoute_Delete(routeId);
        // A failed delete returns its failure and writes no log entry.
        if (!deleted.Ok()) return deleted.Failure();
        // The log call's result is not checked: the delete has already succeeded, so an empty
        // failure is returned either way.
        if (!event.empty()) server.DAL_SystemLog_Add(event);
        return CommonTools::RequestFailure();
      },
      [this, routeId, known = cached.has_value()](const CommonTools::RequestFailure& failure) {
        ApplyDelete(routeId, known, failure);
      });
}

void CRouteManageWndEx::ApplyDelete(int routeId, bool cached, const CommonTools::RequestFailure& failure) {
  if (failure.Failed()) {
    Toast(FailureWords::OfWrite(failure, L"删除").c_str());
    return;
  }
  // A route that was not cached when the delete started leaves the cards as they are, with no
  // toast.
  if (!cached) return;
  g_mapInspectRoute.Erase(routeId);
  Refresh();
  Toast(L"删除成功!");
}

int CRouteManageWndEx::RouteIdOf(SkinUI::CControlUI* sender) const {
  // User data that is not a number gives route id 0.
  return static_cast<int>(std::wcstol(sender->GetUserData().GetData(), nullptr, 10));
}

void CRouteManageWndEx::OnSearchChanged() {
  if (m_pClear != nullptr && m_pSearch != nullptr) m_pClear->SetVisible(!m_pSearch->GetText().IsEmpty());
  Refresh();
}

void CRouteManageWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  // The three non-click events are handled first; none of them is a click, so each returns at the
  // check below.
  if (msg.sType == L"itemselect" && name == L"Comb_RoutePlanType") {
    Refresh();
  } else if (msg.sType == L"return" && name == L"Rich_RouteFind") {
    Refresh();
  } else if (msg.sType == L"textchanged" && name == L"Rich_RouteFind") {
    OnSearchChanged();
  }
  if (msg.sType != L"click") return;
  if (name == L"AddRouteBtn") {
    AddRoute();
  } else if (name == L"EditRouteBtn") {
    EditRoute(RouteIdOf(msg.pSender));
  } else if (name == L"DeleteRouteBtn") {
    DeleteRoute(RouteIdOf(msg.pSender));
  } else if (name == L"MyRoute_CK") {
    // The box toggles after this notification.
    RefreshRouteList(m_pMine != nullptr && !m_pMine->IsSelected());
  } else if (name == L"btn_Routefind") {
    Refresh();
  } else if (name == L"btn_clear" && m_pSearch != nullptr) {
    // Only the text is cleared here; no refresh is called directly in this branch.
    m_pSearch->SetText(L"");
  }
}
