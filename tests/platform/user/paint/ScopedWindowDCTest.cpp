// A window's DC or the screen's, owned: given back once, by its last owner, and never by
// an owner it was moved out of.
#include <gtest/gtest.h>

#include <utility>

#include "platform/user/paint/ScopedWindowDC.h"
#include "tests/platform/user/support/TracedTest.h"

namespace {

using platform::user::ScopedWindowDC;
using test::TraceWindow;
using test::WindowSpec;

bool Alive(HDC dc) { return GetObjectType(dc) == DWORD(OBJ_DC); }

class ScopedWindowDCTest : public test::TracedTest {};

TEST_F(ScopedWindowDCTest, TheLastOwnerGivesTheDcBackAndNoEarlierOne) {
  gui.Call([&] {
    const HWND window = TraceWindow::Create(trace, WindowSpec{"w", WS_POPUP | WS_VISIBLE, 0, {0, 0, 40, 30}});
    for (HWND owner : {window, HWND(nullptr)}) {
      HDC dc = nullptr;
      {
        ScopedWindowDC outer;
        {
          ScopedWindowDC first(owner);
          dc = first.Get();
          ASSERT_TRUE(Alive(dc));
          EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
          ScopedWindowDC second(std::move(first));
          EXPECT_FALSE(first);
          outer = std::move(second);
          EXPECT_FALSE(second);
        }
        EXPECT_TRUE(Alive(dc)) << "given back by an owner it was moved out of";
        EXPECT_EQ(outer.Window(), owner);
      }
      EXPECT_FALSE(Alive(dc)) << "kept after its last owner";
    }
    DestroyWindow(window);
  });
}

TEST_F(ScopedWindowDCTest, ResetGivesTheDcBackAtOnce) {
  gui.Call([&] {
    ScopedWindowDC owner(nullptr);
    const HDC dc = owner.Get();
    ASSERT_TRUE(Alive(dc));
    owner.Reset();
    EXPECT_FALSE(Alive(dc));
    EXPECT_FALSE(owner);
    owner.Reset();  // nothing left to give back
  });
}

}  // namespace
