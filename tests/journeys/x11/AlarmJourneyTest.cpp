// The live alarm on a real X display, without a window manager and under openbox: the
// program runs with its main frame open and the broker consumer subscribed to the test
// node; patrol records announced there raise the real toast and the real alarm on the
// consumer's thread. What counts is what the server shows (read back from the screen)
// and what a click there (sent through XTest) reaches, in every order of toast, alarm,
// the exit question and a click on the main frame.
#include <gtest/gtest.h>

#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonTools/text/Conversions.h"
#include "data/access/StartupCaches.h"
#include "data/broker/rabbitmq_helper.h"
#include "platform/base/text/CodePage.h"
#include "platform/user/dialogs/ShellDialogScript.h"
#include "testing/x11/ScreenCapture.h"
#include "testing/x11/TestDisplay.h"
#include "tests/data/broker/BrokerAdmin.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tests/journeys/x11/FocusedWindow.h"
#include "tests/journeys/x11/OwnHome.h"
#include "ui/core/control/CControlUI.h"

// The keysyms' names alone (no Xlib declarations, whose macros clash with ours).
#include <X11/keysym.h>

namespace journeys {
namespace {

using broker_test::BrokerAdmin;
using platform::x11::ScreenCapture;
using x11test::TestDisplay;

namespace fs = std::filesystem;

const OwnHome g_home("alarm-home");

// Something that happens to the user while the program runs.
enum class Step { Toast, Alarm, ExitQuestion, ClickFrame };

const char* Name(Step step) {
  switch (step) {
    case Step::Toast: return "toast";
    case Step::Alarm: return "alarm";
    case Step::ExitQuestion: return "exit question";
    case Step::ClickFrame: return "click on the frame";
  }
  return "?";
}

std::string Describe(const std::vector<Step>& steps) {
  std::string text;
  for (Step step : steps) text += std::string(text.empty() ? "" : ", ") + Name(step);
  return text;
}

std::string Announcement(int recordId) {
  return R"({"msgId":"m)" + std::to_string(recordId) + R"(","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":)" +
         std::to_string(recordId) + R"(,"RecordType":2}]})";
}

bool IsRed(uint32_t rgb) {
  const int r = int(rgb >> 16) & 0xFF, g = int(rgb >> 8) & 0xFF, b = int(rgb) & 0xFF;
  return r > 150 && r - g > 60 && r - b > 60;
}

// The camera dialog's navy, until pictures come.
bool IsNavy(uint32_t rgb) {
  const int r = int(rgb >> 16) & 0xFF, g = int(rgb >> 8) & 0xFF, b = int(rgb) & 0xFF;
  return r < 40 && g < 80 && b > 80;
}

// A checkpoint of the fixture school bound to a camera, as the program cached it at login.
int CheckpointWithCamera() {
  for (const auto& entry : g_mapInspectPosDevice.Copy()) {
    if (!entry.second.strCamIp.empty()) return entry.first;
  }
  return 0;
}

class AlarmJourney : public JourneyWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok());
    const std::string problem = BrokerAdmin::Check();
    ASSERT_EQ(problem, "") << "RabbitMQ is not usable on 127.0.0.1:" << BrokerAdmin::Port()
                            << " (scripts/start-broker starts it)";
    BrokerAdmin::Purge();
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
    // The program names no broker here (other runs may share the host's); the consumer
    // it starts is subscribed to the suite's node, as the program's own would be.
    MqConnectInfo settings = GetMqConnectInfo();
    settings.host = BrokerAdmin::kHost;
    settings.port = BrokerAdmin::Port();
    consumer.connect(settings);
    ASSERT_TRUE(user.WaitFor("the consumer to subscribe", [] { return BrokerAdmin::ConsumerCount() == 1; }));
  }

  void TearDown() override {
    if (HWND alarm = Alarm()) ::PostMessageW(alarm, WM_CLOSE, 0, 0);
    consumer.close();
    if (!user.Message().empty()) user.Answer(L"cancle");
    CloseIfRunning(frame);
    BrokerAdmin::Purge();
  }

  // The patrol server holds the record the announcement names; a normal visit makes a
  // toast, an abnormal one an alarm.
  void Announce(bool abnormal, int checkpoint = 0) {
    const int id = nextRecord++;
    Json::Value visit(Json::objectValue);
    visit["iID"] = id;
    visit["iType"] = 2;
    visit["iPlanID"] = 1;
    visit["iPositionID"] = checkpoint;
    visit["strInspectPeopleID"] = "xg01";
    visit["strDate"] = "2024-03-06";
    visit["strTime"] = abnormal ? "21:30" : "21:20";
    visit["iState"] = 1;
    visit["iResult"] = abnormal ? 0 : 1;
    visit["iAbnormal"] = abnormal ? 1 : 0;
    plans().visits().seed(visit);
    BrokerAdmin::Publish(Announcement(id));
  }

  static HWND Shown(const wchar_t* className) {
    const HWND hwnd = ::FindWindowW(className, nullptr);
    return hwnd != nullptr && ::IsWindowVisible(hwnd) ? hwnd : nullptr;
  }
  static HWND Alarm() { return ::FindWindowW(L"AlarmWindow", nullptr); }

  // Where the named control of the window lies on the screen, once laid out.
  bool ControlCentre(HWND window, const std::wstring& name, POINT* at) {
    RECT pos = {};
    user.Read(window, name, [&](SkinUI::CControlUI* control) { pos = control->GetPos(); });
    if (pos.right <= pos.left || pos.bottom <= pos.top) return false;
    *at = POINT{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
    return ::ClientToScreen(window, at) != FALSE;
  }

  // A person's click on the screen, wherever the layer thinks the windows are. It goes the
  // journeys' way through XTest, which waits as a person does for the window to show under
  // the pointer and for the press to reach the program: a window manager holds a press
  // on a window it is still mapping or raising.
  void ClickOnScreen(POINT at) {
    driver.Click(at.x, at.y);
    TestDisplay::FlushBackend();
  }

  void ClickControl(HWND window, const std::wstring& name) {
    POINT at = {};
    ASSERT_TRUE(user.WaitFor("the control to be laid out", [&] { return ControlCentre(window, name, &at); }));
    ClickOnScreen(at);
  }

  // The share of the area that the screen shows in the colour `is` takes.
  double ShareOf(const RECT& area, bool (*is)(uint32_t)) {
    cairo_surface_t* image = ScreenCapture::Grab(area);
    if (image == nullptr) return 0;
    int red = 0, all = 0;
    const int width = area.right - area.left, height = area.bottom - area.top;
    for (int y = 45; y < height - 5; y += 7) {
      for (int x = 5; x < width - 5; x += 7) {
        ++all;
        if (is(ScreenCapture::PixelAt(image, x, y))) ++red;
      }
    }
    cairo_surface_destroy(image);
    return all == 0 ? 0 : double(red) / all;
  }

  // The alarm is on the screen, above whatever else is open.
  bool AlarmOnScreen(HWND alarm, int limitMs = TestDisplay::kPatienceMs) {
    return TestDisplay::WaitUntil(
        [&] {
          RECT rect = {};
          return ::IsWindowVisible(alarm) && ::GetWindowRect(alarm, &rect) && ShareOf(rect, IsRed) > 0.6;
        },
        limitMs);
  }

  HWND AwaitAlarm() {
    HWND alarm = nullptr;
    POINT at = {};
    user.WaitFor("the alarm to open", [&] {
      alarm = Shown(L"AlarmWindow");
      return alarm != nullptr && ControlCentre(alarm, L"btn_close", &at);
    });
    return alarm;
  }

  void Take(Step step) {
    switch (step) {
      case Step::Toast:
        Announce(false);
        ASSERT_TRUE(user.WaitFor("the toast to show", [] { return Shown(L"PhotoFeedBackWindow") != nullptr; }));
        return;
      case Step::Alarm:
        Announce(true);
        ASSERT_NE(AwaitAlarm(), nullptr);
        return;
      case Step::ExitQuestion:
        ClickControl(frame, L"btn_close");
        ASSERT_TRUE(user.WaitFor("the exit question", [] { return Shown(L"MessagWnd") != nullptr; }));
        return;
      case Step::ClickFrame: {
        // The frame's own caption, away from the centred alarm and message box.
        RECT rect = {};
        ::GetWindowRect(frame, &rect);
        ClickOnScreen(POINT{rect.left + 300, rect.top + 10});
        return;
      }
    }
  }

  void CancelExitQuestion() {
    const HWND question = Shown(L"MessagWnd");
    ASSERT_NE(question, nullptr);
    ClickControl(question, L"cancle");
    EXPECT_TRUE(user.WaitFor("the exit question to close", [] { return Shown(L"MessagWnd") == nullptr; }));
  }

  // The toast stays while the pointer rests on it: a person moves the mouse away.
  bool AwaitToastGone() {
    display.MovePointer(5, 5);
    return user.WaitFor("the toast to go", [] { return Shown(L"PhotoFeedBackWindow") == nullptr; });
  }

  // The alarm shows above the rest and its × closes it.
  void ExpectAlarmAnswers(const std::string& when) {
    const HWND alarm = Alarm();
    ASSERT_NE(alarm, nullptr) << when;
    const bool onScreen = AlarmOnScreen(alarm);
    if (!onScreen) display.SaveScreen("alarm-hidden-" + ScreenName());
    EXPECT_TRUE(onScreen) << "the alarm is not on the screen after " << when;
    ClickControl(alarm, L"btn_close");
    EXPECT_TRUE(TestDisplay::WaitUntil([&] { return !::IsWindow(alarm); }))
        << "the alarm's × did not close it after " << when;
  }

  static std::string ScreenName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
  }

  x11test::TestDisplay display;
  rabbitmq_helper consumer;
  HWND frame = nullptr;
  int nextRecord = 9001;
};

// Each order on a fresh start of the program. The consumer takes no announcement while
// an alarm is open, so a toast comes before the alarm (the camera button's comes after).
class AlarmOrder : public AlarmJourney, public ::testing::WithParamInterface<std::vector<Step>> {};

TEST_P(AlarmOrder, TheAlarmComesOnTopAndAnswers) {
  const std::vector<Step>& steps = GetParam();
  const std::string when = Describe(steps);
  for (Step step : steps) Take(step);
  // The exit question asked while the alarm shows comes over it, as the window the user
  // just opened; once answered, the alarm is there again.
  const auto position = [&](Step step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  const bool questionLast = position(Step::ExitQuestion) < long(steps.size()) && position(Step::ExitQuestion) > position(Step::Alarm);
  if (questionLast) CancelExitQuestion();
  ExpectAlarmAnswers(when);
  // The exit question asked before the alarm stays and answers, under the alarm that came.
  if (!questionLast && Shown(L"MessagWnd") != nullptr) CancelExitQuestion();
  EXPECT_FALSE(ProgramEnded());
}

INSTANTIATE_TEST_SUITE_P(Orders, AlarmOrder,
                         ::testing::Values(std::vector<Step>{Step::Alarm},
                                           std::vector<Step>{Step::Toast, Step::Alarm},
                                           std::vector<Step>{Step::ExitQuestion, Step::Alarm},
                                           std::vector<Step>{Step::Alarm, Step::ExitQuestion},
                                           std::vector<Step>{Step::Alarm, Step::ClickFrame},
                                           std::vector<Step>{Step::Toast, Step::Alarm, Step::ClickFrame},
                                           std::vector<Step>{Step::ExitQuestion, Step::Toast, Step::Alarm, Step::ClickFrame}),
                         [](const ::testing::TestParamInfo<std::vector<Step>>& info) {
                           std::string name;
                           for (Step step : info.param) {
                             for (const char* c = Name(step); *c; ++c) {
                               if (*c != ' ') name += *c;
                             }
                             name += '_';
                           }
                           return name + std::to_string(info.index);
                         });

// Its camera button answers too: a checkpoint without a camera says so in a toast.
TEST_F(AlarmJourney, TheAlarmsCameraButtonAnswers) {
  Take(Step::Toast);
  Take(Step::Alarm);
  const HWND alarm = Alarm();
  ASSERT_TRUE(AlarmOnScreen(alarm));
  ASSERT_TRUE(AwaitToastGone());
  ClickControl(alarm, L"btn_Cam1");
  EXPECT_TRUE(user.WaitFor("the camera's toast", [] { return Shown(L"PhotoFeedBackWindow") != nullptr; }));
  ExpectAlarmAnswers("its camera button");
}

// The camera dialog opened from the topmost alarm comes above it, and the alarm is there
// again once the dialog is closed.
TEST_F(AlarmJourney, TheCameraDialogOpenedFromTheAlarmComesAboveIt) {
  const int checkpoint = CheckpointWithCamera();
  ASSERT_NE(checkpoint, 0) << "the fixture school binds a camera to a checkpoint";
  Announce(true, checkpoint);
  const HWND alarm = AwaitAlarm();
  ASSERT_NE(alarm, nullptr);
  ASSERT_TRUE(AlarmOnScreen(alarm));
  ClickControl(alarm, L"btn_Cam1");
  HWND camera = nullptr;
  ASSERT_TRUE(user.WaitFor("the camera dialog", [&] { return (camera = Shown(L"CamPlay")) != nullptr; }));
  RECT alarmRect = {}, cameraRect = {}, both = {};
  ::GetWindowRect(alarm, &alarmRect);
  ::GetWindowRect(camera, &cameraRect);
  ASSERT_TRUE(::IntersectRect(&both, &alarmRect, &cameraRect)) << "the dialog lies over the alarm";
  const bool above = TestDisplay::WaitUntil([&] { return ShareOf(both, IsNavy) > 0.6; });
  if (!above) display.SaveScreen("camera-under-the-alarm");
  EXPECT_TRUE(above) << "the camera dialog is not above the alarm it was opened from";
  if (::IsWindow(camera)) ClickControl(camera, L"btn_close");
  EXPECT_TRUE(TestDisplay::WaitUntil([&] { return !::IsWindow(camera); })) << "the camera dialog's × closes it";
  ExpectAlarmAnswers("the camera dialog");
}

// A patrol message comes in while the user types a search: its toast shows without taking
// the keyboard, and every key typed before, while and after it lands in the field. A window
// manager gives the keyboard to a window as it maps unless told not to: the keys then went
// to the toast, and once it had gone, to no window at all.
TEST_F(AlarmJourney, KeysTypedWhileAToastComesInReachTheFieldTheUserTypesIn) {
  OpenTab(L"tabResultManagement", L"list-Result");
  user.Click(frame, L"tablog");
  ASSERT_TRUE(user.WaitShown(frame, L"Rich_LogFind"));
  user.Type(frame, L"Rich_LogFind", L"abc");
  Take(Step::Toast);
  user.TypeHere(L"def");
  EXPECT_NE(Shown(L"PhotoFeedBackWindow"), nullptr) << "typed while the toast shows";
  user.Key(VK_SPACE);
  user.TypeHere(L"ghi");
  EXPECT_EQ(user.Text(frame, L"Rich_LogFind"), L"abcdef ghi");
  EXPECT_EQ(::GetForegroundWindow(), frame) << "the toast took the activation";
  EXPECT_EQ(display.CurrentFocus(), TestDisplay::NativeWindow(frame)) << "the window server's keyboard left the frame";
  ASSERT_TRUE(AwaitToastGone());
  user.Key(VK_SPACE);
  user.TypeHere(L"jkl");
  EXPECT_EQ(user.Text(frame, L"Rich_LogFind"), L"abcdef ghi jkl") << "typed after the toast went";
  EXPECT_EQ(display.CurrentFocus(), TestDisplay::NativeWindow(frame)) << "the window server's keyboard left the frame";
}

// An alarm comes while the user is in the desktop's folder chooser: it shows above the
// chooser, and once its × closed it, the keyboard is the chooser's again, where the user
// types the folder's path, as before the alarm came. A folder chooser over the shade (the
// results' export) and one over a dialog (下载报告's 浏览).
struct ChooserRoad {
  const char* name;
  bool download;  // 下载报告's 浏览, else the results' export
};

void PrintTo(const ChooserRoad& road, std::ostream* os) { *os << road.name; }

class AlarmOverChooser : public AlarmJourney, public ::testing::WithParamInterface<ChooserRoad> {
 protected:
  void TearDown() override {
    if (ChooserHasTheKeys()) display.Chord({XK_Escape});
    platform::user::ShellDialogScript::Instance().SetActive(true);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    AlarmJourney::TearDown();
  }

  static bool ChooserHasTheKeys() {
    return platform::codepage::Utf8ToWide(FocusedWindow::Read().title) == L"选择一个文件夹";
  }

  bool Written() {
    std::error_code ignored;
    for (fs::recursive_directory_iterator it(folder, ignored), end; it != end; it.increment(ignored)) {
      if (it->is_regular_file(ignored) && it->path().extension() == ".xls") return true;
    }
    return false;
  }

  fs::path folder = fs::path("/tmp") / ("alarm-chooser-" + std::to_string(getpid()));
};

TEST_P(AlarmOverChooser, TheKeyboardGoesBackToTheChooserOnceTheAlarmIsClosed) {
  const ChooserRoad& road = GetParam();
  fs::create_directories(folder);
  HWND asking = frame;
  const wchar_t* button = L"ExportInpectRecordBtn";
  if (road.download) {
    user.WaitShown(frame, L"DownLoadBtn");
    user.Click(frame, L"DownLoadBtn");
    asking = user.Window(L"DownWindow");
    ASSERT_NE(asking, nullptr);
    button = L"btn_find";
  } else {
    OpenTab(L"tabResultManagement", L"list-Result");
  }
  platform::user::ShellDialogScript::Instance().SetActive(false);
  user.Click(asking, button);
  ASSERT_TRUE(TestDisplay::WaitUntil(ChooserHasTheKeys)) << "the chooser never took the keyboard";

  Announce(true);
  const HWND alarm = AwaitAlarm();
  ASSERT_NE(alarm, nullptr);
  const bool above = AlarmOnScreen(alarm);
  if (!above) display.SaveScreen(std::string(road.name) + "-alarm-under-the-chooser");
  EXPECT_TRUE(above) << "the alarm is not above the chooser";
  ClickControl(alarm, L"btn_close");
  ASSERT_TRUE(TestDisplay::WaitUntil([&] { return !::IsWindow(alarm); })) << "the alarm's × did not close it";

  const bool back = TestDisplay::WaitUntil(ChooserHasTheKeys);
  if (!back) display.SaveScreen(std::string(road.name) + "-keyboard-not-back");
  ASSERT_TRUE(back) << "the keyboard is on \"" << FocusedWindow::Read().title << "\", not on the chooser";
  display.Chord({XK_Control_L, XK_l});
  display.Chord({XK_Control_L, XK_a});
  for (char ch : folder.string() + "/") display.Chord({static_cast<unsigned long>(ch)});
  display.Chord({XK_Return});
  EXPECT_TRUE(user.WaitFor("the chooser to close", [] { return !ChooserHasTheKeys(); }));
  if (road.download) {
    EXPECT_TRUE(user.WaitFor("the folder in the dialog", [&] {
      return user.Text(asking, L"lab_path") == CommonTools::string_to_wstring(folder.string());
    }));
    CancelIfOpen(asking, L"DownWindow");
  } else {
    EXPECT_TRUE(user.WaitFor("the sheet in the typed folder", [&] { return Written(); }));
  }
}

INSTANTIATE_TEST_SUITE_P(Choosers, AlarmOverChooser,
                         ::testing::Values(ChooserRoad{"results_export", false}, ChooserRoad{"download_report", true}),
                         [](const ::testing::TestParamInfo<ChooserRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
