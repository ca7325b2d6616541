// A start-up list that could not be read shows on its page as a failure, never as a
// school with none ("共 0 个计划", "暂无计划"), and the page lists it anew once the home
// page's refresh has loaded the lists, without its own search.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testing/http/HttpReply.h"
#include "tests/app/frame/support/FrameTest.h"
#include "ui/core/control/CControlUI.h"

namespace {

using frametest::FrameTest;

struct CachedPage {
  const char* what;
  const char* path;  // the list the start-up load reads
  int page;
  const wchar_t* tab;
  const wchar_t* subTab;  // on the page, or none
  const wchar_t* count;
  const wchar_t* empty;  // the placeholder of a list that read empty
};

void PrintTo(const CachedPage& c, std::ostream* os) { *os << c.what; }

class CachedPageFailure : public FrameTest, public ::testing::WithParamInterface<CachedPage> {
 protected:
  ~CachedPageFailure() override {
    if (HWND box = MessageBoxWindow()) ::PostMessageW(box, WM_CLOSE, 0, 0);
    CloseFrame();
  }

  HWND Page() {
    HWND page = nullptr;
    OnFrameThread([&] { page = frame->GetPage(GetParam().page)->GetHWND(); });
    return page;
  }
  std::wstring Text(const wchar_t* name) {
    std::wstring text;
    OnFrameThread([&] {
      SkinUI::CControlUI* control = shelltest::FindControl(frame->GetPage(GetParam().page)->GetHWND(), name);
      if (control != nullptr) text = control->GetText().GetData();
    });
    return text;
  }
  bool Shown(const wchar_t* name) {
    bool shown = false;
    OnFrameThread([&] {
      SkinUI::CControlUI* control = shelltest::FindControl(frame->GetPage(GetParam().page)->GetHWND(), name);
      shown = control != nullptr && control->IsVisible();
    });
    return shown;
  }
  void OpenPage() {
    ClickControl(hwnd, GetParam().tab);
    if (GetParam().subTab != nullptr) ClickControl(Page(), GetParam().subTab);
  }
};

TEST_P(CachedPageFailure, SaysTheListFailedAndListsItOnceTheHomeRefreshReadsIt) {
  const CachedPage& c = GetParam();
  world.http().route("GET", c.path, test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html"));
  waitForUserPhoto = false;
  OpenFrame();
  ASSERT_NE(MessageBoxWindow(), nullptr) << "nothing told the user";
  Answer(L"close");
  OpenPage();
  EXPECT_EQ(Text(c.count), L"--");
  EXPECT_EQ(Text(L"hlNoContent"), L"查询失败，服务器出错(500)，请稍后重试!");
  EXPECT_TRUE(Shown(L"hlNoContent"));

  // The server answers again; the home page's refresh loads the lists, and the page
  // shows what it read without being searched.
  world.http().route("GET", c.path, test_support::HttpReply(200, "[]", "application/json"));
  ClickControl(hwnd, L"tabMain");
  WaitForCaches();
  ASSERT_EQ(MessageBoxWindow(), nullptr);
  ClickControl(hwnd, c.tab);
  EXPECT_EQ(Text(c.count), L"0");
  EXPECT_EQ(Text(L"hlNoContent"), c.empty);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CachedPageFailure,
    ::testing::Values(
        CachedPage{"plans", "/api/InspectPlan/Get", 2, L"tabPlan", nullptr, L"lab_PlanCounts", L"暂无计划"},
        CachedPage{"routes", "/api/InspectRoute/Get", 3, L"tabRouteManagement", nullptr, L"lab_RouteCounts",
                   L"暂无数据"},
        CachedPage{"readers", "/api/InspectDevice/Get", 4, L"tabEquipmentManagement", nullptr, L"label_DeviceNum",
                   L"暂无内容"},
        CachedPage{"checkpoints", "/api/InspectPositionDevice/Get", 4, L"tabEquipmentManagement",
                   L"tabPositionDevice", L"label_DeviceNum", L"暂无内容"},
        CachedPage{"people", "/api/InspectPeople/Get", 5, L"tabPeopleManagement", nullptr, L"lab_listCounts",
                   L"暂无数据"}),
    [](const ::testing::TestParamInfo<CachedPage>& info) { return std::string(info.param.what); });

}  // namespace
