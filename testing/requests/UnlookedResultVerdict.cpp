// In every test program, a result's value taken before anyone looked at whether it failed
// fails the test that did it: on a page, that is a failed read shown as a figure.
#include <gtest/gtest.h>

#include "platform/base/core/UnlookedResult.h"

namespace {

void FailTheTest(const char* what) {
  ADD_FAILURE() << what << " (ask Ok() first, and tell the failure instead of showing the value)";
}

const bool g_installed = [] {
  platform::UnlookedResult::SetReporter(&FailTheTest);
  return true;
}();

}  // namespace
