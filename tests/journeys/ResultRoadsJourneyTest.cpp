// The results tab where it used to let the user down, checked on the server's data and in
// the window: an export after a refused date range writes the rows still on screen, and a
// school with over a thousand runs a day shows its whole count, its pages each starting
// at their first row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CommonTools/text/Conversions.h"
#include "testing/files/ScratchFolder.h"
#include "testing/services/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "testing/xlsx/XlsxWorkbook.h"
#include "tests/journeys/support/JourneyWorld.h"
#include "tests/journeys/support/WrittenSheet.h"
#include "tools/campus-server/SchoolSize.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace journeys {
namespace {

using test_support::CivilDate;

// Gives the narrow text that workbook cells are compared with: the wide literal goes through
// CommonTools to a narrow string, then through the wire text helper.
std::string Utf8(const std::wstring& text) {
  return test_support::wire_text(CommonTools::wstring_to_string(text)).asString();
}

class ResultRoads : public JourneyWorld {
 protected:
  ResultRoads() = default;
  // Lets a derived fixture start the world at a given school size; the default constructor keeps
  // JourneyWorld's own size.
  explicit ResultRoads(const campus_server::SchoolSize& size) : JourneyWorld(size) {}

  // Logs in as the admin and opens the results tab, waiting until the start date picker shows. The
  // ASSERT stops the test before a tab is opened on a null frame.
  void SetUp() override {
    frame = StartLoggedIn(kAdmin);
    ASSERT_NE(frame, nullptr);
    OpenTab(L"tabResultManagement", L"dt_SResultdate");
  }

  void TearDown() override { CloseIfRunning(frame); }

  // Each date pick waits on the count label before going on. The start date is set first, then the
  // end date. Settle after the search lets the list and count be read as the server answered.
  void Query(const CivilDate& from, const CivilDate& to) {
    user.PickDate(frame, L"dt_SResultdate", from.year, from.month, from.day, frame, L"lab_ResultlistCounts");
    user.PickDate(frame, L"dt_EResultdate", to.year, to.month, to.day, frame, L"lab_ResultlistCounts");
    user.Click(frame, L"InspectRecordFind");
    user.Settle();
  }

  // Reads the message label of the feedback window, so it is only meaningful after a Query or a
  // click that shows that window.
  std::wstring Toast() { return user.Text(user.Window(L"PhotoFeedBackWindow"), L"lab_message"); }

  HWND frame = nullptr;
  // Evaluated once when the fixture is built, so both queries in a test use the same day even if
  // midnight passes between them.
  CivilDate today = CivilDate::today();
};

TEST_F(ResultRoads, AnExportAfterARefusedRangeWritesTheRowsOnScreen) {
  // A seven-day range ending today: today.plus(-6) through today.
  Query(today.plus(-6), today);
  const std::wstring count = user.Text(frame, L"lab_ResultlistCounts");
  const std::vector<std::wstring> shown = user.ItemTexts(frame, L"list-Result", L"UserName");
  ASSERT_FALSE(shown.empty());

  // The same dates swapped, so the start is after the end. The list and the count label must keep
  // the rows of the earlier query.
  Query(today, today.plus(-6));
  EXPECT_EQ(Toast(), L"检索失败，检索开始时间不得大于结束时间!");
  EXPECT_EQ(user.ItemTexts(frame, L"list-Result", L"UserName"), shown);
  EXPECT_EQ(user.Text(frame, L"lab_ResultlistCounts"), count);

  test_support::ScratchFolder folder;
  // The export writes into the scratch folder, where ReadWrittenSheet looks for the sheet.
  driver.ScriptFolder(CommonTools::string_to_wstring(folder.path()));
  user.Click(frame, L"ExportInpectRecordBtn");
  test_support::XlsxWorkbook book;
  ASSERT_TRUE(ReadWrittenSheet(user, folder, book));
  // Counts cells holding one of the three plan names. Equality with the count label holds only if
  // each exported run names its plan in exactly one cell.
  int planCells = 0;
  for (const auto& cell : book.cells()) {
    for (const wchar_t* plan : {L"本部夜巡", L"实验楼消防检查", L"宿舍晚间查寝"}) planCells += cell.second.text == Utf8(plan);
  }
  EXPECT_EQ(std::to_wstring(planCells), count) << "every run of the list, in the file";
  // find returning 0 means the toast starts with the success text, whatever follows it.
  EXPECT_EQ(Toast().find(L"导出成功"), 0u);
}

// Four hundred plans of three slots a day: over a thousand runs today.
class ThousandRuns : public ResultRoads {
 protected:
  // 400 plans of three slots give 1200 runs today.
  ThousandRuns() : ResultRoads(campus_server::SchoolSize::Parse("plans=400")) {}

  // Returns -1 when the control is not a list, or when Read never runs, and 0 when the list shows
  // its first row.
  LONG ListTop() {
    LONG top = -1;
    user.Read(frame, L"list-Result", [&](SkinUI::CControlUI* control) {
      auto* list = static_cast<SkinUI::CListUI*>(control->GetInterface(L"List"));
      if (list != nullptr) top = list->GetScrollPos().cy;
    });
    return top;
  }

  void WheelDownOverTheList() {
    // Stays (-1,-1) if Read never reaches the control. GetPos is in client coordinates, so it is
    // converted to screen coordinates for the driver.
    POINT centre = {-1, -1};
    user.Read(frame, L"list-Result", [&](SkinUI::CControlUI* control) {
      const RECT pos = control->GetPos();
      centre = POINT{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
      ::ClientToScreen(control->GetManager()->GetPaintWindow(), &centre);
    });
    driver.MoveMouse(centre.x, centre.y);
    // Ten notches down, each WHEEL_DELTA, to move the list well off its top.
    for (int turn = 0; turn < 10; ++turn) driver.Wheel(-WHEEL_DELTA);
    user.Settle();
  }
};

TEST_F(ThousandRuns, TheWholeCountShowsAndEachPageStartsAtItsFirstRow) {
  Query(today, today);
  const std::wstring count = user.Text(frame, L"lab_ResultlistCounts");
  ASSERT_GE(std::stoi(count), 1000) << CommonTools::wstring_to_string(count);
  // Ceiling division at 20 rows a page: for example 1200 runs give 1219/20 = 60 pages, and 1201
  // runs give 61.
  const int pages = (std::stoi(count) + 19) / 20;
  EXPECT_EQ(user.Text(frame, L"page_count_InspectRecord"), L"共" + std::to_wstring(pages) + L"页");
  // The label is as wide as its text in its own font.
  int width = 0;
  // The text is measured with the label's own font selected into the paint DC, and the previous
  // object is restored after. A count of four or more digits must fit in the label's width.
  int needed = 0;
  user.Read(frame, L"lab_ResultlistCounts", [&](SkinUI::CControlUI* control) {
    const RECT pos = control->GetPos();
    width = pos.right - pos.left;
    SkinUI::CWindowManagerUI* manager = control->GetManager();
    const HDC dc = manager->GetPaintDC();
    const auto* label = static_cast<SkinUI::CLabelUI*>(control->GetInterface(L"Label"));
    const HGDIOBJ previous = ::SelectObject(dc, manager->GetFont(label->GetFont()));
    const std::wstring text = control->GetText().GetData();
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    needed = size.cx;
  });
  EXPECT_GE(width, needed);

  WheelDownOverTheList();
  // The checks below would mean nothing if the wheel left the list at its top.
  ASSERT_GT(ListTop(), 0) << "the wheel scrolls the list";
  user.Click(frame, L"btn_next_page_InspectRecord");
  user.Settle();
  // Twenty rows a page make the second page start at row 21.
  EXPECT_EQ(user.ItemTexts(frame, L"list-Result", L"No").front(), L"21");
  EXPECT_EQ(ListTop(), 0) << "the second page starts at its first row";

  WheelDownOverTheList();
  ASSERT_GT(ListTop(), 0);
  // Searching again after scrolling must return the list to its top.
  user.Click(frame, L"InspectRecordFind");
  user.Settle();
  EXPECT_EQ(ListTop(), 0) << "a new query starts at its first row";
}

}  // namespace
}  // namespace journeys
