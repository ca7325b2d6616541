// The device, people and rights pages against a campus server that holds every answer a
// second, as a distant or loaded one does, or holds one road's answers until the test
// has looked: while a checkpoint, a reader or a person is saved or deleted, or the rights
// are read and saved, the window under the mouse keeps answering it, and what the server
// holds afterwards is what was asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/reader/ReaderBackend.h"
#include "platform/reader/ReaderSimulatorControl.h"
#include "testing/files/ScratchFolder.h"
#include "testing/http/ServerLimits.h"
#include "testing/services/GbkWire.h"
#include "tests/journeys/support/JourneyWorld.h"

namespace journeys {
namespace {

const std::chrono::milliseconds kSlow(1000);
// Far beyond any test's wait: the answer goes when the test lets it go.
const std::chrono::milliseconds kHeldUntilLetGo(120000);

std::string Gbk(const Json::Value& value) { return test_support::gbk_from_wire(value.asString()); }

Json::Value RowNamed(test_support::PatrolTable& table, const char* key, const std::string& gbkName) {
  for (const Json::Value& row : table.all()) {
    if (Gbk(row[key]) == gbkName) return row;
  }
  return Json::Value();
}

class SlowManagementJourney : public JourneyWorld {
 protected:
  SlowManagementJourney() : reader(scratch.file("reader")) {
    reader.Reset();
    reader.SetPresent(false);
    platform::reader::ReaderBackend::UseSimulator(reader.Folder());
    test_support::ServerLimits limits;
    limits.max_delay = kHeldUntilLetGo;
    patrol().http().set_limits(limits);
  }
  ~SlowManagementJourney() override { platform::reader::ReaderBackend::UseNone(); }

  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
  }

  void TearDown() override {
    for (const std::string& path : held) patrol().http().hold_path(path, std::chrono::milliseconds(0));
    CloseAtFullSpeed(frame, {});
  }

  void Slow() { patrol().http().hold_every_request(kSlow); }

  // The answers to `path` wait until LetGo: the test looks at the window while the job is
  // surely away, however slow the machine.
  void Hold(const std::string& path) {
    held.push_back(path);
    patrol().http().hold_path(path, kHeldUntilLetGo);
  }
  void LetGo(const std::string& path) { patrol().http().hold_path(path, std::chrono::milliseconds(0)); }

  // While its job is under way (the `busy` control shut until it is back) the dialog
  // lights the button the pointer moves onto.
  void ExpectAnswering(HWND window, const wchar_t* busy, const wchar_t* pointed = L"btn_Cancel") {
    user.Hover(window, pointed);
    EXPECT_TRUE(user.Hot(window, pointed)) << "the window did not take the pointer";
    EXPECT_FALSE(user.Enabled(window, busy)) << "the job was over before the pointer came";
  }

  test_support::ScratchFolder scratch;
  platform::reader::ReaderSimulatorControl reader;
  HWND frame = nullptr;
  std::vector<std::string> held;
};

TEST_F(SlowManagementJourney, ACheckpointIsSavedAndDeletedWhileTheWindowsAnswer) {
  OpenTab(L"tabEquipmentManagement", L"AddDeviceBtn");
  user.Click(frame, L"tabPositionDevice");
  user.WaitShown(frame, L"PosDeviceList");
  user.Click(frame, L"AddDeviceBtn");
  HWND dialog = user.Window(L"CAddDevicePositionWnd");
  ASSERT_NE(dialog, nullptr);
  user.Type(dialog, L"Edit_Name", L"行政楼三层楼梯");
  user.PickCombo(dialog, L"Comb_Area", L"行政楼");
  user.PickCombo(dialog, L"Comb_Position", L"3层");
  user.Type(dialog, L"Edit_code", L"0001A3FA");

  Slow();
  user.Click(dialog, L"btn_Ok");
  ExpectAnswering(dialog, L"btn_Ok");
  user.Click(dialog, L"btn_Ok");  // shut: nothing is sent twice
  EXPECT_TRUE(user.WaitClosed(L"CAddDevicePositionWnd"));
  const Json::Value saved = RowNamed(patrol().checkpoints(), "strName", "行政楼三层楼梯");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved["ifloor"].asInt(), 3);
  EXPECT_EQ(Gbk(saved["strCode"]), "0001A3FA");
  int copies = 0;
  for (const Json::Value& row : patrol().checkpoints().all()) copies += Gbk(row["strCode"]) == "0001A3FA" ? 1 : 0;
  EXPECT_EQ(copies, 1);
  user.Settle();
  ASSERT_GE(RowOf(frame, L"PosDeviceList", L"行政楼三层楼梯"), 0);

  // The page takes a search typed while the delete is on its way.
  ClickRowButton(frame, L"PosDeviceList", L"行政楼三层楼梯", L"btn_DeletePosDevice");
  HWND question = user.Window(L"MessagWnd");
  ASSERT_NE(question, nullptr);
  user.Click(question, L"yes");
  EXPECT_FALSE(user.Enabled(frame, L"AddDeviceBtn")) << "the delete was over at once";
  user.Type(frame, L"Rich_DeviceFind", L"行政楼");
  EXPECT_EQ(user.Text(frame, L"Rich_DeviceFind"), L"行政楼");
  user.Settle();
  EXPECT_TRUE(RowNamed(patrol().checkpoints(), "strName", "行政楼三层楼梯").isNull());
  EXPECT_EQ(RowOf(frame, L"PosDeviceList", L"行政楼三层楼梯"), -1);
  EXPECT_TRUE(user.Enabled(frame, L"AddDeviceBtn"));
}

TEST_F(SlowManagementJourney, AReaderOpensAtOnceAndIsSavedBehindTheBusyWindow) {
  OpenTab(L"tabEquipmentManagement", L"AddDeviceBtn");
  user.Click(frame, L"tabDevice");
  user.WaitShown(frame, L"DeviceListManager");
  user.Settle();

  Hold("/api/Fingerprint/GetbyDeviceID");
  ClickRowButton(frame, L"DeviceListManager", L"一号巡更棒", L"btn_EditDevice");
  HWND dialog = user.WindowAtOnce(L"CAddDeviceWnd");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(user.Text(dialog, L"Edit_Device_Name"), L"一号巡更棒") << "the form waits for the fingerprints";
  ExpectAnswering(dialog, L"Btn_AddFingerPrint");
  LetGo("/api/Fingerprint/GetbyDeviceID");
  user.Settle();
  EXPECT_TRUE(user.Enabled(dialog, L"Btn_AddFingerPrint"));

  // A reader on the desk opened with 0 is saved without being configured.
  reader.SetPresent(true);
  reader.SetOpenResult(0);
  user.Type(dialog, L"Edit_Device_Name", L"一号巡更棒(北)");
  Hold("/api/InspectDevice/Update");
  user.Click(dialog, L"btn_Ok");
  EXPECT_NE(user.WindowAtOnce(L"LoadingGifWnd"), nullptr) << "the busy window shows while the save is on its way";
  LetGo("/api/InspectDevice/Update");
  EXPECT_TRUE(user.WaitClosed(L"CAddDeviceWnd"));
  EXPECT_FALSE(RowNamed(patrol().readers(), "strName", "一号巡更棒(北)").isNull());
  EXPECT_TRUE(RowNamed(patrol().readers(), "strName", "一号巡更棒").isNull());
}

TEST_F(SlowManagementJourney, APersonIsSavedWhileTheDialogAnswers) {
  OpenTab(L"tabPeopleManagement", L"AddPeopleBtn");
  const int before = RowNamed(patrol().people(), "strName", "张伟")["iGroup"].asInt();
  ASSERT_EQ(before, 1100000);
  ClickRowButton(frame, L"list-people", L"张伟", L"btn_Edit");
  HWND dialog = user.Window(L"CEditPeopleWnd");
  ASSERT_NE(dialog, nullptr);
  user.Click(dialog, L"teachingck");

  Slow();
  user.Click(dialog, L"btn_Ok");
  ExpectAnswering(dialog, L"btn_Ok");
  EXPECT_EQ(user.Answer(), L"编辑成功!");
  EXPECT_TRUE(user.WaitClosed(L"CEditPeopleWnd"));
  EXPECT_EQ(RowNamed(patrol().people(), "strName", "张伟")["iGroup"].asInt(), 1100001);
}

TEST_F(SlowManagementJourney, TheRightsAreReadAndSavedWhileThePageAndTheDialogAnswer) {
  Hold("/api/Authority/Get");
  user.Click(frame, L"tabAuthorityManagement");
  ASSERT_TRUE(user.WaitShown(frame, L"Rich_AuthorityEdit"));
  // Typed while the users and their records are on their way; the list comes filtered.
  user.Type(frame, L"Rich_AuthorityEdit", L"李");
  EXPECT_EQ(user.Text(frame, L"Rich_AuthorityEdit"), L"李");
  EXPECT_TRUE(user.Items(frame, L"list-Authority").empty()) << "the rights were read at once";
  LetGo("/api/Authority/Get");
  user.Settle();
  EXPECT_GE(RowOf(frame, L"list-Authority", L"李卫东"), 0);
  EXPECT_EQ(RowOf(frame, L"list-Authority", L"周明"), -1);

  Hold("/api/Authority/GetByID");
  ClickRowButton(frame, L"list-Authority", L"李卫东", L"btn_AuthorityEditor");
  HWND dialog = user.WindowAtOnce(L"CDlgEx");
  ASSERT_NE(dialog, nullptr);
  ExpectAnswering(dialog, L"btn_Save");
  LetGo("/api/Authority/GetByID");
  user.Settle();
  EXPECT_EQ(user.Text(dialog, L"AreaNum"), L"2");  // 安防,消防
  user.ClickItemWithText(dialog, L"TL_Area", L"设备");
  Hold("/api/Authority/Update");
  user.Click(dialog, L"btn_Save");
  ExpectAnswering(dialog, L"btn_Save");
  LetGo("/api/Authority/Update");
  EXPECT_EQ(user.Answer(), L"权限编辑成功!");
  const Json::Value record = RowNamed(patrol().rights(), "strUserID", "bwc01");
  EXPECT_EQ(Gbk(record["TypeAuthority"]), "安防,设备,消防");
}

}  // namespace
}  // namespace journeys
