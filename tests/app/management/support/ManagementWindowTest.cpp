/*
 * Fakes the services behind the management pages and drives the pages and message boxes on the
 * shell's UI thread. The constructor saves the session's identity code, and the destructor answers
 * any open boxes, closes the page and restores that code, in that order. LogInAs rewrites the
 * session's user, while AddPerson, AddPlatformUser and FailModuleUsersWhile seed the fake servers.
 * OpenMessage, Close and AnswerAll read and dismiss boxes. Column, ClickRowButton, TextOf and
 * Notify reach controls through the window's manager on its own thread.
 */
#include "tests/app/management/support/ManagementWindowTest.h"

#include <json/json.h>

#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "testing/http/HttpReply.h"
#include "testing/services/WireJson.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace managementtest {

using shelltest::FindControl;
using shelltest::FindWindowOfClass;
using shelltest::ManagerOf;
using shelltest::OnWindowThread;

// world is declared before savedIdentityCode_, so the session already exists when its code is
// copied.
ManagementWindowTest::ManagementWindowTest() : savedIdentityCode_(world.session().m_strIdentityCode) {
  // IC0001 is the code that LogInAs treats as an administrator.
  world.platform.add_identity(test_support::FakeIdentity{"IC0001", "超级管理员", "", 1});
  world.platform.add_identity(test_support::FakeIdentity{"IC0002", "保卫处", "", 0});
}

// failing is captured by reference and read on each request, so it must outlive the route;
// toggling it switches replies between failing and good. good is built once and captured by value.
void ManagementWindowTest::FailModuleUsersWhile(const bool& failing,
                                                std::vector<std::pair<std::string, std::string>> users) {
  Json::Value data(Json::arrayValue);
  for (const auto& [id, name] : users) {
    Json::Value user;
    user["UserID"] = id;
    // Names arrive in GBK and are sent over the wire as UTF-8.
    user["UserName"] = platform::codepage::GbkToUtf8(name);
    user["UserType"] = 2;
    user["IdentityCode"].append("IC0002");
    data.append(user);
  }
  Json::Value root;
  root["StatusCode"] = 200;
  root["Msg"] = "";
  root["Data"] = data;
  const std::string good = test_support::write_wire_json(root);
  world.http().route("GET", "/UserMgr/PowerMgr/GetUserByModuleID",
                     [&failing, good](const test_support::RecordedRequest&) {
                       // The failing reply keeps status 200 but has a body that is not JSON.
                       return test_support::HttpReply(200, failing ? std::string("<html>busy</html>") : good);
                     });
}

ManagementWindowTest::~ManagementWindowTest() {
  // Boxes are answered before the page is destroyed, and the identity code is restored last.
  AnswerAll();
  ClosePage();
  world.session().m_strIdentityCode = savedIdentityCode_;
}

void ManagementWindowTest::LogInAs(const std::string& userID, int userType, const std::string& identityCode) {
  global_singleton& session = world.session();
  session.m_userInfo.Change([&](OnlineUserInfo& user) {
    user.strUserID = userID;
    user.nUserType = userType;
  });
  session.m_strIdentityCode = identityCode;
  // For example, LogInAs("u", 2, "IC0002") sets the flag to 0, while type 6 or 8, or identity
  // IC0001, sets it to 1.
  const bool administrator = identityCode == "IC0001" || userType == 6 || userType == 8;
  session.m_nAllTypes.Set(administrator ? 1 : 0);
}

void ManagementWindowTest::ClosePage() {
  // The window is destroyed on the UI thread that owns it; the object is reset even if the window
  // is already gone.
  ui.Call([this] {
    if (window_ != nullptr && ::IsWindow(window_->GetHWND())) ::DestroyWindow(window_->GetHWND());
    window_.reset();
  });
  driver.WaitIdle();
}

std::wstring ManagementWindowTest::OpenMessage() {
  Settle();
  const HWND box = FindWindowOfClass(L"MessagWnd");
  // Returns "" both when no box is open and, below, when the box has no VContext control.
  if (box == nullptr) return L"";
  std::wstring text;
  OnWindowThread(box, [&] {
    if (SkinUI::CControlUI* context = FindControl(box, L"VContext")) text = context->GetText().GetData();
  });
  return text;
}

std::wstring ManagementWindowTest::Close(LPCTSTR button) {
  const std::wstring text = OpenMessage();
  // The box is looked up again after OpenMessage has settled, so a box that has closed meanwhile
  // yields "".
  const HWND box = FindWindowOfClass(L"MessagWnd");
  if (box == nullptr) return L"";
  bool hasButton = false;
  OnWindowThread(box, [&] { hasButton = shelltest::ControlIfAny(box, button) != nullptr; });
  ClickControl(box, hasButton ? button : L"close");
  driver.WaitIdle();
  return text;
}

std::wstring ManagementWindowTest::Answer() { return Close(L"yes"); }

// The button is named "cancle" as spelled here.
std::wstring ManagementWindowTest::Cancel() { return Close(L"cancle"); }

std::vector<std::wstring> ManagementWindowTest::AnswerAll() {
  std::vector<std::wstring> texts;
  // Stops at the first empty text, so a box with empty text also ends the loop.
  for (std::wstring text = Answer(); !text.empty(); text = Answer()) texts.push_back(text);
  return texts;
}

std::vector<std::wstring> ManagementWindowTest::Column(HWND hwnd, LPCTSTR list, LPCTSTR cell) {
  std::vector<std::wstring> texts;
  OnWindowThread(hwnd, [&] {
    SkinUI::CWindowManagerUI* manager = ManagerOf(hwnd);
    SkinUI::CControlUI* control = manager->FindControl(list);
    // The named control must expose the "List" interface; the result is not checked for null.
    auto* rows = static_cast<SkinUI::CListUI*>(control->GetInterface(L"List"));
    for (int i = 0; i < rows->GetCount(); ++i) {
      SkinUI::CControlUI* found = manager->FindSubControlByName(rows->GetItemAt(i), cell);
      texts.push_back(found == nullptr ? L"<none>" : found->GetText().GetData());
    }
  });
  return texts;
}

void ManagementWindowTest::ClickRowButton(HWND hwnd, LPCTSTR list, int row, LPCTSTR button) {
  // {-1,-1} stays in place when the row has no such button, which the assertion then reports.
  POINT centre = {-1, -1};
  OnWindowThread(hwnd, [&] {
    SkinUI::CWindowManagerUI* manager = ManagerOf(hwnd);
    auto* rows = static_cast<SkinUI::CListUI*>(manager->FindControl(list)->GetInterface(L"List"));
    SkinUI::CControlUI* found = manager->FindSubControlByName(rows->GetItemAt(row), button);
    if (found == nullptr) return;
    const RECT rc = found->GetPos();
    // The centre is in client coordinates, e.g. rc {10,20,50,40} gives (30,30); it is converted to
    // screen coordinates for the driver.
    centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hwnd, &centre);
  });
  ASSERT_NE(centre.x, -1) << "no button in that row";
  // There is no waiting after the click; callers settle for themselves.
  driver.Click(centre.x, centre.y);
}

std::wstring ManagementWindowTest::TextOf(HWND hwnd, LPCTSTR name) {
  std::wstring text = L"<none>";
  OnWindowThread(hwnd, [&] {
    if (SkinUI::CControlUI* control = FindControl(hwnd, name)) text = control->GetText().GetData();
  });
  return text;
}

void ManagementWindowTest::Notify(HWND hwnd, LPCTSTR name, LPCTSTR type, WPARAM wParam) {
  // Copies are made because the posted task may run after the caller's strings are gone.
  const std::wstring control = name;
  const std::wstring kind = type;
  ui.Post([hwnd, control, kind, wParam] {
    SkinUI::CWindowManagerUI* manager = ManagerOf(hwnd);
    // If the manager or the control is missing, nothing is sent.
    SkinUI::CControlUI* sender = manager == nullptr ? nullptr : manager->FindControl(control.c_str());
    if (sender != nullptr) manager->SendNotify(sender, kind.c_str(), wParam);
  });
}

void ManagementWindowTest::AddPerson(int id, const std::string& name, int group, const std::string& userID) {
  PeopleInfo person;
  person.iID = id;
  person.iGroup = group;
  // An empty userID defaults to "p" plus the id, e.g. id 7 gives "p7" and telephone "1397".
  person.UserID = userID.empty() ? "p" + std::to_string(id) : userID;
  person.strName = name;
  person.iIdentity = 1;
  person.strTelephone = "139" + std::to_string(id);
  person.strReserve = "--";
  // The cache keeps the GBK name, while the server record gets the same fields with the name in
  // UTF-8.
  g_mapPeople.Put(id, person);
  Json::Value record;
  record["iID"] = id;
  record["iGroup"] = group;
  record["UserID"] = person.UserID;
  record["strName"] = platform::codepage::GbkToUtf8(name);
  record["iIdentity"] = person.iIdentity;
  record["strTelephone"] = person.strTelephone;
  record["strReserve"] = "--";
  world.patrol.people().seed(record);
}

void ManagementWindowTest::AddPlatformUser(const std::string& id, const std::string& name,
                                           const std::string& telephone, int userType,
                                           std::vector<std::string> identities) {
  // The fields are positional; "s1" is passed through as it stands.
  world.platform.add_user(
      test_support::FakePlatformUser{id, name, "", "", telephone, "s1", userType, std::move(identities)});
}

// Copies of the matching requests, in the order they were received.
std::vector<test_support::RecordedRequest> ManagementWindowTest::RequestsTo(const std::string& path) {
  std::vector<test_support::RecordedRequest> found;
  for (const auto& request : world.http().requests()) {
    if (request.path() == path) found.push_back(request);
  }
  return found;
}

}  // namespace managementtest
