// The hot look of the controls that light up under the mouse: it comes when the mouse
// enters and goes when it leaves, each time, and a control the mouse entered while it
// was disabled stays unlit once enabled until the mouse enters again.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "testing/ui/ControlHarness.h"
#include "tests/ui/controls/support/SkinFiles.h"
#include "tests/ui/controls/support/TestSkin.h"

namespace {

using controltest::ControlHarness;
using controltest::SkinFiles;
using controltest::TestSkin;

const uint32_t kNormal = 0xFF808080;
const uint32_t kHot = 0xFF00A000;

#define LOOKS L"normalimage=\"normal.png\" hotimage=\"hot.png\" "
#define THUMB L"thumbimage=\"normal.png\" thumbhotimage=\"hot.png\" thumbsize=\"10,20\" "

struct HotCase {
  const char* what;
  const wchar_t* element;  // named "c", 120 wide, in a row 40 high
  POINT over;              // where the mouse goes, from the control's corner
  POINT probe;             // the pixel that shows the look
};

void PrintTo(const HotCase& c, std::ostream* os) { *os << c.what; }

class HotTracking : public ::testing::TestWithParam<HotCase> {};

TEST_P(HotTracking, FollowsTheMouseInAndOut) {
  const HotCase& c = GetParam();
  SkinFiles files;
  files.SolidPng("normal.png", kNormal);
  files.SolidPng("hot.png", kHot);
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(std::wstring(L"<HorizontalLayout height=\"40\">") + c.element +
                                    L"<Control/></HorizontalLayout><Control name=\"away\"/>"));
  ASSERT_TRUE(h.Created());
  h.MoveTo(L"away", POINT{5, 5});
  // A focused edit shows its focused look over the hot one.
  h.OnGui([&] { h.Manager().SetFocus(nullptr); });
  for (int round = 1; round <= 2; ++round) {
    EXPECT_EQ(h.Pixel(L"c", c.probe), kNormal) << "before entry " << round;
    h.MoveTo(L"c", c.over);
    EXPECT_EQ(h.Pixel(L"c", c.probe), kHot) << "entry " << round;
    h.MoveTo(L"away", POINT{5, 5});
  }
  EXPECT_EQ(h.Pixel(L"c", c.probe), kNormal) << "after leaving";

  h.OnGui([&] { h.Find(L"c")->SetEnabled(false); });
  h.MoveTo(L"c", c.over);
  h.OnGui([&] { h.Find(L"c")->SetEnabled(true); });
  EXPECT_EQ(h.Pixel(L"c", c.probe), kNormal) << "entered while disabled";
}

const HotCase kHotCases[] = {
    {"Edit", L"<Edit name=\"c\" width=\"120\" " LOOKS L"/>", POINT{60, 20}, POINT{110, 35}},
    {"RichEdit", L"<RichEdit name=\"c\" width=\"120\" " LOOKS L"/>", POINT{60, 20}, POINT{110, 35}},
    {"Combo", L"<Combo name=\"c\" width=\"120\" " LOOKS L"/>", POINT{60, 20}, POINT{110, 35}},
    {"ListHeaderItem", L"<ListHeaderItem name=\"c\" width=\"120\" " LOOKS L"/>", POINT{60, 20}, POINT{60, 35}},
    {"Button", L"<Button name=\"c\" width=\"120\" " LOOKS L"/>", POINT{60, 20}, POINT{110, 35}},
    {"Option", L"<Option name=\"c\" width=\"120\" " LOOKS L"/>", POINT{60, 20}, POINT{110, 35}},
    // Only the thumb lights up, and only while the mouse is over it.
    {"SliderThumb", L"<Slider name=\"c\" width=\"120\" height=\"40\" " THUMB L"/>", POINT{5, 20}, POINT{5, 20}},
};

INSTANTIATE_TEST_SUITE_P(Controls, HotTracking, ::testing::ValuesIn(kHotCases),
                         [](const ::testing::TestParamInfo<HotCase>& info) { return info.param.what; });

}  // namespace
