/*
 * Runs a GoldenRow's call against a fresh fake HTTP server that answers every request with the
 * row's reply. It then checks the call's result and each received request, in order, against the
 * row. Expected bodies may hold {TIME}, {NOW} and {IP}. WithSentValues fills each of these from
 * the sent JSON after checking its form, so only those fields may differ from the hand-written
 * bytes.
 */
#include "tests/data/support/GoldenRequestHarness.h"

#include <cctype>
#include <regex>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/net/Network.h"
#include "testing/http/FakeHttpServer.h"
#include "testing/services/WireJson.h"

namespace data_test {

namespace {

// The returned BSTR is freed here once it has been converted to a narrow string.
std::string LocalAddress() {
  BSTR local = CommonTools::get_local_ipv4();
  const std::string address = CommonTools::cstring_to_string(CStringW(local));
  SysFreeString(local);
  return address;
}

}  // namespace

Sent AuditPost(const std::string& eventUtf8) {
  return Sent{"POST", "api/InspectLog/Add",
              "{\"strEvent\":\"" + eventUtf8 +
                  "\",\"strTime\":\"{TIME}\",\"strUserID\":\"u1\",\"strUserIP\":\"{IP}\",\"strUserName\":\"" +
                  kZhangSanUtf8 + "\"}\n"};
}

void PrintTo(const GoldenRow& row, std::ostream* os) { *os << row.call; }

std::string GoldenRowName(const ::testing::TestParamInfo<GoldenRow>& info) {
  std::string name;
  // For example, a call written "Get(7)" becomes the test name "Get7".
  for (const char c : std::string(info.param.call)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

void GoldenRequestFixture::ExpectSentExactly(const GoldenRow& row) {
  test_support::FakeHttpServer server;
  server.set_fallback(test_support::HttpReply(200, row.reply));
  // This is set before the DAL_PatrolServer below is made, because that is when it takes the
  // session's address.
  UseServer(server.base_url());
  DAL_PatrolServer dal;

  EXPECT_EQ(row.run(dal), row.result);

  const auto requests = server.requests();
  // A count mismatch stops the row here, so the loop never pairs requests with the wrong
  // expectations.
  ASSERT_EQ(requests.size(), row.sent.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const Sent& expected = row.sent[i];
    SCOPED_TRACE(expected.target);
    EXPECT_EQ(requests[i].method, expected.method);
    EXPECT_EQ(requests[i].target, server.base_url() + expected.target);
    EXPECT_EQ(requests[i].body, WithSentValues(expected.body, requests[i].body));
    if (expected.method == "POST") {
      EXPECT_EQ(requests[i].header("Content-Type"), "application/json");
    }
  }
}

std::string GoldenRequestFixture::WithSentValues(std::string expected, const std::string& sentBody) {
  Json::Value sent;
  // For a body that is not JSON, any placeholders stay in the expected text and fail the compare.
  if (!test_support::read_wire_json(sentBody, sent)) return expected;
  const std::regex timeForm(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
  const auto replace = [&](const std::string& token, const std::string& value) {
    const auto at = expected.find(token);
    if (at == std::string::npos) return;
    if (token == "{IP}") {
      EXPECT_EQ(value, LocalAddress());
    } else {
      EXPECT_TRUE(std::regex_match(value, timeForm)) << token << " " << value;
    }
    // Only the first occurrence of each token is filled in.
    expected.replace(at, token.size(), value);
  };
  replace("{TIME}", sent["strTime"].asString());
  replace("{NOW}", sent["strReserve"].asString());
  replace("{IP}", sent["strUserIP"].asString());
  return expected;
}

}  // namespace data_test
