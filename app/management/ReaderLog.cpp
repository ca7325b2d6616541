/*
 * Formats a reader error into a line of at most 511 characters and writes it at level 3. The line
 * goes to the observer set by SetObserver or, when none is set, to the global log.
 */
#include "app/management/ReaderLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "CommonTools/log/Log.h"

namespace {

std::mutex g_observerMutex;
ReaderLog::Observer g_observer;

}  // namespace

void ReaderLog::Error(const char* format, long result) {
  char line[512];
  // snprintf cuts a longer message to fit the 512-byte buffer and always ends it with a
  // terminator.
  std::snprintf(line, sizeof line, format, result);
  Write(3, line);
}

void ReaderLog::Error(const char* format, int number, long result) {
  char line[512];
  std::snprintf(line, sizeof line, format, number, result);
  Write(3, line);
}

ReaderLog::Observer ReaderLog::SetObserver(Observer observer) {
  std::lock_guard<std::mutex> lock(g_observerMutex);
  // The swap hands back the previous observer, so the caller can put it back later.
  std::swap(g_observer, observer);
  return observer;
}

void ReaderLog::Write(int level, const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(g_observerMutex);
    if (g_observer) {
      // The observer runs while the mutex is held, and the line does not also go to the global
      // log.
      g_observer(level, line);
      return;
    }
  }
  g_log.Write(level, "%s", line.c_str());
}
