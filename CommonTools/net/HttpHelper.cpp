#include "CommonTools/net/HttpHelper.h"

#include <exception>
#include <memory>
#include <mutex>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/net/HttpInflate.h"
#include "CommonTools/net/HttpSession.h"
#include <openssl/err.h>
#include <openssl/ssl.h>
#include "CommonTools/log/Log.h"
#include "CommonTools/log/SecretMask.h"
#include "platform/base/net/RequestBudget.h"
#include "platform/base/net/WindowThreadGuard.h"
#include "platform/win32.h"

namespace CommonTools {

namespace http = boost::beast::http;

namespace {

std::mutex g_instanceMutex;
http_helper* g_instance = nullptr;

// Anything else that goes wrong on the way (running out of memory) counts as a failure of
// no step: code 4, and the reply takes the text when it reads like a failure text.
int classify_exception(const std::exception& e, std::string& reply, RequestFailure& failure) {
  const std::string text = e.what();
  if (text.find(':') != std::string::npos) reply = text + "\n";
  failure = RequestFailure(FailureKind::Fault, text + "\n");
  return 4;
}

// A handshake that failed on the server's certificate (untrusted, or another host's), as
// against one that failed on the way (a server that does not speak TLS, a cut).
bool is_certificate_refusal(session_step step, const boost::system::error_code& error) {
  if (step != session_step::handshake) return false;
  if (error.category() != boost::asio::error::get_ssl_category()) return false;
  return ERR_GET_REASON(static_cast<unsigned long>(error.value())) == SSL_R_CERTIFICATE_VERIFY_FAILED;
}

FailureKind kind_of(session_step step, const boost::system::error_code& error) {
  if (step == session_step::deadline) return FailureKind::Deadline;
  if (is_certificate_refusal(step, error)) return FailureKind::Certificate;
  return FailureKind::NoAnswer;
}

// False with the failure text in `error` when the body was encoded and does not inflate.
bool inflate_response(http::response<http::string_body>& response, std::uint64_t cap,
                      std::string& error) {
  const auto encoding = response.find(http::field::content_encoding);
  if (encoding == response.end()) return true;
  const std::string coding(encoding->value());
  if (!is_inflatable_encoding(coding)) return true;
  return inflate_content(coding, response.body(), cap, error);
}

// What the log may name of a URL: its query can carry the user's token.
std::string without_query(const std::string& url) { return url.substr(0, url.find('?')); }

// The address becomes the request line and the Host header: a line break in it, from a
// base address or value of outside, would end them there and pass the rest off as
// headers of its own; a NUL would cut it short.
bool holds_line_break(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

int refuse_line_break(std::string& reply, RequestFailure& failure) {
  g_log.Write(3, "[http_helper]the address holds a line break: the request was not sent\n");
  reply = "request: the address holds a line break and was not sent\n";
  failure = RequestFailure(FailureKind::Fault, reply);
  return 4;
}

// One exchange on the event loop, over the kept connection when there is one.
std::shared_ptr<session> exchange_once(boost::asio::io_context& io, const session::limits& bounds,
                                       boost::asio::ssl::context* tls, int kept, http::verb method,
                                       const std::string& host, const std::string& port, const std::string& target,
                                       int version, const std::string& payload) {
  auto exchange = std::make_shared<session>(io, bounds, tls);
  if (kept >= 0) {
    exchange->run_on(kept, method, host, port, target, version, payload);
  } else {
    exchange->run(method, host, port, target, version, payload);
  }
  io.run();
  return exchange;
}

// Sent once more only when the server cannot have seen it: none of it was written, or for
// a GET the connection failed while it was being written. A request the server read whole
// and then dropped the connection on is not sent again (it may have been acted on), so
// the server sees the same requests, or fewer; a POST never twice.
bool may_resend(const session& exchange, http::verb method) {
  const session_step step = exchange.failed_step();
  if (step != session_step::write && step != session_step::read) return false;
  if (!exchange.wrote_any()) return true;
  return method == http::verb::get && step == session_step::write;
}

int fail_over_cap(std::uint64_t cap, std::string& reply, RequestFailure& failure) {
  reply = "read: the reply is larger than its cap of " + std::to_string(cap) +
          " bytes and was refused\n";
  failure = RequestFailure(FailureKind::NoAnswer, reply);
  return 4;
}

// Nothing is sent: the request fails as one that outlasted its deadline does.
int fail_spent_budget(const std::string& url, std::string& reply, RequestFailure& failure) {
  g_log.Write(3, "[http_helper]%s was not sent: the time allowed for it is spent\n", without_query(url).c_str());
  const int code = classify(session_step::deadline, boost::system::error_code(boost::asio::error::timed_out), reply);
  failure = RequestFailure(FailureKind::Deadline, reply);
  return code;
}

// The reply names the status alone: an error page's body is no text for a log line. The
// body goes with the failure, for the calls whose server answers with it.
int fail_status(unsigned status, std::string body, std::string& reply, RequestFailure& failure) {
  failure = RequestFailure::Status(static_cast<int>(status), std::move(body));
  reply = failure.Detail();
  return 5;
}

// The body as the program reads it: inflated, GBK. False with the failure text in `reply`
// when it does not inflate.
bool read_body(http::response<http::string_body>& response, std::uint64_t cap, std::string& reply) {
  std::string inflateError;
  if (!inflate_response(response, cap, inflateError)) {
    reply = inflateError + "\n";
    return false;
  }
  reply = platform::codepage::Utf8ToGbk(response.body(), platform::codepage::Policy::Skip);
  return true;
}

}  // namespace

int classify(session_step step, const boost::system::error_code& error, std::string& reply) {
  reply = std::string(step_name(step)) + ": " + error.message() + "\n";
  if (step == session_step::connect) return 2;
  return step == session_step::deadline ? 3 : 4;
}

bool is_tls_url(const std::string& url) {
  return url.find("http://") == std::string::npos && url.find("https://") != std::string::npos;
}

bool split_url(const std::string& url, std::string& host, std::string& port) {
  std::string rest;
  if (url.find("http://") != std::string::npos) {
    rest = url.substr(7);
  } else if (url.find("https://") != std::string::npos) {
    rest = url.substr(8);
  } else {
    return false;
  }
  const std::string hostPart = rest.substr(0, rest.find('/'));
  const auto colon = hostPart.find(':');
  if (colon == std::string::npos) {
    host = hostPart;
    port = is_tls_url(url) ? "443" : "80";
    return true;
  }
  host = hostPart.substr(0, colon);
  port = hostPart.substr(colon + 1);
  return true;
}

http_helper* http_helper::instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new http_helper();
  return g_instance;
}

http_helper::http_helper() = default;

std::shared_ptr<boost::asio::ssl::context> http_helper::tls_context() {
  std::lock_guard<std::mutex> lock(m_tlsMutex);
  if (!m_tls) {
    auto context = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
    context->set_options(boost::asio::ssl::context::default_workarounds |
                         boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3);
    context->set_default_verify_paths();
    m_tls = context;
  }
  return m_tls;
}

bool http_helper::set_trusted_authorities(const std::string& pemFile) {
  auto context = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
  context->set_options(boost::asio::ssl::context::default_workarounds |
                       boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3);
  boost::system::error_code ec;
  if (pemFile.empty()) {
    context->set_default_verify_paths(ec);
  } else {
    context->load_verify_file(pemFile, ec);
  }
  if (ec) return false;
  std::lock_guard<std::mutex> lock(m_tlsMutex);
  m_tls = context;
  return true;
}

http_helper::~http_helper() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (g_instance == this) g_instance = nullptr;
}

int http_helper::request(std::string& url, std::string& body, int verb, std::string& reply,
                         std::uint64_t replyCap) {
  RequestFailure failure;
  return perform(url, body, verb, reply, replyCap, failure);
}

HttpReply http_helper::send(std::string url, std::string body, int verb, std::uint64_t replyCap) {
  HttpReply outcome;
  std::string reply;
  perform(url, body, verb, reply, replyCap, outcome.failure);
  if (!outcome.failure.Failed()) outcome.body = std::move(reply);
  return outcome;
}

int http_helper::perform(std::string& url, std::string& body, int verb, std::string& reply,
                         std::uint64_t replyCap, RequestFailure& failure) {
  try {
    // Before anything else: even the reply to a wrong scheme, which callers log, would
    // carry the line break.
    if (holds_line_break(url)) return refuse_line_break(reply, failure);
    std::string host;
    std::string port;
    if (!split_url(url, host, port)) {
      // Callers log the reply, and the query may carry the user's token.
      reply = "http_error_url，url为：" + mask_url(url);
      failure = RequestFailure(FailureKind::Fault, reply + "\n");
      return 1;
    }
    url = to_utf8(url, "gbk");
    platform::net::WindowThreadGuard::Check("http_helper");
    // A request made while the thread's shared budget is open ends with it.
    const std::chrono::milliseconds deadline =
        platform::net::RequestBudget::Clamp(std::chrono::milliseconds(m_deadlineMs));
    if (deadline.count() <= 0) return fail_spent_budget(url, reply, failure);
    if (verb != kGet && verb != kPost) {
      reply.clear();
      return 0;
    }
    const http::verb method = verb == kGet ? http::verb::get : http::verb::post;
    const std::string payload = verb == kPost ? to_utf8(body, "gbk") : std::string();
    const auto started = std::chrono::steady_clock::now();
    // The event loop opens descriptors of its own: a refused URL does without it.
    boost::asio::io_context io;
    session::limits bounds{std::chrono::milliseconds(m_connectLimitMs),
                           std::chrono::milliseconds(m_readLimitMs), deadline, replyCap};
    // Held for the exchange: a change of trust meanwhile applies to the next one.
    const std::shared_ptr<boost::asio::ssl::context> tls = is_tls_url(url) ? tls_context() : nullptr;
    const bool keep = !tls && m_keepAlive;
    const std::string hostPort = host + ":" + port;
    const int kept = keep ? m_pool.take(hostPort) : -1;
    auto exchange = exchange_once(io, bounds, tls.get(), kept, method, host, port, url, m_version, payload);
    if (kept >= 0 && may_resend(*exchange, method)) {
      // The kept connection went while the request was on it: once more on a fresh one,
      // within what is left of the deadline.
      const auto left = deadline - std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - started);
      if (left.count() > 0) {
        bounds.deadline = left;
        io.restart();
        exchange = exchange_once(io, bounds, nullptr, -1, method, host, port, url, m_version, payload);
      }
    }
    if (keep) m_pool.put(hostPort, exchange->release_connection());
    if (exchange->failed_step() == session_step::deadline) {
      g_log.Write(3, "[http_helper]%s gave up after its deadline of %lld ms\n",
                  without_query(url).c_str(), static_cast<long long>(bounds.deadline.count()));
    }
    if (exchange->failed_step() == session_step::handshake) {
      g_log.Write(3, "[http_helper]TLS with %s failed: %s\n", without_query(url).c_str(),
                  exchange->error().message().c_str());
    }
    if (exchange->error() == http::error::body_limit) return fail_over_cap(replyCap, reply, failure);
    if (exchange->failed_step() != session_step::none) {
      const int code = classify(exchange->failed_step(), exchange->error(), reply);
      failure = RequestFailure(kind_of(exchange->failed_step(), exchange->error()), reply);
      return code;
    }
    const unsigned status = exchange->response().result_int();
    const bool readable = read_body(exchange->response(), replyCap, reply);
    // An error page is the server's account of a failure, never a reply to read as it stands.
    if (status >= 400) return fail_status(status, readable ? std::move(reply) : std::string(), reply, failure);
    if (!readable) {
      failure = RequestFailure(FailureKind::Unreadable, reply);
      return 4;
    }
    if (reply != "-1") return 0;
    failure = RequestFailure(FailureKind::Refused, reply);
    return -1;
  } catch (const std::exception& e) {
    return classify_exception(e, reply, failure);
  }
}

void http_helper::set_keep_alive(bool keep) {
  m_keepAlive = keep;
  if (!keep) m_pool.clear();
}

int http_helper::get(std::string& url, std::string& reply) {
  std::string body;
  return request(url, body, kGet, reply);
}

}  // namespace CommonTools

