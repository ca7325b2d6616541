/*
 * Builds the world each journey test runs in: a fake campus server, a settings file pointing the
 * program at it, scratch places for the login session and instance count, and hooks that catch the
 * program's exit and any program it starts. The constructor resets login and program state and
 * writes the settings; StartProgram then runs wWinMain on the UI thread, and the user, driver and
 * ui helpers drive its windows. The rest are steps built on those helpers, plus readers that
 * decode GBK rows of the server's tables. The destructor undoes the constructor's state so that
 * the next journey starts clean.
 */
#include "tests/journeys/support/JourneyWorld.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/session/global_singleton.h"
#include "testing/session/ProgramSession.h"
#include "app/shell/dialogs/BkWindow.h"
#include "app/shell/login/OnlineUserClient.h"
#include "app/shell/messages/PhotoFeedBackWindow.h"
#include "app/shell/messages/ShellServices.h"
#include "platform/base/process/InstanceCounter.h"
#include "platform/base/process/Process.h"
#include "platform/base/process/Shell.h"
#include "platform/base/time/Clock.h"
#include "testing/base/LocalTime.h"
#include "platform/login/OnlineUserSession.h"
#include "testing/services/GbkWire.h"

int wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nShowCmd);

namespace journeys {

const char kAdmin[] = "admin";
const wchar_t kAdminPassword[] = L"admin123";

namespace {

namespace fs = std::filesystem;

fs::path ScratchRoot() {
  // Static, so every call in one process gets the same folder, and separate test processes get
  // separate folders through the pid.
  static const fs::path root = fs::temp_directory_path() / ("journeys-" + std::to_string(::getpid()));
  return root;
}

// Once per process: where the login component keeps its session and the program its
// instance count, away from the person running the tests.
void PrepareProcess() {
  // Environment variables are set only once, so later worlds in the same process reuse the same
  // session and counter files.
  static bool done = false;
  if (done) return;
  done = true;
  fs::create_directories(ScratchRoot() / "session");
  ::setenv("PATROL_LOGIN_SESSION_DIR", (ScratchRoot() / "session").c_str(), 1);
  ::setenv("PATROL_INSTANCE_COUNTER", (ScratchRoot() / "instances.count").c_str(), 1);
}

// The program's Config.ini beside the executable: shared by every test process run from the same
// build.
std::string SettingsFile() { return CommonTools::wstring_to_string(CommonTools::get_exe_dir()) + "/Config.ini"; }

// The toast and the shade are made once per process by the first main frame; a run in a
// process whose earlier run's windows went with their thread starts without them, as a
// new process would.
void ForgetWindowsOfEarlierRuns() {
  // A pointer is cleared only when it is set and its window is gone; a window still alive is kept.
  if (g_pFeedBackWnd != nullptr && !::IsWindow(g_pFeedBackWnd.load()->GetHWND())) g_pFeedBackWnd = nullptr;
  if (g_pBkWnd != nullptr && !::IsWindow(g_pBkWnd->GetHWND())) g_pBkWnd = nullptr;
}

}  // namespace

JourneyWorld::ProcessPreparation::ProcessPreparation() { PrepareProcess(); }

// The exclusive flock on the executable's folder blocks until no other process holds it, so only
// one world at a time writes and removes the shared Config.ini. If the open fails, fd_ is negative
// and the world goes on without the lock.
JourneyWorld::SettingsLock::SettingsLock() {
  fd_ = ::open(CommonTools::wstring_to_string(CommonTools::get_exe_dir()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

JourneyWorld::SettingsLock::~SettingsLock() {
  // Closing the descriptor releases the flock.
  if (fd_ >= 0) ::close(fd_);
}

JourneyWorld::ProcessHooks::ProcessHooks(JourneyWorld& world) {
  // Both hooks capture the world by reference, which is why the destructor removes them.
  platform::SetExitProcessHook([&world](UINT code) { world.exitCode_ = static_cast<int>(code); });
  platform::SetShellExecuteHook([&world](const std::wstring&, const std::wstring& file, const std::wstring&,
                                         const std::wstring&, int) -> INT_PTR {
    std::lock_guard<std::mutex> lock(world.startedMutex_);
    world.started_.push_back(file);
    // ShellExecute reports success with any value above 32, so the program takes the start as done
    // while only the file name is recorded.
    return 42;
  });
}

JourneyWorld::ProcessHooks::~ProcessHooks() {
  // Hooks are removed in the reverse order to how they were set.
  platform::SetShellExecuteHook(nullptr);
  platform::SetExitProcessHook(nullptr);
}

JourneyWorld::JourneyWorld() : JourneyWorld(std::nullopt) {}

JourneyWorld::JourneyWorld(const campus_server::SchoolSize& generated)
    : JourneyWorld(std::optional<campus_server::SchoolSize>(generated)) {}

JourneyWorld::JourneyWorld(const std::optional<campus_server::SchoolSize>& generated) {
  campus_ = std::make_unique<campus_server::CampusServer>(io_, 0, CAMPUS_FIXTURES,
                                                          campus_server::CampusServer::Broker::None, generated);
  // Any session, client or program session left by an earlier world in this process is dropped
  // before the settings are written.
  platform::login::OnlineUserSession::Clear();
  OnlineUserClient::Instance().Release();
  test_support::ForgetProgramSession(global_singleton::get_mutable_instance());
  WriteSettings();
}

JourneyWorld::~JourneyWorld() {
  // A journey that failed half-way leaves the program open: its windows go with the UI
  // thread, and the exit road runs into the hooks.
  ui.Call([] {});
  OnlineUserClient::Instance().Release();
  platform::login::OnlineUserSession::Clear();
  platform::InstanceCounter& counter = platform::InstanceCounter::Program();
  while (counter.Value() > 0) counter.Lower();
  RemoveSettings();
}

void JourneyWorld::WriteSettings() {
  const std::wstring server = CommonTools::string_to_wstring(ServerUrl());
  // Both addresses point at the same fake server.
  CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", server.c_str());
  CommonTools::write_config(L"LoginInfo", L"ServerAddr", server.c_str());
}

void JourneyWorld::RemoveSettings() {
  std::error_code error;
  // The error_code overload means a missing file is not an error.
  fs::remove(SettingsFile(), error);
}

std::string JourneyWorld::SettingsText() {
  std::ifstream in(SettingsFile(), std::ios::binary);
  // If the file is missing, the stream fails and this returns an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void JourneyWorld::LogInOnThisMachine(const std::string& userID) {
  // Puts a token the fake platform will accept into the session store, so a start that follows
  // finds the user already logged in.
  const std::string token = platform().issue_token(userID);
  platform::login::OnlineUserSession::Store(CommonTools::string_to_wstring(token));
}

void JourneyWorld::StartProgram() {
  // Reset to -1 so that a result or exit code from an earlier run is not read as this run's.
  returned_ = -1;
  exitCode_ = -1;
  // The run before ended as its process would have: it no longer counts.
  platform::InstanceCounter& counter = platform::InstanceCounter::Program();
  while (counter.Value() > 0) counter.Lower();
  test_support::ForgetProgramSession(global_singleton::get_mutable_instance());
  ForgetWindowsOfEarlierRuns();
  // Posted rather than called, because wWinMain runs the program's message loop and returns only
  // when the program ends.
  ui.Post([this] {
    // A writable array, because wWinMain takes a non-const LPWSTR.
    wchar_t empty[] = L"";
    returned_ = wWinMain(::GetModuleHandleW(nullptr), nullptr, empty, SW_SHOWNORMAL);
  });
  driver.WaitIdle();
}

HWND JourneyWorld::MainFrame() {
  const HWND frame = user.Window(L"CMainFrameWnd");
  // The frame comes busy while the start-up caches load; then the pages fill themselves
  // from the server on workers.
  user.Settle();
  user.WaitClosed(L"LoadingGifWnd");
  user.Settle();
  return frame;
}

bool JourneyWorld::CloseProgram() {
  const HWND frame = user.Window(L"CMainFrameWnd");
  // Nothing to close: returns false without clicking.
  if (frame == nullptr) return false;
  user.Click(frame, L"btn_close");
  // Answers the exit question with yes and checks that the question asked was the one expected.
  EXPECT_EQ(user.Answer(L"yes"), L"是否退出系统");
  return user.WaitFor("the program to end", [this] { return ProgramEnded(); });
}

std::vector<std::wstring> JourneyWorld::Started() const {
  // The shell hook pushes under this mutex, so callers get a copy instead of a view that the hook
  // could change.
  std::lock_guard<std::mutex> lock(startedMutex_);
  return started_;
}

void JourneyWorld::OpenTab(const std::wstring& tab, const std::wstring& shown) {
  const HWND frame = MainFrame();
  user.Click(frame, tab);
  user.WaitShown(frame, shown);
  user.Settle();
}

HWND JourneyWorld::StartLoggedIn(const std::string& userID) {
  LogInOnThisMachine(userID);
  StartProgram();
  const HWND frame = MainFrame();
  // EXPECT rather than ASSERT, so a missing frame is returned as nullptr and the caller decides
  // whether to stop.
  EXPECT_NE(frame, nullptr) << "no main frame came";
  return frame;
}

void JourneyWorld::CloseIfRunning(HWND frame) {
  if (frame == nullptr || ProgramEnded()) return;
  EXPECT_TRUE(CloseProgram());
}

int JourneyWorld::RowOf(HWND window, const std::wstring& list, const std::wstring& text) {
  const std::vector<std::wstring> rows = user.Items(window, list);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Substring match, so the first row whose text contains the given text wins; -1 means none.
    if (rows[i].find(text) != std::wstring::npos) return static_cast<int>(i);
  }
  return -1;
}

void JourneyWorld::ClickRowButton(HWND window, const std::wstring& list, const std::wstring& text,
                                  const std::wstring& button) {
  const int row = RowOf(window, list, text);
  // ASSERT in a void method only returns from it; the caller carries on.
  ASSERT_GE(row, 0) << "no row of " << CommonTools::wstring_to_string(list) << " shows "
                    << CommonTools::wstring_to_string(text);
  user.ClickInItem(window, list, row, button);
}

int JourneyWorld::CardOf(HWND window, const std::wstring& tiles, const std::wstring& label, const std::wstring& name) {
  const std::vector<std::wstring> names = user.ItemTexts(window, tiles, label);
  for (size_t i = 0; i < names.size(); ++i) {
    // Unlike RowOf, the card's label must equal the name exactly.
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void JourneyWorld::ChooseFromCardMenu(HWND window, const std::wstring& tiles, const std::wstring& label,
                                      const std::wstring& button, const std::wstring& name, const std::wstring& item) {
  const int card = CardOf(window, tiles, label, name);
  ASSERT_GE(card, 0) << "no card shows " << CommonTools::wstring_to_string(name);
  user.ClickInItem(window, tiles, card, button);
  const HWND menu = user.Window(L"SkinMenuWnd");
  // If no menu window comes, the item is not clicked, and the calling step passes without having
  // chosen it.
  if (menu != nullptr) user.Click(menu, item);
}

void JourneyWorld::CancelIfOpen(HWND dialog, const std::wstring& className) {
  if (user.IsOpen(className)) user.Click(dialog, L"btn_Cancel");
  // Expected closed whether or not this call had to cancel it.
  EXPECT_TRUE(user.WaitClosed(className));
}

std::vector<std::string> JourneyWorld::AuditEvents() {
  std::vector<std::string> events;
  const Json::Value all = patrol().audit_log().all();
  // Events come back in the order the audit log holds them, decoded from GBK so they compare with
  // plain strings.
  for (const Json::Value& row : all) events.push_back(test_support::gbk_from_wire(row["strEvent"].asString()));
  return events;
}

Json::Value JourneyWorld::ServerPlan(const std::string& gbkName) {
  for (const Json::Value& row : plans().plans().all()) {
    // First row whose decoded name matches; a null Json value when none does, which callers check
    // with isNull.
    if (test_support::gbk_from_wire(row["Name"].asString()) == gbkName) return row;
  }
  return Json::Value();
}

Json::Value JourneyWorld::ServerRoute(const std::string& gbkName) {
  for (const Json::Value& row : plans().routes().all()) {
    if (test_support::gbk_from_wire(row["strName"].asString()) == gbkName) return row;
  }
  return Json::Value();
}

std::vector<int> JourneyWorld::LinkedCheckpoints(int route) {
  std::vector<int> ids;
  for (const Json::Value& link : plans().links().all()) {
    if (link["iRouteId"].asInt() == route) ids.push_back(link["iDeviceID"].asInt());
  }
  // Sorted, so that a comparison with a sorted expected list does not depend on the order links
  // were stored in.
  std::sort(ids.begin(), ids.end());
  return ids;
}

int JourneyWorld::CheckpointId(const std::string& gbkName) {
  // The fixture's checkpoints carry their name under either key.
  for (const Json::Value& row : patrol().checkpoints().all()) {
    for (const char* key : {"strName", "Name"}) {
      if (row.isMember(key) && test_support::gbk_from_wire(row[key].asString()) == gbkName) return row["iID"].asInt();
    }
  }
  // Records a failure and returns -1, so that the journey reports the missing name instead of
  // matching nothing.
  ADD_FAILURE() << "the fixture has no checkpoint " << gbkName;
  return -1;
}

std::vector<Json::Value> JourneyWorld::ExceptionRecords(const std::string& timeKey) {
  std::vector<Json::Value> found;
  for (const Json::Value& row : patrol().exception_records().all()) {
    // Exact match on the whole time key, as TimeKey builds it.
    if (row["strTime"].asString() == timeKey) found.push_back(row);
  }
  return found;
}

std::string JourneyWorld::TimeKey(const test_support::CivilDate& on, const std::string& slot) {
  char digits[16] = {0};
  // Zero-padded year, month and day: year 7, month 3, day 9 gives 00070309, then the slot is
  // appended.
  std::snprintf(digits, sizeof digits, "%04d%02d%02d", on.year, on.month, on.day);
  return digits + slot;
}

bool JourneyWorld::PinInsideMorningRound(const Json::Value& plan, test_support::CivilDate& day) {
  test_support::CivilDate first;
  // The first ten characters of strDate are taken as the plan's first day; if they do not parse,
  // day is left untouched and false is returned.
  if (!test_support::CivilDate::parse(plan["strDate"].asString().substr(0, 10), first)) return false;
  day = first.plus(6);
  // Six days after the plan's first day at 07:30, which falls inside the 07:00-08:30 round that
  // OpenMorningRun looks for.
  platform::PinWallClock(test_support::LocalTime(day.year, day.month, day.day, 7, 30));
  return true;
}

void JourneyWorld::ShowResults(HWND frame, const test_support::CivilDate& from, const test_support::CivilDate& to) {
  OpenTab(L"tabResultManagement", L"list-Result");
  user.PickDate(frame, L"dt_SResultdate", from.year, from.month, from.day, frame, L"lab_ResultlistCounts");
  user.PickDate(frame, L"dt_EResultdate", to.year, to.month, to.day, frame, L"lab_ResultlistCounts");
  user.Click(frame, L"InspectRecordFind");
  user.Settle();
}

HWND JourneyWorld::OpenMorningRun(HWND frame, const test_support::CivilDate& on) {
  const std::wstring when = CommonTools::string_to_wstring(on.text()) + L" 07:00-08:30";
  const std::vector<std::wstring> names = user.ItemTexts(frame, L"list-Result", L"UserName");
  const std::vector<std::wstring> times = user.ItemTexts(frame, L"list-Result", L"Time");
  // Names and times are read as two parallel lists; a row counts only if both match, and the scan
  // stops at the end of the shorter list.
  for (size_t row = 0; row < names.size() && row < times.size(); ++row) {
    if (names[row] != L"本部夜巡" || times[row] != when) continue;
    user.ClickInItem(frame, L"list-Result", static_cast<int>(row), L"btn_Look");
    return user.Window(L"LookPlanWnd");
  }
  ADD_FAILURE() << "no row of the night patrol's morning round at " << CommonTools::wstring_to_string(when);
  return nullptr;
}

HWND JourneyWorld::OpenDownload(HWND frame) {
  user.WaitShown(frame, L"DownLoadBtn");
  user.Click(frame, L"DownLoadBtn");
  return user.Window(L"DownWindow");
}

void JourneyWorld::ChooseFolder(HWND dialog, const std::string& folder) {
  // The folder is scripted before the click so that the picker that the click opens finds its
  // answer waiting.
  driver.ScriptFolder(CommonTools::string_to_wstring(folder));
  user.Click(dialog, L"btn_find");
}

void JourneyWorld::FillEastCampusDormRoute(HWND dialog, const std::wstring& name,
                                           const std::vector<std::wstring>& rows) {
  user.Type(dialog, L"Edit_RouteName", name);
  user.PickCombo(dialog, L"Comb_RouteType", L"宿舍检查");
  user.PickCombo(dialog, L"Comb_CampusName", L"东湖校区");
  // Rows are ticked only after the campus choice has settled.
  user.Settle();
  for (const std::wstring& row : rows) user.TickTreeRow(dialog, L"treeArealist", row);
}

void JourneyWorld::CloseAtFullSpeed(HWND frame, std::initializer_list<const wchar_t*> leftOpen) {
  // The hold is lifted first so that the cancels and the close below do not each wait on the held
  // server.
  patrol().http().hold_every_request(std::chrono::milliseconds(0));
  for (const wchar_t* window : leftOpen) {
    const HWND open = ::FindWindowW(window, nullptr);
    // A listed window is cancelled only while the program still runs and that window class is
    // found on screen.
    if (frame != nullptr && !ProgramEnded() && open != nullptr) user.Click(open, L"btn_Cancel");
  }
  CloseIfRunning(frame);
}

std::size_t JourneyWorld::RequestsTo(const std::string& path) {
  std::size_t count = 0;
  // Counts every recorded request to the exact path, so callers compare against a count taken
  // earlier or clear the requests first.
  for (const auto& request : patrol().http().requests()) count += request.path() == path ? 1 : 0;
  return count;
}

}  // namespace journeys
