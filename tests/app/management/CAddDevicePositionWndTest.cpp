// The checkpoint dialog over a small campus of buildings: the building, floor and camera
// rows and which is chosen, the remark counter, the refusals in their order, what an add
// and an edit send and keep, a server that stores nothing, and typed text the wire's code
// page cannot hold.
#include <gtest/gtest.h>

#include <chrono>

#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "app/management/CAddDevicePositionWnd.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "tests/app/management/support/DeviceWindowTest.h"
#include "tests/app/management/support/WaysOut.h"

namespace {

using devicetest::Message;
using Texts = std::vector<std::wstring>;

// A request body as JSON, so that the key order the writer chose does not matter.
Json::Value Json(const std::string& text) {
  // The parse result is not checked.
  Json::Value value;
  Json::Reader().parse(text, value);
  return value;
}

const char kAdd[] = "/api/InspectPositionDevice/Add";
const char kUpdate[] = "/api/InspectPositionDevice/Update";

// The camera's address is built from its id, so id "54" gets 10.0.0.54. The camera-choice tests
// check strCamIp against this.
DigiCameraInfo Camera(int floor, const char* name, const char* id) {
  DigiCameraInfo camera;
  camera.buildingFloor = floor;
  camera.cameraName = name;
  camera.equipmentId = id;
  camera.cameraIp = std::string("10.0.0.") + id;
  camera.account = "admin";
  camera.password = "pw";
  camera.cameraPort = 554;
  camera.cameraBrandId = 2;
  return camera;
}

// Buildings go into the global g_mapDigiArea under their id. The floor count decides how many
// floor rows the dialog shows.
void AddBuilding(int id, const char* name, int floors, std::list<DigiCameraInfo> cameras = {}) {
  DigiAreaInfo building;
  building.buildingId = id;
  building.buildingName = name;
  building.floorNumber = floors;
  building.listCamera = std::move(cameras);
  g_mapDigiArea.Put(id, building);
}

class CheckpointDialog : public devicetest::DeviceWindowTest {
 protected:
  // Two buildings are both named 教学楼 (ids 1 and 3), for the duplicate-name test. 仓库 has no floors,
  // for the refusal. 图书馆's cameras on floors 1 and 3 are interleaved, to check that each floor's
  // cameras keep list order.
  CheckpointDialog() {
    AddBuilding(1, "教学楼", 4, {Camera(1, "旧门", "11")});
    AddBuilding(2, "宿舍", 2);
    AddBuilding(3, "教学楼", 1, {Camera(1, "大门", "31")});
    AddBuilding(4, "仓库", 0);
    AddBuilding(5, "图书馆", 3,
                {Camera(1, "一楼东", "51"), Camera(3, "三楼A", "53"), Camera(1, "一楼西", "52"),
                 Camera(3, "三楼B", "54")});
  }
  // The dialog is closed before it is freed, and freed on the UI thread that created it.
  ~CheckpointDialog() override {
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }

  // Mode 1 adds and mode 2 edits, which also picks the title. The edited checkpoint is loaded
  // through OpenModal's callback, once the dialog exists.
  HWND Open(int mode, const InspectPosDeviceInfo* edited = nullptr) {
    dialog = std::make_unique<CAddDevicePositionWnd>(static_cast<DialogMode>(mode));
    OpenModal(dialog.get(), mode == 1 ? L"添加巡更点设备" : L"编辑巡更点设备", [this, edited] {
      if (edited != nullptr) dialog->LoadPosition(*edited);
    });
    return Opened();
  }

  std::unique_ptr<CAddDevicePositionWnd> dialog;
};

// The checkpoint the edit-mode tests open: 书库, id 7, on floor 3 of building 5.
InspectPosDeviceInfo LibraryOnFloorThree() {
  // Building 5 is 图书馆, whose floor 3 holds the cameras 三楼A and 三楼B.
  InspectPosDeviceInfo checkpoint;
  checkpoint.iID = 7;
  checkpoint.strName = "书库";
  checkpoint.strCode = "P007";
  checkpoint.iAreaID = 5;
  checkpoint.ifloor = 3;
  return checkpoint;
}

// Ids 5 down to 1 give the building order. Row 0 is 图书馆, with three floors and its floor-1 cameras
// 一楼东 and 一楼西.
TEST_F(CheckpointDialog, ListsBuildingsHighestIdFirstAndShowsTheFirstWithItsFloorsAndCameras) {
  HWND hwnd = Open(1);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(Rows(hwnd, L"Comb_Area"), (Texts{L"图书馆", L"仓库", L"教学楼", L"宿舍", L"教学楼"}));
  EXPECT_EQ(Text(hwnd, L"lab_title"), L"添加巡更点设备");
  EXPECT_EQ(Rows(hwnd, L"Comb_Position"), (Texts{L"1层", L"2层", L"3层"}));
  EXPECT_EQ(Rows(hwnd, L"Comb_Cam"), (Texts{L"一楼东", L"一楼西"}));
  EXPECT_EQ(Selected(hwnd, L"Comb_Cam"), 0);

  // Row 2 is floor 3. Row 1 is floor 2, which has no cameras.
  Select(hwnd, L"Comb_Position", 2);
  EXPECT_EQ(Rows(hwnd, L"Comb_Cam"), (Texts{L"三楼A", L"三楼B"})) << "the chosen floor's cameras in list order";
  Select(hwnd, L"Comb_Position", 1);
  EXPECT_TRUE(Rows(hwnd, L"Comb_Cam").empty());
}

// Row 4 is building 1, yet it shows building 3's single floor and camera and sends iAreaID 3.
TEST_F(CheckpointDialog, EitherRowOfTwoBuildingsOfOneNameChoosesTheHigherId) {
  HWND hwnd = Open(1);
  Select(hwnd, L"Comb_Area", 4);
  EXPECT_EQ(Rows(hwnd, L"Comb_Position"), (Texts{L"1层"}));
  EXPECT_EQ(Rows(hwnd, L"Comb_Cam"), (Texts{L"大门"}));
  TypeOver(hwnd, L"Edit_Name", L"东门");
  TypeOver(hwnd, L"Edit_code", L"P001");
  Click(hwnd, L"btn_Ok");
  EXPECT_EQ(ModalResult(), 1);
  EXPECT_NE(LastBody(kAdd).find("\"iAreaID\":3,"), std::string::npos) << LastBody(kAdd);
}

// Floor row 1 (floor 2) has no cameras, so every camera field is sent empty or 0. strSchoolID
// comes from the session. The cached copy takes its id from the fake server and its area name from
// building 5.
TEST_F(CheckpointDialog, AnAddSendsTheTwelveValuesInOrderAndAFloorWithoutCamerasTheDefaultCamera) {
  HWND hwnd = Open(1);
  Type(hwnd, L"Edit_Name", L"东门");
  Type(hwnd, L"Edit_code", L"P001");
  Type(hwnd, L"Edit_remark", L"夜间");
  Select(hwnd, L"Comb_Position", 1);
  Click(hwnd, L"btn_Ok");
  ASSERT_EQ(ModalResult(), 1);
  EXPECT_EQ(Json(LastBody(kAdd)),
            Json(u8"{\"strName\":\"东门\",\"iAreaID\":5,\"ifloor\":2,\"strCameraID\":\"\",\"strCode\":\"P001\","
                 u8"\"strCamName\":\"\",\"strCamIp\":\"\",\"strCamAccount\":\"\",\"strCamPassword\":\"\","
                 u8"\"CamPort\":0,\"CamBrand\":0,\"strReserve\":\"夜间\",\"strSchoolID\":\"s1\"}"));
  ASSERT_EQ(g_mapInspectPosDevice.Size(), 1u);
  const InspectPosDeviceInfo saved = g_mapInspectPosDevice.Copy().begin()->second;
  EXPECT_EQ(saved.iID, world.patrol.checkpoints().all()[0]["iID"].asInt());
  EXPECT_EQ(saved.strAreaName, "图书馆");
  EXPECT_EQ(saved.ifloor, 2);
  EXPECT_EQ(saved.strCamName, "");
  EXPECT_EQ(saved.strReserve, "夜间");
}

// A slow server's save: the form and OK are shut until the answer, so nothing is sent
// twice; the dialog cancelled meanwhile still leaves the cache holding what the server
// stored.
TEST_F(CheckpointDialog, ASaveOnItsWayIsSentOnceAndKeptWhenTheDialogIsCancelled) {
  HWND hwnd = Open(1);
  Type(hwnd, L"Edit_Name", L"东门");
  Type(hwnd, L"Edit_code", L"P001");
  // Held replies keep the save in flight, so the second OK and the Cancel arrive while the form is
  // shut. Settle lets the held reply come back.
  world.http().hold_every_request(std::chrono::milliseconds(1000));
  ClickControl(hwnd, L"btn_Ok");
  driver.WaitIdle();
  EXPECT_FALSE(Enabled(hwnd, L"btn_Ok"));
  EXPECT_FALSE(Enabled(hwnd, L"Edit_Name"));
  ClickControl(hwnd, L"btn_Ok");
  ClickControl(hwnd, L"btn_Cancel");
  Settle();
  EXPECT_EQ(ModalResult(), 2);
  ui.Call([this] { dialog.reset(); });
  EXPECT_EQ(world.patrol.checkpoints().all().size(), 1u);
  ASSERT_EQ(g_mapInspectPosDevice.Size(), 1u);
  EXPECT_EQ(g_mapInspectPosDevice.Copy().begin()->second.strName, "东门");
}

TEST_F(CheckpointDialog, EditingAFloorThreeCameraSelectsItsRowAndTheUpdateKeepsTheId) {
  InspectPosDeviceInfo edited = LibraryOnFloorThree();
  edited.strCamName = "三楼B";
  edited.strReserve = "旧备注";
  // Seeding seven records lets the fake store hold id 7, which the update addresses.
  world.patrol.checkpoints().seed(Json::Value(Json::objectValue));  // id 1
  for (int id = 2; id <= 7; ++id) world.patrol.checkpoints().seed(Json::Value(Json::objectValue));
  HWND hwnd = Open(2, &edited);
  EXPECT_EQ(Text(hwnd, L"lab_title"), L"编辑巡更点设备");
  // 图书馆 is row 0, floor 3 is row 2 and 三楼B is row 1. The remark "旧备注" counts as 3 of 40.
  EXPECT_EQ(Selected(hwnd, L"Comb_Area"), 0);
  EXPECT_EQ(Selected(hwnd, L"Comb_Position"), 2);
  EXPECT_EQ(Rows(hwnd, L"Comb_Cam"), (Texts{L"三楼A", L"三楼B"}));
  EXPECT_EQ(Selected(hwnd, L"Comb_Cam"), 1);
  EXPECT_EQ(Text(hwnd, L"lb_remark_count"), L"3/40");

  Click(hwnd, L"btn_Ok");
  ASSERT_EQ(ModalResult(), 1);
  // The update sends iID as the string "7".
  EXPECT_EQ(Json(LastBody(kUpdate)),
            Json(u8"{\"strName\":\"书库\",\"iAreaID\":5,\"ifloor\":3,\"strCameraID\":\"54\",\"strCode\":\"P007\","
            u8"\"strCamName\":\"三楼B\",\"strCamIp\":\"10.0.0.54\",\"strCamAccount\":\"admin\",\"strCamPassword\":"
            u8"\"pw\",\"CamPort\":554,\"CamBrand\":2,\"strReserve\":\"旧备注\",\"strSchoolID\":\"s1\",\"iID\":\"7\"}"));
  EXPECT_EQ(g_mapInspectPosDevice.At(7).strCameraID, "54");
}

TEST_F(CheckpointDialog, TheCameraPickedInItsDropDownIsTheOneSaved) {
  InspectPosDeviceInfo edited = LibraryOnFloorThree();
  edited.strCamName = "三楼B";
  for (int id = 1; id <= 7; ++id) world.patrol.checkpoints().seed(Json::Value(Json::objectValue));
  // The last case loads 三楼B but picks row 0, so the pick, not the loaded camera, decides what is
  // sent.
  const struct {
    int mode;
    int camera;  // the row picked on floor 3 of 图书馆: 三楼A, 三楼B
    const char* id;
  } cases[] = {{1, 1, "54"}, {1, 0, "53"}, {2, 0, "53"}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.mode == 1 ? "adding, row " : "editing, row ") + std::to_string(c.camera));
    world.http().clear_requests();
    HWND hwnd = Open(c.mode, c.mode == 2 ? &edited : nullptr);
    if (c.mode == 1) {
      Type(hwnd, L"Edit_Name", L"东门");
      Type(hwnd, L"Edit_code", L"P001");
      Select(hwnd, L"Comb_Position", 2);
    }
    Select(hwnd, L"Comb_Cam", c.camera);
    Click(hwnd, L"btn_Ok");
    ASSERT_EQ(ModalResult(), 1);
    const Json::Value sent = Json(LastBody(c.mode == 1 ? kAdd : kUpdate));
    EXPECT_EQ(sent["strCameraID"].asString(), c.id);
    EXPECT_EQ(sent["strCamIp"].asString(), std::string("10.0.0.") + c.id);
    // Freed each round so that the next Open builds a new dialog.
    ui.Call([this] { dialog.reset(); });
  }
}

// Each way out from managementtest::kWaysOut ends with result 2, no window and no request, even
// after typing.
TEST_F(CheckpointDialog, TheCloseAndCancelButtonsEndTheDialogWithNothingSent) {
  InspectPosDeviceInfo edited = LibraryOnFloorThree();
  for (const managementtest::WayOut& c : managementtest::kWaysOut) {
    SCOPED_TRACE(managementtest::Describe(c));
    world.http().clear_requests();
    HWND hwnd = Open(c.mode, c.mode == 2 ? &edited : nullptr);
    Type(hwnd, L"Edit_Name", L"东门");
    Type(hwnd, L"Edit_code", L"P001");
    Click(hwnd, c.button);
    EXPECT_EQ(ModalResult(), 2);
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_EQ(world.http().request_count(), 0u);
    ui.Call([this] { dialog.reset(); });
  }
  EXPECT_TRUE(g_mapInspectPosDevice.Empty());
}

// Three CJK characters count 3, not their byte length. Three backspaces bring the count back to 0.
TEST_F(CheckpointDialog, TheRemarkCounterCountsCharacters) {
  HWND hwnd = Open(1);
  EXPECT_EQ(Text(hwnd, L"lb_remark_count"), L"0/40");
  Type(hwnd, L"Edit_remark", L"巡更点");
  EXPECT_EQ(Text(hwnd, L"lb_remark_count"), L"3/40");
  ClickControl(hwnd, L"Edit_remark");
  for (int i = 0; i < 3; ++i) driver.Tap(VK_BACK);
  driver.WaitIdle();
  EXPECT_EQ(Text(hwnd, L"lb_remark_count"), L"0/40");
}

// --- Refusals ------------------------------------------------------------------------------

struct Refusal {
  // The label is used only in the failure messages.
  const char* label;
  const wchar_t* name;
  const wchar_t* code;
  // Row 0 is the default, so only a positive row is selected.
  int building;  // the row chosen; -1 for a campus without buildings
  const wchar_t* message;
};

// The cleared campus comes last because clearing g_mapDigiArea is not undone between rounds. Row 1
// is 仓库, which has no floors.
const Refusal kRefusals[] = {
    {"no name", L"", L"P1", 0, L"名称不能为空!"},
    {"no code", L"东门", L"", 0, L"设备编码不能为空!"},
    {"a building without floors", L"东门", L"P1", 1, L"位置不能为空!"},
    {"no building at all", L"东门", L"P1", -1, L"区域不能为空!"},
};

TEST_F(CheckpointDialog, RefusesWhatIsMissingWithItsMessageAndStaysOpen) {
  for (const Refusal& r : kRefusals) {
    if (r.building < 0) g_mapDigiArea.Clear();
    HWND hwnd = Open(1);
    if (r.building > 0) Select(hwnd, L"Comb_Area", r.building);
    TypeOver(hwnd, L"Edit_Name", r.name);
    TypeOver(hwnd, L"Edit_code", r.code);
    ClickControl(hwnd, L"btn_Ok");
    // A second Answer with empty text shows that only one box opened. -1 means the dialog is still
    // open.
    const Message message = Answer();
    EXPECT_EQ(message.text, r.message) << r.label;
    EXPECT_EQ(message.kind, 1) << r.label;
    EXPECT_EQ(Answer().text, L"") << r.label << ": one message only";
    EXPECT_EQ(ModalResult(), -1) << r.label;
    EXPECT_EQ(world.http().request_count(), 0u) << r.label;
    Click(hwnd, L"btn_Cancel");
    EXPECT_EQ(ModalResult(), 2) << r.label;
    ui.Call([this] { dialog.reset(); });
  }
}

TEST_F(CheckpointDialog, AServerThatStoresNothingIsAFailureAndLeavesTheCache) {
  // A reply of -1 and a reply of 0 are both taken as nothing stored. The box is answered with
  // "close", then the dialog is closed by its own button.
  for (const char* reply : {"-1", "0"}) {
    world.http().route("POST", kAdd, test_support::HttpReply(200, reply));
    HWND hwnd = Open(1);
    TypeOver(hwnd, L"Edit_Name", L"东门");
    TypeOver(hwnd, L"Edit_code", L"P1");
    ClickControl(hwnd, L"btn_Ok");
    const Message message = Answer(L"close");
    EXPECT_EQ(message.text, L"添加失败，请检查巡更点名称或编号是否已存在!") << reply;
    EXPECT_EQ(message.kind, 7) << reply;
    EXPECT_EQ(ModalResult(), -1) << reply << ": the dialog stays open";
    Click(hwnd, L"btn_close");
    ui.Call([this] { dialog.reset(); });
    EXPECT_TRUE(g_mapInspectPosDevice.Empty()) << reply;
  }
}

// An emoji and a character from outside the basic plane cannot be held by the wire's code page, in
// any of the three fields.
TEST_F(CheckpointDialog, TextTheCodePageCannotHoldIsRefusedBeforeSending) {
  const struct {
    const wchar_t* field;
    std::wstring typed;
  } cases[] = {
      {L"Edit_Name", L"东门\U0001F600"}, {L"Edit_code", L"P\U00020000"}, {L"Edit_remark", L"夜间\U0001F600"}};
  for (const auto& c : cases) {
    const std::string field = platform::codepage::WideToUtf8(c.field);
    HWND hwnd = Open(1);
    Type(hwnd, L"Edit_Name", L"东门");
    Type(hwnd, L"Edit_code", L"P001");
    Type(hwnd, c.field, c.typed);
    // The earlier requests are cleared, so the count covers only the OK click.
    world.http().clear_requests();
    ClickControl(hwnd, L"btn_Ok");
    const Message message = Answer();
    EXPECT_EQ(message.text, L"包含无法保存的字符!") << field;
    EXPECT_EQ(message.kind, 1) << field;
    EXPECT_EQ(ModalResult(), -1) << field;
    EXPECT_EQ(world.http().request_count(), 0u) << field;
    Click(hwnd, L"btn_Cancel");
    ui.Call([this] { dialog.reset(); });
    EXPECT_TRUE(g_mapInspectPosDevice.Empty()) << field;
  }
}

}  // namespace
