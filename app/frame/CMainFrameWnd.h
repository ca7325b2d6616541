#pragma once
// The program's main window, run modally by the entry after login. It fills the work
// area and paints at once, the busy window over it while the start-up caches load on a
// worker; once they are in, it shows the tabs' first page the user may use and creates
// each page on its first selection, shows the clock, the school and the user box,
// and watches the login: every 5 seconds it asks the platform whether the user's token is
// still valid and, when not, offers to log in again. Logging out or logging in again
// starts the program anew; the frame then closes with 1, which ends this process.
//
// Whatever asks it to close (its close button, a logout, an expired login, the window
// manager), the frame first runs its closing steps on a worker within one budget of time:
// the component's logout when the user logs out or in again, then the closing job the
// entry gave (the exit records). It paints meanwhile and takes no input that would start
// anything; it goes once they have ended. When the program starts anew (a logout, a
// login again), the frame leaves the screen at once and its steps end out of sight; the
// new program starts once the platform has logged the user out, so that it never finds
// the old login still there.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/frame/PageTabRouter.h"
#include "app/frame/StartupCacheLoader.h"
#include "data/access/StartupCacheSet.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

class CAuthorityManageWndEx;
class CDeviceManageWndEx;
class CHomePageWndEx;
class CLoadingGifNobackgroundWndUI;
class CPatrolPlanWndEx;
class CPeopleManageWndEx;
class CResultWndEx;
class CRouteManageWndEx;
class IdentityIconLoader;
class UserPhotoLoader;

namespace SkinUI {
class CControlUI;
class CWindowWnd;
}

class CMainFrameWnd : public SkinUI::WindowImplBase {
 public:
  enum : UINT { CLOCK_TIMER_ID = 1250, LOGIN_CHECK_TIMER_ID = 1255, ENGINE_WARM_UP_TIMER_ID = 1260 };
  enum : UINT { CLOCK_INTERVAL_MS = 1000, LOGIN_CHECK_INTERVAL_MS = 5000 };
  // Tells what the last load of the caches left short, once the load's step has ended.
  enum : UINT { WM_TELL_SHORTFALL = WM_APP + 0x131 };
  enum : int { PAGE_COUNT = 7 };
  // The closing steps' requests share this much time, however slow the servers.
  static constexpr std::chrono::seconds kClosingBudget{20};

  CMainFrameWnd();
  ~CMainFrameWnd() override;

  // Page 1 to 7 in tab order: moves the highlight, creates the page on its first
  // selection, shows it and hides the others, then refreshes the home page behind the
  // busy window or gives the focus to the page's search.
  void SelectPage(int page);
  // The plan page shows a plan's results: the results tab becomes the selected one.
  void CheckResultTab();
  // A plan card's "查看结果": the results tab, then the results page showing the plan's runs.
  void ShowPlanResults(int planId);

  // The caches, and the plans' statuses for today: read on the worker behind the busy
  // window, then swapped in and the start page shown. A list that could not be read is
  // told, the home page shows no figure, and selecting the home page again loads them
  // anew.
  void LoadStartupCaches();
  StartupCacheLoader::Shortfall GetCacheShortfall() const { return m_cacheShortfall; }
  static void UpdatePlanStates();
  void ShowUserBox();

  // Whether live alarms can arrive, asked once a second with the clock: while they cannot,
  // the frame says so beside the clock. Without it the frame says nothing.
  void SetAlarmFeed(std::function<bool()> isLive) { m_alarmFeed = std::move(isLive); }
  // What the frame shows beside the clock while live alarms are off.
  static constexpr const wchar_t* kAlarmsOffText = L"实时报警未连接";

  // Run on the frame's worker when it is asked to close, before it goes.
  void SetClosingJob(std::function<void()> job) { m_closingJob = std::move(job); }
  // The closing steps are under way: the frame is about to go.
  bool IsClosing() const { return m_bClosing; }

  static std::wstring FormatClockText(const SYSTEMTIME& local);

  // The start-up caches are on their way: the frame takes no input and shows no page yet.
  bool IsLoadingCaches() const { return m_cacheWorker.Busy(); }
  // The pages created so far; null before their first selection.
  CHomePageWndEx* GetHomePage() const { return m_pHomePage.get(); }
  SkinUI::CWindowWnd* GetPage(int page) const;
  const RECT& GetWorkArea() const { return m_rcWork; }
  // The user's photo on its way; null when there is none to load.
  UserPhotoLoader* GetUserPhotoLoader() const { return m_photoLoader.get(); }
  // The identity's icon on its way; null when there is none to load.
  IdentityIconLoader* GetIdentityIconLoader() const { return m_iconLoader.get(); }

  void Notify(SkinUI::UINotifyRecord& msg) override;

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnSkinBuilt() override;

 private:
  void FillWorkArea();
  // Hides the tabs of the pages the user may not use; the page to start on, 0 for none.
  int EnableAuthorizedTabs();
  void OnCachesLoaded(StartupCacheSet& set, StartupCacheLoader::Shortfall shortfall);
  void TellShortfall();
  void RelistCachedPages();
  void ShowStartPage(int page);
  void MoveTabHighlight(int page);
  bool TabShown(int page);
  // Creates the page when it does not exist yet; null when it cannot be made.
  SkinUI::CWindowWnd* EnsurePage(int page);
  void FocusPageSearch(int page);
  void ShowOnly(int page);
  void RefreshHomePage();
  void CreateSharedWindows();
  void UpdateClock();
  void UpdateAlarmFeed();
  void CheckLogin();
  void OnLoginChecked(bool valid);
  void Logout();
  // The closing steps, once: with `restart` the component logs out first (on the worker)
  // and the program starts again; then the closing job; then the frame closes with
  // `code`.
  void StartClosing(bool restart, UINT code);
  void OnLoggedOut(UINT code);
  void RunClosingJob(UINT code);
  void TakeNoInput();
  // The component is released, the instance count goes down and the program's own file
  // is started again.
  void Restart();
  void OpenHelpPage();
  void OpenPersonalCenter();
  void ShowQRCode();
  void OnRestored();
  // The page of a tab option's name, 0 for another control.
  static int PageOfTab(const SkinUI::CUIString& name);

  PageTabRouter m_pageTab{m_pm};
  std::unique_ptr<CHomePageWndEx> m_pHomePage;
  std::unique_ptr<CPatrolPlanWndEx> m_pPlanPage;
  std::unique_ptr<CRouteManageWndEx> m_pRoutePage;
  std::unique_ptr<CDeviceManageWndEx> m_pDevicePage;
  std::unique_ptr<CPeopleManageWndEx> m_pPeoplePage;
  std::unique_ptr<CResultWndEx> m_pResultPage;
  std::unique_ptr<CAuthorityManageWndEx> m_pAuthorityPage;
  // Joined before the pages go: their threads touch none of them.
  std::unique_ptr<UserPhotoLoader> m_photoLoader;
  std::unique_ptr<IdentityIconLoader> m_iconLoader;
  SkinUI::CControlUI* m_pTimeLabel = nullptr;
  SkinUI::CControlUI* m_pAlarmFeedLabel = nullptr;
  std::function<bool()> m_alarmFeed;
  // Set once the re-login question has been asked; never cleared.
  bool m_bLoginExpired = false;
  // Set once the closing steps have begun, and once they have ended.
  bool m_bClosing = false;
  bool m_bClosingDone = false;
  std::chrono::steady_clock::time_point m_closingDeadline;
  std::function<void()> m_closingJob;
  // While the start tab is selected from code its "selectchanged" selects nothing.
  bool m_bSelectingStartTab = false;
  RECT m_rcWork = {0, 0, 0, 0};
  int m_nStartPage = 0;
  // Set once the first load of the caches is in; what it, or the last load, left short.
  bool m_bCachesIn = false;
  StartupCacheLoader::Shortfall m_cacheShortfall = StartupCacheLoader::Shortfall::None;
  std::unique_ptr<CLoadingGifNobackgroundWndUI> m_pCacheBusy;
  // Last: its end joins the load, which touches nothing of the frame.
  platform::WindowWorker m_cacheWorker{"start-up caches"};
  // The token check asks the platform every 5 s, which may be slow or down.
  platform::WindowWorker m_loginCheck{"login check"};
  platform::WindowWorker m_closing{"closing"};
};
