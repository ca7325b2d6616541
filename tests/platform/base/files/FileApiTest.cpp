/*
 * Exercises the Win32 file layer on a real folder that is created fresh under /tmp for each test.
 * Program-side paths are built wide, with '\' separators, through W. Results are checked on the
 * native side through N, Put, Get and std::filesystem. Most tests are tables that check both the
 * return value and GetLastError, often after seeding the error with a value that the call must
 * overwrite. TearDown restores owner permissions before removing the tree, because several tests
 * leave read-only entries behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, named with '\' the way program code writes paths.
class FileApiTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, so the template must be a writable local array. The
  // resulting path becomes the native root, and its wide form becomes the program-side root.
  void SetUp() override {
    char pattern[] = "/tmp/fileapi-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    wroot_ = platform::codepage::Utf8ToWide(root_);
  }
  void TearDown() override {
    // Read-only folders would survive remove_all's unlinks under a non-root user.
    for (auto& entry : fs::recursive_directory_iterator(root_)) {
      // Symlinks are skipped so that adding permissions does not follow a link out of the folder
      // to a target elsewhere, such as the one LinkToAFolderIsNeverAFolder makes.
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(root_);
  }

  // Wide path under the folder; '\' separators as program code writes them.
  std::wstring W(const std::wstring& relative) const { return wroot_ + L"\\" + relative; }
  // Native form of a path under the folder, with '/' separators, used to check results behind the
  // API's back.
  std::string N(const std::string& relative) const { return root_ + "/" + relative; }

  void Put(const std::string& relative, const std::string& bytes) const {
    // The temporary stream writes in binary mode, truncating any old content, and closes at the
    // end of the statement, so the file is complete before the next API call.
    std::ofstream(N(relative), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(N(relative), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string root_;
  std::wstring wroot_;
};

TEST_F(FileApiTest, CreationDispositions) {
  struct Case {
    DWORD disposition;
    bool existsBefore;
    bool opens;
    DWORD lastError;
    const char* contentAfter;  // null: no file afterwards
  } cases[] = {
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
  };
  // Each row gets its own file, f0 to f9, so no row sees a file left by another.
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "f" + std::to_string(n++);
    if (c.existsBefore) Put(name, "old");
    // The seed lets rows that expect ERROR_SUCCESS prove that the call cleared the error. On an
    // existing file, CREATE_ALWAYS and OPEN_ALWAYS succeed yet still report ERROR_ALREADY_EXISTS.
    SetLastError(12345);
    HANDLE h = CreateFileW(W(platform::codepage::Utf8ToWide(name)).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << "disposition " << c.disposition;
    EXPECT_EQ(GetLastError(), c.lastError) << "disposition " << c.disposition;
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    // A failed OPEN_EXISTING or TRUNCATE_EXISTING must leave no file behind. A failed CREATE_NEW
    // must keep "old".
    EXPECT_EQ(fs::exists(N(name)), c.contentAfter != nullptr) << "disposition " << c.disposition;
    if (c.contentAfter != nullptr) {
      EXPECT_EQ(Get(name), c.contentAfter) << "disposition " << c.disposition;
    }
  }
}

TEST_F(FileApiTest, WriteSeekReadAndSize) {
  HANDLE h = CreateFileW(W(L"data.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &written, nullptr));
  EXPECT_EQ(written, 11u);
  DWORD high = 99;
  // GetFileSize returns the low 32 bits and writes the high part. The high part is seeded with 99
  // to show that it is overwritten with 0.
  EXPECT_EQ(GetFileSize(h, &high), 11u);
  EXPECT_EQ(high, 0u);
  LARGE_INTEGER size;
  ASSERT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 11);

  EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
  char buffer[16] = {};
  DWORD read = 0;
  // From position 6 of the 11-byte file, a 16-byte read returns only the 5 remaining bytes.
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::string(buffer, read), "world");
  // At the end a read succeeds with nothing read, as Windows reports end of file.
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);

  // Five bytes back from the end of an 11-byte file is position 6.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  // From 6, moving back 100 would land below zero. The call fails, and the position is not moved.
  EXPECT_EQ(SetFilePointer(h, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  LONG farHigh = 1;  // 4 GiB: a sparse seek past 32 bits
  // With farHigh set to 1 and the low part 0, the target is 2^32. The low part returned is 0, and
  // 1 is written back through farHigh.
  EXPECT_EQ(SetFilePointer(h, 0, &farHigh, FILE_BEGIN), 0u);
  EXPECT_EQ(farHigh, 1);
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));

  // A closed handle is dead for every call, and closing it again fails.
  EXPECT_FALSE(ReadFile(h, buffer, 1, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // The seek past 4 GiB wrote nothing, so the file on disk still holds exactly the 11 bytes
  // written.
  EXPECT_EQ(Get("data.bin"), "hello world");
}

TEST_F(FileApiTest, AccessFollowsTheRequestedRights) {
  Put("r.txt", "abc");
  HANDLE reader = CreateFileW(W(L"r.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // A handle opened only for reading refuses a write with ERROR_ACCESS_DENIED, and one opened only
  // for writing refuses a read the same way.
  EXPECT_FALSE(WriteFile(reader, "x", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(reader);

  HANDLE writer = CreateFileW(W(L"r.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buffer[4];
  DWORD read = 0;
  EXPECT_FALSE(ReadFile(writer, buffer, 1, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(writer);

  // A folder is no file to open.
  fs::create_directory(N("folder"));
  // Opening a folder with CreateFileW fails with ERROR_ACCESS_DENIED rather than a not-found
  // error.
  EXPECT_EQ(CreateFileW(W(L"folder").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FileApiTest, WideAndNarrowNamesLandAsUtf8) {
  // A trailing '\' on the folder name is accepted.
  ASSERT_TRUE(CreateDirectoryW(W(L"巡更\\").c_str(), nullptr));
  HANDLE h = CreateFileW(W(L"巡更\\记录.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // On disk the wide names are stored as UTF-8, with '/' between the parts.
  EXPECT_TRUE(fs::is_regular_file(N(u8"巡更/记录.txt")));

  // The narrow forms take GBK.
  const std::string gbkFolder = platform::codepage::WideToUtf8(wroot_);  // ASCII root
  ASSERT_TRUE(CreateDirectoryA((gbkFolder + "\\图片").c_str(), nullptr));
  EXPECT_TRUE(fs::is_directory(N(u8"图片")));
  // A plain folder reports FILE_ATTRIBUTE_DIRECTORY and no other attribute bit.
  EXPECT_EQ(GetFileAttributesA((gbkFolder + "\\图片").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FileApiTest, ErrorsNameWhatIsMissingOrWrong) {
  Put("file.txt", "x");
  fs::create_directories(N("full/inner"));
  struct Case {
    const char* what;
    // Each row wraps its call as a BOOL-returning function, so that calls with different
    // signatures share one failure check. The GetFileAttributesW rows turn INVALID_FILE_ATTRIBUTES
    // into FALSE.
    std::function<BOOL()> call;
    DWORD error;
  } cases[] = {
      {"delete a missing file", [&] { return DeleteFileW(W(L"nothing.txt").c_str()); }, ERROR_FILE_NOT_FOUND},
      {"delete in a missing folder", [&] { return DeleteFileW(W(L"nowhere\\x.txt").c_str()); },
       ERROR_PATH_NOT_FOUND},
      {"delete a folder", [&] { return DeleteFileW(W(L"full").c_str()); }, ERROR_ACCESS_DENIED},
      {"remove a non-empty folder", [&] { return RemoveDirectoryW(W(L"full").c_str()); }, ERROR_DIR_NOT_EMPTY},
      {"remove a file as a folder", [&] { return RemoveDirectoryW(W(L"file.txt").c_str()); }, ERROR_DIRECTORY},
      {"remove a missing folder", [&] { return RemoveDirectoryW(W(L"gone").c_str()); }, ERROR_FILE_NOT_FOUND},
      {"create an existing folder", [&] { return CreateDirectoryW(W(L"full").c_str(), nullptr); },
       ERROR_ALREADY_EXISTS},
      {"create under a missing folder", [&] { return CreateDirectoryW(W(L"a\\b").c_str(), nullptr); },
       ERROR_PATH_NOT_FOUND},
      {"create under a file", [&] { return CreateDirectoryW(W(L"file.txt\\b").c_str(), nullptr); },
       ERROR_PATH_NOT_FOUND},
      {"change into a missing folder", [&] { return SetCurrentDirectoryW(W(L"gone").c_str()); },
       ERROR_FILE_NOT_FOUND},
      {"attributes of a missing file", [&] { return BOOL(GetFileAttributesW(W(L"gone.txt").c_str()) != INVALID_FILE_ATTRIBUTES); },
       ERROR_FILE_NOT_FOUND},
      {"attributes in a missing folder",
       [&] { return BOOL(GetFileAttributesW(W(L"gone\\x.txt").c_str()) != INVALID_FILE_ATTRIBUTES); },
       ERROR_PATH_NOT_FOUND},
      {"copy a missing file", [&] { return CopyFileW(W(L"gone").c_str(), W(L"copy").c_str(), FALSE); },
       ERROR_FILE_NOT_FOUND},
      {"move a missing file", [&] { return MoveFileW(W(L"gone").c_str(), W(L"moved").c_str()); },
       ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Clearing the error before each row keeps a code left by the previous row from satisfying
    // this row's check. The table separates a missing last part (ERROR_FILE_NOT_FOUND) from a
    // missing or non-folder part earlier in the path (ERROR_PATH_NOT_FOUND).
    SetLastError(0);
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // None of the failed calls removed the non-empty folder or the file.
  EXPECT_TRUE(fs::exists(N("full/inner")));
  EXPECT_TRUE(fs::exists(N("file.txt")));
  EXPECT_FALSE(PathFileExistsW(W(L"gone").c_str()));
  EXPECT_TRUE(PathFileExistsW(W(L"file.txt").c_str()));
}

// Names a search hands out, in order, or the error when it finds nothing.
std::vector<std::wstring> Listing(const std::wstring& pattern, DWORD* error) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(pattern.c_str(), &data);
  *error = GetLastError();
  // When the first search fails, the error read right after FindFirstFileW is the one returned.
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(data.cFileName);
  } while (FindNextFileW(h, &data));
  *error = GetLastError();
  // On a successful search, the error is the one left when FindNextFileW ran out, which the table
  // expects to be ERROR_NO_MORE_FILES.
  FindClose(h);
  return names;
}

TEST_F(FileApiTest, SearchPatterns) {
  // Both a.txt and A.TXT are created, so the disk holds two distinct files that differ only in
  // case.
  for (const char* name : {"a.txt", "ab.txt", "b.log", "readme", "c.txt.bak", "A.TXT"}) Put(name, "12345");
  fs::create_directory(N("sub"));
  typedef std::vector<std::wstring> Names;
  // The expected order puts "." and ".." first and the rest in code-unit order, so A.TXT comes
  // before a.txt. Both "*" and "*.*" also list readme, which has no dot.
  const Names all = {L".", L"..", L"A.TXT", L"a.txt", L"ab.txt", L"b.log", L"c.txt.bak", L"readme", L"sub"};
  struct Case {
    std::wstring pattern;
    Names names;
    DWORD error;  // after the last name, or of the failed search
  } cases[] = {
      {L"*", all, ERROR_NO_MORE_FILES},
      {L"*.*", all, ERROR_NO_MORE_FILES},
      {L"*.txt", {L"a.txt", L"ab.txt"}, ERROR_NO_MORE_FILES},
      {L"?.txt", {L"a.txt"}, ERROR_NO_MORE_FILES},
      {L"*.txt*", {L"a.txt", L"ab.txt", L"c.txt.bak"}, ERROR_NO_MORE_FILES},
      {L"read*", {L"readme"}, ERROR_NO_MORE_FILES},
      {L"readme", {L"readme"}, ERROR_NO_MORE_FILES},
      {L"sub", {L"sub"}, ERROR_NO_MORE_FILES},
      {L"missing*", {}, ERROR_FILE_NOT_FOUND},
      {L"missing.txt", {}, ERROR_FILE_NOT_FOUND},
      {L"nofolder\\*.*", {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    DWORD error = 0;
    // Matching is case-sensitive, so "*.txt" finds a.txt and ab.txt but not A.TXT. It also skips
    // c.txt.bak, which only "*.txt*" picks up.
    EXPECT_EQ(Listing(W(c.pattern), &error), c.names) << platform::codepage::WideToUtf8(c.pattern);
    EXPECT_EQ(error, c.error) << platform::codepage::WideToUtf8(c.pattern);
  }
}

TEST_F(FileApiTest, SearchEntriesCarryAttributesSizesAndTimes) {
  Put("five.txt", "12345");
  fs::create_directory(N("sub"));
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(W(L"*.*").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  int seen = 0;
  do {
    std::wstring name = data.cFileName;
    if (name == L"five.txt") {
      ++seen;
      EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
      EXPECT_EQ(data.nFileSizeLow, 5u);
      EXPECT_EQ(data.nFileSizeHigh, 0u);
      // 100-ns ticks since 1601: any time after 2000 has a high part above 0x01BF53EB.
      EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0x01BF53EBu);
    } else if (name == L"sub" || name == L"." || name == L"..") {
      ++seen;
      EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << platform::codepage::WideToUtf8(name);
    }
  } while (FindNextFileW(h, &data));
  // Four entries are counted, one each for five.txt, sub, "." and "..".
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(FindClose(h));
  // After FindClose, the handle is dead for further searching.
  EXPECT_FALSE(FindNextFileW(h, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileApiTest, ReadOnlyFilesAndFoldersResistChangeWhateverTheUser) {
  Put("ro.txt", "keep");
  fs::create_directory(N("rodir"));
  ASSERT_TRUE(SetFileAttributesW(W(L"ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesW(W(L"rodir").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(W(L"ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // The read-only attribute removes the write bit for owner, group and others alike.
  EXPECT_EQ(fs::status(N("ro.txt")).permissions() & fs::perms::all & (fs::perms::owner_write | fs::perms::group_write |
                                                                     fs::perms::others_write),
            fs::perms::none);

  struct Case {
    const char* what;
    std::function<bool()> fails;
  } cases[] = {
      {"delete", [&] { return !DeleteFileW(W(L"ro.txt").c_str()); }},
      {"open for writing",
       [&] {
         return CreateFileW(W(L"ro.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr) ==
                INVALID_HANDLE_VALUE;
       }},
      {"create over it",
       [&] {
         return CreateFileW(W(L"ro.txt").c_str(), GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, nullptr) ==
                INVALID_HANDLE_VALUE;
       }},
      {"copy over it", [&] { Put("src.txt", "new"); return !CopyFileW(W(L"src.txt").c_str(), W(L"ro.txt").c_str(), FALSE); }},
      {"remove the folder", [&] { return !RemoveDirectoryW(W(L"rodir").c_str()); }},
  };
  // Each way of changing the read-only file or folder must fail with ERROR_ACCESS_DENIED. The copy
  // row writes its source file first, inside its own call.
  for (const Case& c : cases) {
    EXPECT_TRUE(c.fails()) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.what;
  }
  // No failed attempt touched the content.
  EXPECT_EQ(Get("ro.txt"), "keep");
  EXPECT_TRUE(fs::is_directory(N("rodir")));

  // Reading stays allowed, and clearing the attribute lets the file go.
  HANDLE reader = CreateFileW(W(L"ro.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
  // Setting FILE_ATTRIBUTE_NORMAL gives the write permission back, after which delete and remove
  // succeed.
  ASSERT_TRUE(SetFileAttributesW(W(L"ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(W(L"ro.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(DeleteFileW(W(L"ro.txt").c_str()));
  ASSERT_TRUE(SetFileAttributesW(W(L"rodir").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(RemoveDirectoryW(W(L"rodir").c_str()));
}

TEST_F(FileApiTest, NewReadOnlyFileFromCreationAttributes) {
  HANDLE h = CreateFileW(W(L"made.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY,
                         nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "ab", 2, &written, nullptr));  // the handle that made it may write
  CloseHandle(h);
  // Because the handle that created it was still allowed to write, the read-only attribute takes
  // effect only once that handle is closed.
  EXPECT_NE(GetFileAttributesW(W(L"made.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Get("made.txt"), "ab");
}

TEST_F(FileApiTest, LinkToAFolderIsNeverAFolder) {
  // The target lies outside the tree being walked; nothing may reach it through the link.
  char outside[] = "/tmp/fileapi-outside-XXXXXX";
  ASSERT_NE(mkdtemp(outside), nullptr);
  std::ofstream(std::string(outside) + "/precious.txt") << "data";
  fs::create_directory_symlink(outside, N("link"));

  for (const std::wstring& name : {W(L"link"), W(L"link\\"), W(L"link/")}) {
    // A link to a folder reports REPARSE_POINT and never DIRECTORY, whether it is named bare or
    // with a trailing '\' or '/'.
    DWORD attributes = GetFileAttributesW(name.c_str());
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << platform::codepage::WideToUtf8(name);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << platform::codepage::WideToUtf8(name);
  }
  DWORD error = 0;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(W(L"l*").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // A search reports the link the same way, without the directory bit, so a walker that recurses
  // on that bit does not descend into it.
  EXPECT_EQ(std::wstring(data.cFileName), L"link");
  EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(h);
  EXPECT_EQ(Listing(W(L"link\\*"), &error).size(), 3u);  // a path through the link still lists the target

  // Clearing read-only on the link leaves the target's mode alone.
  fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(SetFileAttributesW(W(L"link").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(SetFileAttributesW(W(L"link\\").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(fs::status(outside).permissions() & fs::perms::owner_write, fs::perms::none);
  // Owner rights are restored so that remove_all can delete the outside folder.
  fs::permissions(outside, fs::perms::owner_all);

  EXPECT_TRUE(DeleteFileW(W(L"link").c_str()));
  // symlink_status checks the link itself: DeleteFileW removed the link, and the target file
  // survives.
  EXPECT_FALSE(fs::exists(fs::symlink_status(N("link"))));
  EXPECT_TRUE(fs::exists(std::string(outside) + "/precious.txt"));
  fs::remove_all(outside);
}

TEST_F(FileApiTest, CopyAndMoveNeverLoseData) {
  Put("a.txt", "alpha");
  Put("b.txt", "beta");
  SetLastError(0);
  // With fail-if-exists set to TRUE, the copy onto an existing b.txt fails with ERROR_FILE_EXISTS
  // and leaves "beta".
  EXPECT_FALSE(CopyFileW(W(L"a.txt").c_str(), W(L"b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(Get("b.txt"), "beta");
  // Copying a file onto itself would empty it before reading it.
  EXPECT_FALSE(CopyFileW(W(L"a.txt").c_str(), (wroot_ + L"/./a.txt").c_str(), FALSE));
  EXPECT_EQ(Get("a.txt"), "alpha");
  EXPECT_TRUE(CopyFileW(W(L"a.txt").c_str(), W(L"b.txt").c_str(), FALSE));
  EXPECT_EQ(Get("b.txt"), "alpha");
  EXPECT_TRUE(CopyFileW(W(L"a.txt").c_str(), W(L"c.txt").c_str(), TRUE));
  EXPECT_EQ(Get("c.txt"), "alpha");

  Put("b.txt", "beta");
  // MoveFileW does not replace an existing target. It fails with ERROR_ALREADY_EXISTS and leaves
  // both files as they were.
  EXPECT_FALSE(MoveFileW(W(L"a.txt").c_str(), W(L"b.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Get("a.txt"), "alpha");
  EXPECT_EQ(Get("b.txt"), "beta");
  EXPECT_TRUE(MoveFileW(W(L"a.txt").c_str(), W(L"d.txt").c_str()));
  EXPECT_FALSE(fs::exists(N("a.txt")));
  EXPECT_EQ(Get("d.txt"), "alpha");
}

TEST_F(FileApiTest, CurrentAndTemporaryFolders) {
  WCHAR saved[4096];
  // The current folder is saved so it can be restored before the test ends, because it is
  // process-wide and other tests share it.
  ASSERT_GT(GetCurrentDirectoryW(4096, saved), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(wroot_.c_str()));
  WCHAR buffer[4096];
  DWORD length = GetCurrentDirectoryW(4096, buffer);
  // On success, the length returned excludes the terminating NUL.
  EXPECT_EQ(std::wstring(buffer, length), wroot_);
  // Too small a buffer: the size needed, NUL included, and nothing promised in it.
  EXPECT_EQ(GetCurrentDirectoryW(3, buffer), static_cast<DWORD>(wroot_.size() + 1));
  // A buffer of exactly the path's length is still too small, because the NUL needs one more
  // character.
  EXPECT_EQ(GetCurrentDirectoryW(static_cast<DWORD>(wroot_.size()), buffer), static_cast<DWORD>(wroot_.size() + 1));
  EXPECT_TRUE(SetCurrentDirectoryW(saved));

  const char* oldTmp = std::getenv("TMPDIR");
  // The old value is copied, because the pointer getenv returned may not survive the setenv calls
  // below.
  std::string restore = oldTmp != nullptr ? oldTmp : "";
  setenv("TMPDIR", root_.c_str(), 1);
  length = GetTempPathW(4096, buffer);
  // GetTempPathW follows TMPDIR and appends a '/' to it.
  EXPECT_EQ(std::wstring(buffer, length), wroot_ + L"/");
  unsetenv("TMPDIR");
  length = GetTempPathW(4096, buffer);
  // Without TMPDIR, the temporary folder falls back to /tmp/.
  EXPECT_EQ(std::wstring(buffer, length), L"/tmp/");
  // If TMPDIR was unset before the test, it is left unset.
  if (oldTmp != nullptr) setenv("TMPDIR", restore.c_str(), 1);
}

}  // namespace
