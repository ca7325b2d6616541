#pragma once
// What the program's threads ask of the X thread while a window they showed is not on the
// screen yet. A thread that shows a window and hides it again in one go (the shade, the
// toast) never meant it to be seen: the window's map waits for its first paint, and goes
// only once the thread is through with its turn and waits for messages. An activation
// sends the maps at once, so an activation of a window not painted yet waits too, and
// whatever the thread asks after it waits behind it, in order.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace platform::x11 {

class ThreadTurns {
 public:
  // What a thread held back, carried out on the X thread: `painted` first, then `held`.
  struct Turn {
    std::vector<backend::SurfaceId> painted;  // first paints since shown
    std::vector<std::function<void()>> held;  // commands, in the order asked
  };

  void Shown(backend::SurfaceId id);
  // A window hidden or gone: its first paint is forgotten, and so is a held activation of
  // it (the program activates it again as it shows it again).
  void Gone(backend::SurfaceId id);
  // The calling thread presents `id`: the first present since the window was shown is kept
  // for the end of the turn.
  void Presented(backend::SurfaceId id);
  // Keeps `command` for the end of the calling thread's turn when the thread holds back
  // already, or when it activates `activates`, a window shown and not painted yet. False
  // when the command should go now.
  bool Hold(const std::function<void()>& command, backend::SurfaceId activates = 0);
  // The calling thread's turn ends; false when it held nothing back.
  bool End(Turn* turn);
  // Every thread's turn, for a test that asks for everything done so far.
  std::vector<Turn> EndAll();

 private:
  struct Entry {
    std::function<void()> command;
    backend::SurfaceId activates = 0;
  };
  struct Open {
    std::vector<backend::SurfaceId> painted;
    std::vector<Entry> held;
  };
  static Turn Close(Open open);

  std::mutex mutex_;
  std::set<backend::SurfaceId> shown_;          // told a state other than hidden last
  std::set<backend::SurfaceId> awaitingPaint_;  // shown, not painted since
  std::map<std::thread::id, Open> open_;
};

}  // namespace platform::x11
