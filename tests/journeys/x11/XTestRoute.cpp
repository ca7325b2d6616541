// The journeys on a real X server: every click, key and typed character a journey makes
// goes through XTest to the display the suite started, as a person's would, and reaches
// the program through the X11 backend, the window manager (when one runs) and the
// input method. Characters are typed on keys the route binds to them, a block of the
// text's characters at a time, as another keyboard layout would.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <unistd.h>

#include "testing/driver/TestDriver.h"
#include "platform/backend/x11/X11Backend.h"
#include "testing/x11/TestDisplay.h"
#include "tests/platform/x11/KeyboardMapping.h"

// The keysyms' names alone (no Xlib declarations, whose macros clash with ours).
#include <X11/keysym.h>

namespace {

using platform::backend::MouseButton;

// The keysym of a virtual key, for the keys the journeys press.
unsigned long KeysymOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return XK_F1 + (vk - VK_F1);
  static const std::map<UINT, unsigned long> kKeys = {
      {VK_RETURN, XK_Return}, {VK_ESCAPE, XK_Escape},   {VK_TAB, XK_Tab},        {VK_BACK, XK_BackSpace},
      {VK_DELETE, XK_Delete}, {VK_SPACE, XK_space},     {VK_LEFT, XK_Left},      {VK_RIGHT, XK_Right},
      {VK_UP, XK_Up},         {VK_DOWN, XK_Down},       {VK_HOME, XK_Home},      {VK_END, XK_End},
      {VK_PRIOR, XK_Prior},   {VK_NEXT, XK_Next},       {VK_SHIFT, XK_Shift_L},  {VK_CONTROL, XK_Control_L},
      {VK_MENU, XK_Alt_L},    {VK_LSHIFT, XK_Shift_L},  {VK_LCONTROL, XK_Control_L}};
  const auto found = kKeys.find(vk);
  return found == kKeys.end() ? 0 : found->second;
}

unsigned long KeysymOfCharacter(wchar_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF) ? (unsigned long)c : 0x01000000ul | (unsigned long)c;
}

class XTestRoute : public platform::headless::InputRoute {
 public:
  void MoveMouse(int x, int y) override {
    pointer_ = POINT{x, y};
    display_.MovePointer(x, y);
  }

  void Button(MouseButton button, bool down) override {
    if (down) pressedOurs_ = WaitUntilShownUnderPointer();
    const int number = button == MouseButton::Left ? 1 : button == MouseButton::Middle ? 2 : 3;
    display_.Button(number, down);
    if (pressedOurs_) WaitUntilButtonReached(button, down);
  }

  void Wheel(int delta) override {
    // A notch a click of button 4 (up) or 5 (down).
    const int button = delta > 0 ? 4 : 5;
    for (int notches = std::abs(delta) / 120; notches > 0; --notches) {
      display_.Button(button, true);
      display_.Button(button, false);
    }
  }

  void Key(UINT vk, bool down) override {
    if (down) WaitForKeyboard();
    const unsigned long keysym = KeysymOf(vk);
    if (keysym == 0) {
      std::fprintf(stderr, "XTestRoute: no key for virtual key 0x%X\n", vk);
      return;
    }
    display_.Key(keysym, down);
  }

  void Text(const std::wstring& text) override {
    WaitForKeyboard();
    {
      x11test::KeyboardMapping mapping;
      // The text's characters are bound to keys a block at a time, as a layout holding
      // them would be: a window manager reloads its key bindings at every change of the
      // keyboard, and one change a character keeps it from the pointer for seconds.
      constexpr size_t kBlock = 32;
      std::map<wchar_t, unsigned> keyOf;
      for (size_t next = 0; next < text.size();) {
        std::vector<wchar_t> block;
        size_t end = next;
        for (; end < text.size(); ++end) {
          const wchar_t c = text[end];
          if (std::find(block.begin(), block.end(), c) != block.end()) continue;
          if (block.size() == kBlock) break;
          block.push_back(c);
        }
        std::vector<unsigned long> keysyms;
        for (const wchar_t c : block) keysyms.push_back(KeysymOfCharacter(c));
        const unsigned first = mapping.MapBlock(keysyms);
        if (first == 0) {
          std::fprintf(stderr, "XTestRoute: the keyboard has no keys to type with\n");
          return;
        }
        for (size_t k = 0; k < block.size(); ++k) keyOf[block[k]] = first + unsigned(k);
        Deliver();
        for (; next < end; ++next) {
          mapping.Press(keyOf[text[next]]);
          Deliver();
        }
      }
    }
    // The keys given back are the last change the window manager must act on.
    Deliver();
  }

  void Deliver() override {
    // The server has what was sent; the backend's connection reads it on its next round
    // trip, and the second makes sure the X thread has handled what the first read.
    x11test::TestDisplay::FlushBackend();
    x11test::TestDisplay::FlushBackend();
  }

 private:
  // A window manager maps a new window and hands it the keyboard in its own time. A
  // person sees the window appear before clicking into it, and sees it active before
  // typing: the route waits for the same, on the display, so input never lands on the
  // desktop or in a window that is going.
  // True when the window under the pointer is the program's, so the press is its.
  bool WaitUntilShownUnderPointer() {
    const HWND under = ::WindowFromPoint(pointer_);
    const HWND top = under != nullptr ? ::GetAncestor(under, GA_ROOT) : nullptr;
    if (top == nullptr) return false;
    // Only a window of the program's own has a native window; the desktop has none.
    platform::x11::X11Backend* backend = platform::x11::X11Backend::Instance();
    const unsigned long native = backend != nullptr ? backend->NativeWindow(top) : 0;
    if (native == 0) return false;
    // On the screen, not only in the program: a window going away keeps its place there
    // until the window manager has taken its frame off, and a press on it is lost.
    const bool shown = x11test::TestDisplay::WaitUntil([&] {
      return display_.Viewable(native) && display_.TopLevelAt(pointer_.x, pointer_.y) == display_.TopLevelOf(native);
    });
    if (!shown) {
      std::fprintf(stderr, "XTestRoute: the window under (%ld, %ld) never showed there on the display\n",
                   long(pointer_.x), long(pointer_.y));
    }
    return true;
  }

  // A window manager holds a press on a window it manages until it has acted on it
  // (focused and raised the window), and the pointer with it; the keyboard goes on. A
  // person sees the press take effect before typing on: the route waits until the
  // program has the button as it was sent, so keys never overtake a click.
  void WaitUntilButtonReached(MouseButton button, bool down) {
    const int vk = button == MouseButton::Left ? VK_LBUTTON : button == MouseButton::Middle ? VK_MBUTTON : VK_RBUTTON;
    const bool reached = x11test::TestDisplay::WaitUntil([&] {
      Deliver();
      return ((::GetAsyncKeyState(vk) & 0x8000) != 0) == down;
    });
    if (!reached) std::fprintf(stderr, "XTestRoute: the program never had the button %s\n", down ? "down" : "up");
  }

  bool pressedOurs_ = false;

  // The program routes the keys to its active window itself, so it is enough that one of
  // its windows holds the display's keyboard.
  void WaitForKeyboard() {
    const HWND active = ::GetForegroundWindow();
    if (active == nullptr) return;
    const std::vector<long> ours = {long(::getpid())};
    const bool focused = x11test::TestDisplay::WaitUntil([&] {
      const unsigned long focus = display_.CurrentFocus();
      return focus > 1 && display_.CardinalProperty(focus, "_NET_WM_PID") == ours;
    });
    if (!focused) std::fprintf(stderr, "XTestRoute: no window of the program got the keyboard\n");
  }

  POINT pointer_ = {0, 0};
  x11test::TestDisplay display_;
};

// Installed before any test makes its driver.
struct Install {
  Install() {
    static XTestRoute route;
    platform::headless::TestDriver::UseInputRoute(&route);
  }
} g_install;

}  // namespace
