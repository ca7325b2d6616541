#include "app/frame/CMainFrameWnd.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/session/global_singleton.h"
#include "app/frame/ClockText.h"
#include "app/frame/IdentityIconLoader.h"
#include "app/frame/StartupCacheLoader.h"
#include "app/frame/UserBox.h"
#include "app/frame/UserPhotoLoader.h"
#include "app/frame/home/CHomePageWndEx.h"
#include "app/management/CAuthorityManageWndEx.h"
#include "app/management/CDeviceManageWndEx.h"
#include "app/management/ModuleRights.h"
#include "app/management/CPatrolPlanWndEx.h"
#include "app/management/CPeopleManageWndEx.h"
#include "app/management/CRouteManageWndEx.h"
#include "app/records/CResultWndEx.h"
#include "app/shell/dialogs/BkWindow.h"
#include "app/shell/dialogs/CLoadingGifNobackgroundWndUI.h"
#include "app/shell/dialogs/CQRCodeWnd.h"
#include "app/shell/login/OnlineUserClient.h"
#include "app/shell/messages/PhotoFeedBackWindow.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowCannotOpen.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/services/PlatformUsers.h"
#include "platform/base/net/RequestBudget.h"
#include "platform/base/process/InstanceCounter.h"
#include "platform/web/EngineHost.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/CControlUI.h"

using platform::codepage::GbkToWide;
using platform::codepage::Policy;

namespace {

// The closing steps, one after the other, share one budget: what the first took is not
// given again to the next.
std::chrono::milliseconds LeftUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

const UINT kIconResource = 101;
const int kHomePage = 1;
const int kResultPage = 6;
const int kTabLeft = 10;
const int kTabWidth = 109;
const int kBusyTimeout = 180000;
const DWORD kBusyStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
const DWORD kBusyExStyle = WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES;

// Tab options in page order, with the module of the user's rights that opens each (the
// rights page has none and its tab is always shown) and the title of the page's window.
const struct {
  const wchar_t* option;
  const char* module;
  const wchar_t* title;
} kTabs[CMainFrameWnd::PAGE_COUNT] = {
    {L"tabMain", "巡更主页", L"主页"},
    {L"tabPlan", "巡更计划管理", L"巡更计划"},
    {L"tabRouteManagement", "巡更线路", L"线路管理"},
    {L"tabEquipmentManagement", "巡更设备管理", L"设备管理"},
    {L"tabPeopleManagement", "巡更人员管理", L"人员管理"},
    {L"tabResultManagement", "巡更结果", L"结果查看"},
    {L"tabAuthorityManagement", nullptr, L"权限管理"},
};

const global_singleton& Session() { return global_singleton::get_const_instance(); }

// A shell that could not open the page (no xdg-open) is said so, rather than nothing
// happening at the click.
void OpenInBrowser(const std::wstring& url, HWND hwndFrame) {
  const HINSTANCE opened = ::ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (reinterpret_cast<INT_PTR>(opened) <= 32) ShowCannotOpen(hwndFrame);
}

// A child of the frame at the default place: the page places itself once its skin is
// built. A page that cannot be made leaves its tab without a page.
template <class Page>
SkinUI::CWindowWnd* CreateOnce(std::unique_ptr<Page>& page, HWND hwndFrame, int number) {
  if (page) return page.get();
  page = std::make_unique<Page>();
  if (page->Create(hwndFrame, kTabs[number - 1].title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                   WS_EX_WINDOWEDGE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT) == nullptr) {
    page.reset();
  }
  return page.get();
}

template <class Page>
void FocusSearchOf(const std::unique_ptr<Page>& page) {
  if (page) page->FocusFindButton();
}

}  // namespace

CMainFrameWnd::CMainFrameWnd() { global_singleton::get_mutable_instance().m_pMainFrame = this; }

CMainFrameWnd::~CMainFrameWnd() {
  m_pm.RemoveTranslateAccelerator(&m_pageTab);
  global_singleton& session = global_singleton::get_mutable_instance();
  if (session.m_pMainFrame == this) session.m_pMainFrame = nullptr;
}

LPCTSTR CMainFrameWnd::GetWindowClassName() const { return L"CMainFrameWnd"; }

SkinUI::CUIString CMainFrameWnd::GetSkinXmlName() const { return L"MainFrameWnd.xml"; }

void CMainFrameWnd::OnSkinBuilt() {
  SetIcon(kIconResource);
  m_pm.AddTranslateAccelerator(&m_pageTab);
  FillWorkArea();
  m_nStartPage = EnableAuthorizedTabs();
  ShowUserBox();
  SkinUI::CControlUI* school = m_pm.FindControl(L"label_SchoolName");
  if (school != nullptr) {
    const std::wstring name = GbkToWide(Session().m_userInfo.Get().strSchoolName, Policy::Stop);
    school->SetText(name.c_str());
    school->SetToolTip(name.c_str());
  }
  CreateSharedWindows();
  m_pTimeLabel = m_pm.FindControl(L"label_Time");
  m_pAlarmFeedLabel = m_pm.FindControl(L"label_AlarmFeed");
  UpdateAlarmFeed();
  ::SetTimer(m_hWnd, CLOCK_TIMER_ID, CLOCK_INTERVAL_MS, nullptr);
  LoadStartupCaches();
  // A timer comes after the frame's first paint: the web engine's warm-up, which launches
  // a page's helper process, would otherwise hold up that paint. The caches only begin to
  // fill then, so the program is still small for the forks the warm-up makes.
  ::SetTimer(m_hWnd, ENGINE_WARM_UP_TIMER_ID, 0, nullptr);
}

// Topmost while it is built; the entry makes it an ordinary window of the same size.
void CMainFrameWnd::FillWorkArea() {
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_rcWork, 0);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, m_rcWork.right, m_rcWork.bottom, SWP_FRAMECHANGED);
}

// The frame paints meanwhile, disabled as behind any busy window; it stays disabled
// when the busy window's time-out comes first, until the caches are in.
void CMainFrameWnd::LoadStartupCaches() {
  m_pCacheBusy = std::make_unique<CLoadingGifNobackgroundWndUI>(kBusyTimeout, 0);
  if (m_pCacheBusy->Create(m_hWnd, L"LoadGift", kBusyStyle, kBusyExStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT) != nullptr) {
    m_pCacheBusy->CenterWindow();
  }
  ::EnableWindow(m_hWnd, FALSE);
  struct Loaded {
    StartupCacheSet set;
    StartupCacheLoader::Shortfall shortfall = StartupCacheLoader::Shortfall::None;
  };
  m_cacheWorker.Start(
      m_hWnd,
      [] {
        Loaded loaded;
        loaded.set = StartupCacheLoader::Read(&loaded.shortfall);
        return loaded;
      },
      [this](Loaded loaded) { OnCachesLoaded(loaded.set, loaded.shortfall); });
}

void CMainFrameWnd::OnCachesLoaded(StartupCacheSet& set, StartupCacheLoader::Shortfall shortfall) {
  StartupCacheLoader::Install(set);
  const HWND busy = m_pCacheBusy ? m_pCacheBusy->GetHWND() : nullptr;
  if (busy != nullptr && ::IsWindow(busy)) ::DestroyWindow(busy);
  m_pCacheBusy.reset();
  ::EnableWindow(m_hWnd, TRUE);
  m_cacheShortfall = shortfall;
  const bool unread = shortfall != StartupCacheLoader::Shortfall::None;
  if (m_bCachesIn) {
    if (m_pHomePage) m_pHomePage->SetFiguresUnread(unread);
    RelistCachedPages();
  } else {
    m_bCachesIn = true;
    if (m_nStartPage != 0) ShowStartPage(m_nStartPage);
    // From now on: its question, closing over the busy frame, would give the frame its
    // input back before there is a page to take it.
    ::SetTimer(m_hWnd, LOGIN_CHECK_TIMER_ID, LOGIN_CHECK_INTERVAL_MS, nullptr);
  }
  // Posted: the box's modal loop does not belong in the load's last step.
  if (unread) ::PostMessageW(m_hWnd, WM_TELL_SHORTFALL, 0, 0);
}

// Only the log said why before: a user saw zeros and empty pages as if the school had
// nothing.
void CMainFrameWnd::TellShortfall() {
  const wchar_t* text = m_cacheShortfall == StartupCacheLoader::Shortfall::Untrusted
                            ? L"巡更服务器的证书不受信任，无法加载数据，请联系管理员!"
                            : L"基础数据加载失败，请检查网络后点击主页刷新!";
  ShowMessage(text, m_hWnd, MessageKind::Failure);
}

// The pages made before a load of the caches list them anew: they would otherwise go on
// showing what the load before left them (nothing, after a failure) until their own
// search.
void CMainFrameWnd::RelistCachedPages() {
  if (m_pPlanPage) m_pPlanPage->RefreshPlanList(false);
  if (m_pRoutePage) m_pRoutePage->Relist();
  if (m_pDevicePage) m_pDevicePage->Relist();
  if (m_pPeoplePage) m_pPeoplePage->FillPeopleList(1, false);
}

void CMainFrameWnd::UpdatePlanStates() { StartupCacheLoader::UpdatePlanStates(); }

void CMainFrameWnd::ShowUserBox() {
  UserBox::Loaders loaders = UserBox::Show(m_pm, m_hWnd);
  m_photoLoader = std::move(loaders.photo);
  m_iconLoader = std::move(loaders.icon);
}

std::wstring CMainFrameWnd::FormatClockText(const SYSTEMTIME& local) { return ClockText::Format(local); }

int CMainFrameWnd::EnableAuthorizedTabs() {
  const global_singleton& session = Session();
  if (session.m_nAllRights.Get() == 1 || session.m_nAllModules == 1) return kHomePage;
  int start = 0;
  for (int page = 1; page < PAGE_COUNT; ++page) {
    if (session.m_mapModules.count(kTabs[page - 1].module) == 0) {
      SkinUI::CControlUI* option = m_pm.FindControl(kTabs[page - 1].option);
      if (option != nullptr) option->SetVisible(false);
    } else if (start == 0) {
      start = page;
    }
  }
  return start;
}

// The page the frame opens on, once the caches are in: its tab selected and highlighted,
// the page shown, and for the home page today's charts.
void CMainFrameWnd::ShowStartPage(int page) {
  EnsurePage(page);
  if (page == kHomePage && m_pHomePage) m_pHomePage->DrawCharts(1);
  ShowOnly(page);
  auto* option = m_pm.FindControlAs<SkinUI::COptionUI>(kTabs[page - 1].option);
  if (option != nullptr) {
    m_bSelectingStartTab = true;
    option->SetSelected(true);
    m_bSelectingStartTab = false;
  }
  MoveTabHighlight(page);
}

void CMainFrameWnd::SelectPage(int page) {
  if (page < 1 || page > PAGE_COUNT) return;
  MoveTabHighlight(page);
  EnsurePage(page);
  ShowOnly(page);
  if (page == kHomePage) {
    RefreshHomePage();
  } else {
    FocusPageSearch(page);
  }
}

void CMainFrameWnd::FocusPageSearch(int page) {
  switch (page) {
    case 2: FocusSearchOf(m_pPlanPage); break;
    case 3: FocusSearchOf(m_pRoutePage); break;
    case 4: FocusSearchOf(m_pDevicePage); break;
    case 5: FocusSearchOf(m_pPeoplePage); break;
    case 6:
      if (m_pResultPage) m_pResultPage->FocusCurrentSearch();
      break;
    case 7: FocusSearchOf(m_pAuthorityPage); break;
    default: break;
  }
}

void CMainFrameWnd::CheckResultTab() {
  auto* plan = m_pm.FindControlAs<SkinUI::COptionUI>(L"tabPlan");
  auto* result = m_pm.FindControlAs<SkinUI::COptionUI>(L"tabResultManagement");
  if (result != nullptr) result->SetSelected(true);
  if (plan != nullptr) plan->SetSelected(false);
}

// Only for a user whose results tab is shown: no other road opens the page.
void CMainFrameWnd::ShowPlanResults(int planId) {
  if (!ModuleRights::Holds(ModuleRights::kResults)) return;
  CheckResultTab();
  SelectPage(kResultPage);
  if (m_pResultPage) m_pResultPage->ShowPlanResults(planId);
}

// The tabs a user's rights hide take no room, so the underline goes under the page's tab
// among the shown ones, not under the place the tab would have had with every tab shown.
void CMainFrameWnd::MoveTabHighlight(int page) {
  int shownBefore = 0;
  for (int i = 1; i <= PAGE_COUNT; ++i) {
    SkinUI::CControlUI* label = m_pm.FindControl((L"lab" + std::to_wstring(i)).c_str());
    if (label == nullptr) continue;
    if (i != page) {
      label->SetVisible(false);
      continue;
    }
    for (int before = 1; before < i; ++before) {
      if (TabShown(before)) ++shownBefore;
    }
    label->SetPadding(RECT{kTabLeft + kTabWidth * shownBefore, 0, 0, 0});
    label->SetVisible(true);
  }
}

bool CMainFrameWnd::TabShown(int page) {
  SkinUI::CControlUI* option = m_pm.FindControl(kTabs[page - 1].option);
  return option != nullptr && option->IsVisible();
}

SkinUI::CWindowWnd* CMainFrameWnd::GetPage(int page) const {
  switch (page) {
    case 1: return m_pHomePage.get();
    case 2: return m_pPlanPage.get();
    case 3: return m_pRoutePage.get();
    case 4: return m_pDevicePage.get();
    case 5: return m_pPeoplePage.get();
    case 6: return m_pResultPage.get();
    case 7: return m_pAuthorityPage.get();
    default: return nullptr;
  }
}

SkinUI::CWindowWnd* CMainFrameWnd::EnsurePage(int page) {
  switch (page) {
    case 1:
      if (!m_pHomePage) {
        CreateOnce(m_pHomePage, m_hWnd, 1);
        if (m_pHomePage) m_pHomePage->SetFiguresUnread(m_cacheShortfall != StartupCacheLoader::Shortfall::None);
      }
      return m_pHomePage.get();
    case 2:
      if (!m_pPlanPage) {
        CreateOnce(m_pPlanPage, m_hWnd, 2);
        if (m_pPlanPage) m_pPlanPage->SetLookPlanHandler([this](int planId) { ShowPlanResults(planId); });
      }
      return m_pPlanPage.get();
    case 3: return CreateOnce(m_pRoutePage, m_hWnd, 3);
    case 4: return CreateOnce(m_pDevicePage, m_hWnd, 4);
    case 5: return CreateOnce(m_pPeoplePage, m_hWnd, 5);
    case 6: return CreateOnce(m_pResultPage, m_hWnd, 6);
    case 7: return CreateOnce(m_pAuthorityPage, m_hWnd, 7);
    default: return nullptr;
  }
}

void CMainFrameWnd::ShowOnly(int page) {
  for (int i = 1; i <= PAGE_COUNT; ++i) {
    SkinUI::CWindowWnd* each = GetPage(i);
    if (each != nullptr) each->ShowWindow(i == page, true);
  }
  if (m_pHomePage) m_pHomePage->SetShown(page == kHomePage);
}

// A big school's day takes many requests: the frame answers input while they are made.
// After a load of the caches that fell short, the home page's refresh loads them anew.
void CMainFrameWnd::RefreshHomePage() {
  if (m_cacheShortfall != StartupCacheLoader::Shortfall::None && !m_cacheWorker.Busy()) {
    LoadStartupCaches();
    return;
  }
  if (m_pHomePage) m_pHomePage->ReloadTodayPlans();
}

// The toast and the shade live as long as the process.
void CMainFrameWnd::CreateSharedWindows() {
  if (g_pFeedBackWnd == nullptr) {
    auto* toast = new PhotoFeedBackWindow;
    toast->CreateHidden();
    g_pFeedBackWnd = toast;
  }
  if (g_pBkWnd == nullptr) {
    auto* shade = new BkWindow;
    shade->CreateHidden(m_hWnd);
    g_pBkWnd = shade;
  }
}

void CMainFrameWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  // On its way out the frame only minimises.
  if (m_bClosing && !(msg.sType == L"click" && name == L"btn_min")) return;
  if (msg.sType == L"selectchanged") {
    const int page = PageOfTab(name);
    if (page != 0 && !m_bSelectingStartTab) SelectPage(page);
    return;
  }
  if (msg.sType != L"click") return;
  if (name == L"btn_close") {
    if (ShowMessage(L"是否退出系统", m_hWnd, MessageKind::Question)) Close(1);
  } else if (name == L"btn_min") {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (name == L"btn_logout") {
    Logout();
  } else if (name == L"btn_help") {
    OpenHelpPage();
  } else if (name == L"btn_qr_code") {
    ShowQRCode();
  } else if (name == L"btn_userPhoto" || name == L"btn_userName") {
    OpenPersonalCenter();
  }
}

int CMainFrameWnd::PageOfTab(const SkinUI::CUIString& name) {
  for (int page = 1; page <= PAGE_COUNT; ++page) {
    if (name == kTabs[page - 1].option) return page;
  }
  return 0;
}

LRESULT CMainFrameWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_TIMER && wParam == CLOCK_TIMER_ID) {
    UpdateClock();
    return 0;
  }
  if (uMsg == WM_TIMER && wParam == LOGIN_CHECK_TIMER_ID) {
    CheckLogin();
    return 0;
  }
  if (uMsg == WM_TIMER && wParam == ENGINE_WARM_UP_TIMER_ID) {
    ::KillTimer(m_hWnd, ENGINE_WARM_UP_TIMER_ID);
    if (const auto engine = platform::web::EngineHost::Instance().Running()) engine->WarmUp();
    return 0;
  }
  if (uMsg == UserPhotoLoader::kReadyMessage) {
    if (wParam != 0 && m_photoLoader) UserBox::ShowPhoto(m_pm, *m_photoLoader);
    return 0;
  }
  if (uMsg == IdentityIconLoader::kReadyMessage) {
    if (wParam != 0 && m_iconLoader) UserBox::ShowIcon(m_pm, *m_iconLoader);
    return 0;
  }
  if (uMsg == WM_TELL_SHORTFALL) {
    if (!m_bClosing) TellShortfall();
    return 0;
  }
  if (uMsg == WM_SIZE && wParam == SIZE_RESTORED) OnRestored();
  if (uMsg == WM_CLOSE && !m_bClosingDone) {
    StartClosing(false, static_cast<UINT>(wParam));
    return 0;
  }
  return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CMainFrameWnd::UpdateClock() {
  if (m_pTimeLabel == nullptr) return;
  SYSTEMTIME now = {};
  ::GetLocalTime(&now);
  m_pTimeLabel->SetText(FormatClockText(now).c_str());
  UpdateAlarmFeed();
}

// A guard must never trust a dead channel: said plainly while it lasts, gone once the
// alarms flow again.
void CMainFrameWnd::UpdateAlarmFeed() {
  if (m_pAlarmFeedLabel == nullptr || !m_alarmFeed) return;
  const wchar_t* text = m_alarmFeed() ? L"" : kAlarmsOffText;
  if (m_pAlarmFeedLabel->GetText() == text) return;
  m_pAlarmFeedLabel->SetText(text);
}

// A platform that cannot be asked keeps the user logged in; the question is asked once,
// and whatever the answer the frame closes.
// The question comes when the platform's answer does; a check the next one overtakes is
// dropped, as it says nothing the next one won't.
void CMainFrameWnd::CheckLogin() {
  m_loginCheck.Start(m_hWnd, [] { return GetUsersAuthority(); }, [this](bool valid) { OnLoginChecked(valid); });
}

void CMainFrameWnd::OnLoginChecked(bool valid) {
  if (valid || m_bLoginExpired || m_bClosing) return;
  m_bLoginExpired = true;
  const bool again = ShowMessage(L"系统检测到当前用户登录认证失效,\r\n是否重新登录?", m_hWnd, MessageKind::Question);
  StartClosing(again, 1);
}

void CMainFrameWnd::Logout() {
  if (!ShowMessage(L"您确定要退出当前账号重新登录吗？", m_hWnd, MessageKind::Question)) return;
  StartClosing(true, 1);
}

void CMainFrameWnd::StartClosing(bool restart, UINT code) {
  if (m_bClosing) return;
  m_bClosing = true;
  m_closingDeadline = std::chrono::steady_clock::now() + kClosingBudget;
  TakeNoInput();
  if (!restart) {
    RunClosingJob(code);
    return;
  }
  // The user is done with this frame: the login window of the program started anew is
  // the one to see, not a frame beside it that no longer answers. Its steps end behind.
  ::ShowWindow(m_hWnd, SW_HIDE);
  OnlineUserClient& component = OnlineUserClient::Instance();
  if (!component.HasComponent()) {
    OnLoggedOut(code);
    return;
  }
  m_closing.Start(
      m_hWnd,
      [deadline = m_closingDeadline] {
        const platform::net::RequestBudget budget(LeftUntil(deadline));
        OnlineUserClient::Instance().Logout();
      },
      [this, code] { OnLoggedOut(code); });
}

void CMainFrameWnd::OnLoggedOut(UINT code) {
  Restart();
  RunClosingJob(code);
}

// The frame goes only once the job has ended, so what it records is never cut short by
// the process's end, nor made after the window has gone.
void CMainFrameWnd::RunClosingJob(UINT code) {
  auto finish = [this, code] {
    m_bClosingDone = true;
    Close(code);
  };
  if (!m_closingJob) {
    finish();
    return;
  }
  m_closing.Start(
      m_hWnd,
      [job = m_closingJob, deadline = m_closingDeadline] {
        const platform::net::RequestBudget budget(LeftUntil(deadline));
        job();
      },
      finish);
}

// The pages and the frame's own controls start nothing more; the frame still paints,
// and its clock still runs.
void CMainFrameWnd::TakeNoInput() {
  ::KillTimer(m_hWnd, LOGIN_CHECK_TIMER_ID);
  m_loginCheck.Stop();
  for (int page = 1; page <= PAGE_COUNT; ++page) {
    if (SkinUI::CWindowWnd* each = GetPage(page)) ::EnableWindow(each->GetHWND(), FALSE);
  }
}

void CMainFrameWnd::Restart() {
  OnlineUserClient& component = OnlineUserClient::Instance();
  component.Release();
  platform::InstanceCounter::Program().Lower();
  wchar_t path[MAX_PATH] = {0};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  WIN32_FIND_DATAW found = {};
  const HANDLE search = ::FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  ::FindClose(search);
  ::ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CMainFrameWnd::OpenHelpPage() {
  std::string server = Session().m_strServerAddr.Get();
  while (!server.empty() && server.back() == '/') server.pop_back();
  OpenInBrowser(GbkToWide(server, Policy::Stop) + L"/Help/Wardenfell.html?qv_tk=" +
                    GbkToWide(CommonTools::query_value(Session().m_userInfo.Get().strToken), Policy::Stop),
                m_hWnd);
}

void CMainFrameWnd::OpenPersonalCenter() {
  const global_singleton& session = Session();
  OpenInBrowser(GbkToWide(session.m_strBaseAddr.Get(), Policy::Stop) + L"html/personalMgr/index.html?qv_tk=" +
                    GbkToWide(CommonTools::query_value(session.m_userInfo.Get().strToken), Policy::Stop) + L"&qv_ic=" +
                    GbkToWide(CommonTools::query_value(session.m_strIdentityCode), Policy::Stop),
                m_hWnd);
}

void CMainFrameWnd::ShowQRCode() { CQRCodeWnd::ShowOver(m_hWnd); }

// Restored from the task bar: back onto the work area.
void CMainFrameWnd::OnRestored() {
  if (::IsRectEmpty(&m_rcWork)) return;
  RECT now = {};
  ::GetWindowRect(m_hWnd, &now);
  if (::EqualRect(&now, &m_rcWork)) return;
  ::MoveWindow(m_hWnd, m_rcWork.left, m_rcWork.top, m_rcWork.right - m_rcWork.left, m_rcWork.bottom - m_rcWork.top,
               FALSE);
}
