/*
 * Stands in for a window manager on a connection of its own. It takes the root's substructure
 * redirection, so the program's map requests wait for it, and it announces itself through
 * _NET_SUPPORTING_WM_CHECK. A test waits for a given window's MapRequest, withdraw or
 * _NET_WM_STATE add request, then answers with Take or LetGo. Waiting polls the queue and removes
 * only the matching event, so the others stay for later waits. The destructor removes the
 * announcement before it closes the connection.
 */
#include "tests/platform/x11/ScriptedWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "platform/backend/x11/ErrorTrap.h"

namespace x11test {
namespace {

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

struct Wanted {
  int type;
  Window window;
  Atom message;  // a client message: its type, and the state it adds
  Atom state;
};

// Tells XCheckIfEvent whether an event is the wanted one. A withdraw counts only as the synthetic
// UnmapNotify a client sends to the root. A state request counts only as a 32-bit _NET_WM_STATE
// message whose action, data.l[0], is 1 (add) and that names the state in either of its two
// property slots.
Bool Matches(Display*, XEvent* event, XPointer arg) {
  const Wanted* wanted = reinterpret_cast<const Wanted*>(arg);
  if (event->type != wanted->type) return False;
  switch (wanted->type) {
    case MapRequest:
      return event->xmaprequest.window == wanted->window;
    case UnmapNotify:  // the program's own, sent to the root
      return event->xunmap.window == wanted->window && event->xunmap.send_event &&
             event->xunmap.event == DefaultRootWindow(event->xunmap.display);
    case ClientMessage: {
      const XClientMessageEvent& message = event->xclient;
      if (message.window != wanted->window || message.message_type != wanted->message || message.format != 32) {
        return False;
      }
      const bool adds = message.data.l[0] == 1;
      return adds && (Atom(message.data.l[1]) == wanted->state || Atom(message.data.l[2]) == wanted->state);
    }
    default:
      return False;
  }
}

// Takes the first queued event `wanted` describes, leaving the others where they are.
bool WaitFor(Display* display, Wanted wanted, int limitMs) {
  // The deadline is checked after each miss, so a limit of 0 still looks once; with 5 ms sleeps, a
  // limit of 100 ms gives about 20 looks.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    XEvent event;
    if (XCheckIfEvent(display, &event, Matches, reinterpret_cast<XPointer>(&wanted))) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

ScriptedWindowManager::ScriptedWindowManager() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  const Window root = DefaultRootWindow(display_);
  {
    // Only one client may select SubstructureRedirectMask on the root. If another holds it, the
    // request fails and the constructor returns without a check window, so the destructor only
    // closes the connection.
    platform::x11::ErrorTrap trap(display_);  // another window manager holds the redirection
    XSelectInput(display_, root, SubstructureRedirectMask | SubstructureNotifyMask);
    if (!trap.Clean()) return;
  }
  // The EWMH check is an unmapped 1x1 window off screen whose _NET_SUPPORTING_WM_CHECK names
  // itself, and the root names it too. The sync makes both properties exist before the constructor
  // returns.
  const Window check = XCreateSimpleWindow(display_, root, -100, -100, 1, 1, 0, 0, 0);
  const Atom supporting = Intern(display_, "_NET_SUPPORTING_WM_CHECK");
  XChangeProperty(display_, check, supporting, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  XChangeProperty(display_, root, supporting, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  XSync(display_, False);
  checkWindow_ = check;
}

ScriptedWindowManager::~ScriptedWindowManager() {
  if (!display_) return;
  if (checkWindow_) {
    XDeleteProperty(display_, DefaultRootWindow(display_), Intern(display_, "_NET_SUPPORTING_WM_CHECK"));
    XDestroyWindow(display_, Window(checkWindow_));
  }
  XCloseDisplay(display_);
}

bool ScriptedWindowManager::WaitForMapRequest(unsigned long window, int limitMs) {
  return WaitFor(display_, Wanted{MapRequest, Window(window), 0, 0}, limitMs);
}

bool ScriptedWindowManager::WaitForWithdraw(unsigned long window, int limitMs) {
  return WaitFor(display_, Wanted{UnmapNotify, Window(window), 0, 0}, limitMs);
}

void ScriptedWindowManager::Take(unsigned long window) {
  platform::x11::ErrorTrap trap(display_);  // the program may have destroyed it
  // This client holds the redirection, so its own map request goes straight to the server;
  // WM_STATE is then set to NormalState with no icon window.
  XMapWindow(display_, Window(window));
  const Atom wmState = Intern(display_, "WM_STATE");
  const long state[2] = {NormalState, None};
  XChangeProperty(display_, Window(window), wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(state), 2);
  trap.Clean();
}

void ScriptedWindowManager::LetGo(unsigned long window) {
  platform::x11::ErrorTrap trap(display_);
  XUnmapWindow(display_, Window(window));
  // Unmapping the window and deleting WM_STATE and _NET_WM_STATE leave it as a withdrawn window.
  XDeleteProperty(display_, Window(window), Intern(display_, "_NET_WM_STATE"));
  XDeleteProperty(display_, Window(window), Intern(display_, "WM_STATE"));
  trap.Clean();
}

bool ScriptedWindowManager::WaitForStateRequest(unsigned long window, const std::string& state, int limitMs) {
  const Atom message = Intern(display_, "_NET_WM_STATE");
  return WaitFor(display_, Wanted{ClientMessage, Window(window), message, Intern(display_, state.c_str())}, limitMs);
}

}  // namespace x11test
