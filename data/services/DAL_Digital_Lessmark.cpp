/*
 * Fetches the campus list and the building tree from the digital-campus service and turns each
 * JSON reply into a map keyed by id. Each Read method asks for one path through Ask, which sends a
 * GET carrying the session's token and user id as headers and returns either the body or the
 * request failure. The body then goes through ReadKeyed, which parses it, checks "error", reads
 * each element with a per-record reader and merges the results by id. The Get wrappers fold any
 * request failure into an empty map, and AttachBuildings runs afterwards on the two finished maps
 * to hang each building under its campus.
 */
#include "data/services/DAL_Digital_Lessmark.h"

#include <json/json.h>

#include "CommonTools/log/LoggedText.h"
#include "CommonTools/net/CurlRequest.h"
#include "CommonTools/session/global_singleton.h"
#include "data/exchange/DalLog.h"
#include "data/parsers/JsonFields.h"
#include "data/services/SubSystemInfo.h"

namespace {

// Upper bound in milliseconds that Perform allows each request to this service.
constexpr long kTimeoutMs = 4000;
const char kBuildingsHead[] =
    "[auto DAL_Digital_Lessmark::ParseDigiAreaInfoByFlag(const char * pData, list<int>& listArea) -> int]:";
const char kCampusHead[] = "[ParseCampuInfo]:";

// Both readers say the same of a reply they cannot use, each under its own head.
void LogRefused(const char* head, const char* pData) {
  DalLog::TextLine(std::string(head) + "解析Json格式数字化地块类型失败，字符信息为:" + CommonTools::logged_text(pData) + "\n");
}

// Copies the eight camera fields of one element of "cameraInfos" into a record.
DigiCameraInfo ReadCamera(const Json::Value& element) {
  DigiCameraInfo camera;
  camera.cameraPort = dal::ReadInt(element, "cameraPort");
  camera.cameraBrandId = dal::ReadInt(element, "cameraBrandId");
  camera.buildingFloor = dal::ReadInt(element, "buildingFloor");
  camera.equipmentId = dal::ReadText(element, "equipmentId");
  camera.cameraName = dal::ReadText(element, "cameraName");
  camera.cameraIp = dal::ReadText(element, "cameraIp");
  camera.account = dal::ReadText(element, "account");
  camera.password = dal::ReadText(element, "password");
  return camera;
}

DigiAreaInfo ReadBuilding(const Json::Value& element) {
  DigiAreaInfo area;
  area.campusId = dal::ReadInt(element, "campusId");
  area.buildingId = dal::ReadInt(element, "buildingId");
  area.buildingName = dal::ReadText(element, "buildingName");
  area.schoolId = dal::ReadText(element, "schoolId");
  area.flag = dal::ReadInt(element, "flag");
  area.buildingType = dal::ReadText(element, "buildingType");
  area.floorNumber = dal::ReadInt(element, "floorNumber");
  area.sizeX = dal::ReadInt(element, "sizeX");
  area.sizeY = dal::ReadInt(element, "sizeY");
  area.rPerson = dal::ReadText(element, "rPerson");
  area.rPersonNumber = dal::ReadText(element, "rPersonNumber");
  // The cameras sit two levels down; a const jsoncpp lookup on a missing key yields a null value
  // of size 0, so a building without cameras gets an empty list, while a non-object "equipments"
  // throws and turns the whole reply Broken.
  const Json::Value& cameras = element["equipments"]["cameraInfos"];
  for (Json::ArrayIndex i = 0; i < cameras.size(); ++i) area.listCamera.push_back(ReadCamera(cameras[i]));
  return area;
}

// Reads one element of "data", whose fields sit in its nested "campusInfo" object; listArea stays
// empty until AttachBuildings fills it.
CampusInfo ReadCampus(const Json::Value& element) {
  const Json::Value& info = element["campusInfo"];
  CampusInfo campus;
  campus.campusId = dal::ReadInt(info, "campusId");
  campus.campusName = dal::ReadText(info, "campusName");
  campus.schoolId = dal::ReadText(info, "schoolId");
  return campus;
}

// Buildings are found under data.buildingInfos, while campuses are the elements of data itself.
const Json::Value& BuildingList(const Json::Value& root) { return root["data"]["buildingInfos"]; }
const Json::Value& CampusList(const Json::Value& root) { return root["data"]; }

// Adds the elements of the reply's `list`, read by `read`, under the ids `key` gives them,
// where the id is new. A reply that is not JSON, or that holds a value of a type the
// service never sends, is logged under `head` and adds nothing; so does an "error" other
// than 0, without a line. Says how it ended.
template <typename Record, typename Reader, typename KeyOf>
dal::ParseEnd ReadKeyed(const char* head, const char* pData, const Json::Value& (*list)(const Json::Value&),
               Reader read, KeyOf key, std::map<int, Record>& out) {
  // A null reply is turned into empty text, so it takes the same parse-and-log path as any other
  // text.
  if (!pData) pData = "";
  Json::Value root;
  std::string errors;
  if (!dal::ParseReply(pData, root, errors)) {
    LogRefused(head, pData);
    return dal::ParseEnd::NotJson;
  }
  // Records go into a local map first, so an exception partway through leaves the caller's map
  // untouched: all of a reply's entries are added, or none.
  std::map<int, Record> records;
  try {
    // A non-zero "error" is checked before the list is touched, and it returns without writing a
    // log line.
    if (dal::ReadInt(root, "error") != 0) return dal::ParseEnd::Refused;
    const Json::Value& elements = list(root);
    for (Json::ArrayIndex i = 0; i < elements.size(); ++i) {
      Record record = read(elements[i]);
      const int id = key(record);
      // emplace ignores a later duplicate: with two buildings of id 7, the first one read stays.
      records.emplace(id, std::move(record));
    }
  } catch (const Json::Exception&) {
    LogRefused(head, pData);
    return dal::ParseEnd::Broken;
  }
  // insert does not overwrite entries the caller already holds, so an id already present in `out`
  // keeps the caller's value.
  out.insert(records.begin(), records.end());
  return dal::ParseEnd::Read;
}

}  // namespace

std::map<int, DigiAreaInfo> DAL_Digital_Lessmark::GetAllBuilding() {
  DalResult<std::map<int, DigiAreaInfo>> read = ReadAllBuilding();
  // The failure is dropped here; callers that must tell a refused request from an empty school use
  // ReadAllBuilding.
  return read.Ok() ? read.TakeValue() : std::map<int, DigiAreaInfo>();
}

std::map<int, CampusInfo> DAL_Digital_Lessmark::GetCampusInfo() {
  DalResult<std::map<int, CampusInfo>> read = ReadCampusInfo();
  return read.Ok() ? read.TakeValue() : std::map<int, CampusInfo>();
}

DalResult<std::map<int, DigiAreaInfo>> DAL_Digital_Lessmark::ReadAllBuilding() {
  std::map<int, DigiAreaInfo> buildings;
  std::string reply;
  CommonTools::RequestFailure failure = Ask("/buildingInfo/getAllBuilding", reply);
  if (failure.Failed()) return DalResult<std::map<int, DigiAreaInfo>>::Failed(std::move(failure));
  // The ParseEnd is not checked: a reply that is refused or broken still comes back as Found,
  // carrying an empty map, because ReadKeyed adds nothing in those cases.
  ParseDigiAreaInfoByFlag(reply.c_str(), buildings);
  return DalResult<std::map<int, DigiAreaInfo>>::Found(std::move(buildings));
}

DalResult<std::map<int, CampusInfo>> DAL_Digital_Lessmark::ReadCampusInfo() {
  std::map<int, CampusInfo> campuses;
  std::string reply;
  CommonTools::RequestFailure failure = Ask("campusInfo/getCampusInfo", reply);
  if (failure.Failed()) return DalResult<std::map<int, CampusInfo>>::Failed(std::move(failure));
  ParseCampuInfo(reply.c_str(), campuses);
  return DalResult<std::map<int, CampusInfo>>::Found(std::move(campuses));
}

// The service knows the caller by headers; it takes the user id also as the user name.
CommonTools::RequestFailure DAL_Digital_Lessmark::Ask(const std::string& path, std::string& reply) {
  // The session's user is read on every request, so a token refreshed in the session is sent on
  // the next call.
  const OnlineUserInfo user = global_singleton::get_const_instance().m_userInfo.Get();
  // The path is appended directly to the base address registered for sub-system "E01".
  CurlRequest request(GetSubSystemInfo("E01") + path);
  request.SetMethod("GET")
      .AddHeader("Content-Type", "application/x-www-form-urlencoded")
      .AddHeader("Authorization", user.strToken)
      .AddHeader("userId", user.strUserID)
      .AddHeader("userName", user.strUserID)
      .AddHeader("sysId", "E61");
  CurlResult result = request.Perform(kTimeoutMs);
  // On failure the reply string is left as it was and the failure is handed to the caller.
  if (result.failure.Failed()) return std::move(result.failure);
  reply = std::move(result.text);
  return CommonTools::RequestFailure();
}

dal::ParseEnd DAL_Digital_Lessmark::ParseDigiAreaInfoByFlag(const char* pData,
                                                            std::map<int, DigiAreaInfo>& mapArea) {
  // Buildings are keyed by buildingId; the campus map below is keyed by campusId.
  return ReadKeyed(kBuildingsHead, pData, BuildingList, ReadBuilding,
            [](const DigiAreaInfo& area) { return area.buildingId; }, mapArea);
}

dal::ParseEnd DAL_Digital_Lessmark::ParseCampuInfo(const char* pData, std::map<int, CampusInfo>& mapCampus) {
  return ReadKeyed(kCampusHead, pData, CampusList, ReadCampus,
            [](const CampusInfo& campus) { return campus.campusId; }, mapCampus);
}

void DAL_Digital_Lessmark::AttachBuildings(const std::map<int, DigiAreaInfo>& mapArea,
                                           std::map<int, CampusInfo>& mapCampus) {
  // mapArea iterates in ascending key order, which gives each campus its buildings sorted by id.
  // Nothing already in listArea is removed, so a second call appends every building again.
  for (const auto& entry : mapArea) {
    const auto campus = mapCampus.find(entry.second.campusId);
    if (campus != mapCampus.end()) campus->second.listArea.push_back(entry.second);
  }
}
