/*
 * Reads the platform, campus and patrol fixture files of a folder and seeds the fake services with
 * them. Seed fills the base platform's addresses, identities, pictures, users and accounts, then
 * the campus service's campuses and buildings, then the patrol records; SeedSetting does the first
 * two plus the patrol rights only, leaving the rest to another seeder. Patrol records are seeded
 * so that everything a record refers to comes first, each step returning a map from the fixture's
 * key to the id the service gave, which later steps use to turn codes, names and user ids into
 * ids. Platform and campus strings pass through gbk_from_wire; patrol records take the fixture's
 * values as read.
 */
#include "tools/campus-server/SchoolFixture.h"

#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/base/time/CivilDate.h"
#include "testing/services/GbkWire.h"
#include "testing/services/WireJson.h"
#include "tools/campus-server/FixturePictures.h"

namespace campus_server {

namespace {

using platform::CivilDate;
using test_support::gbk_from_wire;

// Reads the whole file as bytes and throws runtime_error naming the path when the file cannot be
// read or its text is not wire JSON.
Json::Value ReadJsonFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  Json::Value value;
  if (!file || !test_support::read_wire_json(text.str(), value)) {
    throw std::runtime_error("cannot read the fixture " + path);
  }
  return value;
}

std::string Gbk(const Json::Value& value) { return gbk_from_wire(value.asString()); }

// The checkpoint's camera is one of its building's cameras, found by id.
const Json::Value* FindCamera(const Json::Value& campus, int building, const std::string& cameraId) {
  // Only the checkpoint's own building is searched; null when the building or camera id is not
  // there, and the checkpoint then gets empty camera fields.
  for (const auto& item : campus["buildings"]) {
    if (item["id"].asInt() != building) continue;
    for (const auto& camera : item["cameras"]) {
      if (camera["id"].asString() == cameraId) return &camera;
    }
  }
  return nullptr;
}

std::string DayText(int offset) {
  return CivilDate::OfLocalTime(std::time(nullptr)).PlusDays(offset).Text();
}

// A key of the fixture (a user id, a code, a name) to the id the server gave its record.
// A key the fixture does not define reads as id 0.
using IdsByKey = std::map<std::string, int>;

// The id the next record is given; a key repeated in the fixture overwrites its entry without
// growing the map, so the record after it is handed the same id again.
int NextId(const IdsByKey& seeded) { return static_cast<int>(seeded.size()) + 1; }

// By platform user id.
IdsByKey SeedPeople(const Json::Value& items, test_support::FakePatrolServer& patrol) {
  // Keyed by the fixture's userId; the value is what the people service's seed returns.
  IdsByKey people;
  for (const auto& item : items) {
    Json::Value person;
    person["iID"] = NextId(people);
    person["iGroup"] = item["group"].asInt();
    person["strName"] = item["name"];
    person["UserID"] = item["userId"];
    person["iIdentity"] = item["identity"].asInt();
    person["strTelephone"] = item["telephone"];
    person["strReserve"] = "";
    people[item["userId"].asString()] = patrol.people().seed(person);
  }
  return people;
}

// With no camera the camera strings are empty and port and brand 0.
Json::Value CheckpointRecord(const Json::Value& item, int id, const Json::Value* camera) {
  Json::Value checkpoint;
  checkpoint["iID"] = id;
  checkpoint["strName"] = item["name"];
  checkpoint["iAreaID"] = item["building"].asInt();
  checkpoint["ifloor"] = item["floor"].asInt();
  checkpoint["strCode"] = item["code"];
  checkpoint["strCameraID"] = camera ? (*camera)["id"].asString() : "";
  checkpoint["strCamName"] = camera ? (*camera)["name"].asString() : "";
  checkpoint["strCamIp"] = camera ? (*camera)["ip"].asString() : "";
  checkpoint["strCamAccount"] = camera ? (*camera)["account"].asString() : "";
  checkpoint["strCamPassword"] = camera ? (*camera)["password"].asString() : "";
  checkpoint["CamPort"] = camera ? (*camera)["port"].asInt() : 0;
  checkpoint["CamBrand"] = camera ? (*camera)["brand"].asInt() : 0;
  checkpoint["strReserve"] = "";
  return checkpoint;
}

// By code.
IdsByKey SeedCheckpoints(const Json::Value& items, const Json::Value& campus, test_support::FakePatrolServer& patrol) {
  IdsByKey checkpoints;
  for (const auto& item : items) {
    const Json::Value* camera = FindCamera(campus, item["building"].asInt(), item["camera"].asString());
    const Json::Value checkpoint = CheckpointRecord(item, NextId(checkpoints), camera);
    checkpoints[item["code"].asString()] = patrol.checkpoints().seed(checkpoint);
  }
  return checkpoints;
}

// By code.
IdsByKey SeedReaders(const Json::Value& items, IdsByKey& people, const std::string& now,
                     test_support::FakePatrolServer& patrol) {
  IdsByKey readers;
  for (const auto& item : items) {
    Json::Value reader;
    reader["iID"] = NextId(readers);
    reader["strName"] = item["name"];
    reader["strCode"] = item["code"];
    // operator[] adds a 0 entry to the caller's map for a user id the fixture does not define.
    reader["iPeopleID"] = people[item["person"].asString()];
    reader["strTelephone"] = item["telephone"];
    reader["iVoiceStatus"] = 1;
    reader["iVoice"] = 5;
    reader["iNotifyWay"] = 1;
    reader["iFingerprintStatus"] = 0;
    reader["ServerType"] = 1;
    reader["Serveraddr"] = item["server"];
    reader["strReserve"] = now;
    readers[item["code"].asString()] = patrol.readers().seed(reader);
  }
  return readers;
}

// By name; each route's checkpoints become links in their order.
IdsByKey SeedRoutes(const Json::Value& items, IdsByKey& checkpoints, test_support::FakeRoutesAndPlans& plans) {
  IdsByKey routes;
  for (const auto& item : items) {
    Json::Value route;
    // Links use this predicted id, not the one the routes service returns.
    const int id = NextId(routes);
    route["iID"] = id;
    route["strName"] = item["name"];
    route["iType"] = item["type"].asInt();
    route["iAnnouncerID"] = item["creator"];
    // Every route is dated 09:00 thirty days back.
    route["strReserve"] = DayText(-30) + " 09:00:00";
    routes[item["name"].asString()] = plans.routes().seed(route);
    for (const auto& code : item["checkpoints"]) {
      Json::Value link;
      // Link ids follow the links already held, so they run on across routes from 1.
      link["iID"] = static_cast<int>(plans.links().size()) + 1;
      link["iRouteId"] = id;
      link["iDeviceID"] = checkpoints[code.asString()];
      plans.links().seed(link);
    }
  }
  return routes;
}

// The patrol people's ids joined by "&".
std::string MemberIds(const Json::Value& userIds, IdsByKey& people) {
  // User ids whose people got ids 3 and 5 give "3&5"; an empty list gives "".
  std::string members;
  for (const auto& person : userIds) {
    if (!members.empty()) members += "&";
    members += std::to_string(people[person.asString()]);
  }
  return members;
}

// References to the caller's maps, so a lookup of an unknown key adds to the maps SeedPatrol
// holds.
struct PlanKeys {
  IdsByKey& people;
  IdsByKey& routes;
  IdsByKey& readers;
};

// By name.
IdsByKey SeedPlans(const Json::Value& items, PlanKeys keys, test_support::FakeRoutesAndPlans& plans) {
  IdsByKey seeded;
  for (const auto& item : items) {
    Json::Value plan;
    plan["ID"] = NextId(seeded);
    plan["Name"] = item["name"];
    plan["iRouteID"] = keys.routes[item["route"].asString()];
    plan["iAnnouncerID"] = item["creator"];
    plan["iEquipmentID"] = keys.readers[item["reader"].asString()];
    plan["iType"] = item["type"].asInt();
    // from and to are day offsets from today: -30 and 30 span the month before to the month after.
    plan["strDate"] = DayText(item["from"].asInt()) + "&" + DayText(item["to"].asInt());
    plan["strTime"] = item["windows"];
    plan["Inspectpeople"] = MemberIds(item["people"], keys.people);
    plan["strWeek"] = item["week"];
    plan["strRemark"] = item["remark"];
    seeded[item["name"].asString()] = plans.plans().seed(plan);
  }
  return seeded;
}

struct VisitKeys {
  IdsByKey& people;
  IdsByKey& checkpoints;
  IdsByKey& plans;
};

// Nothing refers to visits, so they are not keyed; ids count from 1.
void SeedVisits(const Json::Value& items, VisitKeys keys, test_support::FakeRoutesAndPlans& plans) {
  int visitId = 0;
  for (const auto& item : items) {
    Json::Value visit;
    visit["iID"] = ++visitId;
    visit["iType"] = 2;
    visit["iPlanID"] = keys.plans[item["plan"].asString()];
    visit["iPositionID"] = keys.checkpoints[item["checkpoint"].asString()];
    visit["iState"] = 1;
    visit["iResult"] = item["result"].asInt();
    visit["iAbnormal"] = item["abnormal"].asInt();
    // Stored as the text of the person's id.
    visit["strInspectPeopleID"] = std::to_string(keys.people[item["people"].asString()]);
    visit["strDate"] = DayText(item["day"].asInt());
    visit["strTime"] = item["time"];
    visit["strPhoto"] = item["photo"].asString();
    visit["strSound"] = "";
    visit["strReserve"] = item["reserve"].asString();
    plans.visits().seed(visit);
  }
}

}  // namespace

// All three files are read here, so a missing or bad one throws before anything is seeded.
SchoolFixture::SchoolFixture(const std::string& folder)
    : m_platform(ReadJsonFile(folder + "/platform.json")),
      m_campus(ReadJsonFile(folder + "/campus.json")),
      m_patrol(ReadJsonFile(folder + "/patrol.json")) {}

// SeedPatrol takes camera details from the campus file's JSON, not from the campus service.
void SchoolFixture::Seed(SchoolServices services, const std::string& publicUrl) const {
  SeedPlatform(services.platform, publicUrl);
  SeedCampus(services.campus);
  SeedPatrol(services);
}

// Of the patrol file only the rights are seeded.
void SchoolFixture::SeedSetting(SchoolServices services, const std::string& publicUrl) const {
  SeedPlatform(services.platform, publicUrl);
  SeedCampus(services.campus);
  SeedRights(services.patrol);
}

// The platform file's user ids as read, without the Gbk conversion SeedPlatform applies.
std::vector<std::string> SchoolFixture::UserIds() const {
  std::vector<std::string> ids;
  for (const auto& user : m_platform["users"]) ids.push_back(user["id"].asString());
  return ids;
}

void SchoolFixture::SeedRights(test_support::FakePatrolServer& patrol) const {
  for (const auto& item : m_patrol["rights"]) {
    Json::Value right;
    right["strUserID"] = item["userId"];
    right["strUserName"] = item["userName"];
    right["TypeAuthority"] = item["types"];
    right["strModuleAuthority"] = item["modules"];
    right["strReserve"] = "";
    patrol.rights().seed(right);
  }
}

void SchoolFixture::SeedPlatform(test_support::FakeBasePlatform& platform, const std::string& publicUrl) const {
  // Every address id names this server; CampusServer later replaces E80 and E61 as its options
  // ask.
  for (const char* id : {"E61", "E80", "E01", "850"}) platform.set_address(id, publicUrl);
  // Pictures are named by paths of the server; the platform gives them as full URLs.
  for (const auto& identity : m_platform["identities"]) {
    const std::string icon = identity["icon"].asString();
    platform.add_picture("/" + icon, FixturePictures::IdentityIcon(identity["code"].asString()),
                         FixturePictures::ContentType(icon));
    platform.add_identity(test_support::FakeIdentity{Gbk(identity["code"]), Gbk(identity["name"]),
                                                     publicUrl + icon, identity["preset"].asBool() ? 1 : 0});
  }
  const std::string school = Gbk(m_platform["school"]["id"]);
  platform.set_school_name(school, Gbk(m_platform["school"]["name"]));
  // A photo is optional; its picture is made as a JPEG only when the content type says so.
  for (const auto& user : m_platform["users"]) {
    test_support::FakePlatformUser entry;
    entry.userID = Gbk(user["id"]);
    entry.userName = Gbk(user["name"]);
    entry.gender = Gbk(user["gender"]);
    entry.telephone = Gbk(user["telephone"]);
    entry.schoolID = school;
    entry.userType = user["userType"].asInt();
    if (user.isMember("photo")) {
      const std::string photo = user["photo"].asString();
      const std::string type = FixturePictures::ContentType(photo);
      platform.add_picture("/" + photo, FixturePictures::UserPhoto(entry.userID, type == "image/jpeg"), type);
      entry.photoPath = publicUrl + photo;
    }
    for (const auto& code : user["identities"]) entry.identityCodes.push_back(Gbk(code));
    platform.add_user(entry);
    // The login window's account is the user id.
    if (user.isMember("password")) platform.add_account(entry.userID, Gbk(user["password"]), entry.userID);
  }
}

void SchoolFixture::SeedCampus(test_support::FakeCampusService& campus) const {
  // Every campus and building takes the school id of the platform file, tying the two files
  // together.
  const std::string school = Gbk(m_platform["school"]["id"]);
  for (const auto& item : m_campus["campuses"]) {
    CampusInfo info;
    info.campusId = item["id"].asInt();
    info.campusName = Gbk(item["name"]);
    info.schoolId = school;
    campus.add_campus(info);
  }
  for (const auto& item : m_campus["buildings"]) {
    DigiAreaInfo building;
    building.campusId = item["campus"].asInt();
    building.buildingId = item["id"].asInt();
    building.buildingName = Gbk(item["name"]);
    building.schoolId = school;
    building.flag = item["flag"].asInt();
    building.buildingType = Gbk(item["type"]);
    building.floorNumber = item["floors"].asInt();
    building.sizeX = item["sizeX"].asInt();
    building.sizeY = item["sizeY"].asInt();
    building.rPerson = Gbk(item["person"]);
    building.rPersonNumber = Gbk(item["phone"]);
    for (const auto& camera : item["cameras"]) {
      DigiCameraInfo info;
      info.cameraPort = camera["port"].asInt();
      info.cameraBrandId = camera["brand"].asInt();
      info.buildingFloor = camera["floor"].asInt();
      info.equipmentId = Gbk(camera["id"]);
      info.cameraName = Gbk(camera["name"]);
      info.cameraIp = Gbk(camera["ip"]);
      info.account = Gbk(camera["account"]);
      info.password = Gbk(camera["password"]);
      building.listCamera.push_back(info);
    }
    campus.add_building(building);
  }
}

// Ids are given in fixture order from 1; records refer to each other by code or name.
void SchoolFixture::SeedPatrol(SchoolServices services) const {
  // Every reader's strReserve is today at 08:00.
  const std::string now = DayText(0) + " 08:00:00";
  // People come before readers, plans and visits; checkpoints before routes and visits; routes and
  // readers before plans; plans before visits.
  IdsByKey people = SeedPeople(m_patrol["people"], services.patrol);
  IdsByKey checkpoints = SeedCheckpoints(m_patrol["checkpoints"], m_campus, services.patrol);
  IdsByKey readers = SeedReaders(m_patrol["readers"], people, now, services.patrol);
  SeedRights(services.patrol);
  IdsByKey routes = SeedRoutes(m_patrol["routes"], checkpoints, services.plans);
  IdsByKey plans = SeedPlans(m_patrol["plans"], {people, routes, readers}, services.plans);
  SeedVisits(m_patrol["visits"], {people, checkpoints, plans}, services.plans);
}

}  // namespace campus_server
