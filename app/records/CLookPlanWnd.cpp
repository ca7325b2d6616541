/*
 * Shows one run of one plan. When the skin is built, the header is filled from the cached plan.
 * LoadPlanRun, called after creation, then stores the run key, points the hosted browser at a
 * local map page and fetches the run's records with the route's checkpoint rows. FetchRun touches
 * no control. Its Load reaches Apply on the view's thread, either through kApplyLoad sent from a
 * foreign thread or through m_runFetch's completion. Apply keeps m_rows and m_listAreas, which the
 * export and the exception record read later, so EnableRunActions disables their three buttons
 * while a fetch is out.
 */
#include "app/records/CLookPlanWnd.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/session/global_singleton.h"
#include "app/records/CExceptionRecordWnd.h"
#include "app/records/PlanRunExport.h"
#include "app/records/PlanRunColumns.h"
#include "app/shell/dialogs/BkWindow.h"
#include "app/shell/dialogs/BrowseForFolder.h"
#include "app/shell/lists/ListRows.h"
#include "app/shell/player/OpenCameraDialog.h"
#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalLog.h"
#include "data/access/StartupCaches.h"
#include "ui/controls/hosts/CActiveXUI.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/ControlAs.h"

using platform::codepage::GbkToWide;
using platform::codepage::Policy;

namespace {

// Sent by a worker's LoadPlanRun to the view with what it fetched (lParam).
const UINT kApplyLoad = WM_APP + 120;
const int kRowHeight = 45;
const int kBusyTimeout = 180000;
// A folder path of this many bytes or more is refused, as the writer's paths would not fit.
const std::string::size_type kFolderLimit = 61;
const wchar_t kCameraImage[] = L"2巡更计划/具体详情/录像.png";

// Without the feedback window the message is dropped; nothing else reports it.
void Toast(const std::wstring& text) {
  if (g_pFeedBackWnd != nullptr) ShowToast(text, 3);
}

// The desktop work area, which stays all zeros if the call fails; it sizes the window, the list
// heights and the page's width and height.
RECT WorkArea() {
  RECT area = {0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// The type badge of the header, by plan type; null for a type without one.
const wchar_t* TypeImage(int type) {
  switch (type) {
    case 0: return L"file='1首页/校园安防.png'";
    case 1: return L"file='1首页/设备.png' dest='7,0,37,15'";
    case 2: return L"file='1首页/消防.png' dest='7,0,37,15'";
    case 3: return L"file='Quillmarsh补充切图1015/界面/食堂.png' dest='7,0,39,15'";
    case 4: return L"file='1首页/宿舍检查.png' ";
    case 5: return L"file='Quillmarsh补充切图1015/界面/清洁卫生_49.png' ";
    case 6: return L"file='1首页/考试自习.png' ";
    // For any other type no badge is set, and the skin's own background image stays.
    default: return nullptr;
  }
}

void SetTextAndTip(SkinUI::CControlUI* control, const std::string& text) {
  if (control == nullptr) return;
  const std::wstring wide = GbkToWide(text, Policy::Replacement);
  control->SetText(wide.c_str());
  control->SetToolTip(wide.c_str());
}

// Takes its text by value and returns the changed copy, e.g. "08:00&12:00" with '&' to ' ' gives
// "08:00 12:00".
std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

}  // namespace

CLookPlanWnd::CLookPlanWnd(int planId) : m_nPlanId(planId) {}

CLookPlanWnd::~CLookPlanWnd() = default;

LPCTSTR CLookPlanWnd::GetWindowClassName() const { return L"LookPlanWnd"; }

SkinUI::CUIString CLookPlanWnd::GetSkinXmlName() const { return L"LookPlanWnd.xml"; }

LRESULT CLookPlanWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // lParam points at a Load on the sending worker's stack; SendMessageW keeps it alive only until
  // this returns, so Apply must not keep the pointer.
  if (uMsg == kApplyLoad) {
    Apply(*reinterpret_cast<const Load*>(lParam));
    return 0;
  }
  if (uMsg == WM_RELOAD_PLAN_RUN) Reload();
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CLookPlanWnd::OnSkinBuilt() {
  const RECT area = WorkArea();
  ::MoveWindow(m_hWnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
  // The 367 pixels taken off here are the ones PageUrl takes off the height it gives the page, so
  // the map area and the page agree.
  if (SkinUI::CControlUI* areas = m_pm.FindControl(L"AreaHz")) areas->SetFixedHeight(area.bottom - 367);
  m_pTitle = m_pm.FindControl(L"lab_title");
  m_pType = m_pm.FindControl(L"lab_Type");
  m_pPeople = m_pm.FindControl(L"lab_people");
  m_pRoute = m_pm.FindControl(L"lab_route");
  m_pDate = m_pm.FindControl(L"lab_Date");
  m_pRemark = m_pm.FindControl(L"lab_Remark");
  m_pList = m_pm.FindControlAs<SkinUI::CListUI>(L"list-Curplan");
  m_pBrowserHost = m_pm.FindControlAs<SkinUI::CActiveXUI>(L"ie");
  // The browser must exist before LoadPlanRun runs, as Fetch and Navigate skip the page while
  // m_pBrowser is null.
  CreateBrowser();
  // This fills m_plan and m_strPeople, whose route id and names every later fetch passes on.
  ShowPlanHeader();
}

void CLookPlanWnd::CreateBrowser() {
  if (m_pBrowserHost == nullptr) return;
  m_pBrowserHost->SetDelayCreate(false);
  // If creation fails, m_pBrowser stays null and no page is ever requested.
  if (!m_pBrowserHost->CreateControlByClsid(CLSID_WebBrowser)) return;
  m_pBrowserHost->QueryControl(IID_IWebBrowser2, m_pBrowser.PutVoid());
}

void CLookPlanWnd::ShowPlanHeader() {
  // A plan missing from the cache leaves m_plan as it was, so the header shows its defaults.
  if (std::optional<InspectPlanInfo> plan = g_mapInspectPlan.Find(m_nPlanId)) m_plan = std::move(*plan);
  SetTextAndTip(m_pTitle, m_plan.strName);
  const wchar_t* badge = TypeImage(m_plan.iType);
  if (m_pType != nullptr && badge != nullptr) m_pType->SetAttribute(L"bkimage", badge);
  m_strPeople.clear();
  for (const PlanPeopleInfo& person : m_plan.listPeople) {
    // Names joined with commas, e.g. "A" then "B" gives "A,B"; this same string goes to
    // BuildCheckpointRows.
    if (!m_strPeople.empty()) m_strPeople += ",";
    m_strPeople += person.strName;
  }
  SetTextAndTip(m_pPeople, m_strPeople);
  SetTextAndTip(m_pRoute, m_plan.strRouteName);
  SetTextAndTip(m_pDate, m_plan.strStartDate + "~" + m_plan.strEndDate + "  " + Replaced(m_plan.strTime, '&', ' '));
  // Stored back into m_plan, so an empty remark reads "--" from here on.
  if (m_plan.strRemark.empty()) m_plan.strRemark = "--";
  SetTextAndTip(m_pRemark, m_plan.strRemark);
}

// A worker (the home page's, behind its busy window) fetches here and sends the result to
// the view's thread. On the view's own thread the page is pointed at at once and the
// records come off the thread; meanwhile what reads them (the details, the exception
// record, the export) takes no input.
void CLookPlanWnd::LoadPlanRun(std::string runKey) {
  const HWND hwnd = m_hWnd;
  // Only a live window owned by another thread takes the send path; with no window the code below
  // fetches inline through StartFetch.
  if (hwnd != nullptr && ::GetWindowThreadProcessId(hwnd, nullptr) != ::GetCurrentThreadId()) {
    const Load load = Fetch(runKey, true);
    ::SendMessageW(hwnd, kApplyLoad, 0, reinterpret_cast<LPARAM>(&load));
    return;
  }
  m_strRunKey = runKey;
  // The page is requested at once, before the records come; with no browser the empty URL makes
  // Navigate do nothing.
  Navigate(m_pBrowser ? PageUrl(runKey) : std::wstring());
  StartFetch(runKey);
}

void CLookPlanWnd::FillCheckpointResults() { StartFetch(m_strRunKey); }

void CLookPlanWnd::StartFetch(const std::string& runKey) {
  // With no window there is no thread to deliver a result to, so it is fetched and applied inline.
  if (m_hWnd == nullptr) {
    Apply(FetchRun(m_nPlanId, m_plan.iRouteID, m_strPeople, runKey));
    return;
  }
  EnableRunActions(false);
  // The worker gets copies of the plan id, route id, names and key, so it reads no member while
  // the view runs.
  m_runFetch.Start(
      m_hWnd,
      [planId = m_nPlanId, routeId = m_plan.iRouteID, people = m_strPeople, runKey] {
        return FetchRun(planId, routeId, people, runKey);
      },
      [this](const Load& load) {
        // Re-enabled before Apply, on a failed read too, so the details button can ask again.
        EnableRunActions(true);
        Apply(load);
      });
}

void CLookPlanWnd::EnableRunActions(bool enabled) {
  for (const wchar_t* name : {L"taboldplan", L"btn_ExceptionRecord", L"DownLoadBtn"}) {
    if (SkinUI::CControlUI* control = m_pm.FindControl(name)) control->SetEnabled(enabled);
  }
}

CLookPlanWnd::Load CLookPlanWnd::Fetch(const std::string& runKey, bool withPage) const {
  Load load = FetchRun(m_nPlanId, m_plan.iRouteID, m_strPeople, runKey);
  if (withPage && m_pBrowser) {
    load.url = PageUrl(runKey);
    // PageUrl gives "" when the page file is missing; then nothing is navigated.
    load.navigate = !load.url.empty();
  }
  return load;
}

CLookPlanWnd::Load CLookPlanWnd::FetchRun(int planId, int routeId, const std::string& people,
                                          const std::string& runKey) {
  Load load;
  load.runKey = runKey;
  DalResult<std::list<RecordAreaInfo>> read = DAL_PatrolServer().DAL_InspectRecord_GetByIDAndTime(planId, runKey, 1);
  // A failed read returns with no areas and no rows; Apply then keeps the list as it was.
  if (!read.Ok()) {
    load.failed = true;
    load.failure = read.Failure();
    return load;
  }
  load.areas = read.TakeValue();
  g_mapInspectRoute.Read([&](const std::map<int, InspectRouteInfo>& routes) {
    const auto route = routes.find(routeId);
    // Read under the cache's lock; a route not in the cache leaves rows empty, so a successful
    // read shows an empty list.
    if (route != routes.end()) load.rows = BuildCheckpointRows(route->second, load.areas, people);
  });
  return load;
}

// The run's map page with its query; "" (and the log line) when the page is missing.
std::wstring CLookPlanWnd::PageUrl(const std::string& runKey) const {
  const RECT area = WorkArea();
  const global_singleton& session = global_singleton::get_const_instance();
  const OnlineUserInfo user = session.m_userInfo.Get();
  // Each value goes through query_value; e.g. a 1920x1040 work area gives width=1900 and
  // height=673.
  const std::string query = "?token=" + CommonTools::query_value(user.strToken) +
                            "&userID=" + CommonTools::query_value(user.strUserID) +
                            "&campusId=1&InspectRecordID=" + std::to_string(m_nPlanId) + "&Date=" + CommonTools::query_value(runKey) +
                            "&width=" + std::to_string(area.right - area.left - 20) +
                            "&height=" + std::to_string(area.bottom - area.top - 367) +
                            "&Type=1&QVBaseAddr=" + CommonTools::query_value(session.m_strServerAddr.Get());
  const std::wstring page = CommonTools::get_exe_dir() + L"\\InspectRecord\\index.html";
  if (!::PathFileExistsW(page.c_str())) {
    DalLog::TextLine("未发现InspectRecord\\index.html: " + CommonTools::wstring_to_string(page) + "\n");
    return std::wstring();
  }
  // The query is built as GBK bytes and widened once, then appended to the file path.
  return page + GbkToWide(query, Policy::Replacement);
}

void CLookPlanWnd::Navigate(const std::wstring& url) {
  if (url.empty() || !m_pBrowser) return;
  // Navigate takes a BSTR, so the URL is copied into one and freed right after the call.
  BSTR address = ::SysAllocString(url.c_str());
  m_pBrowser->Navigate(address, nullptr, nullptr, nullptr, nullptr);
  ::SysFreeString(address);
}

// A run whose records could not be read would show every checkpoint as not patrolled:
// the list keeps what it showed, and the details button asks again.
void CLookPlanWnd::Apply(const Load& load) {
  // The key is stored even when the read failed, so the details button retries the same run.
  m_strRunKey = load.runKey;
  if (load.navigate) Navigate(load.url);
  if (load.failed) {
    Toast(FailureWords::OfRead(load.failure));
    return;
  }
  // m_rows is cleared before the list check: with no list the export gets no rows.
  m_rows.clear();
  if (m_pList == nullptr) return;
  m_listAreas = load.areas;
  FillList(load.rows);
}

void CLookPlanWnd::FillList(const std::vector<CheckpointRow>& rows) {
  // The list is rebuilt from scratch, with row numbers shown from 1 (row + 1).
  m_pList->RemoveAll();
  const ListColumns<PlanRunRow>& columns = PlanRunColumns::Table();
  for (const CheckpointRow& entry : rows) {
    const int row = ListInsertRow(m_pList, m_pList->GetCount(), kRowHeight);
    // A row that could not be inserted is skipped, and its texts stay out of m_rows, so the export
    // matches the list.
    if (row < 0) continue;
    columns.Fill(m_pList, row, entry.texts, row + 1);
    // The checkpoint id becomes the button's user data, which PlayCamera reads back.
    ListSetButtonCell(m_pList, row, columns.IndexOf(L"btn_Cam"), 18, 19, L"41,15,0,0", L"btn_Cam", kCameraImage,
                      kCameraImage, L"监控", std::to_wstring(entry.checkpointId), 0);
    m_rows.push_back(entry.texts);
  }
}

void CLookPlanWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(2);
  } else if (name == L"DownLoadBtn") {
    ExportRun();
  } else if (name == L"btn_ExceptionRecord") {
    OpenExceptionRecord();
  } else if (name == L"taboldplan") {
    FillCheckpointResults();
  } else if (name == L"hide_CK") {
    ToggleAreas(msg.pSender);
  } else if (name == L"btn_Cam") {
    PlayCamera(msg.pSender);
  }
}

void CLookPlanWnd::Reload() {
  const std::string runKey = m_strRunKey;
  // The key is copied now; LoadPlanRun then runs on the busy window's worker and takes the send
  // path.
  RunBusy(m_hWnd, kBusyTimeout, 0, [this, runKey] { LoadPlanRun(runKey); });
}

namespace {

// Written is handled by the caller; every other outcome not named here reads as a plain failure.
const wchar_t* OutcomeText(PlanRunExport::Outcome outcome) {
  switch (outcome) {
    case PlanRunExport::Outcome::PicturesMissing:
      return L"下载失败!";
    case PlanRunExport::Outcome::PartsUnread:
      return L"导出不完整：异常说明读取失败，请重试!";
    default:
      return L"导出失败!";
  }
}

}  // namespace

void CLookPlanWnd::ExportRun() {
  const std::string folder = BrowseForFolder();
  if (folder.empty()) {
    Toast(L"下载路径不能为空!");
    return;
  }
  // With a limit of 61, a path of 60 bytes passes and one of 61 is refused.
  if (folder.size() >= kFolderLimit) {
    Toast(L"下载路径过长，请重新选择下载路径!");
    return;
  }
  // The job takes the rows shown now. It and folder are captured by reference below, so RunBusy
  // must finish both callbacks before this returns.
  const PlanRunExport job(m_nPlanId, m_plan.strName, m_strRunKey, m_rows);
  RunBusy(m_hWnd, kBusyTimeout, 1, [&job, &folder] { return job.Run(folder); }, [&](PlanRunExport::Outcome outcome) {
    if (outcome == PlanRunExport::Outcome::Written) {
      Toast(L"导出成功，导出文件路径" + GbkToWide(job.PlanFolder(folder), Policy::Replacement));
    } else {
      Toast(OutcomeText(outcome));
    }
  });
}

void CLookPlanWnd::OpenExceptionRecord() {
  auto dialog = std::make_unique<CExceptionRecordWnd>(m_listAreas, m_nPlanId, m_strRunKey);
  // Closed while its save was away: the view tells the outcome and reads the run again.
  dialog->RouteSaveTo(m_hWnd, [this](bool saved) {
    if (!saved) {
      ShowMessage(L"添加失败!", m_hWnd, MessageKind::Failure);
      return;
    }
    Toast(L"添加完成!");
    FillCheckpointResults();
  });
  // If creation fails, the unique_ptr destroys the dialog on return.
  if (dialog->CreateWithStyle(m_hWnd, L"记录", 0, 0) == nullptr) return;
  dialog->CenterWindow();
  // A modal result of 1 reads the run again behind the busy window.
  if (dialog->ShowModal() == 1) Reload();
}

void CLookPlanWnd::ToggleAreas(SkinUI::CControlUI* sender) {
  SkinUI::CControlUI* areas = m_pm.FindControl(L"AreaHz");
  // The sender must be an option control before it is treated as a check box.
  if (areas == nullptr || SkinUI::ControlAs<SkinUI::COptionUI>(sender) == nullptr) return;
  // The box toggles after this notification: it still shows the state before the click.
  const bool wasSelected = static_cast<SkinUI::CCheckBoxUI*>(sender)->IsSelected();
  // E.g. a box unchecked before the click hides the areas and stretches the list to the work
  // height minus 170; a checked one shows them and sets the list to 180.
  areas->SetVisible(wasSelected);
  if (m_pList == nullptr) return;
  const RECT area = WorkArea();
  m_pList->SetFixedHeight(wasSelected ? 180 : area.bottom - area.top - 170);
}

void CLookPlanWnd::PlayCamera(SkinUI::CControlUI* sender) {
  // atoi gives 0 for text that is not a number, so only "-1" is refused here.
  const int checkpointId = std::atoi(CommonTools::cstring_to_string(sender->GetUserData().GetData()).c_str());
  if (checkpointId == -1) {
    Toast(L"播放失败!");
    return;
  }
  // The camera dialog is owned by the background window while one exists, else by this view.
  OpenCameraDialog(g_pBkWnd != nullptr ? g_pBkWnd->GetHWND() : m_hWnd, checkpointId);
}
