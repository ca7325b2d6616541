/*
 * Opens the display and records, once, the screen, root, visual and depth, a matching colormap,
 * the interned atoms and which extensions are present. Open is the only way to build one. The
 * destructor frees what Open made. ReadLongs reads 32-bit properties for the desktop code.
 */
#include "platform/backend/x11/XConnection.h"

#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>

#include <cstdlib>

#include "platform/backend/x11/ErrorTrap.h"

namespace platform::x11 {

XConnection* XConnection::Open(std::string* error) {
  // The screenshot helper opens connections of its own on other threads.
  XInitThreads();
  ErrorTrap::InstallHandler();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    // An unset DISPLAY shows as empty quotes in the message.
    if (error) *error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
    return nullptr;
  }
  XConnection* c = new XConnection;
  c->display_ = display;
  c->screen_ = DefaultScreen(display);
  c->root_ = RootWindow(display, c->screen_);
  c->atoms_.Intern(display);
  XVisualInfo info;
  // A 32-bit TrueColor visual carries alpha; a server without one falls back to the default visual
  // and depth.
  if (XMatchVisualInfo(display, c->screen_, 32, TrueColor, &info)) {
    c->visual_ = info.visual;
    c->depth_ = 32;
  } else {
    c->visual_ = DefaultVisual(display, c->screen_);
    c->depth_ = DefaultDepth(display, c->screen_);
  }
  // Windows on a non-default visual need a colormap of that visual, so one is made for whichever
  // was chosen.
  c->colormap_ = XCreateColormap(display, c->root_, c->visual_, AllocNone);
  c->hasShm_ = XShmQueryExtension(display);
  int eventBase = 0, errorBase = 0;
  c->hasShape_ = XShapeQueryExtension(display, &eventBase, &errorBase);
  // The base is kept so a RandR screen-change event can be told apart by its type number.
  c->hasRandr_ = XRRQueryExtension(display, &c->randrEventBase_, &errorBase);
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  if (XkbQueryExtension(display, nullptr, nullptr, nullptr, &major, &minor)) {
    // Held keys repeat as presses only, so a repeat is not taken for a release.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
  }
  return c;
}

XConnection::~XConnection() {
  // Nothing to free when no display was ever set.
  if (!display_) return;
  XFreeColormap(display_, colormap_);
  XCloseDisplay(display_);
}

std::vector<long> XConnection::ReadLongs(Window window, Atom property, Atom type) const {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // Reads at most 1024 items from offset 0 and leaves the property in place.
  if (XGetWindowProperty(display_, window, property, 0, 1024, False, type, &actualType, &format, &count, &remaining,
                         &data) != Success) {
    return values;
  }
  if (data && format == 32 && actualType == type) {
    // Xlib hands format-32 data as one C long per item, so count items cover the whole buffer.
    const long* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

}  // namespace platform::x11
