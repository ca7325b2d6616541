// The management pages' lists follow one column table each: the header items the list
// shows and the names of each row's cells.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/management/CAuthorityManageWndEx.h"
#include "app/management/CDeviceManageWndEx.h"
#include "app/management/CPeopleManageWndEx.h"
#include "app/management/AuthorityColumns.h"
#include "app/management/InspectDeviceColumns.h"
#include "app/management/InspectPosDeviceColumns.h"
#include "app/management/PeopleColumns.h"
#include "data/access/StartupCaches.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/user/UserInput.h"
#include "tests/app/management/support/ManagementWindowTest.h"
#include "tests/app/shell/support/ColumnTableView.h"

namespace {

using shelltest::TableView;
using shelltest::ViewOf;

class ManagementColumns : public managementtest::ManagementWindowTest {
 public:
  ManagementColumns() { CoverWorkArea(); }

  // Each fills what its list shows and opens the list's page, on the list's tab.
  void OpenRights() {
    AddPlatformUser("u1", "甲", "");
    OpenPage<CAuthorityManageWndEx>();
    // The page reads the rights on a worker, which the driver does not wait for.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (platform::WindowWorker::Outstanding() > 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    driver.WaitIdle();
  }
  void OpenPeople() {
    AddPerson(1, "李卫东", 1010000);
    OpenPage<CPeopleManageWndEx>();
  }
  void OpenReaders() {
    AddReader(4, "一号机");
    OpenPage<CDeviceManageWndEx>();
  }
  // With a camera, so that the row holds the camera's button.
  void OpenCheckpoints() {
    InspectPosDeviceInfo checkpoint;
    checkpoint.iID = 1;
    checkpoint.strName = "东门";
    checkpoint.strCode = "P1";
    checkpoint.strAreaName = "图书馆";
    checkpoint.ifloor = 1;
    checkpoint.strCamName = "一楼东";
    g_mapInspectPosDevice.Put(1, checkpoint);
    OpenPage<CDeviceManageWndEx>();
    user.Click(pageHwnd, L"tabPositionDevice");
  }

 protected:
  void AddReader(int id, const std::string& name) {
    InspectDeviceInfo reader;
    reader.iID = id;
    reader.strName = name;
    reader.strCode = "R" + std::to_string(id);
    g_mapInspectDevice.Put(id, reader);
  }

  userinput::UserInput user{driver};
};

struct ListCase {
  const char* name;
  const wchar_t* list;
  TableView (*table)();
  void (ManagementColumns::*open)();
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const ListCase kLists[] = {
    {"rights", L"list-Authority", [] { return ViewOf(AuthorityColumns::Table()); }, &ManagementColumns::OpenRights},
    {"people", L"list-people", [] { return ViewOf(PeopleColumns::Table()); }, &ManagementColumns::OpenPeople},
    {"readers", L"DeviceListManager", [] { return ViewOf(InspectDeviceColumns::Table()); },
     &ManagementColumns::OpenReaders},
    {"checkpoints", L"PosDeviceList", [] { return ViewOf(InspectPosDeviceColumns::Table()); },
     &ManagementColumns::OpenCheckpoints},
};

class ManagementListColumns : public ManagementColumns, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ManagementListColumns, TheListAndItsRowsAreTheTable) {
  const ListCase& c = GetParam();
  const TableView table = c.table();
  (this->*c.open)();
  EXPECT_EQ(shelltest::ListedHeads(pageHwnd, c.list), table.heads);
  EXPECT_EQ(shelltest::FirstRowCells(pageHwnd, c.list), table.cells);
  EXPECT_TRUE(table.exportHeaders.empty()) << "the list is not exported";
}

INSTANTIATE_TEST_SUITE_P(, ManagementListColumns, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A byte of a name that is no GBK shows as "?" on these lists (the plan run's list shows
// U+FFFD instead).
TEST_F(ManagementColumns, AByteThatIsNoGbkShowsAsAQuestionMark) {
  AddReader(4, "一号\xFF机");
  OpenPage<CDeviceManageWndEx>();
  EXPECT_EQ(Column(pageHwnd, L"DeviceListManager", L"csDeviceName"), std::vector<std::wstring>{L"一号?机"});
}

}  // namespace
