// The list reads, against the patrol server on loopback: their results tell records found,
// nothing found, no answer, an error page, a refusal and an unreadable reply apart, while
// the records they hand the windows stay an empty list for every failure.
#include <cstddef>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "data/access/DAL_PatrolServer.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::HttpReply;

// What one form said, flattened so that one table covers forms of different record types.
struct Said {
  DalFailure failure = DalFailure::None;
  std::size_t records = 0;
  bool detailed = false;  // the failure came with an account of itself
};

template <class Records>
Said Flatten(const DalResult<Records>& result) {
  return Said{result.Failure().Kind(), result.Value().size(), !result.Detail().empty()};
}

// What a window that looked at the result first takes of it.
template <class Records>
std::size_t TakenAfterLooking(DalResult<Records> result) {
  (void)result.Ok();
  return result.TakeValue().size();
}

struct ListRead {
  const char* name;
  const char* path;
  std::function<Said()> read;
  std::function<std::size_t()> get;  // the records the windows take
};

const ListRead kReads[] = {
    {"plans", "/api/InspectPlan/Get", [] { return Flatten(DAL_PatrolServer().DAL_InspectPlan_Get()); },
     [] { return TakenAfterLooking(DAL_PatrolServer().DAL_InspectPlan_Get()); }},
    {"routes", "/api/InspectRoute/Get", [] { return Flatten(DAL_PatrolServer().DAL_InspectRoute_Get()); },
     [] { return TakenAfterLooking(DAL_PatrolServer().DAL_InspectRoute_Get()); }},
    {"checkpoints", "/api/InspectPositionDevice/Get",
     [] { return Flatten(DAL_PatrolServer().DAL_InspectPosDevice_Get()); },
     [] { return TakenAfterLooking(DAL_PatrolServer().DAL_InspectPosDevice_Get()); }},
    {"readers", "/api/InspectDevice/Get", [] { return Flatten(DAL_PatrolServer().DAL_InspectDevice_Get()); },
     [] { return TakenAfterLooking(DAL_PatrolServer().DAL_InspectDevice_Get()); }},
    {"people", "/api/InspectPeople/Get", [] { return Flatten(DAL_PatrolServer().DAL_People_Get()); },
     [] { return TakenAfterLooking(DAL_PatrolServer().DAL_People_Get()); }},
};

enum class Answer { EmptyList, Refused, MinusOne, NotJson, HtmlError };

struct AnswerCase {
  Answer answer;
  const char* name;
  DalFailure failure;
};

const AnswerCase kAnswers[] = {
    {Answer::EmptyList, "an empty list", DalFailure::None},
    {Answer::Refused, "a refused connection", DalFailure::NoAnswer},
    {Answer::MinusOne, "the reply -1", DalFailure::Refused},
    {Answer::NotJson, "a reply cut short", DalFailure::Unreadable},
    {Answer::HtmlError, "an error page", DalFailure::HttpStatus},
};

void Serve(CampusWorld& world, const char* path, Answer answer) {
  switch (answer) {
    case Answer::EmptyList:
      world.http().route("GET", path, HttpReply(200, "[]", "application/json"));
      break;
    case Answer::Refused:
      world.session().m_strServerAddr.Set(RefusingBaseUrl());
      break;
    case Answer::MinusOne:
      world.http().route("GET", path, HttpReply(200, "-1"));
      break;
    case Answer::NotJson:
      world.http().route("GET", path, HttpReply(200, "[{\"iID\": 3, \"strName\": \"", "application/json"));
      break;
    case Answer::HtmlError:
      world.http().route("GET", path, HttpReply(500, "<html><body>Internal Server Error</body></html>", "text/html"));
      break;
  }
}

TEST(ReadResult, TellsNothingFoundFromEachFailure) {
  for (const ListRead& read : kReads) {
    for (const AnswerCase& c : kAnswers) {
      SCOPED_TRACE(std::string(read.name) + " given " + c.name);
      CampusWorld world;
      Serve(world, read.path, c.answer);
      const Said said = read.read();
      EXPECT_EQ(said.failure, c.failure);
      EXPECT_EQ(said.records, 0u);
      EXPECT_EQ(said.detailed, c.failure != DalFailure::None);
      EXPECT_EQ(read.get(), 0u) << "the windows still get an empty list";
    }
  }
}

// A reply whose reading breaks at a record of the wrong shape fails, and still hands over
// what was read before it, as the windows have always been handed.
TEST(ReadResult, ABrokenRecordFailsKeepingTheRecordsBeforeIt) {
  CampusWorld world;
  world.http().route("GET", "/api/InspectPeople/Get",
                     HttpReply(200, u8"[{\"iID\": 7, \"strName\": \"李四\"}, 5]", "application/json"));
  DalResult<std::list<PeopleInfo>> result = DAL_PatrolServer().DAL_People_Get();
  EXPECT_EQ(result.Failure().Kind(), DalFailure::Unreadable);
  ASSERT_EQ(result.Value().size(), 1u);
  EXPECT_EQ(result.Value().front().iID, 7);
}

// Records the server holds are found, and an unreadable reply read before does not colour
// the next read: each form goes by how its own reply ended.
TEST(ReadResult, FindsTheServersRecordsAfterAnUnreadableReply) {
  CampusWorld world;
  Json::Value person;
  person["iID"] = 12;
  person["strName"] = u8"张三";
  world.patrol.people().seed(person);
  world.http().route("GET", "/api/InspectPositionDevice/Get", HttpReply(200, "{", "application/json"));
  EXPECT_EQ(DAL_PatrolServer().DAL_InspectPosDevice_Get().Failure().Kind(), DalFailure::Unreadable);
  DalResult<std::list<PeopleInfo>> result = DAL_PatrolServer().DAL_People_Get();
  EXPECT_TRUE(result.Ok());
  ASSERT_EQ(result.Value().size(), 1u);
  EXPECT_EQ(result.Value().front().strName, "张三");
}

// A page that takes a result's value without asking whether it failed shows a failed
// read as data: the check fails the test that does it, and lets a page that looked go.
DalResult<std::list<PeopleInfo>> AFailedRead() {
  return DalResult<std::list<PeopleInfo>>::Failed(DalFailure::NoAnswer, "connect: Connection refused\n");
}

void TakeUnlooked() { (void)AFailedRead().TakeValue(); }
void ReadUnlooked() { (void)AFailedRead().Value(); }

TEST(ReadResult, AValueTakenBeforeItsFailureWasLookedAtFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(TakeUnlooked(), "before its failure was looked at");
  EXPECT_NONFATAL_FAILURE(ReadUnlooked(), "before its failure was looked at");
  DalResult<std::list<PeopleInfo>> looked = AFailedRead();
  EXPECT_FALSE(looked.Ok());
  EXPECT_TRUE(looked.TakeValue().empty());
  DalResult<std::list<PeopleInfo>> thrown = DalResult<std::list<PeopleInfo>>::Thrown("std::bad_alloc");
  EXPECT_EQ(thrown.Failure().Kind(), DalFailure::Fault);
  EXPECT_EQ(thrown.Detail(), "std::bad_alloc");
}

}  // namespace
