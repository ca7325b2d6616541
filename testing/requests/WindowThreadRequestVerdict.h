#pragma once
// In every test program, a request sent on a thread that owns windows fails the test that
// made it, naming the road and the caller, unless the caller is one of the roads still to
// move (UiThreadRoads.txt beside this file). With PATROL_REQUEST_GUARD_RECORD naming a file,
// nothing fails and each such request appends "caller<TAB>road<TAB>test" to it instead:
// how the list was filled.
#include <string>
#include <vector>

namespace test_support {

class WindowThreadRequestVerdict {
 public:
  // The callers of the list, in its order.
  static const std::vector<std::string>& ListedCallers();
  static bool IsListed(const std::string& caller);
  // The list's own file.
  static std::string ListPath();
  // The verdict itself, as installed in every test program before main.
  static void Report(const char* road);
};

}  // namespace test_support
