// A memory DC owned for a scope is deleted once, by its last owner.
#include <gtest/gtest.h>

#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/ScopedCompatibleDC.h"

namespace {

using platform::gdi::ScopedCompatibleDC;

// A handle counts as alive only while it still reports OBJ_MEMDC, so a deleted DC reads as false.
bool Alive(HDC dc) { return GetObjectType(dc) == DWORD(OBJ_MEMDC); }

TEST(ScopedCompatibleDC, TheLastOwnerDeletesAndNoEarlierOne) {
  HDC dc = nullptr;
  {
    ScopedCompatibleDC outer;
    EXPECT_FALSE(outer);
    {
      // Built from nullptr, an owner holds a live memory DC, as the assertion checks, while the
      // default-constructed outer stays empty.
      ScopedCompatibleDC first(nullptr);
      dc = first.Get();
      ASSERT_TRUE(Alive(dc));
      ScopedCompatibleDC second(std::move(first));
      EXPECT_FALSE(first);
      outer = std::move(second);
      EXPECT_FALSE(second);
    }
    EXPECT_TRUE(Alive(dc)) << "deleted by an owner it was moved out of";
    // The DC that replacement holds is read back as kept. Once it is moved into outer, only kept
    // may remain alive and outer's old DC must be gone.
    ScopedCompatibleDC replacement(dc);
    const HDC kept = replacement.Get();
    outer = std::move(replacement);
    EXPECT_FALSE(Alive(dc)) << "an owner assigned to lets its old DC go";
    dc = kept;
    EXPECT_TRUE(Alive(dc));
  }
  EXPECT_FALSE(Alive(dc));
}

TEST(ScopedCompatibleDC, ADcThatIsNoneMakesAnEmptyOwner) {
  // A handle that names no DC leaves the owner empty, and Reset on an empty owner keeps Get at
  // nullptr.
  ScopedCompatibleDC owner(reinterpret_cast<HDC>(0x1234));
  EXPECT_FALSE(owner);
  owner.Reset();
  EXPECT_EQ(owner.Get(), nullptr);
}

}  // namespace
