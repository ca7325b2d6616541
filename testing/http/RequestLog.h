#pragma once
// Every request the test server has received, in arrival order; read from any thread.
#include <cstddef>
#include <mutex>
#include <vector>

#include "testing/http/RecordedRequest.h"

namespace test_support {

class RequestLog {
 public:
  void add(RecordedRequest request);
  std::vector<RecordedRequest> all() const;
  std::size_t count() const;
  void clear();
  // Requests received whose handler has not answered yet: a benchmark waiting for a quiet
  // program must not take a long reply being built for quiet.
  void answered();
  std::size_t in_flight() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::size_t inFlight_ = 0;
};

}  // namespace test_support
