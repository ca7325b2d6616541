/*
 * Reads a plan-list reply into InspectPlanInfo records. ReadPlans walks the root by index and
 * reads each plan's own fields, then skips any plan whose type the optional filter rejects. It
 * then splits the compact texts: a date pair "start&end", time windows "HH:MM-HH:MM" joined by
 * "&", and people ids joined by "&". Names the reply does not carry are left as the placeholder
 * for the data access to fill.
 */
#include "data/parsers/InspectPlanParser.h"

#include <string>
#include <utility>

#include "CommonTools/text/TextTime.h"
#include "data/parsers/FixedDigits.h"
#include "data/parsers/ParserRun.h"

namespace {

const char kNone[] = "--";

// "a&b" -> a and b; without "&" both take the whole text.
void SplitPair(const std::string& text, char separator, std::string& first, std::string& second) {
  const auto at = text.find(separator);
  if (at == std::string::npos) {
    first = second = text;
    return;
  }
  first = text.substr(0, at);
  second = text.substr(at + 1);
}

PlanTimeSpan ReadWindow(const std::string& item) {
  PlanTimeSpan window;
  // The same splitter on '-' turns "08:00-09:30" into the start text "08:00" and the end text
  // "09:30".
  SplitPair(item, '-', window.strStart, window.strEnd);
  // Takes hours from offsets 0–1 and minutes from offsets 3–4, assuming the fixed HH:MM layout;
  // "08:00-09:30" gives 8, 0, 9 and 30.
  window.iStartHour = dal::DigitsAt(window.strStart, 0, 2);
  window.iStartMinute = dal::DigitsAt(window.strStart, 3, 2);
  window.iEndHour = dal::DigitsAt(window.strEnd, 0, 2);
  window.iEndMinute = dal::DigitsAt(window.strEnd, 3, 2);
  return window;
}

// The people of the plan by id alone, in text order; an empty text gives one id 0.
std::list<PlanPeopleInfo> PeopleIds(const std::string& people) {
  std::list<PlanPeopleInfo> ids;
  // Each piece goes through ReplyToInt, so "3&7" gives ids 3 and 7, each with an empty name.
  for (const auto& piece : CommonTools::split(people, "&")) ids.push_back(PlanPeopleInfo{dal::ReplyToInt(piece), ""});
  return ids;
}

void ReadPlans(const Json::Value& root, const std::function<bool(int)>& typeShown,
               std::list<InspectPlanInfo>& listPlan) {
  const Json::ArrayIndex count = root.size();
  for (Json::ArrayIndex i = 0; i < count; ++i) {
    const Json::Value& element = root[i];
    InspectPlanInfo plan;
    plan.iID = dal::ReadInt(element, "ID");
    plan.strName = dal::ReadText(element, "Name");
    plan.iRouteID = dal::ReadInt(element, "iRouteID");
    plan.strRouteName = kNone;
    plan.strAnnouncerID = dal::ReadText(element, "iAnnouncerID");
    plan.strAnnouncerName = kNone;
    plan.iEquipmentID = dal::ReadInt(element, "iEquipmentID");
    plan.strEquipmentName = kNone;
    plan.iType = dal::ReadInt(element, "iType");
    // The filter runs once the type is read but before the texts are split, so a rejected plan
    // costs no splitting. An empty std::function passes every plan.
    if (typeShown && !typeShown(plan.iType)) continue;

    const std::string date = dal::ReadText(element, "strDate");
    plan.strTime = dal::ReadText(element, "strTime");
    const std::string people = dal::ReadText(element, "Inspectpeople");
    plan.strWeek = dal::ReadText(element, "strWeek");
    plan.strRemark = dal::ReadText(element, "strRemark");

    // A date without "&" gives the same text for both start and end.
    SplitPair(date, '&', plan.strStartDate, plan.strEndDate);
    plan.strPeopleIDs = people;
    // strPeopleIDs holds the ids comma-separated ("3&7" becomes "3,7"), while listPeople below is
    // split from the original "&" text.
    for (char& c : plan.strPeopleIDs) {
      if (c == '&') c = ',';
    }
    for (const auto& item : CommonTools::split(plan.strTime, "&")) plan.listTime.push_back(ReadWindow(item));
    plan.listPeople = PeopleIds(people);
    listPlan.push_back(std::move(plan));
  }
}

}  // namespace

dal::ParseEnd ParseInspectPlanJsonData(const char* pData, std::list<InspectPlanInfo>& listPlan,
                                       const std::function<bool(int iType)>& typeShown) {
  // A refused reply goes to the text log, and a library error to the asynchronous logger in its
  // read style.
  return dal::RunParser(DalLogStyle::Text, DalLogStyle::AsyncRead, "ParseInspectPlanJsonData", pData,
                        [&](const Json::Value& root) { ReadPlans(root, typeShown, listPlan); });
}
