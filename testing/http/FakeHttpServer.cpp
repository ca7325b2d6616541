/*
 * Binds a loopback acceptor, keeps one accept queued and runs the io_context on its threads. Each
 * accepted socket becomes a FakeHttpConnection that shares the server's routes, request log and
 * holds but gets its own copy of the limits. stop ends every thread before the members that
 * connections refer to are destroyed.
 */
#include "testing/http/FakeHttpServer.h"

#include <memory>

#include <boost/asio/strand.hpp>

#include "testing/http/FakeHttpConnection.h"

namespace test_support {

namespace asio = boost::asio;
using asio::ip::tcp;

FakeHttpServer::FakeHttpServer(unsigned short port)
    : work_(asio::make_work_guard(io_)),
      acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port)) {
  // With port 0 the system picks the port, so the bound one is read back here for port() and
  // base_url().
  port_ = acceptor_.local_endpoint().port();
  accept();
  threads_.emplace_back([this] { run(); });
}

FakeHttpServer::~FakeHttpServer() {
  stop();
  // Destroying the pending handlers releases the connections and closes their sockets.
}

// Dropping the guard and stopping the context makes run() return on every thread. A joined thread
// is no longer joinable, so a second call does nothing.
void FakeHttpServer::stop() {
  work_.reset();
  io_.stop();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

// Only adds threads: serve_on(4) with one running starts three more, and a smaller number changes
// nothing.
void FakeHttpServer::serve_on(std::size_t threads) {
  while (threads_.size() < threads) threads_.emplace_back([this] { run(); });
}

std::string FakeHttpServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void FakeHttpServer::route(const std::string& method, const std::string& path,
                           HttpReply reply) {
  routes_.add_exact(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::route(const std::string& method, const std::string& path,
                           HttpHandler handler) {
  routes_.add_exact(method, path, std::move(handler));
}

void FakeHttpServer::route_prefix(const std::string& method, const std::string& prefix,
                                  HttpHandler handler) {
  routes_.add_prefix(method, prefix, std::move(handler));
}

void FakeHttpServer::set_fallback(HttpReply reply) {
  routes_.set_fallback([reply](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::set_limits(ServerLimits limits) {
  std::lock_guard<std::mutex> lock(limits_mutex_);
  limits_ = limits;
}

// Each connection on a strand of its own: its reads, writes and timers never run at once,
// whatever number of threads serve.
void FakeHttpServer::accept() {
  acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code ec, tcp::socket socket) {
    if (ec) {
      // operation_aborted comes from stopping the context or closing the acceptor and ends the
      // loop; any other failure queues the next accept.
      if (ec != asio::error::operation_aborted) accept();
      return;
    }
    ++connections_;
    // Copied under the lock, so set_limits reaches only connections accepted afterwards.
    ServerLimits limits;
    {
      std::lock_guard<std::mutex> lock(limits_mutex_);
      limits = limits_;
    }
    std::make_shared<FakeHttpConnection>(std::move(socket), routes_, log_, limits, hold_every_ms_, path_holds_)->start();
    accept();
  });
}

void FakeHttpServer::run() {
  // io_context::run passes a handler's exception out; calling it again resumes the remaining work,
  // and it returns normally only once stopped.
  for (;;) {
    try {
      io_.run();
      return;
    } catch (...) {
      // A handler that throws must not take the server down with it.
    }
  }
}

}  // namespace test_support
