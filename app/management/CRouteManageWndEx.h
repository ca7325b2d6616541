#pragma once
// The page of patrol routes: a card a cached route, filtered by type, by the user's own
// routes and by name, with add and, from each card's menu, edit and delete (refused while
// a cached plan uses the route). The list comes from the caches alone: it keeps the
// routes' ids, and a card reads its route from the cache when it comes on screen. A delete
// goes to the server on the page's worker.
#include <string>
#include <vector>

#include "CommonTools/net/RequestFailure.h"
#include "app/management/CCardTilesUI.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class COptionUI;
class CComboUI;
class CControlUI;
}  // namespace SkinUI

class CRouteManageWndEx : public SkinUI::WindowImplBase, private CCardTilesUI::Source {
 public:
  // The size the menu is taken to have when choosing on which side of the cursor it opens.
  enum : int { MENU_WIDTH = 130, MENU_HEIGHT = 190 };

  CRouteManageWndEx() = default;

  // Rebuilds the cards from the cache; with `mine` only the logged-in user's routes.
  void RefreshRouteList(bool mine);
  // The cards again as the page's filters choose them, from the cache as it is now.
  void Relist() { Refresh(); }
  // The menu of the selected route, at the cursor.
  void ShowRouteMenu();
  void OnMenuCommand(const std::wstring& item);

  // What the main frame calls when it selects the page: the search button takes the focus.
  void FocusFindButton();

  int GetSelectedRoute() const { return m_nSelectedRoute; }

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnSkinBuilt() override;
  SkinUI::CControlUI* CreateControl(LPCTSTR pstrClass) override;

 private:
  SkinUI::CControlUI* MakeCard() override;
  void ShowItem(SkinUI::CControlUI* card, int index) override;
  void Refresh();
  bool IsMineOnly() const;
  void AddRoute();
  void EditRoute(int routeId);
  void DeleteRoute(int routeId);
  void ApplyDelete(int routeId, bool cached, const CommonTools::RequestFailure& failure);
  void OnSearchChanged();
  void ShowCount(int cards);
  int RouteIdOf(SkinUI::CControlUI* sender) const;

  SkinUI::CComboUI* m_pType = nullptr;
  SkinUI::COptionUI* m_pMine = nullptr;
  SkinUI::CControlUI* m_pSearch = nullptr;
  CCardTilesUI* m_pTiles = nullptr;
  // The ids of the routes that passed the filters, in the order of their places in the grid.
  std::vector<int> m_shownIds;
  SkinUI::CControlUI* m_pClear = nullptr;
  int m_nSelectedRoute = -1;
  RECT m_rcWork = {0, 0, 0, 0};
  // Declared last: its end joins the job before the members it reports to go.
  platform::WindowWorker m_deleteWorker{"route-delete"};
};
