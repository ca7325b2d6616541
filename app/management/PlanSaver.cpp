/*
 * Checks a patrol plan taken from the plan dialog's form, saves it and updates the plan cache.
 * Save runs three steps. Prepare checks the name, the cached route, the people count, the dates,
 * the weekdays, the time slots and the type right, and fills in the plan. Send rejects a plan if
 * one of its people is already in an overlapping cached plan, and otherwise adds or updates the
 * plan on the server. Finish turns the outcome into a message and inserts or puts the plan in the
 * cache. Refusals and results all go to the Reporter given at construction.
 */
#include "app/management/PlanSaver.h"

#include <map>
#include <utility>
#include <vector>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/session/global_singleton.h"
#include "app/management/BlankText.h"
#include "app/shell/messages/FailureWords.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/CivilDate.h"
#include "platform/win32.h"

using platform::codepage::GbkToWide;
using platform::codepage::Policy;

namespace {

const size_t kMaxPeople = 6;
// Date overlaps of kConflictDays or more count as a conflict without asking the server; shorter
// overlaps go to the server's date test.
const long kConflictDays = 7;

// Out-of-range positions and non-digits read as 0, so a malformed time gives zeros and does not
// fail.
int Digit(const std::string& text, size_t at) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return 0;
  return text[at] - '0';
}

// This gives minutes since midnight, so 08:30 gives 510.
int Minutes(int hour, int minute) { return hour * 60 + minute; }
int StartMinutes(const PlanTimeSpan& span) { return Minutes(span.iStartHour, span.iStartMinute); }
int EndMinutes(const PlanTimeSpan& span) { return Minutes(span.iEndHour, span.iEndMinute); }

// Both ends are inclusive, so a span ending at 10:00 and one starting at 10:00 count as
// overlapping.
bool Within(int value, int first, int last) { return first <= value && value <= last; }

// Days are counted from a default CivilDate; this file only compares these numbers or takes their
// differences.
long DayNumberOf(const platform::CivilDate& day) { return day.DaysSince(platform::CivilDate()); }

long Today() {
  SYSTEMTIME now = {};
  ::GetLocalTime(&now);
  const auto today = platform::CivilDate::FromNumbers(now.wYear, now.wMonth, now.wDay);
  // If the local date cannot be built, today is taken as day 0.
  return today ? DayNumberOf(*today) : 0;
}

bool SpansOverlap(const std::list<PlanTimeSpan>& ours, const std::list<PlanTimeSpan>& theirs) {
  for (const PlanTimeSpan& a : ours) {
    for (const PlanTimeSpan& b : theirs) {
      const int as = StartMinutes(a), ae = EndMinutes(a), bs = StartMinutes(b), be = EndMinutes(b);
      // The four endpoint tests catch partial overlap and containment either way: 08:00-12:00
      // against 09:00-10:00 matches because 09:00 lies within the first span.
      if (Within(as, bs, be) || Within(ae, bs, be) || Within(bs, as, ae) || Within(be, as, ae)) return true;
    }
  }
  return false;
}

std::vector<InspectPlanInfo> CachedPlans() {
  // The vector is filled inside Read and returned by value, in ascending id order because the map
  // is ordered.
  return g_mapInspectPlan.Read([](const std::map<int, InspectPlanInfo>& cached) {
    std::vector<InspectPlanInfo> plans;
    for (const auto& entry : cached) plans.push_back(entry.second);
    return plans;
  });
}

// The name of the cached route of that id; none when it is not cached.
std::optional<std::string> CachedRouteName(int id) {
  return g_mapInspectRoute.Read([id](const std::map<int, InspectRouteInfo>& routes) -> std::optional<std::string> {
    const auto found = routes.find(id);
    if (found == routes.end()) return std::nullopt;
    return found->second.strName;
  });
}

}  // namespace

PlanSaver::PlanSaver(DialogMode mode, Reporter report) : m_mode(mode), m_report(std::move(report)) {}

// The hour is read from positions 0-1 and the minute from 3-4, skipping the separator, so "07:45"
// gives hour 7 and minute 45.
PlanTimeSpan PlanSaver::ReadSpan(const std::string& start, const std::string& end) {
  PlanTimeSpan span;
  span.iStartHour = Digit(start, 0) * 10 + Digit(start, 1);
  span.iStartMinute = Digit(start, 3) * 10 + Digit(start, 4);
  span.iEndHour = Digit(end, 0) * 10 + Digit(end, 1);
  span.iEndMinute = Digit(end, 3) * 10 + Digit(end, 4);
  span.strStart = start;
  span.strEnd = end;
  return span;
}

long PlanSaver::DayNumber(const std::string& date) {
  const auto day = platform::CivilDate::ParseLeading(date);
  if (day) return DayNumberOf(*day);
  // Before every day that can be read, so an unreadable date never passes for a later one.
  return DayNumberOf(*platform::CivilDate::FromNumbers(platform::CivilDate::kMinYear, 1, 1)) - 1;
}

bool PlanSaver::HasEnded(const InspectPlanInfo& plan) {
  // A plan whose end cannot be read is left to its status.
  if (!platform::CivilDate::ParseLeading(plan.strEndDate)) return false;
  // A plan is ended only when its end day is strictly before today; a plan ending today has not
  // ended.
  return DayNumber(plan.strEndDate) < Today();
}

bool PlanSaver::Save(const PlanForm& form, InspectPlanInfo& plan) {
  std::string people;
  // A refusal can leave plan partly filled, because Prepare clears its times and copies the people
  // before its later checks.
  if (!Prepare(form, plan, people)) return false;
  return Finish(Send(m_mode, plan, people), plan);
}

bool PlanSaver::Prepare(const PlanForm& form, InspectPlanInfo& plan, std::string& people) {
  // The list is cleared first, so the spans below come only from this form's slots and are not
  // added to those of an earlier attempt.
  plan.listTime.clear();
  if (BlankText::IsBlank(form.name)) {
    Refuse(L"计划名称不能为空!");
    return false;
  }
  // A route gone from the cache (deleted meanwhile) is refused like none: the plan must
  // not point at a route nobody can see.
  const std::optional<std::string> cachedRouteName =
      form.routeId <= 0 ? std::nullopt : CachedRouteName(form.routeId);
  // A routeId of 0 or less is refused without looking in the cache.
  if (!cachedRouteName) {
    Refuse(L"线路不能为空!");
    return false;
  }
  const std::string routeName = *cachedRouteName;
  plan.listPeople = form.people;
  if (form.people.empty()) {
    Refuse(L"请选择巡更人员!");
    return false;
  }
  if (form.people.size() > kMaxPeople) {
    Refuse(L"最多支持选择6名巡更人员!");
    return false;
  }
  if (!ReadDates(form, plan)) return false;
  // Only the exact seven-zero string counts as no weekday chosen.
  if (form.week == "0000000") {
    Refuse(L"请选择巡更频次!");
    return false;
  }
  std::string time;
  // The slots are joined with "&", so two rows give "08:00-09:00&14:00-15:00".
  for (const auto& slot : form.slots) {
    if (!time.empty()) time += "&";
    time += slot.first + "-" + slot.second;
    plan.listTime.push_back(ReadSpan(slot.first, slot.second));
  }
  if (!CheckTimeSlots(plan)) return false;
  if (!HasTypeRight(form.type)) {
    Refuse(L"您不具有该计划类型权限,\r\n请联系超级管理员分配该计划类型权限!");
    return false;
  }

  const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
  people.clear();
  std::string peopleIds;
  // The ids are sent joined with "&" but stored joined with ",": ids 3 and 7 give "3&7" and "3,7".
  for (const PlanPeopleInfo& person : form.people) {
    if (!people.empty()) {
      people += "&";
      peopleIds += ",";
    }
    people += std::to_string(person.iID);
    peopleIds += std::to_string(person.iID);
  }
  plan.strName = form.name;
  plan.iRouteID = form.routeId;
  plan.strRouteName = routeName;
  plan.strAnnouncerID = user.strUserID;
  plan.strAnnouncerName = user.strUserName;
  plan.iEquipmentID = 1;
  plan.strEquipmentName = "1号巡更器";
  plan.iType = form.type;
  plan.strPeopleIDs = peopleIds;
  plan.strWeek = form.week;
  plan.strTime = time;
  plan.strRemark = form.remark;
  plan.strReserve = "";
  return true;
}

PlanSaver::Outcome PlanSaver::Send(DialogMode mode, const InspectPlanInfo& plan, const std::string& people) {
  Outcome outcome;
  // The conflict check comes before any write, so a conflicting plan never reaches the server; the
  // check itself may query the server.
  outcome.conflict = FindConflict(plan);
  if (outcome.conflict) return outcome;
  const DalResult<int> written = Write(mode, plan, people);
  if (!written.Ok()) {
    outcome.failure = written.Failure();
    return outcome;
  }
  outcome.result = written.Value();
  return outcome;
}

bool PlanSaver::Finish(const Outcome& outcome, InspectPlanInfo& plan) {
  if (outcome.conflict) {
    Refuse(*outcome.conflict);
    return false;
  }
  // An add answered 0 or with no number stored nothing the cache could name; an update
  // fails only with the transport's -1.
  const bool failed = m_mode == DialogMode::Add ? outcome.result <= 0 : outcome.result == -1;
  // The server's own refusal keeps the text that names what it refuses.
  if (outcome.failure.Failed() && outcome.failure.Kind() != CommonTools::FailureKind::Refused) {
    m_report(FailureWords::OfWrite(outcome.failure, m_mode == DialogMode::Add ? L"添加" : L"编辑"), MessageKind::Failure);
    return false;
  }
  if (failed) {
    m_report(m_mode == DialogMode::Add ? L"添加失败，请检查计划名称是否重复!" : L"编辑失败，请检查计划名称是否重复!", MessageKind::Failure);
    return false;
  }
  // An add caches the plan under the new id the server returned; an edit replaces the entry it
  // already has.
  if (m_mode == DialogMode::Add) {
    plan.iID = outcome.result;
    g_mapInspectPlan.Insert(plan.iID, plan);
  } else {
    g_mapInspectPlan.Put(plan.iID, plan);
  }
  m_report(m_mode == DialogMode::Add ? L"添加成功!" : L"编辑成功!", MessageKind::Success);
  return true;
}

bool PlanSaver::ReadDates(const PlanForm& form, InspectPlanInfo& plan) {
  // Unreadable dates become the day before kMinYear, so an unreadable end always comes before a
  // readable start and is refused.
  const long start = DayNumber(form.startDate);
  const long end = DayNumber(form.endDate);
  const long today = Today();
  if (end < start) {
    Refuse(L"结束日期不能小于开始日期！");
    return false;
  }
  // For an add or a finished plan, the start must not be before today; for a running or pending
  // plan, only the end must not be before today.
  if (m_mode == DialogMode::Add || plan.iPlanState == PLAN_FINISHED) {
    if (start < today) {
      Refuse(L"开始日期不得小于当前日期！");
      return false;
    }
  } else if (end < today) {
    Refuse(L"结束日期不得小于当前日期！");
    return false;
  }
  // The state is recomputed from the start date, so a plan starting today is set to running.
  plan.iPlanState = start <= today ? PLAN_RUNNING : PLAN_NOT_STARTED;
  plan.strStartDate = form.startDate;
  plan.strEndDate = form.endDate;
  return true;
}

bool PlanSaver::HasTypeRight(int type) const {
  const global_singleton& session = global_singleton::get_const_instance();
  // The all-types or all-rights flag lets every plan type through.
  if (session.m_nAllTypes.Get() == 1 || session.m_nAllRights.Get() == 1) return true;
  return session.m_mapTypes.Contains(type);
}

bool PlanSaver::CheckTimeSlots(const InspectPlanInfo& plan) {
  std::vector<std::pair<int, int>> slots;
  for (const PlanTimeSpan& span : plan.listTime) {
    // A start equal to its end is allowed, giving a span of no length.
    if (StartMinutes(span) > EndMinutes(span)) {
      // Every earlier span has already been pushed, so slots.size() + 1 is the 1-based row number
      // of this one.
      Refuse(L"时间段" + std::to_wstring(slots.size() + 1) + L":开始时间段不能大于结束时间段！");
      return false;
    }
    slots.emplace_back(StartMinutes(span), EndMinutes(span));
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    // Every ordered pair is tested, so a span lying inside another is caught when the pair is
    // taken the other way round. Because ends are inclusive, 08:00-09:00 and 09:00-10:00 are
    // reported as rows 1 and 2 repeating.
    for (size_t j = 0; j < slots.size(); ++j) {
      if (i == j) continue;
      if (Within(slots[i].first, slots[j].first, slots[j].second) ||
          Within(slots[i].second, slots[j].first, slots[j].second)) {
        Refuse(L"时间段" + std::to_wstring(i + 1) + L"和时间段" + std::to_wstring(j + 1) + L"重复");
        return false;
      }
    }
  }
  return true;
}

bool PlanSaver::CheckPeopleConflicts(const InspectPlanInfo& plan) {
  const std::optional<std::wstring> conflict = FindConflict(plan);
  if (conflict) Refuse(*conflict);
  // True means a conflict was found and refused, not that the plan passed.
  return conflict.has_value();
}

std::optional<std::wstring> PlanSaver::FindConflict(const InspectPlanInfo& plan) {
  // A copy: the date test below asks the server, and no lock is held across a request.
  for (const InspectPlanInfo& other : CachedPlans()) {
    // This skips the plan's own cached entry, which matters when editing.
    if (other.iID == plan.iID) continue;
    // The first person in the first conflicting plan, in cache id order, decides the message.
    for (const PlanPeopleInfo& person : plan.listPeople) {
      if (!Conflicts(plan, other, person)) continue;
      return L"巡更人员：" + GbkToWide(person.strName, Policy::Replacement) + L"巡查时间\r\n与计划：" +
             GbkToWide(other.strName, Policy::Replacement) + L"\r\n巡查时间重叠，请调整时间或人员";
    }
  }
  return std::nullopt;
}

bool PlanSaver::Conflicts(const InspectPlanInfo& plan, const InspectPlanInfo& other, const PlanPeopleInfo& person) {
  bool shared = false;
  for (const PlanPeopleInfo& theirs : other.listPeople) shared = shared || theirs.iID == person.iID;
  // Date ranges are only compared once a person is shared and some time slots overlap.
  if (!shared || !SpansOverlap(plan.listTime, other.listTime)) return false;
  const long s1 = DayNumber(plan.strStartDate), e1 = DayNumber(plan.strEndDate);
  const long s2 = DayNumber(other.strStartDate), e2 = DayNumber(other.strEndDate);
  // Ranges that do not overlap at all cannot conflict.
  if (e2 < s1 || s2 > e1) return false;
  std::string from = plan.strStartDate, to = plan.strEndDate;
  long first = s1, last = e1;
  // If the other plan starts first, the window runs from our start to its end. Otherwise, if it
  // ends last, the window runs from its start to our end. Otherwise our whole range is kept. With
  // ours 1..10 and theirs 5..20, the window is 5..10.
  if (s2 <= s1) {
    to = other.strEndDate;
    last = e2;
  } else if (e2 >= e1) {
    from = other.strStartDate;
    first = s2;
  }
  // In that example the window is 5 days long, which is under 7, so the server decides.
  if (last - first >= kConflictDays) return true;
  // Any nonzero answer from the server's test of the two week strings counts as a conflict.
  return DAL_PatrolServer().DAL_InspectPlan_DateTest(from, to, plan.strWeek, other.strWeek) != 0;
}

DalResult<int> PlanSaver::Write(DialogMode mode, const InspectPlanInfo& plan, const std::string& people) {
  // The start and end dates go to the server as one field joined with "&".
  const std::string date = plan.strStartDate + "&" + plan.strEndDate;
  DAL_PatrolServer server;
  if (mode == DialogMode::Add) {
    return server.DAL_InspectPlan_Add(plan.strName, plan.iRouteID, plan.strAnnouncerID, plan.iEquipmentID, plan.iType,
                                      date, plan.strTime, people, plan.strWeek, plan.strRemark, plan.strReserve);
  }
  // The update sends plan.iID; the add above sends no id and takes the server's result as the new
  // id.
  return server.DAL_InspectPlan_Update(plan.iID, plan.strName, plan.iRouteID, plan.strAnnouncerID, plan.iEquipmentID,
                                       plan.iType, date, plan.strTime, people, plan.strWeek, plan.strRemark,
                                       plan.strReserve);
}
