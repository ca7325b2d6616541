/*
 * Turns a fixed list of window-manager and EWMH atom names into the XAtoms members with one
 * batched request. Each table entry pairs a name with the member it fills, so the names array and
 * the results array share the same indexes.
 */
#include "platform/backend/x11/XAtoms.h"

namespace platform::x11 {

void XAtoms::Intern(Display* display) {
  struct Entry {
    const char* name;
    Atom* atom;
  };
  // To add an atom, add an entry here and a matching member; the counts below follow from the
  // table's size.
  const Entry entries[] = {
      {"WM_PROTOCOLS", &WM_PROTOCOLS},
      {"WM_DELETE_WINDOW", &WM_DELETE_WINDOW},
      {"WM_TRANSIENT_FOR", &WM_TRANSIENT_FOR},
      {"WM_STATE", &WM_STATE},
      {"WM_CHANGE_STATE", &WM_CHANGE_STATE},
      {"UTF8_STRING", &UTF8_STRING},
      {"COMPOUND_TEXT", &COMPOUND_TEXT},
      {"_NET_WM_NAME", &_NET_WM_NAME},
      {"_NET_WM_ICON", &_NET_WM_ICON},
      {"_NET_WM_PID", &_NET_WM_PID},
      {"_NET_WM_USER_TIME", &_NET_WM_USER_TIME},
      {"_NET_WM_PING", &_NET_WM_PING},
      {"_NET_WM_STATE", &_NET_WM_STATE},
      {"_NET_WM_STATE_ABOVE", &_NET_WM_STATE_ABOVE},
      {"_NET_WM_STATE_SKIP_TASKBAR", &_NET_WM_STATE_SKIP_TASKBAR},
      {"_NET_WM_STATE_MAXIMIZED_VERT", &_NET_WM_STATE_MAXIMIZED_VERT},
      {"_NET_WM_STATE_MAXIMIZED_HORZ", &_NET_WM_STATE_MAXIMIZED_HORZ},
      {"_NET_WM_WINDOW_TYPE", &_NET_WM_WINDOW_TYPE},
      {"_NET_WM_WINDOW_TYPE_NORMAL", &_NET_WM_WINDOW_TYPE_NORMAL},
      {"_NET_WM_WINDOW_TYPE_DIALOG", &_NET_WM_WINDOW_TYPE_DIALOG},
      {"_NET_WM_WINDOW_TYPE_TOOLTIP", &_NET_WM_WINDOW_TYPE_TOOLTIP},
      {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &_NET_WM_WINDOW_TYPE_POPUP_MENU},
      {"_NET_WM_WINDOW_TYPE_NOTIFICATION", &_NET_WM_WINDOW_TYPE_NOTIFICATION},
      {"_NET_WM_WINDOW_TYPE_UTILITY", &_NET_WM_WINDOW_TYPE_UTILITY},
      {"_NET_WM_WINDOW_OPACITY", &_NET_WM_WINDOW_OPACITY},
      {"_NET_WM_CM_S0", &_NET_WM_CM_S0},
      {"_NET_SUPPORTING_WM_CHECK", &_NET_SUPPORTING_WM_CHECK},
      {"_NET_SUPPORTED", &_NET_SUPPORTED},
      {"_NET_ACTIVE_WINDOW", &_NET_ACTIVE_WINDOW},
      {"_NET_CLIENT_LIST", &_NET_CLIENT_LIST},
      {"_NET_CLIENT_LIST_STACKING", &_NET_CLIENT_LIST_STACKING},
      {"_NET_WORKAREA", &_NET_WORKAREA},
      {"_NET_CURRENT_DESKTOP", &_NET_CURRENT_DESKTOP},
      {"_MOTIF_WM_HINTS", &_MOTIF_WM_HINTS},
  };
  const int count = int(sizeof(entries) / sizeof(entries[0]));
  char* names[sizeof(entries) / sizeof(entries[0])];
  Atom atoms[sizeof(entries) / sizeof(entries[0])];
  // XInternAtoms takes non-const char pointers; the strings are only read, so casting the literals
  // suffices.
  for (int i = 0; i < count; ++i) names[i] = const_cast<char*>(entries[i].name);
  // With only_if_exists False the server creates any name it lacks, so every slot gets an atom;
  // atoms[i] answers names[i], in one round trip for all of them.
  XInternAtoms(display, names, count, False, atoms);
  for (int i = 0; i < count; ++i) *entries[i].atom = atoms[i];
}

}  // namespace platform::x11
