/*
 * Drives the login window from the test thread the way a user would. Input goes through UserInput,
 * while each read of a control's text, tooltip, visibility, tick, background or position runs on
 * the window's own thread through OnWindowThread and FindControl. Click, and so LogIn, then waits
 * until the window workers have no outstanding platform requests and the driver reports the window
 * idle.
 */
#include "tests/app/startup/support/LoginWindowDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/user/messages/WindowWorker.h"

#include "tests/app/startup/support/StartupWorld.h"
#include "ui/controls/buttons/COptionUI.h"

namespace startuptest {

// The first visible top-level window of class LoginWnd, or null.
HWND LoginWindowDriver::Find() { return FindWindowOfClass(L"LoginWnd"); }

void LoginWindowDriver::Type(HWND window, LPCTSTR control, const std::wstring& text) {
  input_.Type(window, control, text);
}

std::wstring LoginWindowDriver::Text(HWND window, LPCTSTR control) {
  std::wstring text;
  OnWindowThread(window, [&] { text = FindControl(window, control)->GetText().GetData(); });
  return text;
}

std::wstring LoginWindowDriver::Tooltip(HWND window, LPCTSTR control) {
  std::wstring text;
  OnWindowThread(window, [&] { text = FindControl(window, control)->GetToolTip().GetData(); });
  return text;
}

bool LoginWindowDriver::Visible(HWND window, LPCTSTR control) {
  bool visible = false;
  OnWindowThread(window, [&] { visible = FindControl(window, control)->IsVisible(); });
  return visible;
}

bool LoginWindowDriver::Checked(HWND window, LPCTSTR control) {
  bool checked = false;
  OnWindowThread(window, [&] {
    // The control is reached through its "Option" interface and read as a COptionUI.
    checked = static_cast<SkinUI::COptionUI*>(FindControl(window, control)->GetInterface(L"Option"))->IsSelected();
  });
  return checked;
}

void LoginWindowDriver::Tick(HWND window, LPCTSTR control, bool checked) {
  // Looks first and clicks only when the tick differs, so ticking an already ticked box does
  // nothing.
  if (Checked(window, control) == checked) return;
  input_.Click(window, control);
  EXPECT_EQ(Checked(window, control), checked) << "a click on the check box did not change its tick";
}

std::wstring LoginWindowDriver::Frame(HWND window, LPCTSTR control) {
  std::wstring image;
  OnWindowThread(window, [&] { image = BackgroundOf(FindControl(window, control)); });
  return image;
}

RECT LoginWindowDriver::Place(HWND window, LPCTSTR control) {
  RECT place = {0, 0, 0, 0};
  OnWindowThread(window, [&] { place = FindControl(window, control)->GetPos(); });
  return place;
}

void LoginWindowDriver::Click(HWND window, LPCTSTR control) {
  input_.Click(window, control);
  AwaitAnswers();
}

void LoginWindowDriver::AwaitAnswers() {
  // Polls every 5 ms for up to 30 s; on timeout it records a failure but still waits for the
  // window to go idle.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (platform::WindowWorker::Outstanding() > 0) {
    if (std::chrono::steady_clock::now() > limit) {
      ADD_FAILURE() << "the platform's answer never reached the window";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(driver_.WaitIdle());
}

// Both fields are filled before the click, and the click waits for the platform's answers.
void LoginWindowDriver::LogIn(HWND window, const std::wstring& account, const std::wstring& password) {
  Type(window, L"user_id", account);
  Type(window, L"user_pwd", password);
  Click(window, L"btn_login");
}

}  // namespace startuptest
