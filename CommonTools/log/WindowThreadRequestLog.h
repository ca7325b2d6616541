#pragma once
// The program's answer to a request sent on a thread that owns windows: one line in its
// log naming the road and the caller, once per pair for the run (a page that refreshes on
// a timer would otherwise fill the log), and the request goes on as before.
namespace CommonTools {

class WindowThreadRequestLog {
 public:
  // Installs the answer unless another (the tests') is installed already.
  static void Install();
  // The answer itself: logs the calling road and caller the first time they meet.
  static void Report(const char* road);
};

}  // namespace CommonTools
