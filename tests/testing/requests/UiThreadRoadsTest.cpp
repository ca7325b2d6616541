// The list of callers still sending on a window's thread is a list of jobs: it may only
// shrink, and each entry must be a function a developer can find and move.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <boost/filesystem.hpp>

#include "testing/requests/WindowThreadRequestVerdict.h"

namespace {

using test_support::WindowThreadRequestVerdict;

// How many entries the list had when it landed. It only goes down: lower it when a road
// moves to a worker and its entry goes; never raise it.
constexpr size_t kEntriesWhenLanded = 39;

// Every source text of app/ and data/, where the listed functions live.
std::string ProductSources() {
  std::string all;
  for (const char* folder : {"app", "data"}) {
    const boost::filesystem::path root = boost::filesystem::path(PATROL_SOURCE_DIR) / folder;
    for (boost::filesystem::recursive_directory_iterator it(root), end; it != end; ++it) {
      const std::string extension = it->path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream in(it->path().string());
      std::ostringstream text;
      text << in.rdbuf();
      all += text.str();
    }
  }
  return all;
}

TEST(UiThreadRoads, TheListNeverGrows) {
  EXPECT_LE(WindowThreadRequestVerdict::ListedCallers().size(), kEntriesWhenLanded)
      << "a new request on a window's thread goes to a worker, not onto "
      << WindowThreadRequestVerdict::ListPath();
}

TEST(UiThreadRoads, EachEntryIsAFunctionOfTheProgramListedOnce) {
  const std::string sources = ProductSources();
  ASSERT_FALSE(sources.empty());
  std::set<std::string> seen;
  for (const std::string& caller : WindowThreadRequestVerdict::ListedCallers()) {
    EXPECT_TRUE(seen.insert(caller).second) << caller << " is listed twice";
    // "A::f" is defined as "A::f(" in a source; a free function "f" is declared as "f(".
    const size_t split = caller.rfind("::");
    const std::string definition = caller + "(";
    const std::string member = split == std::string::npos ? definition : caller.substr(split + 2) + "(";
    EXPECT_NE(sources.find(definition), std::string::npos) << caller << " is no function of app/ or data/";
    EXPECT_NE(sources.find(member), std::string::npos) << caller;
  }
}

}  // namespace
