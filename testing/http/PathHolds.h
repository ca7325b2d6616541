#pragma once
// How long the test server holds the answers to chosen paths: a test that must look at a
// window while one particular read is still on its way holds that read, and only that,
// for as long as it needs, then lets it go. Shared by the server and its connections,
// which read it while an answer waits, so lifting a hold releases the answers it held.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace test_support {

class PathHolds {
 public:
  // Zero lifts the hold on `path`.
  void set(const std::string& path, std::chrono::milliseconds hold);
  // Zero when the path is not held.
  std::chrono::milliseconds of(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::chrono::milliseconds> holds_;
};

}  // namespace test_support
