// The kept connections of the REST transport: a few per host, the ones the server closed
// or that sent something unasked never handed out, and every one closed in the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "CommonTools/net/ConnectionPool.h"

namespace {

using CommonTools::connection_pool;

bool IsOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

// Our end and the server's end of a connection.
std::pair<int, int> Connection() {
  int ends[2] = {-1, -1};
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  return {ends[0], ends[1]};
}

TEST(ConnectionPool, KeepsAFewPerHostAndHandsOutOnlyOpenQuietOnes) {
  std::vector<std::pair<int, int>> connections;
  for (std::size_t i = 0; i < connection_pool::kIdlePerHost + 1; ++i) connections.push_back(Connection());
  {
    connection_pool pool;
    for (const auto& connection : connections) pool.put("h:80", connection.first);
    EXPECT_EQ(pool.idle_count("h:80"), connection_pool::kIdlePerHost);
    EXPECT_FALSE(IsOpen(connections.back().first)) << "one over the cap is closed";
    EXPECT_EQ(pool.take("other:80"), -1);

    // The server closed the newest, and sent something unasked on the next one.
    ::close(connections[3].second);
    ASSERT_EQ(::write(connections[2].second, "x", 1), 1);
    EXPECT_EQ(pool.take("h:80"), connections[1].first);
    EXPECT_FALSE(IsOpen(connections[3].first));
    EXPECT_FALSE(IsOpen(connections[2].first));
    EXPECT_EQ(pool.idle_count("h:80"), 1u);
    ::close(connections[1].first);
  }
  EXPECT_FALSE(IsOpen(connections[0].first)) << "closed with the pool";
  for (const auto& connection : connections) {
    if (connection.second != connections[3].second) ::close(connection.second);
  }
}

}  // namespace
