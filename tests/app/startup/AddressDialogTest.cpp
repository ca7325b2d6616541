// The first-run address dialog: the host as typed, which address service is asked, what
// happens without a server address or with one that does not resolve, Enter, and a
// "Config.ini" that cannot be written.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "app/shell/login/CInputQVBaseAddrWndUI.h"
#include "tests/app/startup/support/LoginWindowDriver.h"
#include "tests/app/startup/support/StartupWorld.h"

namespace {

using startuptest::LoginWindowDriver;

// These are the inner and outer address services. Which one the dialog asks depends on the
// outside-school box.
const char kInner[] = "/Base/WS/Service_Basic.asmx/WS_G_GetSubSystemInnerServerInfo";
const char kOuter[] = "/Base/WS/Service_Basic.asmx/WS_G_GetSubSystemServerInfo";

class AddressDialog : public startuptest::StartupWorld {
 protected:
  // Both session addresses start empty, so any address read afterwards was put there by the
  // dialog.
  AddressDialog() {
    session().m_strBaseAddr.Set({});
    session().m_strServerAddr.Set({});
    host = CommonTools::string_to_wstring(patrol.base_url().substr(7, patrol.base_url().size() - 8));
  }
  ~AddressDialog() override {
    // Closing a still-open dialog ends the ShowModal call posted by Open. The dialog is destroyed
    // on its own thread only after that thread is idle, so the posted call never runs on a freed
    // object.
    if (hwnd != nullptr && ::IsWindow(hwnd)) ::PostMessageW(hwnd, WM_CLOSE, 2, 0);
    driver.WaitIdle();
    ui.Call([this] { dialog.reset(); });
  }

  void Open() {
    // Made by a call the test waits for: until its window exists the thread owns none, and
    // the idle wait takes a thread without windows that is slow to make one for settled.
    ui.Call([this] {
      // A dialog from an earlier Open in the same test is destroyed first, on the thread that made
      // it.
      dialog.reset();
      dialog = std::make_unique<CInputQVBaseAddrWndUI>();
      dialog->Create(nullptr, L"InputQVBaseAddrWnd",
                     WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                     WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES, 0, 0, 0, 0);
    });
    // This is posted rather than called because ShowModal blocks until the dialog ends. While the
    // dialog is open, result stays -1, which the tests read as "still open".
    ui.Post([this] { result = static_cast<int>(dialog->ShowModal()); });
    ASSERT_TRUE(driver.WaitIdle());
    hwnd = dialog->GetHWND();
    ASSERT_NE(hwnd, nullptr);
  }

  // Clears what a loop round could leave behind, so a 1 from the previous round is never read as
  // this round's result.
  void RemoveConfigAndSession() {
    startuptest::RemoveConfig();
    session().m_strBaseAddr.Set({});
    session().m_strServerAddr.Set({});
    result = -1;
  }

  void Submit(const std::wstring& typed, bool outside = false) {
    window.Type(hwnd, L"QVBaseAddrEdit", typed);
    window.Tick(hwnd, L"cb_outsideSchool", outside);
    window.Click(hwnd, L"CompleteBtn");
    ASSERT_TRUE(driver.WaitIdle());
  }

  std::wstring host;  // "127.0.0.1:<port>", the test platform
  std::unique_ptr<CInputQVBaseAddrWndUI> dialog;
  HWND hwnd = nullptr;
  // Atomic because the UI thread writes it and the test thread reads it.
  std::atomic<int> result{-1};
  LoginWindowDriver window{driver};
};

TEST_F(AddressDialog, StoresTheTrimmedHostAndTheServer) {
  // The three inputs are the bare host, the host wrapped in spaces and a carriage return, and the
  // host led by a tab with trailing returns and spaces. Each must be stored as the same address.
  for (const std::wstring& typed : {host, L"  " + host + L" \r", L"\t" + host + L"\r\r  "}) {
    RemoveConfigAndSession();
    Open();
    Submit(typed);
    EXPECT_EQ(result.load(), 1) << CommonTools::wstring_to_string(typed);
    // The server address is what the address service answers. Unless set_address says otherwise,
    // the test platform answers with its own URL.
    EXPECT_EQ(session().m_strBaseAddr.Get(), patrol.base_url());
    EXPECT_EQ(session().m_strServerAddr.Get(), patrol.base_url());
    EXPECT_EQ(CommonTools::read_login_config(L"QVBaseAddr"), CommonTools::string_to_wstring(patrol.base_url()));
    EXPECT_EQ(CommonTools::read_login_config(L"ServerAddr"), CommonTools::string_to_wstring(patrol.base_url()));
    EXPECT_EQ(CommonTools::read_login_config(L"OutSideSchool"), L"0");
    EXPECT_NE(startuptest::ConfigText().find("PictureSavePath=C:\\Users\\"), std::string::npos);
  }
}

TEST_F(AddressDialog, AsksTheOuterServiceFromOutside) {
  for (bool outside : {false, true}) {
    RemoveConfigAndSession();
    patrol.http().clear_requests();
    Open();
    Submit(host, outside);
    EXPECT_EQ(result.load(), 1);
    // Each submit makes exactly one address request: the outer service when the box is ticked, the
    // inner one otherwise.
    EXPECT_EQ(RequestsTo(kOuter).size(), outside ? 1u : 0u);
    EXPECT_EQ(RequestsTo(kInner).size(), outside ? 0u : 1u);
    EXPECT_EQ(session().m_nOutSideSchool.Get(), outside ? 1 : 0);
    EXPECT_EQ(CommonTools::read_login_config(L"OutSideSchool"), outside ? L"1" : L"0");
  }
}

TEST_F(AddressDialog, StaysOpenWithoutAUsableServer) {
  Open();
  // Blank input is refused before any request is made.
  Submit(L"   ");
  EXPECT_EQ(result.load(), -1);
  EXPECT_FALSE(window.Visible(hwnd, L"check_tips"));
  EXPECT_EQ(patrol.http().request_count(), 0u);

  // An empty server address from the platform keeps the dialog open and shows the tip.
  platform.set_address("E61", "");
  Submit(host);
  EXPECT_EQ(result.load(), -1);
  EXPECT_TRUE(window.Visible(hwnd, L"check_tips"));

  // An address that does not resolve keeps the dialog open and leaves "ServerAddr" unsaved.
  platform.set_address("E61", "http://no-such-host.invalid/");
  Submit(host);
  EXPECT_EQ(result.load(), -1);
  EXPECT_EQ(CommonTools::read_login_config(L"ServerAddr"), L"");

  // After three refused submits, cancel still ends the dialog with 2.
  window.Click(hwnd, L"CancelBtn");
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_EQ(result.load(), 2);
}

TEST_F(AddressDialog, CancelAndTheCloseButtonEndWithTwoAndKeepNothing) {
  for (const wchar_t* button : {L"CancelBtn", L"closebtn"}) {
    SCOPED_TRACE(CommonTools::wstring_to_string(button));
    RemoveConfigAndSession();
    patrol.http().clear_requests();
    Open();
    window.Type(hwnd, L"QVBaseAddrEdit", host);
    window.Click(hwnd, button);
    ASSERT_TRUE(driver.WaitIdle());
    EXPECT_EQ(result.load(), 2);
    EXPECT_EQ(patrol.http().request_count(), 0u);
    EXPECT_EQ(session().m_strBaseAddr.Get(), "");
    EXPECT_EQ(CommonTools::read_login_config(L"QVBaseAddr"), L"");
  }
}

TEST_F(AddressDialog, EnterSubmits) {
  Open();
  window.Type(hwnd, L"QVBaseAddrEdit", host);
  driver.Tap(VK_RETURN);
  window.AwaitAnswers();
  EXPECT_EQ(result.load(), 1);
}

// "Config.ini" as a folder: no write can succeed, whoever runs the test.
TEST_F(AddressDialog, KeepsTheAddressesForTheRunWhenConfigCannotBeWritten) {
  // A directory takes the config file's name for the whole test.
  std::filesystem::create_directory(startuptest::ConfigFile());
  Open();
  Submit(host);
  EXPECT_EQ(result.load(), 1);
  // The save fails, yet the dialog ends with 1 and the session keeps both addresses for this run.
  EXPECT_EQ(session().m_strBaseAddr.Get(), patrol.base_url());
  EXPECT_EQ(session().m_strServerAddr.Get(), patrol.base_url());
  // Removing the directory leaves later tests with no config in its place.
  std::filesystem::remove(startuptest::ConfigFile());
}

}  // namespace
