// Settings that cannot be saved or read are not lost silently: each failure goes to the
// asynchronous logger at level 2, the remembered password's value never with it. The
// logger finds its folder once per process under the current folder, so these tests run
// in an executable of their own, from a scratch folder.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/filesystem/operations.hpp>

#include "CommonTools/log/LogHelper.h"
#include "CommonTools/session/Config.h"
#include "testing/files/ScratchFolder.h"

namespace {

using test_support::ScratchFolder;

class ConfigLog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder();  // kept to the end of the process: the logger uses it
    boost::filesystem::current_path(scratch_->path());
    CommonTools::log_helper::instance();
  }

  // Config.ini beside the executable is shared with the other tests of the folder: held
  // under a lock on the folder while it is used, as they do.
  void SetUp() override {
    const std::string exeDir = platform::NativePath(CommonTools::get_exe_dir());
    lock_ = open(exeDir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(flock(lock_, LOCK_EX), 0);
    configPath_ = exeDir + "/Config.ini";
    Remove();
    // Tests run as root, so permissions cannot make it fail: a folder stands in its place.
    ASSERT_EQ(mkdir(configPath_.c_str(), 0755), 0);
  }
  void TearDown() override {
    Remove();
    if (lock_ >= 0) close(lock_);
  }
  void Remove() { ASSERT_EQ(std::system(("rm -rf '" + configPath_ + "'").c_str()), 0); }

  static std::string ErrorLog() {
    const std::string date = boost::gregorian::to_iso_string(boost::gregorian::day_clock::local_day());
    return ScratchFolder::read(scratch_->path() + "/logs/" + date.substr(0, 6) + "/" + date + "/error.log");
  }
  // Within a generous bound, so that a lost record fails instead of hanging.
  static bool WaitForLogged(const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
      if (ErrorLog().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  static ScratchFolder* scratch_;
  std::string configPath_;
  int lock_ = -1;
};

ScratchFolder* ConfigLog::scratch_ = nullptr;

TEST_F(ConfigLog, AFailedSaveIsLoggedWithoutTheValue) {
  EXPECT_FALSE(CommonTools::write_config(L"LoginInfo", L"Secret_PWD", L"c2VjcmV0LXB3ZA=="));
  EXPECT_TRUE(WaitForLogged("[write_config]出错，错误信息为：无法写入配置文件"));
  EXPECT_TRUE(WaitForLogged("LoginInfo/Secret_PWD"));
  EXPECT_EQ(ErrorLog().find("c2VjcmV0LXB3ZA=="), std::string::npos);
}

TEST_F(ConfigLog, AnUnreadableFileReadsEmptyAndIsLogged) {
  EXPECT_EQ(CommonTools::read_login_config(L"QVBaseAddr"), L"");
  EXPECT_TRUE(WaitForLogged("[read_login_config]出错，错误信息为：无法读取配置文件"));
}

}  // namespace
