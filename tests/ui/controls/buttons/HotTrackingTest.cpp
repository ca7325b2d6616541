// The hot look of the controls that light up under the mouse: it comes when the mouse
// enters and goes when it leaves, each time, and a control the mouse entered while it
// was disabled stays unlit once enabled until the mouse enters again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/ui/ControlHarness.h"
#include "tests/ui/controls/support/SkinFiles.h"
#include "tests/ui/controls/support/TestSkin.h"

namespace {

const uint32_t kNormalLook = 0xFF808080;
const uint32_t kHotLook = 0xFF00A000;

#define LOOKS L" width=\"120\" normalimage=\"normal.png\" hotimage=\"hot.png\"/>"

TEST(HotTracking, FollowsTheMouseInAndOut) {
  controltest::SkinFiles files;
  files.SolidPng("normal.png", kNormalLook);
  files.SolidPng("hot.png", kHotLook);
  const struct {
    const wchar_t* element;  // named "c", in a row 40 high
    POINT over;              // where the mouse goes, from the control's corner
    POINT probe;             // the pixel that shows the look
  } cases[] = {
      {L"<Edit name=\"c\"" LOOKS, POINT{60, 20}, POINT{110, 35}},
      {L"<RichEdit name=\"c\"" LOOKS, POINT{60, 20}, POINT{110, 35}},
      {L"<Combo name=\"c\"" LOOKS, POINT{60, 20}, POINT{110, 35}},
      {L"<ListHeaderItem name=\"c\"" LOOKS, POINT{60, 20}, POINT{60, 35}},
      {L"<Button name=\"c\"" LOOKS, POINT{60, 20}, POINT{110, 35}},
      {L"<Option name=\"c\"" LOOKS, POINT{60, 20}, POINT{110, 35}},
      // Only the thumb lights up, and only while the mouse is over it.
      {L"<Slider name=\"c\" width=\"120\" height=\"40\" thumbimage=\"normal.png\" thumbhotimage=\"hot.png\" "
       L"thumbsize=\"10,20\"/>",
       POINT{5, 20}, POINT{5, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.element).substr(0, 16).c_str());
    platform::headless::TestDriver driver;
    controltest::ControlHarness h(driver, controltest::TestSkin(std::wstring(L"<HorizontalLayout height=\"40\">") +
                                                                 c.element +
                                                                 L"<Control/></HorizontalLayout><Control name=\"away\"/>"));
    ASSERT_TRUE(h.Created());
    h.MoveTo(L"away", POINT{5, 5});
    // A focused edit shows its focused look over the hot one.
    h.OnGui([&] { h.Manager().SetFocus(nullptr); });
    for (int round = 1; round <= 2; ++round) {
      EXPECT_EQ(h.Pixel(L"c", c.probe), kNormalLook) << "before entry " << round;
      h.MoveTo(L"c", c.over);
      EXPECT_EQ(h.Pixel(L"c", c.probe), kHotLook) << "entry " << round;
      h.MoveTo(L"away", POINT{5, 5});
    }
    EXPECT_EQ(h.Pixel(L"c", c.probe), kNormalLook) << "after leaving";

    h.OnGui([&] { h.Find(L"c")->SetEnabled(false); });
    h.MoveTo(L"c", c.over);
    h.OnGui([&] { h.Find(L"c")->SetEnabled(true); });
    EXPECT_EQ(h.Pixel(L"c", c.probe), kNormalLook) << "entered while disabled";
  }
}

}  // namespace
