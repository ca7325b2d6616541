#pragma once
// One route of the fake server whose every answer waits until the test lets it
// go, so a test can act while the program's request is under way; the requests
// are counted as they come. Whatever the test's end, the held answers go with
// this object, so that the program's end never waits on them. It must outlive
// the requests the route answers.
#include <condition_variable>
#include <mutex>
#include <string>

#include "testing/http/FakeHttpServer.h"
#include "testing/http/HttpReply.h"

namespace test_support {

class HeldRoute {
 public:
  HeldRoute(FakeHttpServer& http, const std::string& method, const std::string& path, HttpReply reply);
  ~HeldRoute();
  HeldRoute(const HeldRoute&) = delete;
  HeldRoute& operator=(const HeldRoute&) = delete;

  // False when nobody asked within 30 s.
  bool WaitAsked();
  void Release();
  int Asked();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int asked_ = 0;
  bool released_ = false;
};

}  // namespace test_support
