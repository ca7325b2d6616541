/*
 * Runs the proxy on one thread, which polls the listening socket, a wake pipe and both ends of
 * every carried connection, so that only that thread touches the connection list. Bytes from the
 * client are appended to a per-connection buffer, scanned frame by frame for the hold, and
 * forwarded up to the hold's offset. Bytes from the broker go straight to the client or, while
 * held, into a buffer. Hold and Release reach the thread through flags under a mutex, and Release
 * also writes to the pipe so that a blocked poll returns. Counts reach the test's thread through
 * atomics.
 */
#include "testing/broker/StallingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace broker_test {

namespace {

// "AMQP" 0 0 9 1: what a client sends before its first frame.
const std::size_t kProtocolHeaderBytes = 8;
// Type (1), channel (2), payload size (4); the payload and one end byte follow.
const std::size_t kFrameHeaderBytes = 7;

// Binds to port 0, since the zeroed address leaves sin_port 0, so the kernel picks a free port;
// getsockname reads that port back into `port`. On any failure it closes the socket and throws.
int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("the proxy has no socket");
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("the proxy cannot listen");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// -1 when nothing listens on the port.
int ConnectToLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Loops because send may take only part of the buffer. MSG_NOSIGNAL makes a peer that has gone
// away an error return rather than a SIGPIPE. It gives false on an error or a zero-byte send, and
// true at once for size 0.
bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// One client's connection and the proxy's own to the node.
struct Carried {
  int client = -1;
  int broker = -1;
  // Everything the client sent, kept whole: a client sends a few kilobytes at most.
  std::string fromClient;
  // How much of fromClient the broker has already been sent; Forward moves it up to the hold or to
  // the end.
  std::size_t sentToBroker = 0;
  // Where the client's next frame begins in fromClient.
  std::size_t nextFrame = kProtocolHeaderBytes;
  // The offset the connection holds at, once it reached the hold.
  std::size_t holdAt = std::string::npos;
  std::string heldForClient;

  bool Held() const { return holdAt != std::string::npos; }
};

}  // namespace

class StallingProxy::Loop {
 public:
  // The thread starts last, because Run polls the listener and the pipe from its first pass.
  explicit Loop(int brokerPort) : m_brokerPort(brokerPort) {
    m_listener = ListenOnLoopback(m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0) throw std::runtime_error("the proxy has no pipe");
    m_thread = std::thread([this] { Run(); });
  }

  // The write to the pipe makes the thread's poll return so that it sees m_stop. Connections are
  // closed only after the join, because until then the thread owns them.
  ~Loop() {
    m_stop = true;
    Wake();
    m_thread.join();
    for (Carried& connection : m_connections) Drop(connection);
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
  }

  int Port() const { return m_port; }

  // Needs no wake: the flag is read only when client bytes arrive, in FindHold.
  void Hold() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = true;
  }

  // Only sets flags. The loop thread does the sending in TakeRelease once Wake has interrupted its
  // poll.
  void Release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_holding = false;
      m_releasing = true;
    }
    Wake();
  }

  int Held() const { return m_held.load(); }
  int Accepted() const { return m_accepted.load(); }

 private:
  void Wake() {
    const char byte = 0;
    (void)!::write(m_wake[1], &byte, 1);
  }

  void Run() {
    while (!m_stop) {
      // Slot 0 is the listener and slot 1 the wake pipe; from 2 on, each connection takes two
      // slots, client then broker, in list order.
      std::vector<pollfd> fds = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
      for (const Carried& connection : m_connections) {
        fds.push_back({connection.client, POLLIN, 0});
        fds.push_back({connection.broker, POLLIN, 0});
      }
      // A failed poll, such as one interrupted by a signal, just rebuilds the set and polls again.
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[1].revents != 0) {
        char drained[64];
        (void)!::read(m_wake[0], drained, sizeof drained);
      }
      std::size_t index = 2;
      for (auto it = m_connections.begin(); it != m_connections.end(); index += 2) {
        // A connection stays only if each of its ready ends reads and forwards without error.
        // index also steps by two past an erased entry, so it stays aligned with fds.
        const bool open = (fds[index].revents == 0 || FromClient(*it)) && (fds[index + 1].revents == 0 || FromBroker(*it));
        if (open) {
          ++it;
          continue;
        }
        Drop(*it);
        it = m_connections.erase(it);
      }
      TakeRelease();
      // Accept runs after the walk, so the new connection, which has no slots in this pass's fds,
      // is never read here.
      if (fds[0].revents != 0) Accept();
      CountHeld();
    }
  }

  // Applies to every connection: it clears the hold, sends the client bytes from the old hold
  // onward to the broker, then sends the kept broker bytes to the client. Clearing the flag under
  // the lock means two Releases before this runs cause a single pass.
  void TakeRelease() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_releasing) return;
      m_releasing = false;
    }
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      Carried& connection = *it;
      connection.holdAt = std::string::npos;
      const bool open = Forward(connection) && SendAll(connection.client, connection.heldForClient.data(),
                                                       connection.heldForClient.size());
      connection.heldForClient.clear();
      if (open) {
        ++it;
        continue;
      }
      Drop(connection);
      it = m_connections.erase(it);
    }
  }

  void Accept() {
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // Counted before the broker is tried, so a client refused because the node is down still
    // counts.
    ++m_accepted;
    const int broker = ConnectToLoopback(m_brokerPort);
    if (broker < 0) {
      ::close(client);
      return;
    }
    Carried connection;
    connection.client = client;
    connection.broker = broker;
    m_connections.push_back(connection);
  }

  bool FromClient(Carried& connection) {
    char buffer[16384];
    const ssize_t got = ::recv(connection.client, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    connection.fromClient.append(buffer, static_cast<std::size_t>(got));
    FindHold(connection);
    return Forward(connection);
  }

  bool FromBroker(Carried& connection) {
    char buffer[16384];
    const ssize_t got = ::recv(connection.broker, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    // While held, the broker's bytes are kept back, so the client sees nothing after the login.
    if (connection.Held()) {
      connection.heldForClient.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    return SendAll(connection.client, buffer, static_cast<std::size_t>(got));
  }

  // Walks the client's frames received so far; while the proxy holds, the first one on a
  // channel becomes the connection's hold.
  void FindHold(Carried& connection) {
    bool holding = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      holding = m_holding;
    }
    const std::string& stream = connection.fromClient;
    // Stops at a frame whose 7-byte header has not all arrived; the next read resumes from
    // nextFrame. Example: a frame at offset 8 with a 12-byte payload puts the next frame at 8 + 7
    // + 12 + 1 = 28.
    while (!connection.Held() && connection.nextFrame + kFrameHeaderBytes <= stream.size()) {
      const auto byte = [&stream](std::size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(stream[at])); };
      const std::size_t at = connection.nextFrame;
      // Channel and size are big-endian; byte 0, the type, is not read.
      const uint32_t channel = (byte(at + 1) << 8) | byte(at + 2);
      const uint32_t size = (byte(at + 3) << 24) | (byte(at + 4) << 16) | (byte(at + 5) << 8) | byte(at + 6);
      // Frames on channel 0 pass even while holding. nextFrame is not advanced past the held
      // frame, so once the hold is lifted the scan starts again at that frame and walks past it.
      if (holding && channel != 0) {
        connection.holdAt = at;
        return;
      }
      connection.nextFrame += kFrameHeaderBytes + size + 1;
    }
  }

  bool Forward(Carried& connection) {
    // With no hold, everything received goes; with one, only the bytes before the held frame go.
    const std::size_t until = connection.Held() ? connection.holdAt : connection.fromClient.size();
    if (until <= connection.sentToBroker) return true;
    const bool sent = SendAll(connection.broker, connection.fromClient.data() + connection.sentToBroker,
                              until - connection.sentToBroker);
    connection.sentToBroker = until;
    return sent;
  }

  void CountHeld() {
    int held = 0;
    for (const Carried& connection : m_connections) held += connection.Held() ? 1 : 0;
    m_held = held;
  }

  // Static, and it leaves the list alone: each caller erases the entry itself or is tearing down
  // the whole list.
  static void Drop(Carried& connection) {
    ::close(connection.client);
    ::close(connection.broker);
  }

  const int m_brokerPort;
  int m_port = 0;
  int m_listener = -1;
  int m_wake[2] = {-1, -1};
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_held{0};
  std::atomic<int> m_accepted{0};
  std::mutex m_mutex;
  bool m_holding = false;
  bool m_releasing = false;
  // Only the loop's thread touches them once it runs.
  std::list<Carried> m_connections;
  std::thread m_thread;
};

// The Loop listens before its constructor returns, so Port() is usable at once.
StallingProxy::StallingProxy(int brokerPort) : m_loop(std::make_unique<Loop>(brokerPort)) {}

StallingProxy::~StallingProxy() = default;

int StallingProxy::Port() const { return m_loop->Port(); }

void StallingProxy::HoldAfterLogin() { m_loop->Hold(); }

void StallingProxy::Release() { m_loop->Release(); }

int StallingProxy::HeldConnections() const { return m_loop->Held(); }

int StallingProxy::AcceptedConnections() const { return m_loop->Accepted(); }

}  // namespace broker_test
