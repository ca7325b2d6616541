// The rights dialog a user who is not an administrator opens from the rights page (the
// eye of his own row) on a real X server: the title the window manager and the task
// switcher show is the view's, and a click on a box ticks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/journeys/support/JourneyWorld.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/ControlAs.h"
#include "tests/journeys/x11/FocusedWindow.h"

namespace journeys {
namespace {

class RightsTitleJourney : public JourneyWorld {
 protected:
  // The area boxes ticked, by their words.
  std::wstring TickedAreas(HWND dialog) {
    std::wstring ticked;
    user.Read(dialog, L"TL_Area", [&](SkinUI::CControlUI* control) {
      auto* tiles = SkinUI::ControlAs<SkinUI::CContainerUI>(control);
      for (int i = 0; tiles != nullptr && i < tiles->GetCount(); ++i) {
        auto* box = SkinUI::ControlAs<SkinUI::COptionUI>(tiles->GetItemAt(i));
        if (box != nullptr && box->IsSelected()) ticked += std::wstring(box->GetText().GetData()) + L" ";
      }
    });
    return ticked;
  }

  void TearDown() override { CloseIfRunning(frame); }
  HWND frame = nullptr;
};

TEST_F(RightsTitleJourney, AViewerReadsTheDetailsTitleAndCannotTickABox) {
  frame = StartLoggedIn("bwc01");
  ASSERT_NE(frame, nullptr);
  OpenTab(L"tabAuthorityManagement", L"list-Authority");
  ClickRowButton(frame, L"list-Authority", L"李卫东", L"btn_AuthorityEditor");
  const HWND dialog = user.Window(L"CDlgEx");
  ASSERT_NE(dialog, nullptr);
  user.Settle();
  const auto shown = [](const char* title) {
    const std::vector<std::string> titles = FocusedWindow::ShownTitles();
    return std::find(titles.begin(), titles.end(), title) != titles.end();
  };
  EXPECT_TRUE(user.WaitFor("the details title on the screen", [&] { return shown(u8"权限详情"); }));
  EXPECT_FALSE(shown(u8"编辑权限"));
  EXPECT_EQ(user.Text(dialog, L"lab_title"), L"权限详情");
  EXPECT_EQ(user.Text(dialog, L"AreaNum"), L"2");
  EXPECT_EQ(TickedAreas(dialog), L"安防 消防 ");
  user.ClickItemWithText(dialog, L"TL_Area", L"设备");
  user.ClickItemWithText(dialog, L"TL_Area", L"安防");
  EXPECT_EQ(TickedAreas(dialog), L"安防 消防 ");
  EXPECT_FALSE(user.Visible(dialog, L"btn_Save"));
  user.Click(dialog, L"btn_Cancel");
  EXPECT_TRUE(user.WaitClosed(L"CDlgEx"));
}

}  // namespace
}  // namespace journeys
