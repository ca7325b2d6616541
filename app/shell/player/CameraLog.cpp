/*
 * Routes each camera line to the observer set through SetObserver or, when none is set, to a
 * logger: Text to g_log, Async to the asynchronous log helper. The observer and its mutex are
 * function-local statics, so they exist on first use.
 */
#include "app/shell/player/CameraLog.h"

#include <mutex>
#include <utility>

#include "CommonTools/log/Log.h"
#include "CommonTools/log/LogHelper.h"

namespace {

std::mutex& ObserverMutex() {
  static std::mutex mutex;
  return mutex;
}

CameraLog::Observer& CurrentObserver() {
  static CameraLog::Observer observer;
  return observer;
}

// Copied under the lock and called outside it: a line may come from any thread.
CameraLog::Observer Observing() {
  std::lock_guard<std::mutex> lock(ObserverMutex());
  return CurrentObserver();
}

}  // namespace

void CameraLog::Text(int level, const std::string& line) {
  if (Observer observer = Observing()) {
    observer(Sink::TextLog, level, line);
    return;
  }
  // The line goes in as an argument to "%s", so a '%' inside it is never read as a format
  // directive.
  g_log.Write(level, "%s", line.c_str());
}

void CameraLog::Async(int level, const std::string& text) {
  if (Observer observer = Observing()) {
    observer(Sink::AsyncLog, level, text);
    return;
  }
  CommonTools::log_helper::write(level, text);
}

CameraLog::Observer CameraLog::SetObserver(Observer observer) {
  std::lock_guard<std::mutex> lock(ObserverMutex());
  // After the swap the parameter holds the previous observer, which is what the caller gets back.
  std::swap(CurrentObserver(), observer);
  return observer;
}
