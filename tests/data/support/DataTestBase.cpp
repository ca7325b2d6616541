/*
 * Resets shared state around each data-layer test. SetUp gives the session a fixed user and a
 * local server address, empties the startup caches and their recorded load failures, and installs
 * a log observer that stores each line under a mutex. TearDown removes that observer and clears
 * the caches again. ExpectTextLine checks the stored lines: either none, or exactly one.
 */
#include "tests/data/support/DataTestBase.h"

#include "CommonTools/session/global_singleton.h"
#include "data/access/StartupCaches.h"
#include "data/access/StartupListFailures.h"

namespace data_test {

namespace {

void ClearCaches() {
  g_mapCampus.Clear();
  g_mapPeople.Clear();
  g_mapInspectDevice.Clear();
  {
    g_mapInspectPosDevice.Clear();
  }
  g_mapDigiArea.Clear();
  // The failures of the last load go with the caches it filled.
  StartupListFailures::Install(StartupListFailures());
}

}  // namespace

void DataTestBase::SetUp() {
  global_singleton& session = global_singleton::get_mutable_instance();
  // The user is reset to a default first, so no field set by an earlier test remains.
  session.m_userInfo.Set(OnlineUserInfo());
  session.m_userInfo.Change([&](OnlineUserInfo& user) {
    user.strUserID = "u1";
    user.strUserName = kZhangSanGbk;
    user.strSchoolID = "S01";
  });
  UseServer("http://127.0.0.1:9/");
  ClearCaches();
  // The observer captures this, which is why TearDown removes it before the fixture goes away.
  DalLog::SetObserver([this](DalLog::Sink sink, int level, const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(CaughtLine{sink, level, line});
  });
}

void DataTestBase::TearDown() {
  DalLog::SetObserver(nullptr);
  ClearCaches();
}

void DataTestBase::UseServer(const std::string& baseUrl) {
  global_singleton::get_mutable_instance().m_strServerAddr.Set(baseUrl);
}

std::vector<CaughtLine> DataTestBase::Lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

void DataTestBase::ClearLines() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}

void DataTestBase::ExpectTextLine(const std::string& expected) const {
  const auto lines = Lines();
  if (expected.empty()) {
    // gtest builds the streamed message only on failure, when lines is non-empty, so front() is
    // valid there.
    EXPECT_TRUE(lines.empty()) << lines.front().text;
    return;
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sink, DalLog::Sink::TextLog);
  EXPECT_EQ(lines[0].level, 3);
  const std::string& text = lines[0].text;
  const std::string placeholder = kLibraryText;
  const auto at = expected.find(placeholder);
  if (at == std::string::npos) {
    EXPECT_EQ(text, expected);
    return;
  }
  const std::string head = expected.substr(0, at);
  const std::string tail = expected.substr(at + placeholder.size());
  // Strictly greater, so the placeholder matches at least one character: expected "x {library}!"
  // gives head "x " and tail "!", so text must be longer than 3 characters.
  ASSERT_GT(text.size(), head.size() + tail.size()) << text;
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace data_test
