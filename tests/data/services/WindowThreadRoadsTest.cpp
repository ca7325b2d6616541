// A caller still on the list of roads to move keeps sending from its window's thread
// without failing its tests, through the real transport, until its job is done.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "data/services/SubSystemInfo.h"
#include "testing/requests/ThreadWindow.h"
#include "testing/requests/WindowThreadRequestVerdict.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::ThreadWindow;
using test_support::WindowThreadRequestVerdict;

TEST(WindowThreadRoads, AListedCallerSendsFromAWindowsThreadWithoutFailing) {
  ASSERT_TRUE(WindowThreadRequestVerdict::IsListed("GetSubSystemInnerServerInfo"));
  CampusWorld world;
  ThreadWindow window;
  ASSERT_NE(window.get(), nullptr);
  ::testing::TestPartResultArray failures;
  std::string address;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    address = GetSubSystemInnerServerInfo("E61");
  }
  EXPECT_EQ(failures.size(), 0);
  EXPECT_EQ(address, world.patrol.base_url());
  EXPECT_EQ(world.http().requests().size(), 1u);
}

}  // namespace
