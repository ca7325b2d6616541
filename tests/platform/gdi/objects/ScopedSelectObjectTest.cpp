// A selection for a scope: the DC gets back what it held, whichever way the scope ends,
// and a selection handed on is restored once, by its last holder.
#include <gtest/gtest.h>

#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/ScopedSelectObject.h"

namespace {

using platform::gdi::ScopedSelectObject;

class ScopedSelectObjectTest : public ::testing::Test {
 protected:
  ~ScopedSelectObjectTest() override {
    DeleteObject(red);
    DeleteObject(blue);
    DeleteDC(dc);
  }
  HGDIOBJ Brush() const { return GetCurrentObject(dc, OBJ_BRUSH); }

  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ stock = GetStockObject(WHITE_BRUSH);
};

TEST_F(ScopedSelectObjectTest, NestedScopesRestoreInTurn) {
  {
    ScopedSelectObject outer(dc, red);
    EXPECT_EQ(outer.Previous(), stock);
    {
      ScopedSelectObject inner(dc, blue);
      EXPECT_EQ(inner.Previous(), red);
      EXPECT_EQ(Brush(), blue);
    }
    EXPECT_EQ(Brush(), red);
  }
  EXPECT_EQ(Brush(), stock);
}

TEST_F(ScopedSelectObjectTest, ASelectionThatDidNotHappenRestoresNothing) {
  struct Case {
    const char* what;
    HDC dc;
    HGDIOBJ object;
  } const cases[] = {
      {"no object", dc, nullptr},
      {"no DC", nullptr, red},
      {"a handle that is no object", dc, reinterpret_cast<HGDIOBJ>(0x1234)},
  };
  for (const Case& c : cases) {
    SelectObject(dc, blue);
    {
      ScopedSelectObject scope(c.dc, c.object);
      EXPECT_EQ(scope.Previous(), nullptr) << c.what;
      SelectObject(dc, red);  // the caller's own selection within the scope stays
    }
    EXPECT_EQ(Brush(), red) << c.what;
  }
}

TEST_F(ScopedSelectObjectTest, AMovedSelectionIsRestoredOnceByItsLastHolder) {
  {
    ScopedSelectObject first(dc, red);
    {
      ScopedSelectObject second(std::move(first));
      EXPECT_EQ(first.Previous(), nullptr);
      SelectObject(dc, blue);
      second.Restore();
      EXPECT_EQ(Brush(), stock) << "restored early";
      SelectObject(dc, blue);
    }
    EXPECT_EQ(Brush(), blue) << "nothing restored twice";
  }
  EXPECT_EQ(Brush(), blue) << "the moved-from selection restores nothing";
}

// A font or bitmap deleted while selected lives on until the DC lets it go: the scope's
// restore is what lets the deletion happen.
TEST_F(ScopedSelectObjectTest, RestoringLetsAnObjectDeletedWhileSelectedGo) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  {
    ScopedSelectObject scope(dc, bitmap);
    DeleteObject(bitmap);
    EXPECT_EQ(GetObjectType(bitmap), DWORD(OBJ_BITMAP)) << "still selected";
  }
  EXPECT_EQ(GetObjectType(bitmap), 0u);
}

}  // namespace
