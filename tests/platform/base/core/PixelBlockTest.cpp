// Memory for large pictures: zeroed, and from kMappedFrom on left out of a forked child,
// so that the parent writing it after a fork (the web engine forks its helper processes
// while windows paint) faults on no page. A child reading such a block finds none of the
// parent's picture there: it dies for want of the mapping, or, where a runtime of the
// child's own (a sanitizer's) mapped memory into the hole, reads something else. A small
// block is heap memory, which the child has.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/core/PixelBlock.h"

namespace {

using platform::PixelBlock;

// How a forked child that reads the block's last byte ends: 0 when it read what the
// parent wrote, 100 when it read something else, the signal that ended it otherwise.
int ChildReading(const PixelBlock& block, uint8_t expected) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(SIGSEGV, SIG_DFL);  // a sanitizer's handler would turn the fault into an exit
    const volatile uint8_t* last = block.Data() + block.Size() - 1;
    _exit(*last == expected ? 0 : 100);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PixelBlock, IsZeroedAndALargeOneIsLeftOutOfAForkedChild) {
  struct Case {
    const char* what;
    size_t bytes;
    bool childHasIt;
  } cases[] = {
      {"an icon's", 16 * 16 * 4, true},
      {"just below the mapped size", PixelBlock::kMappedFrom - 1, true},
      {"the mapped size", PixelBlock::kMappedFrom, false},
      {"a full-screen window's", 1920 * 1080 * 4, false},
  };
  for (const Case& c : cases) {
    PixelBlock block(c.bytes);
    ASSERT_TRUE(block) << c.what;
    EXPECT_EQ(block.Size(), c.bytes) << c.what;
    EXPECT_TRUE(std::all_of(block.Data(), block.Data() + c.bytes, [](uint8_t b) { return b == 0; })) << c.what;
    std::memset(block.Data(), 0x5A, c.bytes);
    const int childEnds = ChildReading(block, 0x5A);
    if (c.childHasIt) {
      EXPECT_EQ(childEnds, 0) << c.what;
    } else {
      EXPECT_TRUE(childEnds == SIGSEGV || childEnds == 100) << c.what << ": the child ended with " << childEnds;
    }
    PixelBlock moved = std::move(block);
    EXPECT_FALSE(block) << c.what << ": a moved block is empty";
    EXPECT_EQ(moved.Data()[c.bytes - 1], 0x5A) << c.what;
  }
  EXPECT_FALSE(PixelBlock(0)) << "nothing to hold";
}

}  // namespace
