/*
 * Rebinds keycodes on the X server through its own display connection and fakes key presses and
 * releases with XTest, so tests can type keysyms the keyboard lacks. Map and MapBlock keep a
 * code's mapping in saved_ before first overwriting it, and the destructor writes those saved
 * mappings back. SpareCode looks for an unbound code from the top of the range, and TypeThrough
 * rebinds one code per keysym and presses it. Each change and each press is followed by XSync, so
 * the server has it before the next step.
 */
#include "tests/platform/x11/KeyboardMapping.h"

#include <chrono>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace x11test {

KeyboardMapping::KeyboardMapping() : display_(XOpenDisplay(nullptr)) {}

KeyboardMapping::~KeyboardMapping() {
  // Without a connection nothing was changed, so there is nothing to give back.
  if (display_ == nullptr) return;
  // Neighbouring keys of the same width are given back together: each change is a
  // notice every program (a window manager too) acts on.
  for (auto it = saved_.begin(); it != saved_.end();) {
    const unsigned first = it->first;
    const size_t perCode = it->second.size();
    std::vector<unsigned long> run;
    int count = 0;
    // A run goes on while codes follow one another and keep the same width: saved codes 250, 251
    // and 252 of width 4 go back as one change of count 3.
    for (; it != saved_.end() && it->first == first + unsigned(count) && it->second.size() == perCode; ++it, ++count) {
      run.insert(run.end(), it->second.begin(), it->second.end());
    }
    ChangeRun(first, int(perCode), run, count);
  }
  XCloseDisplay(display_);
}

unsigned KeyboardMapping::CodeOf(unsigned long keysym) { return XKeysymToKeycode(display_, KeySym(keysym)); }

void KeyboardMapping::Map(unsigned code, unsigned long lower, unsigned long upper) {
  int perCode = 0;
  KeySym* old = XGetKeyboardMapping(display_, KeyCode(code), 1, &perCode);
  if (old == nullptr || perCode < 1) return;
  // Only the first mapping seen is kept, so however often a code is remapped, the destructor
  // restores the one it had before.
  if (saved_.count(code) == 0) saved_[code] = std::vector<unsigned long>(old, old + perCode);
  XFree(old);
  std::vector<unsigned long> now(size_t(perCode), NoSymbol);
  now[0] = lower;
  if (perCode > 1) now[1] = upper;
  Change(code, now);
}

unsigned KeyboardMapping::MapBlock(const std::vector<unsigned long>& keysyms) {
  int min = 0, max = 0;
  XDisplayKeycodes(display_, &min, &max);
  const int count = int(keysyms.size());
  if (count == 0 || max - min + 1 < count) return 0;
  // The block is the highest count codes: with codes 8 to 255 and three keysyms, it is 253 to 255.
  // The function returns 0 when the list is empty or longer than the range.
  const unsigned first = unsigned(max - count + 1);
  int perCode = 0;
  KeySym* old = XGetKeyboardMapping(display_, KeyCode(first), count, &perCode);
  if (old == nullptr || perCode < 1) return 0;
  for (int i = 0; i < count; ++i) {
    if (saved_.count(first + unsigned(i)) == 0) {
      saved_[first + unsigned(i)] = std::vector<unsigned long>(old + i * perCode, old + (i + 1) * perCode);
    }
  }
  XFree(old);
  std::vector<unsigned long> now(size_t(count) * size_t(perCode), NoSymbol);
  for (int i = 0; i < count; ++i) {
    now[size_t(i) * size_t(perCode)] = keysyms[size_t(i)];
    // The same keysym goes in the first two columns, so Shift does not change what the key types.
    if (perCode > 1) now[size_t(i) * size_t(perCode) + 1] = keysyms[size_t(i)];
  }
  ChangeRun(first, perCode, now, count);
  return first;
}

void KeyboardMapping::Press(unsigned code) {
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

unsigned KeyboardMapping::SpareCode() {
  int min = 0, max = 0;
  XDisplayKeycodes(display_, &min, &max);
  // A code counts as spare only when its mapping is returned and every column is NoSymbol; 0 means
  // none was found.
  for (int code = max; code >= min; --code) {
    int perCode = 0;
    KeySym* symbols = XGetKeyboardMapping(display_, KeyCode(code), 1, &perCode);
    bool empty = symbols != nullptr;
    for (int i = 0; symbols && i < perCode; ++i) empty = empty && symbols[i] == NoSymbol;
    if (symbols) XFree(symbols);
    if (empty) return unsigned(code);
  }
  return 0;
}

void KeyboardMapping::TypeThrough(unsigned code, const std::vector<unsigned long>& keysyms, bool unbind,
                                  int pauseMs) {
  for (unsigned long keysym : keysyms) {
    Map(code, keysym, keysym);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    // The pause lets the press be handled before the code is bound again.
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    if (unbind) Map(code, NoSymbol, NoSymbol);
  }
}

void KeyboardMapping::ChangeRun(unsigned first, int perCode, const std::vector<unsigned long>& keysyms, int count) {
  std::vector<KeySym> symbols(keysyms.begin(), keysyms.end());
  // keysyms holds count times perCode entries, laid out code by code.
  XChangeKeyboardMapping(display_, int(first), perCode, symbols.data(), count);
  XSync(display_, False);
}

void KeyboardMapping::Change(unsigned code, std::vector<unsigned long> keysyms) {
  std::vector<KeySym> symbols(keysyms.begin(), keysyms.end());
  XChangeKeyboardMapping(display_, int(code), int(symbols.size()), symbols.data(), 1);
  XSync(display_, False);
}

}  // namespace x11test
