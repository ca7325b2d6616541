/*
 * Registers a handler that counts each call, wakes any waiter, then blocks its server thread until
 * Release sets released_. WaitAsked waits on the same condition variable for the first call.
 */
#include "testing/http/HeldRoute.h"

#include <chrono>
#include <utility>

namespace test_support {

HeldRoute::HeldRoute(FakeHttpServer& http, const std::string& method, const std::string& path, HttpReply reply) {
  http.route(method, path, [this, reply = std::move(reply)](const RecordedRequest&) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++asked_;
    changed_.notify_all();
    // released_ is never reset, so once it is set every later request is answered at once.
    changed_.wait(lock, [this] { return released_; });
    return reply;
  });
}

HeldRoute::~HeldRoute() { Release(); }

bool HeldRoute::WaitAsked() {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return asked_ > 0; });
}

void HeldRoute::Release() {
  std::lock_guard<std::mutex> lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

int HeldRoute::Asked() {
  std::lock_guard<std::mutex> lock(mutex_);
  return asked_;
}

}  // namespace test_support
