#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/filesystem/operations.hpp>

#include "CommonTools/log/LogHelper.h"
#include "data/exchange/DalLog.h"
#include "data/services/PlatformUsers.h"
#include "testing/files/ScratchFolder.h"
#include "tests/data/support/CampusWorld.h"

// The product's own road for a failed exchange: the data layer hands its line to the
// asynchronous logger, which nobody has started or watched beforehand, exactly as in the
// program, where callers only ever write. This executable installs no observer and makes
// no call to the logger's instance() before the first record, so its worker is only ever
// started by the writes themselves.
namespace {

using test_support::ScratchFolder;

std::string DayFolder(const std::string& root) {
  const std::string date = boost::gregorian::to_iso_string(boost::gregorian::day_clock::local_day());
  return root + "/logs/" + date.substr(0, 6) + "/" + date;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

TEST(RealLogger, AThousandFailedExchangesKeepTheCallerGoingAndReachTheErrorFile) {
  static ScratchFolder* scratch = new ScratchFolder();  // the logger keeps its folder to the end
  boost::filesystem::current_path(scratch->path());
  CampusWorld world;
  DalLog::SetObserver(nullptr);  // the lines go where the program sends them
  world.session().m_strBaseAddr.Set(RefusingBaseUrl());

  constexpr int kFailures = 1000;
  std::future<int> caller = std::async(std::launch::async, [] {
    int kept = 0;
    for (int i = 0; i < kFailures; ++i) kept += GetUsersAuthority() ? 1 : 0;
    return kept;
  });
  // A caller held by a full queue never returns: a bound turns that into a failure.
  const bool returned = caller.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  if (!returned) CommonTools::log_helper::instance();  // frees the caller so the test can end
  ASSERT_TRUE(returned) << "the caller was held by the logger";
  EXPECT_EQ(caller.get(), kFailures) << "an unaskable platform keeps the user logged in";

  const std::string file = DayFolder(scratch->path()) + "/error.log";
  const std::string line = "[GetUsersAuthority]出错，错误信息为：";
  std::size_t written = 0;
  for (int i = 0; i < 2000 && written < kFailures; ++i) {
    written = Count(ScratchFolder::read(file), line);
    if (written < kFailures) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(written, std::size_t(kFailures)) << "written while the program runs, not only at its end";
}

}  // namespace
