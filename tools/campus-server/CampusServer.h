#pragma once
// Every outside service of the client on one loopback port: the patrol server, the base
// platform and the digital campus, serving the school of the fixture files.
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "testing/services/FakeBasePlatform.h"
#include "testing/services/FakeCampusService.h"
#include "testing/services/FakePatrolServer.h"
#include "testing/services/FakeRoutesAndPlans.h"
#include "tools/campus-server/SchoolSize.h"
#include "tools/campus-server/TlsFront.h"

namespace campus_server {

class CampusServer {
 public:
  // Whether the address service names a message broker: every sub-system sits on this
  // server's host, and a broker there may be one that other runs share, whose messages
  // a client must not take.
  enum class Broker { Named, None };

  // Listens on 127.0.0.1:port (0 for any free port) through io, which the caller runs.
  // With a size, the patrol data are a generated school of that size in the fixtures'
  // setting (GeneratedSchool). A patrol URL names the patrol server elsewhere in the
  // platform's addresses; empty, this server is the patrol server too. Throws when the
  // fixtures cannot be read or the port cannot be had.
  CampusServer(boost::asio::io_context& io, unsigned short port, const std::string& fixtureFolder,
               Broker broker = Broker::Named, std::optional<SchoolSize> generated = std::nullopt,
               const std::string& patrolUrl = std::string());
  // Stops serving first: the connection thread's handlers use every service below.
  ~CampusServer();
  CampusServer(const CampusServer&) = delete;
  CampusServer& operator=(const CampusServer&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string Url() const;
  // Opens an https port with the certificate and key (PEM files) in front of this
  // server's own, and has the address service name it as the patrol server; its address,
  // "https://localhost:<port>/". Throws when the files cannot be read.
  std::string ServeHttps(const std::string& certificateFile, const std::string& keyFile);
  // Connections the https port took through their handshake; 0 without one.
  std::size_t HttpsHandshakes() const { return m_https ? m_https->Handshakes() : 0; }

  // The services' state, for a test that runs the client against this server in its
  // own process and reads back what the client did.
  test_support::FakePatrolServer& Patrol() { return m_patrol; }
  test_support::FakeBasePlatform& Platform() { return m_platform; }
  test_support::FakeRoutesAndPlans& Plans() { return m_plans; }

 private:
  // The test server keeps every request it gets; a long run would keep them all.
  void ForgetRequestsNow();

  test_support::FakePatrolServer m_patrol;
  test_support::FakeBasePlatform m_platform;
  test_support::FakeCampusService m_campus;
  test_support::FakeRoutesAndPlans m_plans;
  boost::asio::steady_timer m_forget;
  std::unique_ptr<TlsFront> m_https;
};

}  // namespace campus_server
