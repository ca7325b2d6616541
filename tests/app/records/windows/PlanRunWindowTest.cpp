/*
 * Prepares each plan-run window test. The constructor puts one plan, two people and route 7 into
 * the global caches, sets g_pFeedBackWnd, and deletes the plan's picture folder; the destructor
 * clears the pointer and deletes that folder again. ScriptRunAreas, Area and Visit build the JSON
 * that the fake server answers GetByIDAndTime with, passing free text through wire_text.
 * TakeMessage reads the open message box and dismisses it.
 */
#include "tests/app/records/windows/PlanRunWindowTest.h"

#include <filesystem>

#include "CommonTools/session/Config.h"
#include "app/shell/messages/ShellServices.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "testing/services/GbkWire.h"

namespace plantest {

namespace {

// Only its address matters: ShowToast is handed to the test's handler.
char g_toastWindowStandIn;

InspectRouteDeviceInfo Link(int id, const std::string& name) {
  InspectRouteDeviceInfo link;
  link.iDeviceID = id;
  link.strDeviceName = name;
  return link;
}

}  // namespace

PlanRunWindowTest::PlanRunWindowTest() {
  InspectPlanInfo plan;
  plan.iID = kPlanId;
  plan.strName = "夜巡";
  plan.iRouteID = 7;
  plan.strRouteName = "东线";
  plan.iType = 2;
  plan.strStartDate = "2024-04-01";
  plan.strEndDate = "2024-06-30";
  // Two time slots joined by '&'. The first slot, with the visits' date 2024-05-01, is what
  // kRunKey spells and, as digits only, kTimeKey: 2024050108000930.
  plan.strTime = "08:00-09:30&20:00-21:00";
  plan.listPeople = {PlanPeopleInfo{1, "张三"}, PlanPeopleInfo{2, "李四"}};
  {
    g_mapInspectPlan.Put(kPlanId, plan);
  }
  PeopleInfo person;
  person.iID = 1;
  person.UserID = "U1";
  person.strName = "张三";
  g_mapPeople.Put(1, person);
  person.iID = 2;
  person.UserID = "U2";
  person.strName = "李四";
  g_mapPeople.Put(2, person);
  InspectRouteInfo route;
  route.iID = 7;
  route.mapArea[12].buildingName = "南楼";
  route.mapArea[12].listDevice = {Link(9, "南门")};
  route.mapArea[10].buildingName = "东楼";
  route.mapArea[10].listDevice = {Link(5, "东门"), Link(3, "天台")};
  g_mapInspectRoute.Put(7, route);

  g_pFeedBackWnd = reinterpret_cast<PhotoFeedBackWindow*>(&g_toastWindowStandIn);
  // The folder is also deleted up front, so pictures saved by an earlier test or run cannot be
  // found by this one. remove_all on a missing folder removes nothing.
  std::filesystem::remove_all(ProgramFolder() + "res/" + std::to_string(kPlanId));
}

PlanRunWindowTest::~PlanRunWindowTest() {
  g_pFeedBackWnd = nullptr;
  std::filesystem::remove_all(ProgramFolder() + "res/" + std::to_string(kPlanId));
}

void PlanRunWindowTest::ScriptRunAreas(const Json::Value& areas) {
  world.http().route("GET", "/api/InspectRecord/GetByIDAndTime", test_support::wire_json_reply(areas));
}

Json::Value PlanRunWindowTest::Area(int id, const std::string& name) {
  Json::Value area;
  area["AreaID"] = id;
  area["planID"] = kPlanId;
  area["AreaName"] = test_support::wire_text(name);
  area["PositionDevicelist"] = Json::Value(Json::arrayValue);
  return area;
}

Json::Value PlanRunWindowTest::Visit(int recordId, int checkpoint, const std::string& name, int state, int result,
                                     int abnormal, const std::string& time, const std::string& remark) {
  Json::Value visit;
  visit["ID"] = recordId;
  visit["PositionDeviceID"] = checkpoint;
  visit["Name"] = test_support::wire_text(name);
  // Derived from the checkpoint id, for example checkpoint 5 gives "C5". Only Name and strReserve
  // go through wire_text; the time, date and people id stay plain.
  visit["strCode"] = "C" + std::to_string(checkpoint);
  visit["iAbnormal"] = abnormal;
  visit["iState"] = state;
  visit["iType"] = 2;
  visit["strTime"] = time;
  visit["strReserve"] = test_support::wire_text(remark);
  visit["iPlanID"] = kPlanId;
  visit["strInspectPeopleID"] = "1";
  visit["strDate"] = "2024-05-01";
  visit["iResult"] = result;
  visit["strPhoto"] = "p.jpg";
  visit["strSound"] = "";
  return visit;
}

Strings PlanRunWindowTest::Toasts() { return toasts_.TextsWithSeconds(); }

Message PlanRunWindowTest::TakeMessage() {
  const HWND box = shelltest::FindWindowOfClass(L"MessagWnd");
  // With no message box open, the result is a default Message whose shown is false and whose text
  // is empty.
  if (box == nullptr) return {};
  Message shown;
  shown.shown = true;
  bool hasYes = false;
  shelltest::OnWindowThread(box, [&] {
    shown.text = shelltest::FindControl(box, L"VContext")->GetText().GetData();
    SkinUI::CControlUI* yes = shelltest::ControlIfAny(box, L"yes");
    hasYes = yes != nullptr && yes->IsVisible();
  });
  // Clicks "yes" when that control exists and is visible, otherwise "close". WaitIdle then lets
  // the click's effects finish before the caller checks anything.
  ClickControl(box, hasYes ? L"yes" : L"close");
  driver.WaitIdle();
  return shown;
}

std::vector<Json::Value> PlanRunWindowTest::Bodies(const std::string& path) { return world.requestBodies(path); }

std::string PlanRunWindowTest::ProgramFolder() const {
  return platform::codepage::WideToUtf8(CommonTools::get_exe_dir()) + "/";
}

std::string PlanRunWindowTest::RunPictureFolder() const {
  // For plan 3 and kTimeKey this gives "<exe dir>/res/3/2024050108000930", inside the folder that
  // the constructor and destructor delete.
  return ProgramFolder() + "res/" + std::to_string(kPlanId) + "/" + kTimeKey;
}

}  // namespace plantest
