#pragma once
// The patrol server keeps a name (of a plan, a route, a checkpoint, a reader, a person) up
// to a fixed number of characters and drops the rest without saying so. A name field
// therefore takes no more than that: typing stops at the limit and pasted text is cut
// there, where the user sees it, so what the save sends is what the field shows.
namespace SkinUI {
class CControlUI;
}

class NameLimit {
 public:
  // Characters of a name the server keeps, counted as the field counts them (GBK, the
  // only text a save sends, has no character outside the basic plane).
  static constexpr int kChars = 32;

  // Holds the edit to kChars; anything that is not an edit is left alone.
  static void Apply(SkinUI::CControlUI* field);
};
