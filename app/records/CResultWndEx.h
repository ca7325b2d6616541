#pragma once
// Page 6 of the main frame, "结果查看": three tabs over one child window. The patrol
// results list every run of every plan over a date range with its pass and miss rates;
// the device records list what the hand-held readers reported over a date-and-time
// range; the system log lists the audit trail over a day range. Each tab filters by a
// search text, pages 20 rows at a time, and the first two export all their rows. The
// import button reads a docked reader's records onto the server.
//
// The main frame creates the page on its first selection and calls FocusCurrentSearch
// each time it shows it; the plan page reaches ShowPlanResults through the frame. On
// opening the page lists its first tab from a worker; once those rows are in, the device
// records and the log come from another (ResultOpeningFetch).
#include <ctime>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/DeviceRecordIndex.h"
#include "app/records/InspectResultRow.h"
#include "app/records/ResultOpeningFetch.h"
#include "data/exchange/DalResult.h"
#include "platform/user/messages/WindowWorker.h"
#include "app/shell/lists/ListPager.h"
#include "data/records/DeviceRecordInfo.h"
#include "data/records/SystemLogInfo.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CControlUI;
class CListUI;
class CTabLayoutUI;
}  // namespace SkinUI

class CResultWndEx : public SkinUI::WindowImplBase {
 public:
  enum Tab { TAB_RESULTS = 0, TAB_DEVICE_RECORDS = 1, TAB_SYSTEM_LOG = 2 };

  CResultWndEx();

  // The plan's name becomes the result search and the results are shown again; a plan
  // the cache lacks changes nothing.
  void ShowPlanResults(int planId);
  // The focus goes to the search button of the tab in view.
  void FocusCurrentSearch();

  // Shows that page of the results held when they were listed by the query in view, and
  // lists them again off the page's thread (the server's runs and every plan's slots),
  // showing the page asked for last once they are in.
  void LoadInspectResults(int page);
  // Shows that page of the records held and fetches them again off the page's thread,
  // showing the page again when they changed.
  void LoadDeviceRecords(int page);
  // Fetches first (behind the busy window), then shows that page.
  void QueryDeviceRecords(int page);
  // Refills the kept log entries from the server off the page's thread and shows the
  // log tab's page again when they are in; ShowSystemLogPage pages through them.
  void QuerySystemLog();
  void ShowSystemLogPage(int page);

  // What the exports write: the tab's rows over all pages.
  const std::list<InspectResultRow>& ResultRows() const { return m_resultRows; }
  std::list<DeviceRecordInfo> FilteredDeviceRecords() const;
  const std::list<SystemLogInfo>& KeptLog() const { return m_keptLog; }
  int CurrentPage(Tab tab) const;
  // The device records and the log asked for on opening are still on their way.
  bool IsFetching() const { return m_openingFetch.Fetching(); }

  void Notify(SkinUI::UINotifyRecord& msg) override;
  SkinUI::CControlUI* CreateControl(LPCTSTR pstrClass) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  // What the results held were listed by.
  struct ResultQuery {
    std::string start;
    std::string end;
    int type = 0;
    std::wstring search;
    bool operator==(const ResultQuery& other) const {
      return start == other.start && end == other.end && type == other.type && search == other.search;
    }
  };

  ListPager Pager(Tab tab);
  SkinUI::CListUI* ListOf(Tab tab) const;
  int& PageOf(Tab tab);
  void ShowTabPage(Tab tab, int page);
  void FindControls();
  // The log tab's search and days; none without its controls.
  std::optional<ResultOpeningFetch::LogQuery> LogQueryOfControls() const;
  void OnOpeningFetched(ResultOpeningFetch::Answer answer);
  void OnSelectTab(const std::wstring& name);
  void HandleClick(SkinUI::UINotifyRecord& msg);
  // False when the name is none of the pagers' buttons.
  bool HandlePaging(const std::wstring& name);
  void ClearSearch(const std::wstring& name);
  void OnSearchEdited(const std::wstring& name, bool textChanged);
  // The records shown from now on; those held before are let go off the page's thread.
  void TakeDeviceRecords(std::shared_ptr<const DeviceRecordIndex> records);
  void ShowDeviceRecords(int page);
  // False, after the toast, when the range starts after it ends.
  bool RangeAccepted(std::time_t start, std::time_t end) const;
  // The server's runs over the query's days and every cached plan's slots, as rows; off
  // the page's thread. None when the server's runs could not be read.
  static DalResult<std::list<InspectResultRow>> ListResults(const ResultQuery& query, std::time_t now);
  // Tells the user that a read failed.
  void TellReadFailed(const CommonTools::RequestFailure& failure);
  void MarkDeviceRecordsStale(const CommonTools::RequestFailure& failure);
  void SayWhyEmpty(Tab tab);
  void ShowResultPage(int page);
  void StartOpeningFetch();
  void AddResultRow(int row, const InspectResultRow& result, int number);
  void AddDeviceRecordRow(int row, const DeviceRecordInfo& record, int number);
  void AddLogRow(int row, const SystemLogInfo& entry, int number);
  void OpenPlanRun(const std::wstring& userData);
  void Export(Tab tab);
  // Writes the tab's rows into a spreadsheet in the folder behind the busy window and
  // tells the user where, or that it failed.
  void ExportTo(Tab tab, const std::string& folder);
  // The folder the user picks for an export, GBK; empty when cancelled.
  std::string ChooseExportFolder();
  void Import();
  static int CheckpointsOfPlan(int routeId);

  SkinUI::CTabLayoutUI* m_pTabs = nullptr;
  SkinUI::CListUI* m_pResultList = nullptr;
  SkinUI::CListUI* m_pLogList = nullptr;
  SkinUI::CListUI* m_pRecordList = nullptr;
  SkinUI::CControlUI* m_pPlanFind = nullptr;
  SkinUI::CControlUI* m_pDeviceFind = nullptr;
  SkinUI::CControlUI* m_pLogFind = nullptr;
  SkinUI::CControlUI* m_pPlanType = nullptr;
  SkinUI::CControlUI* m_pResultStart = nullptr;
  SkinUI::CControlUI* m_pResultEnd = nullptr;
  SkinUI::CControlUI* m_pRecordStart = nullptr;
  SkinUI::CControlUI* m_pRecordEnd = nullptr;
  SkinUI::CControlUI* m_pStartTime = nullptr;
  SkinUI::CControlUI* m_pEndTime = nullptr;
  SkinUI::CControlUI* m_pLogStart = nullptr;
  SkinUI::CControlUI* m_pLogEnd = nullptr;
  SkinUI::CControlUI* m_pResultClear = nullptr;
  SkinUI::CControlUI* m_pDeviceClear = nullptr;
  SkinUI::CControlUI* m_pLogClear = nullptr;
  std::list<SystemLogInfo> m_keptLog;
  std::shared_ptr<const DeviceRecordIndex> m_deviceRecords = std::make_shared<DeviceRecordIndex>();
  // Positions of the held records the search and range keep, and what they were kept
  // by: a page turn over the same search and range filters nothing again. The records are
  // known weakly, so that records fetched later at the same address never pass for them.
  struct DeviceRecordsKept {
    std::weak_ptr<const DeviceRecordIndex> records;
    std::wstring search;
    std::time_t start = 0;
    std::time_t end = 0;
    std::vector<std::size_t> positions;
  };
  DeviceRecordsKept m_keptDeviceRecords;
  std::list<InspectResultRow> m_resultRows;
  std::optional<ResultQuery> m_resultQuery;
  // The page the last load asked for, shown when its rows come.
  int m_resultWanted = 1;
  RECT m_workArea = {0, 0, 0, 0};
  int m_logPage = 1;
  int m_resultPage = 1;
  int m_devicePage = 1;
  // Fetches since opening: what the opening fetch brings is older than theirs.
  int m_deviceFetches = 0;
  int m_logQueries = 0;
  // The last read of the log failed: choosing its tab asks again.
  bool m_logReadFailed = false;
  // Whether a read of the tab's rows ever answered; until one did, whether one failed.
  bool m_deviceAnswered = false;
  bool m_deviceUnread = false;
  bool m_logAnswered = false;
  ResultOpeningFetch m_openingFetch;
  platform::WindowWorker m_resultFetch{"results"};
  platform::WindowWorker m_deviceFetch{"device records"};
  platform::WindowWorker m_logFetch{"system log"};
  platform::WindowWorker m_recordsRelease{"records release"};
};
