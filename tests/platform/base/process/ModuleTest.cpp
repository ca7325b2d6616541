/*
 * Checks the module, thread and debug-output calls of the layer. GetModuleFileNameW must report
 * the canonical /proc/self/exe path and cut it as Windows does. GetModuleHandleW must give stable
 * handles for the program and for system library names however they are spelled. Thread ids and
 * last errors must be kept per thread. OutputDebugString must write to stderr only when
 * PLATFORM_DEBUG_OUTPUT is set.
 */
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32.h"

namespace {

std::wstring RealExecutable() {
  return platform::codepage::Utf8ToWide(std::filesystem::canonical("/proc/self/exe").string());
}

// A traced example for a path of length 20: a buffer of 20 receives 19 characters plus a
// terminator, returns 20 and sets ERROR_INSUFFICIENT_BUFFER, while a buffer of 21 holds the whole
// path, returns 20 and sets ERROR_SUCCESS.
TEST(Module, FileNameIsTheRealExecutableCutAsWindowsCutsIt) {
  const std::wstring real = RealExecutable();
  const DWORD length = static_cast<DWORD>(real.size());
  struct Case {
    DWORD size;
    DWORD result;
    std::wstring text;
    DWORD error;
  } cases[] = {
      {length + 10, length, real, ERROR_SUCCESS},
      {length + 1, length, real, ERROR_SUCCESS},
      {length, length, real.substr(0, length - 1), ERROR_INSUFFICIENT_BUFFER},
      {5, 5, real.substr(0, 4), ERROR_INSUFFICIENT_BUFFER},
      {1, 1, L"", ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case& c : cases) {
    // One extra sentinel slot after the size passed in catches any write past the buffer.
    std::vector<WCHAR> buffer(c.size + 1, L'#');
    // Priming the last error with an unrelated value shows that the call itself sets ERROR_SUCCESS
    // on success.
    SetLastError(12345);
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), c.size), c.result) << c.size;
    EXPECT_EQ(std::wstring(buffer.data()), c.text) << c.size;
    EXPECT_EQ(GetLastError(), c.error) << c.size;
    EXPECT_EQ(buffer[c.size], L'#') << "wrote past the buffer of " << c.size;
  }
  // The reported path stays in POSIX form, with no backslashes.
  EXPECT_EQ(real.find(L'\\'), std::wstring::npos);
}

TEST(Module, ProgramHandleIsStableAndNamesTheProgram) {
  HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(GetModuleHandleW(nullptr), program);
  WCHAR path[4096];
  DWORD length = GetModuleFileNameW(program, path, 4096);
  EXPECT_EQ(std::wstring(path, length), RealExecutable());

  EXPECT_EQ(GetModuleHandleW(L"nosuch.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // An address that is not a module handle yields zero.
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&length), path, 4096), 0u);
}

// The framework looks its blending functions up through these names before it
// falls back to slower drawing, so each must give the same handle as loading it.
TEST(Module, SystemLibrariesHaveFixedHandlesWhateverTheSpelling) {
  const HMODULE msimg32 = GetModuleHandleW(L"msimg32.dll");
  ASSERT_NE(msimg32, nullptr);
  const HMODULE user32 = GetModuleHandleW(L"User32.dll");
  ASSERT_NE(user32, nullptr);
  EXPECT_NE(msimg32, user32);
  EXPECT_NE(msimg32, GetModuleHandleW(nullptr));
  // Upper case, a missing extension and a full Windows system path must all map to the same
  // handle, while a truncated extension must not match.
  const struct {
    const wchar_t* name;
    HMODULE expected;
  } cases[] = {
      {L"MSIMG32.DLL", msimg32},
      {L"msimg32", msimg32},
      {L"C:\\Windows\\System32\\msimg32.dll", msimg32},
      {L"user32", user32},
      {L"msimg32.dl", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetModuleHandleW(c.name), c.expected) << c.name;
  }
}

TEST(Module, ThreadIdsAndLastErrorsArePerThread) {
  const DWORD mine = GetCurrentThreadId();
  // The thread id must be the kernel thread id, and the process id must be getpid.
  EXPECT_EQ(mine, static_cast<DWORD>(syscall(SYS_gettid)));
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD other = 0;
  DWORD otherErrorAtStart = 99;
  std::thread worker([&] {
    other = GetCurrentThreadId();
    otherErrorAtStart = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
  });
  worker.join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, mine);
  // A new thread starts with ERROR_SUCCESS, and its own SetLastError does not leak back into this
  // thread.
  EXPECT_EQ(otherErrorAtStart, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(Module, DebugOutputGoesToStderrOnlyWhenAskedFor) {
  struct Case {
    bool enabled;
    std::string expected;
  } cases[] = {
      {false, ""},
      {true, u8"巡更 narrow\n巡更 wide\n"},
  };
  for (const Case& c : cases) {
    if (c.enabled) {
      setenv("PLATFORM_DEBUG_OUTPUT", "1", 1);
    } else {
      unsetenv("PLATFORM_DEBUG_OUTPUT");
    }
    // The narrow call's text is taken as GBK, and both calls must reach stderr as UTF-8.
    testing::internal::CaptureStderr();
    OutputDebugStringA("巡更 narrow\n");  // GBK
    OutputDebugStringW(L"巡更 wide\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
  // Unsetting the variable keeps it from affecting later tests in the same process.
  unsetenv("PLATFORM_DEBUG_OUTPUT");
}

}  // namespace
