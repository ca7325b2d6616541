#pragma once
// The campus server's https port: TLS on 127.0.0.1 (any free port) with the certificate
// it is given, each connection's plain bytes passed on to the campus server's own port
// and its answers passed back. Runs on a thread of its own.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

namespace campus_server {

class TlsFront {
 public:
  // PEM files of the certificate chain and its private key; throws when they cannot be
  // read or no port can be had.
  TlsFront(unsigned short backendPort, const std::string& certificateFile, const std::string& keyFile);
  ~TlsFront();
  TlsFront(const TlsFront&) = delete;
  TlsFront& operator=(const TlsFront&) = delete;

  unsigned short Port() const { return m_port; }
  // "https://localhost:<port>/": the name the certificate carries.
  std::string Url() const;
  // Connections that completed the handshake.
  std::size_t Handshakes() const { return m_handshakes; }

 private:
  void Accept();

  boost::asio::io_context m_io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
  boost::asio::ssl::context m_tls;
  boost::asio::ip::tcp::acceptor m_acceptor;
  unsigned short m_backendPort;
  unsigned short m_port = 0;
  std::atomic<std::size_t> m_handshakes{0};
  std::thread m_thread;
};

}  // namespace campus_server
