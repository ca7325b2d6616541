// The gallery's tour: the real program against the fixture school, worked as a person
// works it (every click and key through XTest), stopping at each window in each of its
// modes to save the screen. A window a step cannot reach is reported and the tour goes
// on, so one missing picture never hides the others.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/reader/ReaderBackend.h"
#include "platform/user/dialogs/ShellDialogScript.h"
#include "platform/reader/ReaderSimulatorControl.h"
#include "testing/services/CivilDate.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tools/gallery/GalleryShots.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace gallery {
namespace {

using journeys::JourneyWorld;

// Long enough for the start-up before the main frame; only the newest frames are kept.
const int kStartUpFramesMs = 60000;
// A page takes the engine a few seconds to draw the first time.
const int kPageMs = 6000;

class Tour : public JourneyWorld {
 protected:
  Tour() = default;
  explicit Tour(const campus_server::SchoolSize& size) : JourneyWorld(size) {}

  void TearDown() override { CloseIfRunning(frame); }

  // Waits for what the window's workers bring, lets a moment pass for the paints of a
  // real display, and saves the screen.
  void Shoot(const std::string& name, const std::string& caption) {
    user.Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    shots.Save(name, caption);
  }

  // Where the named control lies on the screen; empty when it is not shown.
  RECT ScreenRect(HWND window, const std::wstring& name) {
    RECT rect = {0, 0, 0, 0};
    user.Read(window, name, [&](SkinUI::CControlUI* control) {
      if (control == nullptr || !control->IsVisible() || control->GetManager() == nullptr) return;
      rect = control->GetPos();
      POINT origin = {0, 0};
      ::ClientToScreen(control->GetManager()->GetPaintWindow(), &origin);
      ::OffsetRect(&rect, origin.x, origin.y);
    });
    return rect;
  }

  // Starts the program logged in as `userID`, saving the main frame and the white share
  // of its chart as it appears.
  void StartAs(const std::string& userID, const std::string& name, const std::string& caption) {
    shots.StartFrames(kStartUpFramesMs);
    frame = StartLoggedIn(userID);
    if (frame == nullptr) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPageMs));
    shots.ReportWhite(name + "-chart", ScreenRect(frame, L"WkeWeb"));
    Shoot(name, caption);
  }

  void Tab(const std::wstring& tab, const std::wstring& shown, const std::string& name, const std::string& caption) {
    OpenTab(tab, shown);
    Shoot(name, caption);
  }

  // Clicks `button` of `window`, saves the dialog of `dialogClass` it opens and closes it
  // with its close button.
  void Dialog(HWND window, const std::wstring& button, const std::wstring& dialogClass, const std::string& name,
              const std::string& caption) {
    user.Click(window, button);
    ShootAndClose(dialogClass, name, caption);
  }

  void ShootAndClose(const std::wstring& dialogClass, const std::string& name, const std::string& caption) {
    const HWND dialog = user.Window(dialogClass);
    if (dialog == nullptr) return;
    Shoot(name, caption);
    user.Click(dialog, L"btn_close");
    user.WaitClosed(dialogClass);
  }

  // Opens a window with a web page through `open`, recording the screen from just before.
  HWND WebWindow(const std::function<void()>& open, const std::wstring& dialogClass, const std::string& name) {
    shots.StartFrames(kPageMs + 2000);
    open();
    const HWND dialog = user.Window(dialogClass);
    if (dialog == nullptr) {
      shots.ReportWhite(name, RECT{0, 0, 0, 0});
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPageMs));
    shots.ReportWhite(name, ScreenRect(dialog, L"ie"));
    return dialog;
  }

  // The results of the last week, as the results tab shows them after a search.
  void SearchLastWeek() {
    const test_support::CivilDate today = test_support::CivilDate::today();
    const test_support::CivilDate weekAgo = today.plus(-6);
    user.PickDate(frame, L"dt_SResultdate", weekAgo.year, weekAgo.month, weekAgo.day, frame, L"lab_ResultlistCounts");
    user.PickDate(frame, L"dt_EResultdate", today.year, today.month, today.day, frame, L"lab_ResultlistCounts");
    user.Click(frame, L"InspectRecordFind");
    user.Settle();
  }

  // The plans' export: the folder chooser over the shade, a folder typed into it, and the
  // toast naming the file written.
  void ExportPlans() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gx" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The display's own chooser, not the tests' scripted answers.
    platform::user::ShellDialogScript::Instance().SetActive(false);
    user.Click(frame, L"ExportInpectPlanBtn");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    shots.Save("admin-plan-export-chooser", "巡更计划: 导出, 选择文件夹 (遮罩之上)");
    // The location field, the folder typed over what it holds, and Enter.
    user.KeyWith(VK_CONTROL, 'L');
    user.KeyWith(VK_CONTROL, 'A');
    const std::string typed = folder.string() + "/";
    user.TypeHere(std::wstring(typed.begin(), typed.end()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    user.Key(VK_RETURN);
    // The export behind the busy window takes a moment; a chooser that took no folder
    // leaves no toast, and the tour goes on without its picture.
    bool toast = false;
    for (int waited = 0; waited < 15000 && !toast; waited += 250) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      const HWND window = ::FindWindowW(L"PhotoFeedBackWindow", nullptr);
      toast = window != nullptr && ::IsWindowVisible(window);
    }
    if (toast) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      shots.Save("admin-plan-export-toast", "巡更计划: 导出成功的提示");
    } else {
      user.Key(VK_ESCAPE);
    }
    user.Settle();
    platform::user::ShellDialogScript::Instance().SetActive(true);
    std::filesystem::remove_all(folder);
  }

  GalleryShots shots;
  HWND frame = nullptr;
};

// A second start of the program itself, another process on the same display, while this
// one is at its login window: it finds no main window to bring up and says so in its box.
void ShootSecondStart(GalleryShots& shots) {
  char* argv[] = {const_cast<char*>(PATROL_CLIENT), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, PATROL_CLIENT, nullptr, nullptr, argv, environ) != 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  shots.Save("second-start", "第二次启动: 未发现巡更系统");
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// The first run: the platform's address asked for, a refused login, a second start of the
// program meanwhile, then the main frame and the logout question.
TEST_F(Tour, TheFirstRunAndTheLogin) {
  RemoveSettings();
  StartProgram();
  const HWND address = user.Window(L"InputQVBaseAddrWndUI");
  if (address == nullptr) return;
  Shoot("first-run-address", "首次运行: 平台地址");
  std::string host = ServerUrl().substr(std::string("http://").size());
  if (!host.empty() && host.back() == '/') host.pop_back();
  user.Type(address, L"QVBaseAddrEdit", std::wstring(host.begin(), host.end()));
  user.Key(VK_RETURN);
  if (!user.WaitClosed(L"InputQVBaseAddrWndUI")) return;
  const HWND login = user.Window(L"LoginWnd");
  if (login == nullptr) return;
  Shoot("login", "登录");
  ShootSecondStart(shots);
  user.Type(login, L"user_id", L"admin");
  user.Type(login, L"user_pwd", L"wrong-password");
  user.Key(VK_RETURN);
  Shoot("login-refused", "登录: 密码错误");
  user.Type(login, L"user_pwd", journeys::kAdminPassword);
  user.Key(VK_RETURN);
  frame = MainFrame();
  if (frame == nullptr) return;
  user.Click(frame, L"btn_logout");
  Shoot("logout-ask", "注销确认");
  user.Answer(L"cancle");
}

TEST_F(Tour, AnAdministratorsWindows) {
  StartAs(journeys::kAdmin, "admin-home", "管理员: 首页");
  if (frame == nullptr) return;

  Tab(L"tabEquipmentManagement", L"AddDeviceBtn", "admin-devices", "设备管理");
  user.Click(frame, L"tabPositionDevice");
  user.WaitShown(frame, L"PosDeviceList");
  Shoot("admin-checkpoints", "设备管理: 巡更点");
  Dialog(frame, L"AddDeviceBtn", L"CAddDevicePositionWnd", "admin-checkpoint-add", "巡更点: 添加");
  ClickRowButton(frame, L"PosDeviceList", L"行政楼大门", L"btn_EditPosDevice");
  ShootAndClose(L"CAddDevicePositionWnd", "admin-checkpoint-edit", "巡更点: 编辑");
  ClickRowButton(frame, L"PosDeviceList", L"行政楼大门", L"btn_DeletePosDevice");
  if (!user.Message().empty()) {
    Shoot("admin-checkpoint-refused", "巡更点: 不能删除");
    user.Answer();
  }
  user.Click(frame, L"tabDevice");
  user.WaitShown(frame, L"DeviceListManager");
  Shoot("admin-readers", "设备管理: 巡更棒");
  Dialog(frame, L"AddDeviceBtn", L"CAddDeviceWnd", "admin-reader-add", "巡更棒: 添加");
  // A reader on the desk whose id is not the edited reader's code.
  {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("gallery-reader-" + std::to_string(::getpid()))).string();
    platform::reader::ReaderSimulatorControl reader(folder);
    reader.Reset();
    reader.SetPresent(true);
    reader.SetId(99999999);
    platform::reader::ReaderBackend::UseSimulator(folder);
    user.ClickInItem(frame, L"DeviceListManager", 0, L"btn_EditDevice");
    if (const HWND dialog = user.Window(L"CAddDeviceWnd")) {
      user.Click(dialog, L"Btn_AddDevice");
      if (!user.Message().empty()) {
        Shoot("admin-reader-mismatch", "巡更棒: 设备编码不匹配");
        user.Answer();
      }
      user.Click(dialog, L"btn_close");
      user.WaitClosed(L"CAddDeviceWnd");
    }
    platform::reader::ReaderBackend::UseNone();
    std::filesystem::remove_all(folder);
  }

  Tab(L"tabPeopleManagement", L"AddPeopleBtn", "admin-people", "人员管理");
  user.Click(frame, L"AddPeopleBtn");
  if (const HWND dialog = user.Window(L"AddPeopleWnd")) {
    Shoot("admin-people-add", "人员: 添加");
    // A chosen user's chip, with its remove button, under the list.
    user.ClickItemWithText(dialog, L"TileLayout_AllUser", L"李卫东");
    ShootAndClose(L"AddPeopleWnd", "admin-people-add-chosen", "人员: 添加, 已选一人");
  }
  user.ClickInItem(frame, L"list-people", 0, L"btn_Edit");
  ShootAndClose(L"CEditPeopleWnd", "admin-people-edit", "人员: 编辑");

  Tab(L"tabRouteManagement", L"AddRouteBtn", "admin-routes", "巡更线路");
  if (WebWindow([&] { user.Click(frame, L"AddRouteBtn"); }, L"AddRouteWnd", "admin-route-add-map") != nullptr) {
    ShootAndClose(L"AddRouteWnd", "admin-route-add", "巡更线路: 添加");
  }
  user.ClickInItem(frame, L"TileLayout_route", 0, L"btn_Route");
  if (const HWND menu = user.Window(L"SkinMenuWnd")) {
    Shoot("admin-route-menu", "巡更线路: 卡片菜单");
    if (WebWindow([&] { user.Click(menu, L"menu_EditRoute"); }, L"AddRouteWnd", "admin-route-edit-map") != nullptr) {
      ShootAndClose(L"AddRouteWnd", "admin-route-edit", "巡更线路: 编辑");
    }
  }

  Tab(L"tabPlan", L"AddPlanBtn", "admin-plans", "巡更计划");
  user.Click(frame, L"AddPlanBtn");
  if (const HWND dialog = user.Window(L"AddPlanWnd")) {
    Shoot("admin-plan-add", "巡更计划: 添加");
    user.Click(dialog, L"Comb_PlanType");
    Shoot("admin-plan-type-list", "巡更计划: 计划类型下拉");
    user.Key(VK_ESCAPE);
    user.Settle();
    user.Click(dialog, L"dt_Startdate");
    user.Key(VK_F4);
    Shoot("admin-plan-calendar", "巡更计划: 开始日期的日历");
    user.Key(VK_ESCAPE);
    user.Click(dialog, L"lab_title");
    // More time slots than their box shows, and the time picker over the first.
    for (int slot = 0; slot < 4; ++slot) user.Click(dialog, L"btnAddTime");
    Shoot("admin-plan-slots", "巡更计划: 四个时段");
    user.Click(dialog, L"btnSetStartTime1");
    if (const HWND picker = user.Window(L"CTimeWnd")) {
      Shoot("admin-plan-time-picker", "巡更计划: 选择时间");
      user.Click(picker, L"btnCancel");
      user.WaitClosed(L"CTimeWnd");
    }
    user.Click(dialog, L"btn_close");
    user.WaitClosed(L"AddPlanWnd");
  }
  const int card = CardOf(frame, L"TileLayout_plan", L"PlanName", L"本部夜巡");
  if (card >= 0) {
    user.ClickInItem(frame, L"TileLayout_plan", card, L"btn_Plan");
    if (user.Window(L"SkinMenuWnd") != nullptr) {
      Shoot("admin-plan-menu", "巡更计划: 卡片菜单");
      user.Key(VK_ESCAPE);
      user.Settle();
    }
    ChooseFromCardMenu(frame, L"TileLayout_plan", L"PlanName", L"btn_Plan", L"本部夜巡", L"menu_EditPlan");
    ShootAndClose(L"AddPlanWnd", "admin-plan-edit", "巡更计划: 编辑");
  }
  ExportPlans();

  Tab(L"tabResultManagement", L"list-Result", "admin-results", "结果查看");
  SearchLastWeek();
  Shoot("admin-results-week", "结果查看: 最近一周");
  const int run = RowOf(frame, L"list-Result", L"本部夜巡");
  if (run >= 0) {
    const HWND view = WebWindow([&] { user.ClickInItem(frame, L"list-Result", run, L"btn_Look"); }, L"LookPlanWnd",
                                "admin-plan-run-map");
    if (view != nullptr) {
      Shoot("admin-plan-run", "计划执行情况 (只读)");
      user.Click(view, L"btn_ExceptionRecord");
      ShootAndClose(L"ExceptionRecord", "admin-plan-run-exception", "异常记录");
      user.Click(view, L"btn_close");
      user.WaitClosed(L"LookPlanWnd");
    }
  }
  user.Click(frame, L"tabRecord");
  Shoot("admin-device-records", "结果查看: 设备记录");
  user.Click(frame, L"tablog");
  Shoot("admin-system-log", "结果查看: 系统日志");

  Tab(L"tabAuthorityManagement", L"list-Authority", "admin-rights", "权限管理");
  ClickRowButton(frame, L"list-Authority", L"李卫东", L"btn_AuthorityEditor");
  ShootAndClose(L"CDlgEx", "admin-rights-edit", "权限: 编辑");

  Tab(L"tabPlan", L"AddPlanBtn", "admin-plans-again", "巡更计划");
  ChooseFromCardMenu(frame, L"TileLayout_plan", L"PlanName", L"btn_Plan", L"本部夜巡", L"menu_deletePlan");
  if (!user.Message().empty()) {
    Shoot("admin-plan-delete-ask", "巡更计划: 删除确认");
    user.Answer(L"cancle");
  }
}

TEST_F(Tour, ARestrictedUsersWindows) {
  StartAs("bwc02", "restricted-home", "受限用户 bwc02: 首页");
  if (frame == nullptr) return;
  for (const auto& tab : {std::make_pair(L"tabPlan", "restricted-plans"),
                          std::make_pair(L"tabResultManagement", "restricted-results"),
                          std::make_pair(L"tabRouteManagement", "restricted-routes"),
                          std::make_pair(L"tabAuthorityManagement", "restricted-rights")}) {
    bool shown = false;
    user.Read(frame, tab.first, [&](SkinUI::CControlUI* control) { shown = control->IsVisible(); });
    if (!shown) continue;
    user.Click(frame, tab.first);
    Shoot(tab.second, std::string("受限用户: ") + tab.second);
    // Without the routes' right the plan dialog has no route button.
    if (std::wstring(tab.first) == L"tabPlan") {
      Dialog(frame, L"AddPlanBtn", L"AddPlanWnd", "restricted-plan-add", "受限用户: 添加计划");
    }
  }
}

// A user whose tabs leave out two in the middle (李卫东: no devices, no people) goes from a
// plan card to its results: the tab bar has no holes and marks the results tab.
TEST_F(Tour, ARestrictedUserGoesToAPlansResults) {
  StartAs("bwc01", "restricted-bwc01-home", "受限用户 bwc01: 首页");
  if (frame == nullptr) return;
  OpenTab(L"tabPlan", L"AddPlanBtn");
  const int card = CardOf(frame, L"TileLayout_plan", L"PlanName", L"本部夜巡");
  if (card < 0) return;
  ChooseFromCardMenu(frame, L"TileLayout_plan", L"PlanName", L"btn_Plan", L"本部夜巡", L"menu_LookPlan");
  Shoot("restricted-bwc01-plan-results", "受限用户 bwc01: 计划的结果");
}

TEST_F(Tour, EmptyLists) {
  StartAs(journeys::kAdmin, "empty-home", "管理员: 首页");
  if (frame == nullptr) return;
  OpenTab(L"tabPeopleManagement", L"AddPeopleBtn");
  user.Type(frame, L"Rich_PeopleFind", L"无此人员");
  user.Click(frame, L"btn_Peoplefind");
  Shoot("empty-people", "人员管理: 查无结果");
  OpenTab(L"tabResultManagement", L"list-Result");
  const test_support::CivilDate future = test_support::CivilDate::today().plus(300);
  user.PickDate(frame, L"dt_SResultdate", future.year, future.month, future.day, frame, L"lab_ResultlistCounts");
  user.PickDate(frame, L"dt_EResultdate", future.year, future.month, future.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  Shoot("empty-results", "结果查看: 查无结果");
}

// A large school: the lists full, seven-digit counts, the chart at scale.
class FullTour : public Tour {
 protected:
  FullTour() : Tour(campus_server::SchoolSize::Parse("plans=10000,records=100000")) {}
};

TEST_F(FullTour, FullLists) {
  StartAs(journeys::kAdmin, "full-home", "万条计划: 首页");
  if (frame == nullptr) return;
  Tab(L"tabPeopleManagement", L"AddPeopleBtn", "full-people", "万条计划: 人员管理");
  Tab(L"tabEquipmentManagement", L"AddDeviceBtn", "full-devices", "万条计划: 设备管理");
  Tab(L"tabRouteManagement", L"AddRouteBtn", "full-routes", "万条计划: 巡更线路");
  Tab(L"tabPlan", L"AddPlanBtn", "full-plans", "万条计划: 巡更计划");
  Tab(L"tabResultManagement", L"list-Result", "full-results", "万条计划: 结果查看");
}

}  // namespace
}  // namespace gallery
