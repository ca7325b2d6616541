// Each way a read can fail, through the real transport against a server on loopback: the
// result names the kind, so that a page can say which it was (the connection, the
// deadline, the server's error, or a reply it could not read) instead of an empty list.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "CommonTools/net/HttpHelper.h"
#include "data/access/DAL_PatrolServer.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using namespace std::chrono_literals;
using test_support::HttpReply;

constexpr char kPeople[] = "/api/InspectPeople/Get";

// While it lives, the transport gives up on an exchange after `limit`.
class ShortDeadline {
 public:
  explicit ShortDeadline(std::chrono::milliseconds limit) {
    CommonTools::http_helper::instance()->set_deadline(limit);
  }
  ~ShortDeadline() {
    CommonTools::http_helper::instance()->set_deadline(CommonTools::http_helper::kDefaultDeadline);
  }
  ShortDeadline(const ShortDeadline&) = delete;
  ShortDeadline& operator=(const ShortDeadline&) = delete;
};

struct FailureKind {
  const char* name;
  HttpReply reply;
  DalFailure failure;
  const char* detail;  // the start of what the result says of it
};

std::string Nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

const FailureKind kKinds[] = {
    {"a reply cut off halfway",
     HttpReply(200, "[{\"iID\": 1, \"strName\": \"a\"}, {\"iID\": 2, \"strName\": \"b\"}]", "application/json")
         .misbehave(HttpReply::Misbehaviour::CloseMidBody),
     DalFailure::NoAnswer, ""},
    {"a connection closed without an answer", HttpReply::close_without_answer(), DalFailure::NoAnswer, ""},
    {"a 500 with an HTML page", HttpReply(500, "<html><body>Internal Server Error</body></html>", "text/html"),
     DalFailure::HttpStatus, "http status 500"},
    {"a 401 with an HTML page", HttpReply(401, "<html><body>Unauthorized</body></html>", "text/html"),
     DalFailure::HttpStatus, "http status 401"},
    {"garbage", HttpReply(200, "\x01\x02 not json at all }{", "application/json"), DalFailure::Unreadable,
     "the reply is not JSON"},
    {"nesting past the parser's limit", HttpReply(200, Nested(5000), "application/json"), DalFailure::Unreadable,
     "the reply is not JSON"},
    {"a record of the wrong shape", HttpReply(200, "[{\"iID\": 1, \"strName\": \"a\"}, 5]", "application/json"),
     DalFailure::Unreadable, "a record has the wrong shape"},
    {"the reply -1", HttpReply(200, "-1"), DalFailure::Refused, ""},
};

TEST(ReadFailureKinds, EachFailureIsNamedAndNoneLooksLikeAnEmptyList) {
  for (const FailureKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    CampusWorld world;
    world.http().route("GET", kPeople, kind.reply);
    const DalResult<std::list<PeopleInfo>> read = DAL_PatrolServer().DAL_People_Get();
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.Failure().Kind(), kind.failure);
    EXPECT_EQ(read.Detail().compare(0, std::string(kind.detail).size(), kind.detail), 0) << read.Detail();
    EXPECT_FALSE(read.Detail().empty()) << "a failure always says what happened";
  }
}

TEST(ReadFailureKinds, AConnectionRefusedIsAConnectionFailure) {
  CampusWorld world;
  world.session().m_strServerAddr.Set(RefusingBaseUrl());
  const DalResult<std::list<PeopleInfo>> read = DAL_PatrolServer().DAL_People_Get();
  EXPECT_EQ(read.Failure().Kind(), DalFailure::NoAnswer);
}

// A server that keeps sending a byte now and then never trips the read limit: the
// deadline ends the read, and says so.
TEST(ReadFailureKinds, AServerPastTheDeadlineIsADeadlineFailure) {
  CampusWorld world;
  world.http().route("GET", kPeople, HttpReply(200, std::string(200, ' ') + "[]", "application/json").trickle(20ms));
  const ShortDeadline deadline(300ms);
  const DalResult<std::list<PeopleInfo>> read = DAL_PatrolServer().DAL_People_Get();
  EXPECT_EQ(read.Failure().Kind(), DalFailure::Deadline);
}

TEST(ReadFailureKinds, AnEmptyListIsFoundNotFailed) {
  CampusWorld world;
  world.http().route("GET", kPeople, HttpReply(200, "[]", "application/json"));
  const DalResult<std::list<PeopleInfo>> read = DAL_PatrolServer().DAL_People_Get();
  EXPECT_TRUE(read.Ok());
  EXPECT_TRUE(read.Value().empty());
  EXPECT_TRUE(read.Detail().empty());
}

// Some servers answer with an error status and the call's usual reply ("nothing found" as
// a 404 with the usual body): a body that reads is read as it would be at 200, and only
// one that does not is the server's error.
struct StatusBody {
  const char* what;
  std::string body;
};

const StatusBody kStatusBodies[] = {
    {"an empty list", "[]"},
    {"a person", u8"[{\"iID\": 3, \"strName\": \"张三\"}]"},
    {"nothing", ""},
    {"null", "null"},
    {"an HTML page", "<html><body>Not Found</body></html>"},
    {"a record of the wrong shape", "[{\"iID\": 1}, 5]"},
};

TEST(ReadFailureKinds, AnErrorStatusWhoseBodyReadsIsReadAsAt200) {
  for (const StatusBody& c : kStatusBodies) {
    for (int status : {401, 404, 500}) {
      SCOPED_TRACE(std::string(c.what) + " with status " + std::to_string(status));
      CampusWorld world;
      world.http().route("GET", kPeople, HttpReply(200, c.body, "application/json"));
      const DalResult<std::list<PeopleInfo>> at200 = DAL_PatrolServer().DAL_People_Get();
      world.http().route("GET", kPeople, HttpReply(status, c.body, "application/json"));
      const DalResult<std::list<PeopleInfo>> atError = DAL_PatrolServer().DAL_People_Get();
      if (!at200.Ok()) {
        EXPECT_EQ(atError.Failure().Kind(), DalFailure::HttpStatus);
        EXPECT_EQ(atError.Failure().Status(), status);
        continue;
      }
      ASSERT_TRUE(atError.Ok()) << atError.Detail();
      EXPECT_EQ(atError.Value().size(), at200.Value().size());
    }
  }
}

// The rights of a user the server has none for: "nothing found" with a 404 and the usual
// body lets the login go on as at 200.
TEST(ReadFailureKinds, NoRightsRecordOnA404IsNoRecordNotAFailure) {
  for (const char* body : {"", "null", "{}"}) {
    SCOPED_TRACE(std::string("body '") + body + "'");
    CampusWorld world;
    world.http().route("GET", "/api/Authority/GetByID", HttpReply(200, body, "application/json"));
    const DalResult<AuthorityInfo> at200 = DAL_PatrolServer().Authority_Get_ByID("u1");
    world.http().route("GET", "/api/Authority/GetByID", HttpReply(404, body, "application/json"));
    const DalResult<AuthorityInfo> at404 = DAL_PatrolServer().Authority_Get_ByID("u1");
    EXPECT_EQ(at404.Ok(), at200.Ok()) << at404.Detail();
    if (at404.Ok()) {
      EXPECT_TRUE(at404.Value().strUserID.empty());
    }
  }
}

// A list whose records are completed by reads of their own (a route's checkpoints, a
// plan's people, a reader's fingerprints) fails when one of those fails, and keeps its
// records: a route without the checkpoints it has, a plan without its people or a reader
// with no fingerprints would pass for the real thing.
struct CompletionFailure {
  const char* what;
  const char* nested;  // the path of the completing read made to fail
  std::function<void(CampusWorld&)> seed;
  std::function<DalResult<std::size_t>()> read;  // how many records the list kept
};

template <class Records>
DalResult<std::size_t> Counted(DalResult<Records> read) {
  if (read.Ok()) return DalResult<std::size_t>::Found(read.Value().size());
  return DalResult<std::size_t>::Failed(read.Failure(), read.Value().size());
}

TEST(ReadFailureKinds, AFailedCompletionFailsTheListAndKeepsItsRecords) {
  const CompletionFailure cases[] = {
      {"a route's checkpoints", "/api/InspectRouteDevice/GetByID",
       [](CampusWorld& world) {
         Json::Value route;
         route["iID"] = 4;
         route["strName"] = "north round";
         route["iType"] = 0;
         world.plans.routes().seed(route);
       },
       [] { return Counted(DAL_PatrolServer().DAL_InspectRoute_Get()); }},
      {"a plan's people", "/api/InspectPeople/GetByID",
       [](CampusWorld& world) {
         Json::Value plan;
         plan["iID"] = 5;
         plan["strName"] = "night";
         plan["iType"] = 0;
         plan["Inspectpeople"] = "3";
         world.plans.plans().seed(plan);
       },
       [] { return Counted(DAL_PatrolServer().DAL_InspectPlan_Get()); }},
      {"a reader's fingerprints", "/api/Fingerprint/GetbyDeviceID",
       [](CampusWorld& world) {
         Json::Value reader;
         reader["iID"] = 9;
         reader["strName"] = "gate";
         world.patrol.readers().seed(reader);
       },
       [] { return Counted(DAL_PatrolServer().DAL_InspectDevice_Get()); }},
  };
  for (const CompletionFailure& c : cases) {
    SCOPED_TRACE(c.what);
    CampusWorld world;
    c.seed(world);
    const DalResult<std::size_t> healthy = c.read();
    ASSERT_TRUE(healthy.Ok()) << healthy.Detail();
    world.http().route("GET", c.nested, HttpReply(500, "<html>Internal Server Error</html>", "text/html"));
    const DalResult<std::size_t> failed = c.read();
    EXPECT_EQ(failed.Failure().Kind(), DalFailure::HttpStatus);
    EXPECT_EQ(failed.Failure().Status(), 500);
    EXPECT_EQ(failed.Value(), 1u) << "the list keeps its records";
  }
}

}  // namespace
