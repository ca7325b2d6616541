#include "CommonTools/net/ConnectionPool.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace CommonTools {

namespace {

// Nothing to read and no end of stream: the server has not closed it or sent anything
// unasked (which would spoil the next reply).
bool still_open(int descriptor) {
  char byte = 0;
  const ssize_t peeked = ::recv(descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

connection_pool::~connection_pool() { clear(); }

int connection_pool::take(const std::string& host_port) {
  std::vector<int> stale;
  int found = -1;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto entry = m_idle.find(host_port);
    if (entry == m_idle.end()) return -1;
    auto& connections = entry->second;
    const auto now = std::chrono::steady_clock::now();
    // The most recently parked first: the least likely to have been closed by the server.
    while (!connections.empty() && found < 0) {
      const idle candidate = connections.back();
      connections.pop_back();
      if (now - candidate.parked <= kIdleLimit && still_open(candidate.descriptor)) {
        found = candidate.descriptor;
      } else {
        stale.push_back(candidate.descriptor);
      }
    }
  }
  for (const int descriptor : stale) ::close(descriptor);
  return found;
}

void connection_pool::put(const std::string& host_port, int descriptor) {
  if (descriptor < 0) return;
  // A program started meanwhile must not hold the connection open after it is closed here.
  ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& connections = m_idle[host_port];
    if (connections.size() < kIdlePerHost) {
      connections.push_back(idle{descriptor, std::chrono::steady_clock::now()});
      return;
    }
  }
  ::close(descriptor);
}

void connection_pool::clear() {
  std::map<std::string, std::vector<idle>> all;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    all.swap(m_idle);
  }
  for (const auto& entry : all) {
    for (const idle& connection : entry.second) ::close(connection.descriptor);
  }
}

std::size_t connection_pool::idle_count(const std::string& host_port) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto entry = m_idle.find(host_port);
  return entry == m_idle.end() ? 0 : entry->second.size();
}

}  // namespace CommonTools
