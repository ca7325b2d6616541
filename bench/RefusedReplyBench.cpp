// A server that answers with a body that never ends, or with a compressed one that
// inflates to 1 GiB, and the REST transport reading it up to the largest cap a reply has
// (256 MiB) and refusing it. Reported in MiB against
// the resident size before the request: the peak while reading (the cap is what the
// reply may take; more is the transport's own cost) and what stays resident once the
// refusal is told (what a refused reply leaves the program holding).
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include <zlib.h>

#include "CommonTools/net/HttpHelper.h"

namespace {

constexpr std::uint64_t kCap = 256ull << 20;

double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

// Starts a new peak: the kernel sets the peak back to the current size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// 1 GiB of zeros, gzip-compressed (about 1 MiB).
std::string InflatesToOneGiB() {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char chunk[1 << 16];
  for (int i = 0; i < 1024; ++i) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    const int flush = i == 1023 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(chunk);
      stream.avail_out = sizeof chunk;
      deflate(&stream, flush);
      out.append(chunk, sizeof chunk - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

enum class Body { Endless, Compressed };

// Answers each connection with a head and then body bytes until the client goes, or with
// the compressed gibibyte.
class EndlessServer {
 public:
  explicit EndlessServer(Body body) : body_(body) {
    if (body_ == Body::Compressed) compressed_ = InflatesToOneGiB();
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~EndlessServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  EndlessServer(const EndlessServer&) = delete;
  EndlessServer& operator=(const EndlessServer&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/InspectLog/Get"; }

 private:
  void Serve() {
    const std::string head =
        body_ == Body::Endless
            ? "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"
            : "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\nContent-Length: " +
                  std::to_string(compressed_.size()) + "\r\n\r\n" + compressed_;
    const std::string chunk(1 << 20, 'x');
    while (!stopping_) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      char request[4096];
      if (::recv(connection, request, sizeof request, 0) > 0 &&
          ::send(connection, head.data(), head.size(), MSG_NOSIGNAL) > 0) {
        while (body_ == Body::Endless && !stopping_ &&
               ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
        }
      }
      ::close(connection);
    }
  }

  Body body_;
  std::string compressed_;
  int listener_ = -1;
  unsigned short port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void BM_ReplyRefusedAtItsCap(benchmark::State& state, Body body) {
  EndlessServer server(body);
  CommonTools::http_helper helper;
  helper.set_keep_alive(false);
  for (auto _ : state) {
    const double before = StatusMiB("VmRSS");
    ResetPeak();
    std::string url = server.Url();
    std::string body;
    std::string reply;
    const int code = helper.request(url, body, CommonTools::http_helper::kGet, reply, kCap);
    state.counters["peak_MiB"] = StatusMiB("VmHWM") - before;
    state.counters["held_MiB"] = StatusMiB("VmRSS") - before;
    state.counters["refused"] = code == 4 && reply.find("cap") != std::string::npos ? 1 : 0;
  }
  state.counters["cap_MiB"] = double(kCap >> 20);
}
BENCHMARK_CAPTURE(BM_ReplyRefusedAtItsCap, Endless, Body::Endless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplyRefusedAtItsCap, InflatesToOneGiB, Body::Compressed)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
