// Global memory blocks: what a fixed and a movable block give when locked, sized,
// unlocked, grown and freed, and what a handle that is no block gives.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/core/Error.h"
#include "platform/base/core/GlobalMemory.h"

namespace {

// One row of the parameterised block test: the name given to the generated test, the allocation
// flags, and whether a locked pointer should equal the handle itself.
struct BlockCase {
  const char* what;
  UINT flags;
  bool handleIsMemory;
};

class GlobalBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(GlobalBlock, LocksToItsBytesAndFreesOnce) {
  const BlockCase& c = GetParam();
  // GMEM_ZEROINIT is added to whichever flag the row gives, so both rows can expect all sixteen
  // bytes to read zero.
  HGLOBAL hMem = GlobalAlloc(c.flags | GMEM_ZEROINIT, 16);
  ASSERT_NE(hMem, nullptr);
  EXPECT_EQ(GlobalSize(hMem), 16u);
  auto* bytes = static_cast<BYTE*>(GlobalLock(hMem));
  ASSERT_NE(bytes, nullptr);
  // A fixed block locks to the handle's own address, while a movable block hands back a pointer
  // different from its handle.
  EXPECT_EQ(bytes == hMem, c.handleIsMemory);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], 0) << "zero-initialised, byte " << i;
  std::memcpy(bytes, "patrol", 6);
  GlobalUnlock(hMem);
  EXPECT_EQ(std::memcmp(GlobalLock(hMem), "patrol", 6), 0) << "the bytes stay behind the handle";
  GlobalUnlock(hMem);
  EXPECT_EQ(GlobalFree(hMem), nullptr);
  // Freeing the same handle a second time returns the handle, which is how a failed free reports
  // itself, and the freed handle's size then reads 0.
  EXPECT_EQ(GlobalFree(hMem), hMem) << "a freed block is no block";
  EXPECT_EQ(GlobalSize(hMem), 0u);
}

INSTANTIATE_TEST_SUITE_P(Memory, GlobalBlock,
                         ::testing::Values(BlockCase{"Fixed", GMEM_FIXED, true},
                                           BlockCase{"Movable", GMEM_MOVEABLE, false}),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.what; });

TEST(GlobalMemory, AMovableBlockCountsItsLocks) {
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(GlobalLock(hMem), nullptr);
  ASSERT_NE(GlobalLock(hMem), nullptr);
  // GlobalUnlock returns nonzero while the lock count stays above zero: after two locks, one
  // unlock leaves one lock.
  EXPECT_TRUE(GlobalUnlock(hMem)) << "still locked once";
  // The error is seeded first, so the next check can show that the last real unlock cleared it to
  // NO_ERROR instead of leaving it alone.
  SetLastError(ERROR_INVALID_FUNCTION);
  EXPECT_FALSE(GlobalUnlock(hMem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "unlocked now";
  // A third unlock, with the count already at zero, fails with ERROR_NOT_LOCKED.
  EXPECT_FALSE(GlobalUnlock(hMem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  GlobalFree(hMem);
}

TEST(GlobalMemory, AnEmptyMovableBlockHasNoBytesToLock) {
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(hMem, nullptr);
  EXPECT_EQ(GlobalSize(hMem), 0u);
  // A zero-byte movable block still has a handle and frees cleanly, but it has no bytes, so
  // locking it yields null.
  EXPECT_EQ(GlobalLock(hMem), nullptr);
  EXPECT_EQ(GlobalFree(hMem), nullptr);
}

TEST(GlobalMemory, GrowingKeepsTheBytesAndAMovableHandle) {
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(hMem), "abc", 3);
  GlobalUnlock(hMem);
  // Growing from 3 to 6 bytes with GMEM_ZEROINIT keeps the same handle and "abc", and zeroes the
  // three new bytes.
  EXPECT_EQ(GlobalReAlloc(hMem, 6, GMEM_ZEROINIT), hMem);
  EXPECT_EQ(GlobalSize(hMem), 6u);
  const BYTE expected[] = {'a', 'b', 'c', 0, 0, 0};
  EXPECT_EQ(std::memcmp(GlobalLock(hMem), expected, 6), 0);
  GlobalUnlock(hMem);
  GlobalFree(hMem);

  HGLOBAL hFixed = GlobalAlloc(GMEM_FIXED, 3);
  // Without GMEM_MOVEABLE a fixed block is not grown to 64 bytes: the call returns null and the
  // size of 3 stands.
  EXPECT_EQ(GlobalReAlloc(hFixed, 64, 0), nullptr) << "a fixed block grows only where it may move";
  EXPECT_EQ(GlobalSize(hFixed), 3u);
  HGLOBAL hMoved = GlobalReAlloc(hFixed, 64, GMEM_MOVEABLE);
  ASSERT_NE(hMoved, nullptr);
  EXPECT_EQ(GlobalSize(hMoved), 64u);
  EXPECT_EQ(GlobalLock(hMoved), hMoved) << "still fixed: the handle is the memory";
  GlobalFree(hMoved);
}

TEST(GlobalMemory, AHandleThatIsNoBlockIsRefused) {
  int notABlock = 0;
  SetLastError(NO_ERROR);
  // A stack address passed as a handle is refused by lock, size, free and realloc alike, with
  // ERROR_INVALID_HANDLE from the lock.
  EXPECT_EQ(GlobalLock(&notABlock), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalSize(&notABlock), 0u);
  EXPECT_EQ(GlobalFree(&notABlock), &notABlock);
  EXPECT_EQ(GlobalReAlloc(&notABlock, 8, GMEM_MOVEABLE), nullptr);
}

}  // namespace
