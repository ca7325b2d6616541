// The program's variables are in the environment before a journey's world starts any
// thread: set later, while the world's window thread opened its display, the
// environment's table moved under the reading thread and the process crashed.
#include <gtest/gtest.h>

#include <cstdlib>

namespace journeys {
namespace {

TEST(JourneyProcess, TheProgramsFoldersAreNamedBeforeAnyWorldIsMade) {
  for (const char* name : {"PATROL_LOGIN_SESSION_DIR", "PATROL_INSTANCE_COUNTER"}) {
    EXPECT_NE(std::getenv(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace journeys
