/*
 * Fixture behind the result-page tests: it routes the reader backend to a simulator folder, fills
 * the caches and tables each tab reads, creates the page on the UI thread and drives it with
 * clicks and keys through the driver. FillTab and SeedDeviceRecord belong before Open, since the
 * page fetches while opening. Most actions end in Settle so their work has run before the test
 * looks, and queries of controls run on the window's thread. Teardown answers leftover message
 * boxes, destroys the page and detaches the reader.
 */
#include "tests/app/records/ResultPageTest.h"

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "data/access/StartupCaches.h"
#include "platform/reader/ReaderBackend.h"
#include "testing/user/UserInput.h"
#include "tests/app/shell/support/ColumnTableView.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CContainerUI.h"

namespace records_test {

namespace {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::OnWindowThread;

const wchar_t kMessageBox[] = L"MessagWnd";

// Formats one int into a 64-byte buffer: Numbered("24010508%02d00", 2) gives "240105080200".
std::string Numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void RemoveAll(test_support::PatrolTable& table, const char* idKey) {
  for (const Json::Value& record : table.all()) table.remove(record[idKey].asInt());
}

// The control of that name inside a row of a list, or null.
SkinUI::CControlUI* InRow(HWND hwnd, LPCTSTR list, int row, LPCTSTR name) {
  // Rows are items of the list, each item holds cell containers, and the named control is searched
  // one level inside each cell; a row index past the end gives null.
  auto* rows = static_cast<SkinUI::CListUI*>(FindControl(hwnd, list));
  if (rows == nullptr || row >= rows->GetCount()) return nullptr;
  auto* item = static_cast<SkinUI::CContainerUI*>(rows->GetItemAt(row));
  for (int c = 0; c < item->GetCount(); ++c) {
    auto* cell = static_cast<SkinUI::CContainerUI*>(item->GetItemAt(c));
    for (int i = 0; i < cell->GetCount(); ++i) {
      if (cell->GetItemAt(i)->GetName() == name) return cell->GetItemAt(i);
    }
  }
  return nullptr;
}

}  // namespace

ResultPageTest::ResultPageTest() : reader(scratch.file("reader")) {
  reader.Reset();
  // Routes the reader backend to the simulator in this fixture's scratch folder; the destructor
  // switches it back to none.
  platform::reader::ReaderBackend::UseSimulator(reader.Folder());
}

ResultPageTest::~ResultPageTest() {
  // Up to 10 rounds, each answering one message box, while a box is still found.
  for (int round = 0; round < 10 && FindWindowOfClass(kMessageBox) != nullptr; ++round) Answer();
  Close();
  platform::reader::ReaderBackend::UseNone();
}

// Creates the page on the UI thread, then waits until the driver is idle and the page reports no
// fetch in progress, polling each millisecond for at most 30 seconds.
void ResultPageTest::Open() {
  ui.Call([this] {
    page = std::make_unique<CResultWndEx>();
    // Owned rather than a child, so that the whole page lies on the screen beside the
    // small stand-in frame.
    hwnd = page->Create(frame, L"结果查看", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  });
  ASSERT_TRUE(driver.WaitIdle());
  ASSERT_NE(hwnd, nullptr);
  // The results, and after them the device records and the log, come from workers the
  // driver does not wait for.
  Settle();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    bool fetching = true;
    shelltest::OnWindowThread(hwnd, [&] { fetching = page->IsFetching(); });
    if (!fetching) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the page's opening fetch never came back";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(driver.WaitIdle());
  }
  ASSERT_TRUE(driver.WaitIdle());
}

// Destroys the window only if it still exists and drops the page on the UI thread; hwnd is cleared
// so a later Close touches no window.
void ResultPageTest::Close() {
  ui.Call([this] {
    if (hwnd != nullptr && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    page.reset();
  });
  hwnd = nullptr;
  driver.WaitIdle();
}

// Empties the plan cache and the device-record and audit-log tables, so each FillTab starts with
// no rows in any tab.
void ResultPageTest::ClearTabSources() {
  {
    g_mapInspectPlan.Clear();
  }
  RemoveAll(world.patrol.device_records(), "iID");
  RemoveAll(world.patrol.audit_log(), "iID");
}

// Only the chosen tab's source is filled. Example: TAB_DEVICE_RECORDS with 3 rows seeds records 1
// to 3 at 240105080000, 240105080100 and 240105080200, each naming person 0000000001 at checkpoint
// P1.
void ResultPageTest::FillTab(CResultWndEx::Tab tab, int rows) {
  ClearTabSources();
  if (tab == CResultWndEx::TAB_RESULTS) {
    for (int id = 1; id <= rows; ++id) {
      InspectPlanInfo plan;
      plan.iID = id;
      plan.strName = Numbered("巡查%02d", id);
      plan.strStartDate = "2024-01-01";
      plan.strEndDate = "2024-12-31";
      plan.strWeek = "1111111";
      PlanTimeSpan slot;
      slot.strStart = "08:00";
      slot.strEnd = "09:00";
      plan.listTime.push_back(slot);
      plan.listPeople.push_back(PlanPeopleInfo{1, "张三"});
      g_mapInspectPlan.Put(id, plan);
    }
    return;
  }
  // The device and checkpoint caches are filled even for zero rows, so records added later by
  // SeedDeviceRecord find device R1.
  if (tab == CResultWndEx::TAB_DEVICE_RECORDS) {
    InspectDeviceInfo device;
    device.iID = 1;
    device.strName = "一号巡更机";
    device.strCode = "R1";
    FingerprintInfo finger;
    finger.strCode = "0000000001";
    finger.strPeopleName = "张三";
    device.listFingerprint.push_back(finger);
    g_mapInspectDevice.Put(1, device);
    {
      InspectPosDeviceInfo position;
      position.iID = 1;
      position.strCode = "P1";
      position.strName = "东门";
      position.strAreaName = "一号楼";
      g_mapInspectPosDevice.Put(1, position);
    }
    // One a minute from 08:00, as the reader writes its times.
    for (int n = 1; n <= rows; ++n) SeedDeviceRecord(n, "0000000001", "P1", Numbered("24010508%02d00", n - 1));
    return;
  }
  for (int n = 1; n <= rows; ++n) {
    Json::Value entry;
    entry["iID"] = n;
    entry["strUserID"] = "u1";
    entry["strUser"] = u8"管理员";
    entry["strUserIP"] = "10.0.0.1";
    entry["strTime"] = Numbered("2024-01-05 08:%02d:00", n - 1);
    entry["strEvent"] = Numbered(u8"删除巡查计划-%02d", n);
    world.patrol.audit_log().seed(entry);
  }
}

// Adds one device record of type 2 on device R1; person and checkpoint are codes looked up in the
// caches FillTab sets.
void ResultPageTest::SeedDeviceRecord(int id, const char* person, const char* checkpoint, const std::string& time) {
  Json::Value record;
  record["iID"] = id;
  record["iType"] = 2;
  record["strDeviceCode"] = "R1";
  record["strPeopleCode"] = person;
  record["strInspectPositionDeviceCode"] = checkpoint;
  record["strTime"] = time;
  record["strReserve"] = "--";
  world.patrol.device_records().seed(record);
}

void ResultPageTest::Click(LPCTSTR name) {
  ClickControl(hwnd, name);
  Settle();
}

// Type and PressReturn click the control to focus it and wait idle before sending input; each ends
// with Settle.
void ResultPageTest::Type(LPCTSTR name, const std::wstring& text) {
  ClickControl(hwnd, name);
  driver.WaitIdle();
  driver.Commit(text);
  Settle();
}

void ResultPageTest::PressReturn(LPCTSTR name) {
  ClickControl(hwnd, name);
  driver.WaitIdle();
  driver.Tap(VK_RETURN);
  Settle();
}

void ResultPageTest::TypeOver(LPCTSTR name, const std::wstring& text) { ShellWindowTest::TypeOver(hwnd, name, text); }

void ResultPageTest::PickDate(LPCTSTR name, WORD year, WORD month, WORD day, LPCTSTR away) {
  userinput::UserInput(driver).PickDate(hwnd, name, year, month, day, hwnd, away);
  Settle();
}

std::wstring ResultPageTest::Text(LPCTSTR name) { return ShellWindowTest::Text(hwnd, name); }

bool ResultPageTest::Visible(LPCTSTR name) { return ShellWindowTest::Visible(hwnd, name); }

bool ResultPageTest::Enabled(LPCTSTR name) { return ShellWindowTest::Enabled(hwnd, name); }

// Collects one column's texts from every row on the page in view; a missing cell gives empty text.
Texts ResultPageTest::Column(LPCTSTR list, int column) {
  Texts texts;
  OnWindowThread(hwnd, [&] {
    auto* rows = static_cast<SkinUI::CListUI*>(FindControl(hwnd, list));
    for (int i = 0; i < rows->GetCount(); ++i) {
      SkinUI::CControlUI* cell = shelltest::RowCells(*rows, i).at(column);
      texts.push_back(cell != nullptr ? cell->GetText().GetData() : L"");
    }
  });
  return texts;
}

// Returns the user data of a button inside a row, or empty text when the row or button is absent.
std::wstring ResultPageTest::ButtonData(LPCTSTR list, int row, LPCTSTR button) {
  std::wstring data;
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = InRow(hwnd, list, row, button)) data = control->GetUserData().GetData();
  });
  return data;
}

void ResultPageTest::ClickInRow(LPCTSTR list, int row, LPCTSTR button) {
  POINT centre = {-1, -1};
  OnWindowThread(hwnd, [&] {
    SkinUI::CControlUI* control = InRow(hwnd, list, row, button);
    if (control == nullptr) return;
    const RECT rc = control->GetPos();
    centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hwnd, &centre);
  });
  ASSERT_NE(centre.x, -1) << "no such button in the row";
  driver.Click(centre.x, centre.y);
  Settle();
}

// Reads the box's text and clicks yes when the box has one, close otherwise; returns empty text
// when no box is open.
std::wstring ResultPageTest::Answer() {
  driver.WaitIdle();
  HWND box = FindWindowOfClass(kMessageBox);
  if (box == nullptr) return L"";
  std::wstring text;
  bool hasYes = false;
  OnWindowThread(box, [&] {
    text = FindControl(box, L"VContext")->GetText().GetData();
    hasYes = shelltest::ControlIfAny(box, L"yes") != nullptr;
  });
  ClickControl(box, hasYes ? L"yes" : L"close");
  Settle();
  return text;
}

std::vector<std::wstring> ResultPageTest::TakeToasts() { return toasts_.TakeTexts(); }

}  // namespace records_test
