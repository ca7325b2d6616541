// The people page over the fake services: paging, filters, delete, refresh.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/management/CPeopleManageWndEx.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "platform/user/messages/WindowWorker.h"
#include "testing/http/HeldRoute.h"
#include "testing/ui/LayoutFaults.h"
#include "ui/controls/lists/CListUI.h"
#include "testing/user/UserInput.h"
#include "tests/app/management/support/ManagementWindowTest.h"

namespace {

using Texts = std::vector<std::wstring>;

// The server holds every person's update until the test lets it go.
test_support::HeldRoute HeldUpdates(test_support::FakeHttpServer& http) {
  return test_support::HeldRoute(http, "POST", "/api/InspectPeople/Update", test_support::HttpReply(200, "1"));
}


class PeoplePage : public managementtest::ManagementWindowTest {
 protected:
  // The frame covers the work area as the program's does, so the whole page can be clicked.
  PeoplePage() { CoverWorkArea(); }
  void Fill(int count) {
    for (int id = 1; id <= count; ++id) AddPerson(id, "巡更员" + std::to_string(id), 1010000);
  }
  void Open() { page = OpenPage<CPeopleManageWndEx>(); }
  Texts Numbers() { return Column(pageHwnd, L"list-people", L"No"); }
  void Click(const std::wstring& name) { user.Click(pageHwnd, name); }
  // Types the page into the pager's field and presses its jump button.
  void JumpTo(const std::wstring& typed) {
    user.Type(pageHwnd, L"current_page_People", typed);
    Click(L"btn_goto_People");
  }
  // A person's click on a button of the page.
  void PressButton(LPCTSTR name) {
    const POINT centre = shelltest::ControlCentre(pageHwnd, name);
    ASSERT_GE(centre.x, 0) << "no button " << platform::codepage::WideToUtf8(name);
    driver.Click(centre.x, centre.y);
    ASSERT_TRUE(driver.WaitIdle());
  }

  userinput::UserInput user{driver};
  CPeopleManageWndEx* page = nullptr;
};

TEST_F(PeoplePage, PagesOfTwentyWithTheirPager) {
  const struct {
    int people;
    int lastPage;
    size_t lastRows;
    bool bar;
  } cases[] = {{45, 3, 5, true}, {20, 1, 20, false}, {21, 2, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.people);
    g_mapPeople.Clear();
    Fill(c.people);
    Open();
    EXPECT_EQ(TextOf(pageHwnd, L"page_count_People"), L"共" + std::to_wstring(c.lastPage) + L"页");
    EXPECT_EQ(TextOf(pageHwnd, L"lab_listCounts"), std::to_wstring(c.people));
    EXPECT_EQ(Visible(pageHwnd, L"PageShow_People"), c.bar);
    EXPECT_FALSE(Enabled(pageHwnd, L"btn_prev_page_People"));
    EXPECT_EQ(Enabled(pageHwnd, L"btn_next_page_People"), c.lastPage > 1);
    ASSERT_EQ(Numbers().size(), c.people < 20 ? static_cast<size_t>(c.people) : 20u);

    // A single page shows no pager to jump with.
    if (c.bar) JumpTo(std::to_wstring(c.lastPage));
    const Texts numbers = Numbers();
    ASSERT_EQ(numbers.size(), c.lastRows);
    EXPECT_EQ(numbers.front(), std::to_wstring((c.lastPage - 1) * 20 + 1));
    EXPECT_FALSE(Enabled(pageHwnd, L"btn_next_page_People"));
    EXPECT_EQ(Enabled(pageHwnd, L"btn_prev_page_People"), c.lastPage > 1);
  }
}

TEST_F(PeoplePage, PrevAndNextMoveOnePage) {
  Fill(45);
  Open();
  Click(L"btn_next_page_People");
  EXPECT_EQ(TextOf(pageHwnd, L"current_page_People"), L"2");
  EXPECT_EQ(Numbers().front(), L"21");
  Click(L"btn_prev_page_People");
  EXPECT_EQ(Numbers().front(), L"1");
}

TEST_F(PeoplePage, PageJumpsRefuseWhatIsNoPage) {
  Fill(45);
  Open();
  const struct {
    std::wstring typed;
    std::wstring message;
  } cases[] = {{L"", L"跳转页数不能为空!"},
               {L"abc", L"跳转页数必须为数字!"},
               {L"-1", L"跳转页数必须为数字!"},
               {L" 2", L"跳转页数必须为数字!"},
               {L"0", L"超过页数限制!"},
               {L"4", L"超过页数限制!"},
               {L"99999999999999", L"超过页数限制!"}};
  for (const auto& c : cases) {
    JumpTo(c.typed);
    EXPECT_EQ(user.Answer(), c.message) << "typed \"" << platform::codepage::WideToUtf8(c.typed) << "\"";
  }
  EXPECT_EQ(Numbers().front(), L"1") << "the page stayed";
}

// Every way of asking for the list again starts it over on its first page, so that a
// narrower list is never shown from a page it may no longer have.
TEST_F(PeoplePage, EachWayOfSearchingShowsTheFirstPageAgain) {
  const struct {
    const char* way;
    std::function<void()> act;
  } cases[] = {
      {"the search button", [this] { Click(L"btn_Peoplefind"); }},
      {"Return in the name field",
       [this] {
         Click(L"Rich_PeopleFind");
         user.Key(VK_RETURN);
       }},
      {"a type picked", [this] { user.PickCombo(pageHwnd, L"Comb_PeopleType", L"安防"); }},
      {"a name typed", [this] { user.Type(pageHwnd, L"Rich_PeopleFind", L"巡更"); }},
  };
  Fill(45);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    Open();
    Click(L"btn_next_page_People");
    ASSERT_EQ(TextOf(pageHwnd, L"current_page_People"), L"2");
    c.act();
    EXPECT_EQ(TextOf(pageHwnd, L"current_page_People"), L"1");
    EXPECT_EQ(Numbers().front(), L"1");
    EXPECT_EQ(TextOf(pageHwnd, L"lab_listCounts"), L"45");
  }
}

// With nobody there is no page to jump to: the placeholder stands where the pager was.
TEST_F(PeoplePage, TakesItsPlaceBelowTheFrameBarsAcrossTheWorkArea) {
  const struct {
    int width, height, panel;
  } cases[] = {{1920, 1080, 40}, {1300, 768, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    platform::backend::MonitorDesc monitor;
    monitor.bounds = RECT{0, 0, c.width, c.height};
    monitor.work = RECT{0, 0, c.width, c.height - c.panel};
    monitor.primary = true;
    monitor.name = L"HEADLESS-1";
    driver.Backend().SetMonitors({monitor});
    Open();
    RECT placed = {};
    ::GetWindowRect(pageHwnd, &placed);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 150);
    EXPECT_EQ(placed.right - placed.left, c.width);
    EXPECT_EQ(placed.bottom - placed.top, c.height - c.panel - 180);
  }
}

TEST_F(PeoplePage, WithNobodyThePlaceholderStandsInPlaceOfThePager) {
  Open();
  EXPECT_TRUE(Visible(pageHwnd, L"hlNoContent"));
  EXPECT_FALSE(Visible(pageHwnd, L"PageShow_People"));
  EXPECT_EQ(OpenMessage(), L"");
}

TEST_F(PeoplePage, TypeFilterAndSearch) {
  AddPerson(1, "张三", 1010000);  // 安防,消防
  AddPerson(2, "李四", 100);      // 宿舍
  AddPerson(3, "张五", 10000);    // 消防
  Open();
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"strGroup"), (Texts{L"安防,消防", L"宿舍", L"消防"}));
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"Identity"), (Texts{L"教师", L"教师", L"教师"}));

  user.PickCombo(pageHwnd, L"Comb_PeopleType", L"消防");
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"Name"), (Texts{L"张三", L"张五"}));
  user.PickCombo(pageHwnd, L"Comb_PeopleType", L"全部");
  EXPECT_EQ(Numbers().size(), 3u);

  user.Type(pageHwnd, L"Rich_PeopleFind", L"张");
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"Name"), (Texts{L"张三", L"张五"}));
  EXPECT_TRUE(Visible(pageHwnd, L"btn_clear"));

  user.Type(pageHwnd, L"Rich_PeopleFind", L"王");
  user.Key(VK_RETURN);
  EXPECT_TRUE(Numbers().empty());
  EXPECT_TRUE(Visible(pageHwnd, L"hlNoContent"));
  EXPECT_FALSE(Visible(pageHwnd, L"list-people"));
  EXPECT_FALSE(Visible(pageHwnd, L"PageShow_People"));

  Click(L"btn_clear");
  EXPECT_EQ(Numbers().size(), 3u);
  EXPECT_FALSE(Visible(pageHwnd, L"btn_clear"));
  EXPECT_FALSE(Visible(pageHwnd, L"hlNoContent"));
}

TEST_F(PeoplePage, DeletingAPersonOfAPlanIsRefusedWithNothingSent) {
  AddPerson(1, "张三", 1010000);
  AddPerson(2, "李四", 100);
  {
    InspectPlanInfo plan;
    plan.iID = 9;
    plan.listPeople.push_back(PlanPeopleInfo{2, "李四"});
    g_mapInspectPlan.Put(9, plan);
  }
  Open();
  ClickRowButton(pageHwnd, L"list-people", 1, L"btn_Delete");
  EXPECT_EQ(Answer(), L"当前人员已存在于巡更计划中，\r\n不能进行删除！");
  EXPECT_EQ(OpenMessage(), L"") << "no question follows";
  EXPECT_TRUE(RequestsTo("/api/InspectPeople/Delete").empty());
  EXPECT_TRUE(g_mapPeople.Contains(2));
}

TEST_F(PeoplePage, DeleteAsksThenFollowsTheServer) {
  AddPerson(1, "张三", 1010000);
  AddPerson(2, "李四", 100);
  Open();

  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  EXPECT_EQ(Cancel(), L"是否删除该人员?");
  EXPECT_TRUE(RequestsTo("/api/InspectPeople/Delete").empty());

  world.http().route("POST", "/api/InspectPeople/Delete", test_support::HttpReply(200, "-1"));
  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  EXPECT_EQ(AnswerAll(), (Texts{L"是否删除该人员?", L"删除失败!"}));
  EXPECT_EQ(g_mapPeople.Size(), 2u);
  EXPECT_EQ(Numbers().size(), 2u);

  world.http().route("POST", "/api/InspectPeople/Delete", test_support::HttpReply(200, "1"));
  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  EXPECT_EQ(AnswerAll(), (Texts{L"是否删除该人员?", L"删除成功!"}));
  EXPECT_FALSE(g_mapPeople.Contains(1));
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"Name"), (Texts{L"李四"}));
  const auto sent = RequestsTo("/api/InspectPeople/Delete");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent.back().body.find("\"iID\":\"1\""), std::string::npos) << sent.back().body;
}

// While a slow server holds the delete, the page takes a search, but neither another
// delete nor an add.
TEST_F(PeoplePage, ADeleteOnItsWayKeepsThePageAnsweringAndTakesNoOtherChange) {
  AddPerson(1, "张三", 1010000);
  AddPerson(2, "李四", 100);
  Open();
  world.http().hold_every_request(std::chrono::milliseconds(1000));
  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  EXPECT_EQ(Answer(), L"是否删除该人员?");
  user.Type(pageHwnd, L"Rich_PeopleFind", L"李");
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"Name"), (Texts{L"李四"}));
  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  PressButton(L"AddPeopleBtn");
  EXPECT_EQ(shelltest::FindWindowOfClass(L"MessagWnd"), nullptr) << "a second delete was asked";
  EXPECT_EQ(shelltest::FindWindowOfClass(L"AddPeopleWnd"), nullptr);
  world.http().hold_every_request(std::chrono::milliseconds(0));
  EXPECT_EQ(AnswerAll(), (Texts{L"删除成功!"}));
  EXPECT_EQ(RequestsTo("/api/InspectPeople/Delete").size(), 1u);
  EXPECT_EQ(g_mapPeople.Size(), 1u);
}

TEST_F(PeoplePage, DeletingTheOnlyPersonOfTheLastPageShowsThePageBefore) {
  Fill(41);
  Open();
  JumpTo(L"3");
  ASSERT_EQ(Numbers(), (Texts{L"41"}));
  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  EXPECT_EQ(AnswerAll(), (Texts{L"是否删除该人员?", L"删除成功!"}));
  EXPECT_EQ(TextOf(pageHwnd, L"current_page_People"), L"2");
  EXPECT_EQ(Numbers().front(), L"21");
  EXPECT_EQ(TextOf(pageHwnd, L"page_count_People"), L"共2页");
}

TEST_F(PeoplePage, DeletingTheLastPersonShowsThePlaceholder) {
  AddPerson(1, "张三", 1010000);
  Open();
  ClickRowButton(pageHwnd, L"list-people", 0, L"btn_Delete");
  EXPECT_EQ(AnswerAll(), (Texts{L"是否删除该人员?", L"删除成功!"}));
  EXPECT_TRUE(Visible(pageHwnd, L"hlNoContent"));
  EXPECT_TRUE(g_mapPeople.Empty());
  EXPECT_EQ(world.patrol.people().size(), 0u);
}

TEST_F(PeoplePage, RefreshUpdatesEveryMatchedPersonFromThePlatform) {
  AddPerson(1, "旧名", 1010000, "u7");
  AddPerson(2, "不在平台", 100, "u8");
  AddPlatformUser("u7", "新名", "", 6);
  Open();
  Click(L"RefreshPeopleBtn");
  EXPECT_EQ(OpenMessage(), L"");
  EXPECT_EQ(RequestsTo("/BaseApi/UserMgr/UserInfoMgr/GetUserContactByIDs").size(), 1u);
  const auto updates = RequestsTo("/api/InspectPeople/Update");
  ASSERT_EQ(updates.size(), 1u);
  const PeopleInfo person = g_mapPeople.At(1);
  EXPECT_EQ(person.strName, "新名");
  EXPECT_EQ(person.iIdentity, 6);
  EXPECT_EQ(person.strTelephone, "--");
  EXPECT_EQ(person.iGroup, 1010000);
  EXPECT_EQ(g_mapPeople.At(2).strName, "不在平台");
  EXPECT_EQ(world.patrol.people().request_of(1)["strName"].asString(), platform::codepage::GbkToUtf8("新名"));
}

// The match goes by user id both ways: two people of one platform user are both updated,
// and a person the platform lists twice is updated twice, the last listing winning.
TEST_F(PeoplePage, RefreshMatchesEveryPersonOfAUserAndEveryListingOfIt) {
  AddPerson(1, "甲", 100, "u7");
  AddPerson(2, "乙", 100, "u7");
  AddPerson(3, "丙", 100, "u9");
  AddPlatformUser("u7", "新甲", "", 6);
  AddPlatformUser("u9", "新丙一", "", 1);
  AddPlatformUser("u9", "新丙二", "", 2);
  Open();
  Click(L"RefreshPeopleBtn");
  EXPECT_EQ(OpenMessage(), L"");
  EXPECT_EQ(RequestsTo("/api/InspectPeople/Update").size(), 4u);
  EXPECT_EQ(g_mapPeople.At(1).strName, "新甲");
  EXPECT_EQ(g_mapPeople.At(2).strName, "新甲");
  EXPECT_EQ(g_mapPeople.At(3).strName, "新丙二");
  EXPECT_EQ(g_mapPeople.At(3).iIdentity, 2);
}

// The updates go out on a worker: while the server holds them the page answers input, a
// second refresh starts nothing, and the cache takes the names once the server has
// answered.
TEST_F(PeoplePage, TheRefreshWaitsOnTheServerOffThePagesThreadAndRunsOnceAtATime) {
  AddPerson(1, "旧名", 1010000, "u7");
  AddPerson(2, "别人", 1010000, "u8");
  AddPlatformUser("u7", "新名", "", 6);
  test_support::HeldRoute updates = HeldUpdates(world.http());
  CoverWorkArea();
  Open();
  PressButton(L"RefreshPeopleBtn");
  ASSERT_TRUE(updates.WaitAsked()) << "no update asked";
  EXPECT_TRUE(driver.WaitIdle()) << "the page's thread waits on no request";
  EXPECT_EQ(g_mapPeople.At(1).strName, "旧名") << "nothing applied before the server answered";
  PressButton(L"RefreshPeopleBtn");
  TypeOver(pageHwnd, L"Rich_PeopleFind", L"旧");
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"Name"), Texts{L"旧名"}) << "the search is served meanwhile";
  updates.Release();
  EXPECT_EQ(OpenMessage(), L"");
  EXPECT_EQ(RequestsTo("/api/InspectPeople/Update").size(), 1u) << "the second click started nothing";
  EXPECT_EQ(g_mapPeople.At(1).strName, "新名");
  EXPECT_EQ(g_mapPeople.At(1).iIdentity, 6);
}

// The page goes (the program ends) while the server holds the first of the updates: the
// refresh asks for no further person, so the end waits for that one request only, not
// for the whole school's.
TEST_F(PeoplePage, ClosingThePageMidRefreshSendsNoFurtherUpdate) {
  AddPerson(1, "甲", 1010000, "u7");
  AddPerson(2, "乙", 1010000, "u8");
  AddPlatformUser("u7", "新甲", "", 6);
  AddPlatformUser("u8", "新乙", "", 6);
  test_support::HeldRoute updates = HeldUpdates(world.http());
  Open();
  PressButton(L"RefreshPeopleBtn");
  ASSERT_TRUE(updates.WaitAsked()) << "no update asked";
  // The held reply goes once the page's end has left its job to the keeper (the page's
  // window and object are gone, the job told to stop); the end waits for nothing.
  std::thread releaser([&] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::WindowWorker::Kept() == 0 && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    updates.Release();
  });
  ClosePage();
  releaser.join();
  ASSERT_TRUE(platform::WindowWorker::WaitForKept(std::chrono::seconds(30))) << "the refresh never ended";
  EXPECT_EQ(RequestsTo("/api/InspectPeople/Update").size(), 1u) << "the refresh went on after the page had gone";
  EXPECT_EQ(g_mapPeople.At(1).strName, "甲") << "nothing applied for a page that is gone";
}

TEST_F(PeoplePage, ARefusedRefreshLeavesThePersonAndSaysSoOnce) {
  AddPerson(1, "旧名一", 1010000, "u7");
  AddPerson(2, "旧名二", 100, "u8");
  AddPlatformUser("u7", "新名一", "13800000007");
  AddPlatformUser("u8", "新名二", "13800000008");
  world.http().route("POST", "/api/InspectPeople/Update", test_support::HttpReply(200, "-1"));
  Open();
  Click(L"RefreshPeopleBtn");
  EXPECT_EQ(AnswerAll(), (Texts{L"刷新失败!"}));
  EXPECT_EQ(RequestsTo("/api/InspectPeople/Update").size(), 2u);
  EXPECT_EQ(g_mapPeople.At(1).strName, "旧名一");
  EXPECT_EQ(g_mapPeople.At(2).strTelephone, "1392");
}

TEST_F(PeoplePage, ARefreshWhoseUsersCouldNotBeReadSaysSoAndSendsNothing) {
  AddPerson(1, "旧名一", 1010000, "u7");
  bool failing = true;
  FailModuleUsersWhile(failing, {{"u7", "新名一"}});
  Open();
  Click(L"RefreshPeopleBtn");
  EXPECT_EQ(AnswerAll(), (Texts{L"刷新失败!"}));
  EXPECT_TRUE(RequestsTo("/api/InspectPeople/Update").empty());
  EXPECT_EQ(g_mapPeople.At(1).strName, "旧名一");
}

}  // namespace

// A full page of twenty rows is taller than the list: on a wide and on a small screen, at
// the top and after each turn of the wheel, the list shows whole rows only, never a strip
// of the next row above the pager.
TEST_F(PeoplePage, AFullPageShowsWholeRowsOnlyAsItScrolls) {
  const struct {
    int width, height;
  } screens[] = {{1920, 1080}, {1300, 768}, {1366, 768}};
  Fill(40);
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    platform::backend::MonitorDesc monitor;
    monitor.bounds = RECT{0, 0, screen.width, screen.height};
    monitor.work = RECT{0, 0, screen.width, screen.height - 40};
    monitor.primary = true;
    monitor.name = L"HEADLESS-1";
    driver.Backend().SetMonitors({monitor});
    CoverWorkArea();
    Open();
    const POINT list = shelltest::ControlCentre(pageHwnd, L"list-people");
    ASSERT_GE(list.x, 0);
    for (int turn = 0; turn < 4; ++turn) {
      std::vector<std::string> cut;
      shelltest::OnWindowThread(pageHwnd, [&] {
        SkinUI::CWindowManagerUI* manager = shelltest::ManagerOf(pageHwnd);
        for (const std::string& fault : controltest::LayoutFaults(*manager, *manager->GetRoot())) {
          if (fault.find("is a row cut") != std::string::npos) cut.push_back(fault);
        }
      });
      for (const std::string& fault : cut) ADD_FAILURE() << "after " << turn << " turns of the wheel: " << fault;
      driver.MoveMouse(list.x, list.y);
      driver.Wheel(-120);
      ASSERT_TRUE(driver.WaitIdle());
    }
    int scrolled = 0;
    shelltest::OnWindowThread(pageHwnd, [&] {
      scrolled = static_cast<SkinUI::CListUI*>(shelltest::FindControl(pageHwnd, L"list-people"))->GetScrollPos().cy;
    });
    EXPECT_GT(scrolled, 0) << "the wheel did not scroll the list";
  }
}
