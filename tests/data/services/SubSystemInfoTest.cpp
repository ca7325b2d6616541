/*
 * Tests the subsystem address lookups. Each one sends a GET to the basic web service under the
 * session's base address and returns the text of one child element of the XML reply. Parameterised
 * cases pin which query goes out for each function and network mode, and which element comes back.
 * ParseSubSystemServerInfo is also tested directly on unusual XML. The failure tests tell apart
 * unparsable XML (empty result, no log), error statuses (empty, logged with the status) and
 * refused connections (empty, logged with the transport's text).
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CommonTools/text/Md5Hex.h"
#include "data/services/SubSystemInfo.h"
#include "tests/data/support/CampusWorld.h"

namespace {

using test_support::HttpReply;

// The root has four element children, with distinct text in the third and the fourth, so a result
// shows which position was read.
const char kFourElements[] = "<r><a/><b/><c>ADDR3</c><d>ADDR4</d></r>";
// The service path is relative to the base address. Routes prefix it with "/" because they match
// request paths.
const char kService[] = "Base/WS/Service_Basic.asmx/";

// outSideSchool is set on the session before the call. inner says whether the query with secCode
// is expected, and expected is the element text the call must return.
struct QueryCase {
  const char* label;
  int outSideSchool;
  std::function<std::string(const std::string&)> call;
  const char* sysID;
  bool inner;
  const char* expected;
};

class SubSystemQueries : public ::testing::TestWithParam<QueryCase> {};

// Which query goes out depends on the function and the network mode; which element comes
// back depends only on the function.
TEST_P(SubSystemQueries, SendTheQueryOfTheModeAndTakeTheElementOfTheFunction) {
  const QueryCase& c = GetParam();
  CampusWorld world;
  world.session().m_nOutSideSchool.Set(c.outSideSchool);
  // Both queries get the same reply, so the return value shows only the element position. The
  // recorded target shows which query was sent.
  world.http().route("GET", std::string("/") + kService + "WS_G_GetSubSystemServerInfo",
                     HttpReply(200, kFourElements));
  world.http().route("GET", std::string("/") + kService + "WS_G_GetSubSystemInnerServerInfo",
                     HttpReply(200, kFourElements));

  EXPECT_EQ(c.call(c.sysID), c.expected);

  const std::string id = c.sysID;
  const std::string base = world.session().m_strBaseAddr.Get() + kService;
  // The inner query puts secCode (the reversed MD5 of the id) before sysID, and the outer query
  // has no code. Both end with an empty subjectID.
  const std::string wanted =
      c.inner ? base + "WS_G_GetSubSystemInnerServerInfo?secCode=" + CommonTools::md5_hex_reversed(id) +
                    "&sysID=" + id + "&subjectID="
              : base + "WS_G_GetSubSystemServerInfo?sysID=" + id + "&subjectID=";
  const auto requests = world.http().requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, wanted);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_TRUE(world.logLines().empty());
}

// GetSubSystemInfo sends the outer query only in mode 1; modes 0 and 2 both go inner.
// GetSubSystemInnerServerInfo goes inner even in mode 1, and GetSubSystemServerInfo always goes
// outer. Only GetSubSystemServerInfo returns the third element.
INSTANTIATE_TEST_SUITE_P(
    ByModeAndFunction, SubSystemQueries,
    ::testing::Values(QueryCase{"OutsideAddress", 1, GetSubSystemInfo, "E61", false, "ADDR4"},
                      QueryCase{"InsideAddress", 0, GetSubSystemInfo, "E01", true, "ADDR4"},
                      QueryCase{"InsideAnyNonOneMode", 2, GetSubSystemInfo, "850", true, "ADDR4"},
                      QueryCase{"InnerWhateverMode", 1, GetSubSystemInnerServerInfo, "E80", true, "ADDR4"},
                      QueryCase{"ServerInfoInside", 0, GetSubSystemServerInfo, "E61", false, "ADDR3"},
                      QueryCase{"ServerInfoOutside", 1, GetSubSystemServerInfo, "E80", false, "ADDR3"}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.label); });

// The default world is mode 0, so both calls use the inner query, and the fake answers each with
// the patrol base URL.
TEST(SubSystemSecurityCode, IsTheReversedMd5OfTheIdAndChangesWithIt) {
  CampusWorld world;
  EXPECT_EQ(GetSubSystemInfo("E61"), world.patrol.base_url());
  EXPECT_EQ(GetSubSystemInfo("E80"), world.patrol.base_url());
  const auto requests = world.http().requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::string first = requests[0].target;
  const std::string second = requests[1].target;
  ASSERT_NE(first.find("secCode="), std::string::npos) << first;
  const auto code = [](const std::string& target) {
    // 8 is the length of "secCode=", so begin points at the first character of the code.
    const auto begin = target.find("secCode=") + 8;
    return target.substr(begin, target.find('&', begin) - begin);
  };
  EXPECT_EQ(code(first).size(), 32u);
  EXPECT_NE(code(first), code(second));
  // The fake answers the inner query only for the right code, so the addresses above
  // already prove it; the digest is of the id's bytes, read backwards.
  const std::string firstCode = code(first);
  // Reversing the 32-character code gives md5_hex("E61"), so md5_hex_reversed is the plain hex
  // digest read backwards.
  const std::string reversed(firstCode.rbegin(), firstCode.rend());
  EXPECT_EQ(reversed, CommonTools::md5_hex("E61"));
}

struct XmlCase {
  const char* label;
  const char* xml;
  const char* fourth;
  const char* third;
};

class SubSystemXml : public ::testing::TestWithParam<XmlCase> {};

// A false flag reads the root's fourth element child, and true reads the third.
TEST_P(SubSystemXml, CountsElementChildrenOnlyAndKeepsTheTextAsItIs) {
  const XmlCase& c = GetParam();
  EXPECT_EQ(ParseSubSystemServerInfo(c.xml, false), c.fourth);
  EXPECT_EQ(ParseSubSystemServerInfo(c.xml, true), c.third);
}

// Only the root's direct element children count; comments, blanks, loose text and nested elements
// are skipped. The text is returned with its blanks and with entities decoded. An element that is
// missing or empty, or whose first child is not text, gives "". Text that does not parse gives ""
// for both positions.
INSTANTIATE_TEST_SUITE_P(
    Replies, SubSystemXml,
    ::testing::Values(
        XmlCase{"FourElements", kFourElements, "ADDR4", "ADDR3"},
        XmlCase{"ThreeElements", "<r><a/><b/><c>ADDR3</c></r>", "", "ADDR3"},
        XmlCase{"CommentsAndBlanksDoNotCount",
                "<r>\n  <a/>\n  <!-- c -->\n  <b/> loose text <c>C</c>\n  <d>D</d>\n</r>", "D", "C"},
        XmlCase{"DeclarationAndCommentBeforeTheRoot",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- lead --><r><a/><b/><c>C</c><d>D</d></r>", "D", "C"},
        XmlCase{"BlanksInsideKept", "<r><a/><b/><c>x</c><d> http://10.1.2.3:80/ \n</d></r>",
                " http://10.1.2.3:80/ \n", "x"},
        XmlCase{"EntitiesDecoded", "<r><a/><b/><c>a&amp;b</c><d>&lt;d&gt;</d></r>", "<d>", "a&b"},
        XmlCase{"EmptyElements", "<r><a/><b/><c></c><d/></r>", "", ""},
        XmlCase{"FirstChildNotText", "<r><a/><b/><c><x/>C</c><d><!--n-->D</d></r>", "", ""},
        XmlCase{"FifthElementIgnored", "<r><a/><b/><c>C</c><d>D</d><e>E</e></r>", "D", "C"},
        XmlCase{"NestedElementsNotCounted", "<r><a><x/><y/><z/></a><b/><c>C</c><d>D</d></r>", "D", "C"},
        XmlCase{"NotXml", "Service unavailable", "", ""},
        XmlCase{"Unclosed", "<r><a/><b/><c>C</c><d>D</d>", "", ""},
        XmlCase{"Empty", "", "", ""}),
    [](const ::testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.label); });

// A 200 reply that is not XML yields an empty address and no log line.
TEST(SubSystemFailures, BadXmlGivesNothingWithoutALogLine) {
  CampusWorld world;
  world.http().route("GET", std::string("/") + kService + "WS_G_GetSubSystemInnerServerInfo",
                     HttpReply(200, "<html><body>error"));
  EXPECT_EQ(GetSubSystemInfo("E01"), "");
  EXPECT_TRUE(world.logLines().empty());
}

// An error page is a failed request, logged with its status, not an address to read.
TEST(SubSystemFailures, AnErrorPageGivesNothingAndTheLogLineWithItsStatus) {
  CampusWorld world;
  world.http().route("GET", std::string("/") + kService + "WS_G_GetSubSystemInnerServerInfo",
                     HttpReply(500, "<html><body>error"));
  EXPECT_EQ(GetSubSystemInfo("E01"), "");
  const auto lines = world.logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[GetSubSystemInfo]"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("http status 500"), std::string::npos) << lines[0];
}

// In both network modes each call logs one line. Both lines carry the GetSubSystemInfo tag, even
// the one from GetSubSystemServerInfo.
TEST(SubSystemFailures, ARefusedConnectionGivesNothingAndTheLogLine) {
  CampusWorld world;
  world.session().m_strBaseAddr.Set(RefusingBaseUrl());
  for (int mode : {0, 1}) {
    world.session().m_nOutSideSchool.Set(mode);
    world.clearLog();
    EXPECT_EQ(GetSubSystemInfo("E61"), "");
    EXPECT_EQ(GetSubSystemServerInfo("E61"), "");
    const auto lines = world.logLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
      const std::string head = "[GetSubSystemInfo]出错，错误信息为：";
      EXPECT_EQ(line.compare(0, head.size(), head), 0) << line;
      EXPECT_GT(line.size(), head.size()) << "the transport's error text follows";
    }
  }
}

}  // namespace
