/*
 * Drives the fake HTTP server over plain loopback sockets with hand-written request bytes and
 * checks both what it answers and what it records. Each test builds a FakeHttpServer and registers
 * replies with route or route_prefix. It then connects a RawClient to server.port(), sends the
 * request and reads the answer back. The recorded requests, through requests() and
 * request_count(), show how the server split the head and headers and decoded chunked and
 * multipart bodies. Later tests set serving threads, limits and holds before or between requests
 * and check timing, ordering, and that every connection ends, even when a reply misbehaves or the
 * server is destroyed while a client waits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/dynamic_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include "testing/http/FakeHttpServer.h"

namespace {

using namespace std::chrono_literals;
using test_support::FakeHttpServer;
using test_support::HttpReply;
using test_support::RecordedRequest;
namespace asio = boost::asio;
namespace http = boost::beast::http;

// A client that writes exactly the bytes given, so the tests see what the server makes of
// them; it relies on the server's own bounds to never wait for good.
class RawClient {
 public:
  // socket_(io_) works because io_ is declared before socket_ and so is constructed first; the
  // io_context is never run, since every call here is blocking.
  explicit RawClient(unsigned short port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), port});
  }
  // asio::write blocks until every byte is written and throws on failure.
  void send(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
  // Everything the server sends until it closes the connection.
  std::string read_to_end() {
    std::string all;
    boost::system::error_code ec;
    char chunk[4096];
    for (;;) {
      // With an error_code, read_some does not throw; the server closing the connection shows up
      // as an end-of-file error, and the bytes counted in n are appended before the check so none
      // are lost.
      const std::size_t n = socket_.read_some(asio::buffer(chunk), ec);
      all.append(chunk, n);
      if (ec) return all;
    }
  }
  std::string read_exactly(std::size_t size) {
    std::string bytes(size, '\0');
    boost::system::error_code ec;
    // asio::read fills the buffer or stops at the first error; resize(n) then trims the string so
    // a short answer comes back shorter rather than padded with zeros.
    const std::size_t n = asio::read(socket_, asio::buffer(&bytes[0], size), ec);
    bytes.resize(n);
    return bytes;
  }
  http::response<http::string_body> read_response() {
    http::response<http::string_body> response;
    // http::read throws on a malformed or cut answer, and bytes read past this response stay in
    // buffer_ for the next call.
    http::read(socket_, buffer_, response);
    return response;
  }
  // Whether any of an answer has come, without waiting for it.
  bool has_answer() { return buffer_.size() > 0 || socket_.available() > 0; }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  // Only read_response uses this buffer; read_to_end and read_exactly read the socket directly.
  boost::beast::flat_buffer buffer_;
};

TEST(FakeHttpServer, RecordsTheRequestAsItArrived) {
  FakeHttpServer server;
  // The route is registered under the raw multi-byte path, while the request below names it in
  // absolute form with a query, so matching has to strip both.
  server.route("POST", "/api/\xE6\xB5\x8B", HttpReply(201, "made"));
  // The header order, a lowercase name, and a header repeated on either side of Content-Length all
  // test that headers are kept exactly as sent.
  const std::string head =
      "POST http://127.0.0.1:" + std::to_string(server.port()) +
      "/api/\xE6\xB5\x8B?id=7&x=a:b HTTP/1.1\r\n"
      "host: 127.0.0.1\r\n"
      "X-Second: two\r\n"
      "Content-Length: 5\r\n"
      "X-Second: again\r\n"
      "Connection: close\r\n"
      "\r\n";
  RawClient client(server.port());
  // The length-taking string constructor keeps the embedded NUL; the five bytes match
  // Content-Length: 5, and the trailing CRLF is part of the body.
  client.send(head + std::string("a\0b\r\n", 5));
  const std::string answer = client.read_to_end();

  // Only the status line, up to the first CRLF, is compared.
  EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 201 Created");
  ASSERT_EQ(server.request_count(), 1u);
  const RecordedRequest request = server.requests().front();
  // raw_head includes the blank line that ends the head, so the recorded head is byte for byte
  // what was sent.
  EXPECT_EQ(request.raw_head, head);
  EXPECT_EQ(request.request_line, head.substr(0, head.find("\r\n")));
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "http://127.0.0.1:" + std::to_string(server.port()) +
                                "/api/\xE6\xB5\x8B?id=7&x=a:b");
  // path() drops the scheme, host, port and query from the target.
  EXPECT_EQ(request.path(), "/api/\xE6\xB5\x8B");
  EXPECT_EQ(request.version, "HTTP/1.1");
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"host", "127.0.0.1"}, {"X-Second", "two"}, {"Content-Length", "5"},
      {"X-Second", "again"}, {"Connection", "close"}};
  EXPECT_EQ(request.headers, headers);
  // Header lookup ignores case, and with duplicates it returns the first value ("two", not
  // "again").
  EXPECT_EQ(request.header("HOST"), "127.0.0.1");
  EXPECT_EQ(request.header("x-second"), "two");
  EXPECT_FALSE(request.has_header("Content-Type"));
  EXPECT_EQ(request.body, std::string("a\0b\r\n", 5));
}

TEST(FakeHttpServer, DecodesAChunkedBody) {
  FakeHttpServer server;
  RawClient client(server.port());
  // The chunks of 3 and 2 bytes are followed by the zero-size last chunk; decoding joins them into
  // "abc" + "de".
  client.send(
      "PUT /c HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
      "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n");
  // Reading until Connection: close ends the stream means the server has answered before the count
  // is checked.
  client.read_to_end();
  ASSERT_EQ(server.request_count(), 1u);
  EXPECT_EQ(server.requests().front().body, "abcde");
}

TEST(FakeHttpServer, SplitsMultipartPartsInOrder) {
  FakeHttpServer server;
  // The quoted boundary comes after a charset parameter. The second part's body is empty. The
  // third part contains "--XyZ" mid-line, which is not a delimiter.
  const std::string body =
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"chunk\"\r\n\r\n"
      "0\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"name\"\r\n\r\n"
      "\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"file\"; filename=\"\xD5\xD5\xC6\xAC.jpg\"\r\n"
      "Content-Type: image/jpeg\r\n\r\n"
      "\xFF\xD8--XyZ\r\n\xFF\xD9\r\n"
      "--XyZ--\r\n";
  RawClient client(server.port());
  client.send("POST /Upload.ashx HTTP/1.1\r\nHost: h\r\nConnection: close\r\n"
              "Content-Type: multipart/form-data; charset=UTF-8; boundary=\"XyZ\"\r\n"
              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  client.read_to_end();

  ASSERT_EQ(server.request_count(), 1u);
  const auto parts = server.requests().front().parts;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].name, "chunk");
  EXPECT_EQ(parts[0].body, "0");
  EXPECT_FALSE(parts[0].has_filename);
  EXPECT_EQ(parts[1].name, "name");
  EXPECT_EQ(parts[1].body, "");
  EXPECT_EQ(parts[2].name, "file");
  EXPECT_TRUE(parts[2].has_filename);
  EXPECT_EQ(parts[2].filename, "\xD5\xD5\xC6\xAC.jpg");
  EXPECT_EQ(parts[2].content_type, "image/jpeg");
  // A delimiter only counts after a CRLF, so "--XyZ\r\n" inside the data stays in the body; the
  // CRLF before the closing "--XyZ--" belongs to the delimiter and is dropped.
  EXPECT_EQ(parts[2].body, "\xFF\xD8--XyZ\r\n\xFF\xD9");
  // The two headers are Content-Disposition and Content-Type.
  EXPECT_EQ(parts[2].headers.size(), 2u);
}

TEST(FakeHttpServer, RoutesByMethodAndPath) {
  FakeHttpServer server;
  server.route("GET", "/api/x", HttpReply(200, "exact get"));
  server.route("POST", "/api/x", HttpReply(200, "exact post"));
  server.route_prefix("GET", "/api/", [](const RecordedRequest& r) {
    return HttpReply(200, "short prefix " + r.target);
  });
  server.route_prefix("GET", "/api/long/", [](const RecordedRequest&) {
    return HttpReply(200, "long prefix");
  });
  // Exact routes ignore the query and win over prefixes. Of two matching prefixes the longer one
  // wins, as for /api/long/z. A path routed only for another method still gives 404.
  struct Case {
    const char* method;
    const char* target;
    unsigned status;
    std::string body;
  } cases[] = {
      {"GET", "/api/x", 200, "exact get"},
      {"GET", "/api/x?q=1", 200, "exact get"},
      {"POST", "/api/x", 200, "exact post"},
      {"GET", "/api/y?z", 200, "short prefix /api/y?z"},
      {"GET", "/api/long/z", 200, "long prefix"},
      {"POST", "/api/y", 404, "not found"},
      {"GET", "/other", 404, "not found"},
  };
  for (const Case& c : cases) {
    // Each case uses a fresh connection; without Connection: close, read_response ends by
    // Content-Length rather than waiting for a close.
    RawClient client(server.port());
    client.send(std::string(c.method) + " " + c.target +
                " HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n\r\n");
    const auto response = client.read_response();
    EXPECT_EQ(response.result_int(), c.status) << c.method << " " << c.target;
    EXPECT_EQ(response.body(), c.body) << c.method << " " << c.target;
  }
}

TEST(FakeHttpServer, AnswersSeveralRequestsOnOneConnection) {
  FakeHttpServer server;
  server.route("GET", "/a", HttpReply(200, "first"));
  server.route("GET", "/b", HttpReply(200, "second").with_header("Content-Encoding", "gzip"));
  RawClient client(server.port());
  // Both requests go in one write, so the server must parse them from one stream and answer in
  // order.
  client.send("GET /a HTTP/1.1\r\nHost: h\r\n\r\nGET /b HTTP/1.1\r\nHost: h\r\n\r\n");
  const auto first = client.read_response();
  // Part of the second response may already be in buffer_ from the first read.
  const auto second = client.read_response();
  EXPECT_EQ(first.body(), "first");
  EXPECT_EQ(second.body(), "second");
  // with_header adds the header as given; the body still arrives as the plain text "second".
  EXPECT_EQ(second[http::field::content_encoding], "gzip");
  EXPECT_EQ(server.request_count(), 2u);
}

TEST(FakeHttpServer, AnswersExpectContinueBeforeTheBody) {
  FakeHttpServer server;
  server.route("POST", "/up", HttpReply(200, "stored"));
  RawClient client(server.port());
  // Only the head is sent; the body is withheld until the server sends its interim answer.
  client.send("POST /up HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: 4\r\n"
              "Connection: close\r\n\r\n");
  const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
  // read_exactly takes just the interim response's bytes, leaving the final answer unread on the
  // socket.
  EXPECT_EQ(client.read_exactly(interim.size()), interim);
  client.send("data");
  const std::string answer = client.read_to_end();
  // The answer ends with the six-byte body.
  EXPECT_EQ(answer.substr(answer.size() - 6), "stored");
  ASSERT_EQ(server.request_count(), 1u);
  EXPECT_EQ(server.requests().front().body, "data");
}

// On several threads the connection's timers and reads could otherwise meet.
TEST(FakeHttpServer, MisbehavesAsScriptedAndAlwaysEnds) {
  // The whole scenario runs once on one serving thread and once on four.
  for (std::size_t threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " serving threads");
    FakeHttpServer server;
    server.serve_on(threads);
    test_support::ServerLimits limits;
    // max_delay caps the one-hour after() below at 20ms; request_limit is the bound the
    // never-finished request relies on to close its connection.
    limits.max_delay = 20ms;
    limits.request_limit = 50ms;
    server.set_limits(limits);
    server.route("GET", "/close", HttpReply::close_without_answer());
    server.route("GET", "/slow", HttpReply(200, "late").after(std::chrono::hours(1)));
    // CloseMidBody announces Content-Length 10 and sends only "01234" before closing, as the
    // expected tail shows.
    server.route("GET", "/cut", HttpReply(200, "0123456789").misbehave(
                                     HttpReply::Misbehaviour::CloseMidBody));
    struct Case {
      const char* what;
      std::string request;
      std::string expected_tail;
    } cases[] = {
        {"closed without answer", "GET /close HTTP/1.1\r\nHost: h\r\n\r\n", ""},
        {"delay cut to the limit", "GET /slow HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n",
         "\r\n\r\nlate"},
        {"half the body", "GET /cut HTTP/1.1\r\nHost: h\r\n\r\n", "Content-Length: 10\r\n"
                                                                 "Connection: close\r\n\r\n01234"},
        {"request never finished", "GET /slow HTTP/1.1\r\nHost: h\r\nX-Never", ""},
    };
    for (const Case& c : cases) {
      RawClient client(server.port());
      client.send(c.request);
      const std::string answer = client.read_to_end();
      // This guard keeps the substr below in range.
      ASSERT_GE(answer.size(), c.expected_tail.size()) << c.what;
      EXPECT_EQ(answer.substr(answer.size() - c.expected_tail.size()), c.expected_tail) << c.what;
      // An empty tail matches any answer, so those cases compare the whole answer instead.
      if (c.expected_tail.empty()) {
        EXPECT_EQ(answer, "") << c.what;
      }
    }
    // Only /close, /slow and /cut are counted; the request with an unfinished head is never
    // recorded.
    EXPECT_EQ(server.request_count(), 3u);
  }
}

// A handler that holds its answer until a request on another connection has been
// answered: served in turn, the second request would wait behind the first until its bound.
TEST(FakeHttpServer, AnswersConnectionsAtOnceWhenServingOnSeveralThreads) {
  FakeHttpServer server;
  server.serve_on(2);
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  // This handler blocks its serving thread for up to 20s until /release sets released; with a
  // single thread it would answer "never met".
  server.route("GET", "/hold", [&](const RecordedRequest&) {
    std::unique_lock<std::mutex> lock(mutex);
    const bool met = changed.wait_for(lock, 20s, [&] { return released; });
    return HttpReply(200, met ? "met" : "never met");
  });
  server.route("GET", "/release", [&](const RecordedRequest&) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      released = true;
    }
    changed.notify_all();
    return HttpReply(200, "released");
  });
  RawClient holding(server.port());
  holding.send("GET /hold HTTP/1.1\r\nHost: h\r\n\r\n");
  while (server.request_count() == 0) std::this_thread::yield();
  // /release is sent only after /hold is counted. The predicate form of wait_for still returns at
  // once if released was set before the hold handler started waiting.
  RawClient releasing(server.port());
  releasing.send("GET /release HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_EQ(releasing.read_response().body(), "released");
  // "met" shows the two handlers ran at the same time on the two threads.
  EXPECT_EQ(holding.read_response().body(), "met");
}

// The hold reaches a connection opened before it was set.
TEST(FakeHttpServer, HoldsEveryAnswerWhileToldToOnOpenConnectionsToo) {
  FakeHttpServer server;
  server.route("GET", "/a", HttpReply(200, "held"));
  RawClient client(server.port());
  // The hold is set after the connection was opened.
  server.hold_every_request(300ms);
  const auto sent = std::chrono::steady_clock::now();
  client.send("GET /a HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_EQ(client.read_response().body(), "held");
  // The answer took at least the 300ms hold.
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 300ms);

  // A held answer is never dropped when the hold is lifted: it only comes sooner.
  server.hold_every_request(0ms);
  // With the hold lifted, the answer comes without waiting.
  client.send("GET /a HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_EQ(client.read_response().body(), "held");
}

// One read is kept on its way while the others come at once; lifting the hold lets it go
// then, long before the hold would have ended.
TEST(FakeHttpServer, HoldsTheAnswersToOnePathUntilTheHoldIsLifted) {
  FakeHttpServer server;
  test_support::ServerLimits limits;
  limits.max_delay = 30s;
  server.set_limits(limits);
  server.route("GET", "/figures", HttpReply(200, "figures"));
  server.route("GET", "/other", HttpReply(200, "other"));
  // hold_path matches the path only, so the "?day=1" query below is still held.
  server.hold_path("/figures", 30s);
  RawClient held(server.port());
  RawClient free(server.port());
  held.send("GET /figures?day=1 HTTP/1.1\r\nHost: h\r\n\r\n");
  // This waits up to 10s for the held request to be recorded, so the /other requests surely come
  // after it.
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (server.request_count() == 0 && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(server.request_count(), 1u);
  free.send("GET /other HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_EQ(free.read_response().body(), "other");
  free.send("GET /other HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_EQ(free.read_response().body(), "other");
  // has_answer does not block; the two /other answers have already come while /figures stays held.
  EXPECT_FALSE(held.has_answer());

  const auto lifted = std::chrono::steady_clock::now();
  // A 0ms hold lifts it, and the answer already held goes out then.
  server.hold_path("/figures", 0ms);
  EXPECT_EQ(held.read_response().body(), "figures");
  // The bound is half the 30s hold.
  EXPECT_LT(std::chrono::steady_clock::now() - lifted, 15s) << "the held answer waited for its hold to end";
  // A lifted hold holds nothing more.
  held.send("GET /figures HTTP/1.1\r\nHost: h\r\n\r\n");
  // A new request on the same path is no longer held.
  EXPECT_EQ(held.read_response().body(), "figures");
}

TEST(FakeHttpServer, StopsWhileAClientWaitsForAnAnswer) {
  // The client is declared outside the server's scope so it outlives the server.
  std::unique_ptr<RawClient> client;
  {
    FakeHttpServer server;
    server.route("GET", "/slow", HttpReply(200, "late").after(std::chrono::hours(1)));
    client = std::make_unique<RawClient>(server.port());
    client->send("GET /slow HTTP/1.1\r\nHost: h\r\n\r\n");
    while (server.request_count() == 0) std::this_thread::yield();
  }
  // Destroying the server closed the waiting connection without sending a byte.
  EXPECT_EQ(client->read_to_end(), "");
}

}  // namespace
