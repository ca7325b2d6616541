// campus-server [--no-broker] [--https] [--school COUNTS] [--patrol-url URL] [--hold MS] PORT [FIXTURE_FOLDER]
// Serves the client's outside services for a small school on 127.0.0.1:PORT (0 takes any
// free port), prints where it listens, and runs until SIGINT or SIGTERM. With --no-broker
// the address service names no message broker, so a client never reaches the one that
// listens on this host for others. With --school the patrol data are a generated school
// of the counts given, e.g. "plans=10000,records=100000" (names: plans, routes,
// checkpoints, people, readers, visits, records, log; the rest follow the plans). With
// --https the patrol server is named at an https port of its own (any free one), whose
// certificate the test authority FIXTURE_FOLDER/tls/ca.pem signed for localhost. With
// --patrol-url the base platform names the patrol server at URL (another campus-server
// process) instead of itself: the client then reaches this process as the base platform
// only, so the two can be stopped apart, as a campus's servers are. With --hold every
// answer is held MS milliseconds (at most 10 s), as a distant or loaded server's are.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "tools/campus-server/CampusServer.h"

namespace {

bool ReadPort(const char* text, unsigned short& port) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < 0 || value > 65535) return false;
  port = static_cast<unsigned short>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using campus_server::CampusServer;
  bool noBroker = false;
  bool https = false;
  std::optional<campus_server::SchoolSize> school;
  std::string patrolUrl;
  long holdMs = 0;
  int first = 1;
  try {
    for (; first < argc; ++first) {
      const std::string option = argv[first];
      if (option == "--no-broker") {
        noBroker = true;
      } else if (option == "--https") {
        https = true;
      } else if (option == "--school" && first + 1 < argc) {
        school = campus_server::SchoolSize::Parse(argv[++first]);
      } else if (option == "--patrol-url" && first + 1 < argc) {
        patrolUrl = argv[++first];
      } else if (option == "--hold" && first + 1 < argc) {
        holdMs = std::stol(argv[++first]);
        if (holdMs < 0) throw std::invalid_argument("--hold takes milliseconds, 0 or more");
      } else {
        break;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "campus-server: %s\n", e.what());
    return 2;
  }
  const int given = argc - first;
  unsigned short port = 0;
  if (given < 1 || given > 2 || !ReadPort(argv[first], port)) {
    std::fprintf(stderr, "usage: %s [--no-broker] [--https] [--school COUNTS] [--patrol-url URL] [--hold MS] PORT [FIXTURE_FOLDER]\n", argv[0]);
    return 2;
  }
  const std::string fixtures = given == 2 ? argv[first + 1] : CAMPUS_SERVER_FIXTURES;
  try {
    boost::asio::io_context io;
    CampusServer server(io, port, fixtures, noBroker ? CampusServer::Broker::None : CampusServer::Broker::Named,
                        school, patrolUrl);
    server.Patrol().http().hold_every_request(std::chrono::milliseconds(holdMs));
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&io](boost::system::error_code, int) { io.stop(); });
    std::printf("campus-server listening on %s\n", server.Url().c_str());
    if (https) {
      const std::string url = server.ServeHttps(fixtures + "/tls/loopback.pem", fixtures + "/tls/loopback.key");
      std::printf("campus-server's patrol server on %s\n", url.c_str());
    }
    std::fflush(stdout);
    io.run();
    std::printf("campus-server stopped\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "campus-server: %s\n", e.what());
    return 1;
  }
}
