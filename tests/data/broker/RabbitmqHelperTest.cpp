// The consumer's work that needs no broker: where it connects, how it reads an
// announcement, and what it shows for the announced record.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/alarms/ShellRecordAlerts.h"
#include "data/broker/RecordAlerts.h"
#include "data/access/StartupCaches.h"
#include "data/broker/rabbitmq_helper.h"
#include "tests/data/support/CampusWorld.h"
#include "tests/data/broker/ConsumerWitness.h"
#include "tests/data/broker/PatrolVisits.h"

namespace {

using broker_test::ConsumerEvent;
using broker_test::ConsumerWitness;
using broker_test::ForgetVisit;
using broker_test::HoldVisit;
using broker_test::VisitFetches;

TEST(GetMqConnectInfo, TakesTheHostOfTheBrokerAddressAndTheFixedAccount) {
  struct Case {
    const char* address;
    const char* host;
  } cases[] = {
      {"http://192.168.1.20:5672/", "192.168.1.20"},
      {"http://192.168.1.20:15672/", "192.168.1.20"},  // the named port is not used
      {"https://mq.campus.edu:5671", "mq.campus.edu"},
      {"http://mq.campus.edu", "mq.campus.edu"},
      {"http://mq.campus.edu/", "mq.campus.edu/"},  // a path stays when no port precedes it
      {"https://mq.campus.edu/amqp/x", "mq.campus.edu/amqp/x"},
      {"http://mq.campus.edu:5672/a:b", "mq.campus.edu"},  // cut at the first colon
      {"http://", ""},
      {"mq.campus.edu:5672", ""},  // no scheme
      {"HTTP://mq.campus.edu", ""},  // schemes are matched as written
      {"amqp://mq.campus.edu:5672", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Each case builds its own world before setting the E80 address, so no address carries over
    // from the case before.
    CampusWorld world;
    world.platform.set_address("E80", c.address);
    const MqConnectInfo info = GetMqConnectInfo();
    EXPECT_EQ(info.host, c.host) << c.address;
    EXPECT_EQ(info.port, 5672) << c.address;
    EXPECT_EQ(info.user, "messageAdmin");
    EXPECT_EQ(info.password, "Tz593081");
  }
}

// Two kinds of empty result are told apart here. A different or differently cased messageTypeCode
// keeps msgId and the type but reads no records. Any malformed JSON, or a value of the wrong kind
// anywhere, empties all three. Missing RecordID or RecordType read as 0.
TEST(ParseMqRecordMessage, ReadsRecordsOfTheRecordTypeOnlyAndEmptiesOnAnyMisfit) {
  using Records = std::vector<std::pair<int, int>>;
  struct Case {
    const char* text;
    const char* msgId;
    const char* type;
    Records records;
  } cases[] = {
      {R"({"msgId":"m1","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":15,"RecordType":2}]})",
       "m1", "E61_SEND_RECORD", {{15, 2}}},
      {R"({"msgId":"m2","messageTypeCode":"E61_SEND_RECORD",)"
       R"("message":[{"RecordID":16,"RecordType":1},{"RecordID":15,"RecordType":2}]})",
       "m2", "E61_SEND_RECORD", {{16, 1}, {15, 2}}},
      {R"({"messageTypeCode":"E61_SEND_RECORD","message":[{},{"RecordType":2}]})", "", "E61_SEND_RECORD",
       {{0, 0}, {0, 2}}},
      {R"({"msgId":"m3","messageTypeCode":"E61_SEND_RECORD","message":[]})", "m3", "E61_SEND_RECORD", {}},
      {R"({"msgId":"m4","messageTypeCode":"E61_SEND_RECORD"})", "m4", "E61_SEND_RECORD", {}},
      // another type keeps its head but reads no records
      {R"({"msgId":"m5","messageTypeCode":"E61_SEND_ALARM","message":[{"RecordID":15,"RecordType":2}]})",
       "m5", "E61_SEND_ALARM", {}},
      {R"({"msgId":"m6","messageTypeCode":"e61_send_record","message":[{"RecordID":15,"RecordType":2}]})",
       "m6", "e61_send_record", {}},
      // not JSON
      {"", "", "", {}},
      {"E61_SEND_RECORD 15", "", "", {}},
      {R"({"msgId":"m7","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":15)", "", "", {}},
      // a value of the wrong kind anywhere
      {R"({"msgId":"m8","messageTypeCode":"E61_SEND_RECORD","message":{"RecordID":15,"RecordType":2}})", "", "",
       {}},
      {R"({"msgId":"m9","messageTypeCode":"E61_SEND_RECORD","message":"15"})", "", "", {}},
      {R"({"msgId":"m10","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":"15","RecordType":2}]})", "",
       "", {}},
      {R"({"msgId":"m11","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":15,"RecordType":2},15]})", "",
       "", {}},
      {R"({"msgId":["m12"],"messageTypeCode":"E61_SEND_RECORD","message":[]})", "", "", {}},
      {R"([{"msgId":"m13","messageTypeCode":"E61_SEND_RECORD"}])", "", "", {}},
  };
  // Records are compared as (RecordID, RecordType) pairs in message order.
  for (const Case& c : cases) {
    const MqRecordMessage message = ParseMqRecordMessage(c.text);
    EXPECT_EQ(message.msgId, c.msgId) << c.text;
    EXPECT_EQ(message.messageTypeCode, c.type) << c.text;
    Records records;
    for (const MqRecordItem& item : message.records) records.emplace_back(item.RecordID, item.RecordType);
    EXPECT_EQ(records, c.records) << c.text;
  }
}

// One announcement handled as the consumer handles it, against a patrol server holding the
// announced record, with the plan and the checkpoint in the caches.
class MessageHandling : public ::testing::Test {
 protected:
  // The ids that Record() points at, so the toast can find the plan and checkpoint in the caches.
  static constexpr int kPlanId = 7;
  static constexpr int kCheckpointId = 31;

  // The world has emptied the caches.
  void SetUp() override {
    InspectPlanInfo plan;
    plan.iID = kPlanId;
    plan.strName = "东门夜巡";
    plan.listPeople = {PlanPeopleInfo{1, "张三"}, PlanPeopleInfo{2, "李四"}};
    InspectPosDeviceInfo checkpoint;
    checkpoint.iID = kCheckpointId;
    checkpoint.strName = "东门岗亭";
    // The cached plan supplies the plan name and the two people, and the cached checkpoint
    // supplies the place.
    g_mapInspectPlan.Put(kPlanId, plan);
    g_mapInspectPosDevice.Put(kCheckpointId, checkpoint);
  }

  // Pass a positionId other than kCheckpointId to name a checkpoint that is not cached.
  static InspectRecordInfo Record(int id, int type, int abnormal, int positionId = kCheckpointId) {
    InspectRecordInfo record;
    record.iID = id;
    record.iType = type;
    record.iPlanID = kPlanId;
    record.iPositionID = positionId;
    record.strDate = "2024-05-06";
    record.strTime = "21:30";
    record.iAbnormal = abnormal;
    return record;
  }

  // An announcement of record 15 with a member nested `levels` deep.
  static std::string NestedAnnouncement(std::size_t levels) {
    // Gives levels opening brackets followed by as many closing ones. For example, levels 2 makes
    // "x":[[]].
    return R"({"msgId":"m","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":15,"RecordType":2,"x":)" +
           std::string(levels, '[') + std::string(levels, ']') + "}]}";
  }

  static std::string Announcement(int recordId) {
    return R"({"msgId":"m","messageTypeCode":"E61_SEND_RECORD","message":[{"RecordID":)" +
           std::to_string(recordId) + R"(,"RecordType":2}]})";
  }

  CampusWorld m_world;
};

// Built from the cached plan name, both people's names joined by a comma, and the checkpoint name.
const wchar_t kFullToast[] = L"接收到巡更消息,巡更计划：东门夜巡；巡更人员：张三,李四；巡更地点：东门岗亭";

// In the table, type 2 with abnormal 0 toasts, type 2 with abnormal 1 alarms, and every other type
// or flag shows nothing. Record id -2 always toasts, and when the server holds no record its plan,
// people and place are empty.
TEST_F(MessageHandling, ShowsAToastForANormalVisitAnAlarmForAnAbnormalOneAndNothingElse) {
  enum class Shown { Nothing, Toast, Alarm };
  struct Case {
    const char* label;
    bool stored;  // the server holds the announced record
    int recordId;
    int type;
    int abnormal;
    Shown shown;
    const wchar_t* toast;
  } cases[] = {
      {"normal visit", true, 15, 2, 0, Shown::Toast, kFullToast},
      {"abnormal visit", true, 15, 2, 1, Shown::Alarm, nullptr},
      {"normal record of another kind", true, 15, 1, 0, Shown::Nothing, nullptr},
      {"abnormal record of another kind", true, 15, 3, 1, Shown::Nothing, nullptr},
      {"kind 2 with an unknown abnormal flag", true, 15, 2, 2, Shown::Nothing, nullptr},
      {"record the server does not hold", false, 15, 2, 0, Shown::Nothing, nullptr},
      // -2 is always a toast, even for an abnormal record or none at all
      {"id -2 abnormal", true, -2, 2, 1, Shown::Toast, kFullToast},
      {"id -2 of another kind", true, -2, 1, 0, Shown::Toast, kFullToast},
      {"id -2 not held", false, -2, 2, 0, Shown::Toast, L"接收到巡更消息,巡更计划：；巡更人员：；巡更地点："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsumerWitness witness(ConsumerWitness::Alarm::ReturnAtOnce);
    // m_world lives across cases, so a record held by an earlier case is forgotten first.
    // Otherwise a "not held" case would still find it.
    ForgetVisit(m_world, c.recordId);
    if (c.stored) HoldVisit(m_world, Record(c.recordId, c.type, c.abnormal));
    rabbitmq_helper helper;

    // HandleMessage runs on the test thread. With ReturnAtOnce it returns only after every event
    // is recorded, so the events need no wait.
    helper.HandleMessage(Announcement(c.recordId));

    const std::vector<ConsumerEvent> events = witness.Events();
    switch (c.shown) {
      case Shown::Nothing:
        EXPECT_TRUE(events.empty());
        break;
      case Shown::Toast:
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, ConsumerEvent::Kind::Toast);
        EXPECT_EQ(events[0].text, c.toast);
        EXPECT_EQ(events[0].seconds, 3);
        break;
      case Shown::Alarm:
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, ConsumerEvent::Kind::AlarmOpened);
        EXPECT_EQ(events[0].record.iID, c.recordId);
        EXPECT_EQ(events[0].record.iAbnormal, 1);
        EXPECT_EQ(events[0].record.strPlanName, "东门夜巡");
        EXPECT_EQ(events[0].title, L"异常报警");
        // The window must already be destroyed once the modal handler has returned.
        EXPECT_FALSE(IsWindow(events[0].window)) << "the alarm window outlives its modal loop";
        EXPECT_EQ(events[1].kind, ConsumerEvent::Kind::AlarmClosed);
        break;
    }
    // Every case fetches exactly once, including those that show nothing and the -2 case whose
    // record is not held.
    EXPECT_EQ(VisitFetches(m_world), 1);
    // Clears the request log so the next case's fetch count starts from zero.
    m_world.http().clear_requests();
  }
}

TEST_F(MessageHandling, ToastOfARecordWhoseCheckpointIsNotCachedEndsAtThePlaceLabel) {
  ConsumerWitness witness(ConsumerWitness::Alarm::ReturnAtOnce);
  // Position 99 is not in g_mapInspectPosDevice, so the toast's place is left empty.
  HoldVisit(m_world, Record(15, 2, 0, 99));
  rabbitmq_helper helper;

  helper.HandleMessage(Announcement(15));

  const auto toasts = witness.Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, L"接收到巡更消息,巡更计划：东门夜巡；巡更人员：张三,李四；巡更地点：");
  // The cache still holds only the checkpoint put there by SetUp.
  EXPECT_EQ(g_mapInspectPosDevice.Size(), 1u) << "the look-up added an entry";
}

TEST_F(MessageHandling, DropsAnnouncementsThatShowNothingWithoutAskingTheServer) {
  struct Case {
    const char* label;
    bool toastWindow;
    std::string body;
  } cases[] = {
      {"no records", true, R"({"msgId":"m","messageTypeCode":"E61_SEND_RECORD","message":[]})"},
      {"another type", true, R"({"msgId":"m","messageTypeCode":"E61_OTHER","message":[{"RecordID":15}]})"},
      {"not JSON", true, "RecordID 15"},
      // The JSON library would throw past its own limit, ending the consumer's process.
      {"nested 1,001 levels deep", true, NestedAnnouncement(1001)},
      {"nested 100,000 levels deep", true, NestedAnnouncement(100000)},
  };
  // The record is held, so any fetch would succeed. A count of zero therefore means each body was
  // dropped before the server was asked.
  HoldVisit(m_world, Record(15, 2, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsumerWitness witness(ConsumerWitness::Alarm::ReturnAtOnce);
    // Every case has the window present, so an empty result cannot come from waiting for it.
    witness.SetToastWindow(c.toastWindow);
    rabbitmq_helper helper;

    helper.HandleMessage(c.body);

    EXPECT_TRUE(witness.Events().empty());
    EXPECT_EQ(VisitFetches(m_world), 0);
    EXPECT_TRUE(m_world.logLines().empty()) << "a message that shows nothing logs no line";
  }
}

// The consumer starts before the main frame builds the toast window: an announcement taken
// then is shown once the window exists.
TEST_F(MessageHandling, AnAnnouncementTakenBeforeTheToastWindowExistsWaitsForIt) {
  ConsumerWitness witness(ConsumerWitness::Alarm::ReturnAtOnce);
  witness.SetToastWindow(false);
  HoldVisit(m_world, Record(15, 2, 0));
  rabbitmq_helper helper;
  // HandleMessage runs on its own thread because it waits while the toast window pointer is null.
  std::thread consumer([&helper] { helper.HandleMessage(Announcement(15)); });
  EXPECT_EQ(VisitFetches(m_world), 0) << "the record was asked for with nobody to tell";

  witness.SetToastWindow(true);
  ASSERT_TRUE(witness.WaitForEvents(1));
  // Joined only after the toast, since the thread returns once the window appears and the toast is
  // shown.
  consumer.join();

  const auto toasts = witness.Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, kFullToast);
  EXPECT_EQ(VisitFetches(m_world), 1);
}

TEST_F(MessageHandling, CloseEndsTheWaitOfAnAnnouncementForTheToastWindow) {
  ConsumerWitness witness(ConsumerWitness::Alarm::ReturnAtOnce);
  witness.SetToastWindow(false);
  rabbitmq_helper helper;
  // No record is held. The handler is stopped before it fetches, at the wait for the window.
  std::thread consumer([&helper] { helper.HandleMessage(Announcement(15)); });

  // close() has to wake the waiting handler, or the join below would never return.
  EXPECT_EQ(helper.close(), 0);
  consumer.join();

  EXPECT_TRUE(witness.Events().empty());
  EXPECT_EQ(VisitFetches(m_world), 0);
}

// Whether the visit was abnormal is only in the record: one the server could not give
// still raises the alarm, naming the record and marked unread, never nothing at all.
TEST_F(MessageHandling, AnAnnouncedRecordThatCannotBeReadStillRaisesItsAlarmMarkedUnread) {
  struct Case {
    const char* label;
    test_support::HttpReply reply;
  } cases[] = {
      {"server error", test_support::HttpReply(500, "<html>busy</html>")},
      {"connection closed without an answer", test_support::HttpReply::close_without_answer()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsumerWitness witness(ConsumerWitness::Alarm::ReturnAtOnce);
    // Replaces the GetByID route for this case, so the fetch gets the failing reply instead of a
    // record.
    m_world.http().route("GET", "/api/InspectRecord/GetByID", c.reply);
    rabbitmq_helper helper;

    helper.HandleMessage(Announcement(15));

    const std::vector<ConsumerEvent> events = witness.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ConsumerEvent::Kind::AlarmOpened);
    EXPECT_EQ(events[0].record.iID, 15);
    // Only the announced id is known. The alarm shows it, with the record marked as not read.
    EXPECT_FALSE(events[0].recordRead);
    EXPECT_EQ(events[0].title, L"异常报警");
    EXPECT_EQ(events[1].kind, ConsumerEvent::Kind::AlarmClosed);
  }
}

// A process whose shell never installed its alerts, or has taken them back, still fetches
// the announced records; what it would show goes to the text log.
TEST_F(MessageHandling, WithoutTheShellsAlertsTheToastAndTheAlarmOnlyBecomeLogLines) {
  // Installing nullptr returns the shell's alerts that it displaced, and leaves no alerts
  // installed, so the consumer falls back to logging.
  const auto shell = std::make_shared<ShellRecordAlerts>();
  RecordAlerts::Install(shell);
  ASSERT_EQ(RecordAlerts::Install(nullptr), shell);
  HoldVisit(m_world, Record(15, 2, 0));
  HoldVisit(m_world, Record(16, 2, 1));
  rabbitmq_helper helper;

  helper.HandleMessage(Announcement(15));
  helper.HandleMessage(Announcement(16));

  // The toast line carries its 3 seconds and the full text. The alarm line carries the record id,
  // the plan name, and the date and time.
  EXPECT_EQ(m_world.logLines(),
            (std::vector<std::string>{
                "[LoggingRecordAlerts::ShowToast] 3 s: 接收到巡更消息,巡更计划：东门夜巡；巡更人员：张三,李四；"
                "巡更地点：东门岗亭\n",
                "[LoggingRecordAlerts::ShowAlarm] record 16, plan 东门夜巡, 2024-05-06 21:30\n"}));
  EXPECT_EQ(VisitFetches(m_world), 2);
}

// An address without a scheme gives an empty host, so open() fails at the socket step with -3.
TEST(RabbitmqHelper, ConnectToAnAddressWithoutSchemeFailsToOpenTheSocketAndSaysSoOnce) {
  CampusWorld world;
  world.platform.set_address("E80", "mq.campus.edu:5672");
  rabbitmq_helper helper;
  const MqConnectInfo info = GetMqConnectInfo();
  EXPECT_EQ(helper.open(info.host, info.port, info.user, info.password), -3);

  // connect() keeps trying in the background. The poll below waits up to 600 × 10 ms, which is 6
  // seconds, for its first line.
  helper.connect();
  // The first attempt is over once it has said so; the next ones, after a pause, say nothing.
  for (int i = 0; i < 600 && world.logLines().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));

  // The host in the line is empty, as GetMqConnectInfo returned it.
  EXPECT_EQ(world.logLines(), std::vector<std::string>{"[rabbitmq_helper::connect] failed, host name is : \n"});
  EXPECT_FALSE(helper.IsLive());
  EXPECT_EQ(helper.close(), 0);
}

TEST(RabbitmqHelper, WithoutAConnectionConsumesAndClosesNothing) {
  rabbitmq_helper helper;
  // Nothing was opened, so consumer() returns -1, while close() still returns 0.
  EXPECT_EQ(helper.consumer(), -1);
  EXPECT_EQ(helper.close(), 0);
}

}  // namespace
