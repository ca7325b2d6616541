// How the skin's attributes of labels, texts and buttons become text-format flags
// ("align" and "valign" words and their order, "multiline", "endellipsis"), and the
// size each asks for in its layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testing/ui/ControlHarness.h"
#include "tests/ui/controls/support/TestSkin.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using controltest::ControlHarness;
using controltest::TestSkin;

// One skin element with its attribute string, written into the tag as given so that the order of
// repeated or competing attributes is kept, and the exact text-format flags its control must
// report.
struct StyleCase {
  const char* what;
  const wchar_t* element;
  const wchar_t* attributes;
  UINT style;
};

// Gives gtest the case's name instead of its raw bytes when it prints a failing parameter.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.what; }

class TextStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TextStyle, FollowsTheAttributesInTheirOrder) {
  const StyleCase& c = GetParam();
  platform::headless::TestDriver driver;
  // The name "c" is what Find looks for; the attributes follow it in the order the case gives,
  // which is what tells RightThenCenter from CenterThenRight.
  ControlHarness h(driver, TestSkin(std::wstring(L"<") + c.element + L" name=\"c\" " + c.attributes + L"/>"));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] {
    // Label, Text, Button and Option elements are all expected to be found as a CLabelUI here, so
    // one check covers every case.
    auto* label = h.Find<SkinUI::CLabelUI>(L"c");
    ASSERT_NE(label, nullptr);
    // The flags are bit masks, so on failure the actual value is shown in hex to read off which
    // DT_ bits differ.
    EXPECT_EQ(label->GetTextStyle(), c.style) << std::hex << label->GetTextStyle();
  });
}

// Worked from the cases: valign="center" then align="right" loses DT_SINGLELINE, but the reverse
// order keeps it; "right center" in one align acts as if right came after center, leaving no
// DT_SINGLELINE; a repeated attribute takes its last value, so endellipsis "yes" after "true"
// clears DT_END_ELLIPSIS and multiline "false" after "true" gives DT_SINGLELINE back; Text starts
// from DT_WORDBREAK alone and ignores multiline.
const StyleCase kStyleCases[] = {
    {"LabelByDefault", L"Label", L"", DT_VCENTER},
    {"TextByDefaultWraps", L"Text", L"", DT_WORDBREAK},
    {"ButtonByDefault", L"Button", L"", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {"RightThenCenterKeepsSingleLine", L"Button", L"align=\"right\" valign=\"center\"",
     DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"CenterThenRightDropsSingleLine", L"Button", L"valign=\"center\" align=\"right\"", DT_RIGHT | DT_VCENTER},
    {"LeftDropsCenterAndSingleLine", L"Button", L"align=\"left\"", DT_VCENTER},
    {"WordsActInAFixedOrder", L"Label", L"align=\"right center\"", DT_RIGHT | DT_VCENTER},
    {"TopSetsSingleLine", L"Label", L"valign=\"top\"", DT_SINGLELINE},
    {"BottomSetsSingleLine", L"Text", L"valign=\"bottom\"", DT_WORDBREAK | DT_BOTTOM | DT_SINGLELINE},
    {"TextCentredBothWays", L"Text", L"align=\"center\" valign=\"center\"",
     DT_WORDBREAK | DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {"EndEllipsis", L"Label", L"endellipsis=\"true\"", DT_VCENTER | DT_END_ELLIPSIS},
    {"EndEllipsisOnlyForTrue", L"Label", L"endellipsis=\"true\" endellipsis=\"yes\"", DT_VCENTER},
    {"MultilineButtonWraps", L"Button", L"multiline=\"true\"", DT_CENTER | DT_VCENTER | DT_WORDBREAK},
    {"MultilineOffIsOneLine", L"Button", L"multiline=\"true\" multiline=\"false\"",
     DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {"MultilineIsTheButtons", L"Text", L"multiline=\"false\"", DT_WORDBREAK},
    {"OptionsAreButtons", L"Option", L"multiline=\"true\"", DT_CENTER | DT_VCENTER | DT_WORDBREAK},
};

// The fourth argument names each instance by its `what`, so those strings must stay unique and
// usable as test names.
INSTANTIATE_TEST_SUITE_P(Attributes, TextStyle, ::testing::ValuesIn(kStyleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.what; });

// For each axis the expected size is either derived from what this machine measures (text extent,
// font height) plus an offset, or a fixed number.
struct MeasureCase {
  const char* what;
  const wchar_t* element;
  const wchar_t* attributes;
  bool widthFromText;   // the width is the text's plus `width` (the padding), else `width`
  int width;
  bool heightFromFont;  // the height is the font's plus `height`, else `height`
  int height;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.what; }

class MeasuredSize : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasuredSize, FollowsTheTextAndTheFont) {
  const MeasureCase& c = GetParam();
  // The expected width is measured from this same string on the manager's DC, so the cases hold
  // whatever font metrics the platform has.
  const std::wstring text = L"巡更 Patrol";
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TestSkin(std::wstring(L"<HorizontalLayout height=\"60\"><") + c.element +
                                    L" name=\"c\" text=\"" + text + L"\" " + c.attributes +
                                    L"/><Control/></HorizontalLayout>"));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] {
    SkinUI::CWindowManagerUI& pm = h.Manager();
    SIZE extent = {0, 0};
    HDC dc = pm.GetPaintDC();
    // The default font, index -1, is selected only long enough to measure the text, and the DC's
    // old object is put back so later painting is unaffected.
    HGDIOBJ old = ::SelectObject(dc, pm.GetFont(-1));
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, old);
    const int fontHeight = pm.GetFontInfo(-1)->tm.tmHeight;
    // A zero height would let font-derived and fixed expectations coincide, so the test stops
    // there.
    ASSERT_GT(fontHeight, 0);

    // The offered 400 by 60 matches the layout's height of 60.
    const SIZE size = h.Find(L"c")->MeasureSize(SIZE{400, 60});
    EXPECT_EQ(size.cx, c.widthFromText ? extent.cx + c.width : c.width);
    EXPECT_EQ(size.cy, c.heightFromFont ? fontHeight + c.height : c.height);
  });
}

// Worked from the cases: textpadding "5,0,7,0" adds 5 + 7 = 12 to the text's width; a Label's
// height is its font's plus 4, a Button's plus 8; a Text with autocalcwidth adds 4 of its own; a
// Button given autocalcwidth still reports a width of 0.
const MeasureCase kMeasureCases[] = {
    {"LabelAutomaticWidthWithPadding", L"Label", L"autocalcwidth=\"true\" textpadding=\"5,0,7,0\"", true, 12, true, 4},
    // The ellipsis is for a box too small when painted, not for the measure of the text.
    {"LabelAutomaticWidthEndingInAnEllipsis", L"Label", L"autocalcwidth=\"true\" endellipsis=\"true\"", true, 0, true,
     4},
    {"LabelFixedSize", L"Label", L"width=\"80\" height=\"30\"", false, 80, false, 30},
    {"LabelFontHeight", L"Label", L"", false, 0, true, 4},
    {"ButtonFontHeight", L"Button", L"width=\"70\"", false, 70, true, 8},
    {"ButtonTakesNoAutomaticWidth", L"Button", L"autocalcwidth=\"true\"", false, 0, true, 8},
    {"ButtonFixedHeight", L"Button", L"height=\"26\"", false, 0, false, 26},
    {"TextAutomaticWidthHasItsOwnPadding", L"Text", L"autocalcwidth=\"true\" height=\"40\"", true, 4, false, 40},
    {"TextAutomaticWidthWithPadding", L"Text", L"autocalcwidth=\"true\" textpadding=\"5,0,7,0\"", true, 12, false, 0},
    {"TextKeepsTheSkinsSize", L"Text", L"width=\"90\"", false, 90, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Layout, MeasuredSize, ::testing::ValuesIn(kMeasureCases),
                         [](const ::testing::TestParamInfo<MeasureCase>& info) { return info.param.what; });

}  // namespace
