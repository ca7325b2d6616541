#pragma once
// A window manager the test drives step by step, on a connection of its own, for a
// display where none runs: it takes the root's redirection and announces itself, then
// does only what the test tells it, when the test tells it, so the test sets the order
// in which a busy window manager handles a program's requests. Every wait is bounded.
#include <string>

typedef struct _XDisplay Display;

namespace x11test {

class ScriptedWindowManager {
 public:
  ScriptedWindowManager();
  ~ScriptedWindowManager();
  ScriptedWindowManager(const ScriptedWindowManager&) = delete;
  ScriptedWindowManager& operator=(const ScriptedWindowManager&) = delete;

  // False when another window manager holds the root.
  bool ok() const { return checkWindow_ != 0; }

  // Waits for a program to ask for `window` to be mapped.
  bool WaitForMapRequest(unsigned long window, int limitMs);
  // Waits for a program's withdraw of `window` (the UnmapNotify it sends the root).
  bool WaitForWithdraw(unsigned long window, int limitMs);
  // Maps `window` and tells it is held, as a window manager taking it.
  void Take(unsigned long window);
  // Unmaps `window` and erases the states it had, as a window manager letting it go.
  void LetGo(unsigned long window);
  // Waits for a program to ask that `window` have the _NET_WM_STATE named `state`.
  bool WaitForStateRequest(unsigned long window, const std::string& state, int limitMs);

 private:
  Display* display_ = nullptr;
  unsigned long checkWindow_ = 0;
};

}  // namespace x11test
