// The web engine's start on a display that takes GTK's connection and does not answer, as
// a loaded X server may for seconds: the program's first window must not wait for it.
// A process of its own, since GTK keeps the display it could not open.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/web/EngineHost.h"
#include "platform/web/Wke.h"

namespace {

// Listens on a free display's socket (the abstract name Xlib tries first) and accepts
// nobody: a client's connect succeeds and its wait for the server's greeting lasts until
// Release closes the socket, which makes that client's open fail.
class SilentDisplay {
 public:
  SilentDisplay() {
    for (int number = 600; number < 700 && fd_ < 0; ++number) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 8) == 0) {
        fd_ = fd;
        display_ = ":" + std::to_string(number);
      } else {
        ::close(fd);
      }
    }
  }
  ~SilentDisplay() { Release(); }
  bool ok() const { return fd_ >= 0; }
  const std::string& name() const { return display_; }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::mutex mutex_;
  int fd_ = -1;
  std::string display_;
};

TEST(EngineStart, TheProgramGoesOnWhileGtkWaitsForItsDisplayAndTheEngineTakesNoWorkOnceGtkGivesUp) {
  SilentDisplay display;
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  platform::web::EngineHost::Instance().Install(nullptr);

  // Lets the display go by itself at last, so that a start that waits for GTK fails this
  // test instead of hanging it.
  std::mutex mutex;
  std::condition_variable cv;
  bool returned = false;
  std::atomic<bool> releasedFirst{false};
  std::thread guard([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return returned; })) {
      releasedFirst = true;
      display.Release();
    }
  });

  wkeInitialize();
  {
    std::lock_guard<std::mutex> lock(mutex);
    returned = true;
  }
  cv.notify_all();
  guard.join();
  EXPECT_FALSE(releasedFirst) << "the start waited for GTK's display";

  display.Release();
  const std::shared_ptr<platform::web::WebEngine> engine = platform::web::EngineHost::Instance().Running();
  ASSERT_NE(engine, nullptr);
  bool ran = false;
  EXPECT_FALSE(engine->RunOnGtkThread([&ran] { ran = true; }));
  engine->Stop();
  EXPECT_FALSE(ran);
}

}  // namespace
