// The settings file that holds the stored account is kept to its owner: made 0600 when
// it is missing (whatever the process's umask lets through), stripped of group and other
// bits when it exists (through a link, the file it names), its bytes untouched, and the
// profile writes that follow keep the mode.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/files/PrivateProfile.h"
#include "platform/win32.h"
#include "testing/files/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::codepage::Utf8ToWide;

// The program names its files with '\'.
std::wstring ProgramPath(const std::string& path) {
  std::wstring wide = Utf8ToWide(path);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return wide;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

std::string BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class KeepProfilePrivate : public ::testing::Test {
 protected:
  // An open umask shows the mode the file is made with, not what the umask leaves of it.
  KeepProfilePrivate() : savedMask_(::umask(0)) {}
  ~KeepProfilePrivate() override { ::umask(savedMask_); }

  void Put(const std::string& path, const std::string& bytes, mode_t mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }

  test_support::ScratchFolder scratch;

 private:
  mode_t savedMask_;
};

TEST_F(KeepProfilePrivate, AMissingFileIsMadeEmptyForItsOwnerOnly) {
  const std::string ini = scratch.file("Config.ini");
  ASSERT_TRUE(platform::KeepProfilePrivate(ProgramPath(ini).c_str()));
  ASSERT_TRUE(fs::exists(ini));
  EXPECT_EQ(ModeOf(ini), mode_t(0600));
  EXPECT_EQ(BytesOf(ini), "");
}

// Existing files keep their owner's bits and bytes and lose everyone else's.
TEST_F(KeepProfilePrivate, AnExistingFileLosesGroupAndOtherBitsAndKeepsItsBytes) {
  const struct {
    const char* name;
    mode_t before;
    mode_t after;
  } cases[] = {
      {"readable by all", 0644, 0600},
      {"writable by all", 0666, 0600},
      {"executable by its owner", 0755, 0700},
      {"already private", 0600, 0600},
      {"read-only to its owner", 0400, 0400},
  };
  const std::string bytes = "[LoginInfo]\r\nUserName=admin\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini = scratch.file("Config.ini");
    Put(ini, bytes, c.before);
    EXPECT_TRUE(platform::KeepProfilePrivate(ProgramPath(ini).c_str()));
    EXPECT_EQ(ModeOf(ini), c.after);
    EXPECT_EQ(BytesOf(ini), bytes);
    fs::remove(ini);
  }
}

TEST_F(KeepProfilePrivate, ALinkLeadsToTheFileItNamesWhichIsKeptPrivate) {
  const std::string target = scratch.file("shared.ini");
  const std::string link = scratch.file("Config.ini");
  Put(target, "[A]\r\nx=1\r\n", 0664);
  fs::create_symlink(target, link);
  EXPECT_TRUE(platform::KeepProfilePrivate(ProgramPath(link).c_str()));
  EXPECT_EQ(ModeOf(target), mode_t(0600));
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(BytesOf(target), "[A]\r\nx=1\r\n");
}

TEST_F(KeepProfilePrivate, WritesThatFollowKeepTheModeAndTheValue) {
  const std::string ini = scratch.file("Config.ini");
  ASSERT_TRUE(platform::KeepProfilePrivate(ProgramPath(ini).c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"LoginInfo", L"PassWord", L"secret", ProgramPath(ini).c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"LoginInfo", L"UserName", L"admin", ProgramPath(ini).c_str()));
  EXPECT_EQ(ModeOf(ini), mode_t(0600));
  wchar_t value[32] = {0};
  GetPrivateProfileStringW(L"LoginInfo", L"PassWord", L"", value, 32, ProgramPath(ini).c_str());
  EXPECT_STREQ(value, L"secret");
}

TEST_F(KeepProfilePrivate, FailsSayingWhyWhenNothingCanBeKept) {
  SetLastError(0);
  EXPECT_FALSE(platform::KeepProfilePrivate(nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

  SetLastError(0);
  EXPECT_FALSE(platform::KeepProfilePrivate(ProgramPath(scratch.file("nowhere/Config.ini")).c_str()));
  EXPECT_NE(GetLastError(), DWORD(0));
  EXPECT_FALSE(fs::exists(scratch.file("nowhere")));
}

}  // namespace
