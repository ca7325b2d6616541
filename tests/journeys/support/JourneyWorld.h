#pragma once
// What a journey starts from: the campus server's fixture school served in this process
// (the patrol server, the base platform and the digital campus on one loopback port, no
// broker named), the program's settings pointed at it, the login component's session in a
// scratch folder, the headless driver and a UI thread for the program. A journey starts
// the real program (wWinMain) and works it only as a person does, through `user`; it reads
// the outcome from the fake services, the files written and the windows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <json/json.h>

#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "testing/services/CivilDate.h"
#include "testing/user/UserInput.h"
#include "tools/campus-server/CampusServer.h"

namespace journeys {

// The fixture's administrator, who holds every right.
extern const char kAdmin[];          // "admin"
extern const wchar_t kAdminPassword[];  // "admin123"

class JourneyWorld : public ::testing::Test {
 protected:
  JourneyWorld();
  // A generated school of that size in the fixtures' setting, for what only shows at scale.
  explicit JourneyWorld(const campus_server::SchoolSize& generated);
  ~JourneyWorld() override;

  // Config.ini beside the test program names the campus server, as after a first run.
  void WriteSettings();
  // No Config.ini: the program asks for the platform's address.
  static void RemoveSettings();
  static std::string SettingsText();
  // The login component holds a logged-in user, as when someone logged in on this PC.
  void LogInOnThisMachine(const std::string& userID);

  // wWinMain on the UI thread, as a fresh program start; returns once the program waits
  // for the user.
  void StartProgram();
  // The open main frame, waiting for it.
  HWND MainFrame();
  // Closes the main frame with its close button and "确定"; true once the program ended.
  bool CloseProgram();
  // Logs the user in on this machine, starts the program and finds its main frame; null
  // and a failure when none came.
  HWND StartLoggedIn(const std::string& userID);
  // Closes the program a journey left running on that frame.
  void CloseIfRunning(HWND frame);
  // The same after a slow server: it answers at once again, and the windows of those
  // classes a journey stopped half-way left over the frame are cancelled first.
  void CloseAtFullSpeed(HWND frame, std::initializer_list<const wchar_t*> leftOpen);
  // How many requests for that path the patrol server got.
  std::size_t RequestsTo(const std::string& path);
  bool ProgramEnded() const { return returned_.load() >= 0 || exitCode_.load() >= 0; }
  int ExitCode() const { return exitCode_.load(); }
  // The programs the program started (its restart after a logout).
  std::vector<std::wstring> Started() const;

  // Opens a page of the main frame by clicking its tab, and waits for the page's
  // own control `shown` to be on the screen.
  void OpenTab(const std::wstring& tab, const std::wstring& shown);

  // The system log entries (events as the user reads them, GBK) on the server, in order.
  std::vector<std::string> AuditEvents();

  // The row of the window's list whose cells show `text`; -1 when none does.
  int RowOf(HWND window, const std::wstring& list, const std::wstring& text);
  // Clicks the named button of that row; a failure when no row shows the text.
  void ClickRowButton(HWND window, const std::wstring& list, const std::wstring& text, const std::wstring& button);
  // The card of the tile layout whose named label shows `name`; -1 when none does.
  int CardOf(HWND window, const std::wstring& tiles, const std::wstring& label, const std::wstring& name);
  // Opens the menu of that card through its button and chooses the item; a failure when
  // no card shows the name.
  void ChooseFromCardMenu(HWND window, const std::wstring& tiles, const std::wstring& label, const std::wstring& button,
                          const std::wstring& name, const std::wstring& item);
  // A refused save leaves its dialog open; the journey goes on from the page.
  void CancelIfOpen(HWND dialog, const std::wstring& className);

  // The fixture school as the server holds it, found by the names its users read (GBK).
  // The plan or route row with that name; null when there is none.
  Json::Value ServerPlan(const std::string& gbkName);
  Json::Value ServerRoute(const std::string& gbkName);
  // The checkpoint ids linked to a route on the server, in id order.
  std::vector<int> LinkedCheckpoints(int route);
  // The checkpoint's id; -1 and a failure when the fixture has none of that name.
  int CheckpointId(const std::string& gbkName);
  // The exception records the server holds for the run filed under that key.
  std::vector<Json::Value> ExceptionRecords(const std::string& timeKey);
  // The key the server files a run's records under: its day and its slot ("07000830").
  static std::string TimeKey(const test_support::CivilDate& on, const std::string& slot);

  // The fixture's plans run from six days before the day they were made for: `day` is
  // that day, and the program's clock stands inside its morning slot (07:30), whatever
  // the hour the suite runs. False when the plan names no first day.
  static bool PinInsideMorningRound(const Json::Value& plan, test_support::CivilDate& day);
  // The results tab, listing the runs between those days as the user asks for them.
  void ShowResults(HWND frame, const test_support::CivilDate& from, const test_support::CivilDate& to);
  // The listed morning run of the night patrol (本部夜巡) on that day, opened with its
  // 查看: its view, or null and a failure when no row shows it.
  HWND OpenMorningRun(HWND frame, const test_support::CivilDate& on);

  // The route dialog filled in for a dormitory check (宿舍检查) of the second campus
  // (东湖校区): the name typed, the campus's tree awaited and those rows of it ticked.
  void FillEastCampusDormRoute(HWND dialog, const std::wstring& name, const std::vector<std::wstring>& rows);

  // 下载报告 on the home page: its dialog once shown, else null.
  HWND OpenDownload(HWND frame);
  // The dialog's 浏览 with the scripted chooser answering that folder.
  void ChooseFolder(HWND dialog, const std::string& folder);

  test_support::FakePatrolServer& patrol() { return campus_->Patrol(); }
  test_support::FakeBasePlatform& platform() { return campus_->Platform(); }
  test_support::FakeRoutesAndPlans& plans() { return campus_->Plans(); }
  std::string ServerUrl() const { return campus_->Url(); }

  // The program's variables, set by the first world before any member starts a thread: a
  // variable added while another thread reads the environment (Xlib as a window thread
  // opens its display, libcurl before each request) can move the table from under it.
  class ProcessPreparation {
   public:
    ProcessPreparation();
  };
  ProcessPreparation preparation_;

  // Config.ini is shared by every test process of this program: a world holds a lock on
  // the program's folder while it lives (declared before the rest, so taken before the file is
  // touched and let go after).
  class SettingsLock {
   public:
    SettingsLock();
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

   private:
    int fd_ = -1;
  };
  SettingsLock settingsLock_;

 private:
  explicit JourneyWorld(const std::optional<campus_server::SchoolSize>& generated);

  // What the program's exit and restart reach, kept until the UI thread is gone: a
  // program a failed journey left running still ends through them.
  class ProcessHooks {
   public:
    explicit ProcessHooks(JourneyWorld& world);
    ~ProcessHooks();
    ProcessHooks(const ProcessHooks&) = delete;
    ProcessHooks& operator=(const ProcessHooks&) = delete;
  };

  std::atomic<int> returned_{-1};
  std::atomic<int> exitCode_{-1};
  mutable std::mutex startedMutex_;
  std::vector<std::wstring> started_;
  ProcessHooks hooks_{*this};

 protected:
  boost::asio::io_context io_;
  std::unique_ptr<campus_server::CampusServer> campus_;
  platform::headless::TestDriver driver;
  platform::headless::GuiThread ui;
  userinput::UserInput user{driver};
};

}  // namespace journeys
