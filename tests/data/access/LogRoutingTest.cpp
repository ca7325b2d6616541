/*
 * Checks which logger and level each family of data-layer failures writes to, and the exact text
 * of the one line it writes. Each case provokes a single failure, either an exchange refused by a
 * fake server that answers "-1" to everything or a parser fed a reply that is not JSON or has the
 * wrong shape, then compares the line's sink, level and text. Where the line quotes the JSON
 * reader's own error text, only its head and tail are fixed and the middle must merely be
 * non-empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <string>

#include "testing/requests/WriteAnswer.h"
#include "testing/requests/Looked.h"
#include "data/parsers/AuthorityParser.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/parsers/DeviceRecordParser.h"
#include "data/parsers/InspectPosDeviceParser.h"
#include "data/parsers/LoginParser.h"
#include "data/parsers/SystemLogParser.h"
#include "testing/http/FakeHttpServer.h"
#include "tests/data/support/DataTestBase.h"

namespace {

using data_test::DataTestBase;
using test_support::FakeHttpServer;
using test_support::HttpReply;

// The JSON library's message for indexing a value that is not an array; the parse-exception lines
// quote it verbatim when given the object {"a":1} where an array is read.
const std::string kNotArray = "in Json::Value::operator[](ArrayIndex)const: requires arrayValue";

struct RouteCase {
  const char* what;
  std::function<void()> act;
  DalLog::Sink sink;
  int level;
  std::string head;  // the line is head + the reader's own error text + tail, or head + tail
  std::string tail;
  bool readerText;   // a reader's error text stands between head and tail
};

class LogRouting : public DataTestBase, public ::testing::WithParamInterface<RouteCase> {};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.what; }

TEST_P(LogRouting, SendsEachFamilysLinesToItsLogger) {
  const RouteCase& c = GetParam();
  FakeHttpServer server;
  server.set_fallback(HttpReply(200, "-1"));  // every exchange is refused
  // UseServer points the data layer at the fake server; cases that only call a parser make no
  // request and ignore it.
  UseServer(server.base_url());
  c.act();
  const auto lines = Lines();
  // Exactly one line: a failure logged twice, or to both sinks, fails here before the sink is
  // checked.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sink, c.sink);
  EXPECT_EQ(lines[0].level, c.level);
  const std::string& text = lines[0].text;
  if (!c.readerText) {
    EXPECT_EQ(text, c.head + c.tail);
    return;
  }
  // Strictly greater, so the reader's error text between head and tail is at least one byte; a
  // line made of head and tail alone fails.
  ASSERT_GT(text.size(), c.head.size() + c.tail.size());
  EXPECT_EQ(text.substr(0, c.head.size()), c.head);
  // With an empty tail, substr(text.size()) is the empty string, so this holds trivially for those
  // cases.
  EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail);
}

using Sink = DalLog::Sink;

INSTANTIATE_TEST_SUITE_P(
    Families, LogRouting,
    ::testing::Values(
        RouteCase{"an operation of the text-log families",
                  [] { test_support::Answer(DAL_PatrolServer().DAL_People_Delete("5")); }, Sink::TextLog, 3,
                  "[DAL_People_Delete]出错，错误信息为：-1\n", "", false},
        RouteCase{"the two list reads named with parentheses",
                  [] { test_support::Looked(DAL_PatrolServer().DAL_InspectDevice_Get()).TakeValue(); }, Sink::TextLog, 3,
                  "[DAL_InspectDevice_Get()]出错，错误信息为：-1\n", "", false},
        RouteCase{"a reply that is not JSON, text log",
                  [] {
                    LoginSessionInfo info;
                    // "x" is not JSON, so the line quotes the reader's own error and ends in a
                    // newline, the tail of this case.
                    ParseLogin("x", info);
                  },
                  Sink::TextLog, 3, "[ParseLogin]出错，错误信息为：", "\n", true},
        RouteCase{"a plain parse exception",
                  [] {
                    std::list<DeviceRecordInfo> records;
                    ParseDeviceRecordJsonData("{\"a\":1}", records);
                  },
                  Sink::TextLog, 3,
                  "[ParseDeviceRecordJsonData]解析异常，异常信息为：" + kNotArray + "\njson数据为：{\"a\":1}\n", "",
                  false},
        RouteCase{"a parse exception behind its prefix",
                  [] {
                    std::list<InspectPosDeviceInfo> checkpoints;
                    // Same input and exception as the device-record parser above, but this
                    // parser's line starts with an extra prefix ahead of the usual head.
                    ParseInspectPosDeviceJsonData("{\"a\":1}", checkpoints);
                  },
                  Sink::TextLog, 3,
                  "解析异常：[ParseInspectPosDeviceJsonData]解析异常，异常信息为：" + kNotArray +
                      "\njson数据为：{\"a\":1}\n",
                  "", false},
        RouteCase{"an audit-log read", [] { test_support::Looked(DAL_PatrolServer().DAL_SystemLog_Get()).TakeValue(); }, Sink::AsyncLog, 2,
                  "[DAL_SystemLog_Get]出错，错误信息为：-1", "", false},
        RouteCase{"an audit-log write ends its head in an ASCII colon",
                  [] { test_support::Answer(DAL_PatrolServer().DAL_SystemLog_Add("e")); }, Sink::AsyncLog, 2,
                  "[DAL_SystemLog_Add]出错，错误信息为:-1", "", false},
        RouteCase{"a rights read", [] { test_support::Looked(DAL_PatrolServer().Authority_Get_ByID("u1")).TakeValue(); }, Sink::AsyncLog, 2,
                  "[Authority_Get_ByID]出错，错误信息为：-1", "", false},
        RouteCase{"a rights write", [] { test_support::Answer(DAL_PatrolServer().Authority_Update("u1", "n", "--", "--", "")); },
                  Sink::AsyncLog, 2, "[Authority_Update]出错，错误信息为:-1", "", false},
        RouteCase{"a rights reply that is not JSON",
                  [] {
                    std::map<std::string, AuthorityInfo> rights;
                    // Same kind of failure as ParseLogin, but the line goes to the async log at
                    // level 2 and has no trailing newline.
                    ParseAuthority("x", rights);
                  },
                  Sink::AsyncLog, 2, "[ParseAuthority]出错，错误信息为：", "", true},
        RouteCase{"an audit-log parse exception",
                  [] {
                    std::list<SystemLogInfo> entries;
                    ParseSystemLogJsonData("{\"a\":1}", entries);
                  },
                  Sink::AsyncLog, 2,
                  "[ParseSystemLogJsonData]解析异常，异常信息为：" + kNotArray + "\njson数据为：{\"a\":1}", "",
                  false},
        // The reply's own line breaks make no lines of their own.
        RouteCase{"a parse exception of a reply over several lines",
                  [] {
                    std::list<SystemLogInfo> entries;
                    // The CR LF and LF in the reply appear in the expected line as the escaped
                    // texts \r\n and \n, so the "[Forged]" key stays inside the one line instead
                    // of starting a line of its own.
                    ParseSystemLogJsonData("{\r\n\"[Forged]\":1}\n", entries);
                  },
                  Sink::AsyncLog, 2,
                  "[ParseSystemLogJsonData]解析异常，异常信息为：" + kNotArray +
                      "\njson数据为：{\\r\\n\"[Forged]\":1}\\n",
                  "", false}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return "Route" + std::to_string(info.index); });

}  // namespace
