// Dialogs closed while what they asked the server for is still away: the server holds one
// road's answer until the test has looked, the dialog is closed with its ×, and the
// window under the mouse answers at once, however long the server takes. A save sent
// before the close goes on to its end, and the page that opened the dialog then tells how
// it ended and shows what the server holds. A dialog that waits for its save (the route's)
// gives its form back when the save fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/base/text/CodePage.h"
#include "platform/base/time/Clock.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/HttpReply.h"
#include "testing/http/ServerLimits.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tools/campus-server/FixturePictures.h"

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
    frame = StartLoggedIn(who);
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
  // Who is logged in on this machine as the program starts.
  std::string who = kAdmin;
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
  HWND dialog = user.WindowAtOnce(load.dialogClass);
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

// How the server ends a save the test holds: the page that opened the closed dialog tells
// it, and shows what the server holds.
struct SaveEnd {
  const char* name;
  bool refused;  // the server answers "-1" instead of storing
  const wchar_t* told;
};

const SaveEnd kSaveEnds[] = {
    {"Taken", false, L"权限编辑成功!"},
    {"Refused", true, L"编辑失败!"},
};

class RightsClosedDuringTheirSave : public ClosingDialogsJourney, public ::testing::WithParamInterface<SaveEnd> {
 protected:
  std::string Areas(const char* userID) {
    for (const Json::Value& row : patrol().rights().all()) {
      if (row["strUserID"].asString() == userID) return test_support::gbk_from_wire(row["TypeAuthority"].asString());
    }
    return std::string();
  }
  std::wstring AreasListed(const std::wstring& name) {
    const int row = RowOf(frame, L"list-Authority", name);
    const std::vector<std::wstring> areas = user.ItemTexts(frame, L"list-Authority", L"UserArea");
    return row < 0 || static_cast<size_t>(row) >= areas.size() ? std::wstring() : areas[static_cast<size_t>(row)];
  }
};

// 李卫东 (bwc01) holds 安防 and 消防; 设备 is ticked and saved, and the dialog closed while
// the server holds the save.
TEST_P(RightsClosedDuringTheirSave, ThePageTellsTheOutcomeAndListsWhatTheServerHolds) {
  const SaveEnd& end = GetParam();
  user.Click(frame, L"tabAuthorityManagement");
  ASSERT_TRUE(user.WaitShown(frame, L"Rich_AuthorityEdit"));
  user.Settle();
  const std::string before = Areas("bwc01");
  ASSERT_EQ(before, "安防,消防");
  ClickRowButton(frame, L"list-Authority", L"李卫东", L"btn_AuthorityEditor");
  HWND dialog = user.Window(L"CDlgEx");
  ASSERT_NE(dialog, nullptr);
  user.Settle();
  ASSERT_EQ(user.Text(dialog, L"AreaNum"), L"2");
  user.ClickItemWithText(dialog, L"TL_Area", L"设备");

  if (end.refused) patrol().http().route("POST", "/api/Authority/Update", test_support::HttpReply(200, "-1"));
  Hold("/api/Authority/Update");
  user.Click(dialog, L"btn_Save");
  ASSERT_TRUE(Asked("/api/Authority/Update"));
  EXPECT_EQ(user.Text(dialog, L"btn_Save"), L"保存中…") << "the dialog says it saves";
  CloseWhileHeld(dialog, L"CDlgEx", L"tabAuthorityManagement");

  LetGo();
  EXPECT_EQ(user.Answer(), end.told);
  const std::string after = end.refused ? before : "安防,设备,消防";
  EXPECT_EQ(Areas("bwc01"), after);
  user.Settle();
  EXPECT_NE(AreasListed(L"李卫东").find(end.refused ? L"消防" : L"设备"), std::wstring::npos)
      << "the page lists what the server holds";
  if (end.refused) {
    EXPECT_EQ(AreasListed(L"李卫东").find(L"设备"), std::wstring::npos);
  }
  EXPECT_EQ(platform::WindowWorker::Outstanding(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rights, RightsClosedDuringTheirSave, ::testing::ValuesIn(kSaveEnds),
                         [](const ::testing::TestParamInfo<SaveEnd>& info) { return std::string(info.param.name); });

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
  HWND record = user.WindowAtOnce(L"ExceptionRecord");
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
  view = user.WindowAtOnce(L"LookPlanWnd");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Asked("/api/InspectRecord/GetByIDAndTime"));
  CloseWhileHeld(view, L"LookPlanWnd", L"InspectRecordFind");
  LetGo();
  user.Settle();
  EXPECT_EQ(platform::WindowWorker::Outstanding(), 0);
}

// The picture under the run's exception record, held on its way: the record closes at
// once, the run view answers meanwhile, and opened again the record shows the picture.
TEST_F(ClosingRunDialogsJourney, TheExceptionRecordClosesAtOnceWhileItsPicturesAreOnTheirWay) {
  const int planId = ServerPlan("本部夜巡")["ID"].asInt();
  const std::string timeKey = TimeKey(day, "07000830");
  patrol().pictures().store(planId, timeKey, "gate.png", campus_server::FixturePictures::UserPhoto("xg01", false));
  ShowResults(frame, day, day);
  HWND view = OpenMorningRun(frame, day);
  ASSERT_NE(view, nullptr);
  user.Settle();

  const std::string picture = "/ResPic/" + std::to_string(planId) + "/" + timeKey + "/gate.png";
  Hold(picture);
  user.Click(view, L"btn_ExceptionRecord");
  HWND record = user.WindowAtOnce(L"ExceptionRecord");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(Asked(picture));
  CloseWhileHeld(record, L"ExceptionRecord", view, L"btn_Cancel");

  LetGo();
  // The closed record's download ends on its own, and nothing is left waiting for it; the
  // next download starts after it.
  EXPECT_TRUE(user.WaitFor("the closed record's download to end", [] {
    return platform::WindowWorker::Kept() == 0 && platform::WindowWorker::Outstanding() == 0;
  }));
  user.Settle();
  user.Click(view, L"btn_ExceptionRecord");
  record = user.Window(L"ExceptionRecord");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(user.WaitFor("the picture's tile", [&] { return user.Items(record, L"TileLayout_Pic").size() == 1u; }));
  user.Click(record, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"ExceptionRecord"));
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

// 张伟 (xg01) on his own round under way: his exception record takes a save.
class ClosingOwnRunJourney : public ClosingRunDialogsJourney {
 protected:
  ClosingOwnRunJourney() { who = "xg01"; }

  std::wstring Toast() { return user.Text(user.Window(L"PhotoFeedBackWindow"), L"lab_message"); }
  // What the run view's 有无异常 says of a checkpoint; "" when it lists none of that name.
  std::wstring AnomalyShown(HWND view, const std::wstring& checkpoint) {
    const std::vector<std::wstring> names = user.ItemTexts(view, L"list-Curplan", L"Name");
    const std::vector<std::wstring> anomalies = user.ItemTexts(view, L"list-Curplan", L"Normal");
    const auto row = std::find(names.begin(), names.end(), checkpoint);
    const size_t at = static_cast<size_t>(row - names.begin());
    return row == names.end() || at >= anomalies.size() ? std::wstring() : anomalies[at];
  }
};

// The gate marked and a remark typed; the record closed while the server holds its save.
TEST_F(ClosingOwnRunJourney, AnExceptionRecordSavedAfterItsDialogClosedIsMarkedByTheRunView) {
  ShowResults(frame, day, day);
  HWND view = OpenMorningRun(frame, day);
  ASSERT_NE(view, nullptr);
  user.Settle();
  ASSERT_EQ(AnomalyShown(view, L"行政楼大门"), L"无异常");
  user.Click(view, L"btn_ExceptionRecord");
  HWND record = user.Window(L"ExceptionRecord");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(user.WaitFor("the record to be in", [&] { return user.Enabled(record, L"btn_Ok"); }));
  user.ClickItemWithText(record, L"TileLayout_ExceptionRecord", L"行政楼大门");
  const std::wstring remark = L"大门锁损坏";
  user.Type(record, L"Edit_remark", remark);

  Hold("/api/ExceptionRecord/Add");
  user.Click(record, L"btn_Ok");
  ASSERT_TRUE(Asked("/api/ExceptionRecord/Add"));
  EXPECT_EQ(user.Text(record, L"btn_Ok"), L"保存中…") << "the dialog says it saves";
  CloseWhileHeld(record, L"ExceptionRecord", view, L"btn_Cancel");
  EXPECT_EQ(AnomalyShown(view, L"行政楼大门"), L"无异常") << "marked before the save ended";

  LetGo();
  EXPECT_TRUE(user.WaitFor("the save to be told", [&] { return Toast() == L"添加完成!"; }));
  EXPECT_TRUE(user.WaitFor("the view to mark the gate", [&] { return AnomalyShown(view, L"行政楼大门") == L"有异常"; }));
  const std::vector<Json::Value> saved = ExceptionRecords(TimeKey(day, "07000830"));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(test_support::gbk_from_wire(saved[0]["strRemark"].asString()), "大门锁损坏");
  user.Settle();
  user.Click(view, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"LookPlanWnd"));
}

// The route dialog shuts its form for its save; however the server ends it without
// storing, the form comes back with what was typed, and a close asked for meanwhile is
// done once the failure is told.
struct RouteSaveFailure {
  const char* name;
  test_support::HttpReply answer;
  bool closedMeanwhile;
  const wchar_t* told;  // what the user is told, in the failure's own words
};

class RouteSaveFails : public ClosingDialogsJourney, public ::testing::WithParamInterface<RouteSaveFailure> {};

TEST_P(RouteSaveFails, TheFormComesBackAndNothingIsStored) {
  const RouteSaveFailure& failure = GetParam();
  OpenTab(L"tabRouteManagement", L"AddRouteBtn");
  const size_t routesBefore = plans().routes().all().size();
  user.Click(frame, L"AddRouteBtn");
  HWND dialog = user.Window(L"AddRouteWnd");
  ASSERT_NE(dialog, nullptr);
  const std::wstring ownText = user.Text(dialog, L"btn_Ok");
  FillEastCampusDormRoute(dialog, L"东湖失败线", {L"宿舍A栋门厅_1层"});

  patrol().http().route("POST", "/api/InspectRoute/Add", failure.answer);
  Hold("/api/InspectRoute/Add");
  user.Click(dialog, L"btn_Ok");
  ASSERT_TRUE(Asked("/api/InspectRoute/Add"));
  EXPECT_EQ(user.Text(dialog, L"btn_Ok"), L"保存中…");
  EXPECT_FALSE(user.Enabled(dialog, L"btn_Ok"));
  EXPECT_FALSE(user.Enabled(dialog, L"Edit_RouteName"));
  if (failure.closedMeanwhile) {
    user.Click(dialog, L"btn_close");
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "the close waits for the save's outcome";
    EXPECT_EQ(user.Text(dialog, L"btn_Ok"), L"保存中…") << "and says why";
  }

  LetGo();
  EXPECT_EQ(user.Answer(), failure.told);
  EXPECT_EQ(plans().routes().all().size(), routesBefore);
  EXPECT_TRUE(ServerRoute("东湖失败线").isNull());
  if (failure.closedMeanwhile) {
    EXPECT_TRUE(user.WaitClosed(L"AddRouteWnd"));
    return;
  }
  ASSERT_TRUE(user.IsOpen(L"AddRouteWnd"));
  EXPECT_EQ(user.Text(dialog, L"btn_Ok"), ownText);
  EXPECT_TRUE(user.Enabled(dialog, L"btn_Ok"));
  EXPECT_TRUE(user.Enabled(dialog, L"Edit_RouteName"));
  EXPECT_TRUE(user.Enabled(dialog, L"Comb_RouteType"));
  EXPECT_EQ(user.Text(dialog, L"Edit_RouteName"), L"东湖失败线") << "what was typed is kept";
  user.Click(dialog, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"AddRouteWnd"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RouteSaveFails,
    ::testing::Values(
        RouteSaveFailure{"Refused", test_support::HttpReply(200, "-1"), false, L"添加失败!"},
        RouteSaveFailure{"ServerError", test_support::HttpReply(500, "server error"), false,
                         L"添加失败，服务器出错(500)，请稍后重试!"},
        RouteSaveFailure{"ConnectionClosed", test_support::HttpReply::close_without_answer(), false,
                         L"添加失败，请检查网络后重试!"},
        RouteSaveFailure{"RefusedWhileClosing", test_support::HttpReply(200, "-1"), true, L"添加失败!"}),
    [](const ::testing::TestParamInfo<RouteSaveFailure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
