// The device page as a child of the stand-in main frame: the reader list with its
// fingerprint counts, the checkpoint pager as a table, the search and the placeholder,
// the last page after an add or an edit, the deletes with their audit entries, the
// checkpoint of a planned route kept, and the tab change clearing the search.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/management/CDeviceManageWndEx.h"
#include "data/access/StartupCaches.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/HttpReply.h"
#include "testing/http/RecordedRequest.h"
#include "testing/services/WireJson.h"
#include "testing/ui/ControlPixels.h"
#include "testing/user/UserInput.h"
#include "tests/app/management/support/DeviceWindowTest.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

using devicetest::Message;
using Texts = std::vector<std::wstring>;

// Formats the prefix followed by n padded to two digits, so ("点", 1) gives "点01" and ("P", 41)
// gives "P41"; the text is cut to fit the 32-byte buffer.
std::string Numbered(const char* prefix, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%02d", prefix, n);
  return text;
}

// Hosts the device page as a child of the test frame. Every read of its controls runs on the
// window's thread through shelltest::OnWindowThread, because the controls belong to that thread.
class DevicePage : public devicetest::DeviceWindowTest {
 public:
  DevicePage() {
    CoverWorkArea();
  }
  // The window is destroyed on the UI thread before the page object is released. The IsWindow
  // check covers tests that already destroyed the window and reset the page themselves, as the
  // pager test does after each case.
  ~DevicePage() override {
    CloseOpened();
    ui.Call([this] {
      if (page && ::IsWindow(page->GetHWND())) ::DestroyWindow(page->GetHWND());
      page.reset();
    });
    driver.WaitIdle();
  }

  // Checkpoints 1..n, cached and on the server; the odd ones with a camera.
  void Checkpoints(int n) {
    // With n of 0 nothing is seeded. Odd ids get a camera, so checkpoint 41 has one and checkpoint
    // 22 has none, which later tests rely on.
    for (int id = 1; id <= n; ++id) {
      InspectPosDeviceInfo checkpoint;
      checkpoint.iID = id;
      checkpoint.strName = Numbered("点", id);
      checkpoint.strCode = Numbered("P", id);
      checkpoint.strAreaName = "图书馆";
      checkpoint.ifloor = 1;
      if (id % 2 == 1) checkpoint.strCamName = "一楼东";
      g_mapInspectPosDevice.Put(id, checkpoint);
      Json::Value stored;
      stored["iID"] = id;
      // The server side holds only the id, while the cache holds the full record.
      world.patrol.checkpoints().seed(stored);
    }
  }

  // Opens the page and waits until the fingerprint counts are in as well.
  HWND Open() {
    // Settle comes after the wait for the UI thread, so the fingerprint count requests that the
    // page sends on opening have been answered.
    OpenAlone();
    Settle();
    return hwnd;
  }

  // Opens the page and waits for its thread only.
  // The program's list of readers holds one of that id and name.
  void CacheReader(int id, const std::string& name) {
    InspectDeviceInfo reader;
    reader.iID = id;
    reader.strName = name;
    // The reader exists only in the cache, and the server knows nothing of it unless
    // SeedServerReader is also called.
    g_mapInspectDevice.Put(id, reader);
  }
  // The server's own record of a reader, by id.
  void SeedServerReader(int id) {
    Json::Value stored;
    stored["iID"] = id;
    world.patrol.readers().seed(stored);
  }
  // Fingerprints the server holds for a reader.
  void SeedFingerprints(int reader, std::initializer_list<int> ids) {
    for (int id : ids) {
      Json::Value fingerprint;
      fingerprint["iID"] = id;
      fingerprint["iDeviceID"] = reader;
      world.patrol.fingerprints().seed(fingerprint);
    }
  }
  // The page is created with zero size as a WS_CHILD of the frame. Only the UI thread's queue is
  // drained, so requests the page starts can still be outstanding afterwards, which the slow-count
  // test checks.
  void OpenAlone() {
    page = std::make_unique<CDeviceManageWndEx>();
    ui.Call([this] { hwnd = page->Create(frame, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 0); });
    driver.WaitIdle();
  }

  void ShowCheckpoints() {
    Click(hwnd, L"tabPositionDevice");
  }

  // The texts of one column of a list, row by row.
  Texts Column(LPCTSTR list, int column) {
    Texts texts;
    shelltest::OnWindowThread(hwnd, [&] {
      auto* rows = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, list));
      for (int i = 0; i < rows->GetCount(); ++i) {
        auto* cell = static_cast<SkinUI::CContainerUI*>(
            static_cast<SkinUI::CContainerUI*>(rows->GetItemAt(i))->GetItemAt(column));
        texts.push_back(cell != nullptr && cell->GetCount() > 0 ? cell->GetItemAt(0)->GetText().GetData() : L"");
      }
    });
    return texts;
  }

  // The name of the first control of a cell.
  std::wstring CellName(LPCTSTR list, int row, int column) {
    std::wstring name;
    shelltest::OnWindowThread(hwnd, [&] {
      auto* rows = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, list));
      auto* cell = static_cast<SkinUI::CContainerUI*>(
          static_cast<SkinUI::CContainerUI*>(rows->GetItemAt(row))->GetItemAt(column));
      name = cell->GetItemAt(0)->GetName().GetData();
    });
    return name;
  }

  // Clicks the button of that name in a row of a list.
  void ClickInRow(LPCTSTR list, int row, LPCTSTR button) {
    POINT centre = {-1, -1};
    shelltest::OnWindowThread(hwnd, [&] {
      auto* rows = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, list));
      auto* item = static_cast<SkinUI::CContainerUI*>(rows->GetItemAt(row));
      for (int c = 0; c < item->GetCount(); ++c) {
        auto* cell = static_cast<SkinUI::CContainerUI*>(item->GetItemAt(c));
        for (int i = 0; i < cell->GetCount(); ++i) {
          if (cell->GetItemAt(i)->GetName() != button) continue;
          const RECT rc = cell->GetItemAt(i)->GetPos();
          centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        }
      }
      ::ClientToScreen(hwnd, &centre);
    });
    driver.Click(centre.x, centre.y);
    Settle();
  }

  // Lists the strEvent of each server audit entry, in the log's order.
  std::vector<std::string> AuditEvents() {
    std::vector<std::string> events;
    for (const Json::Value& entry : world.patrol.audit_log().all()) events.push_back(entry["strEvent"].asString());
    return events;
  }

  std::unique_ptr<CDeviceManageWndEx> page;
  HWND hwnd = nullptr;
};

// --- Readers -------------------------------------------------------------------------------

TEST_F(DevicePage, ListsTheReadersWithTheirFingerprintCountsAndDeletesOneWithItsAuditEntry) {
  // Reader 4 has a reserve text and no fingerprints. Reader 9 has no reserve and two fingerprints.
  // So column 4 should read 0 and 2, and column 5 should read the text and then "--".
  InspectDeviceInfo first;
  first.iID = 4;
  first.strName = "一号机";
  first.strCode = "111";
  first.strReserve = "2026-01-02 08:00:00";
  InspectDeviceInfo second = first;
  second.iID = 9;
  second.strName = "二号机";
  second.strCode = "222";
  second.strReserve.clear();
  g_mapInspectDevice.Put(4, first);
  g_mapInspectDevice.Put(9, second);
  for (int id : {4, 9}) SeedServerReader(id);
  SeedFingerprints(9, {1, 2});
  Open();
  EXPECT_EQ(Column(L"DeviceListManager", 1), (Texts{L"1", L"2"}));
  EXPECT_EQ(Column(L"DeviceListManager", 2), (Texts{L"一号机", L"二号机"}));
  EXPECT_EQ(Column(L"DeviceListManager", 4), (Texts{L"0", L"2"}));
  EXPECT_EQ(Column(L"DeviceListManager", 5), (Texts{L"2026-01-02 08:00:00", L"--"}));
  EXPECT_EQ(Text(hwnd, L"label_DeviceNum"), L"2");
  shelltest::SavePicture(frame, "device-page-readers");

  // The first delete is answered with the "cancle" button, so the cache must still hold both
  // readers. The second delete is answered with the default answer and goes through.
  ClickInRow(L"DeviceListManager", 0, L"btn_DeleteDevice");
  EXPECT_EQ(Answer(L"cancle").text, L"是否删除巡更设备?");
  EXPECT_EQ(g_mapInspectDevice.Size(), 2u);
  ClickInRow(L"DeviceListManager", 0, L"btn_DeleteDevice");
  Answer();
  EXPECT_EQ(Toasts().back(), L"删除成功!");
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除巡更设备-一号机"});
  EXPECT_FALSE(g_mapInspectDevice.Contains(4));
  EXPECT_EQ(Column(L"DeviceListManager", 2), Texts{L"二号机"});

  // A body of "-1" with status 200 counts as a refused delete. The failure toast shows, and reader
  // 9 stays in the cache.
  world.http().route("POST", "/api/InspectDevice/Delete", test_support::HttpReply(200, "-1"));
  ClickInRow(L"DeviceListManager", 0, L"btn_DeleteDevice");
  Answer();
  EXPECT_EQ(Toasts().back(), L"删除失败!");
  EXPECT_TRUE(g_mapInspectDevice.Contains(9));
}

// While a slow server holds a reader's delete, the page takes a search but no add; the
// audit entry follows the delete once the server took it.
TEST_F(DevicePage, AReaderDeleteOnItsWayTakesASearchButNoAdd) {
  for (int id : {4, 9}) {
    CacheReader(id, id == 4 ? "一号机" : "二号机");
    SeedServerReader(id);
  }
  Open();
  // Every request is held for a second, so the delete is still on its way while the search and the
  // add are tried.
  world.http().hold_every_request(std::chrono::milliseconds(1000));
  ClickInRow(L"DeviceListManager", 0, L"btn_DeleteDevice");
  // The question window is answered by hand rather than through Answer, so that the test does not
  // wait for the delete to finish.
  const HWND question = shelltest::FindWindowOfClass(L"MessagWnd");
  ASSERT_NE(question, nullptr);
  ClickControl(question, L"yes");
  driver.WaitIdle();
  ClickControl(hwnd, L"Rich_DeviceFind");
  driver.WaitIdle();
  driver.Commit(L"二");
  driver.WaitIdle();
  EXPECT_EQ(Column(L"DeviceListManager", 2), Texts{L"二号机"});
  ClickControl(hwnd, L"AddDeviceBtn");
  driver.WaitIdle();
  // The add button opens no dialog while the delete is pending. After the delete completes, the
  // button is enabled again.
  EXPECT_EQ(shelltest::FindWindowOfClass(L"CAddDeviceWnd"), nullptr);
  EXPECT_TRUE(AuditEvents().empty()) << "the delete was over at once";
  // A hold of zero releases the held requests, and Settle then lets the delete complete.
  world.http().hold_every_request(std::chrono::milliseconds(0));
  Settle();
  EXPECT_EQ(Toasts().back(), L"删除成功!");
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除巡更设备-一号机"});
  EXPECT_FALSE(g_mapInspectDevice.Contains(4));
  EXPECT_TRUE(Enabled(hwnd, L"AddDeviceBtn"));
}

// Each reader's count is a request: a slow server leaves the readers listed and the page
// answering meanwhile, and the counts fill in when they come. A search typed meanwhile
// lists at once too, with the counts already known.
TEST_F(DevicePage, ListsTheReadersAtOnceAndTheirFingerprintCountsWhenTheServerAnswers) {
  // The readers are cached only. The route answers every count request with the same three
  // fingerprints after one second, whatever the id, so both readers end up showing 3.
  for (int id : {4, 9}) {
    CacheReader(id, id == 4 ? "一号机" : "二号机");
  }
  Json::Value fingerprints(Json::arrayValue);
  for (int id : {1, 2, 3}) {
    Json::Value fingerprint;
    fingerprint["iID"] = id;
    fingerprint["iDeviceID"] = 9;
    fingerprints.append(fingerprint);
  }
  world.http().route("GET", "/api/Fingerprint/GetbyDeviceID",
                     test_support::HttpReply(200, test_support::write_wire_json(fingerprints),
                                             "application/json; charset=utf-8")
                         .after(std::chrono::milliseconds(1000)));
  OpenAlone();
  // OpenAlone does not settle, so the count requests must still be outstanding when the list is
  // read.
  ASSERT_GT(platform::WindowWorker::Outstanding(), 0) << "the counts are still on their way";
  EXPECT_EQ(Column(L"DeviceListManager", 2), (Texts{L"一号机", L"二号机"}));
  EXPECT_EQ(Column(L"DeviceListManager", 4), (Texts{L"", L""}));
  EXPECT_EQ(Text(hwnd, L"label_DeviceNum"), L"2");

  Settle();
  EXPECT_EQ(Column(L"DeviceListManager", 4), (Texts{L"3", L"3"}));

  ClickControl(hwnd, L"Rich_DeviceFind");
  ASSERT_TRUE(driver.WaitIdle());
  driver.Commit(L"二");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(Column(L"DeviceListManager", 2), Texts{L"二号机"});
  // The search lists at once with the count already shown, even though the count is requested
  // again. The final Settle waits for that request.
  EXPECT_EQ(Column(L"DeviceListManager", 4), Texts{L"3"}) << "the count known, while it is asked again";
  Settle();
}

// A reader whose fingerprints cannot be read shows no count (a count of none passed for
// "nobody bound"): the cell says the read failed, and its tip why; the others keep theirs.
TEST_F(DevicePage, AReaderWhoseFingerprintsCannotBeReadShowsNoCount) {
  CacheReader(4, "一号机");
  CacheReader(9, "二号机");
  // Any target containing "ID=4" gets a 500 with an HTML body. Only readers 4 and 9 exist here, so
  // only reader 4 fails.
  world.http().route("GET", "/api/Fingerprint/GetbyDeviceID", [](const test_support::RecordedRequest& request) {
    if (request.target.find("ID=4") != std::string::npos) {
      return test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html");
    }
    return test_support::HttpReply(200, "[{\"iID\":1,\"iDeviceID\":9},{\"iID\":2,\"iDeviceID\":9}]",
                                   "application/json");
  });
  OpenAlone();
  Settle();
  EXPECT_EQ(Column(L"DeviceListManager", 4), (Texts{L"读取失败", L"2"}));
  std::wstring tip;
  shelltest::OnWindowThread(hwnd, [&] {
    auto* list = dynamic_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, L"DeviceListManager"));
    auto* row = dynamic_cast<SkinUI::CContainerUI*>(list->GetItemAt(0));
    auto* cell = dynamic_cast<SkinUI::CContainerUI*>(row->GetItemAt(4));
    tip = cell->GetItemAt(0)->GetToolTip().GetData();
  });
  EXPECT_EQ(tip, L"查询失败，服务器出错(500)，请稍后重试!");
}

// A school's readers are many more than the list shows: a row scrolled to shows its
// reader as the cache holds it then (renamed since the list was made), its number in the
// list, the count the server told, and its buttons act on that reader.
TEST_F(DevicePage, AReaderRowScrolledToShowsTheReaderAsTheCacheHoldsItThen) {
  // Forty readers, more than the list shows at once. Only reader 40 has fingerprints, two of them.
  const int kReaders = 40;
  for (int id = 1; id <= kReaders; ++id) {
    CacheReader(id, Numbered("机", id));
    SeedServerReader(id);
  }
  SeedFingerprints(kReaders, {1, 2});
  Open();
  ASSERT_EQ(Text(hwnd, L"label_DeviceNum"), L"40");
  // The reader is renamed in the cache after the list was made. The row should show the new name
  // once it is scrolled to, since its cells are made when it comes on screen.
  InspectDeviceInfo renamed = g_mapInspectDevice.At(kReaders);
  renamed.strName = "新机";
  g_mapInspectDevice.Put(kReaders, renamed);

  userinput::UserInput user{driver};
  const int last = kReaders - 1;
  // The index is zero-based, so 39 is reader 40. The click scrolls the row into view and selects
  // it.
  user.ClickItem(hwnd, L"DeviceListManager", last);
  Settle();
  const Texts numbers = Column(L"DeviceListManager", 1);
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kReaders));
  EXPECT_EQ(numbers.back(), L"40");
  EXPECT_EQ(Column(L"DeviceListManager", 2).back(), L"新机") << "the row shows the reader as it was listed";
  EXPECT_EQ(Column(L"DeviceListManager", 4).back(), L"2");
  int selected = -1;
  shelltest::OnWindowThread(hwnd, [&] {
    selected = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, L"DeviceListManager"))->GetCurSel();
  });
  EXPECT_EQ(selected, last);

  // The delete acts on the scrolled-to row. The audit entry carries the name held in the cache at
  // that time, and the count label drops to 39.
  user.ClickInItem(hwnd, L"DeviceListManager", last, L"btn_DeleteDevice");
  EXPECT_EQ(Answer().text, L"是否删除巡更设备?");
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除巡更设备-新机"});
  EXPECT_FALSE(g_mapInspectDevice.Contains(kReaders));
  EXPECT_EQ(Text(hwnd, L"label_DeviceNum"), L"39");
}

// The paints of the page that reach into a rectangle of it, laid over its tree.
class PaintCount : public SkinUI::CControlUI {
 public:
  PaintCount(int* count, const RECT& area) : m_count(count), m_area(area) {}
  void PaintOverlay(HDC, const RECT& rcPaint) override {
    RECT both{};
    if (::IntersectRect(&both, &rcPaint, &m_area)) ++*m_count;
  }

 private:
  int* m_count;
  RECT m_area;
};

// Rows that come on screen make their cells while the list places them: listing the
// readers again (back from the checkpoints) and each turn of the wheel paint the list
// once, and show what a full repaint shows.
TEST_F(DevicePage, ListingOrScrollingTheReadersPaintsTheListOnce) {
  for (int id = 1; id <= 40; ++id) {
    CacheReader(id, Numbered("机", id));
  }
  // The checkpoint tab is shown first, so that the return to the readers lists them again.
  Open();
  ShowCheckpoints();
  RECT list{};
  // The position is in the page's client coordinates. Both the picture and the mouse point are
  // mapped from it.
  shelltest::OnWindowThread(hwnd, [&] { list = shelltest::FindControl(hwnd, L"DeviceListManager")->GetPos(); });
  int paints = 0;
  PaintCount watch(&paints, list);
  shelltest::OnWindowThread(hwnd, [&] { shelltest::ManagerOf(hwnd)->AddPostPaint(&watch); });
  // Captures the list's rectangle from the root window's picture, row by row into one vector, so
  // that two captures can be compared whole.
  const auto picture = [&] {
    RECT rc = list;
    ::MapWindowPoints(hwnd, ::GetAncestor(hwnd, GA_ROOT), reinterpret_cast<POINT*>(&rc), 2);
    const controltest::ControlPixels pixels(::GetAncestor(hwnd, GA_ROOT), rc);
    std::vector<uint32_t> all;
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) all.push_back(pixels.At(x, y));
    }
    return all;
  };
  POINT centre{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
  ::ClientToScreen(hwnd, &centre);
  const struct {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"back to the readers", [&] { Click(hwnd, L"tabDevice"); }},
      {"a first turn of the wheel", [&] { driver.Wheel(-120); }},
      {"a second turn", [&] { driver.Wheel(-120); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The mouse is moved over the list and the page is settled before the count is reset. This
    // keeps hover repaints out of the count.
    driver.MoveMouse(centre.x, centre.y);
    Settle();
    // The count is reset on the window thread, where PaintOverlay increments it, so the reset does
    // not race a paint.
    shelltest::OnWindowThread(hwnd, [&] { paints = 0; });
    step.act();
    Settle();
    shelltest::OnWindowThread(hwnd, [&] { EXPECT_EQ(paints, 1) << "paints over the list"; });
    const std::vector<uint32_t> shown = picture();
    ASSERT_FALSE(shown.empty());
    // Invalidating the whole window forces a full repaint. Its picture must equal the one left by
    // the single paint of the step.
    shelltest::OnWindowThread(hwnd, [&] { ::InvalidateRect(hwnd, nullptr, FALSE); });
    Settle();
    EXPECT_TRUE(shown == picture()) << "what a full repaint shows";
  }
  // The overlay is removed before watch goes out of scope.
  shelltest::OnWindowThread(hwnd, [&] { shelltest::ManagerOf(hwnd)->RemovePostPaint(&watch); });
}

// --- The checkpoint pager ------------------------------------------------------------------

struct PagerCase {
  const char* label;
  int checkpoints;
  // nullptr means the page field is left as it is and the button is not clicked.
  const wchar_t* jump;   // typed into the page field before "btn_goto_Device"
  std::wstring message;  // "" for none
  int page;              // the page shown afterwards
  int rows;
  bool pagerVisible;
};

// Twenty rows a page. With 41 checkpoints there are 3 pages, the last holding 1 row. With 40 there
// are 2 pages. With 20 there is one page and the pager is hidden. 99999999999 is larger than an
// int can hold, yet it is refused as past the end and not as a non-number. "02" is taken as page
// 2.
const PagerCase kPagerCases[] = {
    {"40 checkpoints", 40, nullptr, L"", 1, 20, true},
    {"41 checkpoints", 41, nullptr, L"", 1, 20, true},
    {"20 checkpoints", 20, nullptr, L"", 1, 20, false},
    {"an empty page field", 41, L"", L"跳转页数不能为空!", 1, 20, true},
    {"letters", 41, L"abc", L"跳转页数必须为数字!", 1, 20, true},
    {"page 0", 41, L"0", L"超过页数限制!", 1, 20, true},
    {"a leading zero", 41, L"02", L"", 2, 20, true},
    {"the last page", 41, L"3", L"", 3, 1, true},
    {"a negative page", 41, L"-1", L"跳转页数必须为数字!", 1, 20, true},
    {"a leading space", 41, L" 2", L"跳转页数必须为数字!", 1, 20, true},
    {"a page past the end", 41, L"4", L"超过页数限制!", 1, 20, true},
    {"a number too long for an int", 41, L"99999999999", L"超过页数限制!", 1, 20, true},
    {"no checkpoint at all", 0, L"5", L"", 1, 0, false},
};

TEST_F(DevicePage, ThePagerShowsTwentyRowsAPageAndRefusesBadJumps) {
  // Each case clears the checkpoint cache, opens a fresh page, and destroys it at the end, so the
  // next case starts on page 1 with only its own checkpoints cached.
  for (const PagerCase& c : kPagerCases) {
    {
      g_mapInspectPosDevice.Clear();
    }
    Checkpoints(c.checkpoints);
    Open();
    ShowCheckpoints();
    if (c.jump != nullptr) {
      TypeOver(hwnd, L"current_page_Device", c.jump);
      ClickControl(hwnd, L"btn_goto_Device");
    }
    // Answer yields an empty text when no message was shown, which is what an empty message
    // expects.
    EXPECT_EQ(Answer().text, c.message) << c.label;
    EXPECT_EQ(page->CurrentPage(), c.page) << c.label;
    EXPECT_EQ(Column(L"PosDeviceList", 1).size(), static_cast<std::size_t>(c.rows)) << c.label;
    EXPECT_EQ(Visible(hwnd, L"PageShow_Device"), c.pagerVisible) << c.label;
    // The count label shows the total number of checkpoints, not the rows on the page.
    EXPECT_EQ(Text(hwnd, L"label_DeviceNum"), std::to_wstring(c.checkpoints)) << c.label;
    ui.Call([this] {
      ::DestroyWindow(hwnd);
      page.reset();
    });
  }
}

TEST_F(DevicePage, PagesThroughTheCheckpointsAndShowsTheirCells) {
  // 41 checkpoints make 3 pages. Page 3 holds only checkpoint 41, which has a camera because its
  // id is odd. Row 1 of page 2 is checkpoint 22, which has none.
  Checkpoints(41);
  Open();
  ShowCheckpoints();
  EXPECT_EQ(Text(hwnd, L"page_count_Device"), L"共3页");
  Click(hwnd, L"btn_next_page_Device");
  Click(hwnd, L"btn_next_page_Device");
  EXPECT_EQ(page->CurrentPage(), 3);
  EXPECT_EQ(Column(L"PosDeviceList", 1), Texts{L"41"}) << "positions go on from page to page";
  EXPECT_EQ(Column(L"PosDeviceList", 2), Texts{L"点41"});
  EXPECT_EQ(CellName(L"PosDeviceList", 0, 6), L"btn_Cam");
  EXPECT_EQ(Column(L"PosDeviceList", 7), Texts{L"--"});
  Click(hwnd, L"btn_prev_page_Device");
  EXPECT_EQ(page->CurrentPage(), 2);
  EXPECT_EQ(CellName(L"PosDeviceList", 1, 6), L"csCam") << "checkpoint 22 has no camera";
  EXPECT_EQ(Column(L"PosDeviceList", 6)[1], L"--");
  shelltest::SavePicture(frame, "device-page-checkpoints");
}

// Asking for the checkpoints again, by the search button or by Return in the name field,
// starts the list over on its first page.
TEST_F(DevicePage, TheSearchButtonAndReturnShowTheFirstPageAgain) {
  userinput::UserInput user{driver};
  const struct {
    const char* way;
    std::function<void()> act;
  } cases[] = {
      {"the search button", [&] { user.Click(hwnd, L"btn_Devicefind"); }},
      {"Return in the name field",
       [&] {
         user.Click(hwnd, L"Rich_DeviceFind");
         user.Key(VK_RETURN);
       }},
  };
  Checkpoints(25);
  Open();
  user.Click(hwnd, L"tabPositionDevice");
  // Each case begins by going to page 2, where 25 checkpoints leave 5 rows starting at 21. The
  // second case therefore relies on the first one having brought the list back to page 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    user.Click(hwnd, L"btn_next_page_Device");
    ASSERT_EQ(Column(L"PosDeviceList", 1).front(), L"21");
    c.act();
    EXPECT_EQ(user.Text(hwnd, L"current_page_Device"), L"1");
    EXPECT_EQ(Column(L"PosDeviceList", 1).front(), L"1");
    EXPECT_EQ(Column(L"PosDeviceList", 1).size(), 20u);
  }
}

TEST_F(DevicePage, TheClearButtonEmptiesTheSearchAndShowsEveryCheckpointAgain) {
  userinput::UserInput user{driver};
  Checkpoints(25);
  Open();
  user.Click(hwnd, L"tabPositionDevice");
  EXPECT_FALSE(user.Visible(hwnd, L"btn_clear"));
  // "点0" matches 点01 to 点09, which is nine of the 25 names.
  user.Type(hwnd, L"Rich_DeviceFind", L"点0");
  ASSERT_EQ(Column(L"PosDeviceList", 1).size(), 9u);
  user.Click(hwnd, L"btn_clear");
  EXPECT_EQ(user.Text(hwnd, L"Rich_DeviceFind"), L"");
  EXPECT_FALSE(user.Visible(hwnd, L"btn_clear"));
  EXPECT_EQ(Column(L"PosDeviceList", 1).size(), 20u);
  EXPECT_EQ(user.Text(hwnd, L"label_DeviceNum"), L"25");
}

TEST_F(DevicePage, DeletingTheOnlyCheckpointOfTheLastPageShowsThePageBefore) {
  Checkpoints(41);
  Open();
  ShowCheckpoints();
  // Page 3 holds only checkpoint 41. Once it is deleted that page no longer exists, so the page
  // before it is shown with 20 rows.
  TypeOver(hwnd, L"current_page_Device", L"3");
  Click(hwnd, L"btn_goto_Device");
  ClickInRow(L"PosDeviceList", 0, L"btn_DeletePosDevice");
  EXPECT_EQ(Answer().text, L"是否删除巡更点?");
  EXPECT_EQ(Toasts().back(), L"删除成功!");
  EXPECT_EQ(page->CurrentPage(), 2);
  EXPECT_EQ(Column(L"PosDeviceList", 1).size(), 20u);
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除巡更点设备-点41"});
  EXPECT_FALSE(g_mapInspectPosDevice.Contains(41));
}

TEST_F(DevicePage, ACheckpointOnTheRouteOfAPlanIsKeptAndOneOnAnUnplannedRouteGoes) {
  Checkpoints(4);
  InspectRouteDeviceInfo planned;
  planned.iDeviceID = 1;
  InspectRouteDeviceInfo unplanned;
  unplanned.iDeviceID = 2;
  // operator[] creates the route entries. Route 7 holds checkpoint 1 in area 5, and route 8 holds
  // checkpoint 2.
  g_mapInspectRoute.Change([&](auto& cached) { cached[7].iID = 7; });
  g_mapInspectRoute.Change([&](auto& cached) { cached[7].mapArea[5].listDevice.push_back(planned); });
  g_mapInspectRoute.Change([&](auto& cached) { cached[8].iID = 8; });
  g_mapInspectRoute.Change([&](auto& cached) { cached[8].mapArea[5].listDevice.push_back(unplanned); });
  {
    // Only plan 3 exists, and it uses route 7, so route 8 belongs to no plan.
    g_mapInspectPlan.Change([&](auto& cached) { cached[3].iID = 3; });
    g_mapInspectPlan.Change([&](auto& cached) { cached[3].iRouteID = 7; });
  }
  Open();
  ShowCheckpoints();
  // Row 0 is checkpoint 1, on the planned route. It gets a kind-1 refusal and no question is asked
  // after it.
  ClickInRow(L"PosDeviceList", 0, L"btn_DeletePosDevice");
  const Message refusal = Answer();
  EXPECT_EQ(refusal.text, L"当前巡更点已存在于巡更线路中，\r\n不能进行删除！");
  EXPECT_EQ(refusal.kind, 1);
  EXPECT_EQ(Answer().text, L"") << "no question after the refusal";

  // Row 1 is checkpoint 2. Its route is in no plan, so it is asked about, deleted and logged.
  ClickInRow(L"PosDeviceList", 1, L"btn_DeletePosDevice");
  EXPECT_EQ(Answer().text, L"是否删除巡更点?");
  EXPECT_EQ(Column(L"PosDeviceList", 2), (Texts{L"点01", L"点03", L"点04"}));
  EXPECT_EQ(AuditEvents(), std::vector<std::string>{u8"删除巡更点设备-点02"});
}

TEST_F(DevicePage, ASearchThatMatchesNothingShowsThePlaceholderAndTheTabChangeClearsIt) {
  Checkpoints(3);
  Open();
  ShowCheckpoints();
  // "点0" matches all three of 点01 to 点03. Typing "9" after it leaves a text that matches none of
  // them, so the count reads 0, the placeholder shows, and the list and pager are hidden.
  Type(hwnd, L"Rich_DeviceFind", L"点0");
  EXPECT_EQ(Column(L"PosDeviceList", 1).size(), 3u);
  EXPECT_TRUE(Visible(hwnd, L"btn_clear"));
  Type(hwnd, L"Rich_DeviceFind", L"9");
  EXPECT_EQ(Text(hwnd, L"label_DeviceNum"), L"0");
  EXPECT_TRUE(Visible(hwnd, L"hlNoContent"));
  EXPECT_FALSE(Visible(hwnd, L"PosDeviceList"));
  EXPECT_FALSE(Visible(hwnd, L"PageShow_Device"));

  // Changing the tab empties the search field. Back on the checkpoints, all three are listed
  // again.
  Click(hwnd, L"tabDevice");
  EXPECT_EQ(Text(hwnd, L"Rich_DeviceFind"), L"");
  EXPECT_EQ(page->CurrentTab(), CDeviceManageWndEx::TAB_READERS);
  Click(hwnd, L"tabPositionDevice");
  EXPECT_EQ(Column(L"PosDeviceList", 1).size(), 3u) << "the search went with the tab change";
  EXPECT_FALSE(Visible(hwnd, L"hlNoContent"));
}

TEST_F(DevicePage, AnAddedOrEditedCheckpointIsShownOnTheLastPage) {
  // A building in the area cache for the add dialog to use.
  DigiAreaInfo building;
  building.buildingId = 5;
  building.buildingName = "图书馆";
  building.floorNumber = 2;
  g_mapDigiArea.Put(5, building);
  Checkpoints(25);
  Open();
  ShowCheckpoints();
  EXPECT_EQ(page->CurrentPage(), 1);
  ClickControl(hwnd, L"AddDeviceBtn");
  Settle();
  HWND dialog = shelltest::FindWindowOfClass(L"CAddDevicePositionWnd");
  ASSERT_NE(dialog, nullptr);
  TypeOver(dialog, L"Edit_Name", L"新点");
  TypeOver(dialog, L"Edit_code", L"PN");
  // 26 checkpoints after the add make 2 pages. The page moves to the last one, where the new
  // checkpoint is the final row.
  Click(dialog, L"btn_Ok");
  EXPECT_EQ(Toasts().back(), L"添加成功!");
  EXPECT_EQ(page->CurrentPage(), 2);
  EXPECT_EQ(Column(L"PosDeviceList", 2).back(), L"新点");

  TypeOver(hwnd, L"current_page_Device", L"1");
  Click(hwnd, L"btn_goto_Device");
  ClickInRow(L"PosDeviceList", 0, L"btn_EditPosDevice");
  dialog = shelltest::FindWindowOfClass(L"CAddDevicePositionWnd");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog, L"Edit_Name"), L"点01");
  // Editing checkpoint 01 from page 1 also leaves the list on the last page, page 2.
  Click(dialog, L"btn_Ok");
  EXPECT_EQ(Toasts().back(), L"编辑成功!");
  EXPECT_EQ(page->CurrentPage(), 2);
}

TEST_F(DevicePage, TheCameraButtonOpensTheCameraDialogOfItsCheckpoint) {
  Checkpoints(1);
  Open();
  ShowCheckpoints();
  // Checkpoint 1 has a camera name, so its row has btn_Cam. The dialog is modal: the frame stays
  // disabled until the dialog is closed.
  ClickInRow(L"PosDeviceList", 0, L"btn_Cam");
  HWND camera = shelltest::FindWindowOfClass(L"CamPlay");
  ASSERT_NE(camera, nullptr) << "checkpoint 1 has a camera, though no address to play";
  EXPECT_FALSE(::IsWindowEnabled(frame)) << "modal over the main frame";
  Click(camera, L"btn_close");
  EXPECT_EQ(shelltest::FindWindowOfClass(L"CamPlay"), nullptr);
  EXPECT_TRUE(::IsWindowEnabled(frame));
}

TEST_F(DevicePage, TheSearchButtonTakesTheFocusWhenTheFrameSelectsThePage) {
  Open();
  std::wstring focused;
  ui.Call([&] {
    // The focus is read in the same UI-thread call, right after FocusFindButton.
    page->FocusFindButton();
    SkinUI::CControlUI* focus = shelltest::ManagerOf(hwnd)->GetFocus();
    focused = focus != nullptr ? focus->GetName().GetData() : L"";
  });
  EXPECT_EQ(focused, L"btn_Devicefind");
}

}  // namespace

// --- Look ----------------------------------------------------------------------------------

namespace look {

// Pixel values compared directly against ControlPixels samples.
const uint32_t kAccent = 0xFFD7F334;
const uint32_t kMuted = 0xFFA9B2B8;

}  // namespace look

// What a person sees of the reader list: the count in the palette's accent, the row
// numbers alone at the left of each row (the record ids kept out of sight), the title
// "操作" over the row's buttons, and the search box's placeholder in the middle of its
// height.
TEST_F(DevicePage, TheCountRowsAndSearchPlaceholderLookAsTheOtherPages) {
  // Three readers, each with a name and code built from its id.
  for (int id : {1429, 1430, 7}) {
    InspectDeviceInfo reader;
    reader.iID = id;
    reader.strName = "巡更棒" + std::to_string(id);
    reader.strCode = std::to_string(id);
    g_mapInspectDevice.Put(id, reader);
  }
  Open();
  // All positions are in the page's client coordinates. index is the first control in cell 1 of
  // row 0, title is the header's last item, and edit and remove are the first two controls in the
  // row's last cell.
  RECT count{}, search{}, list{}, index{}, title{}, edit{}, remove{};
  shelltest::OnWindowThread(hwnd, [&] {
    count = shelltest::FindControl(hwnd, L"label_DeviceNum")->GetPos();
    search = shelltest::FindControl(hwnd, L"Rich_DeviceFind")->GetPos();
    auto* rows = static_cast<SkinUI::CListUI*>(shelltest::FindControl(hwnd, L"DeviceListManager"));
    list = rows->GetItemAt(0)->GetPos();
    auto* row = static_cast<SkinUI::CContainerUI*>(rows->GetItemAt(0));
    index = static_cast<SkinUI::CContainerUI*>(row->GetItemAt(1))->GetItemAt(0)->GetPos();
    title = rows->GetHeader()->GetItemAt(rows->GetHeader()->GetCount() - 1)->GetPos();
    auto* buttons = static_cast<SkinUI::CContainerUI*>(row->GetItemAt(row->GetCount() - 1));
    edit = buttons->GetItemAt(0)->GetPos();
    remove = buttons->GetItemAt(1)->GetPos();
  });
  // The page is a child of the frame: what is shown is the frame's picture.
  auto shown = [&](RECT rc) {
    ::MapWindowPoints(hwnd, ::GetAncestor(hwnd, GA_ROOT), reinterpret_cast<POINT*>(&rc), 2);
    return controltest::ControlPixels(::GetAncestor(hwnd, GA_ROOT), rc);
  };
  const controltest::ControlPixels figure = shown(count);
  EXPECT_GT(figure.Count(look::kAccent), 0) << "the count is not drawn in the accent colour";
  EXPECT_EQ(figure.Count(0xFFFFFF00), 0) << "the count is drawn in a yellow of no palette";

  // From the row's left edge to just before its number: nothing but the row's face.
  const int numberLeft = (index.left + index.right) / 2 - 12;
  // Inside the row's grid lines.
  const controltest::ControlPixels left = shown(RECT{list.left, list.top + 4, numberLeft, list.bottom - 4});
  ASSERT_GT(left.Width(), 0);
  // InkBox is given the colour read at the strip's right end, halfway down. A zero width is taken
  // to mean nothing else is drawn in the strip.
  const RECT stray = left.InkBox(left.At(left.Width() - 1, left.Height() / 2));
  EXPECT_EQ(stray.right - stray.left, 0) << "something is drawn left of the row number, from x " << stray.left
                                         << " to " << stray.right;

  const controltest::ControlPixels header = shown(title);
  ASSERT_GT(header.Width(), 0);
  // The header's face colour is read 2 px in from its corner. The words' centre is converted back
  // to page coordinates, so a title at x 600 with words from 20 to 60 is centred at 640.
  const RECT words = header.InkBox(header.At(2, 2));
  const int wordsCentre = title.left + (words.left + words.right) / 2;
  const int buttonsCentre = (edit.left + remove.right) / 2;
  EXPECT_LE(std::abs(wordsCentre - buttonsCentre), 8)
      << "the last column's title is centred at x " << wordsCentre << ", the row's buttons at " << buttonsCentre;

  const controltest::ControlPixels box = shown(search);
  ASSERT_GT(box.Height(), 10);
  // A 2 px margin keeps the box's border out of the scan.
  const RECT inside = {2, 2, box.Width() - 2, box.Height() - 2};
  // tip starts inverted, so if no pixel matches, top stays at or above bottom and the next
  // assertion fails.
  RECT tip = {box.Width(), box.Height(), 0, 0};
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      if (box.At(x, y) != look::kMuted) continue;
      tip.top = std::min<LONG>(tip.top, y);
      tip.bottom = std::max<LONG>(tip.bottom, y + 1);
    }
  }
  ASSERT_LT(tip.top, tip.bottom) << "no placeholder in the muted colour";
  // For example, in a box 30 px high with muted rows from 10 to 19, top is 10 and bottom is 20,
  // giving 10 px above and 10 px below.
  const int above = tip.top, below = box.Height() - tip.bottom;
  EXPECT_LE(std::abs(above - below), 3) << "the placeholder sits " << above << " px from the top and " << below
                                        << " px from the bottom";
}
