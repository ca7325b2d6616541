/*
 * Tests of Config.ini beside the executable: finding that folder, reading LoginInfo keys with the
 * platform's INI rules, writing keys while keeping the other lines, and the file's mode after a
 * write. The fixture takes an exclusive flock on the executable's folder in SetUp and holds it
 * until TearDown, and it removes the file under that lock at both ends. Concurrent test processes
 * therefore each see only the file they wrote themselves. Every test starts with no Config.ini and
 * leaves none behind.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "CommonTools/session/Config.h"

namespace {

using std::string;
using std::wstring;

// Config.ini lives beside the test executable, shared by every test process that
// ctest runs at the same time: each test holds a lock on the executable's folder
// while it uses the file, and leaves no file behind.
class ConfigTest : public ::testing::Test {
 protected:
  // The folder descriptor is opened only as something to flock; LOCK_EX blocks until any other
  // test process closes its own, so the first RemoveConfig already runs under the lock.
  void SetUp() override {
    exeDir_ = platform::NativePath(CommonTools::get_exe_dir());
    lock_ = open(exeDir_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(flock(lock_, LOCK_EX), 0);
    configPath_ = exeDir_ + "/Config.ini";
    RemoveConfig();
  }

  // TearDown runs even after a failed ASSERT in SetUp, so lock_ starts at -1 and is closed only if
  // the open succeeded; closing it releases the flock.
  void TearDown() override {
    RemoveConfig();
    if (lock_ >= 0) close(lock_);
  }

  // rm -rf rather than unlink, because one test leaves a folder where the file goes.
  void RemoveConfig() {
    const string command = "rm -rf '" + configPath_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  bool ConfigExists() const {
    struct stat info;
    return stat(configPath_.c_str(), &info) == 0;
  }

  void WriteRawConfig(const string& bytes) {
    // The unnamed stream is flushed and closed at the end of the statement, so the bytes are on
    // disk before the next call reads them.
    std::ofstream(configPath_, std::ios::binary) << bytes;
  }

  string ReadRawConfig() const {
    std::ifstream in(configPath_, std::ios::binary);
    // Reads every byte unchanged, CR and non-ASCII included, and gives an empty string when there
    // is no file.
    return string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  string exeDir_;
  string configPath_;
  int lock_ = -1;
};

TEST_F(ConfigTest, ExeDirHasNoTrailingSeparator) {
  const wstring dir = CommonTools::get_exe_dir();
  ASSERT_FALSE(dir.empty());
  EXPECT_NE(dir.back(), L'/');
  EXPECT_NE(dir.back(), L'\\');
  struct stat info;
  ASSERT_EQ(stat(exeDir_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(ConfigTest, MissingFileReadsEmptyAndCreatesNothing) {
  for (const wchar_t* key : {L"QVBaseAddr", L"ServerAddr", L"OutSideSchool", L"Secret_ID"}) {
    EXPECT_EQ(CommonTools::read_login_config(key), L"") << key;
  }
  // A read of a missing file must not create it as a side effect.
  EXPECT_FALSE(ConfigExists());
}

TEST_F(ConfigTest, WriteFromAnotherFolderLandsBesideTheExecutable) {
  // mkdtemp fills in the X characters in place, so pattern then holds the new folder's path.
  char pattern[] = "/tmp/config_cwd_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const string elsewhere = pattern;
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  ASSERT_EQ(chdir(elsewhere.c_str()), 0);

  const BOOL written = CommonTools::write_config(L"LoginInfo", L"ServerAddr", L"http://10.0.0.2:8080/");
  const wstring readBack = CommonTools::read_login_config(L"ServerAddr");
  struct stat info;
  // Written and read while the working folder is elsewhere: no Config.ini may appear there.
  const bool strayFile = stat((elsewhere + "/Config.ini").c_str(), &info) == 0;

  // The old working folder is restored and the temporary one removed before the checks, so later
  // tests start where they expect.
  ASSERT_EQ(chdir(previous), 0);
  std::system(("rm -rf '" + elsewhere + "'").c_str());

  EXPECT_TRUE(written);
  EXPECT_TRUE(ConfigExists());
  EXPECT_FALSE(strayFile);
  EXPECT_EQ(readBack, L"http://10.0.0.2:8080/");
}

struct ReadCase {
  const char* name;
  string file;  // GBK bytes on disk
  const wchar_t* key;
  wstring value;
};

TEST_F(ConfigTest, ReadsWhatTheFileHoldsTheWayWindowsDoes) {
  const string longValue(300, 'x');
  // The 300-character value is expected back as 260 characters, the most a read returns.
  const ReadCase cases[] = {
      {"plain", "[LoginInfo]\r\nServerAddr=http://10.0.0.2/\r\n", L"ServerAddr",
       L"http://10.0.0.2/"},
      {"names in another case", "[logininfo]\r\nSERVERADDR=http://10.0.0.2/\r\n", L"ServerAddr",
       L"http://10.0.0.2/"},
      {"LF lines", "[LoginInfo]\nQVBaseAddr=http://base/\n", L"QVBaseAddr", L"http://base/"},
      {"blanks trimmed", "[LoginInfo]\r\nQVBaseAddr =  http://base/  \r\n", L"QVBaseAddr",
       L"http://base/"},
      {"one pair of quotes stripped", "[LoginInfo]\r\nQVBaseAddr=\"http://base/\"\r\n", L"QVBaseAddr",
       L"http://base/"},
      // Only the exact text "1" means outside the school network; this one must come
      // back with its blank so that start-up sees it is not "1".
      {"quoted blank kept", "[LoginInfo]\r\nOutSideSchool=\"1 \"\r\n", L"OutSideSchool", L"1 "},
      {"GBK value", "[LoginInfo]\r\nSecret_ID=巡更点\r\n", L"Secret_ID", L"巡更点"},
      {"cut at 260 characters", "[LoginInfo]\r\nSecret_ID=" + longValue + "\r\n", L"Secret_ID",
       wstring(260, L'x')},
      {"missing key", "[LoginInfo]\r\nServerAddr=http://10.0.0.2/\r\n", L"QVBaseAddr", L""},
      {"comment line", "[LoginInfo]\r\n;ServerAddr=http://old/\r\n", L"ServerAddr", L""},
      {"only LoginInfo is read", "[SystemSetting]\r\nPictureSavePath=D:\\pics\r\n",
       L"PictureSavePath", L""},
  };
  // Each case replaces the whole file, so no case sees another case's lines.
  for (const ReadCase& c : cases) {
    WriteRawConfig(c.file);
    EXPECT_EQ(CommonTools::read_login_config(c.key), c.value) << c.name;
  }
}

TEST_F(ConfigTest, WritesKeepOtherLinesAndStoreGbk) {
  // Three writes follow: one replaces an existing key, one adds a key to an existing section, and
  // one adds a whole new section.
  WriteRawConfig("; settings\r\n[LoginInfo]\r\nQVBaseAddr=http://old/\r\nServerAddr=http://s/\r\n");

  EXPECT_TRUE(CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", L"http://new/"));
  EXPECT_TRUE(CommonTools::write_config(L"LoginInfo", L"Secret_ID", L"巡更点"));
  EXPECT_TRUE(CommonTools::write_config(L"SystemSetting", L"PictureSavePath", L"D:\\图片"));

  const string raw = ReadRawConfig();
  EXPECT_NE(raw.find("; settings\r\n"), string::npos) << raw;
  EXPECT_NE(raw.find("QVBaseAddr=http://new/\r\n"), string::npos) << raw;
  // The old value must be replaced, not kept beside the new line.
  EXPECT_EQ(raw.find("http://old/"), string::npos) << raw;
  EXPECT_NE(raw.find("ServerAddr=http://s/\r\n"), string::npos) << raw;
  EXPECT_NE(raw.find("Secret_ID=\xD1\xB2\xB8\xFC\xB5\xE3\r\n"), string::npos) << raw;
  EXPECT_NE(raw.find("[SystemSetting]\r\nPictureSavePath=D:\\图片"), string::npos) << raw;

  // The values read back decode to the same wide strings that were written.
  EXPECT_EQ(CommonTools::read_login_config(L"QVBaseAddr"), L"http://new/");
  EXPECT_EQ(CommonTools::read_login_config(L"Secret_ID"), L"巡更点");
  EXPECT_EQ(CommonTools::read_login_config(L"ServerAddr"), L"http://s/");
}

// The file keeps the remembered password: whether the write creates it or finds it
// readable by others, only its owner may read it afterwards.
TEST_F(ConfigTest, AWrittenFileIsReadableOnlyByItsOwner) {
  struct ModeCase {
    const char* name;
    // Octal mode that chmod sets before the write.
    int existingMode;  // -1: no file before the write
  };
  const ModeCase cases[] = {
      {"created by the write", -1}, {"readable by all before", 0644}, {"group-writable before", 0660}};
  for (const ModeCase& c : cases) {
    RemoveConfig();
    if (c.existingMode >= 0) {
      WriteRawConfig("[LoginInfo]\r\nUserName=admin\r\n");
      // chmod sets the mode exactly, ignoring the umask, so the case really starts with the file
      // open to others.
      ASSERT_EQ(chmod(configPath_.c_str(), c.existingMode), 0) << c.name;
    }
    EXPECT_TRUE(CommonTools::write_config(L"LoginInfo", L"PassWord", L"secret")) << c.name;
    struct stat info;
    ASSERT_EQ(stat(configPath_.c_str(), &info), 0) << c.name;
    // The 0077 mask keeps the group and other bits: 0600 gives 0, while 0644 leaves 044 and fails;
    // std::oct prints the mode in octal.
    EXPECT_EQ(info.st_mode & 0077, 0u) << c.name << ": mode " << std::oct << (info.st_mode & 0777);
    EXPECT_EQ(CommonTools::read_login_config(L"PassWord"), L"secret") << c.name;
  }
}

// Tests run as root, so the failure cannot come from permissions: a folder stands
// where the file should be.
TEST_F(ConfigTest, WriteReportsFailureWhenTheFileCannotBeWritten) {
  // As root a permission bit cannot stop the write, so a folder at the path does; TearDown's rm
  // -rf removes it.
  ASSERT_EQ(mkdir(configPath_.c_str(), 0755), 0);
  EXPECT_FALSE(CommonTools::write_config(L"LoginInfo", L"ServerAddr", L"http://10.0.0.2/"));
  // The failed write must leave nothing readable under the key.
  EXPECT_EQ(CommonTools::read_login_config(L"ServerAddr"), L"");
}

}  // namespace
