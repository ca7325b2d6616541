/*
 * Serves one client connection of a scripted HTTP server with Boost.Beast's parser and
 * Boost.Asio's asynchronous calls. A request goes through begin_request, read_more and process,
 * which feed the parser until the request is done, a 100 Continue is due, or the parser rejects it
 * with a 400. finish_request logs the request, asks the route table for a reply and, after any
 * hold or delay, hands it to act, which writes, trickles or cuts the reply. Each handler captures
 * shared_from_this, which keeps the object alive while operations are pending.
 */
#include "testing/http/FakeHttpConnection.h"

#include <algorithm>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

#include "testing/http/MultipartParser.h"

namespace test_support {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

// 512 MiB of body and 64 KiB of head; the parser rejects anything larger, which becomes a 400.
constexpr std::uint64_t kBodyLimit = 512ull * 1024 * 1024;
constexpr std::uint32_t kHeaderLimit = 64 * 1024;

// Example: 404 gives "HTTP/1.1 404 Not Found" and CRLF, with the reason phrase taken from Beast.
std::string status_line(unsigned status) {
  return "HTTP/1.1 " + std::to_string(status) + " " +
         std::string(http::obsolete_reason(http::int_to_status(status))) + "\r\n";
}

bool has_header(const HttpReply& reply, const char* name) {
  return std::any_of(reply.headers.begin(), reply.headers.end(), [name](const auto& field) {
    return boost::algorithm::iequals(field.first, name);
  });
}

// The head of an answer; the Content-Length always announces the whole body, also when
// the server is scripted to send only part of it.
std::string reply_head(const HttpReply& reply, bool keep_alive) {
  std::string head = status_line(reply.status);
  if (!reply.content_type.empty()) head += "Content-Type: " + reply.content_type + "\r\n";
  for (const auto& field : reply.headers) head += field.first + ": " + field.second + "\r\n";
  // A scripted length or a transfer encoding wins; otherwise the length of the whole body is
  // added, for example 5 for "hello".
  if (!has_header(reply, "Content-Length") && !has_header(reply, "Transfer-Encoding")) {
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  }
  if (!keep_alive) head += "Connection: close\r\n";
  return head + "\r\n";
}

// The header lines of a head in the order they came; the parser's own field list groups
// repeated names together, which would hide the order a client used.
std::vector<std::pair<std::string, std::string>> header_lines(const std::string& head) {
  std::vector<std::pair<std::string, std::string>> headers;
  // Skips the request line. Each pass reads the next line, and the loop stops at the blank line
  // that ends the head (end == pos) or when no CRLF follows.
  std::string::size_type pos = head.find("\r\n");
  while (pos != std::string::npos) {
    pos += 2;
    const auto end = head.find("\r\n", pos);
    if (end == std::string::npos || end == pos) break;
    const std::string line = head.substr(pos, end - pos);
    const auto colon = line.find(':');
    // Lines without a colon are dropped; the name is kept as written and only the value is
    // trimmed.
    if (colon != std::string::npos) {
      headers.emplace_back(line.substr(0, colon),
                           boost::algorithm::trim_copy(line.substr(colon + 1)));
    }
    pos = end;
  }
  return headers;
}

}  // namespace

FakeHttpConnection::FakeHttpConnection(asio::ip::tcp::socket socket, const RouteTable& routes,
                                       RequestLog& log, ServerLimits limits,
                                       const std::atomic<long long>& hold_every_ms,
                                       const PathHolds& path_holds)
    : socket_(std::move(socket)),
      routes_(routes),
      log_(log),
      limits_(limits),
      hold_every_ms_(hold_every_ms),
      path_holds_(path_holds),
      deadline_(socket_.get_executor()),
      delay_(socket_.get_executor()) {}

void FakeHttpConnection::start() { begin_request(); }

// Each request gets a fresh parser, since a Beast parser serves one message. The deadline covers
// the whole request from here on: finish_request cancels it, and if it fires first the connection
// closes.
void FakeHttpConnection::begin_request() {
  parser_.emplace();
  parser_->body_limit(kBodyLimit);
  parser_->header_limit(kHeaderLimit);
  raw_head_.clear();
  continue_sent_ = false;
  deadline_.expires_after(limits_.request_limit);
  deadline_.async_wait([self = shared_from_this()](error_code ec) {
    if (!ec) self->close();
  });
  // Bytes left over after the previous request, from a client that pipelined, are parsed before
  // anything new is read.
  if (consumed_ < input_.size()) {
    process();
    return;
  }
  read_more();
}

void FakeHttpConnection::read_more() {
  socket_.async_read_some(asio::buffer(chunk_),
                          [self = shared_from_this()](error_code ec, std::size_t n) {
                            if (ec) {
                              self->close();
                              return;
                            }
                            self->input_.append(self->chunk_.data(), n);
                            self->process();
                          });
}

void FakeHttpConnection::process() {
  // A rejected request gets a 400 with Connection: close, and the socket closes after the write.
  if (!feed()) {
    keep_alive_ = false;
    write(reply_head(HttpReply(400, ""), false), true);
    return;
  }
  if (parser_->is_done()) {
    finish_request();
    return;
  }
  // Sent at most once per request, after the head and before the body is read, for a client that
  // waits for it before sending the body.
  if (parser_->is_header_done() && wants_continue() && !continue_sent_) {
    send_continue();
    return;
  }
  read_more();
}

// Hands what has arrived to the parser; the bytes that complete the head are kept as they
// came. False on a request the parser rejects.
bool FakeHttpConnection::feed() {
  // Beast consumes nothing of an incomplete head; it reports need_more until the whole head is
  // buffered. The put that completes the head therefore consumes exactly the head, which is what
  // raw_head_ keeps. Eager mode after that lets later puts take body bytes.
  while (consumed_ < input_.size() && !parser_->is_done()) {
    error_code ec;
    const bool head_was_done = parser_->is_header_done();
    const std::size_t n =
        parser_->put(asio::buffer(input_.data() + consumed_, input_.size() - consumed_), ec);
    if (!head_was_done && parser_->is_header_done()) {
      raw_head_ = input_.substr(consumed_, n);
      parser_->eager(true);
    }
    consumed_ += n;
    if (ec == http::error::need_more) return true;
    if (ec) return false;
    // A put that consumed nothing and reported no error would otherwise spin here.
    if (n == 0) break;
  }
  return true;
}

bool FakeHttpConnection::wants_continue() const {
  const auto& fields = parser_->get();
  const auto expect = fields.find(http::field::expect);
  return expect != fields.end() && boost::algorithm::iequals(expect->value(), "100-continue");
}

void FakeHttpConnection::send_continue() {
  continue_sent_ = true;
  auto bytes = std::make_shared<std::string>("HTTP/1.1 100 Continue\r\n\r\n");
  asio::async_write(socket_, asio::buffer(*bytes),
                    [self = shared_from_this(), bytes](error_code ec, std::size_t) {
                      if (ec) {
                        self->close();
                        return;
                      }
                      self->process();
                    });
}

RecordedRequest FakeHttpConnection::take_request() {
  auto message = parser_->release();
  RecordedRequest request;
  request.raw_head = raw_head_;
  request.request_line = raw_head_.substr(0, raw_head_.find("\r\n"));
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  // Beast stores the version as 10 * major + minor, so 11 becomes "HTTP/1.1".
  request.version = "HTTP/" + std::to_string(message.version() / 10) + "." +
                    std::to_string(message.version() % 10);
  request.headers = header_lines(raw_head_);
  request.body = std::move(message.body());
  const std::string type = request.header("Content-Type");
  if (boost::algorithm::istarts_with(type, "multipart/")) {
    request.parts = parse_multipart(multipart_boundary(type), request.body);
  }
  keep_alive_ = message.keep_alive();
  return request;
}

void FakeHttpConnection::finish_request() {
  deadline_.cancel();
  RecordedRequest request = take_request();
  // Dropping the consumed bytes leaves any pipelined next request at the front of input_.
  input_.erase(0, consumed_);
  consumed_ = 0;
  log_.add(request);
  HttpReply reply;
  try {
    reply = routes_.answer(request);
  } catch (const std::exception& e) {
    // A route that throws is answered with a 500 carrying the exception's text, so the client
    // still gets a reply.
    reply = HttpReply(500, e.what());
  }
  log_.answered();
  // The longer of the reply's own delay and the server-wide hold, capped at max_delay. For
  // example, delays of 0 and 300 under a cap of 5000 give a wait of 300 ms.
  const auto held = std::max(reply.delay, std::chrono::milliseconds(hold_every_ms_.load()));
  const auto wait = std::min(held, limits_.max_delay);
  std::string path = request.path();
  // A held path takes the polling wait instead, with this wait as its floor.
  if (path_holds_.of(path).count() > 0) {
    hold_then_act(reply, std::move(path), std::chrono::steady_clock::now(), wait);
    return;
  }
  if (wait.count() <= 0) {
    act(reply);
    return;
  }
  delay_.expires_after(wait);
  delay_.async_wait([self = shared_from_this(), reply](error_code ec) {
    if (ec) {
      self->close();
      return;
    }
    self->act(reply);
  });
}

// The path's hold is read again at each short step, so that lifting it lets the answer go
// at once; the wait `at_least` from the other holds stands whatever becomes of it.
void FakeHttpConnection::hold_then_act(HttpReply reply, std::string path,
                                       std::chrono::steady_clock::time_point arrived,
                                       std::chrono::milliseconds at_least) {
  // Example: a 100 ms path hold with no other wait takes five 20 ms steps. If the hold is lifted
  // after two steps, wanted falls to at_least (0) and the reply goes at the next step.
  constexpr std::chrono::milliseconds kStep{20};
  const auto wanted = std::max(at_least, std::min(path_holds_.of(path), limits_.max_delay));
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - arrived);
  // Time waited is measured from arrival at every step, so timer slack does not add up across
  // steps.
  if (waited >= wanted) {
    act(reply);
    return;
  }
  delay_.expires_after(std::min(wanted - waited, kStep));
  delay_.async_wait([self = shared_from_this(), reply = std::move(reply), path = std::move(path), arrived,
                     at_least](error_code ec) mutable {
    if (ec) {
      self->close();
      return;
    }
    self->hold_then_act(std::move(reply), std::move(path), arrived, at_least);
  });
}

void FakeHttpConnection::act(const HttpReply& reply) {
  switch (reply.misbehaviour) {
    case HttpReply::Misbehaviour::CloseWithoutAnswer:
      close();
      return;
    case HttpReply::Misbehaviour::CloseMidBody:
      // The head announces the whole body, but only its first half is sent (5 of 10 bytes, say)
      // before the connection closes.
      write(reply_head(reply, false) + reply.body.substr(0, reply.body.size() / 2), true);
      return;
    case HttpReply::Misbehaviour::None:
      if (reply.trickle_interval.count() > 0) {
        start_trickle(reply);
        return;
      }
      // The connection closes after the reply unless the request asked to keep it alive.
      write(reply_head(reply, keep_alive_) + reply.body, !keep_alive_);
      return;
  }
}

void FakeHttpConnection::start_trickle(const HttpReply& reply) {
  // A trickled reply always ends the connection, so its head says Connection: close.
  keep_alive_ = false;
  auto head = std::make_shared<std::string>(reply_head(reply, false));
  // Shared so that the buffers live until the writes that use them finish.
  auto body = std::make_shared<const std::string>(reply.body);
  const auto every = reply.trickle_interval;
  asio::async_write(socket_, asio::buffer(*head),
                    [self = shared_from_this(), head, body, every](error_code ec, std::size_t) {
                      if (ec) {
                        self->close();
                        return;
                      }
                      self->trickle(body, 0, every);
                    });
}

// Uses the delay timer, so closing the connection stops it; a client that gives up makes
// the next write fail, which closes it too.
void FakeHttpConnection::trickle(std::shared_ptr<const std::string> body, std::size_t sent,
                                 std::chrono::milliseconds every) {
  if (closed_) return;
  // The close comes once the last byte has gone out.
  if (sent >= body->size()) {
    close();
    return;
  }
  delay_.expires_after(every);
  delay_.async_wait([self = shared_from_this(), body, sent, every](error_code ec) {
    // A timer cancelled by close ends the trickle quietly.
    if (ec || self->closed_) return;
    auto byte = std::make_shared<std::string>(1, (*body)[sent]);
    asio::async_write(self->socket_, asio::buffer(*byte),
                      [self, body, sent, every, byte](error_code wrote, std::size_t) {
                        if (wrote) {
                          self->close();
                          return;
                        }
                        self->trickle(body, sent + 1, every);
                      });
  });
}

void FakeHttpConnection::write(std::string bytes, bool close_after) {
  auto data = std::make_shared<std::string>(std::move(bytes));
  asio::async_write(socket_, asio::buffer(*data),
                    [self = shared_from_this(), data, close_after](error_code ec, std::size_t) {
                      if (ec || close_after) {
                        self->close();
                        return;
                      }
                      // On a kept-alive connection, the same object goes on to read the next
                      // request.
                      self->begin_request();
                    });
}

void FakeHttpConnection::close() {
  // Runs at most once. Cancelling both timers makes their pending waits complete with an error,
  // and each timer's handler then ends without acting.
  if (closed_) return;
  closed_ = true;
  error_code ignored;
  deadline_.cancel();
  delay_.cancel();
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

}  // namespace test_support
