// What becomes of names and values from outside: the file-name check every name passes
// before it touches a path, the last part of an address, a query value as it is sent,
// which addresses go to the desktop's browser, and secrets as the logs show them.
#include <gtest/gtest.h>

#include <string>

#include "CommonTools/files/FileNameCheck.h"
#include "CommonTools/net/QueryValue.h"
#include "CommonTools/log/SecretMask.h"
#include "CommonTools/net/WebAddress.h"

namespace {

TEST(OutsideNames, OnlyAPlainFileNameIsTaken) {
  const struct {
    const char* name;  // GBK
    bool plain;
  } cases[] = {
      {"a.jpg", true},
      {"\xd2\xb9\xd1\xb2.png", true},  // 夜巡.png
      // "\xb5\x5c" is one character: its second byte only looks like "\".
      {"\xb5\x5c.jpg", true},
      {"a..b.jpg", true},
      {"console.png", true},
      {"", false},
      {".", false},
      {"..", false},
      {"...", false},
      {"name.", false},
      {"name ", false},
      {"..\\up.jpg", false},
      {"../up.jpg", false},
      {"a/b", false},
      {"C:evil.jpg", false},
      {"C:", false},
      {"x*?\"<>|y", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {"CON", false},
      {"con.png", false},
      {"LPT1.txt", false},
      {"NUL .jpg", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonTools::is_plain_file_name(std::string(c.name)), c.plain) << c.name;
}

TEST(OutsideNames, TheLastPartOfAnAddressEndsBeforeItsQueryAndAtEitherSeparator) {
  const struct {
    const wchar_t* url;
    const wchar_t* last;
  } cases[] = {
      {L"http://10.0.0.1/Icons/IC0005.png", L"IC0005.png"},
      {L"http://10.0.0.1/Icons/IC0005.png?v=2#top", L"IC0005.png"},
      {L"http://10.0.0.1/Icons/a.png?x=/..\\..\\..\\escaped_icon.png", L"a.png"},
      {L"http://10.0.0.1/Icons\\..\\..\\escaped.png", L"escaped.png"},
      {L"http://10.0.0.1/Icons/", L""},
      {L"IC0005.png", L"IC0005.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonTools::last_url_segment(c.url), c.last) << c.url;
}

TEST(OutsideNames, AQueryValueIsSentAsTheValueItIs) {
  const struct {
    std::string gbk;
    std::string sent;
  } cases[] = {
      {"2024-05-01", "2024-05-01"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c", "a%26b%3Dc"},
      {"x#y?z", "x%23y%3Fz"},
      {"two words+", "two%20words%2B"},
      {"..\\..\\x", "..%5C..%5Cx"},
      {"2024-05-01/08:00-09:30", "2024-05-01%2F08%3A00-09%3A30"},
      {"100%", "100%25"},
      {"\xd2\xb9\xd1\xb2", "%E5%A4%9C%E5%B7%A1"},  // 夜巡, sent as UTF-8
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonTools::query_value(c.gbk), c.sent) << c.gbk;
}

TEST(OutsideNames, OnlyWebAddressesGoToTheBrowser) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"http://10.0.0.1/centre", true},
      {"HTTPS://campus.example/centre?x=1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"myapp://open", false},
      {"http:/no-host", false},
      {"http://", false},
      {"http:///path", false},
      {"/opt/patrol/run.sh", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonTools::is_web_address(c.address), c.web) << c.address;
}

TEST(OutsideNames, SecretsAreMaskedInWhatIsLogged) {
  EXPECT_EQ(CommonTools::mask_secret(""), "");
  EXPECT_EQ(CommonTools::mask_secret("short-token"), "***");
  EXPECT_EQ(CommonTools::mask_secret("0123456789abcdef0123"), "0123***");
  const struct {
    const char* url;
    const char* logged;
  } cases[] = {
      {"rtsp://admin:p%40ss@10.0.0.5:554/cam/realmonitor?channel=1&subtype=0",
       "rtsp://***:***@10.0.0.5:554/cam/realmonitor?channel=1&subtype=0"},
      {"rtsp://admin@10.0.0.5:554/live/av0", "rtsp://***@10.0.0.5:554/live/av0"},
      {"rtsp://10.0.0.5:554/ch2", "rtsp://10.0.0.5:554/ch2"},
      {"http://h/p?token=0123456789abcdef0123&userID=u1", "http://h/p?token=0123***&userID=u1"},
      {"http://h/p?userID=u1&QV_TK=secret#end", "http://h/p?userID=u1&QV_TK=***#end"},
      {"http://h/p?access_token=abc&pwd=", "http://h/p?access_token=***&pwd="},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonTools::mask_url(c.url), c.logged) << c.url;
}

// A token of sixteen characters is long enough to show its first four, one of fifteen is
// not; a password sent as "pwd" is masked like every other secret key.
TEST(OutsideNames, TheMaskShowsAPrefixFromSixteenCharactersAndCoversEverySecretKey) {
  EXPECT_EQ(CommonTools::mask_secret("0123456789abcde"), "***");
  EXPECT_EQ(CommonTools::mask_secret("0123456789abcdef"), "0123***");
  const struct {
    const char* url;
    const char* logged;
  } cases[] = {
      {"http://h/login?user=a&pwd=hunter2", "http://h/login?user=a&pwd=***"},
      {"http://h/login?PassWord=hunter2&user=a", "http://h/login?PassWord=***&user=a"},
      {"http://h/p?token=0123456789abcdef", "http://h/p?token=0123***"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonTools::mask_url(c.url), c.logged) << c.url;
}

}  // namespace
