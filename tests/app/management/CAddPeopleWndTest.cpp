// The add-people dialog opened from the people page and driven with real clicks: which
// users are offered, the limits, the choice across searches, the adds on the fake server,
// and a partial failure that must not add anyone twice.
#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/management/CPeopleManageWndEx.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "testing/services/WireJson.h"
#include "testing/ui/LayoutFaults.h"
#include "testing/user/UserInput.h"
#include "tests/app/management/support/ManagementWindowTest.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

using Texts = std::vector<std::wstring>;
using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::OnWindowThread;

// The fixture opens the people page and then the add-people dialog. Every read and every position
// lookup of a dialog control runs inside OnWindowThread, on the dialog's own thread, and the real
// clicks go through the driver at screen coordinates.
class AddPeople : public managementtest::ManagementWindowTest {
 protected:
  // The order matters: the page must be open before AddPeopleBtn can be clicked, and the dialog
  // must be found before Settle. An ASSERT failing here returns from this helper only, so the
  // calling test goes on with a null dialog.
  void OpenDialog() {
    // The page's buttons are clicked where the frame shows them.
    CoverWorkArea();
    OpenPage<CPeopleManageWndEx>();
    user.Click(pageHwnd, L"AddPeopleBtn");
    dialog = user.Window(L"AddPeopleWnd");
    ASSERT_NE(dialog, nullptr);
    // The users' tiles come with the platform's answer.
    Settle();
  }
  // The texts of a tile layout's children (the selected entries' labels).
  Texts Tiles(LPCTSTR layout) {
    // A child that exposes "Container" is a chosen entry's chip, and its label is child 0 (its
    // delete button is child 1, as ClickTile uses). Any other child is a user tile, which carries
    // its own text.
    Texts texts;
    OnWindowThread(dialog, [&] {
      auto* tiles = static_cast<SkinUI::CContainerUI*>(FindControl(dialog, layout)->GetInterface(L"Container"));
      for (int i = 0; i < tiles->GetCount(); ++i) {
        SkinUI::CControlUI* item = tiles->GetItemAt(i);
        auto* inner = static_cast<SkinUI::CContainerUI*>(item->GetInterface(L"Container"));
        texts.push_back(inner != nullptr ? inner->GetItemAt(0)->GetText().GetData() : item->GetText().GetData());
      }
    });
    return texts;
  }
  // Only TileLayout_AllUser is read here, and each of its children is taken as an option box; the
  // result lists the ticked ones in tile order.
  Texts Ticked() {
    Texts texts;
    OnWindowThread(dialog, [&] {
      auto* tiles = static_cast<SkinUI::CContainerUI*>(
          FindControl(dialog, L"TileLayout_AllUser")->GetInterface(L"Container"));
      for (int i = 0; i < tiles->GetCount(); ++i) {
        auto* box = static_cast<SkinUI::COptionUI*>(tiles->GetItemAt(i)->GetInterface(L"Option"));
        if (box->IsSelected()) texts.push_back(box->GetText().GetData());
      }
    });
    return texts;
  }
  // Clicks the child of a tile layout (a user tile, or a chosen entry's delete button).
  void ClickTile(LPCTSTR layout, int index, bool deleteButton = false) {
    // {-1, -1} marks "not found". It stays that way when index is past the last child, because
    // GetItemAt then gives null, and the ASSERT below fails instead of clicking somewhere.
    POINT centre = {-1, -1};
    OnWindowThread(dialog, [&] {
      auto* tiles = static_cast<SkinUI::CContainerUI*>(FindControl(dialog, layout)->GetInterface(L"Container"));
      SkinUI::CControlUI* item = tiles->GetItemAt(index);
      if (item == nullptr) return;
      if (deleteButton) item = static_cast<SkinUI::CContainerUI*>(item->GetInterface(L"Container"))->GetItemAt(1);
      const RECT rc = item->GetPos();
      // A user tile is clicked 10 pixels in from its left edge, and a delete button at its centre.
      // For example, for rc.left 100 and rc.right 300, x is 110 for a tile and 200 for a button.
      centre = POINT{deleteButton ? (rc.left + rc.right) / 2 : rc.left + 10, (rc.top + rc.bottom) / 2};
      ::ClientToScreen(dialog, &centre);
    });
    ASSERT_NE(centre.x, -1);
    driver.Click(centre.x, centre.y);
    driver.WaitIdle();
  }
  void Click(LPCTSTR name) {
    ClickControl(dialog, name);
    driver.WaitIdle();
  }
  // Typing alone does not filter the tiles; the search runs only on btn_Peoplefind or Return.
  void Search(const std::wstring& text) {
    user.Type(dialog, L"Rich_PeopleFind", text);
    Click(L"btn_Peoplefind");
  }
  // This returns every Add body recorded so far in the test, so the counts add up across OK
  // clicks: the partial-failure test expects 4 after two clicks, not 1.
  std::vector<Json::Value> Adds() { return world.requestBodies("/api/InspectPeople/Add"); }

  userinput::UserInput user{driver};
  HWND dialog = nullptr;
};

TEST_F(AddPeople, RegisteredPeopleAreNotOfferedAndTheChoiceSurvivesASearch) {
  // r1 is already a patrol person, with group 1, so the dialog leaves it out of the offered tiles
  // even though the platform still lists it.
  AddPerson(1, "老张", 1, "r1");
  AddPlatformUser("r1", "老张", "1");
  AddPlatformUser("a1", "甲一", "13900000001");
  AddPlatformUser("a2", "乙二", "");
  AddPlatformUser("a3", "丙三", "13900000003");
  OpenDialog();
  EXPECT_EQ(Tiles(L"TileLayout_AllUser"), (Texts{L"甲一", L"乙二", L"丙三"}));

  ClickTile(L"TileLayout_AllUser", 0);
  EXPECT_EQ(Tiles(L"TileLayout_SelectedUser"), (Texts{L"甲一"}));
  // The search rebuilds TileLayout_AllUser around 乙二 only, but 甲一 stays in the chosen list.
  Search(L"乙");
  EXPECT_EQ(Tiles(L"TileLayout_AllUser"), (Texts{L"乙二"}));
  EXPECT_TRUE(Ticked().empty()) << "tiles are rebuilt unticked";
  ClickTile(L"TileLayout_AllUser", 0);
  EXPECT_EQ(Tiles(L"TileLayout_SelectedUser"), (Texts{L"甲一", L"乙二"}));

  // Ticking two types gives the mask 1010000, checked below for each body. The page's group column
  // then reads both type names for each added person.
  Click(L"Safeck");
  Click(L"fireck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"添加成功!"}));
  EXPECT_FALSE(::IsWindow(dialog));

  const std::vector<Json::Value> adds = Adds();
  ASSERT_EQ(adds.size(), 2u);
  EXPECT_EQ(adds[0]["UserID"].asString(), "a1");
  EXPECT_EQ(adds[0]["strTelephone"].asString(), "13900000001");
  EXPECT_EQ(adds[1]["UserID"].asString(), "a2");
  // a2 had an empty telephone, which is sent as "--".
  EXPECT_EQ(adds[1]["strTelephone"].asString(), "--");
  for (const Json::Value& add : adds) {
    EXPECT_EQ(add["iGroup"].asString(), "1010000") << add.toStyledString();
    EXPECT_EQ(add["strReserve"].asString(), "--");
  }
  // The existing 老张 plus the two added users makes 3.
  ASSERT_EQ(g_mapPeople.Size(), 3u);
  EXPECT_EQ(g_mapPeople.Copy().rbegin()->second.strTelephone, "--");
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"strGroup"), (Texts{L"教学", L"安防,消防", L"安防,消防"}));
}

// Thirty-one users is one over the limit, so SelectAll alone exceeds it.
TEST_F(AddPeople, ThirtyAtMostAndAtLeastOneType) {
  for (int i = 1; i <= 31; ++i) AddPlatformUser("b" + std::to_string(100 + i), "用户" + std::to_string(100 + i), "");
  OpenDialog();
  Click(L"SelectAll");
  EXPECT_EQ(Tiles(L"TileLayout_SelectedUser").size(), 31u);
  Click(L"Safeck");
  Click(L"btn_Ok");
  // The refusal leaves the dialog open and sends nothing.
  EXPECT_EQ(AnswerAll(), (Texts{L"单次最多添加30人!"}));
  EXPECT_TRUE(::IsWindow(dialog));

  // The true argument clicks the first chip's remove button, not its tile.
  ClickTile(L"TileLayout_SelectedUser", 0, true);
  EXPECT_EQ(Tiles(L"TileLayout_SelectedUser").size(), 30u);
  EXPECT_EQ(Ticked().size(), 30u) << "btn_UserDelete unticks its user's tile";
  // Safeck was ticked at the first OK, so this click unticks it and no type is left, which is why
  // the next OK asks for a type.
  Click(L"Safeck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"请选择人员类型!"}));
  EXPECT_TRUE(Adds().empty());

  Click(L"teachingck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"添加成功!"}));
  EXPECT_EQ(Adds().size(), 30u);
  // teachingck alone is mask 0000001, which arrives as the number 1.
  EXPECT_EQ(Adds().front()["iGroup"].asString(), "1") << "教学 alone: the mask's leading zeros are lost";
}

TEST_F(AddPeople, SelectAllTakesTheShownTilesOnly) {
  AddPlatformUser("a1", "张一", "");
  AddPlatformUser("a2", "张二", "");
  AddPlatformUser("a3", "李三", "");
  OpenDialog();
  // Only 张一 and 张二 are shown after this search, so 李三 cannot be taken by SelectAll.
  Search(L"张");
  Click(L"SelectAll");
  EXPECT_EQ(Tiles(L"TileLayout_SelectedUser"), (Texts{L"张一", L"张二"}));
  // A second SelectAll over the same shown tiles clears the choice again.
  Click(L"SelectAll");
  EXPECT_TRUE(Tiles(L"TileLayout_SelectedUser").empty());
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"请选择要添加的人员!"}));
}

// A refused choice is told before any worker starts, by the dialog's own thread: a box
// shown from the save's worker runs on that thread, which stays busy until the box is
// answered, and sends nothing either.
TEST_F(AddPeople, ARefusedChoiceIsToldByTheDialogsOwnThread) {
  // The 31 users are needed only by the "thirty-one" case, to exceed the limit.
  for (int i = 1; i <= 31; ++i) AddPlatformUser("b" + std::to_string(100 + i), "用户" + std::to_string(100 + i), "");
  const struct {
    const char* label;
    std::function<void()> choose;
    const wchar_t* told;
  } cases[] = {
      {"nobody", [] {}, L"请选择要添加的人员!"},
      {"thirty-one", [this] {
         Click(L"SelectAll");
         Click(L"Safeck");
       },
       L"单次最多添加30人!"},
      {"no type", [this] { ClickTile(L"TileLayout_AllUser", 0); }, L"请选择人员类型!"},
  };
  // Each case opens a fresh dialog and cancels it at the end, so no choice carries over to the
  // next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    OpenDialog();
    c.choose();
    Click(L"btn_Ok");
    // Settle first, so that a box raised later by a worker would also be found by the lookup
    // below.
    Settle();
    const HWND box = FindWindowOfClass(L"MessagWnd");
    ASSERT_NE(box, nullptr);
    // Matching thread ids put the message box on the dialog's thread.
    EXPECT_EQ(::GetWindowThreadProcessId(box, nullptr), ::GetWindowThreadProcessId(dialog, nullptr));
    EXPECT_EQ(AnswerAll(), (Texts{c.told}));
    EXPECT_TRUE(Adds().empty());
    user.Click(dialog, L"btn_Cancel");
    // The dialog must be gone before the next case's OpenDialog looks it up by class.
    ASSERT_TRUE(user.WaitClosed(L"AddPeopleWnd"));
  }
}

TEST_F(AddPeople, APartialFailureKeepsOnlyTheUsersNotAdded) {
  AddPlatformUser("a1", "甲一", "");
  AddPlatformUser("a2", "乙二", "");
  AddPlatformUser("a3", "丙三", "");
  // The route handler and the test both read refuse, and both take the mutex around it.
  bool refuse = true;
  std::mutex mutex;
  world.http().route("POST", "/api/InspectPeople/Add", [&](const test_support::RecordedRequest& request) {
    Json::Value body;
    test_support::read_wire_json(request.body, body);
    std::lock_guard<std::mutex> lock(mutex);
    // Only a2 is refused, with a body of "-1". The other users are stored on the fake server and
    // answered with their new id.
    if (refuse && body["UserID"].asString() == "a2") return test_support::HttpReply(200, "-1");
    return test_support::HttpReply(200, std::to_string(world.patrol.people().add(body)));
  });
  OpenDialog();
  Click(L"SelectAll");
  Click(L"dormitoryck");
  Click(L"btn_Ok");
  // One refusal is enough for the failure message, although a1 and a3 were stored.
  EXPECT_EQ(AnswerAll(), (Texts{L"添加失败!"}));
  ASSERT_TRUE(::IsWindow(dialog)) << "the dialog stays open";
  // The two stored users have reached g_mapPeople.
  EXPECT_EQ(g_mapPeople.Size(), 2u);
  EXPECT_EQ(Tiles(L"TileLayout_SelectedUser"), (Texts{L"乙二"}));
  EXPECT_EQ(Tiles(L"TileLayout_AllUser"), (Texts{L"乙二"})) << "the added users are patrol people now";

  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"添加失败!"}));
  // Three requests from the first OK plus one from the second make 4.
  EXPECT_EQ(Adds().size(), 4u) << "the second OK tried only the one left";

  {
    std::lock_guard<std::mutex> lock(mutex);
    refuse = false;
  }
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"添加成功!"}));
  // The four earlier requests plus this one for a2 make 5.
  EXPECT_EQ(Adds().size(), 5u);
  EXPECT_EQ(g_mapPeople.Size(), 3u);
  EXPECT_EQ(world.patrol.people().size(), 3u);
}

TEST_F(AddPeople, ReturnInTheSearchFieldSearchesAsTheButtonDoes) {
  AddPlatformUser("a1", "张一", "");
  AddPlatformUser("a2", "李二", "");
  OpenDialog();
  user.Type(dialog, L"Rich_PeopleFind", L"李");
  EXPECT_EQ(Tiles(L"TileLayout_AllUser"), (Texts{L"张一", L"李二"})) << "typing alone does not search";
  // VK_RETURN goes to the focused search field that Type has just filled.
  user.Key(VK_RETURN);
  EXPECT_EQ(Tiles(L"TileLayout_AllUser"), (Texts{L"李二"}));
}

TEST_F(AddPeople, TheCloseAndCancelButtonsAddNoOne) {
  AddPlatformUser("a1", "甲一", "");
  for (const wchar_t* button : {L"btn_close", L"btn_Cancel"}) {
    // SCOPED_TRACE needs narrow text, so the button's name is converted to UTF-8.
    SCOPED_TRACE(platform::codepage::WideToUtf8(button));
    OpenDialog();
    ClickTile(L"TileLayout_AllUser", 0);
    Click(L"Safeck");
    user.Click(dialog, button);
    EXPECT_TRUE(user.WaitClosed(L"AddPeopleWnd"));
    // No message box is left open after either way out.
    EXPECT_EQ(OpenMessage(), L"");
    EXPECT_TRUE(Adds().empty());
    EXPECT_TRUE(g_mapPeople.Empty());
    EXPECT_TRUE(Column(pageHwnd, L"list-people", L"strGroup").empty());
  }
}

// A chosen user's chip holds its name and its remove button whole, and the dialog holds
// its chips and tiles without one over another, at the fixture school's longest name and
// at a name longer than a chip.
TEST_F(AddPeople, ChosenUsersChipsHoldTheirRemoveButtonsWhole) {
  AddPlatformUser("a1", "王建国", "");
  AddPlatformUser("a2", "欧阳诸葛长孙司马", "");
  OpenDialog();
  ClickTile(L"TileLayout_AllUser", 0);
  ClickTile(L"TileLayout_AllUser", 1);
  ASSERT_EQ(Tiles(L"TileLayout_SelectedUser").size(), 2u);
  // The layout check covers the whole dialog from its root, not only the chips' layout, and each
  // fault becomes its own failure.
  std::vector<std::string> faults;
  OnWindowThread(dialog, [&] {
    SkinUI::CControlUI* chips = FindControl(dialog, L"TileLayout_SelectedUser");
    faults = controltest::LayoutFaults(*chips->GetManager(), *chips->GetManager()->GetRoot());
  });
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// A read of the platform's users that failed is not "everyone is a patrol person
// already": it is told, and the search asks again.
TEST_F(AddPeople, AFailedReadOfTheUsersIsToldAndTheSearchAsksAgain) {
  // The test flips this flag to false before searching again, and then expects the users to
  // appear.
  bool failing = true;
  FailModuleUsersWhile(failing, {{"a1", "甲一"}, {"a2", "乙二"}});
  OpenDialog();
  EXPECT_EQ(AnswerAll(), (Texts{L"读取人员失败，请点击查询重试!"}));
  EXPECT_TRUE(Tiles(L"TileLayout_AllUser").empty());
  failing = false;
  Click(L"btn_Peoplefind");
  // Settle waits for the repeated read of the users.
  Settle();
  EXPECT_EQ(Tiles(L"TileLayout_AllUser"), (Texts{L"甲一", L"乙二"}));
  EXPECT_EQ(OpenMessage(), L"");
}

}  // namespace
