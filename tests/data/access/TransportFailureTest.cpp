/*
 * Checks how data-layer operations behave when the server gives no usable answer. The
 * parameterized suite points the layer at the address of a fake server that has already been
 * destroyed, so every request fails in transport. Each case then checks the operation's empty
 * result and exactly one failure line that begins with the operation's name. The second suite
 * serves three kinds of bad reply to two route writes and checks the failure kind and HTTP status
 * that each returned DalResult reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/requests/WriteAnswer.h"
#include "testing/requests/Looked.h"
#include "data/access/DAL_LoginInfo.h"
#include "data/access/DAL_PatrolServer.h"
#include "testing/http/FakeHttpServer.h"
#include "tests/data/support/DataTestBase.h"

namespace {

using data_test::DataTestBase;

// One operation to run with no server behind it; expected is 0 for reads and -1 for writes.
struct FailureCase {
  const char* call;
  std::function<int()> run;  // the operation's result, a count for a container
  int expected;
  std::string head;  // the one failure line begins so
};

class TransportFailure : public DataTestBase, public ::testing::WithParamInterface<FailureCase> {};

// Lets gtest print a case by its call name instead of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.call; }

// A server that is not there: every operation reports its failure by its result and one
// line, and no audited write goes on to write its audit entry.
TEST_P(TransportFailure, GivesTheEmptyResultAndOneLine) {
  const FailureCase& c = GetParam();
  // The server lives only inside the block, so its address is taken while it runs and points at
  // nothing once the block ends.
  std::string gone;
  {
    test_support::FakeHttpServer server;
    gone = server.base_url();
  }
  UseServer(gone);
  EXPECT_EQ(c.run(), c.expected);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.compare(0, c.head.size(), c.head), 0) << lines[0].text;
  EXPECT_GT(lines[0].text.size(), c.head.size() + 1);  // the transport's error text follows
}

// Cases are named Kind0, Kind1 and so on by position, since the call names hold spaces, which
// gtest test names may not.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, TransportFailure,
    ::testing::Values(
        FailureCase{"list read", [] { return static_cast<int>(test_support::Looked(DAL_PatrolServer().DAL_People_Get()).TakeValue().size()); }, 0,
                    "[DAL_People_Get]出错，错误信息为："},
        FailureCase{"single read", [] { return test_support::Looked(DAL_PatrolServer().DAL_People_GetByID(5)).TakeValue().iID; }, 0,
                    "[DAL_People_GetByID]出错，错误信息为："},
        FailureCase{"audited add",
                    [] {
                      return test_support::Answer(DAL_PatrolServer().DAL_InspectPosDevice_Add("n", 1, 1, "", "c", "", "", "", "", 0, 0, ""));
                    },
                    -1, "[DAL_InspectPosDevice_Add]出错，错误信息为："},
        FailureCase{"audited update",
                    [] {
                      return test_support::Answer(DAL_PatrolServer().DAL_InspectDevice_Update(5, "n", "c", "t", 1, "", 0, 0, 0, 0, 1, ""));
                    },
                    -1, "[DAL_InspectDevice_Update]出错，错误信息为："},
        FailureCase{"delete", [] { return test_support::Answer(DAL_PatrolServer().DAL_Fingerprint_Delete(4)); }, -1,
                    "[DAL_Fingerprint_Delete]出错，错误信息为："},
        FailureCase{"device record upload",
                    [] { return test_support::Answer(DAL_PatrolServer().DAL_DeviceRecord_Add(2, "D", "F", "C", "240506070809", "--")); }, -1,
                    "[DAL_DeviceRecord_Add]出错，错误信息为："},
        FailureCase{"exception record read",
                    [] { return test_support::Looked(DAL_PatrolServer().DAL_ExceptionRecord_Get(3, "t")).TakeValue().iPlanID; }, 0,
                    "[DAL_ExceptionRecord_Get]出错，错误信息为："},
        FailureCase{"rights map", [] { return static_cast<int>(test_support::Looked(DAL_PatrolServer().Authority_Get()).TakeValue().size()); }, 0,
                    "[Authority_Get]出错，错误信息为："},
        FailureCase{"login record write",
                    [] {
                      // The login write returns nothing, so this case returns 0 and is judged by
                      // its failure line alone.
                      DAL_LoginInfo_Add(LoginSessionInfo());
                      return 0;
                    },
                    0, "[DAL_LoginInfo_Add]出错，错误信息为："},
        FailureCase{"login record read", [] { return DAL_LoginInfo_Get().ID; }, 0,
                    "[DAL_LoginInfo_Get]出错，错误信息为："}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return "Kind" + std::to_string(info.index); });

}  // namespace

namespace {

// A write says which failure left it without a reply, so that a page can tell the user
// why; a reply that is no failure is read as the integer it was.
class WriteFailure : public DataTestBase {};

TEST_F(WriteFailure, SaysWhichFailureLeftTheWriteWithoutAReply) {
  using CommonTools::FailureKind;
  const struct {
    const char* name;
    test_support::HttpReply reply;
    FailureKind kind;
    int status;
  } cases[] = {
      {"connection cut", test_support::HttpReply::close_without_answer(), FailureKind::NoAnswer, 0},
      {"server error", test_support::HttpReply(500, "<html>Internal Server Error</html>", "text/html"),
       FailureKind::HttpStatus, 500},
      {"refused", test_support::HttpReply(200, "-1"), FailureKind::Refused, 0},
  };
  // Each case builds its own server, so no route from a previous case is left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::FakeHttpServer server;
    server.route("POST", "/api/InspectRoute/Add", c.reply);
    server.route("POST", "/api/InspectRoute/Delete", c.reply);
    UseServer(server.base_url());
    // The add and the delete get the same reply. Status is 500 only for the error page; it stays 0
    // when no HTTP status was at fault, including the -1 reply that came with status 200.
    for (const DalResult<int>& written :
         {DAL_PatrolServer().DAL_InspectRoute_Add("r", 1), DAL_PatrolServer().DAL_InspectRoute_Delete(4)}) {
      ASSERT_FALSE(written.Ok());
      EXPECT_EQ(written.Failure().Kind(), c.kind);
      EXPECT_EQ(written.Failure().Status(), c.status);
    }
  }
}

}  // namespace
