/*
 * Checks the font metrics and text extents reported by GDI calls, both for a fresh DC's font and
 * for faces created by name, and checks that TextOutW paints glyphs inside the text cell.
 * SelectedFont selects a newly created font for one scope, then puts the previous font back before
 * deleting its own, so instances must end in reverse order of creation. Widths are checked to add
 * up character by character, both through GetTextExtentPoint32W and through the pango layout that
 * drawing uses, so that measuring and drawing agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/gdi/support/DibCanvas.h"
#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/fonts/TextContext.h"
#include "platform/gdi/fonts/Utf8Text.h"
#include "platform/gdi/Gdi.h"

namespace {

class SelectedFont {
 public:
  // A negative height asks for the em size, and a positive one asks for the whole cell height, as
  // the tests below check.
  SelectedFont(HDC dc, const wchar_t* face, int height, int weight = FW_NORMAL, bool italic = false)
      : dc_(dc), font_(CreateFontW(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face)) {
    previous_ = SelectObject(dc_, font_);
  }
  ~SelectedFont() {
    SelectObject(dc_, previous_);
    DeleteObject(font_);
  }
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_;
};

int Extent(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

TEST(TextMetrics, StockFontIsTwelvePixelsHigh) {
  DibCanvas canvas(8, 8);
  // A fresh DC's font is read back: a 12-pixel cell made of 10 ascent and 2 descent, with no
  // leading.
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_EQ(tm.tmInternalLeading, 0);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  SIZE size{};
  GetTextExtentPoint32W(canvas.dc(), L"中", 1, &size);
  EXPECT_EQ(size.cx, 12);  // a Chinese character is one em wide
  EXPECT_EQ(size.cy, 12);
}

struct FaceCase {
  const wchar_t* face;
  int em;
  // Here em is the size requested through a negative height. The other fields are the expected
  // cell height, ascent and descent.
  int height, ascent, descent;
};

// The heights Windows gives each face at these sizes (its design ascent and descent
// scaled to the em and rounded).
TEST(TextMetrics, SubstitutedFacesKeepWindowsHeights) {
  const FaceCase cases[] = {
      {L"宋体", 12, 12, 10, 2},     {L"SimSun", 14, 14, 12, 2},        {L"宋体", 16, 16, 14, 2},
      {L"微软雅黑", 12, 16, 13, 3}, {L"Microsoft YaHei", 14, 19, 15, 4}, {L"微软雅黑", 18, 24, 19, 5},
      {L"黑体", 16, 16, 14, 2},     {L"Tahoma", 11, 13, 11, 2},         {L"Tahoma", 12, 14, 12, 2},
      {L"Arial", 12, 14, 11, 3},    {L"Arial", 16, 17, 14, 3},
  };
  DibCanvas canvas(8, 8);
  for (const FaceCase& c : cases) {
    SelectedFont font(canvas.dc(), c.face, -c.em);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, c.height) << c.em;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.em;
    EXPECT_EQ(tm.tmDescent, c.descent) << c.em;
    // The internal leading is the cell minus the em. For example, 微软雅黑 at em 12 has a 16-pixel
    // cell and so 4 pixels of leading.
    EXPECT_EQ(tm.tmInternalLeading, c.height - c.em) << c.em;
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << c.em;
    // The reported maximum width must cover the widest Latin and Chinese glyphs actually measured.
    EXPECT_GE(tm.tmMaxCharWidth, Extent(canvas.dc(), L"W")) << c.em;
    EXPECT_GE(tm.tmMaxCharWidth, Extent(canvas.dc(), L"测")) << c.em;
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc(), L"x", 1, &size);
    EXPECT_EQ(size.cy, c.height) << c.em;
  }
}

// A positive height is the whole cell, so the internal leading comes out of its 16 pixels instead
// of being added to them.
TEST(TextMetrics, PositiveHeightAsksForTheCellHeight) {
  DibCanvas canvas(8, 8);
  SelectedFont font(canvas.dc(), L"微软雅黑", 16);
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc(), &tm);
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmInternalLeading, 4);  // an em of 12
}

TEST(TextMetrics, LogFontReadsBackAsGivenAndBoldDrawsWider) {
  DibCanvas canvas(8, 8);
  SelectedFont regular(canvas.dc(), L"Tahoma", -14);
  int regularWidth = Extent(canvas.dc(), L"Patrol records");
  // The bold font is selected over the regular one, and the destructors run in reverse, so the DC
  // ends with its original font.
  SelectedFont bold(canvas.dc(), L"Tahoma", -14, 1100);
  LOGFONTW lf{};
  GetObjectW(bold.font(), sizeof(lf), &lf);
  EXPECT_EQ(lf.lfWeight, 1100);
  EXPECT_EQ(lf.lfHeight, -14);
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc(), &tm);
  // The LOGFONT keeps the weight 1100 as it was given, while the realised font reports it clamped
  // to 1000, the top of the GDI weight range.
  EXPECT_EQ(tm.tmWeight, 1000);
  EXPECT_GT(Extent(canvas.dc(), L"Patrol records"), regularWidth);
}

// The width pango lays the whole string out in: what drawing the string takes.
int LaidOutWidth(HDC dc, const std::wstring& text) {
  // The DC's current font is looked up to get its description. The text is converted to UTF-8 and
  // laid out, and the logical width is read in pango units and rounded to pixels by PANGO_PIXELS.
  auto* font = platform::gdi::FontObject::FromHandle(GetCurrentObject(dc, OBJ_FONT));
  platform::gdi::Utf8Text utf8(text.data(), text.size());
  PangoLayout* layout = platform::gdi::TextContext::NewLayout(utf8.Bytes(), font->Description(), false, false);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return PANGO_PIXELS(logical.width);
}

TEST(TextExtent, AdvancesAddUp) {
  const wchar_t* faces[] = {L"宋体", L"微软雅黑", L"Tahoma", L"Arial"};
  const std::wstring texts[] = {L"AV To", L"巡更系统", L"ffi fl", L"合格率100%", L"Hello, 世界! wave"};
  DibCanvas canvas(8, 8);
  for (const wchar_t* face : faces) {
    SelectedFont font(canvas.dc(), face, -13);
    for (const std::wstring& text : texts) {
      int sum = 0;
      // This sum of single-character extents is the width every other measurement of the same text
      // must equal.
      for (wchar_t ch : text) sum += Extent(canvas.dc(), std::wstring(1, ch));
      EXPECT_EQ(Extent(canvas.dc(), text), sum);
      // Kerning pairs (AV, To) and ligatures (ffi, fl) would make the drawn line
      // narrower than the sum of its characters.
      EXPECT_EQ(LaidOutWidth(canvas.dc(), text), sum);
      // Splitting the text at every position must also add up, so a line can be measured in pieces
      // and still match the whole.
      for (size_t cut = 1; cut < text.size(); ++cut)
        EXPECT_EQ(Extent(canvas.dc(), text), Extent(canvas.dc(), text.substr(0, cut)) +
                                                 Extent(canvas.dc(), text.substr(cut)));
    }
  }
  // The size is preset to 5 so that the empty string is seen to write a width of 0. With no DC,
  // the call fails.
  SIZE size{5, 5};
  EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc(), L"", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"a", 1, &size));
}

TEST(TextOut, GlyphsSitInTheCellAndStayOpaque) {
  DibCanvas canvas(200, 40);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SetTextColor(canvas.dc(), RGB(0, 0, 255));
  const std::wstring text = L"巡更 Patrol";
  ASSERT_TRUE(TextOutW(canvas.dc(), 20, 10, text.data(), static_cast<int>(text.size())));
  // The canvas is never filled, so ink is found against 0.
  RECT ink = canvas.InkBox(0);
  int width = Extent(canvas.dc(), text);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.left, 22);
  EXPECT_LE(ink.right, 20 + width);
  EXPECT_GE(ink.right, 20 + width - 3);
  EXPECT_GE(ink.top, 9);
  EXPECT_LE(ink.bottom, 10 + 12 + 1);
  // Every touched pixel is opaque, also over a transparent bitmap.
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (canvas.At(x, y) != 0) {
        ASSERT_EQ(canvas.At(x, y) >> 24, 0xFFu) << x << "," << y;
      }
    }
  }
}

TEST(TextOut, OpaqueModeFillsTheTextCell) {
  DibCanvas canvas(100, 30);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(255, 255, 0));
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  TextOutW(canvas.dc(), 10, 5, L"ab中", 3);
  int width = Extent(canvas.dc(), L"ab中");
  const uint32_t yellow = 0xFFFFFF00u;
  // The opaque fill covers exactly the cell from (10, 5) to (10 + width - 1, 16). Pixels at x = 9,
  // at x = 10 + width and at y = 17 are expected to stay 0.
  EXPECT_EQ(canvas.At(10, 5), yellow);
  EXPECT_EQ(canvas.At(10 + width - 1, 5 + 11), yellow);
  EXPECT_EQ(canvas.At(10 + width, 5), 0u);
  EXPECT_EQ(canvas.At(10, 5 + 12), 0u);
  EXPECT_EQ(canvas.At(9, 5), 0u);
}

}  // namespace
