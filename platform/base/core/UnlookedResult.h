#pragma once
// A result whose value is taken before anyone looked at whether it failed turns a failed
// read into a figure on a page. The program goes on (the value is the empty one a failure
// leaves); the test programs install a reporter that fails the test that did it.
namespace platform {

class UnlookedResult {
 public:
  using Reporter = void (*)(const char* what);
  static void SetReporter(Reporter reporter);
  static void Report(const char* what);
};

}  // namespace platform
