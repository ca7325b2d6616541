#pragma once
// The keyboard mapping as another program changes it while ours runs (xmodmap, a layout
// switch), on a connection of its own; every key it changed is given back when it goes.
#include <map>
#include <vector>

typedef struct _XDisplay Display;

namespace x11test {

class KeyboardMapping {
 public:
  KeyboardMapping();
  ~KeyboardMapping();
  KeyboardMapping(const KeyboardMapping&) = delete;
  KeyboardMapping& operator=(const KeyboardMapping&) = delete;

  bool ok() const { return display_ != nullptr; }
  // The key that types the keysym now; 0 when none does.
  unsigned CodeOf(unsigned long keysym);
  // The key types `lower` from now on, and `upper` with Shift.
  void Map(unsigned code, unsigned long lower, unsigned long upper);
  // Binds the keysyms, one a key, to that many keys at the top of the keyboard in one
  // change, as a layout switch does (one notice to every program, the window manager
  // among them); the first key's code, 0 when the keyboard has too few keys.
  unsigned MapBlock(const std::vector<unsigned long>& keysyms);
  // Presses and releases the key by its code, whatever it types.
  void Press(unsigned code);
  // A key that types nothing now (a spare one a remote desktop borrows); 0 when none.
  unsigned SpareCode();
  // Types each keysym through `code` as a remote desktop or an on-screen keyboard
  // does: the key is bound to the keysym, pressed and released, and after `pauseMs`
  // (the display makes a key from a press only when it comes to its input; a binding
  // changed again before that gives the key the new symbol, for every program alike)
  // bound to nothing again when `unbind`.
  void TypeThrough(unsigned code, const std::vector<unsigned long>& keysyms, bool unbind, int pauseMs);

 private:
  void Change(unsigned code, std::vector<unsigned long> keysyms);
  // Sets `count` keys from `first` on, `perCode` keysyms each, in one request.
  void ChangeRun(unsigned first, int perCode, const std::vector<unsigned long>& keysyms, int count);

  Display* display_ = nullptr;
  std::map<unsigned, std::vector<unsigned long>> saved_;
};

}  // namespace x11test
