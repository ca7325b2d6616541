// The reader dialog against the simulated reader and the test server: the reader calls
// of connect, reset, save, fingerprint capture and delete as tables over the reader's call
// log (with the toast or message, the log line and whether the reader is left open), what
// the server is sent, the save's refusals through clicks and typing, edit mode, and the
// fingerprint tiles.
#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/management/CAddDeviceWnd.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/Clock.h"
#include "platform/base/text/CodePage.h"
#include "testing/base/LocalTime.h"
#include "testing/ui/LayoutFaults.h"
#include "tests/app/management/support/DeviceWindowTest.h"
#include "tests/app/management/support/WaysOut.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/text/CRichEditUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/UIFontRecord.h"

namespace {

using devicetest::Message;
using Lines = std::vector<std::string>;
using Texts = std::vector<std::wstring>;

// The one reader seeded into both the cache and the server store. The constants after it are lines
// of the simulated reader's call log, read as the ordinal, the arguments, "->" and the returned
// value; for example, InjectFailure(4, -2) turns kId into "4 -> -2".
const int kReader = 10;
// The edited reader's code. After reader.Reset() the simulator reports the same value as its id,
// so the "add" connect case fills the code edit with 12345678 without calling SetId.
const char kCode[] = "12345678";
const char kOpen[] = "1 -> 1";
const char kId[] = "4 -> 12345678";
// The address-book line a save writes when the contact is 张三, who is row 2 of the contact combo
// that OpenFilledAdd selects.
const char kBook[] = "104 \"张三\\t13800000001\\t0000000001\\r\\n\" -> 0";
// The clock line a save writes. It matches the time the fixture pins, so this line never depends
// on when the test runs.
const char kClock[] = "6 2026 3 14 9 26 53 -> 0";
const char kClose[] = "2 -> 0";
const wchar_t kNotConnected[] = L"设备未连接，请先连接巡更设备!";
const wchar_t kMismatch[] = L"设备连接错误，当前连接设备编码不匹配\r\n，请检查设备是否连接错误!";
const wchar_t kCaptureFailed[] = L"指纹采集失败，请重新采集!";

// Compares bodies as parsed values, so the order of members and the spacing in the text do not
// matter. The parse result is not checked.
Json::Value Json(const std::string& text) {
  Json::Value value;
  Json::Reader().parse(text, value);
  return value;
}

// Builds a people-cache entry with only the fields the dialog shows: its id, its name and its
// phone.
PeopleInfo Person(int id, const char* name, const char* phone) {
  PeopleInfo person;
  person.iID = id;
  person.strName = name;
  person.strTelephone = phone;
  return person;
}

// Pins the wall clock, seeds three people and reader 10, and gives each test an add or edit dialog
// that it can open, drive and then destroy.
class ReaderDialog : public devicetest::DeviceWindowTest {
 public:
  ReaderDialog() {
    // With the clock pinned, an add's "time" and "strReserve" come out as "2026-03-14 09:26:53",
    // and the save's clock call is kClock.
    platform::PinWallClock(test_support::LocalTime(2026, 3, 14, 9, 26, 53));
    // The contact combo lists these people by descending id (王五, 李四, 张三). Row 1 is therefore id 2
    // and row 2 is id 1.
    g_mapPeople.Put(1, Person(1, "张三", "13800000001"));
    g_mapPeople.Put(2, Person(2, "李四", "13800000002"));
    g_mapPeople.Put(3, Person(3, "王五", "13800000003"));
    edited.iID = kReader;
    edited.strName = "一号机";
    edited.strCode = kCode;
    // An edit sends this value back as "time" instead of the pinned clock. A reset keeps it as
    // well.
    edited.strReserve = "2026-01-02 08:00:00";
    edited.iPeopleID = 2;
    edited.strTelephone = "13800000002";
    edited.iVoiceStatus = 0;
    // In edit mode the combos show these values as rows: voice status row 0, volume row 2, notify
    // row 1. ServerType 2 ticks Domain_CK.
    edited.iVoice = 2;
    edited.iNotifyWay = 1;
    edited.ServerType = 2;
    edited.Serveraddr = "patrol.example";
    g_mapInspectDevice.Put(kReader, edited);
    Json::Value stored;
    stored["iID"] = kReader;
    // The server store holds reader 10 under the same id as the cache, so an edit's Update has a
    // record to change.
    world.patrol.readers().seed(stored);
  }
  ~ReaderDialog() override {
    // A test that stopped with its dialog still open is closed here. Only after that is the dialog
    // object destroyed, through ui.Call, the same way every test does it.
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
    platform::UnpinWallClock();
  }

  // A fingerprint of the edited reader on the server: its id.
  int Enrolled(int id, int person, const char* code) {
    Json::Value fingerprint;
    fingerprint["iID"] = id;
    fingerprint["iDeviceID"] = kReader;
    fingerprint["iPeopleID"] = person;
    fingerprint["strCode"] = code;
    return world.patrol.fingerprints().seed(fingerprint);
  }

  // Mode 1 adds a reader and mode 2 edits one. In edit mode LoadDevice(edited) runs inside
  // OpenModal's callback, so the form is already filled when Opened() returns the window.
  HWND Open(int mode) {
    dialog = std::make_unique<CAddDeviceWnd>(static_cast<DialogMode>(mode));
    OpenModal(dialog.get(), mode == 1 ? L"新增巡更设备" : L"编辑巡更设备", [this, mode] {
      if (mode == 2) dialog->LoadDevice(edited);
    });
    return Opened();
  }

  // A filled add form: a name, the code read from the reader on the desk (a second
  // one, 87654321) by its connect button, 张三 as contact.
  HWND OpenFilledAdd() {
    // The id must be set before the connect click reads it. 87654321 is not in the cache, so the
    // save is not refused as a duplicate code.
    reader.SetId(87654321);
    HWND hwnd = Open(1);
    TypeOver(hwnd, L"Edit_Device_Name", L"二号机");
    Click(hwnd, L"Btn_AddDevice");
    // What the save asks of the reader is checked on its own.
    reader.ClearCalls();
    // Row 2 is 张三, id 1. This is why the add body carries iPeopleID 1 and phone 13800000001.
    Select(hwnd, L"Comb_EmergencyContactPerson", 2);
    return hwnd;
  }

  // Gives the strEvent of each audit entry on the server, in the store's order.
  std::vector<std::string> AuditEvents() {
    std::vector<std::string> events;
    for (const Json::Value& entry : world.patrol.audit_log().all()) events.push_back(entry["strEvent"].asString());
    return events;
  }

  // The names on the fingerprint tiles.
  Texts Tiles(HWND hwnd) {
    Texts names;
    // The controls are read on the window's own thread. Each tile is a container, and its item 0
    // holds the person's name.
    shelltest::OnWindowThread(hwnd, [&] {
      auto* tiles = static_cast<SkinUI::CContainerUI*>(shelltest::FindControl(hwnd, L"TileLayout_people"));
      for (int i = 0; i < tiles->GetCount(); ++i) {
        auto* tile = static_cast<SkinUI::CContainerUI*>(tiles->GetItemAt(i));
        names.push_back(tile->GetItemAt(0)->GetText().GetData());
      }
    });
    return names;
  }

  // Clicks the delete button of the tile at that index.
  void ClickTileDelete(HWND hwnd, int index) {
    // The tile's item 1 is its delete button. GetPos gives client coordinates, so the centre is
    // converted to screen coordinates before the driver clicks there.
    POINT centre = {-1, -1};
    shelltest::OnWindowThread(hwnd, [&] {
      auto* tiles = static_cast<SkinUI::CContainerUI*>(shelltest::FindControl(hwnd, L"TileLayout_people"));
      const RECT rc = static_cast<SkinUI::CContainerUI*>(tiles->GetItemAt(index))->GetItemAt(1)->GetPos();
      centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
      ::ClientToScreen(hwnd, &centre);
    });
    driver.Click(centre.x, centre.y);
  }

  // The reader that LoadDevice receives in edit mode. A test may change it before Open, as the
  // empty-code connect case does.
  InspectDeviceInfo edited;
  // Owned by the fixture, so the destructor can still destroy a dialog that a test left behind.
  std::unique_ptr<CAddDeviceWnd> dialog;
};

// What one reader action left: the calls, what the user was told, the log and the reader.
struct Expected {
  Lines calls;
  std::wstring told;  // a toast or a message ("" for neither)
  std::string log;    // the level-3 line, "" for none
  // Whether the simulated reader is still open after the action. It defaults to true because a
  // connect leaves the reader open.
  bool open = true;
};

// Checks all four parts of an outcome, each tagged with the case label. An empty log means the
// reader log must have no lines at all, not even a blank one. Otherwise exactly one line is
// expected, with the "3 " level prefix added.
void ExpectOutcome(devicetest::DeviceWindowTest& t, const Expected& e, const std::wstring& told,
                   const char* label) {
  EXPECT_EQ(t.reader.Calls(), e.calls) << label;
  EXPECT_EQ(told, e.told) << label;
  const Lines lines = t.ReaderLogLines();
  EXPECT_EQ(lines, e.log.empty() ? Lines{} : Lines{"3 " + e.log}) << label;
  EXPECT_EQ(t.reader.IsOpen(), e.open) << label;
}

// Gives the newest toast, or an empty string when there was none, so a case that toasts nothing
// compares equal to "".
std::wstring LastToast(devicetest::DeviceWindowTest& t) {
  const Texts toasts = t.Toasts();
  return toasts.empty() ? std::wstring() : toasts.back();
}

// --- Connect -------------------------------------------------------------------------------

struct ConnectCase {
  const char* label;
  int mode;
  std::function<void(ReaderDialog&)> setup;
  Expected expected;
  // The code edit is only filled when the connect succeeds for the add, or when the reader matches
  // for an edit. A mismatch keeps the stored code, and an empty stored code stays empty.
  std::wstring code;  // the code edit's text afterwards
};

std::vector<ConnectCase> ConnectCases() {
  // The log line written when the open call returns -1. The "add without a reader" case expects
  // it.
  const char* openFailed = "登陆巡更设备失败，OpenDevice()接口返回值-1！\n";
  return {
      {"add", 1, nullptr, {{kOpen, kId}, L"设备连接成功!", ""}, L"12345678"},
      {"add without a reader", 1, [](ReaderDialog& t) { t.reader.SetPresent(false); },
       {{"1 -> -1"}, kNotConnected, openFailed, false}, L""},
      {"add with the id failing", 1, [](ReaderDialog& t) { t.reader.InjectFailure(4, -2); },
       {{kOpen, "4 -> -2"}, L"获取巡更设备ID失败!", "获取巡更设备ID失败，GetDeviceId()接口返回值-2！\n"}, L""},
      {"edit, same reader", 2, nullptr, {{kOpen, kId}, L"设备连接成功!", ""}, L"12345678"},
      {"edit, another reader", 2, [](ReaderDialog& t) { t.reader.SetId(999); },
       {{kOpen, "4 -> 999"}, kMismatch, ""}, L"12345678"},
      {"edit, empty code", 2, [](ReaderDialog& t) { t.edited.strCode.clear(); },
       {{kOpen, kId}, L"设备编码不能为空!", ""}, L""},
  };
}

TEST_F(ReaderDialog, ConnectOpensTheReaderReadsItsIdAndLeavesItOpen) {
  // Each case starts again from a reset reader and empty records. strCode is restored each time
  // because the "edit, empty code" case clears it on the shared fixture.
  for (const ConnectCase& c : ConnectCases()) {
    reader.Reset();
    ClearRecords();
    edited.strCode = kCode;
    if (c.setup) c.setup(*this);
    HWND hwnd = Open(c.mode);
    ClickControl(hwnd, L"Btn_AddDevice");
    const Message message = Answer();
    // A message box takes precedence over a toast. When the dialog showed no box, the last toast
    // is compared instead.
    ExpectOutcome(*this, c.expected, message.text.empty() ? LastToast(*this) : message.text, c.label);
    EXPECT_EQ(Text(hwnd, L"Edit_Device_Code"), c.code) << c.label;
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }
}

// --- Reset ---------------------------------------------------------------------------------

const Lines kResetCalls = {kOpen,       kId,         "5 0 -> 0",    "8 -> 0",
                           "136 -> 0",  "104 \"\" -> 0", "137 1 -> 0", "149 5 -> 0",
                           "177 180 -> 0", "221 2 -> 0", "55 \"\" 0 -> 0", "56 \"\" \"141.141.141\" 0 -> 0"};

// Each failure is paired with the log line its setting writes. Every case reuses one edit dialog,
// because a failed reset leaves the dialog open.
TEST_F(ReaderDialog, AResetStopsAtTheFirstFailingSettingWithoutClosingTheReader) {
  const struct {
    int ordinal;
    const char* log;
  } failures[] = {
      {104, "登陆巡更设备失败，SetAddressBook()接口返回值-7！\n"},
      {137, "设置语音状态失败，SetVoice()接口返回值-7！\n"},
      {149, "设置音量，SetVolume()接口返回值-7！\n"},
      {177, "设置设备低电发送间隔失败，SetLowAutoSendInterval()接口返回值-7！\n"},
      {221, "设置来电提醒方式失败，SetCallreminder()接口返回值-7！\n"},
      {55, "设置服务器IP端口号失败，SetIpAndPort()接口返回值-7！\n"},
      {56, "设置服务器域名失败，SetDomain()接口返回值-7！\n"},
  };
  HWND hwnd = Open(2);
  for (const auto& f : failures) {
    reader.Reset();
    ClearRecords();
    reader.InjectFailure(f.ordinal, -7);
    ClickControl(hwnd, L"Btn_InitializeDevice");
    EXPECT_EQ(Answer().text, L"是否初始化设备?");
    Expected e;
    for (const std::string& call : kResetCalls) {
      // This checks that the line starts with the ordinal followed by a space, so a shorter
      // ordinal never matches a longer one that begins with the same digits.
      const bool failing = call.rfind(std::to_string(f.ordinal) + " ", 0) == 0;
      // Every failing line ends in "-> 0". Dropping that last character and appending "-7" turns
      // "149 5 -> 0" into "149 5 -> -7". The calls after the failure are not expected.
      e.calls.push_back(failing ? call.substr(0, call.size() - 1) + "-7" : call);
      if (failing) break;
    }
    e.told = L"设备初始化失败!";
    e.log = f.log;
    ExpectOutcome(*this, e, LastToast(*this), std::to_string(f.ordinal).c_str());
    // -1 is the modal result while the dialog is still shown.
    EXPECT_EQ(ModalResult(), -1) << "the dialog stays open";
  }
  // The only request is the fingerprint fetch that edit mode makes when it opens. No failed reset
  // reaches the Update call.
  EXPECT_EQ(Paths(), Lines{"/api/Fingerprint/GetbyDeviceID"}) << "nothing sent to the server";
}

// A reset is expected to clear the reader, delete both fingerprints on the server, close the
// reader and end the dialog with result 2.
TEST_F(ReaderDialog, AResetClearsTheReaderDeletesItsFingerprintsAndStoresTheFixedValues) {
  const int first = Enrolled(5, 1, "0000000003");
  const int second = Enrolled(6, 3, "0000000004");
  HWND hwnd = Open(2);
  ClickControl(hwnd, L"Btn_InitializeDevice");
  Answer();
  Expected e;
  e.calls = kResetCalls;
  e.calls.push_back(kClose);
  e.told = L"设备初始化成功!";
  e.open = false;
  ExpectOutcome(*this, e, LastToast(*this), "reset");
  EXPECT_EQ(ModalResult(), 2);
  EXPECT_EQ(world.patrol.fingerprints().size(), 0u) << first << " and " << second << " deleted";
  // The Update body carries the values the reset sets: no contact (-1), phone "--", voice status
  // 1, volume 1, notify 2, ServerType 1 with an empty address. The stored strReserve is kept as
  // both "time" and "strReserve".
  EXPECT_EQ(Json(LastBody("/api/InspectDevice/Update")),
            Json(u8"{\"iID\":\"10\",\"strName\":\"一号机\",\"strCode\":\"12345678\",\"time\":\"2026-01-02 08:00:00\","
                 u8"\"iPeopleID\":-1,\"strTelephone\":\"--\",\"iVoiceStatus\":\"1\",\"iVoice\":\"1\",\"iNotifyWay\":\"2\","
                 u8"\"iFingerprintStatus\":\"0\",\"ServerType\":1,\"Serveraddr\":\"\","
                 u8"\"strReserve\":\"2026-01-02 08:00:00\",\"strSchoolID\":\"s1\"}"));
  // The cached reader takes the reset values only once the server has accepted the Update.
  EXPECT_EQ(g_mapInspectDevice.At(kReader).strTelephone, "--");
  EXPECT_EQ(g_mapInspectDevice.At(kReader).iPeopleID, -1);
}

TEST_F(ReaderDialog, AResetTheServerRefusesIsAFailureAndLeavesTheCache) {
  // A reply of "-1" counts as the server refusing. The reader calls still run, but the dialog
  // stays open and the cache keeps contact 2.
  world.http().route("POST", "/api/InspectDevice/Update", test_support::HttpReply(200, "-1"));
  HWND hwnd = Open(2);
  ClickControl(hwnd, L"Btn_InitializeDevice");
  Answer();
  EXPECT_EQ(LastToast(*this), L"设备初始化失败!");
  EXPECT_EQ(ModalResult(), -1);
  EXPECT_EQ(g_mapInspectDevice.At(kReader).strTelephone, "13800000002");
  EXPECT_EQ(g_mapInspectDevice.At(kReader).iPeopleID, 2);
}

// --- Save ----------------------------------------------------------------------------------

struct SaveCase {
  const char* label;
  std::function<void(ReaderDialog&, HWND)> setup;
  Expected expected;
  // The result expected from the modal dialog: 1 when the save finished and closed the dialog, -1
  // when the dialog stays open.
  int modalResult;  // -1: still open
};

// Builds the call log of a save that reached the reader. The server calls go between the clock
// line and the close. Volume rows map to reader values as row 0 to 2, row 1 to 5, and any other
// row to 7; for example, Configured({}, 1) holds "149 5 -> 0".
Lines Configured(const Lines& server, int volumeIndex = 0) {
  const int volume = volumeIndex == 0 ? 2 : volumeIndex == 1 ? 5 : 7;
  Lines calls = {kOpen, kBook, "137 1 -> 0", "149 " + std::to_string(volume) + " -> 0", "177 180 -> 0",
                 "221 2 -> 0", kClock};
  calls.insert(calls.end(), server.begin(), server.end());
  calls.push_back(kClose);
  return calls;
}

std::vector<SaveCase> SaveCases() {
  // Fills the server field, ticking Domain_CK first when the address is a domain name.
  auto server = [](const wchar_t* address, bool domain) {
    return [address, domain](ReaderDialog& t, HWND hwnd) {
      // The box is ticked first, as a person does before typing a name there.
      if (domain) t.Click(hwnd, L"Domain_CK");
      t.TypeOver(hwnd, L"Edit_Device_Server", address);
    };
  };
  // Picks a volume row after the loop's own default of row 0.
  auto volume = [](int index) { return [index](ReaderDialog& t, HWND hwnd) { t.Select(hwnd, L"Comb_Volume", index); }; };
  return {
      // Unplugged after the connect: the simulator forgets the open it had.
      {"no reader", [](ReaderDialog& t, HWND) {
         // Reset drops the open left by the connect in OpenFilledAdd, so the save has to open the
         // reader again, and that open fails.
         t.reader.Reset();
         t.reader.SetPresent(false);
       },
       {{"1 -> -1"}, L"设备未连接，请先连接设备再进行操作！", "登陆巡更设备失败，OpenDevice()接口返回值-1！\n", false},
       -1},
      {"a reader that opens with 0", [](ReaderDialog& t, HWND) { t.reader.SetOpenResult(0); },
       {{"1 -> 0"}, L"", "", true}, 1},
      {"no server", nullptr, {Configured({}), L"", "", false}, 1},
      {"an IP address with the server's port", server(L"10.1.2.3", false),
       {Configured({"55 \"10.1.2.3\" 9000 -> 0"}), L"", "", false}, 1},
      {"a domain", server(L"patrol.example", true),
       {Configured({"56 \"patrol.example\" \"141.141.141\" 10406 -> 0"}), L"", "", false}, 1},
      {"volume row 1", volume(1), {Configured({}, 1), L"", "", false}, 1},
      {"volume row 2", volume(2), {Configured({}, 2), L"", "", false}, 1},
      {"a setting that fails", [](ReaderDialog& t, HWND) { t.reader.InjectFailure(137, -3); },
       {[] {
          Lines calls = Configured({});
          // Index 2 is the voice call, coming after the open and the address book. The later
          // settings still run, and the message names the call that failed.
          calls[2] = "137 1 -> -3";
          return calls;
        }(),
        L"巡更设备参数设置失败：SetVoice", "设置语音状态失败，SetVoice()接口返回值-3！\n", false},
       1},
      {"the port lookup failing", [](ReaderDialog& t, HWND hwnd) {
         // With no port from the server, no IP call (55) is made. The save still completes, naming
         // SetIpAndPort in its message.
         t.world.patrol.set_server_port_reply("-1");
         t.TypeOver(hwnd, L"Edit_Device_Server", L"10.1.2.3");
       },
       {Configured({}), L"巡更设备参数设置失败：SetIpAndPort", "", false}, 1},
  };
}

TEST_F(ReaderDialog, ASaveConfiguresTheReaderThenStoresIt) {
  for (const SaveCase& c : SaveCases()) {
    reader.Reset();
    ClearRecords();
    // The IP case expects port 9000 from this reply. The port-lookup case replaces it.
    world.patrol.set_server_port_reply("\"9000\"");
    // Removes the reader added by an earlier case, so its code cannot get this add refused as a
    // duplicate.
    g_mapInspectDevice.Erase(87654321);
    HWND hwnd = OpenFilledAdd();
    // These rows match Configured's defaults: voice 1, volume row 0 (value 2) and notify 2.
    Select(hwnd, L"Comb_VoiceStatus", 1);
    Select(hwnd, L"Comb_Volume", 0);
    Select(hwnd, L"Comb_CallNotifyMethod", 2);
    if (c.setup) c.setup(*this, hwnd);
    // The dialog's thread, recorded so the message can be shown to come from it and not from the
    // save's worker.
    const DWORD dialogThread = ::GetWindowThreadProcessId(hwnd, nullptr);
    ClickControl(hwnd, L"btn_Ok");
    Settle();
    const Message message = Answer(L"yes");
    ExpectOutcome(*this, c.expected, message.text, c.label);
    if (!c.expected.told.empty()) {
      // The message kind depends on how the save ended: 7 when the reader was saved, 1 when the
      // dialog stays open.
      EXPECT_EQ(message.kind, c.modalResult == 1 ? 7 : 1) << c.label;
      EXPECT_EQ(message.thread, dialogThread) << c.label << ": told by the dialog, not by the save's worker";
    }
    EXPECT_EQ(ModalResult(), c.modalResult) << c.label;
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
    // Keeps only reader 10 in the cache. erase returns the next iterator, so entries can be
    // removed while iterating.
    g_mapInspectDevice.Change([](std::map<int, InspectDeviceInfo>& readers) {
      for (auto it = readers.begin(); it != readers.end();) it = it->first != kReader ? readers.erase(it) : std::next(it);
    });
  }
}

TEST_F(ReaderDialog, AnAddSendsTheFormAndCachesTheNewReader) {
  HWND hwnd = OpenFilledAdd();
  Select(hwnd, L"Comb_VoiceStatus", 1);
  Select(hwnd, L"Comb_Volume", 1);
  Select(hwnd, L"Comb_CallNotifyMethod", 0);
  Click(hwnd, L"Domain_CK");
  TypeOver(hwnd, L"Edit_Device_Server", L"patrol.example");
  Click(hwnd, L"btn_Ok");
  ASSERT_EQ(ModalResult(), 1);
  // The volume is sent as the row ("1") although the reader was given 5. ServerType 2 comes from
  // the ticked domain box.
  EXPECT_EQ(Json(LastBody("/api/InspectDevice/Add")),
            Json(u8"{\"strName\":\"二号机\",\"strCode\":\"87654321\",\"time\":\"2026-03-14 09:26:53\",\"iPeopleID\":1,"
                 u8"\"strTelephone\":\"13800000001\",\"iVoiceStatus\":\"1\",\"iVoice\":\"1\",\"iNotifyWay\":\"0\","
                 u8"\"iFingerprintStatus\":\"0\",\"ServerType\":2,\"Serveraddr\":\"patrol.example\","
                 u8"\"strReserve\":\"2026-03-14 09:26:53\",\"strSchoolID\":\"s1\"}"));
  // Index 0 is the seeded reader 10, so index 1 is the reader this add created.
  const int id = world.patrol.readers().all()[1]["iID"].asInt();
  ASSERT_TRUE(g_mapInspectDevice.Contains(id));
  EXPECT_EQ(g_mapInspectDevice.At(id).strCode, "87654321");
  EXPECT_EQ(g_mapInspectDevice.At(id).ServerType, 2);
}

TEST_F(ReaderDialog, TheServerKindTickedNamesItsExampleInTheEmptyServerField) {
  // Reads the hint text the server field shows when it is empty.
  const auto hint = [](HWND hwnd) {
    std::wstring shown;
    shelltest::OnWindowThread(hwnd, [&] {
      shown = static_cast<SkinUI::CRichEditUI*>(shelltest::FindControl(hwnd, L"Edit_Device_Server"))->GetTipValue().GetData();
    });
    return shown;
  };
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "adding" : "editing");
    HWND hwnd = Open(mode);
    // The field is emptied first, because the hint only matters for an empty field, and edit mode
    // loads an address into it.
    TypeOver(hwnd, L"Edit_Device_Server", L"");
    const struct {
      const wchar_t* option;
      const wchar_t* example;
    } clicks[] = {{L"Domain_CK", L"eg:patrol.example.com"}, {L"IPport_CK", L"eg:192.168.1.100"},
                  {L"Domain_CK", L"eg:patrol.example.com"}};
    for (const auto& click : clicks) {
      Click(hwnd, click.option);
      EXPECT_EQ(hint(hwnd), click.example);
    }
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }
}

TEST_F(ReaderDialog, TheCloseAndCancelButtonsEndTheDialogWithNothingStored) {
  // Each way out runs in its own mode: add ways start from a filled form, edit ways from reader
  // 10. The renamed reader must not reach the server or the cache.
  for (const managementtest::WayOut& way : managementtest::kWaysOut) {
    SCOPED_TRACE(managementtest::Describe(way));
    world.http().clear_requests();
    HWND hwnd = way.mode == 1 ? OpenFilledAdd() : Open(2);
    TypeOver(hwnd, L"Edit_Device_Name", L"三号机");
    Click(hwnd, way.button);
    EXPECT_EQ(ModalResult(), 2);
    EXPECT_EQ(Opened(), nullptr);
    // Other requests, such as the fingerprint fetch, are allowed. Nothing may go to the reader
    // endpoints.
    for (const std::string& path : Paths()) EXPECT_EQ(path.find("/api/InspectDevice/"), std::string::npos) << path;
    EXPECT_EQ(g_mapInspectDevice.Size(), 1u);
    EXPECT_EQ(g_mapInspectDevice.At(kReader).strName, "一号机");
    ui.Call([this] { dialog.reset(); });
  }
}

TEST_F(ReaderDialog, AnUnselectedVolumeWritesSevenAndStoresMinusOne) {
  HWND hwnd = OpenFilledAdd();
  shelltest::OnWindowThread(hwnd, [&] {
    // Row -1 leaves no volume selected. It has to be set on the window's thread because no click
    // can produce it.
    static_cast<SkinUI::CComboUI*>(shelltest::FindControl(hwnd, L"Comb_Volume"))->SelectItem(-1);
  });
  Click(hwnd, L"btn_Ok");
  ASSERT_EQ(ModalResult(), 1);
  const Lines calls = reader.Calls();
  ASSERT_GE(calls.size(), 4u);
  // Index 3 is the volume call, after the open, the address book and the voice call. An unselected
  // row falls through to 7, while the body sends the row, "-1".
  EXPECT_EQ(calls[3], "149 7 -> 0");
  EXPECT_EQ(Json(LastBody("/api/InspectDevice/Add"))["iVoice"], "-1");
}

// An edit sends the id as a string, the stored reserve as its time, and the volume as the stored
// row, "2".
TEST_F(ReaderDialog, AnEditUpdatesTheReaderWithItsStoredTime) {
  HWND hwnd = Open(2);
  TypeOver(hwnd, L"Edit_Device_Name", L"一号机改");
  Click(hwnd, L"btn_Ok");
  ASSERT_EQ(ModalResult(), 1);
  const Json::Value body = Json(LastBody("/api/InspectDevice/Update"));
  EXPECT_EQ(body["iID"], "10");
  EXPECT_EQ(body["time"], "2026-01-02 08:00:00");
  EXPECT_EQ(body["iPeopleID"], 2) << "李四, the stored contact";
  EXPECT_EQ(body["iVoice"], "2");
  EXPECT_EQ(g_mapInspectDevice.At(kReader).strName, "一号机改");
}

// Adding and editing, every row of the form is shown whole without scrolling, its fields
// end at one right edge, and nothing lies over anything else.
TEST_F(ReaderDialog, EveryRowShowsWithoutAScrollBarAndTheFieldsEndAlike) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "adding" : "editing");
    HWND hwnd = Open(mode);
    std::vector<std::string> faults;
    bool barShown = true;
    std::vector<LONG> rights;
    shelltest::OnWindowThread(hwnd, [&] {
      SkinUI::CControlUI* code = shelltest::FindControl(hwnd, L"Edit_Device_Code");
      // The form container is the code edit's grandparent. A scroll bar on it would mean some row
      // does not fit.
      auto* form = static_cast<SkinUI::CContainerUI*>(code->GetParent()->GetParent()->GetInterface(L"Container"));
      barShown = form->GetVerticalScrollBar() != nullptr && form->GetVerticalScrollBar()->IsVisible();
      for (LPCTSTR field : {L"Edit_Device_Name", L"Comb_EmergencyContactPerson", L"Edit_EmergencyContactPhone",
                            L"Comb_VoiceStatus", L"Edit_Device_Server"}) {
        rights.push_back(shelltest::FindControl(hwnd, field)->GetPos().right);
      }
      faults = controltest::LayoutFaults(*code->GetManager(), *code->GetManager()->GetRoot());
    });
    EXPECT_FALSE(barShown);
    // All five fields must share one right edge, so the set of their right edges holds exactly one
    // value.
    EXPECT_EQ(std::set<LONG>(rights.begin(), rights.end()).size(), 1u) << "the fields end at different edges";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    Click(hwnd, L"btn_Cancel");
  }
}

TEST_F(ReaderDialog, AServerRefusalIsToldAsAnExistingReader) {
  // On an add, a "-1" reply is shown as an existing reader. The dialog stays open, and only reader
  // 10 remains in the cache.
  world.http().route("POST", "/api/InspectDevice/Add", test_support::HttpReply(200, "-1"));
  HWND hwnd = OpenFilledAdd();
  Click(hwnd, L"btn_Ok");
  EXPECT_EQ(LastToast(*this), L"设备已存在!");
  EXPECT_EQ(ModalResult(), -1);
  EXPECT_EQ(g_mapInspectDevice.Size(), 1u);
}

// A reader the server never heard of is no existing reader: the network's or the server's
// failure is told as what it was.
TEST_F(ReaderDialog, AnAddThatFoundNoServerSaysWhyNotThatTheReaderExists) {
  // Unlike a "-1" reply, a dropped connection and an HTTP 500 each get their own toast, and
  // neither says the reader exists.
  const struct {
    const char* name;
    test_support::HttpReply reply;
    std::wstring toast;
  } cases[] = {
      {"connection cut", test_support::HttpReply::close_without_answer(), L"添加失败，请检查网络后重试!"},
      {"server error", test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html"),
       L"添加失败，服务器出错(500)，请稍后重试!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.http().route("POST", "/api/InspectDevice/Add", c.reply);
    HWND hwnd = OpenFilledAdd();
    Click(hwnd, L"btn_Ok");
    EXPECT_EQ(LastToast(*this), c.toast);
    EXPECT_EQ(ModalResult(), -1);
    EXPECT_EQ(g_mapInspectDevice.Size(), 1u);
    // Cancel ends this dialog so that the next case can open its own.
    Click(hwnd, L"btn_Cancel");
  }
}

// --- The save's refusals, typed and clicked ------------------------------------------------

TEST_F(ReaderDialog, TheSaveRefusesAnEmptyFormFieldByField) {
  // With no people cached, the connect cannot fill a contact, so the third refusal is the empty
  // contact. The copy is restored for the second half.
  const auto people = g_mapPeople.Copy();
  g_mapPeople.Clear();
  HWND hwnd = Open(1);
  Click(hwnd, L"btn_Ok");
  // The fields are checked in order: name, then code, then contact. Each click stops at the first
  // one missing.
  EXPECT_EQ(Answer().text, L"设备名称不能为空!");
  Type(hwnd, L"Edit_Device_Name", L"二号机");
  Click(hwnd, L"btn_Ok");
  EXPECT_EQ(Answer().text, L"设备编号不能为空!");
  Click(hwnd, L"Btn_AddDevice");
  EXPECT_EQ(Text(hwnd, L"Edit_Device_Code"), L"12345678");
  Click(hwnd, L"btn_Ok");
  EXPECT_EQ(Answer().text, L"紧急联系人不能为空!");
  EXPECT_EQ(ModalResult(), -1);
  CloseOpened();
  ui.Call([this] { dialog.reset(); });

  g_mapPeople.Assign(people);
  hwnd = Open(1);
  Type(hwnd, L"Edit_Device_Name", L"二号机");
  // The connect also fills the phone of the contact combo's first row.
  Click(hwnd, L"Btn_AddDevice");
  EXPECT_EQ(Text(hwnd, L"Edit_EmergencyContactPhone"), L"13800000003") << "王五, the first row, gives his phone";
  TypeOver(hwnd, L"Edit_EmergencyContactPhone", L"");
  Type(hwnd, L"Edit_EmergencyContactPhone", L"--");
  Click(hwnd, L"btn_Ok");
  // A phone of "--", as a reset stores it, is refused as if it were empty.
  EXPECT_EQ(Answer().text, L"紧急联系方式不能为空!") << "a reset's \"--\" is no phone";
  Type(hwnd, L"Edit_EmergencyContactPhone", L"1");
  Click(hwnd, L"btn_Ok");
  // Once the phone is accepted, the check moves on to the code. 12345678 belongs to reader 10.
  EXPECT_EQ(Answer().text, L"该设备已存在，请勿重复添加!") << "the code of reader 10";
  EXPECT_EQ(ModalResult(), -1);
  // None of these refusals sent a request to the server.
  EXPECT_TRUE(Paths().empty());
}

// A form that cannot be saved is refused by the dialog's own thread before the save's
// worker starts: the reader is not asked, and the box does not keep a worker busy until
// it is answered.
TEST_F(ReaderDialog, AFormThatCannotBeSavedIsRefusedBeforeTheReaderIsAsked) {
  const struct {
    const char* label;
    int readerId;  // the reader on the desk, whose code the connect button reads
    const wchar_t* name;
    const wchar_t* told;
  } cases[] = {
      {"no name", 87654321, L"", L"设备名称不能为空!"},
      {"the code of reader 10", 12345678, L"二号机", L"该设备已存在，请勿重复添加!"},
  };
  for (const auto& c : cases) {
    // The connect reads this id into the code edit. For "the code of reader 10", the read code
    // duplicates the cached reader.
    reader.SetId(c.readerId);
    HWND hwnd = Open(1);
    if (*c.name != L'\0') Type(hwnd, L"Edit_Device_Name", c.name);
    Click(hwnd, L"Btn_AddDevice");
    reader.ClearCalls();
    world.http().clear_requests();
    Click(hwnd, L"btn_Ok");
    const Message message = Answer();
    EXPECT_EQ(message.text, c.told) << c.label;
    // The refusal's message must come from the window's own thread.
    EXPECT_EQ(message.thread, ::GetWindowThreadProcessId(hwnd, nullptr)) << c.label;
    EXPECT_TRUE(reader.Calls().empty()) << c.label << ": the save did not go to the reader";
    EXPECT_TRUE(Paths().empty()) << c.label;
    EXPECT_EQ(ModalResult(), -1) << c.label;
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }
}

// Each case types text with characters the check refuses into one field. The box is kind 1 and
// nothing reaches the reader, the server or the cache.
TEST_F(ReaderDialog, TextTheCodePageCannotHoldIsRefusedBeforeTheReaderOrTheServerIsTouched) {
  const struct {
    const wchar_t* field;
    std::wstring typed;
  } cases[] = {{L"Edit_Device_Name", L"二号机\U0001F600"}, {L"Edit_Device_Server", L"\U00020000.example"}};
  reader.SetId(87654321);  // a reader not stored yet
  for (const auto& c : cases) {
    // Converted to UTF-8 only to label each failure with its field.
    const std::string field = platform::codepage::WideToUtf8(c.field);
    HWND hwnd = Open(1);
    // The name is filled unless it is the field under test, so the typed text is the only thing
    // the save can refuse.
    if (std::wstring(c.field) != L"Edit_Device_Name") Type(hwnd, L"Edit_Device_Name", L"二号机");
    Click(hwnd, L"Btn_AddDevice");  // the reader's code, and 王五 with his phone as the contact
    Type(hwnd, c.field, c.typed);
    reader.ClearCalls();
    world.http().clear_requests();
    Click(hwnd, L"btn_Ok");
    const Message message = Answer();
    EXPECT_EQ(message.text, L"包含无法保存的字符!") << field;
    EXPECT_EQ(message.kind, 1) << field;
    EXPECT_EQ(ModalResult(), -1) << field;
    EXPECT_TRUE(reader.Calls().empty()) << field << ": the reader is not configured";
    EXPECT_TRUE(Paths().empty()) << field;
    EXPECT_EQ(g_mapInspectDevice.Size(), 1u) << field;
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }
}

// In edit mode the reader's own code is not counted as a duplicate. There is no message and the
// save ends with result 1.
TEST_F(ReaderDialog, TheEditedReaderMayKeepItsOwnCode) {
  HWND hwnd = Open(2);
  Click(hwnd, L"btn_Ok");
  EXPECT_EQ(Answer().text, L"");
  EXPECT_EQ(ModalResult(), 1);
}

// --- Edit mode -----------------------------------------------------------------------------

TEST_F(ReaderDialog, EditModeShowsTheReaderItsFingerprintsAndOffersOnlyPeopleWithout) {
  // 张三 has fingerprint 5, so he gets a tile and drops out of the fingerprint combo.
  Enrolled(5, 1, "0000000003");
  HWND hwnd = Open(2);
  EXPECT_EQ(Text(hwnd, L"lab_title"), L"编辑巡更设备");
  EXPECT_EQ(Text(hwnd, L"Edit_Device_Name"), L"一号机");
  EXPECT_EQ(Text(hwnd, L"Edit_Device_Code"), L"12345678");
  EXPECT_EQ(Text(hwnd, L"Edit_EmergencyContactPhone"), L"13800000002");
  EXPECT_EQ(Text(hwnd, L"Edit_Device_Server"), L"patrol.example");
  EXPECT_EQ(Rows(hwnd, L"Comb_EmergencyContactPerson"), (Texts{L"王五", L"李四", L"张三"}));
  // Row 1 is 李四, the stored contact id 2. The other selections mirror the values the fixture
  // stored.
  EXPECT_EQ(Selected(hwnd, L"Comb_EmergencyContactPerson"), 1);
  EXPECT_EQ(Selected(hwnd, L"Comb_VoiceStatus"), 0);
  EXPECT_EQ(Selected(hwnd, L"Comb_Volume"), 2);
  EXPECT_EQ(Selected(hwnd, L"Comb_CallNotifyMethod"), 1);
  EXPECT_EQ(Rows(hwnd, L"Comb_people"), (Texts{L"王五", L"李四"})) << "张三 has a fingerprint";
  EXPECT_EQ(Tiles(hwnd), Texts{L"张三"});
  EXPECT_TRUE(Visible(hwnd, L"HZ_fp"));
  EXPECT_TRUE(Visible(hwnd, L"InitializeDeviceHZ"));
  bool codeEnabled = true;
  bool domain = false;
  shelltest::OnWindowThread(hwnd, [&] {
    codeEnabled = shelltest::FindControl(hwnd, L"Edit_Device_Code")->IsEnabled();
    domain = static_cast<SkinUI::COptionUI*>(shelltest::FindControl(hwnd, L"Domain_CK"))->IsSelected();
  });
  // In edit mode the code is fixed. Domain_CK is ticked because ServerType is 2.
  EXPECT_FALSE(codeEnabled);
  EXPECT_TRUE(domain);

  HWND add = nullptr;
  CloseOpened();
  ui.Call([this] { dialog.reset(); });
  // Add mode hides the fingerprint and reset areas that edit mode shows.
  add = Open(1);
  EXPECT_FALSE(Visible(add, L"HZ_fp"));
  EXPECT_FALSE(Visible(add, L"InitializeDeviceHZ"));
}

// An enrolled person's tile reads in the dialog's own type, as its fields and labels do,
// not in the large bold type of its close button.
TEST_F(ReaderDialog, AnEnrolledPersonsTileIsInTheDialogsType) {
  Enrolled(5, 1, "0000000003");
  HWND hwnd = Open(2);
  std::wstring tileFace, fieldFace;
  int tileSize = 0, fieldSize = 0;
  bool tileBold = true;
  shelltest::OnWindowThread(hwnd, [&] {
    auto* tiles = static_cast<SkinUI::CContainerUI*>(shelltest::FindControl(hwnd, L"TileLayout_people"));
    auto* row = tiles == nullptr ? nullptr : dynamic_cast<SkinUI::CContainerUI*>(tiles->GetItemAt(0));
    auto* label = row == nullptr ? nullptr : dynamic_cast<SkinUI::CLabelUI*>(row->GetItemAt(0));
    auto* field = dynamic_cast<SkinUI::CLabelUI*>(shelltest::FindControl(hwnd, L"Edit_Device_Name"));
    // If the tile or the field is missing, fieldFace stays empty and the ASSERT below reports it.
    if (label == nullptr || field == nullptr) return;
    SkinUI::CWindowManagerUI* manager = field->GetManager();
    const SkinUI::UIFontRecord* tile = manager->GetFontInfo(label->GetFont());
    const SkinUI::UIFontRecord* own = manager->GetFontInfo(field->GetFont());
    tileFace = tile->sFontName.GetData();
    tileSize = tile->iSize;
    tileBold = tile->bBold;
    fieldFace = own->sFontName.GetData();
    fieldSize = own->iSize;
  });
  ASSERT_FALSE(fieldFace.empty()) << "no tile or no name field";
  EXPECT_EQ(tileFace, fieldFace);
  EXPECT_EQ(tileSize, fieldSize);
  EXPECT_FALSE(tileBold);
}

// --- Fingerprints --------------------------------------------------------------------------

struct CaptureCase {
  const char* label;
  std::function<void(ReaderDialog&)> setup;
  Expected expected;
  bool enrolled;
};

std::vector<CaptureCase> CaptureCases() {
  // The calls for a first capture on a reader with no fingers: open, clear-all (136), the joint
  // count 6, then capture into finger 1.
  const Lines first = {kOpen, "136 -> 0", "603 6 -> 0", "194 1 -> 0"};
  // Copies the base calls and appends the given lines.
  auto with = [](Lines calls, std::initializer_list<const char*> more) {
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
  };
  return {
      {"the first enrolment", nullptr, {with(first, {"188 \"FP-1-1\" -> 0"}), L"指纹采集成功!", ""}, true},
      {"the joints failing", [](ReaderDialog& t) { t.reader.InjectFailure(603, -4); },
       {{kOpen, "136 -> 0", "603 6 -> -4"}, L"", "设置拼接次数失败，SetFingerprintJointCount()接口返回值-4！\n"},
       false},
      {"the capture failing", [](ReaderDialog& t) { t.reader.InjectFailure(194, -3); },
       {{kOpen, "136 -> 0", "603 6 -> 0", "194 1 -> -3"}, kCaptureFailed, ""}, false},
      {"an empty template", [](ReaderDialog& t) { t.reader.SetCaptureTemplate(""); }, {first, kCaptureFailed, ""},
       false},
      {"the store failing", [](ReaderDialog& t) { t.reader.InjectFailure(188, -5); },
       {with(first, {"188 \"FP-1-1\" -> -5"}), kCaptureFailed, ""}, false},
      {"the server refusing", [](ReaderDialog& t) {
         t.world.http().route("POST", "/api/Fingerprint/Add", test_support::HttpReply(200, "-1"));
       },
       {with(first, {"188 \"FP-1-1\" -> 0", "135 1 -> 0"}), kCaptureFailed, ""}, false},
  };
}

TEST_F(ReaderDialog, ACaptureEnrolsTheChosenPersonOnTheReaderAndTheServer) {
  for (const CaptureCase& c : CaptureCases()) {
    reader.Reset();
    ClearRecords();
    // Each case starts with no fingerprints on the server, no audit entries and an empty cached
    // list, so it always counts as a first capture.
    for (const Json::Value& stored : world.patrol.fingerprints().all()) {
      world.patrol.fingerprints().remove(stored["iID"].asInt());
    }
    for (const Json::Value& entry : world.patrol.audit_log().all()) world.patrol.audit_log().remove(entry["iID"].asInt());
    g_mapInspectDevice.Change([&](auto& cached) { cached[kReader].listFingerprint.clear(); });
    if (c.setup) c.setup(*this);
    HWND hwnd = Open(2);
    // With no one enrolled the rows are 王五, 李四, 张三, so row 1 is 李四 (id 2). The expected request
    // body and tile follow from that.
    Select(hwnd, L"Comb_people", 1);
    ClickControl(hwnd, L"Btn_AddFingerPrint");
    Settle();
    ExpectOutcome(*this, c.expected, LastToast(*this), c.label);
    EXPECT_EQ(Tiles(hwnd), c.enrolled ? Texts{L"李四"} : Texts{}) << c.label;
    EXPECT_EQ(reader.Fingers().size(), c.enrolled ? 1u : 0u) << c.label << ": the reader keeps what the server has";
    const Json::Value stored = world.patrol.fingerprints().all();
    ASSERT_EQ(stored.size(), c.enrolled ? 1u : 0u) << c.label;
    EXPECT_EQ(AuditEvents(), c.enrolled ? std::vector<std::string>{u8"录入指纹-李四"} : std::vector<std::string>{})
        << c.label;
    EXPECT_EQ(g_mapInspectDevice.At(kReader).listFingerprint.size(), c.enrolled ? 1u : 0u) << c.label;
    if (c.enrolled) {
      // The store assigns the fingerprint's id, so the request is looked up by that id instead of
      // being assumed.
      EXPECT_EQ(Json(world.patrol.fingerprints().request_of(stored[0]["iID"].asInt()).toStyledString()),
                Json(u8"{\"iDeviceID\":\"10\",\"iPeopleID\":\"2\",\"strCode\":\"0000000001\"}"));
      EXPECT_EQ(Rows(hwnd, L"Comb_people"), (Texts{L"王五", L"张三"})) << "李四 is enrolled now";
    }
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }
}

TEST_F(ReaderDialog, ALaterEnrolmentKeepsTheOtherFingersAndTakesTheNextNumber) {
  // The server holds 张三's fingerprint and the reader holds finger 3, so this is not a first
  // capture.
  Enrolled(5, 1, "0000000003");
  reader.SetFinger(3, "FP-3-0");
  HWND hwnd = Open(2);
  EXPECT_EQ(Rows(hwnd, L"Comb_people"), (Texts{L"王五", L"李四"}));
  // No row is picked, so the capture goes to the first row, 王五.
  Click(hwnd, L"Btn_AddFingerPrint");
  // Compared with a first capture, the clear-all call (136) is absent and the finger number is 6
  // instead of 1.
  EXPECT_EQ(reader.Calls(), (Lines{kOpen, "603 6 -> 0", "194 6 -> 0", "188 \"FP-6-1\" -> 0"}));
  EXPECT_EQ(Tiles(hwnd), (Texts{L"张三", L"王五"}));
  EXPECT_EQ(Rows(hwnd, L"Comb_people"), Texts{L"李四"}) << "王五 is enrolled now";
  EXPECT_EQ(reader.Fingers().size(), 2u);
}

// Without its list the dialog would take the reader for one with no finger: the first
// capture clears every finger on it, and a reset leaves the server's fingerprints behind.
TEST_F(ReaderDialog, FingerprintsThatCouldNotBeReadAreToldAndTheReaderIsLeftAlone) {
  Enrolled(5, 1, "0000000003");
  reader.SetFinger(3, "FP-3-0");
  // The fetch of the reader's fingerprints returns "-1". Capture and reset must then stay
  // disabled, so the reader's fingers and the server's records are left as they were.
  world.http().route("GET", "/api/Fingerprint/GetbyDeviceID", test_support::HttpReply(200, "-1"));
  HWND hwnd = Open(2);
  EXPECT_EQ(Answer(L"close").text, L"读取指纹失败，请关闭后重试!");
  EXPECT_EQ(Text(hwnd, L"Edit_Device_Name"), L"一号机") << "the rest of the reader is shown";
  EXPECT_FALSE(Enabled(hwnd, L"Btn_AddFingerPrint"));
  EXPECT_FALSE(Enabled(hwnd, L"Btn_InitializeDevice"));
  Click(hwnd, L"Btn_AddFingerPrint");
  Click(hwnd, L"Btn_InitializeDevice");
  // Disabled buttons raise no box and make no reader call.
  EXPECT_EQ(Answer().text, L"");
  EXPECT_TRUE(reader.Calls().empty());
  EXPECT_EQ(reader.Fingers().size(), 1u);
  EXPECT_EQ(world.patrol.fingerprints().all().size(), 1u);
}

struct DeleteCase {
  const char* label;
  bool several;
  std::function<void(ReaderDialog&)> setup;
  Expected expected;
  // Whether the fingerprint is expected to be gone from the server afterwards.
  bool deleted;
};

std::vector<DeleteCase> DeleteCases() {
  return {
      {"one of several", true, nullptr, {{kOpen, "135 3 -> 0"}, L"删除指纹成功!", ""}, true},
      {"the only one", false, nullptr, {{kOpen, "136 -> 0"}, L"删除指纹成功!", ""}, true},
      {"the reader failing", true, [](ReaderDialog& t) { t.reader.InjectFailure(135, -2); },
       {{kOpen, "135 3 -> -2"}, L"删除指纹失败!", "删除5指纹失败，RemoveFinger()接口返回值-2！\n"}, false},
      {"the server refusing", false, [](ReaderDialog& t) {
         t.world.http().route("POST", "/api/Fingerprint/Delete", test_support::HttpReply(200, "-1"));
       },
       {{kOpen, "136 -> 0"}, L"删除指纹失败!", ""}, false},
  };
}

TEST_F(ReaderDialog, ADeleteRemovesTheFingerFromTheReaderAndTheServer) {
  for (const DeleteCase& c : DeleteCases()) {
    reader.Reset();
    ClearRecords();
    // Seeded fingerprints 5 and 6 are removed first, so each case begins with exactly the ones it
    // seeds.
    world.patrol.fingerprints().remove(5);
    world.patrol.fingerprints().remove(6);
    Enrolled(5, 1, "0000000003");
    if (c.several) Enrolled(6, 3, "0000000004");
    if (c.setup) c.setup(*this);
    HWND hwnd = Open(2);
    // A picture of the edit dialog with its tiles is saved before the delete.
    shelltest::SavePicture(hwnd, "reader-dialog-edit");
    ClickTileDelete(hwnd, 0);
    EXPECT_EQ(Answer().text, L"是否删除指纹?") << c.label;
    ExpectOutcome(*this, c.expected, LastToast(*this), c.label);
    // For example, with several fingerprints and a successful delete, 2 - 1 leaves 1 on both the
    // server and the tiles.
    const std::size_t left = (c.several ? 2u : 1u) - (c.deleted ? 1u : 0u);
    EXPECT_EQ(world.patrol.fingerprints().size(), left) << c.label;
    EXPECT_EQ(Tiles(hwnd).size(), left) << c.label;
    CloseOpened();
    ui.Call([this] { dialog.reset(); });
  }
}

}  // namespace
