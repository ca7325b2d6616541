#pragma once
// The device page of the main frame: one tab lists the hand-held readers, the other the
// checkpoints, 20 a page; each has a name search, add, edit and delete, and a checkpoint
// with a camera has a button that plays it. The main frame creates the page as its child
// on the first selection and shows or hides it afterwards.
#include <cstddef>
#include <map>
#include <vector>

#include "app/shell/dialogs/DialogMode.h"
#include "CommonTools/net/RequestFailure.h"
#include "data/access/StartupListFailures.h"
#include "data/records/InspectPosDeviceInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CControlUI;
class CListUI;
}  // namespace SkinUI
class CDeferredRowUI;

class CDeviceManageWndEx : public SkinUI::WindowImplBase {
 public:
  enum Tab { TAB_READERS = 1, TAB_CHECKPOINTS = 2 };
  static constexpr int kRowsPerPage = 20;

  CDeviceManageWndEx() = default;

  // Lists the readers at once with the fingerprint counts known so far, and asks the
  // server for every listed reader's count behind the page. The rows' cells are made as
  // the rows come on screen.
  void FillReaderList();
  // The shown tab's list again, from the caches as they are now.
  void Relist() { OnSearch(); }
  // Shows that page of the matching checkpoints, or their last page with the flag set.
  void FillPositionList(int page, bool lastPage);
  void PrevPositionPage();
  void NextPositionPage();
  void GotoPositionPage();

  // What the main frame calls when it selects the page: the search button takes the focus.
  void FocusFindButton();

  void Notify(SkinUI::UINotifyRecord& msg) override;

  int CurrentTab() const { return m_tab; }
  int CurrentPage() const { return m_page; }

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  void FindControls();
  void OnSearch();
  void ShowNoContent(bool empty, SkinUI::CControlUI* list, SkinUI::CControlUI* pager);
  void SetCount(int count);
  void SetPagerButtons(int page, int pageCount);
  void FillReaderRow(CDeferredRowUI& row);
  void FetchFingerprintCounts();
  void ShowFingerprintCounts();
  void ShowFingerprintCount(int row);
  void TellUnread(StartupList list);
  int PageCount() const;
  void AddReader();
  void EditReader(int id);
  void AddCheckpoint();
  void OnCheckpointSavedAfterClose(DialogMode mode, bool saved);
  void EditCheckpoint(int id);
  void PlayCamera(int id);
  void DeleteReader(int id);
  void DeleteCheckpoint(int id);
  void OnReaderDeleted(const CommonTools::RequestFailure& failure, int id);
  void OnCheckpointDeleted(const CommonTools::RequestFailure& failure, int id);
  // Add, edit and delete take no input while a delete is on its way.
  void SetChangesEnabled(bool enabled);
  // True when a route of a cached plan passes the checkpoint.
  static bool CheckpointInUse(int id);
  // The window the dialogs run over: the shade when there is one, else the page.
  HWND ShadeOrPage() const;
  void ShowShade(bool show) const;

  int m_tab = TAB_READERS;
  SkinUI::CControlUI* m_pCount = nullptr;
  SkinUI::CControlUI* m_pSearch = nullptr;
  SkinUI::CControlUI* m_pFind = nullptr;
  SkinUI::CControlUI* m_pAdd = nullptr;
  SkinUI::CListUI* m_pReaders = nullptr;
  SkinUI::CListUI* m_pCheckpoints = nullptr;
  SkinUI::CControlUI* m_pPager = nullptr;
  SkinUI::CControlUI* m_pClear = nullptr;
  int m_page = 1;
  // The ids of the checkpoints that passed the search, in the cache's order: a page of
  // twenty does not copy a school's hundred thousand.
  std::vector<int> m_filtered;
  RECT m_workArea = {0, 0, 0, 0};
  // The readers in the list's row order, and each reader's fingerprint count as the
  // server last told it.
  std::vector<int> m_listedReaders;
  std::map<int, std::size_t> m_fingerprintCounts;
  // The readers whose fingerprints could not be read, and why.
  std::map<int, CommonTools::RequestFailure> m_fingerprintFailures;
  platform::WindowWorker m_fingerprintFetch{"fingerprints"};
  platform::WindowWorker m_deleter{"devicedelete"};
};
