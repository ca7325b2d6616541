#pragma once
// The plain HTTP connections the REST transport keeps open between exchanges: a few idle
// ones per host and port, each handed to one exchange at a time. A connection parked too
// long, or that the server has closed meanwhile, is closed instead of being handed out.
// Connections travel as their descriptors, since each exchange runs an event loop of its
// own. Safe to use from several threads.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace CommonTools {

class connection_pool {
 public:
  static constexpr std::size_t kIdlePerHost = 4;
  // Servers close idle connections on their own timers; one older than this is not
  // worth the risk of a resend.
  static constexpr std::chrono::seconds kIdleLimit{30};

  connection_pool() = default;
  ~connection_pool();
  connection_pool(const connection_pool&) = delete;
  connection_pool& operator=(const connection_pool&) = delete;

  // An idle connection to `host_port` that still looks open, or -1.
  int take(const std::string& host_port);
  // Parks a connection after a complete exchange; closed when the host already has
  // kIdlePerHost idle ones.
  void put(const std::string& host_port, int descriptor);
  // Closes every idle connection.
  void clear();
  std::size_t idle_count(const std::string& host_port) const;

 private:
  struct idle {
    int descriptor;
    std::chrono::steady_clock::time_point parked;
  };

  mutable std::mutex m_mutex;
  std::map<std::string, std::vector<idle>> m_idle;
};

}  // namespace CommonTools
