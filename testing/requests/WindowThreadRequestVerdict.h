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

  // While it lives, `caller` counts as listed too: how the guard's own tests show that a
  // listed caller passes, whatever the list still holds once the moves have emptied it.
  class ScopedListing {
   public:
    explicit ScopedListing(std::string caller);
    ~ScopedListing();
    ScopedListing(const ScopedListing&) = delete;
    ScopedListing& operator=(const ScopedListing&) = delete;

   private:
    std::string m_caller;
  };
  // The list's own file.
  static std::string ListPath();
  // The verdict itself, as installed in every test program before main.
  static void Report(const char* road);
};

}  // namespace test_support
