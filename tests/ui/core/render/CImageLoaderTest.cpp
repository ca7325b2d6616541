// Reading and decoding pictures into premultiplied DIB sections, and the raw-data
// readers the loader and the skin builder share.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "tests/ui/core/support/RenderTestSupport.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CImageLoader.h"
#include "ui/core/render/CSkinRenderer.h"

namespace {

using rendertest::Narrow;
using rendertest::TempDir;
using rendertest::WritePng;
using SkinUI::CImageLoader;
using SkinUI::CSkinRenderer;
using SkinUI::CWindowManagerUI;
using SkinUI::UIImageRecord;

// Frees a record the way the manager's cache does.
struct Record {
  // Takes the record returned by CImageLoader::Load and frees it on destruction; copying is
  // deleted so that it is freed once.
  explicit Record(UIImageRecord* p) : record(p) {}
  ~Record() { CWindowManagerUI::FreeImageRecord(record); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  // Reads the DIB section's pixel pointer back with GetObjectW, so the test sees the bits the
  // loader stored, one DWORD per pixel.
  const DWORD* Pixels() const {
    BITMAP info = {};
    GetObjectW(record->hBitmap, sizeof(info), &info);
    return static_cast<const DWORD*>(info.bmBits);
  }
  UIImageRecord* record;
};

// Appends value as count bytes, lowest byte first: 54 with count 4 gives 36 00 00 00.
void PutLittleEndian(std::vector<BYTE>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A 24-bit BMP that announces width x height but carries only `rows` rows of black.
std::vector<BYTE> BlackBmp(int32_t width, int32_t height, int rows) {
  // Rows of a 24-bit BMP are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes, rounded
  // up to 12.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  std::vector<BYTE> bytes = {'B', 'M'};
  // The file-size field counts the 54 header bytes plus every announced row, even when fewer rows
  // are appended.
  PutLittleEndian(bytes, 54 + stride * static_cast<uint32_t>(height), 4);
  PutLittleEndian(bytes, 0, 4);
  // The pixel data offset of 54 is where the 14-byte file header and the 40-byte info header that
  // follows it end.
  PutLittleEndian(bytes, 54, 4);
  PutLittleEndian(bytes, 40, 4);
  PutLittleEndian(bytes, static_cast<uint32_t>(width), 4);
  PutLittleEndian(bytes, static_cast<uint32_t>(height), 4);
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 24, 2);
  for (int i = 0; i < 6; ++i) PutLittleEndian(bytes, 0, 4);
  // Only `rows` zeroed rows are appended, so the header can claim far more pixel data than the
  // buffer holds.
  bytes.resize(bytes.size() + stride * static_cast<uint32_t>(rows), 0);
  return bytes;
}

// Points the manager's resource path, which every relative load shares, at a fresh temporary
// folder for each test and restores the previous path afterwards.
class ImageLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = CWindowManagerUI::GetResourcePath();
    CWindowManagerUI::SetResourcePath(skin_.Path().c_str());
  }
  void TearDown() override { CWindowManagerUI::SetResourcePath(savedPath_); }

  // Writes the bytes verbatim in binary mode; the temporary stream is closed at the end of the
  // statement, before any load reads the file.
  void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream(Narrow(path), std::ios::binary) << bytes;
  }

  // skin_ is the resource folder, and elsewhere_ lies outside it, for loads by full path.
  TempDir skin_;
  TempDir elsewhere_;
  SkinUI::CUIString savedPath_;
};

// mask is passed to Load as its mask colour, and alpha is the expected bAlpha flag.
struct PixelCase {
  const char* name;
  DWORD straight;  // AARRGGBB as written to the PNG
  DWORD mask;
  DWORD stored;  // the premultiplied pixel in the DIB
  bool alpha;
};

class ImageLoaderPixels : public ImageLoader, public ::testing::WithParamInterface<PixelCase> {};

// The tested pixel sits beside an opaque grey one that must come through unchanged, so a mask or
// premultiplication applied to the wrong pixel shows up.
TEST_P(ImageLoaderPixels, PremultipliesAndAppliesTheMask) {
  const PixelCase& c = GetParam();
  // The pixel under test beside an opaque grey one that no case masks.
  ASSERT_TRUE(WritePng(skin_.File(L"pixel.png"), 2, 1, {c.straight, 0xFF808080}));
  Record loaded(CImageLoader::Load(L"pixel.png", nullptr, c.mask));
  ASSERT_NE(loaded.record, nullptr);
  EXPECT_EQ(loaded.record->nWidth, 2);
  EXPECT_EQ(loaded.record->nHeight, 1);
  EXPECT_EQ(loaded.Pixels()[0], c.stored) << std::hex << loaded.Pixels()[0];
  EXPECT_EQ(loaded.Pixels()[1], 0xFF808080u);
  EXPECT_EQ(loaded.record->bAlpha, c.alpha);
}

// Premultiplying scales each colour by alpha/255. For 0x80C86432, 0xC8 (200) × 128 / 255 ≈ 100 =
// 0x64, then 0x64 becomes 0x32 and 0x32 becomes 0x19, giving 0x80643219. The mask is compared with
// the whole premultiplied pixel, alpha included, and a match becomes fully transparent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageLoaderPixels,
    ::testing::Values(PixelCase{"OpaqueIsCopiedWithoutTheAlphaFlag", 0xFF336699, 0, 0xFF336699, false},
                      PixelCase{"TranslucentIsPremultipliedAndFlagged", 0x80C86432, 0, 0x80643219, true},
                      PixelCase{"TransparentBecomesZero", 0x00FFFFFF, 0, 0x00000000, true},
                      PixelCase{"AMaskWithAlphaHidesOpaqueMagenta", 0xFFFF00FF, 0xFFFF00FF, 0x00000000, true},
                      PixelCase{"AMaskWithoutAlphaLeavesOpaqueMagenta", 0xFFFF00FF, 0x00FF00FF, 0xFFFF00FF, false},
                      PixelCase{"TheMaskComparesThePremultipliedPixel", 0x80C86432, 0x80643219, 0x00000000, true},
                      PixelCase{"TheMaskIgnoresTheStraightPixel", 0x80C86432, 0x80C86432, 0x80643219, true}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

// A relative name is resolved in the resource folder and an absolute path is read as given. With a
// type supplied, a name that is no resource still falls back to being read as a path.
TEST_F(ImageLoader, FindsPicturesInTheSkinFolderThenByTheirOwnPath) {
  ASSERT_TRUE(WritePng(skin_.File(L"in-skin.png"), 3, 2, std::vector<DWORD>(6, 0xFF0000FF)));
  ASSERT_TRUE(WritePng(elsewhere_.File(L"outside.png"), 5, 1, std::vector<DWORD>(5, 0xFF00FF00)));
  Record inSkin(CImageLoader::Load(L"in-skin.png", nullptr, 0));
  ASSERT_NE(inSkin.record, nullptr);
  EXPECT_EQ(inSkin.record->nWidth, 3);
  Record byPath(CImageLoader::Load(elsewhere_.File(L"outside.png").c_str(), nullptr, 0));
  ASSERT_NE(byPath.record, nullptr);
  EXPECT_EQ(byPath.record->nWidth, 5);
  Record typed(CImageLoader::Load(elsewhere_.File(L"outside.png").c_str(), L"PNG", 0));
  ASSERT_NE(typed.record, nullptr) << "a typed name that is no resource is still tried as a path";
}

// Missing, non-picture and empty files, an empty or null name, and numeric identifiers all give
// null rather than an empty record.
TEST_F(ImageLoader, GivesNothingForWhatCannotBeReadOrDecoded) {
  WriteBytes(skin_.File(L"text.png"), "not a picture at all");
  WriteBytes(skin_.File(L"empty.png"), "");
  for (const wchar_t* name : {L"missing.png", L"text.png", L"empty.png", L""}) {
    EXPECT_EQ(CImageLoader::Load(name, nullptr, 0), nullptr) << Narrow(name);
  }
  EXPECT_EQ(CImageLoader::Load(nullptr, nullptr, 0), nullptr);
  // Small integers cast to LPCTSTR are resource identifiers, which cannot be looked up without a
  // resource type.
  EXPECT_EQ(CImageLoader::Load(reinterpret_cast<LPCTSTR>(12), nullptr, 0), nullptr) << "a number needs a type";
  EXPECT_EQ(CImageLoader::Load(reinterpret_cast<LPCTSTR>(12), L"PNG", 0), nullptr) << "no such resource";
}

// LoadSkinFileData reads relative to the resource folder and LoadFileData reads the path as given.
// Each returns the whole content, embedded nulls included, and an empty file gives null with the
// size set to 0.
TEST_F(ImageLoader, RawReadersGiveTheWholeContentOrNothing) {
  WriteBytes(skin_.File(L"data.bin"), std::string("abc\0def", 7));
  WriteBytes(skin_.File(L"empty.bin"), "");
  // Starts at 99, so the test can see each reader overwrite the size.
  DWORD size = 99;
  std::unique_ptr<BYTE[]> data = CSkinRenderer::LoadSkinFileData(L"data.bin", size);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(size, 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), 7), std::string("abc\0def", 7));
  data = CSkinRenderer::LoadFileData(skin_.File(L"data.bin").c_str(), size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(CSkinRenderer::LoadSkinFileData(L"empty.bin", size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(CSkinRenderer::LoadFileData(skin_.File(L"none.bin").c_str(), size), nullptr);
  EXPECT_EQ(CSkinRenderer::LoadFileData(L"data.bin", size), nullptr) << "a plain path is not the skin folder";
  EXPECT_EQ(CSkinRenderer::LoadResourceData(reinterpret_cast<LPCTSTR>(1), L"PNG", size), nullptr);
  EXPECT_EQ(CSkinRenderer::DecodeImage(nullptr, 0, nullptr, nullptr), nullptr);
}

// The checkpoints' pictures come from the server's files: a header of a few dozen bytes
// that announces more pixels than the picture budget is refused before anything is
// allocated for them, while a picture within it still decodes.
TEST(SkinDecoder, HoldsADownloadedPictureToThePixelBudget) {
  // A width of 0 marks a refused case. Both refused headers announce at least 50010000 pixels
  // (10000 × 5001) while carrying at most one row.
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    int width;  // 0: refused
  } cases[] = {
      {"a whole small picture", BlackBmp(3, 2, 2), 3},
      {"a header of 10000 x 5001, its rows missing", BlackBmp(10000, 5001, 0), 0},
      {"a header of 16384 x 16384, one row given", BlackBmp(16384, 16384, 1), 0},
  };
  for (const auto& c : cases) {
    // Width and height start at -1: a refused picture must leave the width at 0, and a decoded one
    // must report its real width.
    int width = -1;
    int height = -1;
    LPBYTE pixels = CSkinRenderer::DecodeImage(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), &width, &height);
    EXPECT_EQ(pixels != nullptr, c.width != 0) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    CSkinRenderer::FreeImageData(pixels);
  }
}

}  // namespace
