#pragma once
// SIGTERM (a session that ends), SIGINT (Ctrl+C) and SIGHUP (a closed terminal) ask the
// program to end, as a Windows program is asked through its windows: it is never cut off
// where it stands, so its temporary downloads go and its logs are written out. The
// handler only writes the signal's number into a pipe, which is all a handler may safely
// do; a thread of the layer reads it and calls `asked` there, which hands the request to
// the window thread (PostMessageW works from any thread).
#include <functional>

namespace platform {

class ExitSignals {
 public:
  // From the first call on, the three signals no longer end the process by themselves;
  // a later call replaces `asked`. False when the pipe or the thread could not be made
  // (the signals then keep their default).
  static bool Watch(std::function<void(int signal)> asked);
  // The three signals do again what they did before Watch.
  static void Leave();
};

}  // namespace platform
