#pragma once
// A loopback TCP proxy in front of the tests' RabbitMQ node: every connection it accepts on
// its own port is carried to the node's, byte for byte, on a thread of its own. Told to,
// it holds each connection from the client's first frame past the login (the first on a
// channel, the channel's opening), both ways, so the broker seems to have answered the
// login and then gone silent; Release() lets everything held go on and holds no more.
// A node that is not listening refuses the proxy, which then closes the client's
// connection.
#include <memory>

namespace broker_test {

class StallingProxy {
 public:
  explicit StallingProxy(int brokerPort);
  // Closes every connection it carries.
  ~StallingProxy();
  StallingProxy(const StallingProxy&) = delete;
  StallingProxy& operator=(const StallingProxy&) = delete;

  // The port it listens on, on 127.0.0.1.
  int Port() const;

  // From now on, until Release(), connections stop at the channel's opening.
  void HoldAfterLogin();
  void Release();
  // Connections standing at the hold now; a test waits for one before it counts on the
  // stall.
  int HeldConnections() const;
  // Connections accepted since the proxy started.
  int AcceptedConnections() const;

 private:
  class Loop;
  std::unique_ptr<Loop> m_loop;
};

}  // namespace broker_test
