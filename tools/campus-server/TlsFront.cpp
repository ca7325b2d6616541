#include "tools/campus-server/TlsFront.h"

#include <array>
#include <memory>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>

namespace campus_server {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// One client: its TLS stream on one side, a plain connection to the campus server on the
// other, bytes pumped both ways until either side ends.
class Relay : public std::enable_shared_from_this<Relay> {
 public:
  // The backend socket takes the client's executor, so both sides' handlers run on the one thread.
  Relay(tcp::socket client, asio::ssl::context& tls, unsigned short backendPort, std::atomic<std::size_t>& handshakes)
      : m_client(std::move(client), tls),
        m_backend(m_client.get_executor()),
        m_backendPort(backendPort),
        m_handshakes(handshakes) {}

  void Start() {
    // On a failed handshake no handler holds the relay, so it and its socket go; only handshakes
    // that complete are counted.
    m_client.async_handshake(asio::ssl::stream_base::server, [self = shared_from_this()](error_code ec) {
      if (ec) return;
      ++self->m_handshakes;
      self->Connect();
    });
  }

 private:
  void Connect() {
    const tcp::endpoint backend(asio::ip::make_address("127.0.0.1"), m_backendPort);
    m_backend.async_connect(backend, [self = shared_from_this()](error_code ec) {
      if (ec) return self->Stop();
      self->ClientToBackend();
      self->BackendToClient();
    });
  }

  void ClientToBackend() {
    // One buffer per direction, read again only after async_write has sent all n bytes.
    m_client.async_read_some(asio::buffer(m_up), [self = shared_from_this()](error_code ec, std::size_t n) {
      if (ec) return self->Stop();
      asio::async_write(self->m_backend, asio::buffer(self->m_up, n), [self](error_code ec, std::size_t) {
        if (ec) return self->Stop();
        self->ClientToBackend();
      });
    });
  }

  void BackendToClient() {
    m_backend.async_read_some(asio::buffer(m_down), [self = shared_from_this()](error_code ec, std::size_t n) {
      if (ec) return self->Stop();
      asio::async_write(self->m_client, asio::buffer(self->m_down, n), [self](error_code ec, std::size_t) {
        if (ec) return self->Stop();
        self->BackendToClient();
      });
    });
  }

  // Both sockets closed: the pending operations end and the relay goes with them.
  void Stop() {
    // Closing ends the other direction's pending read with an error, which calls Stop once more;
    // the ignored codes make that second close harmless.
    error_code ignored;
    m_backend.close(ignored);
    m_client.lowest_layer().close(ignored);
  }

  asio::ssl::stream<tcp::socket> m_client;
  tcp::socket m_backend;
  unsigned short m_backendPort;
  std::atomic<std::size_t>& m_handshakes;
  std::array<char, 16384> m_up{};
  std::array<char, 16384> m_down{};
};

}  // namespace

TlsFront::TlsFront(unsigned short backendPort, const std::string& certificateFile, const std::string& keyFile)
    : m_work(asio::make_work_guard(m_io)),
      m_tls(asio::ssl::context::tls_server),
      m_acceptor(m_io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
      m_backendPort(backendPort) {
  // These throw when the files cannot be read or used.
  m_tls.use_certificate_chain_file(certificateFile);
  m_tls.use_private_key_file(keyFile, asio::ssl::context::pem);
  // Port 0 was asked for, so the port the system chose is read back here.
  m_port = m_acceptor.local_endpoint().port();
  Accept();
  // The thread starts only after the first accept is queued.
  m_thread = std::thread([this] { m_io.run(); });
}

TlsFront::~TlsFront() {
  m_work.reset();
  m_io.stop();
  if (m_thread.joinable()) m_thread.join();
}

std::string TlsFront::Url() const { return "https://localhost:" + std::to_string(m_port) + "/"; }

void TlsFront::Accept() {
  m_acceptor.async_accept([this](error_code ec, tcp::socket socket) {
    // An accept error ends the loop for good.
    if (ec) return;
    std::make_shared<Relay>(std::move(socket), m_tls, m_backendPort, m_handshakes)->Start();
    Accept();
  });
}

}  // namespace campus_server
