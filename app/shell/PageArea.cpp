/*
 * Places a page window below the frame's top bar and centres the empty-page picture.
 */
#include "app/shell/PageArea.h"

RECT PageArea::Place(HWND hwndPage, int bottomMargin) {
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(hwndPage, nullptr, 0, kTop, work.right - work.left, work.bottom - bottomMargin,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return work;
}

RECT PageArea::NoContentPadding(const RECT& workArea) {
  const int width = workArea.right - workArea.left;
  const int height = workArea.bottom - kBottomMargin;
  // Only left and top are set; a width of 1920 gives a left of 850.
  return RECT{width / 2 - 110, height / 2 - 90, 0, 0};
}
