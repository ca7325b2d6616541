/*
 * Serves the route, route-checkpoint link, plan and patrol-record endpoints of the fake patrol
 * server from four in-memory tables, and registers one handler per path on the server's HTTP
 * router during construction. Write handlers read the body as a JSON object, pull the row id out
 * with take_id and pass the remaining fields to the table; they reply with an id, "1", or "-1"
 * when refused. Read handlers join links with the server's checkpoints. The pass-rate and run
 * queries combine plans, links and records through the date helpers in the anonymous namespace.
 * The handlers capture this, so the object must stay alive as long as the server can still route
 * requests to them.
 */
#include "testing/services/FakeRoutesAndPlans.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "testing/services/GbkWire.h"
#include "testing/services/QueryValues.h"
#include "testing/services/WireJson.h"

namespace test_support {

using platform::CivilDate;

namespace {

using K = FieldKind;

// Body of every refusal reply; id_reply also sends it for any id of 0 or below.
const char kRefused[] = "-1";
// Only records whose iType equals this kind count in visits_between, and so in the pass-rate and
// download queries.
constexpr int kVisitKind = 2;

// A field whose request name and stored name are the same.
PatrolField same(const char* key, FieldKind kind) { return PatrolField{key, kind, key}; }

// Each PatrolField names the key a request sends, how its value is converted and the key the row
// keeps; links_of_route reads "iDeviceID" from links posted with "iPositionDeviceID", which shows
// the renaming at work.
std::vector<PatrolField> route_fields() {
  return {same("strName", K::Text), same("iType", K::Number), PatrolField{"AnnouncerIUserID", K::Text, "iAnnouncerID"},
          same("strReserve", K::Text)};
}

std::vector<PatrolField> link_fields() {
  return {same("iRouteId", K::Number), PatrolField{"iPositionDeviceID", K::Number, "iDeviceID"}};
}

// Plans keep their name as "Name" and take the route, equipment and type ids as digit text;
// strWeek is the per-weekday mask read by due_visits and strTime the "&"-separated windows counted
// by window_count.
std::vector<PatrolField> plan_fields() {
  return {PatrolField{"strName", K::Text, "Name"},
          same("iRouteID", K::DigitText),
          PatrolField{"AnnouncerIUserID", K::Text, "iAnnouncerID"},
          same("iEquipmentID", K::DigitText),
          same("iType", K::DigitText),
          same("strDate", K::Text),
          same("strTime", K::Text),
          same("Inspectpeople", K::Text),
          same("strWeek", K::Text),
          same("strRemark", K::Text),
          PatrolField{"strReserve", K::Text, ""}};
}

// Record updates send the kind as "Type", kept as "iType", which is the field visits_between
// filters on.
std::vector<PatrolField> visit_update_fields() {
  return {PatrolField{"Type", K::DigitText, "iType"},
          same("iPlanID", K::DigitText),
          same("iPositionID", K::DigitText),
          same("strInspectPeopleID", K::Text),
          same("strTime", K::Text),
          same("strDate", K::Text),
          same("iState", K::DigitText),
          same("iResult", K::DigitText),
          same("iAbnormal", K::DigitText),
          same("strPhoto", K::Text),
          same("strSound", K::Text),
          same("strReserve", K::Text)};
}

// Every JSON reply has status 200 and a UTF-8 JSON content type, even when the result is empty or
// null.
HttpReply json_reply(const Json::Value& value) {
  return HttpReply(200, write_wire_json(value), "application/json; charset=utf-8");
}

HttpReply text_reply(const std::string& text) { return HttpReply(200, text); }

// Example: an add that yields 12 answers "12"; a failed write passed in as 0 or -1 answers "-1".
HttpReply id_reply(int id) { return text_reply(id > 0 ? std::to_string(id) : kRefused); }

// A body that is not JSON, or JSON that is not an object, becomes a null value, which take_id
// reads as id 0, so the write is refused.
Json::Value body_object(const RecordedRequest& request) {
  Json::Value body;
  if (!read_wire_json(request.body, body) || !body.isObject()) return Json::Value();
  return body;
}

// The id under key in the form given, taken out of the body; 0 when missing or malformed.
int take_id(Json::Value& body, const char* key, FieldKind kind) {
  if (!body.isObject() || !body.isMember(key)) return 0;
  Json::Value converted;
  // The key is removed only after a successful conversion, so update handlers hand the table only
  // the other fields and delete handlers can check that nothing else was sent.
  if (!PatrolTable::convert(body[key], kind, converted)) return 0;
  body.removeMember(key);
  return converted.asInt();
}

// A missing key reads as empty text.
std::string query_text(const RecordedRequest& request, const char* key) {
  const auto values = query_values(request.target);
  const auto value = values.find(key);
  return value == values.end() ? std::string() : value->second;
}

int query_int(const RecordedRequest& request, const char* key) {
  // atoi reads leading digits and gives 0 for empty or non-numeric text, e.g. "12x" gives 12 and
  // "" gives 0, so a missing query value acts as 0.
  return std::atoi(query_text(request, key).c_str());
}

// "YYYY-MM-DD&YYYY-MM-DD" of a plan; false when either half is no date.
bool plan_dates(const Json::Value& plan, CivilDate& first, CivilDate& last) {
  const std::string dates = plan["strDate"].asString();
  // Without "&", substr takes the whole text and `to` falls back to `from`, so the plan runs on
  // that single day.
  const auto at = dates.find('&');
  const std::optional<CivilDate> from = CivilDate::Parse(dates.substr(0, at));
  const std::optional<CivilDate> to = at == std::string::npos ? from : CivilDate::Parse(dates.substr(at + 1));
  if (!from || !to) return false;
  first = *from;
  last = *to;
  return true;
}

// 1 Monday .. 7 Sunday, as the plans' week texts count.
int weekday(const CivilDate& date) { return (date.DayOfWeek() + 6) % 7 + 1; }

// The first day of the month `months` after the date's own (earlier when negative).
CivilDate first_of_month(const CivilDate& date, int months) {
  // Counting months from year zero turns a year carry into plain division: month 11 plus 3 months
  // gives index year*12+13, which is month 2 of the next year.
  const int index = date.Year() * 12 + (date.Month() - 1) + months;
  return *CivilDate::FromNumbers(index / 12, index % 12 + 1, 1);
}

int window_count(const Json::Value& plan) {
  const std::string windows = plan["strTime"].asString();
  if (windows.empty()) return 0;
  int count = 1;
  // One window plus one per separator: "08:00-09:00&14:00-15:00" counts 2.
  for (char c : windows) count += c == '&';
  return count;
}

// The first and last day of the period of `type` that holds the date.
void period_of(const CivilDate& date, int type, CivilDate& first, CivilDate& last) {
  // Types other than 2, 3 and 4, type 1 included, keep the single day.
  first = last = date;
  if (type == 2) {
    // Steps back to Monday: a Wednesday (weekday 3) moves back 2 days, and the week ends 6 days
    // after that Monday.
    first = date.PlusDays(1 - weekday(date));
    last = first.PlusDays(6);
  } else if (type == 3) {
    first = first_of_month(date, 0);
    // The month ends the day before the first of the next month, which takes care of month lengths
    // and leap years.
    last = first_of_month(date, 1).PlusDays(-1);
  } else if (type == 4) {
    first = *CivilDate::FromNumbers(date.Year(), 1, 1);
    last = *CivilDate::FromNumbers(date.Year(), 12, 31);
  }
}

// A day of the period `back` periods before the date's own (1 days, 2 weeks, 3 months,
// 4 years).
CivilDate periods_before(const CivilDate& date, int type, int back) {
  // The day returned only has to fall inside the wanted period; period_of then widens it to that
  // period's bounds.
  if (type == 2) return date.PlusDays(-7L * back);
  if (type == 3) return first_of_month(date, -back);
  if (type == 4) return *CivilDate::FromNumbers(date.Year() - back, 1, 1);
  return date.PlusDays(-back);
}

}  // namespace

// Each table keys its rows by the id column named first: plans use "ID", the other three "iID".
FakeRoutesAndPlans::FakeRoutesAndPlans(FakePatrolServer& server, const FakeCampusService* campus)
    : server_(server),
      campus_(campus),
      routes_("iID", route_fields()),
      links_("iID", link_fields()),
      plans_("ID", plan_fields()),
      visits_("iID", visit_update_fields()) {
  // The per-plan and per-route queries of a big school would scan every link and visit.
  links_.index_on("iRouteId");
  // visits_between and run_areas select records by plan, and GetByDate reads a range of strDate.
  visits_.index_on("iPlanID");
  visits_.index_on_text("strDate");
  // Registration happens here, so every path is live once construction ends; the handlers capture
  // this, which is why copying is deleted.
  serve_routes();
  serve_plans();
  serve_visits();
}

// Answers each link of the route with its checkpoint's name, code and camera settings; a field the
// checkpoint lacks comes back as empty text or 0 through asString and asInt.
Json::Value FakeRoutesAndPlans::links_of_route(int route) const {
  Json::Value out(Json::arrayValue);
  const Json::Value links = links_.select_where("iRouteId", route);
  for (const auto& link : links) {
    const Json::Value checkpoint = server_.checkpoints().find(link["iDeviceID"].asInt());
    Json::Value item;
    item["iID"] = link["iID"];
    item["iDeviceID"] = link["iDeviceID"];
    item["strDeviceName"] = checkpoint["strName"].asString();
    item["strCode"] = checkpoint["strCode"].asString();
    item["CamID"] = checkpoint["strCameraID"].asString();
    item["CamName"] = checkpoint["strCamName"].asString();
    item["CamIp"] = checkpoint["strCamIp"].asString();
    item["CamAccount"] = checkpoint["strCamAccount"].asString();
    item["CamPassword"] = checkpoint["strCamPassword"].asString();
    item["CamPort"] = checkpoint["CamPort"].asInt();
    item["CamBrand"] = checkpoint["CamBrand"].asInt();
    out.append(item);
  }
  return out;
}

void FakeRoutesAndPlans::serve_routes() {
  FakeHttpServer& http = server_.http();
  http.route("GET", "/api/InspectRoute/Get", [this](const RecordedRequest&) { return json_reply(routes_.all()); });
  http.route("POST", "/api/InspectRoute/Add",
             [this](const RecordedRequest& request) { return id_reply(routes_.add(body_object(request))); });
  http.route("POST", "/api/InspectRoute/Update", [this](const RecordedRequest& request) {
    Json::Value body = body_object(request);
    // Updates send the id as digit text and deletes send it as a number, hence the two kinds; an
    // id of 0 or an update the table refuses answers -1.
    const int id = take_id(body, "iID", K::DigitText);
    return id_reply(id > 0 && routes_.update(id, body) ? id : -1);
  });
  http.route("POST", "/api/InspectRoute/Delete", [this](const RecordedRequest& request) {
    Json::Value body = body_object(request);
    const int id = take_id(body, "iID", K::Number);
    // The body may carry only the id: if any other field is left after take_id, the delete is
    // refused.
    return text_reply(body.size() == 0 && routes_.remove(id) ? "1" : kRefused);
  });
  http.route("GET", "/api/InspectRouteDevice/GetByID",
             [this](const RecordedRequest& request) { return json_reply(links_of_route(query_int(request, "ID"))); });
  http.route("POST", "/api/InspectRouteDevice/Add",
             [this](const RecordedRequest& request) { return id_reply(links_.add(body_object(request))); });
  // Takes every link of the route away; a route without links is no error.
  http.route("POST", "/api/InspectRouteDevice/Delete", [this](const RecordedRequest& request) {
    Json::Value body = body_object(request);
    // Only the link rows go, one remove per link id; the checkpoints themselves stay in the
    // server.
    const int route = take_id(body, "iRouteId", K::Number);
    if (route <= 0 || body.size() != 0) return text_reply(kRefused);
    for (const auto& link : links_.select_where("iRouteId", route)) links_.remove(link["iID"].asInt());
    return text_reply("1");
  });
}

void FakeRoutesAndPlans::serve_plans() {
  FakeHttpServer& http = server_.http();
  http.route("GET", "/api/InspectPlan/Get", [this](const RecordedRequest&) { return json_reply(plans_.all()); });
  http.route("POST", "/api/InspectPlan/Add",
             [this](const RecordedRequest& request) { return id_reply(plans_.add(body_object(request))); });
  http.route("POST", "/api/InspectPlan/Update", [this](const RecordedRequest& request) {
    Json::Value body = body_object(request);
    const int id = take_id(body, "iID", K::DigitText);
    return id_reply(id > 0 && plans_.update(id, body) ? id : -1);
  });
  http.route("POST", "/api/InspectPlan/Delete", [this](const RecordedRequest& request) {
    Json::Value body = body_object(request);
    const int id = take_id(body, "iID", K::Number);
    return text_reply(body.size() == 0 && plans_.remove(id) ? "1" : kRefused);
  });
  // Two masks clash when they share a weekday.
  http.route("GET", "/api/InspectPlan/DateTest", [](const RecordedRequest& request) {
    const std::string first = query_text(request, "strWeek1");
    const std::string second = query_text(request, "strWeek2");
    // Masks are compared position by position up to the shorter length: "1000000" and "1100000"
    // share Monday and answer "1", and positions past the end of the shorter mask are never
    // compared.
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
      if (first[i] == '1' && second[i] == '1') return text_reply("1");
    }
    return text_reply("0");
  });
}

// Dates compare as text, which relies on the YYYY-MM-DD form, whose text order is date order; both
// bounds are inclusive and only records of kVisitKind qualify.
Json::Value FakeRoutesAndPlans::visits_between(int plan, const CivilDate& first, const CivilDate& last) const {
  const std::string from = first.Text();
  const std::string to = last.Text();
  return visits_.select_where("iPlanID", plan, [from, to](const Json::Value& visit) {
    const std::string date = visit["strDate"].asString();
    return visit["iType"].asInt() == kVisitKind && from <= date && date <= to;
  });
}

// Counts the visits a plan expects on one day: 0 outside its dates or on a weekday whose mask
// character is not '1', otherwise windows times the checkpoints linked to its route, e.g. 2
// windows over 3 checkpoints give 6.
int FakeRoutesAndPlans::due_visits(const Json::Value& plan, const CivilDate& day) const {
  CivilDate first;
  CivilDate last;
  if (!plan_dates(plan, first, last) || day < first || day > last) return 0;
  const std::string week = plan["strWeek"].asString();
  const std::size_t dayOfWeek = static_cast<std::size_t>(weekday(day));
  // A mask shorter than the weekday counts as off: a 5-character mask never runs on Saturday or
  // Sunday.
  if (week.size() < dayOfWeek || week[dayOfWeek - 1] != '1') return 0;
  const int checkpoints = static_cast<int>(links_.select_where("iRouteId", plan["iRouteID"].asInt()).size());
  return window_count(plan) * checkpoints;
}

// Seven buckets, one per period up to the date's own: "dateflag" 7 is the period holding
// the date, 6 the one before, and so on. Visits are due up to the date, not after it.
Json::Value FakeRoutesAndPlans::pass_rate(int planId, const CivilDate& date, int period) const {
  const Json::Value plan = plans_.find(planId);
  Json::Value buckets(Json::arrayValue);
  // back runs from 6 down to 0 so the buckets come out oldest first, dateflag 1 through 7.
  for (int back = 6; back >= 0; --back) {
    CivilDate first;
    CivilDate last;
    period_of(periods_before(date, period, back), period, first, last);
    // Clamping keeps the current period from counting days after the date: with weeks and a
    // Wednesday date, bucket 7 runs from Monday to that Wednesday.
    if (last > date) last = date;
    Json::Value bucket;
    bucket["dateflag"] = 7 - back;
    bucket["iTodalNum"] = 0;
    bucket["InspectRecordPassRateList"] = Json::Value(Json::arrayValue);
    for (CivilDate current = first; current <= last; current = current.PlusDays(1)) {
      // An unknown plan totals 0 due visits, yet its stored records are still listed in each
      // bucket.
      if (!plan.isNull()) bucket["iTodalNum"] = bucket["iTodalNum"].asInt() + due_visits(plan, current);
    }
    for (const auto& visit : visits_between(planId, first, last)) {
      // Only records with a non-zero result count as passed.
      if (visit["iResult"].asInt() != 0) bucket["InspectRecordPassRateList"].append(visit);
    }
    buckets.append(bucket);
  }
  return buckets;
}

// "YYYY-MM-DD/HH:MM-HH:MM": the areas of the plan's route, each with its checkpoints and
// the visit made to each within the window.
Json::Value FakeRoutesAndPlans::run_areas(int planId, const std::string& run) const {
  Json::Value areas(Json::arrayValue);
  const Json::Value plan = plans_.find(planId);
  const auto slash = run.find('/');
  // An unknown plan, or a run without "/", answers an empty list.
  if (plan.isNull() || slash == std::string::npos) return areas;
  const std::string date = run.substr(0, slash);
  const std::string window = run.substr(slash + 1);
  const std::string start = window.substr(0, window.find('-'));
  // Without "-", the window is a single minute, with start and end the same.
  const std::string end = window.find('-') == std::string::npos ? start : window.substr(window.find('-') + 1);
  std::vector<DigiAreaInfo> buildings;
  // Without a campus service, every area keeps an empty name and building type.
  if (campus_) buildings = campus_->buildings();
  const Json::Value visitsOfDay = visits_.select_where("iPlanID", planId, [&date](const Json::Value& visit) {
    return visit["strDate"].asString() == date;
  });
  for (const auto& link : links_of_route(plan["iRouteID"].asInt())) {
    const Json::Value checkpoint = server_.checkpoints().find(link["iDeviceID"].asInt());
    const int areaId = checkpoint["iAreaID"].asInt();
    Json::ArrayIndex index = 0;
    while (index < areas.size() && areas[index]["AreaID"].asInt() != areaId) ++index;
    // Areas appear in the order their first checkpoint appears on the route; a checkpoint of an
    // area already seen joins that area's list.
    if (index == areas.size()) {
      Json::Value area;
      area["AreaID"] = areaId;
      area["planID"] = planId;
      area["AreaName"] = "";
      area["strBuildingType"] = "";
      for (const auto& building : buildings) {
        if (building.buildingId != areaId) continue;
        area["AreaName"] = wire_text(building.buildingName);
        area["strBuildingType"] = wire_text(building.buildingType);
      }
      area["iAreaType"] = 1;
      // Areas are laid out in a row by position: the third area (index 2) sits at x 160, y 50,
      // with trajectory number 3.
      area["iCoordinate_x"] = 40 + 60 * static_cast<int>(index);
      area["iCoordinate_y"] = 50;
      area["leftFocus"] = 0;
      area["topFocus"] = 0;
      area["iTrajectoryNum"] = static_cast<int>(index) + 1;
      area["PositionDevicelist"] = Json::Value(Json::arrayValue);
      areas.append(area);
    }
    Json::Value position;
    // These defaults stand when no record of the day falls in the window for this checkpoint.
    position["ID"] = 0;
    position["PositionDeviceID"] = link["iDeviceID"];
    position["Name"] = link["strDeviceName"];
    position["strCode"] = link["strCode"];
    for (const char* key : {"iAbnormal", "iState", "iType", "iResult"}) position[key] = 0;
    for (const char* key : {"strTime", "strReserve", "strInspectPeopleID", "strPhoto", "strSound"}) position[key] = "";
    position["iPlanID"] = planId;
    position["strDate"] = date;
    // Ascending id: the last visit of the window is the one shown.
    for (const auto& visit : visitsOfDay) {
      // Times compare as text on their first five characters, HH:MM, with both ends included: a
      // record at "09:00:30" fits the window "08:00-09:00".
      const std::string time = visit["strTime"].asString().substr(0, 5);
      // Only an integer iPositionID can match; a record that holds the position as text is
      // skipped.
      const bool here = visit["iPositionID"].isInt() && visit["iPositionID"].asInt() == link["iDeviceID"].asInt();
      if (!here || time < start || time > end) continue;
      position["ID"] = visit["iID"];
      for (const char* key : {"iAbnormal", "iState", "iType", "iResult", "strTime", "strReserve", "strInspectPeopleID",
                              "strPhoto", "strSound"}) {
        position[key] = visit[key];
      }
    }
    areas[index]["PositionDevicelist"].append(position);
  }
  return areas;
}

void FakeRoutesAndPlans::serve_visits() {
  FakeHttpServer& http = server_.http();
  const std::string base = "/api/InspectRecord/";
  http.route("GET", base + "GetByID", [this](const RecordedRequest& request) {
    return json_reply(visits_.find(query_int(request, "ID")));
  });
  http.route("GET", base + "GetByDate", [this](const RecordedRequest& request) {
    const std::string from = query_text(request, "strStartDate");
    const std::string to = query_text(request, "strEndDate");
    // The table builds the reply text itself over strDate; both bounds come straight from the
    // query as text.
    return HttpReply(200, visits_.wire_text_between("strDate", from, to), "application/json; charset=utf-8");
  });
  http.route("GET", base + "GetrecordRorDownLoad", [this](const RecordedRequest& request) {
    const std::optional<CivilDate> date = CivilDate::Parse(query_text(request, "strDate"));
    // An unreadable date answers an empty array, not an error status.
    if (!date) return json_reply(Json::Value(Json::arrayValue));
    CivilDate first;
    CivilDate last;
    // The query's iType picks the period; a missing one reads as 0 and gives just the day.
    period_of(*date, query_int(request, "iType"), first, last);
    return json_reply(visits_between(query_int(request, "iPlanID"), first, last));
  });
  http.route("GET", base + "GetPassRate", [this](const RecordedRequest& request) {
    const std::optional<CivilDate> date = CivilDate::Parse(query_text(request, "strDate"));
    if (!date) return json_reply(Json::Value(Json::arrayValue));
    return json_reply(pass_rate(query_int(request, "iPlanID"), *date, query_int(request, "iType")));
  });
  http.route("GET", base + "GetByIDAndTime", [this](const RecordedRequest& request) {
    return json_reply(run_areas(query_int(request, "ID"), query_text(request, "strTime")));
  });
  http.route("POST", base + "Update", [this](const RecordedRequest& request) {
    Json::Value body = body_object(request);
    const int id = take_id(body, "iID", K::DigitText);
    return id_reply(id > 0 && visits_.update(id, body) ? id : -1);
  });
}

}  // namespace test_support
