// Decoded pictures turned into window pixels with the brightness their stream means: a
// camera's limited-range picture (black at 16, white at 235) stretched to the full 0-255,
// a JPEG-style full-range one taken as it is, and a scaler kept between frames following
// each frame's range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include "platform/video/FrameScaler.h"

namespace {

using platform::video::FrameScaler;

struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;

const int kSize = 16;

// A grey picture: every luma sample `luma`, no colour.
Frame GreyFrame(AVPixelFormat format, AVColorRange range, int luma) {
  Frame frame(av_frame_alloc());
  if (!frame) return nullptr;
  frame->format = format;
  frame->width = kSize;
  frame->height = kSize;
  frame->color_range = range;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  for (int row = 0; row < kSize; ++row) std::memset(frame->data[0] + row * frame->linesize[0], luma, kSize);
  for (int plane = 1; plane < 3; ++plane) {
    for (int row = 0; row < kSize / 2; ++row) {
      std::memset(frame->data[plane] + row * frame->linesize[plane], 128, kSize / 2);
    }
  }
  return frame;
}

struct RangeCase {
  const char* what;
  AVPixelFormat format;
  AVColorRange range;
  int luma;
  int grey;  // each of blue, green and red on the window
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

// Blue, green and red of the middle pixel are all `grey`, give or take the scaler's rounding.
::testing::AssertionResult ShowsGrey(const uint8_t* pixels, int stride, int grey) {
  if (!pixels) return ::testing::AssertionFailure() << "no picture";
  const uint8_t* bgra = pixels + (kSize / 2) * stride + (kSize / 2) * 4;
  for (int channel = 0; channel < 3; ++channel) {
    if (std::abs(int(bgra[channel]) - grey) > 2) {
      return ::testing::AssertionFailure() << "shows " << int(bgra[2]) << "," << int(bgra[1]) << "," << int(bgra[0])
                                           << " for " << grey;
    }
  }
  return ::testing::AssertionSuccess();
}

class FrameScalerRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FrameScalerRange, ShowsTheBrightnessTheStreamMeans) {
  const RangeCase& c = GetParam();
  Frame frame = GreyFrame(c.format, c.range, c.luma);
  ASSERT_NE(frame, nullptr);
  FrameScaler scaler;
  EXPECT_TRUE(ShowsGrey(scaler.Scale(frame.get(), kSize, kSize), scaler.Stride(), c.grey));
}

const RangeCase kRangeCases[] = {
    {"LimitedWhiteIsWhite", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 235, 255},
    {"LimitedBlackIsBlack", AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 16, 0},
    {"AnUnsaidRangeIsLimited", AV_PIX_FMT_YUV420P, AVCOL_RANGE_UNSPECIFIED, 16, 0},
    {"FullRangeIsTakenAsItIs", AV_PIX_FMT_YUV420P, AVCOL_RANGE_JPEG, 235, 235},
    {"FullRangeDarkGreyStaysGrey", AV_PIX_FMT_YUV420P, AVCOL_RANGE_JPEG, 16, 16},
    {"AJpegFormatIsFullRangeUnsaid", AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_UNSPECIFIED, 16, 16},
};

INSTANTIATE_TEST_SUITE_P(Ranges, FrameScalerRange, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.what; });

// A stream can change its range between frames; the scaler is kept from frame to frame.
TEST(FrameScaler, FollowsEachFramesRange) {
  FrameScaler scaler;
  Frame full = GreyFrame(AV_PIX_FMT_YUV420P, AVCOL_RANGE_JPEG, 16);
  Frame limited = GreyFrame(AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, 16);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(limited, nullptr);
  EXPECT_TRUE(ShowsGrey(scaler.Scale(full.get(), kSize, kSize), scaler.Stride(), 16)) << "full range first";
  EXPECT_TRUE(ShowsGrey(scaler.Scale(limited.get(), kSize, kSize), scaler.Stride(), 0)) << "then limited";
  EXPECT_TRUE(ShowsGrey(scaler.Scale(full.get(), kSize, kSize), scaler.Stride(), 16)) << "full again";
}

}  // namespace
