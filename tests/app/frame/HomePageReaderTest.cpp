// The home page's reader replaces readings one after another while their workers end on
// their own time: each reading it lets go is joined before it is dropped, whenever its
// worker ends.
#include <gtest/gtest.h>

#include <chrono>

#include "app/frame/home/HomePageReader.h"
#include "testing/driver/TestDriver.h"

namespace {

// No plan is cached, so each reading ends as soon as its worker runs. A worker that ended
// between the reader's look for ended readings and its dropping of them was dropped
// unjoined, which ends the program (std::terminate): many short readings in a row make
// that moment likely enough to catch within a few seconds (before the fix, within a
// fraction of one).
TEST(HomePageReader, ReadingsReplacedWhileTheirWorkersEndAreJoinedBeforeTheyGo) {
  platform::headless::TestDriver driver;
  const HWND nobody = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7fff0001));
  SYSTEMTIME now = {};
  now.wYear = 2026;
  now.wMonth = 12;
  now.wDay = 12;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int readings = 0;
  {
    HomePageReader reader;
    while (std::chrono::steady_clock::now() < end && readings < 20000) {
      reader.Start(nobody, true, 0, 0, now, false, [](HomePageReader::Answer) {});
      ++readings;
    }
    EXPECT_TRUE(reader.Reading());
  }
  EXPECT_GT(readings, 0);
}

}  // namespace
