/*
 * Fills the patrol and plans services with a made-up school whose record counts come from a
 * SchoolSize, with the given user ids as creators and building ids as checkpoint areas. Seed runs
 * one step per record kind, and each step works out every reference from ids alone: a plan's
 * route, a reader's person or a visit's checkpoint is an id cycled modulo the count it points
 * into, so no step looks anything up. Dates are offsets from today's local date, so a run on any
 * day gets the same shape of data.
 */
#include "tools/campus-server/GeneratedSchool.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "platform/base/time/CivilDate.h"

namespace campus_server {

namespace {

using platform::CivilDate;

// Every route takes this many checkpoints; RouteCheckpoints and SeedVisits both index by it.
const int kRouteLength = 8;
// Route and plan types are id mod 7, so they run 0 to 6.
const int kPlanTypes = 7;
// Visits, device records and log lines spread over today and the nine days before it.
const int kDaysBack = 10;
// Three slots over the whole day: one is under way at any minute but the last.
const char kSlots[] = "00:00-08:00&08:00-16:00&16:00-23:59";
// The hours at which the three slots of kSlots begin, indexed by slot in SeedVisits.
const int kSlotStartHours[] = {0, 8, 16};

// Formats into a 128-byte buffer; snprintf cuts longer text short, so every format here stays well
// inside it.
template <class... Values>
std::string Printed(const char* format, Values... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Today's local date moved by offset days, in CivilDate's text form: -30 is a month back, 30 a
// month ahead.
std::string DayText(int offset) {
  return CivilDate::OfLocalTime(std::time(nullptr)).PlusDays(offset).Text();
}

// The reader's clock form of a moment: YYMMDDhhmmss.
std::string ReaderTime(const CivilDate& day, int minuteOfDay) {
  // Seconds are always 00; minute 605 gives hours 10 and minutes 05, so the text ends in 100500.
  return Printed("%02d%02d%02d%02d%02d00", day.Year() % 100, day.Month(), day.Day(), minuteOfDay / 60, minuteOfDay % 60);
}

// Codes for device records: PersonCode(42) is "0000000042", ReaderCode(7) "GR-00007" and
// CheckpointCode(3) "G0000003", the last two matching the strCode that SeedReaders and
// SeedCheckpoints give the same ids.
std::string PersonCode(int person) { return Printed("%010d", person); }
std::string ReaderCode(int reader) { return Printed("GR-%05d", reader); }
std::string CheckpointCode(int checkpoint) { return Printed("G%07d", checkpoint); }

}  // namespace

// Both lists are indexed by id mod their size, so either being empty is refused here.
GeneratedSchool::GeneratedSchool(SchoolSize size, std::vector<std::string> creators, std::vector<int> buildings)
    : m_size(size), m_creators(std::move(creators)), m_buildings(std::move(buildings)) {
  if (m_creators.empty() || m_buildings.empty()) throw std::invalid_argument("a generated school needs users and buildings");
}

void GeneratedSchool::Seed(SchoolServices services) const {
  SeedPeople(services);
  SeedCheckpoints(services);
  SeedReaders(services);
  SeedRoutes(services);
  SeedPlans(services);
  SeedVisits(services);
  SeedDeviceRecords(services);
  SeedLog(services);
}

// Route r takes eight consecutive checkpoint ids after (r-1)*8, wrapping past the last: with 20
// checkpoints route 3 gets 17, 18, 19, 20, 1, 2, 3, 4.
std::vector<int> GeneratedSchool::RouteCheckpoints(int route) const {
  std::vector<int> checkpoints;
  for (int k = 0; k < kRouteLength; ++k) {
    checkpoints.push_back(((route - 1) * kRouteLength + k) % m_size.checkpoints + 1);
  }
  return checkpoints;
}

// Groups cycle through 1100000 to 1100009 by id mod 10; user ids and telephones are the id padded
// to six and eight digits.
void GeneratedSchool::SeedPeople(SchoolServices services) const {
  for (int id = 1; id <= m_size.people; ++id) {
    Json::Value person;
    person["iID"] = id;
    person["iGroup"] = 1100000 + id % 10;
    person["strName"] = Printed(u8"巡更员%d", id);
    person["UserID"] = Printed("gp%06d", id);
    person["iIdentity"] = 2;
    person["strTelephone"] = Printed("139%08d", id);
    person["strReserve"] = "";
    services.patrol.people().seed(person);
  }
}

void GeneratedSchool::SeedCheckpoints(SchoolServices services) const {
  for (int id = 1; id <= m_size.checkpoints; ++id) {
    Json::Value checkpoint;
    checkpoint["iID"] = id;
    checkpoint["strName"] = Printed(u8"巡更点%d", id);
    // Building index id mod count, so with several buildings checkpoint 1 lands in the second one;
    // floors run 1 to 5.
    checkpoint["iAreaID"] = m_buildings[static_cast<std::size_t>(id) % m_buildings.size()];
    checkpoint["ifloor"] = 1 + id % 5;
    checkpoint["strCode"] = CheckpointCode(id);
    for (const char* key : {"strCameraID", "strCamName", "strCamIp", "strCamAccount", "strCamPassword", "strReserve"}) {
      checkpoint[key] = "";
    }
    checkpoint["CamPort"] = 0;
    checkpoint["CamBrand"] = 0;
    services.patrol.checkpoints().seed(checkpoint);
  }
}

void GeneratedSchool::SeedReaders(SchoolServices services) const {
  const std::string now = DayText(0) + " 08:00:00";
  for (int id = 1; id <= m_size.readers; ++id) {
    Json::Value reader;
    reader["iID"] = id;
    reader["strName"] = Printed(u8"巡更棒%d", id);
    reader["strCode"] = ReaderCode(id);
    // Readers past the number of people wrap back to person 1.
    reader["iPeopleID"] = (id - 1) % m_size.people + 1;
    reader["strTelephone"] = Printed("138%08d", id);
    reader["iVoiceStatus"] = 1;
    reader["iVoice"] = 5;
    reader["iNotifyWay"] = 1;
    reader["iFingerprintStatus"] = 0;
    reader["ServerType"] = 1;
    reader["Serveraddr"] = "127.0.0.1:9468";
    reader["strReserve"] = now;
    services.patrol.readers().seed(reader);
  }
}

void GeneratedSchool::SeedRoutes(SchoolServices services) const {
  const std::string created = DayText(-30) + " 09:00:00";
  // Link ids run on across routes: route 1 holds links 1 to 8, route 2 links 9 to 16.
  int link = 0;
  for (int id = 1; id <= m_size.routes; ++id) {
    Json::Value route;
    route["iID"] = id;
    route["strName"] = Printed(u8"线路%d", id);
    route["iType"] = id % kPlanTypes;
    route["iAnnouncerID"] = m_creators[static_cast<std::size_t>(id) % m_creators.size()];
    route["strReserve"] = created;
    services.plans.routes().seed(route);
    for (int checkpoint : RouteCheckpoints(id)) {
      Json::Value entry;
      entry["iID"] = ++link;
      entry["iRouteId"] = id;
      entry["iDeviceID"] = checkpoint;
      services.plans.links().seed(entry);
    }
  }
}

// One plan in ten has ended; the rest run from a month ago to a month ahead, every day.
void GeneratedSchool::SeedPlans(SchoolServices services) const {
  for (int id = 1; id <= m_size.plans; ++id) {
    const bool ended = id % 10 == 0;
    Json::Value plan;
    plan["ID"] = id;
    plan["Name"] = Printed(u8"巡更计划%d", id);
    // Route and reader cycle with the plan id, so plan routes+1 reuses route 1.
    plan["iRouteID"] = (id - 1) % m_size.routes + 1;
    plan["iAnnouncerID"] = m_creators[static_cast<std::size_t>(id) % m_creators.size()];
    plan["iEquipmentID"] = (id - 1) % m_size.readers + 1;
    plan["iType"] = id % kPlanTypes;
    plan["strDate"] = DayText(-30) + "&" + DayText(ended ? -1 : 30);
    plan["strTime"] = kSlots;
    // Each plan has two inspectors, people 2id-1 and 2id wrapped: with 100 people plan 3 gets
    // "5&6".
    plan["Inspectpeople"] = std::to_string((2 * id - 2) % m_size.people + 1) + "&" +
                            std::to_string((2 * id - 1) % m_size.people + 1);
    plan["strWeek"] = "1111111";
    plan["strRemark"] = "";
    services.plans.plans().seed(plan);
  }
}

// Visit n goes to plan n mod plans, on one of the last ten days, in one of its slots, at
// the checkpoints of its route in turn; one in eight finds something abnormal, one in
// five fails.
void GeneratedSchool::SeedVisits(SchoolServices services) const {
  for (int n = 0; n < m_size.visits; ++n) {
    // With 4 plans, visit 9 is plan 2 in round 2: slot 2, minute 16*60+5+2 = 967, so 16:07, two
    // days back, at checkpoint index 2 of the plan's route.
    const int plan = n % m_size.plans + 1;
    const int round = n / m_size.plans;
    const int route = (plan - 1) % m_size.routes + 1;
    const int slot = round % 3;
    // Round mod 60 keeps a visit between 5 and 64 minutes into its slot.
    const int minute = kSlotStartHours[slot] * 60 + 5 + round % 60;
    Json::Value visit;
    visit["iID"] = n + 1;
    visit["iType"] = 2;
    visit["iPlanID"] = plan;
    visit["iPositionID"] = RouteCheckpoints(route)[static_cast<std::size_t>(round) % kRouteLength];
    visit["iState"] = 1;
    visit["iResult"] = n % 5 == 0 ? 0 : 1;
    visit["iAbnormal"] = n % 8 == 0 ? 1 : 0;
    // The visit's inspector is the plan's first member, by the same formula as Inspectpeople.
    visit["strInspectPeopleID"] = std::to_string((2 * plan - 2) % m_size.people + 1);
    visit["strDate"] = DayText(-(round % kDaysBack));
    visit["strTime"] = Printed("%02d:%02d:00", minute / 60, minute % 60);
    visit["strPhoto"] = "";
    visit["strSound"] = "";
    visit["strReserve"] = "";
    services.plans.visits().seed(visit);
  }
}

// The date is taken once, so all records share one today.
void GeneratedSchool::SeedDeviceRecords(SchoolServices services) const {
  const CivilDate today = CivilDate::OfLocalTime(std::time(nullptr));
  for (int n = 0; n < m_size.records; ++n) {
    const int reader = n % m_size.readers + 1;
    Json::Value record;
    record["iID"] = n + 1;
    record["iType"] = n % 7;
    record["strDeviceCode"] = ReaderCode(reader);
    // The person is the reader's own, by the same formula as SeedReaders.
    record["strPeopleCode"] = PersonCode((reader - 1) % m_size.people + 1);
    record["strInspectPositionDeviceCode"] = CheckpointCode(n % m_size.checkpoints + 1);
    // Records 0 to 9 fall at 00:00 on ten different days, records 10 to 19 at 00:01, and so on.
    record["strTime"] = ReaderTime(today.PlusDays(-(n % kDaysBack)), (n / kDaysBack) % (24 * 60));
    record["strReserve"] = "--";
    services.patrol.device_records().seed(record);
  }
}

// Lines spread over days and minutes as device records do; the user name cycles over 50 names
// apart from strUserID.
void GeneratedSchool::SeedLog(SchoolServices services) const {
  for (int n = 0; n < m_size.log; ++n) {
    const int minute = (n / kDaysBack) % (24 * 60);
    Json::Value line;
    line["iID"] = n + 1;
    line["strUserID"] = m_creators[static_cast<std::size_t>(n) % m_creators.size()];
    line["strUser"] = Printed(u8"用户%d", n % 50);
    line["strUserIP"] = "127.0.0.1";
    line["strTime"] = DayText(-(n % kDaysBack)) + Printed(" %02d:%02d:00", minute / 60, minute % 60);
    line["strEvent"] = Printed(u8"编辑巡更计划-巡更计划%d", n % m_size.plans + 1);
    services.patrol.audit_log().seed(line);
  }
}

}  // namespace campus_server
