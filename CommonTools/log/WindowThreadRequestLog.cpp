#include "CommonTools/log/WindowThreadRequestLog.h"

#include <mutex>
#include <set>
#include <string>

#include "CommonTools/log/Log.h"
#include "platform/base/net/RequestCaller.h"
#include "platform/base/net/WindowThreadGuard.h"

namespace CommonTools {

namespace {

std::mutex g_seenMutex;
std::set<std::string>& Seen() {
  static std::set<std::string>* seen = new std::set<std::string>;
  return *seen;
}

// True the first time this road and caller come together.
bool FirstTime(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_seenMutex);
  return Seen().insert(key).second;
}

}  // namespace

void WindowThreadRequestLog::Install() {
  platform::net::WindowThreadGuard::SetReporterIfNone(&WindowThreadRequestLog::Report);
}

void WindowThreadRequestLog::Report(const char* road) {
  const std::string caller = platform::net::RequestCaller::Name();
  if (!FirstTime(std::string(road) + " " + caller)) return;
  g_log.Write(3, "[%s]a request sent on a thread that owns windows, by %s: its windows wait for the server\n", road,
              caller.c_str());
}

}  // namespace CommonTools
