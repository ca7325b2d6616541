/*
 * Implements the CampusWorld harness. The constructor empties the start-up caches and saves eight
 * session values. It then points both session addresses at the fake patrol server, installs a
 * fixed logged-in user and installs a log observer that records each line with its sink. The
 * destructor removes the observer, empties the caches again and writes the saved values back. The
 * observer and the log readers share m_lines under m_mutex.
 */
#include "tests/data/support/CampusWorld.h"

#include "data/access/StartupCaches.h"
#include "data/access/StartupListFailures.h"
#include "testing/http/RefusingAddress.h"
#include "testing/services/WireJson.h"

namespace {

// Called on both construction and destruction, so no test sees the cache contents another test
// loaded.
void ClearCaches() {
  {
    g_mapInspectPlan.Clear();
  }
  {
    g_mapInspectPosDevice.Clear();
  }
  g_mapInspectRoute.Clear();
  g_mapPeople.Clear();
  g_mapInspectDevice.Clear();
  g_mapDigiArea.Clear();
  g_mapCampus.Clear();
  // The failures of the last load go with the caches it filled.
  StartupListFailures::Install(StartupListFailures());
}

}  // namespace

CampusWorld::CampusWorld()
    : platform(patrol.http()), campus(patrol.http()), plans(patrol, &campus) {
  ClearCaches();
  global_singleton& s = session();
  // The values are saved before being overwritten, so the destructor can restore them.
  m_saved = Saved{s.m_strBaseAddr.Get(), s.m_strServerAddr.Get(), s.m_nOutSideSchool.Get(), s.m_userInfo.Get(),
                  s.m_strToken.Get(),    s.m_nAllRights.Get(),    s.m_nAllTypes.Get(),       s.m_mapTypes.Copy()};
  s.m_strBaseAddr.Set(patrol.base_url());
  s.m_strServerAddr.Set(patrol.base_url());
  s.m_nOutSideSchool.Set(0);
  s.m_userInfo.Set(OnlineUserInfo());
  // The user is reset to a default-constructed value first, so only these four fields carry test
  // values.
  s.m_userInfo.Change([&](OnlineUserInfo& user) {
    user.strUserID = "u1";
    user.strUserName = "admin";
    user.strSchoolID = "s1";
    user.strToken = "tok";
  });
  s.m_strToken.Set("tok");
  s.m_nAllRights.Set(1);
  s.m_nAllTypes.Set(1);
  s.m_mapTypes.Clear();
  // The observer captures this, which is why the destructor removes it before anything else.
  DalLog::SetObserver([this](DalLog::Sink sink, int, const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.emplace_back(sink, line);
  });
}

CampusWorld::~CampusWorld() {
  DalLog::SetObserver(nullptr);
  ClearCaches();
  global_singleton& s = session();
  s.m_strBaseAddr.Set(m_saved.baseAddr);
  s.m_strServerAddr.Set(m_saved.serverAddr);
  s.m_nOutSideSchool.Set(m_saved.outSideSchool);
  s.m_userInfo.Set(m_saved.user);
  s.m_strToken.Set(m_saved.token);
  s.m_nAllRights.Set(m_saved.allRights);
  s.m_nAllTypes.Set(m_saved.allTypes);
  s.m_mapTypes.Assign(m_saved.types);
}

// Only requests whose path matches exactly are included. Each body is read as wire JSON.
std::vector<Json::Value> CampusWorld::requestBodies(const std::string& path) {
  std::vector<Json::Value> bodies;
  for (const test_support::RecordedRequest& request : http().requests()) {
    if (request.path() != path) continue;
    Json::Value body;
    test_support::read_wire_json(request.body, body);
    bodies.push_back(body);
  }
  return bodies;
}

std::vector<std::string> CampusWorld::logLines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> lines;
  for (const auto& line : m_lines) lines.push_back(line.second);
  return lines;
}

std::vector<std::string> CampusWorld::logLines(DalLog::Sink sink) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> lines;
  for (const auto& line : m_lines) {
    if (line.first == sink) lines.push_back(line.second);
  }
  return lines;
}

void CampusWorld::clearLog() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}

std::string RefusingBaseUrl() { return test_support::RefusingBaseUrl(); }
