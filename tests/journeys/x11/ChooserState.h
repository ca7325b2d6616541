#pragma once
// What the desktop's chooser shows, read from its own widgets on the GTK thread that runs
// it, as a person reads the screen before the next key: the folder it is in, the row its
// cursor stands on (the one Return takes) and whether the list is a new one. GTK answers a
// key in its own time (a typed initial starts a search a moment later, whose hits arrive
// as the folders are read), so a journey waits for this rather than for a still screen.
// Kept apart from the journeys' own headers: GTK's names clash with ours.
#include <string>

namespace journeys {

class ChooserState {
 public:
  // The chooser shown now; `open` false when none is, or the GTK thread did not answer.
  static ChooserState Read();
  // Marks the list shown now, so that a later Read tells a list the next key brought (the
  // search's hits, the next folder) from this one.
  static void MarkList();

  bool open = false;
  std::string folder;      // UTF-8 path of the folder shown
  std::string cursorName;  // the file name on the cursor's row; empty when there is none
  bool newList = false;    // the list is not the one last marked
};

}  // namespace journeys
