// The frame at start-up against a patrol server that holds its plan reply: the frame is
// built and paints, busy and taking no clicks, while the caches load; once they are in
// it shows its first page. An alarm the broker's consumer raises meanwhile reads the
// caches of before the load, never some of the new set beside the old.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "app/frame/home/CHomePageWndEx.h"
#include "data/broker/rabbitmq_helper.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "testing/services/GbkWire.h"
#include "tests/app/frame/support/FrameTest.h"
#include "tests/app/frame/support/HomePageTest.h"
#include "tests/data/broker/PatrolVisits.h"

namespace {

using frametest::FrameTest;

constexpr int kPlanId = 7;
constexpr int kCheckpointId = 31;

class StartupLoad : public FrameTest {
 protected:
  StartupLoad() {
    // The held plan reply keeps one thread: the alarm's record is answered on another.
    world.http().serve_on(4);
    Json::Value person;
    person["iID"] = 1;
    person["strName"] = u8"张三";  // as the wire has it
    world.patrol.people().seed(person);
    Json::Value checkpoint;
    checkpoint["iID"] = kCheckpointId;
    checkpoint["strName"] = u8"东门岗亭";
    world.patrol.checkpoints().seed(checkpoint);
    Json::Value plan;
    plan["ID"] = kPlanId;
    plan["Name"] = "东门夜巡";
    plan["iType"] = 0;
    plan["strDate"] = "2024-03-01&2024-03-31";
    plan["strTime"] = "08:00-09:00";
    plan["Inspectpeople"] = "1";
    plan["strWeek"] = "1111111";
    Json::Value plans(Json::arrayValue);
    plans.append(plan);
    const test_support::HttpReply reply = test_support::wire_json_reply(plans);
    std::shared_future<void> released = release_.get_future().share();
    world.http().route("GET", "/api/InspectPlan/Get", [reply, released](const test_support::RecordedRequest&) {
      released.wait_for(std::chrono::seconds(30));
      return reply;
    });
  }
  ~StartupLoad() override {
    Release();
    if (consumer_.joinable()) consumer_.join();
    const HWND alarm = shelltest::FindWindowOfClass(L"AlarmWindow");
    if (alarm != nullptr) ::PostMessageW(alarm, WM_CLOSE, 0, 0);
  }

  void Release() {
    if (!released_.exchange(true)) release_.set_value();
  }

  // The consumer's thread handles an abnormal visit at the plan's checkpoint; returns the
  // alarm's window once it is up.
  HWND Announce(int recordId) {
    InspectRecordInfo record;
    record.iID = recordId;
    record.iType = 2;
    record.iAbnormal = 1;
    record.iPlanID = kPlanId;
    record.iPositionID = kCheckpointId;
    record.strDate = "2024-03-06";
    record.strTime = "21:30";
    broker_test::HoldVisit(world, record);
    if (consumer_.joinable()) consumer_.join();
    consumer_ = std::thread([this, recordId] {
      helper_.HandleMessage(R"({"msgId":"m","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":)" +
                            std::to_string(recordId) + R"(,"RecordType":2}]})");
    });
    HWND alarm = nullptr;
    for (int i = 0; i < 3000 && alarm == nullptr; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      alarm = shelltest::FindWindowOfClass(L"AlarmWindow");
    }
    // Built on the consumer's thread: its labels are set once its time shows.
    for (int i = 0; i < 3000 && alarm != nullptr && Label(alarm, L"lab_AlarmTime") != L"21:30"; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    driver.WaitIdle();
    return alarm;
  }

  std::wstring Label(HWND window, LPCTSTR name) {
    std::wstring text;
    shelltest::OnWindowThread(window, [&] {
      SkinUI::CControlUI* label = shelltest::FindControl(window, name);
      if (label != nullptr) text = label->GetText().GetData();
    });
    return text;
  }

  // What the alarm names from the caches: its people (from the plan) and its checkpoint.
  std::pair<std::wstring, std::wstring> AlarmNames(HWND alarm) {
    return {Label(alarm, L"lab_AlarmPeople"), Label(alarm, L"lab_Alarmpos")};
  }

  void CloseAlarm(HWND alarm) {
    ClickControl(alarm, L"btn_close");
    consumer_.join();
    for (int i = 0; i < 3000 && ::IsWindow(alarm); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(::IsWindow(alarm));
  }

  bool HomePageShown() {
    bool shown = false;
    OnFrameThread([&] { shown = frame->GetHomePage() != nullptr && frame->GetHomePage()->IsShown(); });
    return shown;
  }

 private:
  std::promise<void> release_;
  std::atomic<bool> released_{false};
  rabbitmq_helper helper_;
  std::thread consumer_;
};

TEST_F(StartupLoad, TheFramePaintsBusyBeforeTheCachesAndShowsItsPageOnceTheyAreIn) {
  StartFrame();
  ASSERT_NE(hwnd, nullptr);
  ASSERT_TRUE(driver.WaitIdle());

  // Painted and answering, the busy window over it, while the plans are on their way.
  const HWND busy = shelltest::FindWindowOfClass(L"LoadingGifWnd");
  ASSERT_NE(busy, nullptr) << "no busy window over the loading frame";
  EXPECT_TRUE(::IsWindowVisible(busy));
  EXPECT_EQ(::GetWindow(busy, GW_OWNER), hwnd);
  auto* backend = platform::headless::HeadlessBackend::Instance();
  EXPECT_GT(backend->Surface(hwnd)->presentCount, 0);
  const int presents = backend->Surface(hwnd)->presentCount;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_GT(backend->Surface(hwnd)->presentCount, presents);
  // A click on a tab meanwhile opens no page: nothing would fill it.
  ClickControl(hwnd, L"tabPeopleManagement");
  OnFrameThread([&] {
    EXPECT_TRUE(frame->IsLoadingCaches());
    EXPECT_EQ(frame->GetPage(5), nullptr);
    EXPECT_EQ(frame->GetHomePage(), nullptr);
  });

  Release();
  WaitForCaches();
  EXPECT_FALSE(::IsWindow(busy));
  EXPECT_TRUE(::IsWindowEnabled(hwnd));
  EXPECT_TRUE(HomePageShown());
  frametest::WaitForHomeReading(driver, hwnd, *frame->GetHomePage());
  HWND home = frame->GetHomePage()->GetHWND();
  EXPECT_EQ(Label(home, L"label_peopleNum"), L"1");
  EXPECT_EQ(Label(home, L"label_positionNum"), L"1");
  EXPECT_EQ(Label(home, L"label_SafeNum"), L"1/1");
  ClickControl(hwnd, L"tabPeopleManagement");
  OnFrameThread([&] { EXPECT_NE(frame->GetPage(5), nullptr); });
}

// The checkpoints are in long before the plans; an alarm raised in between names nothing
// of the set being loaded, and once it is in, names both.
TEST_F(StartupLoad, AnAlarmDuringTheLoadNamesNothingOfAHalfLoadedSet) {
  std::future<HWND> created = PostFrame();
  // The plan reply is asked for only once the checkpoints have come.
  for (int i = 0; i < 3000; ++i) {
    bool asked = false;
    for (const auto& request : world.http().requests()) asked = asked || request.path() == "/api/InspectPlan/Get";
    if (asked) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const HWND during = Announce(15);
  ASSERT_NE(during, nullptr);
  EXPECT_EQ(AlarmNames(during), std::make_pair(std::wstring(), std::wstring()));
  CloseAlarm(during);

  Release();
  hwnd = created.get();
  ASSERT_NE(hwnd, nullptr);
  WaitForCaches();
  const HWND after = Announce(16);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(AlarmNames(after), std::make_pair(std::wstring(L"张三"), std::wstring(L"东门岗亭")));
  CloseAlarm(after);
}

}  // namespace
