/*
 * Checks DrawTextW and DrawTextLayout against the stock font's 12-pixel line by drawing into
 * 32-bit DIB canvases and reading back the bounding box of the ink. Placement, measuring,
 * clipping, prefix, ellipsis and background tests draw through DrawTextW and compare the ink with
 * rectangles worked out from GetTextExtentPoint32W, allowing a few pixels of slack for glyph side
 * bearings. Line breaking and prefix parsing are checked on DrawTextLayout directly: each of its
 * lines carries the shown text, its width and the index of the underlined character. The last test
 * counts strongly coloured pixels to tell a colour emoji from a grey missing-glyph box.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/gdi/support/DibCanvas.h"
#include "platform/gdi/text/DrawTextLayout.h"
#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Gives the horizontal extent, in pixels, of the whole string in the DC's selected font; the
// height is discarded.
int Extent(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// A transparent background mode on a white fill means only glyph pixels differ from kWhite, so
// InkBox bounds exactly what was drawn.
class WhiteCanvas : public DibCanvas {
 public:
  WhiteCanvas(int width, int height) : DibCanvas(width, height) {
    Fill(kWhite);
    SetBkMode(dc(), TRANSPARENT);
  }
};

struct PlacementCase {
  const char* what;
  UINT format;
  int cellLeft;  // -1: computed from the extent below
  int cellTop;
  // The expected return value is cellTop + 12 - rc.top. For example, vertical centre gives 24 + 12
  // - 10 = 26 and bottom gives 38 + 12 - 10 = 40.
  int result;
};

// Text in rectangle (10, 10)-(190, 50) with the stock font (12 pixels high).
TEST(DrawText, PlacesTheTextCellForEachAlignment) {
  const std::wstring text = L"ABC 中文";
  WhiteCanvas probe(4, 4);
  const int width = Extent(probe.dc(), text);
  // The rectangle is 180 by 40. Horizontal centring puts the cell at 10 + (180 - width) / 2, which
  // is (200 - width) / 2. Vertical centring gives 10 + (40 - 12) / 2 = 24, and bottom alignment
  // gives 50 - 12 = 38. Without DT_SINGLELINE, DT_VCENTER and DT_BOTTOM leave the text at the top.
  const PlacementCase cases[] = {
      {"left top", DT_LEFT | DT_TOP | DT_SINGLELINE, 10, 10, 12},
      {"centre", DT_CENTER | DT_SINGLELINE, (200 - width) / 2, 10, 12},
      {"right", DT_RIGHT | DT_SINGLELINE, 190 - width, 10, 12},
      {"vertical centre", DT_VCENTER | DT_SINGLELINE, 10, 24, 26},
      {"bottom", DT_BOTTOM | DT_SINGLELINE, 10, 38, 40},
      {"centre both ways", DT_CENTER | DT_VCENTER | DT_SINGLELINE, (200 - width) / 2, 24, 26},
      {"vertical centre needs a single line", DT_VCENTER, 10, 10, 12},
      {"bottom needs a single line", DT_BOTTOM | DT_RIGHT, 190 - width, 10, 12},
  };
  for (const PlacementCase& c : cases) {
    WhiteCanvas canvas(200, 60);
    RECT rc{10, 10, 190, 50};
    EXPECT_EQ(DrawTextW(canvas.dc(), text.data(), -1, &rc, c.format), c.result) << c.what;
    RECT ink = canvas.InkBox(kWhite);
    // Side bearings let the ink start up to 2 pixels inside the cell and end up to 3 pixels short
    // of it. The top may lie 1 pixel above to 3 below the cell's top, and the bottom no lower than
    // 13 pixels below it.
    EXPECT_GE(ink.left, c.cellLeft) << c.what;
    EXPECT_LE(ink.left, c.cellLeft + 2) << c.what;
    EXPECT_LE(ink.right, c.cellLeft + width) << c.what;
    EXPECT_GE(ink.right, c.cellLeft + width - 3) << c.what;
    EXPECT_GE(ink.top, c.cellTop - 1) << c.what;
    EXPECT_LE(ink.top, c.cellTop + 3) << c.what;
    EXPECT_LE(ink.bottom, c.cellTop + 13) << c.what;
  }
}

struct CalcCase {
  const char* what;
  std::wstring text;
  UINT format;
  int width;
  int lines;
};

TEST(DrawText, CalcRectMeasuresWhatIsDrawn) {
  const CalcCase cases[] = {
      {"single line", L"巡更计划 Patrol plan", DT_SINGLELINE, 300, 1},
      {"line feeds", L"第一行\nsecond line is longer\n三", 0, 300, 3},
      {"carriage return and line feed", L"ab\r\ncd", 0, 300, 2},
      {"word break on spaces", L"alpha beta gamma delta epsilon", DT_WORDBREAK, 70, 3},
      {"word break in Chinese", L"巡更系统管理客户端程序", DT_WORDBREAK, 50, 3},
      {"centred word break", L"巡更系统管理客户端程序", DT_WORDBREAK | DT_CENTER, 50, 3},
      {"ellipsis", L"一段很长很长的提示文字", DT_SINGLELINE | DT_END_ELLIPSIS, 70, 1},
  };
  for (const CalcCase& c : cases) {
    WhiteCanvas canvas(320, 120);
    // The measuring rectangle starts one pixel high. DT_CALCRECT must grow it to 12 pixels per
    // line and may only narrow its width.
    RECT calc{5, 5, 5 + c.width, 6};
    int height = DrawTextW(canvas.dc(), c.text.data(), -1, &calc, c.format | DT_CALCRECT);
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{0, 0, 320, 120}), 0) << c.what;  // measuring draws nothing
    EXPECT_EQ(height, 12 * c.lines) << c.what;
    EXPECT_EQ(calc.bottom - calc.top, 12 * c.lines) << c.what;
    EXPECT_LE(calc.right - calc.left, c.width) << c.what;
    // The second pass draws in the measured height with DT_NOCLIP. Any ink outside the measured
    // box then shows in InkBox instead of being clipped away.
    RECT draw{5, 5, 5 + c.width, 5 + height};
    UINT format = c.format | DT_NOCLIP;
    // Centred text is drawn in the measured box's width so that both calls centre over the same
    // span; in the full width the lines would sit further right than calc says.
    if (c.format & DT_CENTER) draw.right = calc.right;  // centred in the measured box
    DrawTextW(canvas.dc(), c.text.data(), -1, &draw, format);
    RECT ink = canvas.InkBox(kWhite);
    EXPECT_GE(ink.left, calc.left) << c.what;
    EXPECT_LE(ink.right, calc.right) << c.what;
    EXPECT_GE(ink.right, calc.right - 4) << c.what;  // the last glyph's side bearing
    EXPECT_GE(ink.top, calc.top - 1) << c.what;
    EXPECT_LE(ink.bottom, calc.bottom + 1) << c.what;
    EXPECT_GT(ink.bottom, calc.bottom - 12) << c.what;  // the last line is drawn
  }
}

TEST(DrawText, ClipsToTheRectangleUnlessAskedNotTo) {
  const std::wstring text = L"巡更系统管理客户端";
  WhiteCanvas clipped(200, 40), free(200, 40);
  // The box is 30 by 6 pixels, smaller than a 12-pixel line in both directions. The clipped ink
  // must therefore stay within x = 40 and y = 16.
  RECT rc{10, 10, 40, 16};
  DrawTextW(clipped.dc(), text.data(), -1, &rc, DT_SINGLELINE);
  RECT ink = clipped.InkBox(kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 40);
  EXPECT_LE(ink.bottom, 16);
  DrawTextW(free.dc(), text.data(), -1, &rc, DT_SINGLELINE | DT_NOCLIP);
  // Without clipping, the nine 12-pixel characters starting at x = 10 run to about 118, well past
  // 100.
  EXPECT_GT(free.InkBox(kWhite).right, 100);
}

struct BreakCase {
  const char* what;
  std::wstring text;
  // The extent of this text becomes the layout width. An empty string gives a width of 0.
  std::wstring fitsOnALine;  // the widest text a line may hold
  std::vector<std::wstring> lines;
  bool overflows = false;  // a line may be wider than the width
};

TEST(DrawTextLayout, BreaksAtSpacesAndBetweenChineseCharacters) {
  const BreakCase cases[] = {
      {"Chinese breaks anywhere", L"巡更系统管理客户端程序", L"巡更系统", {L"巡更系统", L"管理客户", L"端程序"}},
      // The Chinese rules.
      {"a last line never holds a lone character", L"巡更系统管理客户端", L"巡更系统", {L"巡更系统", L"管理客", L"户端"}},
      {"nor one with only its closing mark", L"巡更系统管理客户端。", L"巡更系统", {L"巡更系统", L"管理客", L"户端。"}},
      {"a closing mark never starts a line", L"设备连接错误，当前", L"设备连接错误", {L"设备连接错", L"误，当前"}},
      {"an opening mark never ends a line", L"巡更（东门", L"巡更（", {L"巡更", L"（东门"}},
      {"a closing mark after a line end hangs on the line before", L"不匹配\r\n，请检查", L"不匹配，请检查",
       {L"不匹配，", L"请检查"}},
      {"spaces are dropped at a break", L"alpha beta gamma", L"alpha beta", {L"alpha beta", L"gamma"}},
      {"trailing spaces hang", L"alpha    beta", L"alpha", {L"alpha", L"beta"}},
      {"Latin after Chinese breaks before it", L"巡更abc", L"巡更ab", {L"巡更", L"abc"}},
      {"Chinese after Latin breaks before it", L"abc巡更系统", L"abc巡更", {L"abc巡更", L"系统"}},
      {"a word wider than the line overflows whole", L"abcdefghijkl", L"abcde", {L"abcdefghijkl"}, true},
      {"line feeds end lines", L"ab\ncd", L"abcdefgh", {L"ab", L"cd"}},
      {"empty lines stay", L"ab\n\ncd", L"abcdefgh", {L"ab", L"", L"cd"}},
      {"every line takes a character", L"巡更", L"", {L"巡", L"更"}},
  };
  platform::gdi::FontObject& font = *platform::gdi::FontObject::StockGuiFont();
  for (const BreakCase& c : cases) {
    // The layout width is the extent of fitsOnALine, so in the first case exactly four Chinese
    // characters fit on a line.
    int width = font.Extent(c.fitsOnALine.data(), c.fitsOnALine.size());
    platform::gdi::DrawTextLayout layout(font, c.text.data(), c.text.size(), DT_WORDBREAK | DT_NOPREFIX, width);
    std::vector<std::wstring> lines;
    for (const auto& line : layout.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.what;
    for (const auto& line : layout.Lines()) {
      // Lines of a single character are exempt, since a line takes at least one character even at
      // width 0, as the last case shows. Cases that overflow on purpose skip the check.
      if (line.text.size() > 1 && !c.overflows) {
        EXPECT_LE(line.width, width) << c.what;
      }
    }
  }
}

struct PrefixCase {
  const char* what;
  std::wstring text;
  UINT format;
  std::wstring shown;
  // This is the index, within the shown text, of the underlined character, or -1 for none. In
  // "保存(S)" the S is at index 3.
  int underlined;
};

TEST(DrawTextLayout, PrefixCharacters) {
  const PrefixCase cases[] = {
      {"prefix underlines", L"&Save", 0, L"Save", 0},
      {"double prefix prints one", L"a&&b", 0, L"a&b", -1},
      {"no prefix prints it", L"&Save", DT_NOPREFIX, L"&Save", -1},
      {"hidden prefix", L"&Save", DT_HIDEPREFIX, L"Save", -1},
      {"prefix in the middle", L"保存(&S)", 0, L"保存(S)", 3},
      {"trailing prefix vanishes", L"ab&", 0, L"ab", -1},
  };
  platform::gdi::FontObject& font = *platform::gdi::FontObject::StockGuiFont();
  for (const PrefixCase& c : cases) {
    // A width of 1000 is wide enough that no case is cut or wrapped, so the single line shows only
    // the effect of prefix handling.
    platform::gdi::DrawTextLayout layout(font, c.text.data(), c.text.size(), c.format | DT_SINGLELINE, 1000);
    ASSERT_EQ(layout.Lines().size(), 1u) << c.what;
    EXPECT_EQ(layout.Lines()[0].text, c.shown) << c.what;
    EXPECT_EQ(layout.Lines()[0].underlined, c.underlined) << c.what;
  }
}

TEST(DrawText, PrefixDrawsAnUnderline) {
  WhiteCanvas plain(100, 30), prefixed(100, 30);
  RECT rc{5, 5, 95, 25};
  DrawTextW(plain.dc(), L"Save", -1, &rc, DT_SINGLELINE);
  DrawTextW(prefixed.dc(), L"&Save", -1, &rc, DT_SINGLELINE);
  // The underline beneath the S adds ink, so the prefixed word has more pixels than the plain one.
  EXPECT_GT(prefixed.CountNot(kWhite, rc), plain.CountNot(kWhite, rc));
  EXPECT_GT(prefixed.InkBox(kWhite).bottom, plain.InkBox(kWhite).bottom - 1);
}

TEST(DrawText, EllipsisCutsTheLineToFit) {
  WhiteCanvas canvas(300, 30);
  const std::wstring text = L"一段很长很长的提示文字 with a tail";
  RECT rc{0, 0, 80, 20};
  // The ink must stay within 80 pixels even with DT_NOCLIP, so the cut to fit is done by the
  // ellipsis and not by clipping.
  DrawTextW(canvas.dc(), text.data(), -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  RECT ink = canvas.InkBox(kWhite);
  EXPECT_LE(ink.right, 80);
  EXPECT_GT(ink.right, 60);
  platform::gdi::FontObject& font = *platform::gdi::FontObject::StockGuiFont();
  // The layout built for the same 80 pixels keeps the first three characters and ends the line
  // with "...".
  platform::gdi::DrawTextLayout layout(font, text.data(), text.size(), DT_SINGLELINE | DT_END_ELLIPSIS, 80);
  const std::wstring& shown = layout.Lines()[0].text;
  EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
  EXPECT_EQ(shown.substr(0, 3), L"一段很");
  // Text that fits is left whole.
  platform::gdi::DrawTextLayout fits(font, L"短", 1, DT_SINGLELINE | DT_END_ELLIPSIS, 80);
  EXPECT_EQ(fits.Lines()[0].text, L"短");
}

TEST(DrawText, EmptyAndInvalidCalls) {
  WhiteCanvas canvas(20, 20);
  RECT rc{2, 3, 10, 10};
  // With DT_CALCRECT, an empty string answers one line height and collapses the rectangle. A null
  // DC or a null rectangle answers 0 instead.
  EXPECT_EQ(DrawTextW(canvas.dc(), L"", -1, &rc, DT_CALCRECT), 12);
  EXPECT_EQ(rc.right, 2) << "collapsed to its top-left corner";
  EXPECT_EQ(rc.bottom, 3);
  EXPECT_EQ(DrawTextW(nullptr, L"a", -1, &rc, 0), 0);
  EXPECT_EQ(DrawTextW(canvas.dc(), L"a", -1, nullptr, 0), 0);
}

// The canvas is never filled, so only the background fill of each line's text cell can turn pixels
// green.
TEST(DrawText, OpaqueBackgroundFillsEachLineCell) {
  DibCanvas canvas(100, 40);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  RECT rc{0, 0, 100, 40};
  DrawTextW(canvas.dc(), L"ab\n中文字", -1, &rc, 0);
  int second = Extent(canvas.dc(), L"中文字");
  EXPECT_EQ(canvas.At(0, 0), 0xFF00FF00u);
  // The second line's cell spans y = 12 to 23 and the width of 中文字. Its last pixel is green, while
  // the pixel just right of it and the row below it are expected to stay 0.
  EXPECT_EQ(canvas.At(second - 1, 23), 0xFF00FF00u);
  EXPECT_EQ(canvas.At(second, 23), 0u);
  EXPECT_EQ(canvas.At(0, 24), 0u);
}

}  // namespace

namespace {

// Names from the server carry emoji ("🚨 东门"): each is drawn as its picture, in colour,
// not as the empty box of a character no face has.
TEST(DrawText, DrawsAnEmojiAsItsPictureNotAsAnEmptyBox) {
  // This counts pixels whose channels differ pairwise by more than 60. White, black and grey have
  // nearly equal channels and count 0, so only coloured ink is counted.
  auto colouredPixels = [](const std::wstring& text) {
    WhiteCanvas canvas(60, 40);
    RECT rc{4, 4, 56, 36};
    DrawTextW(canvas.dc(), text.data(), -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
    int coloured = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const uint32_t p = canvas.At(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        coloured += (std::abs(r - g) > 60 || std::abs(g - b) > 60 || std::abs(r - b) > 60) ? 1 : 0;
      }
    }
    return coloured;
  };
  EXPECT_GT(colouredPixels(L"\U0001F6A8"), 20) << "the police light is drawn in its colours";
  // A character without a glyph is drawn only in grey, so none of its pixels count as coloured.
  EXPECT_EQ(colouredPixels(L"\u0378"), 0) << "a character no face has stays a grey box";
}

}  // namespace
