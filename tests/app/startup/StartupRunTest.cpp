// The whole run of the program in the test process: wWinMain on the UI thread against
// the test platform and patrol server, from the single-instance step to the exit records,
// with the test closing the main window; the refusals that end it early.
#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "app/frame/CMainFrameWnd.h"
#include "platform/base/process/InstanceCounter.h"
#include "platform/login/OnlineUserSession.h"
#include "testing/services/GbkWire.h"
#include "tests/app/startup/support/HelperProcess.h"
#include "tests/app/startup/support/StartupWorld.h"

namespace {

// The pixels of a picture as ink (true) or ground: a pixel is ink when its brightness is
// far from `ground`'s.
struct InkMap {
  int width = 0;
  int height = 0;
  std::vector<int> brightness;
  bool Ink(int x, int y, int ground) const { return std::abs(brightness[y * width + x] - ground) > 96; }
};

InkMap Brightness(cairo_surface_t* image) {
  InkMap map;
  cairo_surface_flush(image);
  map.width = cairo_image_surface_get_width(image);
  map.height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  for (int y = 0; y < map.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < map.width; ++x) {
      const std::uint32_t p = row[x];
      map.brightness.push_back(int(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10);
    }
  }
  return map;
}

// Whether the window shows `text` as the stock font draws it, in whatever colours: the
// glyphs' ink drawn alone, black on white, is looked for in the window's picture.
bool ShowsText(platform::headless::TestDriver& driver, HWND window, const std::wstring& text) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ::SelectObject(dc, bitmap);
  RECT all{0, 0, size.cx, size.cy};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::SetTextColor(dc, RGB(0, 0, 0));
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutW(dc, 0, 0, text.c_str(), int(text.size()));
  InkMap glyphs;
  glyphs.width = size.cx;
  glyphs.height = size.cy;
  for (int i = 0; i < size.cx * size.cy; ++i) {
    const std::uint32_t p = static_cast<const std::uint32_t*>(bits)[i];
    glyphs.brightness.push_back(int(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10);
  }
  ::DeleteDC(dc);
  ::DeleteObject(bitmap);
  cairo_surface_t* image = driver.Backend().CopyImage(window);
  if (image == nullptr) return false;
  const InkMap shown = Brightness(image);
  cairo_surface_destroy(image);
  int inked = 0;
  for (int i = 0; i < glyphs.width * glyphs.height; ++i) inked += glyphs.Ink(i % glyphs.width, i / glyphs.width, 255);
  if (inked == 0) return false;
  for (int y = 0; y + glyphs.height <= shown.height; ++y) {
    for (int x = 0; x + glyphs.width <= shown.width; ++x) {
      // The ground is the colour at the text's top left, above the glyphs.
      const int ground = shown.brightness[y * shown.width + x];
      int wrong = 0;
      for (int gy = 0; gy < glyphs.height && wrong * 20 <= inked; ++gy) {
        for (int gx = 0; gx < glyphs.width; ++gx) {
          wrong += glyphs.Ink(gx, gy, 255) != shown.Ink(x + gx, y + gy, ground);
        }
      }
      if (wrong * 20 <= inked) return true;
    }
  }
  return false;
}

const std::vector<std::string> kRecorded = {"/api/LoginInfo/Get",
                                            "/api/LoginInfo/Add",
                                            "/UserMgr/PowerMgr/GetIdentityTypeByUserID",
                                            "/api/Authority/GetByID",
                                            "/api/InspectLog/Add",
                                            "/api/InspectLog/Add",
                                            "/api/v1/DataCol/DataDeliver"};

class ProgramRun : public startuptest::StartupWorld {
 protected:
  ProgramRun() {
    const std::wstring server = CommonTools::string_to_wstring(patrol.base_url());
    CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", server.c_str());
    CommonTools::write_config(L"LoginInfo", L"ServerAddr", server.c_str());
    token = platform.issue_token(startuptest::kUser);
    platform::login::OnlineUserSession::Store(CommonTools::string_to_wstring(token));
  }
  ~ProgramRun() override { counter().Lower(); }

  static platform::InstanceCounter& counter() { return platform::InstanceCounter::Program(); }

  // wWinMain on the UI thread; returns once it shows a window and waits in its loop, or
  // has ended. Until its first window the thread owns none, and the idle wait takes a
  // thread without windows that stays busy a while for settled.
  void Start() {
    ui.Post([this] {
      wchar_t empty[] = L"";
      returned = wWinMain(::GetModuleHandleW(nullptr), nullptr, empty, SW_SHOWNORMAL);
      ended = true;
    });
    ASSERT_TRUE(driver.WaitFor([this] { return ended.load() || startuptest::ShowsAWindow(ui.ThreadId()); }));
  }

  // Closes the main frame as the window manager does; returns once the program ended (the
  // frame writes the exit records on its worker before it goes).
  void CloseMainWindow() {
    ::PostMessageW(startuptest::FindWindowOfClass(L"CMainFrameWnd"), WM_CLOSE, 0, 0);
    WaitEnded();
  }
  // The last steps of an early end run on a worker too.
  void WaitEnded() { ASSERT_TRUE(driver.WaitFor([this] { return ended.load(); })); }

  std::vector<std::string> RecordedPaths() {
    std::vector<std::string> paths;
    bool started = false;
    for (const auto& request : patrol.http().requests()) {
      started = started || request.path() == kRecorded.front();
      if (!started) continue;
      for (const std::string& path : kRecorded) {
        if (request.path() == path) {
          paths.push_back(path);
          break;
        }
      }
    }
    return paths;
  }

  std::vector<std::string> AuditEvents() {
    std::vector<std::string> events;
    const Json::Value all = patrol.audit_log().all();
    for (const Json::Value& row : all) events.push_back(test_support::gbk_from_wire(row["strEvent"].asString()));
    return events;
  }

  std::string token;
  std::atomic<int> returned{-1};
  std::atomic<bool> ended{false};
};

TEST_F(ProgramRun, LogsInRunsTheMainWindowAndRecordsTheExit) {
  Start();
  const HWND main = startuptest::FindWindowOfClass(L"CMainFrameWnd");
  ASSERT_NE(main, nullptr);
  wchar_t title[64] = {0};
  ::GetWindowTextW(main, title, 64);
  EXPECT_STREQ(title, L"duvira主界面");
  EXPECT_EQ(::FindWindowW(nullptr, L"duvira主界面"), main);
  // The broker at the address cannot be reached: beside the clock the user reads that live
  // alarms are off.
  driver.Advance(1000);
  std::wstring feed;
  startuptest::OnWindowThread(main, [&] { feed = startuptest::FindControl(main, L"label_AlarmFeed")->GetText().GetData(); });
  EXPECT_EQ(feed, CMainFrameWnd::kAlarmsOffText);
  EXPECT_EQ(counter().Value(), 1);
  // The user is published, with the rights of a user without a record.
  EXPECT_EQ(session().m_userInfo.Get().strUserID, "u1");
  EXPECT_EQ(session().m_strToken.Get(), token);
  EXPECT_EQ(session().m_strIdentityCode, "IC0003");
  EXPECT_EQ(session().m_nAllModules, 1);

  CloseMainWindow();
  EXPECT_EQ(exit_.Code(), 0);
  EXPECT_EQ(returned.load(), 0);
  EXPECT_EQ(RecordedPaths(), kRecorded);
  EXPECT_EQ(AuditEvents(), (std::vector<std::string>{"登陆巡更系统", "退出duvira"}));
  ASSERT_EQ(platform.deliveries().size(), 1u);
  const std::string delivered = platform.deliveries().front();
  EXPECT_NE(delivered.find("E61001"), std::string::npos);
  EXPECT_NE(delivered.find("u1"), std::string::npos);
  // The broker could not be reached; the run went on without it.
  EXPECT_TRUE(startuptest::LogHas("[rabbitmq_helper::connect] failed"));
}

// The exit's audit entry and the visit record reach their servers while the main window
// is still open, not after it has gone: a slow server keeps a painted window waiting, never
// a process without one.
TEST_F(ProgramRun, TheExitIsRecordedWhileTheMainWindowIsStillOpen) {
  Start();
  const HWND main = startuptest::FindWindowOfClass(L"CMainFrameWnd");
  ASSERT_NE(main, nullptr);
  std::atomic<int> auditsWithTheWindow{0};
  std::atomic<int> auditsWithout{0};
  patrol.http().route("POST", "/api/InspectLog/Add", [&](const test_support::RecordedRequest&) {
    (::IsWindow(main) ? auditsWithTheWindow : auditsWithout)++;
    return test_support::HttpReply(200, "7");
  });
  patrol.http().route("POST", "/api/v1/DataCol/DataDeliver", [&](const test_support::RecordedRequest&) {
    (::IsWindow(main) ? auditsWithTheWindow : auditsWithout)++;
    return test_support::HttpReply(200, "{\"StatusCode\":200}");
  });
  CloseMainWindow();
  EXPECT_EQ(exit_.Code(), 0);
  EXPECT_EQ(auditsWithTheWindow.load(), 2);
  EXPECT_EQ(auditsWithout.load(), 0);
}

TEST_F(ProgramRun, AddsNoLoginRecordWhenTheServerHasOne) {
  Json::Value stored;
  stored["ID"] = 1;
  for (const char* key : {"UserID", "UserName", "SchoolName", "Token", "Time"}) stored[key] = "";
  stored["SchoolID"] = "s1";
  ASSERT_GT(patrol.login_records().add(stored), 0);
  Start();
  CloseMainWindow();
  EXPECT_EQ(RequestsTo("/api/LoginInfo/Add").size(), 0u);
  EXPECT_EQ(exit_.Code(), 0);
}

TEST_F(ProgramRun, EndsWithTheMessageWhenTheUserHasNoRights) {
  Json::Value row;
  row["strUserID"] = "u1";
  row["strUserName"] = "";
  row["TypeAuthority"] = test_support::wire_text("安防");
  row["strModuleAuthority"] = "";
  row["strReserve"] = "";
  ASSERT_GT(patrol.rights().add(row), 0);
  Start();
  const startuptest::ShownMessage shown = CloseMessage();
  EXPECT_EQ(shown.text, L"您不具有登陆权限，\r\n请联系管理员分配权限！");
  EXPECT_EQ(shown.kind, 1);
  WaitEnded();
  EXPECT_EQ(returned.load(), 0);
  EXPECT_EQ(exit_.Code(), -1);
  EXPECT_EQ(startuptest::FindWindowOfClass(L"CMainFrameWnd"), nullptr);
  EXPECT_TRUE(AuditEvents().empty());
}

TEST_F(ProgramRun, EndsWithItsOwnMessageWhenTheRightsCannotBeRead) {
  patrol.http().route("GET", "/api/Authority/GetByID", test_support::HttpReply(502, "bad gateway"));
  Start();
  const startuptest::ShownMessage shown = CloseMessage();
  EXPECT_EQ(shown.text, L"获取用户权限失败，请检查网络后重新登录!");
  EXPECT_EQ(shown.kind, 7);
  WaitEnded();
  EXPECT_EQ(returned.load(), 0);
  EXPECT_TRUE(AuditEvents().empty());
}

TEST_F(ProgramRun, WithoutSettingsTellsThePlatformLoginFailed) {
  startuptest::RemoveConfig();
  Start();
  const HWND dialog = startuptest::FindWindowOfClass(L"InputQVBaseAddrWndUI");
  ASSERT_NE(dialog, nullptr);
  ::PostMessageW(dialog, WM_CLOSE, 2, 0);
  const startuptest::ShownMessage shown = CloseMessage();
  EXPECT_EQ(shown.text, L"基础平台登陆失败");
  EXPECT_EQ(returned.load(), 0);
}

TEST_F(ProgramRun, ASecondStartShowsTheBoxAndLeavesTheCount) {
  startuptest::Helper running({"hold"}, std::filesystem::temp_directory_path());
  ASSERT_EQ(running.Line(), "passed");
  Start();
  const auto boxes = driver.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front().text, L"提示");
  EXPECT_EQ(boxes.front().caption, L"未发现巡更系统");
  // The caption says what happened; the box's windows have no frame of a window manager
  // around them, so the box shows it itself.
  EXPECT_TRUE(ShowsText(driver, boxes.front().hwnd, L"提示"));
  EXPECT_TRUE(ShowsText(driver, boxes.front().hwnd, L"未发现巡更系统")) << "the caption is nowhere on the box";
  // Above the running instance's login window, which is topmost, or nobody sees it.
  EXPECT_NE(::GetWindowLongW(boxes.front().hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ASSERT_TRUE(driver.AnswerMessageBox(IDOK));
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(returned.load(), 0);
  EXPECT_EQ(counter().Value(), 1);
  EXPECT_EQ(RequestsTo("/api/LoginInfo/Get").size(), 0u);
  running.Release();
  running.Wait();
  counter().RaiseIfZero();  // the fixture lowers it again
}

}  // namespace
