// Dialogs closed while what they asked the server for is still away: the server holds one
// road's answer until the test has looked, the dialog is closed with its ×, and the
// window under the mouse answers at once, however long the server takes. A save sent
// before the close goes on to its end, and the page that opened the dialog then shows what
// the server holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/base/text/CodePage.h"
#include "platform/base/time/Clock.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/ServerLimits.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

// Far beyond any test's wait: the answer goes when the test lets it go.
constexpr std::chrono::milliseconds kHeldUntilLetGo{120000};

class ClosingDialogsJourney : public JourneyWorld {
 protected:
  ClosingDialogsJourney() {
    test_support::ServerLimits limits;
    limits.max_delay = kHeldUntilLetGo;
    patrol().http().set_limits(limits);
  }

  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }

  void TearDown() override {
    LetGo();
    CloseAtFullSpeed(frame, {});
  }

  void Hold(const std::string& path) {
    held = path;
    patrol().http().hold_path(path, kHeldUntilLetGo);
  }
  void LetGo() {
    if (held.empty()) return;
    patrol().http().hold_path(held, std::chrono::milliseconds(0));
    held.clear();
  }

  // The dialog on the screen, without waiting for what it asked the server for.
  HWND ShownAtOnce(const wchar_t* className) {
    HWND shown = nullptr;
    user.WaitFor("a window of its class on the screen", [&] {
      shown = ::FindWindowW(className, nullptr);
      return shown != nullptr && ::IsWindowVisible(shown);
    });
    return shown;
  }

  bool Asked(const std::string& path) {
    return user.WaitFor("the program to ask " + path, [&] { return RequestsTo(path) > 0; });
  }

  // Closed with its × while the held answer is away: it goes at once, and the frame
  // takes the pointer while the server still holds the answer.
  // How long the close and the next hover took is recorded for the closing note (a
  // figure, not a bound: the machine's load decides it).
  void CloseWhileHeld(HWND dialog, const wchar_t* className, const wchar_t* pointed) {
    CloseWhileHeld(dialog, className, frame, pointed);
  }
  void CloseWhileHeld(HWND dialog, const wchar_t* className, HWND under, const wchar_t* pointed) {
    const auto start = std::chrono::steady_clock::now();
    user.Click(dialog, L"btn_close");
    EXPECT_TRUE(user.WaitClosed(className));
    user.Hover(under, pointed);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty("close_and_hover_ms_" + std::string(className, className + std::wcslen(className)),
                   static_cast<int>(took.count()));
    // A window manager may hand the activation back a moment later; the held answer is
    // still away meanwhile, so a window thread held by the close never lights it.
    EXPECT_TRUE(user.WaitFor("the window below to take the pointer", [&] {
      user.Hover(under, pointed);
      return user.Hot(under, pointed);
    })) << "the window below did not take the pointer after the close";
    EXPECT_GT(platform::WindowWorker::Kept(), 0u) << "the dialog's job was over before the test looked";
  }

  int PersonGroup(const std::string& gbkName) {
    for (const Json::Value& row : patrol().people().all()) {
      if (test_support::gbk_from_wire(row["strName"].asString()) == gbkName) return row["iGroup"].asInt();
    }
    return -1;
  }

  HWND frame = nullptr;
  std::string held;
};

class ClosedDuringItsLoad;

// Each dialog's load, held while it is closed.
struct HeldLoad {
  const char* name;
  const char* path;
  const wchar_t* dialogClass;
  const wchar_t* pointed;  // a button of the frame's page the pointer moves onto after
  std::function<void(ClosedDuringItsLoad&, HWND)> page;  // to the page, its own reads in
  std::function<void(ClosedDuringItsLoad&, HWND)> open;
};

class ClosedDuringItsLoad : public ClosingDialogsJourney, public ::testing::WithParamInterface<HeldLoad> {
 public:
  // The fixture's helpers for the cases' openings.
  void Tab(const wchar_t* tab, const wchar_t* shown) { OpenTab(tab, shown); }
  void RowButton(HWND window, const wchar_t* list, const wchar_t* row, const wchar_t* button) {
    ClickRowButton(window, list, row, button);
  }
  userinput::UserInput& User() { return user; }
};

TEST_P(ClosedDuringItsLoad, TheFrameAnswersAtOnceAndThePageStillWorksAfter) {
  const HeldLoad& load = GetParam();
  load.page(*this, frame);
  user.Settle();
  Hold(load.path);
  load.open(*this, frame);
  HWND dialog = ShownAtOnce(load.dialogClass);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Asked(load.path));
  CloseWhileHeld(dialog, load.dialogClass, load.pointed);

  LetGo();
  user.Settle();
  EXPECT_EQ(platform::WindowWorker::Outstanding(), 0);
  // The same dialog opens again and fills in.
  load.open(*this, frame);
  HWND again = user.Window(load.dialogClass);
  ASSERT_NE(again, nullptr);
  user.Click(again, L"btn_close");
  EXPECT_TRUE(user.WaitClosed(load.dialogClass));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ClosedDuringItsLoad,
    ::testing::Values(
        HeldLoad{"PlanPeople", "/api/InspectPeople/Get", L"AddPlanWnd", L"AddPlanBtn",
                 [](ClosedDuringItsLoad& self, HWND) { self.Tab(L"tabPlan", L"AddPlanBtn"); },
                 [](ClosedDuringItsLoad& self, HWND frame) { self.User().Click(frame, L"AddPlanBtn"); }},
        HeldLoad{"ReaderFingerprints", "/api/Fingerprint/GetbyDeviceID", L"CAddDeviceWnd", L"AddDeviceBtn",
                 [](ClosedDuringItsLoad& self, HWND frame) {
                   self.Tab(L"tabEquipmentManagement", L"AddDeviceBtn");
                   self.User().Click(frame, L"tabDevice");
                   self.User().WaitShown(frame, L"DeviceListManager");
                 },
                 [](ClosedDuringItsLoad& self, HWND frame) {
                   self.RowButton(frame, L"DeviceListManager", L"一号巡更棒", L"btn_EditDevice");
                 }},
        HeldLoad{"Rights", "/api/Authority/GetByID", L"CDlgEx", L"tabAuthorityManagement",
                 [](ClosedDuringItsLoad& self, HWND frame) {
                   self.User().Click(frame, L"tabAuthorityManagement");
                   self.User().WaitShown(frame, L"Rich_AuthorityEdit");
                 },
                 [](ClosedDuringItsLoad& self, HWND frame) {
                   self.RowButton(frame, L"list-Authority", L"李卫东", L"btn_AuthorityEditor");
                 }}),
    [](const ::testing::TestParamInfo<HeldLoad>& info) { return std::string(info.param.name); });

// The checkpoint dialog closed while its save is away: the server stores the checkpoint,
// and the page lists it with the count one higher.
TEST_F(ClosingDialogsJourney, ACheckpointSavedAfterItsDialogClosedIsListedOnThePage) {
  OpenTab(L"tabEquipmentManagement", L"AddDeviceBtn");
  user.Click(frame, L"tabPositionDevice");
  user.WaitShown(frame, L"PosDeviceList");
  user.Settle();
  const int before = std::stoi(user.Text(frame, L"label_DeviceNum"));
  user.Click(frame, L"AddDeviceBtn");
  HWND dialog = user.Window(L"CAddDevicePositionWnd");
  ASSERT_NE(dialog, nullptr);
  user.Type(dialog, L"Edit_Name", L"行政楼三层楼梯");
  user.PickCombo(dialog, L"Comb_Area", L"行政楼");
  user.PickCombo(dialog, L"Comb_Position", L"3层");
  user.Type(dialog, L"Edit_code", L"0001A3FA");

  Hold("/api/InspectPositionDevice/Add");
  user.Click(dialog, L"btn_Ok");
  ASSERT_TRUE(Asked("/api/InspectPositionDevice/Add"));
  EXPECT_EQ(user.Text(dialog, L"btn_Ok"), L"保存中…") << "the dialog says it saves";
  CloseWhileHeld(dialog, L"CAddDevicePositionWnd", L"AddDeviceBtn");
  EXPECT_EQ(RowOf(frame, L"PosDeviceList", L"行政楼三层楼梯"), -1) << "listed before the server had it";

  LetGo();
  EXPECT_TRUE(user.WaitFor("the page to list the new checkpoint",
                           [&] { return RowOf(frame, L"PosDeviceList", L"行政楼三层楼梯") >= 0; }));
  EXPECT_EQ(user.Text(frame, L"label_DeviceNum"), std::to_wstring(before + 1));
  int copies = 0;
  for (const Json::Value& row : patrol().checkpoints().all()) {
    copies += test_support::gbk_from_wire(row["strCode"].asString()) == "0001A3FA" ? 1 : 0;
  }
  EXPECT_EQ(copies, 1);
}

// The person dialog closed while its save is away: the page tells the save's outcome once
// the server has answered, and the server holds the new types.
TEST_F(ClosingDialogsJourney, APersonSavedAfterItsDialogClosedIsToldByThePage) {
  OpenTab(L"tabPeopleManagement", L"AddPeopleBtn");
  ASSERT_EQ(PersonGroup("张伟"), 1100000);
  ClickRowButton(frame, L"list-people", L"张伟", L"btn_Edit");
  HWND dialog = user.Window(L"CEditPeopleWnd");
  ASSERT_NE(dialog, nullptr);
  user.Click(dialog, L"teachingck");

  Hold("/api/InspectPeople/Update");
  user.Click(dialog, L"btn_Ok");
  ASSERT_TRUE(Asked("/api/InspectPeople/Update"));
  EXPECT_EQ(user.Text(dialog, L"btn_Ok"), L"保存中…") << "the dialog says it saves";
  CloseWhileHeld(dialog, L"CEditPeopleWnd", L"AddPeopleBtn");

  LetGo();
  EXPECT_EQ(user.Answer(), L"编辑成功!");
  EXPECT_EQ(PersonGroup("张伟"), 1100001);
}

// A plan's run (its view and its exception record) on a day the night patrol's morning
// round is under way.
class ClosingRunDialogsJourney : public ClosingDialogsJourney {
 protected:
  ~ClosingRunDialogsJourney() override { platform::UnpinWallClock(); }

  void SetUp() override {
    const Json::Value plan = ServerPlan("本部夜巡");
    ASSERT_FALSE(plan.isNull());
    ASSERT_TRUE(PinInsideMorningRound(plan, day));
    ClosingDialogsJourney::SetUp();
  }

  test_support::CivilDate day;
};

TEST_F(ClosingRunDialogsJourney, TheRunViewAndItsExceptionRecordCloseAtOnceDuringTheirLoads) {
  ShowResults(frame, day.plus(-1), day);
  HWND view = OpenMorningRun(frame, day);
  ASSERT_NE(view, nullptr);

  Hold("/api/ExceptionRecord/Get");
  user.Click(view, L"btn_ExceptionRecord");
  HWND record = ShownAtOnce(L"ExceptionRecord");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(Asked("/api/ExceptionRecord/Get"));
  CloseWhileHeld(record, L"ExceptionRecord", view, L"btn_Cancel");
  LetGo();
  user.Settle();
  user.Click(view, L"btn_Cancel");
  ASSERT_TRUE(user.WaitClosed(L"LookPlanWnd"));

  Hold("/api/InspectRecord/GetByIDAndTime");
  view = nullptr;
  const std::wstring when = platform::codepage::Utf8ToWide(day.text()) + L" 07:00-08:30";
  const std::vector<std::wstring> names = user.ItemTexts(frame, L"list-Result", L"UserName");
  const std::vector<std::wstring> times = user.ItemTexts(frame, L"list-Result", L"Time");
  int row = -1;
  for (size_t each = 0; each < names.size() && each < times.size() && row < 0; ++each) {
    if (names[each] == L"本部夜巡" && times[each] == when) row = static_cast<int>(each);
  }
  ASSERT_GE(row, 0);
  user.ClickInItem(frame, L"list-Result", row, L"btn_Look");
  view = ShownAtOnce(L"LookPlanWnd");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Asked("/api/InspectRecord/GetByIDAndTime"));
  CloseWhileHeld(view, L"LookPlanWnd", L"InspectRecordFind");
  LetGo();
  user.Settle();
  EXPECT_EQ(platform::WindowWorker::Outstanding(), 0);
}

}  // namespace
}  // namespace journeys
