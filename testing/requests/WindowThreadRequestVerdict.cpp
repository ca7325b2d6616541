/*
 * Judges each request that the platform's window-thread guard reports. Before main, Report is
 * installed as the guard's reporter. For each report it either appends a line to the file named by
 * PATROL_REQUEST_GUARD_RECORD, or fails the running gtest test unless the caller, as
 * RequestCaller::Name gives it, is in the list file. The list is read once, on the first lookup,
 * and kept for the rest of the program.
 */
#include "testing/requests/WindowThreadRequestVerdict.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/net/RequestCaller.h"
#include "platform/base/net/WindowThreadGuard.h"

namespace test_support {

namespace {

// Each line is trimmed at both ends; a trailing "\r" is dropped too, so a file with CRLF endings
// still matches. Blank lines and lines starting with '#' are skipped. A missing file gives an
// empty list, because the first getline fails.
std::vector<std::string> ReadList() {
  std::vector<std::string> callers;
  std::ifstream in(WindowThreadRequestVerdict::ListPath());
  std::string line;
  while (std::getline(in, line)) {
    line.erase(0, line.find_first_not_of(" \t"));
    // On a line that trimmed to nothing, find_last_not_of returns npos, and npos + 1 wraps to 0,
    // so erase(0) leaves it empty.
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty() || line[0] == '#') continue;
    callers.push_back(line);
  }
  return callers;
}

std::string RunningTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A request made outside any test, such as one from a static object's start, is recorded under
  // this name.
  if (test == nullptr) return "(between tests)";
  return std::string(test->test_suite_name()) + "." + test->name();
}

// One write per line, appended: the programs of a parallel run share the file.
void Record(const char* file, const std::string& caller, const char* road) {
  const std::string line = caller + "\t" + road + "\t" + RunningTest() + "\n";
  // O_APPEND puts every write at the current end even when several processes hold the file open.
  // If the open fails, the line is dropped without a word.
  const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const ssize_t written = write(fd, line.data(), line.size());
  (void)written;
  close(fd);
}

// Before main, so a request of a static object's start is judged as well.
const bool g_installed = [] {
  platform::net::WindowThreadGuard::SetReporter(&WindowThreadRequestVerdict::Report);
  return true;
}();

}  // namespace

// The path comes from the PATROL_UI_THREAD_ROADS macro, which the build must define.
std::string WindowThreadRequestVerdict::ListPath() { return PATROL_UI_THREAD_ROADS; }

const std::vector<std::string>& WindowThreadRequestVerdict::ListedCallers() {
  // A function-local static is read once, on first use, with initialization safe across threads;
  // later edits to the file go unseen.
  static const std::vector<std::string> callers = ReadList();
  return callers;
}

bool WindowThreadRequestVerdict::IsListed(const std::string& caller) {
  const std::vector<std::string>& callers = ListedCallers();
  return std::find(callers.begin(), callers.end(), caller) != callers.end();
}

void WindowThreadRequestVerdict::Report(const char* road) {
  (void)g_installed;
  const std::string caller = platform::net::RequestCaller::Name();
  // Record mode wins over the verdict: listed callers are recorded too, and no test fails.
  if (const char* file = std::getenv("PATROL_REQUEST_GUARD_RECORD")) {
    Record(file, caller, road);
    return;
  }
  if (IsListed(caller)) return;
  ADD_FAILURE() << "a request sent on a thread that owns windows: road " << road << ", caller " << caller
                << " (a window waits on the network: move the request to a worker)";
}

}  // namespace test_support
