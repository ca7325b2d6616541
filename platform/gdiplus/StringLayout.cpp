/*
 * Lays out a string in a rectangle the way GDI+ does, with all the work done in the constructor.
 * The text is first broken into lines by DrawTextLayout, with wrap and ellipsis flags taken from
 * the format. Lines that fall wholly below a limited height are then dropped. The block and each
 * line are placed by the format's line alignment and alignment. The results are the placed lines,
 * the line height and the bounds of the shown block.
 */
#include "platform/gdiplus/StringLayout.h"

#include <algorithm>
#include <cwchar>

#include "platform/gdi/text/DrawTextLayout.h"
#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdiplus/StringFormat.h"

namespace Gdiplus {
namespace {

// Near gives 0, centre half the room and far all of it; with 40 pixels of room, centre gives 20.
// The room is negative when the text is wider than the box, which moves the line left or up.
REAL Offset(StringAlignment alignment, REAL room) {
  if (alignment == StringAlignmentCenter) return room / 2;
  if (alignment == StringAlignmentFar) return room;
  return 0;
}

}  // namespace

StringLayout::StringLayout(platform::gdi::FontObject& font, const WCHAR* text, INT length, const RectF& layout,
                           const StringFormat* format) {
  static const StringFormat kDefault;
  if (!format) format = &kDefault;
  // A negative length means the text ends at its NUL.
  size_t count = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
  INT flags = format->GetFormatFlags();
  // A width of 0 or less means there is no box width, so there is neither wrapping nor an
  // ellipsis.
  bool limitedWidth = layout.Width > 0;
  UINT breaking = DT_NOPREFIX;
  if (limitedWidth && !(flags & StringFormatFlagsNoWrap)) breaking |= DT_WORDBREAK;
  StringTrimming trimming = format->GetTrimming();
  if (limitedWidth && (trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                       trimming == StringTrimmingEllipsisPath))
    breaking |= DT_END_ELLIPSIS;
  // Without a box width, the width given is so large that no line breaks for width.
  int width = limitedWidth ? static_cast<int>(layout.Width) : 0x3FFFFFFF;
  platform::gdi::DrawTextLayout lines(font, text, count, breaking, width);

  lineHeight_ = static_cast<REAL>(font.Metrics().tmHeight + font.Metrics().tmExternalLeading);
  size_t shown = lines.Lines().size();
  // Lines wholly below a limited height are not laid out (the line limit).
  if (layout.Height > 0 && shown > 1) {
    // At least one line is always shown: a height of 50 with a line height of 16 gives 3.125,
    // which keeps 3 lines.
    size_t fit = static_cast<size_t>(std::max(1.0f, layout.Height / lineHeight_));
    shown = std::min(shown, fit);
  }
  REAL blockHeight = lineHeight_ * static_cast<REAL>(shown);
  // With a box of height 100 holding a block of 48, centring adds 26. Without a box, centring
  // subtracts 24, half the block.
  REAL top = layout.Y;
  // Without a box the origin is the alignment point: a centred string centres on it.
  if (layout.Height > 0)
    top += Offset(format->GetLineAlignment(), layout.Height - blockHeight);
  else
    top -= Offset(format->GetLineAlignment(), blockHeight);
  REAL widest = 0;
  for (size_t i = 0; i < shown; ++i) widest = std::max(widest, static_cast<REAL>(lines.Lines()[i].width));
  // Starts far right so that the first line's x always replaces it.
  REAL left = 1e30f;
  for (size_t i = 0; i < shown; ++i) {
    const auto& line = lines.Lines()[i];
    REAL lineWidth = static_cast<REAL>(line.width);
    REAL x = layout.X;
    if (limitedWidth)
      x += Offset(format->GetAlignment(), layout.Width - lineWidth);
    else
      x -= Offset(format->GetAlignment(), lineWidth);
    left = std::min(left, x);
    lines_.push_back(PlacedLine{line.text, x, top + lineHeight_ * static_cast<REAL>(i), lineWidth});
  }
  // With no lines the bounds start at the box's x rather than at the sentinel.
  if (lines_.empty()) left = layout.X;
  bounds_ = RectF(left, top, widest, blockHeight);
}

}  // namespace Gdiplus
