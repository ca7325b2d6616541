/*
 * Waits for an .xls file to appear in the chosen folder with the loading window closed, then reads
 * it into the workbook, marking a failed read as a test failure.
 */
#include "tests/journeys/support/WrittenSheet.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace journeys {

bool ReadWrittenSheet(userinput::UserInput& user, const test_support::ScratchFolder& folder,
                      test_support::XlsxWorkbook& book) {
  std::filesystem::path written;
  const bool appeared = user.WaitFor("a spreadsheet in the chosen folder", [&] {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.path()))) {
      // With several sheets, whichever the directory listing yields last is kept.
      if (entry.path().extension() == ".xls") written = entry.path();
    }
    // The busy window still open means the export may not have finished writing.
    return !written.empty() && !user.IsOpen(L"LoadingGifWnd");
  });
  if (!appeared) return false;
  const bool read = book.Read(written.string());
  EXPECT_TRUE(read) << book.error();
  return read;
}

}  // namespace journeys
