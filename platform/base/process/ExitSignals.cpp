#include "platform/base/process/ExitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the watching thread; never closed, as the handler may
// run on any thread at any time until the process ends.
int g_pipe[2] = {-1, -1};

void OnSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe already holds a request to end: one more says nothing new.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
  errno = saved;
}

struct Watcher {
  std::mutex mutex;
  std::function<void(int)> asked;
  bool started = false;
};

Watcher& TheWatcher() {
  static Watcher* watcher = new Watcher;  // read by the watching thread until the end
  return *watcher;
}

void WatchPipe() {
  for (;;) {
    unsigned char number = 0;
    const ssize_t got = ::read(g_pipe[0], &number, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) return;
    std::function<void(int)> asked;
    {
      std::lock_guard<std::mutex> lock(TheWatcher().mutex);
      asked = TheWatcher().asked;
    }
    if (asked) asked(number);
  }
}

// What the signals did before they were watched, given back when the watch ends.
struct sigaction g_before[3];
bool g_handled = false;

void HandleSignals() {
  if (g_handled) return;
  struct sigaction action = {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &g_before[i]);
  g_handled = true;
}

void RestoreSignals() {
  if (!g_handled) return;
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &g_before[i], nullptr);
  g_handled = false;
}

bool Start() {
  if (::pipe2(g_pipe, O_CLOEXEC) != 0) return false;
  ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
  try {
    std::thread(&WatchPipe).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace

bool ExitSignals::Watch(std::function<void(int signal)> asked) {
  Watcher& watcher = TheWatcher();
  std::lock_guard<std::mutex> lock(watcher.mutex);
  watcher.asked = std::move(asked);
  if (!watcher.started) watcher.started = Start();
  if (watcher.started) HandleSignals();
  return watcher.started;
}

void ExitSignals::Leave() {
  Watcher& watcher = TheWatcher();
  std::lock_guard<std::mutex> lock(watcher.mutex);
  RestoreSignals();
  watcher.asked = nullptr;
}

}  // namespace platform
