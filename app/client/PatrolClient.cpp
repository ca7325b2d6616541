// The program's entry: the whole run on the UI thread, from the single-instance check to
// the exit records. Every request runs on a worker: before the main frame as start-up
// steps while this thread serves its messages (StartupSteps), and the exit records as the
// frame's closing job, before it goes.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "CommonTools/net/HttpHelper.h"
#include "CommonTools/log/Log.h"
#include "CommonTools/log/LogHelper.h"
#include "CommonTools/session/ProcessObjects.h"
#include "CommonTools/log/SecretMask.h"
#include "CommonTools/text/TextTime.h"
#include "CommonTools/session/global_singleton.h"
#include "app/client/CrashDump.h"
#include "app/client/ProgramLog.h"
#include "app/client/SignalEnd.h"
#include "app/frame/CMainFrameWnd.h"
#include "app/shell/login/LoginSequence.h"
#include "app/shell/login/StartupSteps.h"
#include "app/shell/alarms/ShellRecordAlerts.h"
#include "app/shell/messages/ShowMessage.h"
#include "app/shell/login/UserRights.h"
#include "data/access/DAL_LoginInfo.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/services/DataCollection.h"
#include "data/broker/rabbitmq_helper.h"
#include "platform/base/process/InstanceCounter.h"
#include "platform/login/OnlineUserObject.h"
#include "platform/spreadsheet/SpreadsheetApplication.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/web/BrowserObject.h"
#include "platform/web/Wke.h"
#include "platform/win32.h"
#include "ui/controls/hosts/CWkeWebkitUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

const wchar_t kMainWindowTitle[] = L"duvira主界面";
const char kModuleID[] = "E61001";

// True when this process may run: no other instance counts. Otherwise the running
// instance's window comes forward, or the user is told that it is not there yet.
bool PassSingleInstance() {
  if (platform::InstanceCounter::Program().RaiseIfZero()) return true;
  if (HWND running = ::FindWindowW(nullptr, kMainWindowTitle)) {
    ::ShowWindow(running, SW_RESTORE);
  } else {
    // The running instance may be at its login window, which stays on top: a box
    // below it would leave this process waiting for an answer nobody can see.
    ::MessageBoxW(nullptr, L"提示", L"未发现巡更系统", MB_OK | MB_TOPMOST);
  }
  return false;
}

// Our own classes and services stand where the system's would.
void RegisterServices() {
  platform::login::OnlineUserObject::Register();
  platform::spreadsheet::SpreadsheetApplication::Register();
  RecordAlerts::Install(std::make_shared<ShellRecordAlerts>());
}

bool LogIn(const std::wstring& commandLine) {
  if (!commandLine.empty()) {
    if (CommandLineLogin(g_OnlineUserInfo, commandLine)) return true;
    g_log.Write(3, "登陆失败！\n");
    return false;
  }
  if (!LoadBaseAddrConfig()) {
    ShowMessage(L"基础平台登陆失败", nullptr, MessageKind::Note);
    return false;
  }
  if (LoginFromLocalMachine_Sch(g_OnlineUserInfo)) return true;
  g_log.Write(3, "登陆失败！\n");
  return false;
}

void PublishUser() {
  global_singleton& session = global_singleton::get_mutable_instance();
  session.m_userInfo.Change([](OnlineUserInfo& user) { CopyOnlineUserInfo(user, g_OnlineUserInfo); });
  session.m_strToken.Set(g_OnlineUserInfo.strToken);
}

void LogStartup() {
  const global_singleton& session = global_singleton::get_const_instance();
  const OnlineUserInfo user = session.m_userInfo.Get();
  g_log.Write(6, "[基础平台地址]:%s,[数据库地址]:%s,[用户名]:%s,[身份代码]:%s,[用户ID]:%s,[令牌]:%s\n",
              session.m_strBaseAddr.Get().c_str(), session.m_strServerAddr.Get().c_str(), user.strUserName.c_str(),
              session.m_strIdentityCode.c_str(), user.strUserID.c_str(),
              CommonTools::mask_secret(session.m_strToken.Get()).c_str());
}

void RecordLogin() {
  const global_singleton& session = global_singleton::get_const_instance();
  if (!DAL_LoginInfo_Get().SchoolID.empty()) return;
  const OnlineUserInfo user = session.m_userInfo.Get();
  LoginSessionInfo record;
  record.UserID = user.strUserID;
  record.UserName = user.strUserName;
  record.SchoolID = user.strSchoolID;
  record.SchoolName = user.strSchoolName;
  record.Token = session.m_strToken.Get();
  record.Time = CommonTools::now_text();
  DAL_LoginInfo_Add(record);
}

// The refusal's message, or null when the user may go on.
const wchar_t* RightsRefusal(UserRightsResult result, MessageKind* kind) {
  switch (result) {
    case UserRightsResult::NoRights:
      *kind = MessageKind::Note;
      return L"您不具有登陆权限，\r\n请联系管理员分配权限！";
    case UserRightsResult::Unavailable:
      *kind = MessageKind::Failure;
      return kRightsUnreadMessage;
    default:
      return nullptr;
  }
}

void ReleaseServiceSingletons() {
  delete CommonTools::log_helper::instance();
  delete CommonTools::http_helper::instance();
}

// From the broker to the login's audit entry, in that order, on a start-up worker. The
// broker is kept on a thread of its own and holds up nothing here.
UserRightsResult PrepareRun(rabbitmq_helper& broker) {
  return StartupSteps::Run([&broker] {
    broker.connect();
    LogStartup();
    RecordLogin();
    const UserRightsResult rights = LoadUserRights();
    if (rights == UserRightsResult::Granted) DAL_PatrolServer().DAL_SystemLog_Add("登陆巡更系统");
    return rights;
  });
}

// The exit's audit entry and the visit record of the run; once.
class ExitRecords {
 public:
  explicit ExitRecords(std::string loginTime) : m_loginTime(std::move(loginTime)) {}
  void Write() {
    if (m_written.exchange(true)) return;
    DAL_PatrolServer().DAL_SystemLog_Add("退出duvira");
    const std::string exitTime = CommonTools::now_text();
    SendLoginMegToBigDate(g_strUserID, kModuleID, m_loginTime, exitTime);
  }
  bool Written() const { return m_written.load(); }

 private:
  const std::string m_loginTime;
  std::atomic<bool> m_written{false};
};

// Runs the main window as the program's main loop, until it closes; the frame writes the
// exit records before it goes.
void RunMainWindow(ExitRecords& exitRecords, const rabbitmq_helper& broker) {
  auto frame = std::make_unique<CMainFrameWnd>();
  frame->SetClosingJob([&exitRecords] { exitRecords.Write(); });
  frame->SetAlarmFeed([&broker] { return broker.IsLive(); });
  if (frame->Create(nullptr, kMainWindowTitle, WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT) == nullptr) {
    return;
  }
  RECT work = {0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(frame->GetHWND(), HWND_NOTOPMOST, 0, 0, work.right, work.bottom, SWP_FRAMECHANGED);
  frame->CenterWindow();
  frame->ShowModal();
}

}  // namespace

int wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int) {
  const std::wstring commandLine = lpCmdLine != nullptr ? lpCmdLine : L"";
  if (!PassSingleInstance()) return 0;
  ::SetUnhandledExceptionFilter(&UnhandledExceptionHandler);
  LockUnhandledExceptionFilter();
  RegisterServices();

  SkinUI::CWindowManagerUI::SetInstance(hInstance);
  SkinUI::CWindowManagerUI::SetResourcePath(SkinUI::CWindowManagerUI::GetInstancePath() + L"./skin");
  wkeInitialize();
  jsBindFunction("jsToNative", &SkinUI::CWkeWebkitUI::OnJsToNative, 2);
  // The map pages' browser runs on the engine just started.
  platform::web::BrowserObject::Register();
  InitLog();
  // From here a signal ends the run as its own exit does, wherever it stands.
  SignalEnd signalEnd;

  // Every request before the main window shares one budget; the windows that wait for
  // the user cost it nothing.
  std::optional<StartupSteps> startupRequests(std::in_place, kStartupRequestBudget);
  if (!LogIn(commandLine)) return 0;
  PublishUser();
  // Owned for the whole run and never destroyed on the exit road, which ends the process
  // under its consumer.
  auto* broker = new rabbitmq_helper();
  MessageKind kind = MessageKind::Note;
  if (const wchar_t* refusal = RightsRefusal(PrepareRun(*broker), &kind)) {
    ShowMessage(refusal, nullptr, kind);
    StartupSteps::Run([broker] { broker->close(); });
    delete broker;
    return 0;
  }
  ExitRecords exitRecords(CommonTools::now_text());
  signalEnd.SetLastSteps([&exitRecords] { exitRecords.Write(); });

  startupRequests.reset();
  RunMainWindow(exitRecords, *broker);

  // A frame that never ran (it could not be made) has written nothing yet.
  if (!exitRecords.Written()) StartupSteps::Run([&exitRecords] { exitRecords.Write(); });
  // A save sent from a dialog closed just before (its window did not wait for it) reaches
  // the server before the process ends, within the same budget as the exit records.
  if (!platform::WindowWorker::WaitForKept(CMainFrameWnd::kClosingBudget)) {
    g_log.Write(3, "jobs of closed windows were still under way at the exit\n");
  }
  g_log.Write(6, "[程序运行结束时间]:%s\n", CommonTools::now_text().c_str());
  ReleaseServiceSingletons();
  g_log.Write(6, "完全退出程序!\n");
  ::ExitProcess(0);
  // Reached only when a test intercepts the exit.
  broker->close();
  delete broker;
  return 0;
}
