/*
 * Covers GDI+ images from decoding to saving, and the pixel budget the codec keeps. GIF frames,
 * their delays and their pixels are read from a file and from memory, and missing files and
 * garbage fail with a status instead of a picture. The encoder list, a PNG round trip, a
 * texture-filled ellipse, repeated startup and a zero-sized bitmap are checked too. The second
 * half builds minimal PNG, GIF, BMP and JPEG headers. ImageCodec::AnnouncedPixels must read each
 * header's pixel count, and decoding must refuse pictures over budget or with oversized Huffman
 * tables. The TempFiles fixture gives each test a fresh folder whose files Path records, and
 * TearDown removes them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "GifWriter.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/ImageCodec.h"
#include "testing/http/LargePicture.h"

using namespace Gdiplus;

namespace {

// A file in a fresh temporary folder, removed with the fixture.
class TempFiles : public ::testing::Test {
 protected:
  // mkdtemp rewrites the XXXXXX in place, so `pattern` then holds the created folder's name.
  void SetUp() override {
    char pattern[] = "/tmp/gdiplus-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // Removes every path Path handed out, whether or not it was written, then the folder; rmdir only
  // removes an empty folder.
  void TearDown() override {
    for (const std::string& file : files_) std::remove(file.c_str());
    rmdir(folder_.c_str());
  }
  // Records the path for TearDown and returns it converted byte by byte to wide characters, as the
  // names used here are ASCII.
  std::wstring Path(const std::string& name) {
    files_.push_back(folder_ + "/" + name);
    return std::wstring(files_.back().begin(), files_.back().end());
  }
  // ASSERT_NE here fails the test but returns only from Write, so a caller goes on with an
  // unwritten file.
  void Write(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    std::string narrow(path.begin(), path.end());
    FILE* file = std::fopen(narrow.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  std::string folder_;
  std::vector<std::string> files_;
};

// Follows the two-call pattern: the size query gives the byte size of the whole buffer, which
// holds the ImageCodecInfo array and the strings it points to. The MIME type must match exactly.
// The function returns false without touching `clsid` when there are no encoders or none matches.
bool FindEncoder(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  if (GetImageEncodersSize(&count, &size) != Ok || size == 0) return false;
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (GetImageEncoders(count, size, codecs) != Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(codecs[i].MimeType, mime) == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// A 4 x 2 canvas. Frame 2 alternates indices 2 and 3, so in row 1 (pixels 4 to 7) x = 0 is blue
// and x = 1 is white, as the frame cases expect.
std::vector<uint8_t> ThreeFrameGif() {
  GifWriter gif(4, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  gif.AddFrame({0, 0, 0, 0, 0, 0, 0, 0}, 7);
  gif.AddFrame({1, 1, 1, 1, 1, 1, 1, 1}, 0);
  gif.AddFrame({2, 3, 2, 3, 2, 3, 2, 3}, 25);
  return gif.Finish();
}

// Draws the image's active frame into a fresh bitmap and reads the pixel there, so the result
// follows SelectActiveFrame.
Color PixelOf(Image* image, int x, int y) {
  Bitmap probe(image->GetWidth(), image->GetHeight());
  {
    Graphics g(&probe);
    g.DrawImage(image, 0, 0);
  }
  Color c;
  probe.GetPixel(x, y, &c);
  return c;
}

TEST_F(TempFiles, AnimatedGifGivesEveryFrameAndItsDelay) {
  std::wstring path = Path("anim.gif");
  Write(path, ThreeFrameGif());
  Image image(path.c_str());
  ASSERT_EQ(image.GetLastStatus(), Ok);
  EXPECT_EQ(image.GetWidth(), 4u);
  EXPECT_EQ(image.GetHeight(), 2u);
  ASSERT_EQ(image.GetFrameDimensionsCount(), 1u);
  GUID dimension{};
  ASSERT_EQ(image.GetFrameDimensionsList(&dimension, 1), Ok);
  EXPECT_TRUE(dimension == FrameDimensionTime);
  EXPECT_EQ(image.GetFrameCount(&dimension), 3u);

  UINT size = image.GetPropertyItemSize(PropertyTagFrameDelay);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> buffer(size);
  auto* item = reinterpret_cast<PropertyItem*>(buffer.data());
  ASSERT_EQ(image.GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
  // Three frames give three 32-bit delays: 12 bytes.
  ASSERT_EQ(item->length, 3u * 4);
  const auto* delays = static_cast<const uint32_t*>(item->value);
  EXPECT_EQ(delays[0], 7u);
  EXPECT_EQ(delays[1], 0u);
  EXPECT_EQ(delays[2], 25u);

  struct FrameCase {
    UINT frame;
    int x;
    ARGB colour;
  };
  const FrameCase frames[] = {{0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}, {2, 0, 0xFF0000FF}, {2, 1, 0xFFFFFFFF}};
  for (const FrameCase& f : frames) {
    ASSERT_EQ(image.SelectActiveFrame(&FrameDimensionTime, f.frame), Ok);
    EXPECT_EQ(PixelOf(&image, f.x, 1).GetValue(), f.colour) << f.frame;
  }
  // There are three frames, so index 3 is past the last one.
  EXPECT_EQ(image.SelectActiveFrame(&FrameDimensionTime, 3), InvalidParameter);
}

TEST(Image, FromMemoryDecodesAndRejectsGarbage) {
  std::vector<uint8_t> gif = ThreeFrameGif();
  // FromMemory returns an object even for garbage; failure shows only in its status, and its width
  // is 0.
  Image* image = Image::FromMemory(gif.data(), gif.size());
  EXPECT_EQ(image->GetLastStatus(), Ok);
  EXPECT_EQ(image->GetFrameCount(&FrameDimensionTime), 3u);
  delete image;
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  Image* bad = Image::FromMemory(junk, sizeof(junk));
  EXPECT_NE(bad->GetLastStatus(), Ok);
  EXPECT_EQ(bad->GetWidth(), 0u);
  EXPECT_EQ(bad->GetPropertyItemSize(PropertyTagFrameDelay), 0u);
  delete bad;
}

// The Image constructor reports FileNotFound specifically; Bitmap::FromFile is only required to
// fail.
TEST(Image, MissingFileFails) {
  Image image(L"/nonexistent/photo.png");
  EXPECT_EQ(image.GetLastStatus(), FileNotFound);
  EXPECT_EQ(image.GetWidth(), 0u);
  Bitmap* bitmap = Bitmap::FromFile(L"/nonexistent/photo.png");
  EXPECT_NE(bitmap->GetLastStatus(), Ok);
  delete bitmap;
}

TEST(ImageEncoders, ListsPng) {
  CLSID png{};
  EXPECT_TRUE(FindEncoder(L"image/png", &png));
  // No JPEG encoder is listed, and a buffer one byte short of the reported size must be refused,
  // not written into.
  EXPECT_FALSE(FindEncoder(L"image/jpeg", &png));
  UINT count = 0, size = 0;
  GetImageEncodersSize(&count, &size);
  std::vector<uint8_t> small(size - 1);
  EXPECT_NE(GetImageEncoders(count, size - 1, reinterpret_cast<ImageCodecInfo*>(small.data())), Ok);
}

TEST_F(TempFiles, PngRoundTripKeepsColoursAndAlpha) {
  // A new ARGB bitmap starts fully transparent. The left half is then filled opaque and the right
  // half with blue at alpha 128.
  Bitmap bitmap(16, 8, PixelFormat32bppARGB);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  Color blank;
  bitmap.GetPixel(3, 3, &blank);
  EXPECT_EQ(blank.GetA(), 0);  // a new bitmap is transparent
  {
    Graphics g(&bitmap);
    SolidBrush opaque(Color(255, 200, 100, 50));
    SolidBrush half(Color(128, 0, 0, 255));
    g.FillRectangle(&opaque, 0, 0, 8, 8);
    g.FillRectangle(&half, 8, 0, 8, 8);
  }
  CLSID png{};
  ASSERT_TRUE(FindEncoder(L"image/png", &png));
  std::wstring path = Path("round.png");
  ASSERT_EQ(bitmap.Save(path.c_str(), &png), Ok);
  Bitmap loaded(path.c_str());
  ASSERT_EQ(loaded.GetLastStatus(), Ok);
  EXPECT_EQ(loaded.GetWidth(), 16u);
  EXPECT_EQ(loaded.GetHeight(), 8u);
  struct Probe {
    int x, y;
    Color colour;
  };
  const Probe probes[] = {{0, 0, Color(255, 200, 100, 50)}, {7, 7, Color(255, 200, 100, 50)}, {12, 4, Color(128, 0, 0, 255)}};
  for (const Probe& p : probes) {
    Color c;
    loaded.GetPixel(p.x, p.y, &c);
    // Alpha must come back exact; each colour channel may differ by 2 to allow for rounding.
    EXPECT_EQ(c.GetA(), p.colour.GetA()) << p.x;
    EXPECT_NEAR(c.GetR(), p.colour.GetR(), 2) << p.x;
    EXPECT_NEAR(c.GetG(), p.colour.GetG(), 2) << p.x;
    EXPECT_NEAR(c.GetB(), p.colour.GetB(), 2) << p.x;
  }
  CLSID unknown{};
  // An all-zero CLSID names no encoder, and a path in a missing folder cannot be written; both
  // saves must fail.
  EXPECT_NE(bitmap.Save(Path("x.bin").c_str(), &unknown), Ok);
  EXPECT_NE(bitmap.Save(L"/nonexistent/folder/x.png", &png), Ok);
}

TEST_F(TempFiles, CirclePhotoThroughATextureBrush) {
  // A non-square picture becomes an ellipse with transparent corners.
  Bitmap photo(40, 20);
  {
    Graphics g(&photo);
    SolidBrush fill(Color(255, 10, 20, 30));
    g.FillRectangle(&fill, 0, 0, 40, 20);
  }
  Bitmap circle(40, 20, PixelFormat32bppARGB);
  {
    Graphics g(&circle);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    // The brush paints the photo's pixels, so inside the 40 x 20 ellipse the colour is the
    // photo's. The corners stay transparent, and a pixel one in from the left edge on the middle
    // row is more than half covered.
    TextureBrush brush(&photo);
    ASSERT_EQ(g.FillEllipse(&brush, 0, 0, 40, 20), Ok);
  }
  Color c;
  circle.GetPixel(20, 10, &c);
  EXPECT_EQ(c.GetValue(), Color(255, 10, 20, 30).GetValue());
  circle.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetA(), 0);
  circle.GetPixel(39, 19, &c);
  EXPECT_EQ(c.GetA(), 0);
  circle.GetPixel(1, 10, &c);
  EXPECT_GT(c.GetA(), 128);
}

// Each startup gives its own nonzero token, and the two are shut down in reverse order. A request
// for version 3 is refused.
TEST(GdiplusStartup, MayBeCalledMoreThanOnce) {
  GdiplusStartupInput input;
  ULONG_PTR first = 0, second = 0;
  EXPECT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  EXPECT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  GdiplusShutdown(second);
  GdiplusShutdown(first);
  GdiplusStartupInput wrong;
  wrong.GdiplusVersion = 3;
  EXPECT_EQ(GdiplusStartup(&first, &wrong, nullptr), UnsupportedGdiplusVersion);
}

// A zero width fails the bitmap; a Graphics made on it reports failure, and drawing through it
// returns an error status.
TEST(Bitmap, ZeroSizeFailsCleanly) {
  Bitmap bitmap(0, 10);
  EXPECT_NE(bitmap.GetLastStatus(), Ok);
  Graphics g(&bitmap);
  EXPECT_NE(g.GetLastStatus(), Ok);
  SolidBrush brush(Color(255, 0, 0, 0));
  EXPECT_NE(g.FillRectangle(&brush, 0, 0, 5, 5), Ok);
}

}  // namespace

namespace {

// Turns the string test_support::grey_png returns into bytes for the codec calls.
std::vector<uint8_t> GreyPng(uint32_t width, uint32_t height, bool pixels) {
  const std::string png = test_support::grey_png(width, height, pixels);
  return std::vector<uint8_t>(png.begin(), png.end());
}

// A GIF canvas with `frames` frames of one pixel each: a few dozen bytes, yet each frame
// decodes to a whole canvas.
std::vector<uint8_t> DotGif(uint16_t width, uint16_t height, int frames) {
  // Width and height are written low byte first; the frame loop below appends one fixed block per
  // frame, so size grows with frames and not with the canvas.
  std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                              static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 0x80, 0, 0,
                              0, 0, 0, 255, 255, 255};
  for (int i = 0; i < frames; ++i) {
    // Descriptor at 0,0 of 1 x 1; LZW code size 2; codes clear, 0, end.
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
  }
  gif.push_back(0x3B);
  return gif;
}

// Only a 54-byte header, zero except the fields set here, with no pixel data after it. Values are
// stored low byte first, width at offset 18 and height at 22. A negative height is stored as its
// two's complement, and the top-down case expects the pixel count to take its magnitude: 300 × 200
// = 60000.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height) {
  std::vector<uint8_t> bmp(54, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  const auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bmp[26] = 1;
  bmp[28] = 24;
  return bmp;
}

// A start marker and one frame segment, with height before width and each stored high byte first;
// no scan data follows.
std::vector<uint8_t> JpegHeader(uint16_t width, uint16_t height) {
  return {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
          static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0};
}

// A JPEG header with a Huffman table of `counts` (codes of each length 1 to 16) before
// the frame's size.
std::vector<uint8_t> JpegWithHuffmanTable(const std::vector<uint8_t>& counts, uint16_t width, uint16_t height) {
  // The segment length counts its own 2 bytes, 1 byte, the 16 counts and one zero-filled byte per
  // code. The ordinary counts sum to 12, giving 2 + 1 + 16 + 12 = 31; sixteen counts of 17 give
  // 272 codes and a length of 291.
  size_t codes = 0;
  for (uint8_t c : counts) codes += c;
  const size_t length = 2 + 1 + 16 + codes;
  std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4, static_cast<uint8_t>(length >> 8),
                               static_cast<uint8_t>(length), 0x00};
  jpeg.insert(jpeg.end(), counts.begin(), counts.end());
  jpeg.resize(jpeg.size() + codes, 0);
  const std::vector<uint8_t> frame = JpegHeader(width, height);
  // The frame from JpegHeader is appended without its first two bytes, its start marker, so the
  // data holds one start marker only.
  jpeg.insert(jpeg.end(), frame.begin() + 2, frame.end());
  return jpeg;
}

// A 6 x 4 PNG with a chunk of its own whose bytes read as a JPEG table marker of 272 codes.
std::vector<uint8_t> PngWithTableMarker() {
  std::vector<uint8_t> png = GreyPng(6, 4, false);
  std::vector<uint8_t> chunk = {0, 0, 0, 19, 't', 'E', 'X', 't', 0xFF, 0xC4, 0x01, 0x23, 0x00};
  chunk.insert(chunk.end(), 16, 17);
  chunk.insert(chunk.end(), {0, 0, 0, 0});
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

}  // namespace

// A Huffman table of more than 256 codes is no picture: the image library would write
// past its own table reading it. A table of a real picture's size still reads.
TEST(ImageCodec, RefusesAJpegHuffmanTableOfMoreThan256Codes) {
  // These counts sum to 12, and a 640 x 480 frame announces 307200 pixels.
  const std::vector<uint8_t> ordinary = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<uint8_t> oversized(16, 17);
  // What the picture fuzzer found: fill bytes before the start, a table of zero codes, then
  // one whose counts run into the frame header.
  const std::vector<uint8_t> found = {
      0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xd8, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xc4,
      0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0xff, 0xff, 0xc0, 0xef, 0xff, 0xff, 0xff, 0xff, 0xff, 0x04, 0x03, 0x04, 0x00, 0x00, 0x0d, 0x49, 0x48,
      0x44, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x3b};
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    uint64_t pixels;
  } cases[] = {
      {"a table of 12 codes", JpegWithHuffmanTable(ordinary, 640, 480), 307200},
      {"a table of 272 codes", JpegWithHuffmanTable(oversized, 640, 480), 0},
      {"the fuzzer's finding", found, 0},
      {"a PNG holding the bytes of a table marker", PngWithTableMarker(), 24},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageCodec::AnnouncedPixels(c.bytes.data(), c.bytes.size()), c.pixels) << c.what;
    DecodedImage decoded;
    // A case announcing 0 pixels must also fail to decode; the && skips Decode for the others.
    EXPECT_FALSE(c.pixels == 0 && ImageCodec::Decode(c.bytes.data(), c.bytes.size(), &decoded)) << c.what;
  }
}

// The header tells the size before any pixel is decoded, in every format the codec reads,
// and an animation counts every frame's canvas.
TEST(ImageCodec, ReadsThePixelCountFromTheHeader) {
  // Worked counts: 16000² = 256000000, 12000 × 9000 = 108000000, 20000 × 10000 = 200000000, and
  // 5000² × 3 frames = 75000000. A GIF with no frames still counts its canvas once: 40 × 30 =
  // 1200.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    uint64_t pixels;
  } cases[] = {
      {"PNG", GreyPng(16000, 16000, false), 256000000},
      {"JPEG", JpegHeader(12000, 9000), 108000000},
      {"BMP", BmpHeader(20000, 10000), 200000000},
      {"BMP stored top down", BmpHeader(300, -200), 60000},
      {"GIF of three frames", DotGif(5000, 5000, 3), 75000000},
      {"GIF without frames", DotGif(40, 30, 0), 1200},
      {"not a picture", {1, 2, 3, 4, 5, 6, 7, 8}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageCodec::AnnouncedPixels(c.bytes.data(), c.bytes.size()), c.pixels) << c.what;
  }
}

// An empty data chunk is allowed anywhere among a PNG's data chunks, the first too; the
// decoder has no buffer yet when it copies that one.
TEST(Image, DecodesAPngWhoseFirstDataChunkIsEmpty) {
  std::vector<uint8_t> png = GreyPng(6, 4, true);
  const uint8_t idat[] = {'I', 'D', 'A', 'T'};
  const auto chunk = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat));
  ASSERT_NE(chunk, png.end());
  const uint8_t emptyChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  // chunk points at the first IDAT's type, so chunk - 4 is the start of its length field; the
  // zero-length IDAT goes in just before it, as the first data chunk.
  png.insert(chunk - 4, std::begin(emptyChunk), std::end(emptyChunk));
  Image* image = Image::FromMemory(png.data(), png.size());
  EXPECT_EQ(image->GetLastStatus(), Ok);
  EXPECT_EQ(image->GetWidth(), 6u);
  EXPECT_EQ(image->GetHeight(), 4u);
  delete image;
}

// A small file that would decode to gigabytes is refused; the same kind within the budget
// still decodes.
TEST(Image, RefusesAPictureOverThePixelBudgetBeforeDecoding) {
  // The counts place the budget: 8000² = 64000000 and 5000² × 3 = 75000000 are refused, while
  // 1000² × 3 = 3000000 and 600 × 400 = 240000 decode. A refused picture reports a width of 0.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool decodes;
    UINT width;
  } cases[] = {
      {"8000 x 8000 PNG", GreyPng(8000, 8000, true), false, 0},
      {"5000 x 5000 GIF of three frames", DotGif(5000, 5000, 3), false, 0},
      {"1000 x 1000 GIF of three frames", DotGif(1000, 1000, 3), true, 1000},
      {"600 x 400 PNG", GreyPng(600, 400, true), true, 600},
  };
  for (const auto& c : cases) {
    Image* image = Image::FromMemory(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(image->GetLastStatus() == Ok, c.decodes) << c.what;
    EXPECT_EQ(image->GetWidth(), c.width) << c.what;
    delete image;
  }
}
