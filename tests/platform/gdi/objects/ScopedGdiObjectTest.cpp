// An owned GDI object is deleted once, by its last owner: never by an owner it was moved
// out of, never when it replaces itself, never after it was given up.
#include <gtest/gtest.h>

#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/ScopedGdiObject.h"

namespace {

using platform::gdi::ScopedGdiObject;

// Any live GDI object reports a nonzero type, so the same check serves regions, brushes and fonts.
bool Alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(ScopedGdiObject, TheLastOwnerDeletesAndNoEarlierOne) {
  HRGN region = CreateRectRgn(0, 0, 4, 4);
  {
    ScopedGdiObject<HRGN> outer;
    {
      ScopedGdiObject<HRGN> first(region);
      // Each move empties its source, so when the inner block ends first and second delete nothing
      // and outer alone still holds the region.
      ScopedGdiObject<HRGN> second(std::move(first));
      EXPECT_FALSE(first);
      outer = std::move(second);
      EXPECT_FALSE(second);
    }
    EXPECT_TRUE(Alive(region)) << "deleted by an owner it was moved out of";
    EXPECT_EQ(outer.Get(), region);
  }
  EXPECT_FALSE(Alive(region));
}

TEST(ScopedGdiObject, ResetDeletesWhatItHeldUnlessItIsTakenAgain) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  ScopedGdiObject<HBRUSH> owner(red);
  // Resetting to the object already held must not delete it, or the owner would be left holding a
  // dead handle.
  owner.Reset(red);
  EXPECT_TRUE(Alive(red)) << "the same object taken again";
  owner.Reset(blue);
  EXPECT_FALSE(Alive(red));
  EXPECT_EQ(owner.Get(), blue);
  ScopedGdiObject<HBRUSH> other(CreateSolidBrush(RGB(0, 255, 0)));
  const HBRUSH green = other.Get();
  // Move assignment deletes blue, which owner held until now, and takes green without deleting it;
  // other is left empty.
  owner = std::move(other);
  EXPECT_FALSE(Alive(blue)) << "an owner assigned to lets its old object go";
  EXPECT_TRUE(Alive(green));
  owner.Reset();
  EXPECT_FALSE(Alive(green));
  EXPECT_FALSE(owner);
}

TEST(ScopedGdiObject, AnObjectGivenUpStaysTheCallers) {
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Sans");
  {
    ScopedGdiObject<HFONT> owner(font);
    // Release hands the font back and empties the owner, so leaving the block deletes nothing and
    // the test deletes the font itself.
    EXPECT_EQ(owner.Release(), font);
  }
  EXPECT_TRUE(Alive(font));
  DeleteObject(font);
}

}  // namespace
