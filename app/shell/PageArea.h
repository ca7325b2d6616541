#pragma once
// Where a page stands in the main frame: below the frame's title and tab bar, across
// the whole work area, stopping short of its bottom; and where the picture that stands
// in for an empty page goes.
#include "platform/win32.h"

class PageArea {
 public:
  static constexpr int kTop = 150;
  static constexpr int kBottomMargin = 180;

  // Moves the page's window to its place and gives the work area it was placed in.
  static RECT Place(HWND hwndPage, int bottomMargin = kBottomMargin);
  // The padding that puts the "no content" picture in the middle of a page.
  static RECT NoContentPadding(const RECT& workArea);
};
