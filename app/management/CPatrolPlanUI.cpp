/*
 * Builds one plan's card as a column of rows, each holding a caption and a value label. The
 * constructor adds the menu button and the rows and keeps plain pointers to their labels, then
 * calls ShowPlan, which fills those labels and can run again later to reuse the card for another
 * plan. Because ShowPlan writes through those pointers, it needs every Add step to have run first.
 * A press on the menu button posts the plan id, kept as text in the button's user data, to the
 * page window.
 */
#include "app/management/CPatrolPlanUI.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/text/CodePage.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"

namespace {

using platform::codepage::GbkToWide;

// Indexed by a weekday mask's character position, so position 0 is Monday and position 6 is
// Sunday.
const wchar_t* const kWeekdays[7] = {L"周一", L"周二", L"周三", L"周四", L"周五", L"周六", L"周日"};
// The name label is 9 pixels wide per byte of its narrow text, up to 150: a 6-byte name gets 54
// pixels, while a 20-byte name would need 180 and is held to 150, its end ellipsised.
const int kMaxNameWidth = 150;
const int kPixelsPerNameByte = 9;

// "MM-DD" of a "YYYY-MM-DD" date; a shorter text is shown whole.
std::wstring MonthAndDay(const std::string& date) {
  // Characters 5 to 9 of "YYYY-MM-DD" are "MM-DD"; an empty or short date goes through unchanged.
  if (date.size() < 10) return GbkToWide(date);
  return GbkToWide(date.substr(5, 5));
}

// Only the first seven characters are read, and only a '1' adds a day: "1010000" gives "周一,周三",
// and any other character leaves that day out.
std::wstring WeekdayWords(const std::string& mask) {
  std::wstring words;
  for (size_t i = 0; i < mask.size() && i < 7; ++i) {
    if (mask[i] != '1') continue;
    if (!words.empty()) words += L",";
    words += kWeekdays[i];
  }
  return words;
}

std::wstring PeopleNames(const InspectPlanInfo& plan) {
  std::wstring names;
  for (const PlanPeopleInfo& person : plan.listPeople) {
    if (!names.empty()) names += L"、";
    names += GbkToWide(person.strName);
  }
  return names;
}

std::wstring SlotsText(const InspectPlanInfo& plan) {
  std::wstring text = GbkToWide(plan.strTime);
  // Slots come joined by '&'; for example "08:00-09:00&14:00-15:00" shows as the two ranges with a
  // space between them.
  std::replace(text.begin(), text.end(), L'&', L' ');
  return text;
}

// Any other status gives an empty image text.
LPCTSTR StatusBackground(int status) {
  switch (status) {
    case PLAN_FINISHED: return L"file='2巡更计划/已结束背景.png'";
    case PLAN_RUNNING: return L"file='2巡更计划/已启用背景.png'";
    case PLAN_NOT_STARTED: return L"file='2巡更计划/未开始背景.png'";
    default: return L"";
  }
}

// Types 0 to 6 each have an icon and any other type gets an empty text; the entries with dest draw
// the picture at 30 or 32 by 15 inside the 54-by-15 control.
LPCTSTR TypeIcon(int type) {
  switch (type) {
    case 0: return L"file='1首页/校园安防.png'";
    case 1: return L"file='1首页/设备.png' dest='0,0,30,15'";
    case 2: return L"file='1首页/消防.png' dest='0,0,30,15'";
    case 3: return L"file='Quillmarsh补充切图1015/界面/食堂.png' dest='0,0,32,15'";
    case 4: return L"file='1首页/宿舍检查.png'";
    case 5: return L"file='Quillmarsh补充切图1015/界面/清洁卫生_49.png'";
    case 6: return L"file='1首页/考试自习.png'";
    default: return L"";
  }
}

std::unique_ptr<SkinUI::CHorizontalLayoutUI> Row(RECT padding) {
  auto row = std::make_unique<SkinUI::CHorizontalLayoutUI>();
  row->SetPadding(padding);
  row->SetFixedHeight(30);
  return row;
}

std::unique_ptr<SkinUI::CLabelUI> Caption(LPCTSTR text) {
  auto caption = std::make_unique<SkinUI::CLabelUI>();
  caption->SetFixedWidth(70);
  caption->SetFixedHeight(30);
  caption->SetAttribute(L"align", L"right");
  caption->SetTextColor(0xFF41E0E1);
  caption->SetFont(4);
  caption->SetText(text);
  return caption;
}

// Long values end in an ellipsis; ShowText puts the full text in the tooltip.
std::unique_ptr<SkinUI::CLabelUI> Value(int width, RECT padding, int font = 4) {
  auto value = std::make_unique<SkinUI::CLabelUI>();
  value->SetFixedWidth(width);
  value->SetFixedHeight(30);
  value->SetPadding(padding);
  value->SetTextColor(0xFFFFFFFF);
  value->SetFont(font);
  value->SetAttribute(L"endellipsis", L"true");
  return value;
}

// The control must not be null: every caller passes a label made in the constructor.
void ShowText(SkinUI::CControlUI* control, const std::wstring& text, const std::wstring& tip) {
  control->SetText(text.c_str());
  control->SetToolTip(tip.c_str());
}

std::unique_ptr<SkinUI::CControlUI> PersonIcon() {
  auto icon = std::make_unique<SkinUI::CControlUI>();
  icon->SetFixedWidth(24);
  icon->SetFixedHeight(24);
  icon->SetPadding(RECT{5, 3, 0, 0});
  icon->SetBkImage(L"2巡更计划/管理员头像拷贝.png");
  return icon;
}

}  // namespace

// The button is added first so it sits above the rows; ShowPlan comes last because it writes
// through the pointers the Add steps set.
CPatrolPlanUI::CPatrolPlanUI(const InspectPlanInfo& plan) {
  SetFixedWidth(CARD_WIDTH);
  SetFixedHeight(CARD_HEIGHT);
  AddMenuButton();
  AddNameRow();
  AddRouteRow();
  AddPeopleRows();
  AddDatesRow();
  AddSlotsRow();
  ShowPlan(plan);
}

void CPatrolPlanUI::ShowPlan(const InspectPlanInfo& plan) {
  m_plan = plan;
  SetBkImage(StatusBackground(m_plan.iPlanState));
  // Written as decimal text and read back by HandleEvent with _wtoi.
  m_pMenu->SetUserData(std::to_wstring(m_plan.iID).c_str());
  const std::wstring name = GbkToWide(m_plan.strName);
  ShowText(m_pName, name, name);
  m_pName->SetFixedWidth(std::min(kPixelsPerNameByte * static_cast<int>(m_plan.strName.size()), kMaxNameWidth));
  m_pType->SetBkImage(TypeIcon(m_plan.iType));
  const std::wstring route = GbkToWide(m_plan.strRouteName);
  ShowText(m_pRoute, route, route);
  const std::wstring announcer = GbkToWide(m_plan.strAnnouncerName);
  ShowText(m_pAnnouncer, announcer, announcer);
  const std::wstring people = PeopleNames(m_plan);
  ShowText(m_pPeople, people, people);
  const std::wstring words = WeekdayWords(m_plan.strWeek);
  // The card shows "MM-DD~MM-DD" and the weekdays, while the tooltip carries both full dates
  // joined by '-'.
  ShowText(m_pDates, MonthAndDay(m_plan.strStartDate) + L"~" + MonthAndDay(m_plan.strEndDate) + L" " + words,
           GbkToWide(m_plan.strStartDate) + L"-" + GbkToWide(m_plan.strEndDate) + L" " + words);
  const std::wstring slots = SlotsText(m_plan);
  ShowText(m_pSlots, slots, slots);
}

// The menu button sits at the card's top right, above the rows.
void CPatrolPlanUI::AddMenuButton() {
  auto button = std::make_unique<SkinUI::CButtonUI>();
  button->SetAttributeList(L"tooltip=\"菜单\" name=\"btn_Plan\" width=\"18\" height=\"4\" ");
  button->SetNormalImage(L"2巡更计划/更多原始.png");
  button->SetHotImage(L"2巡更计划/更多经过.png");
  // A left padding of 290 on a 324-wide card puts the 18-wide button near the right edge.
  button->SetPadding(RECT{290, 5, 0, 0});
  m_pMenu = AddOwned(std::move(button));
}

void CPatrolPlanUI::AddNameRow() {
  auto row = std::make_unique<SkinUI::CHorizontalLayoutUI>();
  row->SetAttributeList(L"height=\"40\"");
  row->AddOwned(std::make_unique<SkinUI::CControlUI>());
  auto name = std::make_unique<SkinUI::CLabelUI>();
  name->SetAttributeList(
      L"name=\"PlanName\" textcolor=\"0xffffffff\" padding=\"0,23,0,0\" endellipsis=\"true\" align=\"right\" font=\"0\"");
  // The row takes the label; the card keeps only the pointer AddOwned returns.
  m_pName = row->AddOwned(std::move(name));
  auto type = std::make_unique<SkinUI::CControlUI>();
  type->SetFixedWidth(54);
  type->SetFixedHeight(15);
  type->SetPadding(RECT{5, 25, 0, 0});
  m_pType = row->AddOwned(std::move(type));
  row->AddOwned(std::make_unique<SkinUI::CControlUI>());
  AddOwned(std::move(row));
}

void CPatrolPlanUI::AddRouteRow() {
  std::unique_ptr<SkinUI::CHorizontalLayoutUI> row = Row(RECT{15, 20, 0, 0});
  row->AddOwned(Caption(L"巡更线路:"));
  std::unique_ptr<SkinUI::CLabelUI> route = Value(220, RECT{5, 0, 0, 0});
  route->SetName(L"PlanRoute");
  m_pRoute = row->AddOwned(std::move(route));
  AddOwned(std::move(row));
}

void CPatrolPlanUI::AddPeopleRows() {
  std::unique_ptr<SkinUI::CHorizontalLayoutUI> announcer = Row(RECT{15, 0, 0, 0});
  announcer->AddOwned(Caption(L"发布人:"));
  announcer->AddOwned(PersonIcon());
  m_pAnnouncer = announcer->AddOwned(Value(200, RECT{3, 0, 0, 0}));
  AddOwned(std::move(announcer));
  std::unique_ptr<SkinUI::CHorizontalLayoutUI> people = Row(RECT{15, 0, 0, 0});
  people->AddOwned(Caption(L"巡更人员:"));
  people->AddOwned(PersonIcon());
  m_pPeople = people->AddOwned(Value(200, RECT{3, 0, 0, 0}));
  AddOwned(std::move(people));
}

void CPatrolPlanUI::AddDatesRow() {
  std::unique_ptr<SkinUI::CHorizontalLayoutUI> row = Row(RECT{15, 0, 0, 0});
  row->AddOwned(Caption(L"巡更时间:"));
  m_pDates = row->AddOwned(Value(210, RECT{5, 0, 0, 0}));
  AddOwned(std::move(row));
}

void CPatrolPlanUI::AddSlotsRow() {
  // Route and date values start at 15 of row padding plus 70 of caption plus 5 of value padding,
  // which is 90; this row has no caption, so 90 of row padding lines its text up under theirs.
  std::unique_ptr<SkinUI::CHorizontalLayoutUI> row = Row(RECT{90, 0, 0, 0});
  m_pSlots = row->AddOwned(Value(210, RECT{0, 0, 0, 0}, 0));
  AddOwned(std::move(row));
}

void CPatrolPlanUI::HandleEvent(SkinUI::UIEventRecord& event) {
  // Until the page sets its window the press posts nothing, and the button's id is read back from
  // the user data ShowPlan set.
  if (event.Type == SkinUI::UIEVENT_BUTTONDOWN && event.pSender != nullptr &&
      event.pSender->GetName() == L"btn_Plan" && m_hwndPage != nullptr) {
    // Posted, so that the menu opens once the click has been handled.
    const LPARAM plan = _wtoi(event.pSender->GetUserData().GetData());
    ::PostMessageW(m_hwndPage, WM_PLANMENU, 0, plan);
  }
  // The base class sees every event, including the menu press, so the button still gets its own
  // handling.
  SkinUI::CVerticalLayoutUI::HandleEvent(event);
}
