#include "tests/journeys/x11/FocusedWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace journeys {
namespace {

// Every reading goes through one connection, opened as the process starts, before any
// thread: one opened while the program's web engine starts GTK, which holds the server a
// moment, waits on the server holding Xlib's global lock, which GTK's thread needs to
// take the server's answer, and neither goes on.
Display* Connection() {
  static Display* const display = XOpenDisplay(nullptr);
  return display;
}
[[maybe_unused]] const bool kConnectionOpened = Connection() != nullptr;

std::string TitleOf(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::string text;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (!text.empty()) return text;
  char* plain = nullptr;
  if (XFetchName(display, window, &plain) && plain != nullptr) {
    text = plain;
    XFree(plain);
  }
  return text;
}

// A window manager puts each window inside a frame of its own: the titles lie a few
// levels down.
void CollectTitles(Display* display, Window window, int depth, std::vector<std::string>& titles) {
  XWindowAttributes attributes{};
  if (depth > 0 && (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)) return;
  if (depth > 0) {
    const std::string title = TitleOf(display, window);
    if (!title.empty()) titles.push_back(title);
  }
  if (depth == 3) return;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) CollectTitles(display, children[i], depth + 1, titles);
  if (children != nullptr) XFree(children);
}

}  // namespace

std::vector<std::string> FocusedWindow::ShownTitles() {
  std::vector<std::string> titles;
  Display* display = Connection();
  if (display == nullptr) return titles;
  CollectTitles(display, DefaultRootWindow(display), 0, titles);
  return titles;
}

FocusedWindow FocusedWindow::Read() {
  FocusedWindow found;
  Display* display = Connection();
  if (display == nullptr) return found;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  for (Window window = focus; window > PointerRoot;) {
    found.title = TitleOf(display, window);
    XWindowAttributes attributes{};
    Window child = 0;
    if (!found.title.empty() && XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &found.left, &found.top, &child)) {
      found.width = attributes.width;
      found.height = attributes.height;
      break;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
    if (children != nullptr) XFree(children);
    window = parent == root ? 0 : parent;
  }
  return found;
}

}  // namespace journeys
