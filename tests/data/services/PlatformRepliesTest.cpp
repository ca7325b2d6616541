/*
 * Feeds fixed reply texts to the platform reply parsers and checks each result together with the
 * text-log line each one writes. ParseUsersAuthority decides from a token-check reply whether the
 * session stays valid. The identity readers and the module-user reader share one envelope: a
 * numeric StatusCode, Msg, and an array in Data. IsEmptyEnvelope tells an empty answer apart from
 * a refusal. The single-value readers take a field of the first user. DataTestBase captures log
 * lines through Lines, ClearLines and ExpectTextLine, and kLibraryText is the JSON library's text
 * for input that is not JSON.
 */
#include <list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/services/PlatformReplies.h"
#include "tests/data/support/DataTestBase.h"

namespace {

using data_test::DataTestBase;
using data_test::kLibraryText;

// This is the JSON library's message when a member is looked up on a value that is not an object
// or null, such as an array root or a number element.
const std::string kNotAnObject = "in Json::Value::find(begin, end): requires objectValue or nullValue";

struct TokenCase {
  const char* label;
  const char* reply;
  bool valid;
  std::string line;  // what the text log receives; empty for nothing
};

// Gives gtest the case label when it prints a failing parameter.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.label; }

class TokenCheckReplies : public DataTestBase, public ::testing::WithParamInterface<TokenCase> {};

// Only an explicit "no" logs the user out; everything else keeps the session.
TEST_P(TokenCheckReplies, OnlyErrorZeroWithAFalseResultIsInvalid) {
  EXPECT_EQ(ParseUsersAuthority(GetParam().reply), GetParam().valid);
  ExpectTextLine(GetParam().line);
}

// The only reply that yields false is error 0, as text or number, whose result is false or
// missing; a missing data object counts the same. Any other error code keeps the session and logs
// the code; a missing error logs code 0. Text that is not JSON, empty text, an array root and a
// result given as text all keep the session and log the library message.
INSTANTIATE_TEST_SUITE_P(
    TruthTable, TokenCheckReplies,
    ::testing::Values(TokenCase{"TextZeroFalse", R"({"error":"0","data":{"result":false}})", false, ""},
                      TokenCase{"NumberZeroFalse", R"({"error":0,"data":{"result":false}})", false, ""},
                      TokenCase{"ZeroTrue", R"({"error":"0","data":{"result":true}})", true, ""},
                      TokenCase{"ZeroResultMissing", R"({"error":"0","data":{}})", false, ""},
                      TokenCase{"ZeroDataMissing", R"({"error":"0"})", false, ""},
                      TokenCase{"OtherErrorFalse", R"({"error":"1","data":{"result":false}})", true,
                                "[ParseUsersAuthority]出错，错误码为:1\n"},
                      TokenCase{"OtherNumberErrorFalse", R"({"error":401,"data":{"result":false}})", true,
                                "[ParseUsersAuthority]出错，错误码为:401\n"},
                      TokenCase{"ErrorMissing", R"({"data":{"result":false}})", true,
                                "[ParseUsersAuthority]出错，错误码为:0\n"},
                      TokenCase{"NotJson", "<html>502 Bad Gateway</html>", true,
                                "[ParseUsersAuthority]出错，错误信息为:" + std::string(kLibraryText) + "\n"},
                      TokenCase{"Empty", "", true,
                                "[ParseUsersAuthority]出错，错误信息为:" + std::string(kLibraryText) + "\n"},
                      TokenCase{"RootArray", R"([{"error":"0"}])", true,
                                "[ParseUsersAuthority]出错，错误信息为:" + kNotAnObject + "\n"},
                      TokenCase{"ResultAsText", R"({"error":"0","data":{"result":"no"}})", true,
                                "[ParseUsersAuthority]出错，错误信息为:Value is not convertible to bool.\n"}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.label); });

struct EnvelopeCase {
  const char* label;
  const char* reply;
  dal::ParseEnd result;
  std::size_t added;
  std::string line;  // the text log's line after the reader's name in brackets; empty for none
};

void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.label; }

class IdentityEnvelopes : public DataTestBase, public ::testing::WithParamInterface<EnvelopeCase> {};

// A refused reply leaves what the caller already had and adds nothing.
TEST_P(IdentityEnvelopes, AcceptOnlyStatus200WithData) {
  // Both identity readers share one envelope, so each case is checked against both, each with the
  // log cleared first.
  const EnvelopeCase& c = GetParam();
  using Parse = dal::ParseEnd (*)(const char*, std::list<IdentityInfo>&);
  for (const auto& reader : {std::pair<std::string, Parse>{"ParseResponseIdentityCode", ParseResponseIdentityCode},
                             std::pair<std::string, Parse>{"ParseResponseIdentityByCode", ParseResponseIdentityByCode}}) {
    SCOPED_TRACE(reader.first);
    ClearLines();
    // The list starts with one entry. The size check then shows that the readers append without
    // clearing and that a refusal adds nothing.
    std::list<IdentityInfo> identities(1);
    EXPECT_EQ(reader.second(c.reply, identities), c.result);
    EXPECT_EQ(identities.size(), 1 + c.added);
    ExpectTextLine(c.line.empty() ? "" : "[" + reader.first + "]" + c.line);
  }
}

// Only status 200 with a non-empty Data array is Read. The message of another status is written
// with its line breaks escaped. Data that is empty, missing or an object is refused with the
// "返回为空" text. An element that is not an object makes the reply Broken, and even the valid first
// element is not added.
INSTANTIATE_TEST_SUITE_P(
    Envelope, IdentityEnvelopes,
    ::testing::Values(
        EnvelopeCase{"Status200TwoItems",
                     R"({"StatusCode":200,"Msg":"","Data":[{"IdentityCode":"IC0001"},{"IdentityCode":"IC0009"}]})", dal::ParseEnd::Read, 2,
                     ""},
        EnvelopeCase{"AnotherStatus", R"({"StatusCode":500,"Msg":"boom","Data":[{"IdentityCode":"IC0001"}]})", dal::ParseEnd::Refused, 0,
                     "出错，错误码为:500\n错误信息:boom\n"},
        // The platform's message is outside text: its line breaks make no lines of their own.
        EnvelopeCase{"MessageWithLineBreaks", R"({"StatusCode":500,"Msg":"a\r\n[GetIdentity]forged","Data":[]})", dal::ParseEnd::Refused, 0,
                     "出错，错误码为:500\n错误信息:a\\r\\n[GetIdentity]forged\n"},
        EnvelopeCase{"EmptyData", R"({"StatusCode":200,"Msg":"none","Data":[]})", dal::ParseEnd::Refused, 0,
                     "出错,请求数据返回为空，错误码为:200\n错误信息:none\n"},
        EnvelopeCase{"DataMissing", R"({"StatusCode":200,"Msg":""})", dal::ParseEnd::Refused, 0,
                     "出错,请求数据返回为空，错误码为:200\n错误信息:\n"},
        EnvelopeCase{"DataAnObject", R"({"StatusCode":200,"Data":{"IdentityCode":"IC0001"}})", dal::ParseEnd::Refused, 0,
                     "出错,请求数据返回为空，错误码为:200\n错误信息:\n"},
        EnvelopeCase{"NotJson", "Service unavailable", dal::ParseEnd::NotJson, 0, "出错，错误信息为:" + std::string(kLibraryText) + "\n"},
        EnvelopeCase{"ElementNotAnObject", R"({"StatusCode":200,"Data":[{"IdentityCode":"a"},3]})", dal::ParseEnd::Broken, 0,
                     "出错，错误信息为:" + kNotAnObject + "\n"}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.label); });

// Only an answer of nothing is told apart from a refusal: a school whose module has no
// user yet is not a platform that could not be asked.
TEST(EmptyEnvelope, IsStatus200WithAnEmptyDataArrayOnly) {
  // Only a numeric StatusCode of 200 with an empty Data array counts as empty. A text "200", an
  // array root, non-JSON text and a null pointer all answer false.
  const struct {
    const char* reply;
    bool empty;
  } cases[] = {
      {R"({"StatusCode":200,"Msg":"none","Data":[]})", true},
      {R"({"StatusCode":200,"Msg":"","Data":[{"UserID":"u1"}]})", false},
      {R"({"StatusCode":500,"Msg":"boom","Data":[]})", false},
      {R"({"StatusCode":200,"Msg":""})", false},
      {R"({"StatusCode":"200","Data":[]})", false},
      {R"([])", false},
      {"Service unavailable", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsEmptyEnvelope(c.reply), c.empty) << (c.reply != nullptr ? c.reply : "null");
  }
}

// IsPreset reads true as true, 0 as false and 2 as true.
TEST(IdentityFields, ReadEveryKeyWithPresetAsBooleanOrNumber) {
  std::list<IdentityInfo> identities;
  ASSERT_EQ(ParseResponseIdentityCode(
                R"({"StatusCode":200,"Msg":"ok","Data":[)"
                R"({"IdentityCode":"IC0001","IdentityName":"管理员","IconUrl":"/i/a.png","IsPreset":true},)"
                R"({"IdentityCode":"IC0003","IsPreset":0},{"IdentityCode":"IC0004","IsPreset":2}]})",
                identities),
            dal::ParseEnd::Read);
  ASSERT_EQ(identities.size(), 3u);
  auto it = identities.begin();
  EXPECT_EQ(it->IdentityCode, "IC0001");
  EXPECT_EQ(it->IdentityName, "管理员");
  EXPECT_EQ(it->IconUrl, "/i/a.png");
  EXPECT_TRUE(it->IsPreset);
  ++it;
  EXPECT_EQ(it->IdentityName, "");
  EXPECT_FALSE(it->IsPreset);
  ++it;
  EXPECT_TRUE(it->IsPreset);
}

struct SuperUserCase {
  const char* label;
  const char* codes;
  int superUser;
};

class SuperUser : public ::testing::TestWithParam<SuperUserCase> {};

TEST_P(SuperUser, NeedsTheExactCode) {
  // The case's IdentityCode text is placed between fixed user fields, which are also checked to be
  // read.
  const std::string reply = std::string(R"({"StatusCode":200,"Msg":"","Data":[{"UserID":"t1","UserName":"张老师",)") +
                            R"("Gender":"女","PhotoPath":"p.jpg","UserType":2,"IdentityCode":)" +
                            GetParam().codes + "}]}";
  std::list<ModuleUserInfo> users;
  ASSERT_EQ(ParseGetUserByModuleID(reply.c_str(), users), dal::ParseEnd::Read);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users.front().IsSuperUser, GetParam().superUser);
  EXPECT_EQ(users.front().UserName, "张老师");
  EXPECT_EQ(users.front().Gender, "女");
  EXPECT_EQ(users.front().UserType, 2);
}

// IsSuperUser is 1 only when the array holds exactly "IC0001", in any position. A longer code,
// another letter case, an empty array or null give 0.
INSTANTIATE_TEST_SUITE_P(Codes, SuperUser,
                         ::testing::Values(SuperUserCase{"SecondOfTwo", R"(["IC0002","IC0001"])", 1},
                                           SuperUserCase{"LongerCode", R"(["IC00012"])", 0},
                                           SuperUserCase{"OtherCase", R"(["ic0001"])", 0},
                                           SuperUserCase{"NoCodes", "[]", 0},
                                           SuperUserCase{"NoArray", "null", 0}),
                         [](const ::testing::TestParamInfo<SuperUserCase>& info) {
                           return std::string(info.param.label);
                         });

// The identity codes keep their reply order, and a user without the member gets an empty list.
TEST(ModuleUserFields, KeepTheIdentityCodesInOrder) {
  std::list<ModuleUserInfo> users;
  ASSERT_EQ(ParseGetUserByModuleID(
                R"({"StatusCode":200,"Data":[{"UserID":"a","IdentityCode":["IC0003","IC0001","IC0002"]},{"UserID":"b"}]})",
                users),
            dal::ParseEnd::Read);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users.front().IdentityCode, (std::list<std::string>{"IC0003", "IC0001", "IC0002"}));
  EXPECT_EQ(users.back().UserID, "b");
  EXPECT_TRUE(users.back().IdentityCode.empty());
}

class SingleValueEnvelopes : public DataTestBase {};

TEST_F(SingleValueEnvelopes, TakeTheFirstUserOrNothing) {
  const char* twoUsers =
      R"({"StatusCode":200,"Data":[{"UserID":"a","UserName":"王五","Telephone":"13800000001"},)"
      R"({"UserID":"b","UserName":"赵六","Telephone":"13800000002"}]})";
  // Both readers take the first user of the two.
  EXPECT_EQ(ParseGetUserContact(twoUsers), "13800000001");
  EXPECT_EQ(ParseGetUserName(twoUsers), "王五");
  EXPECT_TRUE(Lines().empty());
  // Each refusal costs one log line per reader, so two lines for the pair. The refusals are an
  // empty Data array, another status, empty text and an array root.
  for (const char* refused : {R"({"StatusCode":200,"Data":[]})", R"({"StatusCode":404,"Data":[{"UserName":"x"}]})",
                              "", "[1,2]"}) {
    ClearLines();
    EXPECT_EQ(ParseGetUserContact(refused), "") << refused;
    EXPECT_EQ(ParseGetUserName(refused), "") << refused;
    EXPECT_EQ(Lines().size(), 2u) << refused;
  }
  ClearLines();
  EXPECT_EQ(ParseGetUserName(R"({"StatusCode":404,"Msg":"gone","Data":[{"UserName":"x"}]})"), "");
  ExpectTextLine("[ParseGetUserName]出错，错误码为:404\n错误信息:gone\n");
  ClearLines();
  // A telephone given as an array gives an empty result and a library error line. A number is
  // turned into its digits.
  EXPECT_EQ(ParseGetUserContact(R"({"StatusCode":200,"Data":[{"Telephone":["138"]}]})"), "");
  ExpectTextLine("[ParseGetUserContact]出错，错误信息为:Type is not convertible to string\n");
  EXPECT_EQ(ParseGetUserContact(R"({"StatusCode":200,"Data":[{"Telephone":13800000003}]})"), "13800000003");
}

}  // namespace
