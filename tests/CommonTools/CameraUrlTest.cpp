#include <string>

#include <gtest/gtest.h>

#include "CommonTools/CameraUrl.h"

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

TEST(CameraUrlTest, AccountGoesInUnescaped) {
  EXPECT_EQ(CommonTools::build_rtsp_url("192.168.1.64", 2, 2, "a@b", "p:w/d"),
            "rtsp://a@b:p:w/d@192.168.1.64:554/h264/ch1/sub/av_stream");
}

}  // namespace
