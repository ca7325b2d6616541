#pragma once
// The window that holds the display's keyboard as a person sees it: the title on it (its
// _NET_WM_NAME, else WM_NAME, in UTF-8) and where it lies on the screen. Kept apart from
// the journeys' own headers: Xlib's macros clash with the layer's names.
#include <string>
#include <vector>

namespace journeys {

class FocusedWindow {
 public:
  // The focused window, or the titled window that holds it (GTK focuses a child of its
  // own); an empty title when no window holds the keyboard.
  static FocusedWindow Read();
  // The titles of every window shown on the screen, whoever holds the keyboard (without
  // a window manager the layer keeps the focus to itself).
  static std::vector<std::string> ShownTitles();

  std::string title;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

}  // namespace journeys
