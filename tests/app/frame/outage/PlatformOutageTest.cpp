#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "CommonTools/log/LogHelper.h"
#include "data/exchange/DalLog.h"
#include "testing/files/ScratchFolder.h"
#include "tests/app/frame/support/FrameTest.h"

// A guard desk's frame left open while the base platform is away: the token check fails
// every five seconds and each failure goes to the real asynchronous logger, as in the
// program (no observer, no call to the logger before its first record). The clock is the
// driver's; only the bounds on a hung window are real time.
namespace {

using test_support::ScratchFolder;

// The day's error file, wherever the pinned wall clock put the day folder.
std::string ErrorFile(const std::string& root) {
  boost::system::error_code ec;
  for (boost::filesystem::recursive_directory_iterator it(root + "/logs", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == "error.log") return it->path().string();
  }
  return std::string();
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

class PlatformOutage : public frametest::FrameTest {
 protected:
  PlatformOutage() {
    static ScratchFolder* scratch = new ScratchFolder();  // the logger keeps its folder to the end
    logs_ = scratch->path();
    boost::filesystem::current_path(logs_);
    DalLog::SetObserver(nullptr);
  }

  // A minute of the outage goes by and a message sent to the frame comes back: its thread
  // still runs its loop. Real-time bounds far above what a minute takes on a loaded
  // machine turn a held thread into a failure; the thread is then let go (the logger's
  // worker started), so that the test still ends.
  bool MinutePassesAndFrameAnswers() {
    std::future<void> minute = std::async(std::launch::async, [this] { driver.Advance(60 * 1000); });
    bool answered = minute.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (answered) {
      std::future<LRESULT> reply =
          std::async(std::launch::async, [this] { return ::SendMessageW(hwnd, WM_NULL, 0, 0); });
      answered = reply.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
    if (!answered) CommonTools::log_helper::instance();
    return answered;
  }

  std::string logs_;
};

TEST_F(PlatformOutage, HalfAnHourWithoutThePlatformLeavesTheFrameAnsweringAndLogsEveryCheck) {
  waitForUserPhoto = false;
  OpenFrame();
  world.session().m_strBaseAddr.Set(RefusingBaseUrl());
  for (int minute = 1; minute <= 30; ++minute) {
    ASSERT_TRUE(MinutePassesAndFrameAnswers()) << "the frame stopped answering after " << minute << " minutes";
  }
  EXPECT_EQ(MessageBoxWindow(), nullptr) << "an unaskable platform keeps the user logged in";
  EXPECT_FALSE(FrameClosed());

  const std::string line = "[GetUsersAuthority]出错，错误信息为：";
  std::size_t written = 0;
  for (int i = 0; i < 2000 && written < 360; ++i) {
    written = Count(ScratchFolder::read(ErrorFile(logs_)), line);
    if (written < 360) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(written, 360u) << "one line for each check of the half hour, written while the frame runs";
}

}  // namespace
