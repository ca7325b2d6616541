#include "app/records/CResultWndEx.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/records/DeviceRecordColumns.h"
#include "app/records/ExcelReportWriter.h"
#include "app/records/InspectResultColumns.h"
#include "app/records/InspectResults.h"
#include "app/records/LocalCalendar.h"
#include "app/records/CLookPlanWnd.h"
#include "app/records/ReaderImport.h"
#include "app/records/SystemLogColumns.h"
#include "app/records/SystemLogFilter.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/PageArea.h"
#include "app/shell/dialogs/BkWindow.h"
#include "app/shell/dialogs/BrowseForFolder.h"
#include "app/shell/lists/ListRows.h"
#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/timepicker/ShowTimePicker.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/builder/CDialogBuilder.h"
#include "ui/core/control/CTabLayoutUI.h"
#include "ui/core/control/ControlAs.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;

const int kBusyTimeout = 180000;
const int kToastSeconds = 3;
const std::size_t kLongestFolder = 60;
const int kRowHeight = 60;
// What an empty list says while its rows are on their way, and when they could not be
// read with nothing read before; "暂无数据" is the skin's own, for a read that answered.
const wchar_t kListLoading[] = L"加载中…";
const wchar_t kListUnread[] = L"查询失败";
const wchar_t kListEmpty[] = L"暂无数据";

// Per tab: the tab option, the search button, the pager's suffix, the count label and
// the element shown for an empty list.
const struct {
  const wchar_t* option;
  const wchar_t* find;
  ListPager::Names names;
} kTabs[] = {
    // The results' count label is as wide as seven digits in its skin, and stays so.
    {L"tabResult", L"InspectRecordFind", {L"InspectRecord", L"lab_ResultlistCounts", L"hlNoInspectRecordContent", false, false}},
    {L"tabRecord", L"btn_DeviceRecordfind", {L"DeviceRecord", L"lab_RecordlistCounts", L"hlNoDeviceRecordContent", false, true}},
    {L"tablog", L"btn_logfind", {L"log", L"lab_loglistCounts", L"hlNoLogContent", false, true}},
};

// The sub-skins the page's skin names by element.
const struct {
  const wchar_t* element;
  const wchar_t* skin;
} kSubSkins[] = {
    {L"InspectRecord", L"InspectRecord.xml"},
    {L"DeviceRecord", L"DeviceRecord.xml"},
    {L"SystemLog", L"SystemLog.xml"},
};

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

std::wstring TextOf(const SkinUI::CControlUI* control) { return control->GetText().GetData(); }

std::string GbkTextOf(const SkinUI::CControlUI* control) { return WideToGbk(TextOf(control)); }

// HH:MM as the time buttons show it: the hour is the first two characters, the minute
// the two after the last ":".
void ReadClock(const std::string& text, int& hour, int& minute) {
  hour = LocalCalendar::Number(text, 0, 2);
  const std::size_t colon = text.rfind(':');
  minute = colon == std::string::npos ? 0 : LocalCalendar::Number(text, colon + 1, 2);
}

void ShowShade(bool show) {
  if (g_pBkWnd != nullptr && ::IsWindow(g_pBkWnd->GetHWND())) g_pBkWnd->ShowWindow(show, show);
}

// What a fetch of the device records brings: none when they are the ones held, and
// whether the read failed (then the records held stay).
struct FetchedRecords {
  std::shared_ptr<const DeviceRecordIndex> records;
  bool failed = false;
  CommonTools::RequestFailure failure;
};

// Runs where the records are fetched: the index is built there, and compared with those
// held (which nobody changes) so that the page's thread gets nothing when nothing changed.
FetchedRecords FetchDeviceRecords(const std::shared_ptr<const DeviceRecordIndex>& held) {
  DalResult<std::list<DeviceRecordInfo>> read = DAL_PatrolServer().DAL_DeviceRecord_Get();
  if (!read.Ok()) return FetchedRecords{nullptr, true, read.Failure()};
  std::list<DeviceRecordInfo> fetched = read.TakeValue();
  if (held != nullptr && held->SameRecords(fetched)) return FetchedRecords{};
  return FetchedRecords{std::make_shared<const DeviceRecordIndex>(std::move(fetched)), false, CommonTools::RequestFailure()};
}

}  // namespace

CResultWndEx::CResultWndEx() = default;

LPCTSTR CResultWndEx::GetWindowClassName() const { return L"CSpliteScreenBase"; }

SkinUI::CUIString CResultWndEx::GetSkinXmlName() const { return L"ResultWndEx.xml"; }

SkinUI::CControlUI* CResultWndEx::CreateControl(LPCTSTR pstrClass) {
  for (const auto& sub : kSubSkins) {
    if (!SameIgnoringCase(pstrClass, sub.element)) continue;
    SkinUI::CDialogBuilder builder;
    return builder.Create(sub.skin, nullptr, nullptr, &m_pm, nullptr);
  }
  return nullptr;
}

void CResultWndEx::OnSkinBuilt() {
  m_workArea = PageArea::Place(m_hWnd);
  FindControls();
  // The tab in view first: the other tabs' fetches are big and would make it wait on a
  // server that answers one request at a time. They start when its rows are in.
  LoadInspectResults(m_resultPage);
  if (!m_resultFetch.Busy()) StartOpeningFetch();
}

void CResultWndEx::StartOpeningFetch() {
  m_openingFetch.Start(m_hWnd, LogQueryOfControls(),
                       [this](ResultOpeningFetch::Answer answer) { OnOpeningFetched(std::move(answer)); });
}

LRESULT CResultWndEx::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

// A tab that fetched for itself meanwhile keeps what it fetched; the log tab in view shows
// the log that came.
void CResultWndEx::OnOpeningFetched(ResultOpeningFetch::Answer answer) {
  if (m_deviceFetches == 0) {
    if (answer.records != nullptr) {
      MarkDeviceRecordsStale(CommonTools::RequestFailure());
      TakeDeviceRecords(std::move(answer.records));
      if (m_pTabs != nullptr && m_pTabs->GetCurrentIndex() == TAB_DEVICE_RECORDS) ShowDeviceRecords(m_devicePage);
    } else {
      m_deviceUnread = true;
    }
    SayWhyEmpty(TAB_DEVICE_RECORDS);
  }
  if (m_logQueries != 0) return;
  // The log tab asks again when it is chosen, and tells if that fails too.
  m_logReadFailed = answer.logFailed;
  SayWhyEmpty(TAB_SYSTEM_LOG);
  if (!answer.log) return;
  m_keptLog = std::move(*answer.log);
  m_logAnswered = true;
  SayWhyEmpty(TAB_SYSTEM_LOG);
  if (m_pTabs != nullptr && m_pTabs->GetCurrentIndex() == TAB_SYSTEM_LOG) ShowSystemLogPage(m_logPage);
}

// An empty list says why: its rows are on their way, could not be read, or there are
// none. A list that once answered keeps what it showed through a failed read, which a
// toast tells.
void CResultWndEx::SayWhyEmpty(Tab tab) {
  SkinUI::CControlUI* placeholder = m_pm.FindControl(kTabs[tab].names.noContent.c_str());
  if (placeholder == nullptr) return;
  bool underWay = false;
  bool answered = false;
  switch (tab) {
    case TAB_RESULTS:
      underWay = m_resultFetch.Busy();
      answered = m_resultQuery.has_value();
      break;
    case TAB_DEVICE_RECORDS:
      underWay = m_deviceFetch.Busy() || (!m_deviceAnswered && !m_deviceUnread);
      answered = m_deviceAnswered;
      break;
    default:
      underWay = m_logFetch.Busy() || (!m_logAnswered && !m_logReadFailed);
      answered = m_logAnswered;
      break;
  }
  placeholder->SetText(underWay ? kListLoading : answered ? kListEmpty : kListUnread);
}

std::optional<ResultOpeningFetch::LogQuery> CResultWndEx::LogQueryOfControls() const {
  if (m_pLogStart == nullptr || m_pLogEnd == nullptr || m_pLogFind == nullptr) return std::nullopt;
  ResultOpeningFetch::LogQuery query;
  query.start = LocalCalendar::DateTextTime(GbkTextOf(m_pLogStart), 0, 0);
  query.end = LocalCalendar::DateTextTime(GbkTextOf(m_pLogEnd), 0, 0);
  query.search = TextOf(m_pLogFind);
  return query;
}

void CResultWndEx::FindControls() {
  m_pTabs = m_pm.FindControlAs<SkinUI::CTabLayoutUI>(L"tabLayout");
  m_pResultList = m_pm.FindControlAs<SkinUI::CListUI>(L"list-Result");
  m_pLogList = m_pm.FindControlAs<SkinUI::CListUI>(L"list-log");
  m_pRecordList = m_pm.FindControlAs<SkinUI::CListUI>(L"list-Record");
  m_pPlanFind = m_pm.FindControl(L"Rich_PlanFind");
  m_pDeviceFind = m_pm.FindControl(L"Rich_DeviceFind");
  m_pLogFind = m_pm.FindControl(L"Rich_LogFind");
  m_pPlanType = m_pm.FindControl(L"Comb_ResultPlanType");
  m_pResultStart = m_pm.FindControl(L"dt_SResultdate");
  m_pResultEnd = m_pm.FindControl(L"dt_EResultdate");
  m_pRecordStart = m_pm.FindControl(L"dt_RecordStartdate");
  m_pRecordEnd = m_pm.FindControl(L"dt_RecordEnddate");
  m_pStartTime = m_pm.FindControl(L"btnStartTime");
  m_pEndTime = m_pm.FindControl(L"btnEndTime");
  m_pLogStart = m_pm.FindControl(L"dt_Startdate");
  m_pLogEnd = m_pm.FindControl(L"dt_Enddate");
  m_pResultClear = m_pm.FindControl(L"btn_InspectRecordclear");
  m_pDeviceClear = m_pm.FindControl(L"btn_DeviceRecordclear");
  m_pLogClear = m_pm.FindControl(L"btn_logclear");
}

ListPager CResultWndEx::Pager(Tab tab) { return ListPager(m_pm, kTabs[tab].names, m_workArea); }

SkinUI::CListUI* CResultWndEx::ListOf(Tab tab) const {
  switch (tab) {
    case TAB_RESULTS: return m_pResultList;
    case TAB_DEVICE_RECORDS: return m_pRecordList;
    default: return m_pLogList;
  }
}

int& CResultWndEx::PageOf(Tab tab) {
  switch (tab) {
    case TAB_RESULTS: return m_resultPage;
    case TAB_DEVICE_RECORDS: return m_devicePage;
    default: return m_logPage;
  }
}

int CResultWndEx::CurrentPage(Tab tab) const { return const_cast<CResultWndEx*>(this)->PageOf(tab); }

void CResultWndEx::ShowTabPage(Tab tab, int page) {
  switch (tab) {
    case TAB_RESULTS: LoadInspectResults(page); break;
    case TAB_DEVICE_RECORDS: LoadDeviceRecords(page); break;
    default: ShowSystemLogPage(page); break;
  }
}

void CResultWndEx::FocusCurrentSearch() {
  const int selected = m_pTabs != nullptr ? m_pTabs->GetCurrentIndex() : TAB_RESULTS;
  const Tab tab = selected == TAB_DEVICE_RECORDS || selected == TAB_SYSTEM_LOG ? static_cast<Tab>(selected) : TAB_RESULTS;
  if (SkinUI::CControlUI* find = m_pm.FindControl(kTabs[tab].find)) find->SetFocus();
}

void CResultWndEx::ShowPlanResults(int planId) {
  const std::optional<std::string> name = g_mapInspectPlan.Read(
      [planId](const std::map<int, InspectPlanInfo>& plans) -> std::optional<std::string> {
        const auto plan = plans.find(planId);
        if (plan == plans.end()) return std::nullopt;
        return plan->second.strName;
      });
  if (!name) return;
  if (m_pPlanFind == nullptr) return;
  const std::wstring text = GbkToWide(*name);
  m_pPlanFind->SetText(text.c_str());
  m_pPlanFind->SetToolTip(text.c_str());
  // The plan's runs are on the results tab, whichever tab the page showed last; choosing
  // it lists them with the search just put in.
  if (m_pTabs != nullptr && m_pTabs->GetCurrentIndex() != TAB_RESULTS) {
    if (auto* option = m_pm.FindControlAs<SkinUI::COptionUI>(kTabs[TAB_RESULTS].option)) option->SetSelected(true);
    if (m_pTabs->GetCurrentIndex() != TAB_RESULTS) OnSelectTab(kTabs[TAB_RESULTS].option);
    return;
  }
  LoadInspectResults(m_resultPage);
}

bool CResultWndEx::RangeAccepted(std::time_t start, std::time_t end) const {
  if (start <= end) return true;
  ShowToast(L"检索失败，检索开始时间不得大于结束时间!", kToastSeconds);
  return false;
}

int CResultWndEx::CheckpointsOfPlan(int routeId) {
  return g_mapInspectRoute.Read([routeId](const std::map<int, InspectRouteInfo>& routes) {
    const auto route = routes.find(routeId);
    if (route == routes.end()) return 0;
    int count = 0;
    for (const auto& [building, area] : route->second.mapArea) count += static_cast<int>(area.listDevice.size());
    return count;
  });
}

// A school's thousands of plans make listing the results take about a second, and the
// server's runs are a request: both run behind the page, which keeps the rows held (and
// what an export writes) until the new ones are in.
void CResultWndEx::LoadInspectResults(int page) {
  auto* types = SkinUI::ControlAs<SkinUI::CComboUI>(m_pPlanType);
  if (m_pResultList == nullptr || types == nullptr || m_pPlanFind == nullptr || m_pResultStart == nullptr ||
      m_pResultEnd == nullptr) {
    return;
  }
  ResultQuery query;
  query.start = GbkTextOf(m_pResultStart);
  query.end = GbkTextOf(m_pResultEnd);
  // A refused range keeps the rows on screen, and with them what an export writes.
  if (!RangeAccepted(LocalCalendar::DateTextTime(query.start, 0, 0), LocalCalendar::DateTextTime(query.end, 0, 0))) {
    return;
  }
  query.type = types->GetCurSel();
  query.search = TextOf(m_pPlanFind);
  m_resultWanted = page;
  if (m_resultQuery == query) ShowResultPage(page);
  const std::time_t now = LocalCalendar::NowToTheMinute();
  m_resultFetch.Start(
      m_hWnd, [query, now] { return ListResults(query, now); },
      [this, query](DalResult<std::list<InspectResultRow>> rows) {
        if (rows.Ok()) {
          m_resultRows = rows.TakeValue();
          m_resultQuery = query;
          ShowResultPage(m_resultWanted);
        } else {
          TellReadFailed(rows.Failure());
        }
        SayWhyEmpty(TAB_RESULTS);
        StartOpeningFetch();
      });
  SayWhyEmpty(TAB_RESULTS);
}

// Without the server's runs every scheduled slot would show as patrolled by nobody: a
// failed read lists nothing.
DalResult<std::list<InspectResultRow>> CResultWndEx::ListResults(const ResultQuery& query, std::time_t now) {
  DalResult<InspectResults::RunMap> read = DAL_PatrolServer().DAL_InspectRecord_GetByDate(query.start, query.end);
  if (!read.Ok()) return DalResult<std::list<InspectResultRow>>::Failed(read.Failure());
  InspectResults::RunMap runs = read.TakeValue();
  std::list<InspectResultRow> rows;
  // Read in place, not copied (a big school's plans take longer to copy than to read):
  // the lock is taken once the request is done, as nobody holds it across one. The
  // routes' lock is taken inside the plans', the one order both are ever held in.
  g_mapInspectPlan.Read([&](const std::map<int, InspectPlanInfo>& plans) {
    InspectResults::Merge(InspectResults::BuildScheduledRuns(query.start, query.end, plans), runs);
    const auto checkpoints = [&plans](int planId) {
      const auto plan = plans.find(planId);
      return plan == plans.end() ? 0 : CheckpointsOfPlan(plan->second.iRouteID);
    };
    rows = InspectResults::BuildRows(runs, query.type, query.search, now, checkpoints);
  });
  return DalResult<std::list<InspectResultRow>>::Found(std::move(rows));
}

// The page keeps what it showed; the search or query button tries again.
void CResultWndEx::TellReadFailed(const CommonTools::RequestFailure& failure) {
  ShowToast(FailureWords::OfRead(failure), kToastSeconds);
}

// The rows of the query before stay when a query fails, marked as such until one answers:
// the toast alone went and left them standing as if they were the answer.
void CResultWndEx::MarkDeviceRecordsStale(const CommonTools::RequestFailure& failure) {
  SkinUI::CControlUI* mark = m_pm.FindControl(L"lab_DeviceRecordStale");
  if (mark == nullptr) return;
  mark->SetVisible(failure.Failed());
  if (!failure.Failed()) return;
  const std::wstring text = L"以下为上次查询的结果，本次" + FailureWords::OfRead(failure);
  mark->SetText(text.c_str());
  mark->SetToolTip(text.c_str());
}

void CResultWndEx::ShowResultPage(int page) {
  if (m_pResultList == nullptr) return;
  m_pResultList->RemoveAll();
  std::vector<const InspectResultRow*> rows;
  for (const InspectResultRow& row : m_resultRows) rows.push_back(&row);
  Pager(TAB_RESULTS).Display(m_pResultList, static_cast<int>(rows.size()), page, m_resultPage,
                             [&](int row, int index) { AddResultRow(row, *rows[index], index + 1); });
  SayWhyEmpty(TAB_RESULTS);
}

void CResultWndEx::AddResultRow(int row, const InspectResultRow& result, int number) {
  if (ListInsertRow(m_pResultList, row, kRowHeight) < 0) return;
  const ListColumns<InspectResultRow>& columns = InspectResultColumns::Table();
  columns.Fill(m_pResultList, row, result, number);
  std::string runKey = result.strTime;
  const std::size_t space = runKey.find(' ');
  if (space != std::string::npos) runKey[space] = '/';
  ListSetButtonCell(m_pResultList, row, columns.IndexOf(L"btn_Look"), 15, 16, L"43,23,0,0", L"btn_Look",
                    L"6结果查看/查看经过_41.png", L"6结果查看/查看原始.png", L"查看",
                    std::to_wstring(result.iPlanID) + L"&" + GbkToWide(runKey), 0);
}

// A page turn and a search edit show the records held at once and fetch behind them: a
// school's records make a reply of many megabytes, and the page answers meanwhile. The
// page is drawn again only when the server's records differ from those shown.
void CResultWndEx::LoadDeviceRecords(int page) {
  if (m_pRecordList == nullptr || m_pDeviceFind == nullptr || m_pRecordStart == nullptr || m_pRecordEnd == nullptr ||
      m_pStartTime == nullptr || m_pEndTime == nullptr) {
    return;
  }
  ShowDeviceRecords(page);
  // A fetch on its way, the opening one too, brings the server's records as well as a new
  // one would: turning ten pages must not read ten replies of many megabytes at once,
  // each of which takes hundreds of megabytes while it is read.
  if (m_deviceFetch.Busy() || (m_deviceFetches == 0 && m_openingFetch.Fetching())) return;
  m_deviceFetch.Start(
      m_hWnd, [held = m_deviceRecords] { return FetchDeviceRecords(held); },
      [this](FetchedRecords fetched) {
        ++m_deviceFetches;
        MarkDeviceRecordsStale(fetched.failure);
        if (fetched.failed) {
          m_deviceUnread = true;
          SayWhyEmpty(TAB_DEVICE_RECORDS);
          TellReadFailed(fetched.failure);
          return;
        }
        m_deviceAnswered = true;
        SayWhyEmpty(TAB_DEVICE_RECORDS);
        if (fetched.records == nullptr) return;
        TakeDeviceRecords(std::move(fetched.records));
        ShowDeviceRecords(m_devicePage);
      });
  SayWhyEmpty(TAB_DEVICE_RECORDS);
}

// The query button fetches before it shows, behind the busy window, which keeps the page
// from being asked again meanwhile.
void CResultWndEx::QueryDeviceRecords(int page) {
  if (m_pRecordList == nullptr || m_pDeviceFind == nullptr || m_pRecordStart == nullptr || m_pRecordEnd == nullptr ||
      m_pStartTime == nullptr || m_pEndTime == nullptr) {
    return;
  }
  m_deviceFetch.Stop();
  RunBusy(
      m_hWnd, kBusyTimeout, 0, [] { return FetchDeviceRecords(nullptr); },
      [this](FetchedRecords& fetched) {
        ++m_deviceFetches;
        MarkDeviceRecordsStale(fetched.failure);
        if (fetched.failed) {
          m_deviceUnread = true;
          TellReadFailed(fetched.failure);
          return;
        }
        TakeDeviceRecords(std::move(fetched.records));
      });
  ShowDeviceRecords(page);
}

// A school's records are hundreds of thousands of strings: those let go are freed on a
// thread of their own, not on the page's.
void CResultWndEx::TakeDeviceRecords(std::shared_ptr<const DeviceRecordIndex> records) {
  m_deviceAnswered = true;
  std::swap(m_deviceRecords, records);
  if (records == nullptr || records.use_count() > 1) return;
  m_recordsRelease.Start(m_hWnd, [old = std::move(records)]() mutable { old.reset(); }, [] {});
}

void CResultWndEx::ShowDeviceRecords(int page) {
  if (m_pRecordList == nullptr || m_pDeviceFind == nullptr || m_pRecordStart == nullptr || m_pRecordEnd == nullptr ||
      m_pStartTime == nullptr || m_pEndTime == nullptr) {
    return;
  }
  int hour = 0;
  int minute = 0;
  ReadClock(GbkTextOf(m_pStartTime), hour, minute);
  const std::time_t start = LocalCalendar::DateTextTime(GbkTextOf(m_pRecordStart), hour, minute);
  ReadClock(GbkTextOf(m_pEndTime), hour, minute);
  const std::time_t end = LocalCalendar::DateTextTime(GbkTextOf(m_pRecordEnd), hour, minute);
  if (!RangeAccepted(start, end)) return;
  const std::wstring search = TextOf(m_pDeviceFind);
  m_pRecordList->RemoveAll();
  DeviceRecordsKept& kept = m_keptDeviceRecords;
  if (kept.records.lock() != m_deviceRecords || kept.search != search || kept.start != start || kept.end != end) {
    kept.positions = m_deviceRecords->Kept(search, start, end);
    kept.records = m_deviceRecords;
    kept.search = search;
    kept.start = start;
    kept.end = end;
  }
  const std::vector<std::size_t>& rows = kept.positions;
  Pager(TAB_DEVICE_RECORDS).Display(m_pRecordList, static_cast<int>(rows.size()), page, m_devicePage, [&](int row, int index) {
    AddDeviceRecordRow(row, m_deviceRecords->Record(rows[index]), index + 1);
  });
  SayWhyEmpty(TAB_DEVICE_RECORDS);
}

std::list<DeviceRecordInfo> CResultWndEx::FilteredDeviceRecords() const {
  std::list<DeviceRecordInfo> records;
  for (std::size_t position : m_keptDeviceRecords.positions) records.push_back(m_deviceRecords->Record(position));
  return records;
}

void CResultWndEx::AddDeviceRecordRow(int row, const DeviceRecordInfo& record, int number) {
  if (ListInsertRow(m_pRecordList, row, kRowHeight) < 0) return;
  DeviceRecordColumns::Table().Fill(m_pRecordList, row, record, number);
}

// The whole log is one request: it comes off the page's thread, and its search button
// takes no input meanwhile. A failed read keeps the entries held.
void CResultWndEx::QuerySystemLog() {
  const std::optional<ResultOpeningFetch::LogQuery> query = LogQueryOfControls();
  if (!query) return;
  ++m_logQueries;
  m_logReadFailed = false;
  SkinUI::CControlUI* find = m_pm.FindControl(L"btn_logfind");
  if (find != nullptr) find->SetEnabled(false);
  m_logFetch.Start(
      m_hWnd,
      [query = *query]() -> DalResult<std::list<SystemLogInfo>> {
        DalResult<std::list<SystemLogInfo>> read = DAL_PatrolServer().DAL_SystemLog_Get();
        if (!read.Ok()) return DalResult<std::list<SystemLogInfo>>::Failed(read.Failure());
        return DalResult<std::list<SystemLogInfo>>::Found(
            SystemLogFilter::Filter(read.TakeValue(), query.search, query.start, query.end));
      },
      [this, find](DalResult<std::list<SystemLogInfo>> entries) {
        if (find != nullptr) find->SetEnabled(true);
        if (!entries.Ok()) {
          m_logReadFailed = true;
          SayWhyEmpty(TAB_SYSTEM_LOG);
          TellReadFailed(entries.Failure());
          return;
        }
        m_keptLog = entries.TakeValue();
        m_logAnswered = true;
        SayWhyEmpty(TAB_SYSTEM_LOG);
        if (m_pTabs != nullptr && m_pTabs->GetCurrentIndex() == TAB_SYSTEM_LOG) ShowSystemLogPage(m_logPage);
      });
  SayWhyEmpty(TAB_SYSTEM_LOG);
}

void CResultWndEx::ShowSystemLogPage(int page) {
  if (m_pLogList == nullptr) return;
  m_pLogList->RemoveAll();
  std::vector<const SystemLogInfo*> rows;
  for (const SystemLogInfo& entry : m_keptLog) rows.push_back(&entry);
  Pager(TAB_SYSTEM_LOG).Display(m_pLogList, static_cast<int>(rows.size()), page, m_logPage,
                                [&](int row, int index) { AddLogRow(row, *rows[index], index + 1); });
  SayWhyEmpty(TAB_SYSTEM_LOG);
}

void CResultWndEx::AddLogRow(int row, const SystemLogInfo& entry, int number) {
  if (ListInsertRow(m_pLogList, row, kRowHeight) < 0) return;
  SystemLogColumns::Table().Fill(m_pLogList, row, entry, number);
}

void CResultWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const std::wstring name = msg.pSender->GetName().GetData();
  if (msg.sType == L"selectchanged") {
    OnSelectTab(name);
  } else if (msg.sType == L"click") {
    HandleClick(msg);
  } else if (msg.sType == L"itemselect" && name == L"Comb_ResultPlanType") {
    m_resultPage = 1;
    LoadInspectResults(1);
  } else if (msg.sType == L"return") {
    OnSearchEdited(name, false);
  } else if (msg.sType == L"textchanged") {
    OnSearchEdited(name, true);
  }
}

// The focus goes to the tab's search button. Selecting the page moves the focus on to
// the next tab stop once the page is laid out; the search button of a page not shown
// yet cannot hold the focus, so that move would start from nothing and land on the
// page's first tab stop, a date field, which opens its picker on the focus. The button
// is therefore named as the focus the layout is to give.
void CResultWndEx::OnSelectTab(const std::wstring& name) {
  if (m_pTabs == nullptr) return;
  for (int tab = TAB_RESULTS; tab <= TAB_SYSTEM_LOG; ++tab) {
    if (name != kTabs[tab].option) continue;
    m_pTabs->SelectItem(tab);
    if (SkinUI::CControlUI* find = m_pm.FindControl(kTabs[tab].find)) m_pm.SetFocusNeeded(find);
    ShowTabPage(static_cast<Tab>(tab), PageOf(static_cast<Tab>(tab)));
    if (tab == TAB_SYSTEM_LOG && m_logReadFailed) QuerySystemLog();
    return;
  }
}

void CResultWndEx::HandleClick(SkinUI::UINotifyRecord& msg) {
  const std::wstring name = msg.pSender->GetName().GetData();
  if (name == L"btn_logfind") {
    QuerySystemLog();
    ShowSystemLogPage(m_logPage);
  } else if (name == L"btn_DeviceRecordfind") {
    QueryDeviceRecords(m_devicePage);
  } else if (name == L"InspectRecordFind") {
    LoadInspectResults(m_resultPage);
  } else if (name == L"ImportBtn") {
    Import();
  } else if (name == L"ExportInpectRecordBtn") {
    Export(TAB_RESULTS);
  } else if (name == L"ExportDeviceRecordBtn") {
    Export(TAB_DEVICE_RECORDS);
  } else if (name.find(L"btnStartTime") != std::wstring::npos || name.find(L"btnEndTime") != std::wstring::npos) {
    ShowTimePicker(this, msg);
  } else if (name == L"btn_Look") {
    OpenPlanRun(msg.pSender->GetUserData().GetData());
  } else if (!HandlePaging(name)) {
    ClearSearch(name);
  }
}

void CResultWndEx::ClearSearch(const std::wstring& name) {
  SkinUI::CControlUI* box = nullptr;
  if (name == L"btn_InspectRecordclear") box = m_pPlanFind;
  if (name == L"btn_DeviceRecordclear") box = m_pDeviceFind;
  if (name == L"btn_logclear") box = m_pLogFind;
  if (box != nullptr) box->SetText(L"");
}

bool CResultWndEx::HandlePaging(const std::wstring& name) {
  for (int each = TAB_RESULTS; each <= TAB_SYSTEM_LOG; ++each) {
    const Tab tab = static_cast<Tab>(each);
    ListPager pager = Pager(tab);
    const bool previous = name == pager.Name(L"btn_prev_page_");
    const bool next = name == pager.Name(L"btn_next_page_");
    if (previous || next) {
      if (pager.HasPrevNext()) ShowTabPage(tab, PageOf(tab) + (previous ? -1 : 1));
      return true;
    }
    if (name != pager.Name(L"btn_goto_")) continue;
    const int rows = tab == TAB_RESULTS              ? static_cast<int>(m_resultRows.size())
                     : tab == TAB_DEVICE_RECORDS ? static_cast<int>(m_keptDeviceRecords.positions.size())
                                                 : static_cast<int>(m_keptLog.size());
    const int page = pager.JumpTarget(m_hWnd, rows);
    if (page == 0) return true;
    PageOf(tab) = page;
    ShowTabPage(tab, page);
    return true;
  }
  return false;
}

void CResultWndEx::OnSearchEdited(const std::wstring& name, bool textChanged) {
  SkinUI::CControlUI* box = nullptr;
  SkinUI::CControlUI* clear = nullptr;
  if (name == L"Rich_PlanFind") {
    box = m_pPlanFind;
    clear = m_pResultClear;
  } else if (name == L"Rich_DeviceFind") {
    box = m_pDeviceFind;
    clear = m_pDeviceClear;
  } else if (name == L"Rich_LogFind") {
    box = m_pLogFind;
    clear = m_pLogClear;
  } else {
    return;
  }
  if (textChanged && clear != nullptr) clear->SetVisible(box != nullptr && !TextOf(box).empty());
  if (box == m_pPlanFind) {
    m_resultPage = 1;
    LoadInspectResults(1);
  } else if (box == m_pDeviceFind) {
    m_devicePage = 1;
    LoadDeviceRecords(1);
  } else {
    m_logPage = 1;
    QuerySystemLog();
    ShowSystemLogPage(1);
  }
}

void CResultWndEx::OpenPlanRun(const std::wstring& userData) {
  const std::string data = WideToGbk(userData);
  const std::size_t amp = data.find('&');
  const int planId = std::atoi(data.substr(0, amp).c_str());
  const std::string runKey = amp == std::string::npos ? std::string() : data.substr(amp + 1);
  CLookPlanWnd view(planId);
  if (view.CreateWithStyle(m_hWnd, L"查看巡更计划", 0, 0) == nullptr) return;
  view.LoadPlanRun(runKey);
  view.CenterWindow();
  view.ShowModal();
}

std::string CResultWndEx::ChooseExportFolder() {
  ShowShade(true);
  const std::string folder = BrowseForFolder();
  ShowShade(false);
  return folder;
}

void CResultWndEx::Export(Tab tab) {
  const std::string folder = ChooseExportFolder();
  if (folder.empty()) return;
  if (folder.size() > kLongestFolder) {
    ShowToast(L"下载路径过长，请重新选择下载路径!", kToastSeconds);
    return;
  }
  ExportTo(tab, folder);
}

void CResultWndEx::ExportTo(Tab tab, const std::string& folder) {
  std::string path;
  if (tab == TAB_RESULTS) {
    RunBusy(m_hWnd, kBusyTimeout, 1, [&path, folder, rows = m_resultRows] {
      path = ExcelReportWriter(folder).WriteInspectResults(rows);
    });
  } else {
    RunBusy(m_hWnd, kBusyTimeout, 1, [&path, folder, records = FilteredDeviceRecords()] {
      path = ExcelReportWriter(folder).WriteDeviceRecords(records);
    });
  }
  // The writer names no file when it wrote none.
  ShowToast(path.empty() ? std::wstring(L"导出失败!") : L"导出成功，导出文件路径" + GbkToWide(path), kToastSeconds);
}

void CResultWndEx::Import() {
  ShowShade(true);
  m_deviceFetch.Stop();
  RunBusy(
      m_hWnd, kBusyTimeout, 0,
      [] {
        ReaderImport::Outcome outcome = ReaderImport::Run();
        return outcome.refreshed ? std::make_shared<const DeviceRecordIndex>(std::move(outcome.records)) : nullptr;
      },
      [this](std::shared_ptr<const DeviceRecordIndex>& records) {
        if (records == nullptr) return;
        TakeDeviceRecords(std::move(records));
        ++m_deviceFetches;
        ShowDeviceRecords(m_devicePage);
      });
  ShowShade(false);
}
