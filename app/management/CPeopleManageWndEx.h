#pragma once
// The page of patrol people: the people cache twenty rows a page, filtered by patrol
// type and by name, with add, edit, delete (refused while a plan names the person) and
// a refresh of names, roles and telephones from the base platform, whose requests go out
// on a worker while the page answers input.
#include <vector>

#include "CommonTools/net/RequestFailure.h"
#include "app/management/PeopleRefresh.h"
#include "app/shell/lists/ListPager.h"
#include "data/records/PeopleInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CComboUI;
class CControlUI;
class CListUI;
}  // namespace SkinUI

class CPeopleManageWndEx : public SkinUI::WindowImplBase {
 public:
  CPeopleManageWndEx() = default;

  // Rebuilds the rows of the page from the cache; with `toLast` the last page is shown.
  void FillPeopleList(int page, bool toLast);
  void PrevPage();
  void NextPage();
  void GotoPage();
  // Names, roles and telephones from the base platform, for every person found there;
  // the cache takes them when all are done. Nothing starts while one is under way.
  void RefreshPeople();

  // What the main frame calls when it selects the page: the search button takes the focus.
  void FocusFindButton();

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  void AddPeople();
  void EditPeople(SkinUI::CControlUI* sender);
  void OnPersonSavedAfterClose(bool saved);
  void DeletePeople(SkinUI::CControlUI* sender);
  void OnPeopleDeleted(const CommonTools::RequestFailure& failure, const std::wstring& idText);
  // The rows' buttons and the add button take no input while a delete is on its way.
  void SetChangesEnabled(bool enabled);
  void OnSearchChanged();
  void OnPeopleRefreshed(const PeopleRefresh::Outcome& outcome);
  bool Passes(const PeopleInfo& person, int typeIndex, const std::wstring& search) const;
  // The row of the person as the cache holds it now; a person gone since the list was
  // filtered shows an empty row, as the route page shows a blank card.
  void InsertRow(int id, int position);
  ListPager Pager();

  SkinUI::CListUI* m_pList = nullptr;
  SkinUI::CComboUI* m_pType = nullptr;
  SkinUI::CControlUI* m_pSearch = nullptr;
  SkinUI::CControlUI* m_pCount = nullptr;
  SkinUI::CControlUI* m_pClear = nullptr;
  int m_nCurrentPage = 1;
  // The ids of the people that passed the filters, in the cache's order: a big school's
  // hundred thousand people are not copied for the twenty rows of a page.
  std::vector<int> m_filtered;
  RECT m_rcWork = {0, 0, 0, 0};
  platform::WindowWorker m_deleter{"peopledelete"};
  // Last: its end stops and joins the job before what the result would reach goes.
  PeopleRefresh m_refresh;
};
