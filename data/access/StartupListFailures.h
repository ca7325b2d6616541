#pragma once
// Which start-up lists could not be read, and why: a cached page whose list failed says so
// instead of showing an empty cache as a school without plans, routes, checkpoints or
// people. Filled with the caches by the start-up load and installed with them.
#include <mutex>

#include "CommonTools/net/RequestFailure.h"

enum class StartupList { Buildings, People, Checkpoints, Routes, Plans, Readers, Count };

class StartupListFailures {
 public:
  const CommonTools::RequestFailure& Of(StartupList list) const { return m_failures[Index(list)]; }
  void Set(StartupList list, CommonTools::RequestFailure failure) { m_failures[Index(list)] = std::move(failure); }
  bool Any() const {
    for (const CommonTools::RequestFailure& failure : m_failures) {
      if (failure.Failed()) return true;
    }
    return false;
  }
  // The failures of the caches in use.
  static StartupListFailures Installed();
  static void Install(const StartupListFailures& failures);

 private:
  static int Index(StartupList list) { return static_cast<int>(list); }
  CommonTools::RequestFailure m_failures[static_cast<int>(StartupList::Count)];
};
