// Copying a run's picture folder out: the folder lands inside the target with what it
// holds, a second copy replaces files, and paths too long for the shell's buffers are
// refused before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/records/FolderCopy.h"
#include "platform/base/text/CodePage.h"
#include "testing/files/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScratchFolder;

class FolderCopy : public ::testing::Test {
 protected:
  // CopyFolderInto takes wide paths, so the UTF-8 paths the scratch folder gives are converted
  // before each call.
  std::wstring W(const std::string& path) const { return platform::codepage::Utf8ToWide(path); }
  // A folder under the scratch folder whose path is exactly that many characters long.
  std::string FolderOfLength(const std::string& under, size_t length) const {
    // Pads with 100-character segments while more than 101 characters remain, then one last
    // segment fills the rest exactly; from a 40-character base, 518 takes four segments to reach
    // 444 and a last one of 73. The base must be shorter than length, since the subtraction is
    // unsigned.
    std::string path = under;
    while (length - path.size() > 101) path += "/" + std::string(100, 'x');
    path += "/" + std::string(length - path.size() - 1, 'y');
    fs::create_directories(path);
    return path;
  }

  ScratchFolder scratch;
};

TEST_F(FolderCopy, TheFolderLandsInsideTheTargetAndReplacesWhatIsThere) {
  fs::create_directories(scratch.file("run/sub"));
  ScratchFolder::write(scratch.file("run/a.jpg"), "A1");
  ScratchFolder::write(scratch.file("run/sub/b.png"), "B");
  const std::wstring run = W(scratch.path()) + L"\\run";
  const std::wstring target = W(scratch.path()) + L"\\out";

  ASSERT_TRUE(CopyFolderInto(run, target));
  EXPECT_EQ(ScratchFolder::read(scratch.file("out/run/a.jpg")), "A1");
  EXPECT_EQ(ScratchFolder::read(scratch.file("out/run/sub/b.png")), "B");

  // The source changes before the second copy so the check can tell the replaced file from the
  // first one.
  ScratchFolder::write(scratch.file("run/a.jpg"), "A2");
  EXPECT_TRUE(CopyFolderInto(run, target)) << "copying again replaces without asking";
  EXPECT_EQ(ScratchFolder::read(scratch.file("out/run/a.jpg")), "A2");

  // A missing source fails and leaves no folder of its name in the target.
  EXPECT_FALSE(CopyFolderInto(W(scratch.file("missing")), target));
  EXPECT_FALSE(fs::exists(scratch.file("out/missing")));
}

TEST_F(FolderCopy, PathsOf519CharactersOrMoreAreRefused) {
  const struct {
    const char* what;
    size_t sourceLength;
    size_t targetLength;
    bool copied;
  } cases[] = {
      {"both 518", 518, 518, true},
      {"source 519", 519, 40, false},
      {"target 519", 40, 519, false},
  };
  for (const auto& c : cases) {
    // Each case gets its own scratch folder, so one case's folders cannot affect the lengths or
    // the exists check of the next.
    ScratchFolder scope;
    const std::string source = FolderOfLength(scope.file("s"), c.sourceLength);
    ScratchFolder::write(source + "/a.jpg", "A");
    const std::string target = FolderOfLength(scope.file("t"), c.targetLength);
    // Lengths are checked on the wide form, the one passed to CopyFolderInto, so each case really
    // sits on its side of the 518/519 limit.
    ASSERT_EQ(W(source).size(), c.sourceLength);
    ASSERT_EQ(W(target).size(), c.targetLength);
    EXPECT_EQ(CopyFolderInto(W(source), W(target)), c.copied) << c.what;
    const std::string copied = target + "/" + fs::path(source).filename().string() + "/a.jpg";
    EXPECT_EQ(fs::exists(copied), c.copied) << c.what << ": nothing written when refused";
  }
}

}  // namespace
