#pragma once
// Whether a name typed into a dialog says anything: one made only of blanks is no name.
#include <string>

class BlankText {
 public:
  // True for a GBK text that is empty or holds only spaces, tabs, line breaks and
  // full-width spaces.
  static bool IsBlank(const std::string& gbk);
};
