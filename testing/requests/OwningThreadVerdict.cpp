#include "testing/requests/OwningThreadVerdict.h"

#include <gtest/gtest.h>

#include "platform/base/core/OwningThread.h"

namespace test_support {

namespace {

// Before main, so that a static object's start is judged as well.
const bool g_installed = [] {
  platform::OwningThread::SetReporter(&OwningThreadVerdict::Report);
  return true;
}();

}  // namespace

void OwningThreadVerdict::Report(const char* where) {
  (void)g_installed;
  ADD_FAILURE() << "called on a thread that does not own it: " << where
                << " (hand the work to the owner's thread: post to its window)";
}

}  // namespace test_support
