// The edit-people dialog opened from the people page: preset boxes, refusals and the
// saved mask on the server, in the cache and on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/management/CEditPeopleWnd.h"
#include "app/management/CPeopleManageWndEx.h"
#include "data/access/StartupCaches.h"
#include "tests/app/management/support/ManagementWindowTest.h"
#include "ui/controls/buttons/COptionUI.h"

namespace {

using Texts = std::vector<std::wstring>;
using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::OnWindowThread;

// The order in which Ticked reports boxes.
const wchar_t* const kBoxes[] = {L"Safeck", L"deviceck", L"fireck", L"canteenck",
                                 L"dormitoryck", L"healthck", L"teachingck"};

class EditPeople : public managementtest::ManagementWindowTest {
 protected:
  // The dialog is opened from the people page's edit button in that row and found by its window
  // class. The ASSERT ends the calling test's setup early when no dialog appears.
  void OpenDialog(int row) {
    OpenPage<CPeopleManageWndEx>();
    ClickRowButton(pageHwnd, L"list-people", row, L"btn_Edit");
    driver.WaitIdle();
    dialog = FindWindowOfClass(L"CEditPeopleWnd");
    ASSERT_NE(dialog, nullptr);
  }
  // Reads every box's state on the dialog's thread, casting through the "Option" interface.
  Texts Ticked() {
    Texts ticked;
    OnWindowThread(dialog, [&] {
      for (const wchar_t* name : kBoxes) {
        auto* box = static_cast<SkinUI::COptionUI*>(FindControl(dialog, name)->GetInterface(L"Option"));
        if (box->IsSelected()) ticked.push_back(name);
      }
    });
    return ticked;
  }
  // Waits after each click, so message boxes and requests it starts are in place before the next
  // check.
  void Click(LPCTSTR name) {
    ClickControl(dialog, name);
    driver.WaitIdle();
  }

  HWND dialog = nullptr;
};

// A mask of 100 presets only the dormitory box.
TEST_F(EditPeople, BoxesArePresetFromTheMask) {
  AddPerson(1, "张三", 100);
  OpenDialog(0);
  EXPECT_EQ(TextOf(dialog, L"PeopleNamelab"), L"张三");
  EXPECT_EQ(Ticked(), (Texts{L"dormitoryck"}));
}

TEST_F(EditPeople, TheTitleCloseAndTheCancelButtonEachLeaveThePersonAsHeWas) {
  // The cache is cleared and the person added again in each pass. Ticking a box and then closing
  // must send nothing and keep the mask at 100.
  for (const wchar_t* button : {L"btn_close", L"btn_Cancel"}) {
    g_mapPeople.Clear();
    AddPerson(1, "张三", 100);
    OpenDialog(0);
    Click(L"Safeck");
    Click(button);
    EXPECT_FALSE(::IsWindow(dialog)) << "closed by its button";
    EXPECT_TRUE(RequestsTo("/api/InspectPeople/Update").empty());
    EXPECT_EQ(g_mapPeople.At(1).iGroup, 100);
  }
}

TEST_F(EditPeople, NoTypeGivesBothMessagesAndSendsNothing) {
  AddPerson(1, "张三", 100);
  OpenDialog(0);
  // Unticking the only ticked box leaves no type. Both messages show, and the dialog stays open.
  Click(L"dormitoryck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"请选择人员类型!", L"编辑失败!"}));
  EXPECT_TRUE(::IsWindow(dialog));
  EXPECT_TRUE(RequestsTo("/api/InspectPeople/Update").empty());
}

TEST_F(EditPeople, TheSavedMaskReachesServerCacheAndPage) {
  AddPerson(1, "张三", 100);
  AddPerson(2, "李四", 10);
  OpenDialog(0);
  // Unticking the dormitory box and ticking the safety and teaching boxes gives 1000001. The page
  // then shows it as "安防,教学", and person 2's mask of 10 as "卫生".
  Click(L"dormitoryck");
  Click(L"Safeck");
  Click(L"teachingck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"编辑成功!"}));
  EXPECT_FALSE(::IsWindow(dialog));
  EXPECT_EQ(g_mapPeople.At(1).iGroup, 1000001);
  EXPECT_EQ(world.patrol.people().request_of(1)["iGroup"].asString(), "1000001");
  EXPECT_EQ(world.patrol.people().request_of(1)["strReserve"].asString(), "--");
  EXPECT_EQ(Column(pageHwnd, L"list-people", L"strGroup"), (Texts{L"安防,教学", L"卫生"}));
}

TEST_F(EditPeople, ARefusedSaveKeepsTheCacheAndTheDialog) {
  AddPerson(1, "张三", 100);
  // A body of "-1" counts as a refused update.
  world.http().route("POST", "/api/InspectPeople/Update", test_support::HttpReply(200, "-1"));
  OpenDialog(0);
  Click(L"Safeck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"编辑失败!"}));
  EXPECT_TRUE(::IsWindow(dialog));
  EXPECT_EQ(g_mapPeople.At(1).iGroup, 100);
}

TEST_F(EditPeople, APersonNotCachedIsNeverSent) {
  // The dialog is opened directly for id 99, which is not in the cache, so pageHwnd is the dialog
  // itself.
  CEditPeopleWnd* edit = OpenPage<CEditPeopleWnd>(99);
  (void)edit;
  dialog = pageHwnd;
  Click(L"Safeck");
  Click(L"btn_Ok");
  EXPECT_EQ(AnswerAll(), (Texts{L"编辑失败!"}));
  EXPECT_TRUE(RequestsTo("/api/InspectPeople/Update").empty());
  EXPECT_TRUE(g_mapPeople.Empty());
}

}  // namespace
