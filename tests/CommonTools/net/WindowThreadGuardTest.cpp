// A request sent on a thread that owns windows freezes them until the server answers: the
// tests fail the test that sends one, the program logs it once per caller. Each road runs
// for real against a loopback server.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CommonTools/log/WindowThreadRequestLog.h"
#include "CommonTools/net/CurlRequest.h"
#include "CommonTools/net/HttpDownload.h"
#include "CommonTools/net/HttpHelper.h"
#include "platform/base/net/RequestCaller.h"
#include "platform/base/net/WindowThreadGuard.h"
#include "platform/win32.h"
#include "testing/files/ScratchFolder.h"
#include "testing/http/FakeHttpServer.h"
#include "testing/requests/ThreadWindow.h"
#include "tests/CommonTools/log/ProcessTextLog.h"

// Outside the anonymous namespace, so that the program's exported symbols name them: the
// callers the guard reports.
namespace window_thread_guard_test {

// Written after each request, so that no helper ends in a tail call and leaves the stack.
volatile int g_after = 0;

__attribute__((noinline)) void SendThroughHttpHelper(const std::string& url) {
  std::string address = url;
  std::string reply;
  g_after = CommonTools::http_helper::instance()->get(address, reply);
}

__attribute__((noinline)) void SendThroughCurlRequest(const std::string& url) {
  CurlRequest request(url);
  request.SetMethod("GET");
  g_after = request.Perform(4000).ok ? 1 : 0;
}

__attribute__((noinline)) void SendThroughDownload(const std::string& url, const std::string& file) {
  g_after = http_download(url.c_str(), file.c_str());
}

}  // namespace window_thread_guard_test

namespace {

using test_support::FakeHttpServer;
using test_support::HttpReply;
using test_support::ScratchFolder;
using test_support::ThreadWindow;
namespace sent = window_thread_guard_test;

// A plain window of the calling thread, as long as the object lives.
struct Road {
  const char* name;
  const char* caller;
  std::function<void(const std::string& base, const std::string& file)> send;
};

const Road kRoads[] = {
    {"http_helper", "window_thread_guard_test::SendThroughHttpHelper",
     [](const std::string& base, const std::string&) { sent::SendThroughHttpHelper(base + "api/x"); }},
    {"CurlRequest", "window_thread_guard_test::SendThroughCurlRequest",
     [](const std::string& base, const std::string&) { sent::SendThroughCurlRequest(base + "api/x"); }},
    {"FileDownload", "window_thread_guard_test::SendThroughDownload",
     [](const std::string& base, const std::string& file) { sent::SendThroughDownload(base + "a.jpg", file); }},
};

class WindowThreadGuard : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override { server.set_fallback(HttpReply(200, "1")); }
  void Send() const { GetParam().send(server.base_url(), folder.file("a.jpg")); }

  FakeHttpServer server;
  ScratchFolder folder;
};

TEST_P(WindowThreadGuard, ARequestFromAWindowsThreadFailsTheTestNamingRoadAndCaller) {
  ThreadWindow window;
  ASSERT_NE(window.get(), nullptr);
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    Send();
  }
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find(std::string("road ") + GetParam().name), std::string::npos) << message;
  EXPECT_NE(message.find(std::string("caller ") + GetParam().caller), std::string::npos) << message;
  EXPECT_EQ(server.request_count(), 1u) << "the request still goes";
}

TEST_P(WindowThreadGuard, TheSameRequestFromAWorkerOfThatWindowPasses) {
  ThreadWindow window;
  ASSERT_NE(window.get(), nullptr);
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    std::thread worker([this] { Send(); });
    worker.join();
  }
  EXPECT_EQ(failures.size(), 0);
  EXPECT_EQ(server.request_count(), 1u);
}

TEST_P(WindowThreadGuard, OnceItsLastWindowIsGoneTheThreadSendsFreely) {
  { ThreadWindow window; }
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    Send();
  }
  EXPECT_EQ(failures.size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, WindowThreadGuard, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

// The program's own answer in place of the tests': one line in its log for each road and
// caller, however often they send, and the request goes on.
TEST(WindowThreadRequestLog, LogsEachRoadAndCallerOnceAndTheRequestGoesOn) {
  FakeHttpServer server;
  server.set_fallback(HttpReply(200, "1"));
  commontest::LoggedErrors();  // the log started before the program's answer is put in
  const auto verdict = platform::net::WindowThreadGuard::SetReporter(&CommonTools::WindowThreadRequestLog::Report);
  {
    ThreadWindow window;
    for (int i = 0; i < 3; ++i) sent::SendThroughHttpHelper(server.base_url() + "api/once");
    sent::SendThroughCurlRequest(server.base_url() + "api/once");
  }
  platform::net::WindowThreadGuard::SetReporter(verdict);
  EXPECT_EQ(server.request_count(), 4u);
  const std::string line = "[http_helper]a request sent on a thread that owns windows, by "
                           "window_thread_guard_test::SendThroughHttpHelper";
  ASSERT_TRUE(commontest::WaitForLogged("[CurlRequest]a request sent on a thread that owns windows, by "
                                        "window_thread_guard_test::SendThroughCurlRequest"));
  const std::string logged = commontest::LoggedErrors();
  const size_t first = logged.find(line);
  ASSERT_NE(first, std::string::npos) << logged;
  EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << logged;
}

// The caller is the nearest function above the transport, named without its parameters.
TEST(RequestCaller, NamesTheNearestFunctionAboveTheTransport) {
  struct Case {
    std::vector<std::string> frames;
    std::string caller;
  };
  const Case cases[] = {
      {{"platform::net::RequestCaller::Name()", "CommonTools::http_helper::request(std::string&, int)",
        "dal::Request(std::string, std::string)", "DAL_PatrolServer::GetAllRoutes(int)", "CAddRouteWnd::Save(bool)"},
       "CAddRouteWnd::Save"},
      {{"", "CurlRequest::Perform(long)", "http_download(char const*, char const*)", "CUserBox::LoadPhoto()"},
       "CUserBox::LoadPhoto"},
      {{"std::function<void ()>::operator()() const", "CPlanWnd::Load()::{lambda()#1}::operator()() const"},
       "CPlanWnd::Load"},
      {{"rabbitmq_helper::consumer()"}, "rabbitmq_helper::consumer"},
      {{"boost::asio::detail::scheduler::run()", "", "testing::Test::Run()"}, "?"},
      {{"GetSubSystemInfo(std::__cxx11::basic_string<char> const&)"}, "GetSubSystemInfo"},
      {{"GetUserByModuleID[abi:cxx11]()"}, "GetUserByModuleID"},
      {{"void testing::internal::HandleExceptionsInMethodIfSupported<testing::Test, void>(testing::Test*)",
        "std::vector<int, std::allocator<int> > CRecordWnd::Rows<int>(int)"},
       "CRecordWnd::Rows<int>"},
      {{"test_support::WindowThreadRequestVerdict::Report(char const*)",
        "platform::net::WindowThreadGuard::Check(char const*)", "CPeopleWnd::OnSave()"},
       "CPeopleWnd::OnSave"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::net::RequestCaller::Choose(c.frames.data(), static_cast<int>(c.frames.size())), c.caller)
        << c.caller;
  }
}

}  // namespace
