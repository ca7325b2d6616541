#include <string>

#include <gtest/gtest.h>

#include "CommonTools/net/CameraUrl.h"

namespace {

struct StreamCase {
  int kind;
  char brand;
  const char* path;  // appended to the base; null when the result is ""
};

TEST(CameraUrlTest, StreamAddressPerBrandAndKind) {
  const std::string base = "rtsp://admin:12345@10.0.0.8:554";
  const StreamCase cases[] = {
      {1, 1, "/cam/realmonitor?channel=1&subtype=0"},
      {2, 1, "/cam/realmonitor?channel=1&subtype=1"},
      {1, 2, "/h264/ch1/main/av_stream"},
      {2, 2, "/h264/ch1/sub/av_stream"},
      {1, 3, "/live/av0"},
      {2, 3, "/live/av1"},
      {1, 4, "/ch2"},
      {2, 4, ""},
      // Unknown brands: the bare address for the main stream, nothing for the sub.
      {1, 0, ""},
      {1, 5, ""},
      {1, '1', ""},  // the brand is a code, not a digit character
      {2, 0, nullptr},
      {2, 5, nullptr},
      // Unknown kinds give nothing whatever the brand.
      {0, 2, nullptr},
      {3, 2, nullptr},
      {-1, 1, nullptr},
  };
  for (const StreamCase& c : cases) {
    const std::string expected = c.path ? base + c.path : std::string();
    EXPECT_EQ(CommonTools::build_rtsp_url("10.0.0.8", c.kind, c.brand, "admin", "12345"), expected)
        << "kind " << c.kind << " brand " << int(c.brand);
  }
}

struct CredentialCase {
  const char* user;
  const char* password;
  const char* userInfo;  // what stands between "rtsp://" and "@"
};

TEST(CameraUrlTest, AccountAndPasswordArePercentEncodedAsUserInformation) {
  const CredentialCase cases[] = {
      {"admin", "12345", "admin:12345"},
      // What would end the user information or start a path, query or fragment.
      {"a@b", "p:w/d", "a%40b:p%3Aw%2Fd"},
      {"admin", "50%off", "admin:50%25off"},
      {"admin", "q?x#y", "admin:q%3Fx%23y"},
      {"admin", "[::1]", "admin:%5B%3A%3A1%5D"},
      {"ad min", "tab\t", "ad%20min:tab%09"},
      {"", "", ":"},
      // Kept: letters, digits, the unreserved marks and the sub-delimiters.
      {"A-z.0_9~", "!$&'()*+,;=", "A-z.0_9~:!$&'()*+,;="},
      // Narrow text is GBK: each byte of a Chinese name is encoded on its own.
      {"\xD5\xC5", "\x01\x7F", "%D5%C5:%01%7F"},
  };
  for (const CredentialCase& c : cases) {
    EXPECT_EQ(CommonTools::build_rtsp_url("192.168.1.64", 2, 2, c.user, c.password),
              std::string("rtsp://") + c.userInfo + "@192.168.1.64:554/h264/ch1/sub/av_stream")
        << c.user << " / " << c.password;
  }
}

// The address comes from the server's checkpoint records: only a host goes between "@"
// and the port, anything that could add a user, a port, a path or another host gives "".
TEST(CameraUrlTest, OnlyAHostNameOrAnAddressLiteralBecomesTheHost) {
  const struct {
    const char* address;
    const char* host;  // as it stands in the URL; null when refused
  } cases[] = {
      {"192.168.1.64", "192.168.1.64"},
      {"cam-01.campus.example", "cam-01.campus.example"},
      {"CAMERA7", "CAMERA7"},
      {"fe80::1", "[fe80::1]"},
      {"[::1]", "[::1]"},
      {"::ffff:10.0.0.8", "[::ffff:10.0.0.8]"},
      {"", nullptr},
      {"cam%1:8", nullptr},
      {"10.0.0.8:8554", nullptr},
      {"10.0.0.8/../admin", nullptr},
      {"evil.example@10.0.0.8", nullptr},
      {"10.0.0.8?x=1", nullptr},
      {"10.0.0.8#x", nullptr},
      {"10.0.0.8 ", nullptr},
      {"10.0.0.8\r\nX: y", nullptr},
      {"10.0.0.256", nullptr},
      {"1.2.3", nullptr},
      {"-cam.example", nullptr},
      {"cam-.example", nullptr},
      {"cam..example", nullptr},
      {"fe80::1%eth0", nullptr},
      {"[fe80::1", nullptr},
      {"[10.0.0.8]", nullptr},
      {"\xC9\xE3\xCF\xF1\xCD\xB7", nullptr},  // a GBK name
  };
  for (const auto& c : cases) {
    const std::string expected = c.host ? std::string("rtsp://u:p@") + c.host + ":554/live/av0" : std::string();
    EXPECT_EQ(CommonTools::build_rtsp_url(c.address, 1, 3, "u", "p"), expected) << c.address;
    EXPECT_EQ(CommonTools::is_camera_address(c.address), c.host != nullptr) << c.address;
  }
  const std::string longLabel(64, 'a');
  EXPECT_FALSE(CommonTools::is_camera_address(longLabel + ".example"));
  EXPECT_TRUE(CommonTools::is_camera_address(longLabel.substr(1) + ".example"));
}

}  // namespace
