// What a process started while the client talks to a server inherits of its connections.
// The web engine starts its processes keeping every descriptor that is not close-on-exec,
// so the child here is started the same way (fork and exec, nothing closed) and lists
// what it holds; none of it may be a connection of the client's, kept for the next
// request or under way, of either transport.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "CommonTools/net/CurlRequest.h"
#include "CommonTools/net/HttpHelper.h"
#include "testing/http/FakeHttpServer.h"
#include "testing/http/HeldRoute.h"

namespace {

using CommonTools::http_helper;
using test_support::FakeHttpServer;
using test_support::HeldRoute;
using test_support::HttpReply;

// The targets of the descriptors above 2 of a child started with everything inheritable
// left open, as "/proc/self/fd" lists them in the child ("socket:[inode]" for a socket).
std::set<std::string> ChildDescriptors() {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    const char* argv[] = {"/bin/sh", "-c",
                          "for f in /proc/self/fd/*; do n=${f##*/}; [ \"$n\" -gt 2 ] && readlink \"$f\"; done; true",
                          nullptr};
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string listed;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) listed.append(buffer, static_cast<size_t>(got));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::set<std::string> targets;
  size_t start = 0;
  for (size_t end; (end = listed.find('\n', start)) != std::string::npos; start = end + 1) {
    targets.insert(listed.substr(start, end - start));
  }
  return targets;
}

// The sockets of this process connected to the server's port (the client's side), as the
// child would list them.
std::set<std::string> ClientSockets(unsigned short serverPort) {
  std::set<std::string> sockets;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return sockets;
  while (dirent* entry = ::readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    struct stat info {};
    if (fd <= 2 || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    const unsigned short port = peer.ss_family == AF_INET6
                                    ? ntohs(reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port)
                                    : ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port);
    if (port == serverPort) sockets.insert("socket:[" + std::to_string(info.st_ino) + "]");
  }
  ::closedir(folder);
  return sockets;
}

unsigned short PortOf(const std::string& baseUrl) {
  const size_t colon = baseUrl.rfind(':');
  return static_cast<unsigned short>(std::stoi(baseUrl.substr(colon + 1)));
}

TEST(InheritedDescriptors, NoConnectionOfTheClientReachesAChildProcess) {
  const struct {
    const char* what;
    // Leaves a connection of the client open and returns once it is, with the thread
    // that waits on it, if any.
    std::function<std::thread(FakeHttpServer&, HeldRoute&, http_helper&)> open;
  } cases[] = {
      {"the transport's connection kept for the next request",
       [](FakeHttpServer& server, HeldRoute&, http_helper& helper) {
         std::string target = server.base_url() + "quick";
         std::string reply;
         EXPECT_EQ(helper.get(target, reply), 0);
         return std::thread();
       }},
      {"the transport's exchange under way",
       [](FakeHttpServer& server, HeldRoute& held, http_helper& helper) {
         std::thread waiting([&helper, url = server.base_url() + "held"] {
           std::string target = url;
           std::string reply;
           helper.get(target, reply);
         });
         EXPECT_TRUE(held.WaitAsked());
         return waiting;
       }},
      {"a form transfer under way",
       [](FakeHttpServer& server, HeldRoute& held, http_helper&) {
         std::thread waiting([url = server.base_url() + "held"] {
           CurlRequest request(url);
           request.Perform(30000);
         });
         EXPECT_TRUE(held.WaitAsked());
         return waiting;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHttpServer server;
    server.route("GET", "/quick", HttpReply(200, "ok"));
    HeldRoute held(server, "GET", "/held", HttpReply(200, "late"));
    http_helper helper;
    std::thread waiting = c.open(server, held, helper);
    const std::set<std::string> client = ClientSockets(PortOf(server.base_url()));
    EXPECT_FALSE(client.empty()) << "a connection of the client is open";
    for (const std::string& inherited : ChildDescriptors()) {
      EXPECT_EQ(client.count(inherited), 0u) << inherited;
    }
    held.Release();
    if (waiting.joinable()) waiting.join();
  }
}

}  // namespace
