#pragma once
// In every test program, a call from the wrong thread into code owned by one thread (a
// window's manager, a worker's owner side) fails the test that made it, naming the entry
// point: such a call races the owner's own work and shows only now and then.
namespace test_support {

class OwningThreadVerdict {
 public:
  // The verdict itself, as installed in every test program before main.
  static void Report(const char* where);
};

}  // namespace test_support
