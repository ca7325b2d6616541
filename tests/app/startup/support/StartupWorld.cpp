/*
 * Provides the shared setting every start-up test runs in. Once per process it builds a scratch
 * folder named after the process id, points the session folder and instance counter there through
 * environment variables, and starts the log and skin path. Each StartupWorld removes Config.ini,
 * clears the login session, seeds the fake platform with user u1 (type 2, identity IC0003), two
 * identities and a school, and points the session at the fake patrol server; the destructor closes
 * left-over windows and clears the same state again. Free helpers find windows by class or thread,
 * run code on a window's thread, look up controls and read the log and recorded requests.
 */
#include "tests/app/startup/support/StartupWorld.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/Log.h"
#include "app/shell/login/OnlineUserClient.h"
#include "platform/base/text/CodePage.h"
#include "platform/login/OnlineUserObject.h"
#include "platform/login/OnlineUserSession.h"
#include "platform/user/window/WindowHelpers.h"
#include "testing/http/RefusingAddress.h"
#include "testing/services/QueryValues.h"
#include "testing/session/ProgramSession.h"
#include "testing/ui/ProductWindowClasses.h"
#include "ui/core/manager/CWindowManagerList.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace startuptest {

const char kUser[] = "u1";
const char kPassword[] = "pw1";
const char kSchool[] = "s1";

namespace {

namespace fs = std::filesystem;

// Static so every call in the process yields the same folder; the process id keeps concurrent test
// processes apart.
fs::path ScratchRoot() {
  static const fs::path root = fs::temp_directory_path() / ("startup-tests-" + std::to_string(::getpid()));
  return root;
}

// Once per process: the log, the session folder and the skins.
void PrepareProcess() {
  // call_once keeps the environment, log and skin setup to the first fixture of the process.
  static std::once_flag once;
  std::call_once(once, [] {
    fs::create_directories(ScratchRoot() / "log");
    fs::create_directories(ScratchRoot() / "session");
    ::setenv("PATROL_LOGIN_SESSION_DIR", (ScratchRoot() / "session").c_str(), 1);
    ::setenv("PATROL_INSTANCE_COUNTER", (ScratchRoot() / "instances.count").c_str(), 1);
    g_log.Init("log", 7, 104857600, (ScratchRoot() / "log").string());
    SkinUI::CWindowManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    // Skins are looked for in a "skin" folder under the program's instance path.
    SkinUI::CWindowManagerUI::SetResourcePath(SkinUI::CWindowManagerUI::GetInstancePath() + L"skin");
  });
}

// State passed to EnumWindows: the wanted class and the first match.
struct ClassSearch {
  std::wstring className;
  HWND found = nullptr;
};

BOOL CALLBACK MatchClass(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ClassSearch*>(param);
  wchar_t name[128] = {0};
  ::GetClassNameW(hwnd, name, 128);
  // Returning TRUE keeps enumerating; hidden windows of the class are skipped, and FALSE stops at
  // the first visible match.
  if (search->className != name || !::IsWindowVisible(hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

// Finds the window manager painting hwnd among the registered managers; null when none paints it.
SkinUI::CWindowManagerUI* ManagerOf(HWND hwnd) {
  for (const SkinUI::CWindowManagerList::Entry& entry : SkinUI::CWindowManagerList::Instance().Snapshot()) {
    if (entry.pManager->GetPaintWindow() == hwnd) return entry.pManager;
  }
  return nullptr;
}

// The image descriptions a control was given (the framework keeps them to itself).
class ImagesOf : public SkinUI::CControlUI {
 public:
  // Derives from CControlUI only to name the protected m_diBk member; the member pointer still
  // applies to any CControlUI.
  static std::wstring Background(SkinUI::CControlUI* control) {
    return (control->*&ImagesOf::m_diBk).GetAttributeString().GetData();
  }
};

}  // namespace

std::wstring BackgroundOf(SkinUI::CControlUI* control) { return ImagesOf::Background(control); }

std::string RefusingBaseUrl() { return test_support::RefusingBaseUrl(); }

// Config.ini sits in the executable's folder.
std::string ConfigFile() { return CommonTools::wstring_to_string(CommonTools::get_exe_dir()) + "/Config.ini"; }

void RemoveConfig() {
  std::error_code error;
  // Restores owner read and write before removing, so a file a test made read-only is still
  // removed; errors are ignored.
  fs::permissions(ConfigFile(), fs::perms::owner_read | fs::perms::owner_write, error);
  fs::remove(ConfigFile(), error);
}

std::string ConfigText() {
  std::ifstream in(ConfigFile(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool LogHas(const std::string& text) {
  const fs::path file = ScratchRoot() / "log" / "log_info.log";
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

HWND FindWindowOfClass(const std::wstring& className) {
  // A name that is not one of the program's window classes fails the test, so a misspelt class
  // does not pass as no window open.
  if (!controltest::IsProductWindowClass(className)) {
    ADD_FAILURE() << "no window of the program has the class \"" << platform::codepage::WideToUtf8(className) << "\"";
    return nullptr;
  }
  ClassSearch search;
  search.className = className;
  ::EnumWindows(&MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// True when any visible top-level window belongs to the given thread.
bool ShowsAWindow(DWORD threadId) {
  struct Search {
    DWORD threadId;
    bool found;
  } search{threadId, false};
  ::EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* search = reinterpret_cast<Search*>(param);
        if (::GetWindowThreadProcessId(hwnd, nullptr) != search->threadId || !::IsWindowVisible(hwnd)) return TRUE;
        search->found = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void OnWindowThread(HWND hwnd, const std::function<void()>& call) {
  platform::user::RunOnOwnerThread(hwnd, [&call]() -> LRESULT {
    call();
    return 0;
  }, true);
}

SkinUI::CControlUI* FindControl(HWND hwnd, LPCTSTR name) {
  SkinUI::CWindowManagerUI* manager = ManagerOf(hwnd);
  // With no manager for hwnd the control is null too, and the failure is recorded.
  SkinUI::CControlUI* control = manager == nullptr ? nullptr : manager->FindControl(name);
  if (control == nullptr) {
    ADD_FAILURE() << "the window holds no control named \"" << platform::codepage::WideToUtf8(name) << "\"";
  }
  return control;
}

// An exclusive flock on the executable's folder, held until the descriptor closes, serialises
// fixtures that share Config.ini; if the folder cannot be opened, no lock is taken.
StartupWorld::ConfigLock::ConfigLock() {
  fd_ = ::open(CommonTools::wstring_to_string(CommonTools::get_exe_dir()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

StartupWorld::ConfigLock::~ConfigLock() {
  if (fd_ >= 0) ::close(fd_);
}

StartupWorld::ExitInterception::ExitInterception() {
  // The hook copies code_ and stores each exit code the program asks for into it.
  platform::SetExitProcessHook([code = code_](UINT exitCode) { code->store(static_cast<int>(exitCode)); });
}

StartupWorld::ExitInterception::~ExitInterception() { platform::SetExitProcessHook(nullptr); }

StartupWorld::ProcessPreparation::ProcessPreparation() { PrepareProcess(); }

// Order: stale config and session go first, then the fake platform is seeded, then the session is
// pointed at the fake patrol server.
StartupWorld::StartupWorld() {
  RemoveConfig();
  platform::login::OnlineUserSession::Clear();
  platform::login::OnlineUserObject::Register();
  // Nothing listens on this loopback address: the broker's connection fails at once.
  platform.set_address("E80", "http://127.0.0.2:9/");
  AddUser(kUser, 2, {"IC0003"}, kPassword);
  platform.add_identity({"IC0003", "巡更人员", "/Icons/IC0003.png", 0});
  platform.add_identity({"IC0001", "超级管理员", "/Icons/IC0001.png", 1});
  platform.set_school_name(kSchool, "城南中学");
  // Releases the client singleton here and in the destructor, so each test starts with it
  // released.
  OnlineUserClient::Instance().Release();
  global_singleton& s = session();
  test_support::ForgetProgramSession(s);
  s.m_strBaseAddr.Set(patrol.base_url());
  s.m_strServerAddr.Set(patrol.base_url());
}

StartupWorld::~StartupWorld() {
  // Windows are destroyed through ui.Call; only the login, address and message windows are looked
  // for.
  ui.Call([] {
    // Windows a failed test left open.
    for (HWND open : {FindWindowOfClass(L"LoginWnd"), FindWindowOfClass(L"InputQVBaseAddrWndUI"),
                      FindWindowOfClass(L"MessagWnd")}) {
      if (open != nullptr) ::DestroyWindow(open);
    }
  });
  OnlineUserClient::Instance().Release();
  test_support::ForgetProgramSession(session());
  RemoveConfig();
  platform::login::OnlineUserSession::Clear();
}

void StartupWorld::AddUser(const std::string& id, int type, const std::vector<std::string>& identities,
                           const std::string& password) {
  // The user's name is "用户" plus the id, and the account's login name is the id itself.
  test_support::FakePlatformUser user;
  user.userID = id;
  user.userName = "用户" + id;
  user.schoolID = kSchool;
  user.userType = type;
  user.identityCodes = identities;
  platform.add_user(user);
  platform.add_account(id, password, id);
}

// Waits for idle, reads the message box's text and kind, closes it with WM_CLOSE and waits again;
// with no box it returns a default ShownMessage.
ShownMessage StartupWorld::CloseMessage() {
  driver.WaitIdle();
  ShownMessage shown;
  const HWND box = FindWindowOfClass(L"MessagWnd");
  if (box == nullptr) return shown;
  OnWindowThread(box, [&] {
    SkinUI::CControlUI* context = FindControl(box, L"VContext");
    if (context != nullptr) shown.text = context->GetText().GetData();
  });
  // The box's icon names its kind.
  OnWindowThread(box, [&] {
    SkinUI::CControlUI* context = FindControl(box, L"VContext");
    if (context == nullptr) return;
    const std::wstring image = BackgroundOf(context);
    // Kind comes from the background image: 1 for 提示, 7 for 操作失败; the later check wins when both
    // match.
    if (image.find(L"提示") != std::wstring::npos) shown.kind = 1;
    if (image.find(L"操作失败") != std::wstring::npos) shown.kind = 7;
  });
  ::PostMessageW(box, WM_CLOSE, 0, 0);
  driver.WaitIdle();
  return shown;
}

std::vector<test_support::RecordedRequest> StartupWorld::RequestsTo(const std::string& path) const {
  std::vector<test_support::RecordedRequest> matching;
  // requests() is reached through a non-const server, hence the const_cast.
  for (const test_support::RecordedRequest& request : const_cast<test_support::FakePatrolServer&>(patrol).http().requests()) {
    if (request.path() == path) matching.push_back(request);
  }
  return matching;
}

std::vector<std::string> StartupWorld::CheckedTokens() const {
  std::vector<std::string> tokens;
  for (const test_support::RecordedRequest& request : RequestsTo("/UserMgr/PowerMgr/GetIdentityTypeByUserID")) {
    const std::string header = request.header("Authorization");
    // rfind at 0 tests for the "X-Token=" prefix; its 8 characters are stripped, and any other
    // header is kept whole.
    tokens.push_back(header.rfind("X-Token=", 0) == 0 ? header.substr(8) : header);
  }
  return tokens;
}

}  // namespace startuptest
