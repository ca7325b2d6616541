// Downloads into files: what is left on disk after each kind of answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/text/CodePage.h"
#include "platform/base/net/CurlEasy.h"
#include "platform/base/net/UrlDownloadOfKind.h"
#include "platform/base/process/Process.h"
#include "testing/files/ScratchFolder.h"
#include "testing/http/FakeHttpServer.h"

namespace {

using test_support::HttpReply;
using test_support::ScratchFolder;

// Paths and URLs are built as UTF-8 and handed to the wide Win32 calls.
std::wstring Wide(const std::string& text) { return platform::codepage::Utf8ToWide(text); }

// Every file of the folder, so that a temporary file left behind shows.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class UrlDownload : public ::testing::Test {
 protected:
  // Routes cover success, the 404, 500 and 401 error statuses, a redirect to the photo, and a
  // reply whose connection closes partway through the body.
  UrlDownload() {
    server.route("GET", "/photo.png", HttpReply(200, "PNGBYTES", "image/png"));
    server.route("GET", "/missing.png", HttpReply(404, "<html>not found</html>", "text/html"));
    server.route("GET", "/broken.png", HttpReply(500, "oops"));
    server.route("GET", "/locked.png", HttpReply(401, "who?").with_header("WWW-Authenticate", "Basic realm=\"pics\""));
    server.route("GET", "/moved.png", HttpReply(302, "").with_header("Location", "/photo.png"));
    server.route("GET", "/cut.png",
                 HttpReply(200, std::string(4096, 'x')).misbehave(HttpReply::Misbehaviour::CloseMidBody));
  }

  // A null caller, zero reserved flags and no status callback, so only the URL and the target
  // matter.
  HRESULT Download(const std::string& path, const std::string& target) {
    return URLDownloadToFileW(nullptr, Wide(server.base_url() + path).c_str(), Wide(target).c_str(), 0, nullptr);
  }

  test_support::FakeHttpServer server;
  ScratchFolder folder;
};

TEST_F(UrlDownload, SavesTheBodyFollowingRedirects) {
  for (const char* path : {"photo.png", "moved.png"}) {
    SCOPED_TRACE(path);
    // The same non-ASCII target is written on both passes, so the second must replace the first
    // without leaving a temporary file beside it.
    const std::string target = folder.file(u8"用户.png");
    EXPECT_EQ(Download(path, target), S_OK);
    EXPECT_EQ(ScratchFolder::read(target), "PNGBYTES");
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{u8"用户.png"});
  }
}

// The 404, 500 and 401 statuses all give INET_E_RESOURCE_NOT_FOUND; a body cut short gives
// INET_E_DOWNLOAD_FAILURE.
TEST_F(UrlDownload, AFailureLeavesNoFileAndKeepsAGoodOne) {
  const struct {
    const char* path;
    HRESULT result;
  } cases[] = {
      {"missing.png", INET_E_RESOURCE_NOT_FOUND},
      {"broken.png", INET_E_RESOURCE_NOT_FOUND},
      {"locked.png", INET_E_RESOURCE_NOT_FOUND},
      {"cut.png", INET_E_DOWNLOAD_FAILURE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A failed download to a new name must create nothing.
    const std::string fresh = folder.file("fresh.png");
    EXPECT_EQ(Download(c.path, fresh), c.result);
    EXPECT_FALSE(std::filesystem::exists(fresh));

    // A failed download onto an existing file must leave its bytes as they were and no temporary
    // file next to it.
    const std::string good = folder.file("good.png");
    ScratchFolder::write(good, "GOOD");
    EXPECT_TRUE(FAILED(Download(c.path, good)));
    EXPECT_EQ(ScratchFolder::read(good), "GOOD");
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"good.png"});
    std::filesystem::remove(good);
  }
}

TEST_F(UrlDownload, RefusedConnectionsMissingFoldersAndEmptyArgumentsFail) {
  // The server goes out of scope at once, so its address then refuses connections.
  std::string refused;
  {
    test_support::FakeHttpServer stopped;
    refused = stopped.base_url() + "photo.png";
  }
  EXPECT_EQ(URLDownloadToFileW(nullptr, Wide(refused).c_str(), Wide(folder.file("a.png")).c_str(), 0, nullptr),
            INET_E_CANNOT_CONNECT);
  // A target in a missing folder fails, an empty URL and a null target are rejected as
  // E_INVALIDARG, and none of these calls leaves anything in the folder.
  EXPECT_TRUE(FAILED(Download("photo.png", folder.file("no-such-folder/a.png"))));
  EXPECT_EQ(URLDownloadToFileW(nullptr, L"", Wide(folder.file("a.png")).c_str(), 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(URLDownloadToFileW(nullptr, Wide(server.base_url()).c_str(), nullptr, 0, nullptr), E_INVALIDARG);
  EXPECT_TRUE(FilesIn(folder.path()).empty());
}

TEST_F(UrlDownload, ATargetThatCannotBeWrittenFailsAndLeavesNothingBehind) {
  // A folder stands where the file should go: the download fails, and the folder stays empty and
  // stays the only entry.
  const std::string taken = folder.file("taken.png");
  std::filesystem::create_directory(taken);
  EXPECT_EQ(Download("photo.png", taken), INET_E_DOWNLOAD_FAILURE);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_TRUE(std::filesystem::is_empty(taken));
  EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"taken.png"});
}

// Addresses come from the server: only http and https are fetched, redirects included, and
// a redirect loop is given up after five redirects.
TEST_F(UrlDownload, FetchesOnlyWebAddressesAndStopsARedirectLoop) {
  // A redirect to a file: address must be refused just like one asked for directly; the FILE case
  // shows the scheme is matched in any case.
  server.route("GET", "/to-file.png", HttpReply(302, "").with_header("Location", "file:///etc/passwd"));
  server.route("GET", "/loop.png", HttpReply(302, "").with_header("Location", "/loop.png"));
  const struct {
    std::string url;
    HRESULT result;
  } cases[] = {
      {"file:///dev/zero", INET_E_INVALID_URL},
      {"file:///etc/passwd", INET_E_INVALID_URL},
      {"FILE:///etc/hostname", INET_E_INVALID_URL},
      {"ftp://127.0.0.1/photo.png", INET_E_INVALID_URL},
      {server.base_url() + "to-file.png", INET_E_INVALID_URL},
      {server.base_url() + "loop.png", INET_E_REDIRECT_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string target = folder.file("photo.png");
    EXPECT_EQ(URLDownloadToFileW(nullptr, Wide(c.url).c_str(), Wide(target).c_str(), 0, nullptr), c.result);
    EXPECT_TRUE(FilesIn(folder.path()).empty());
  }
  // The first request plus one for each redirect followed before giving up, so 1 + kMaxRedirects
  // requests.
  std::size_t loopRequests = 0;
  for (const auto& request : server.requests()) loopRequests += request.target == "/loop.png";
  EXPECT_EQ(loopRequests, 1u + platform::net::CurlEasy::kMaxRedirects);
}

// Each kind has its cap: a photo over 20 MB is refused and leaves nothing, while a run's
// picture of that size is taken.
TEST_F(UrlDownload, RefusesABodyOverItsKindsCapAndLeavesNothing) {
  // The body is one byte over the photo cap.
  const std::uint64_t photoCap = platform::net::FileDownload::CapOf(platform::net::DownloadKind::Photo);
  const std::string big(photoCap + 1, 'p');
  server.route("GET", "/big.png", HttpReply(200, big, "image/png"));
  const std::wstring url = Wide(server.base_url() + "big.png");
  const std::string target = folder.file("big.png");
  const struct {
    platform::net::DownloadKind kind;
    bool saved;
  } cases[] = {{platform::net::DownloadKind::Photo, false},
               {platform::net::DownloadKind::Icon, false},
               {platform::net::DownloadKind::RunPicture, true}};
  // Photo and Icon refuse the body and RunPicture saves it; the target is removed after each case
  // so the next starts from an empty folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const HRESULT result = URLDownloadToFileOfKindW(url.c_str(), Wide(target).c_str(), c.kind);
    EXPECT_EQ(SUCCEEDED(result), c.saved);
    EXPECT_EQ(FilesIn(folder.path()), c.saved ? std::vector<std::string>{"big.png"} : std::vector<std::string>{});
    std::filesystem::remove(target);
  }
  // The plain Win32 call refuses the same body as well.
  EXPECT_EQ(URLDownloadToFileW(nullptr, url.c_str(), Wide(target).c_str(), 0, nullptr), INET_E_DOWNLOAD_FAILURE);
}

// A server that keeps sending a byte now and then never ends the download: the deadline
// does, and the part already received goes.
TEST_F(UrlDownload, ATricklingServerEndsAtTheDeadlineWithNothingLeft) {
  // The reply comes in with 50 ms pauses and the deadline is 600 ms away, so the transfer must end
  // at the deadline rather than at the end of the body.
  server.route("GET", "/slow.png", HttpReply(200, std::string(1000, 's'), "image/png").trickle(std::chrono::milliseconds(50)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  // The deadline is a fixed point in time given at construction, not a duration counted per
  // request.
  const platform::net::FileDownload download(platform::net::DownloadKind::Photo, deadline);
  EXPECT_EQ(download.Save(server.base_url() + "slow.png", folder.file("slow.png")), CURLE_OPERATION_TIMEDOUT);
  EXPECT_TRUE(FilesIn(folder.path()).empty());
  // curl may end the transfer a moment before the deadline (it counts whole milliseconds
  // from its start), when a quick answer could still fit: the deadline is spent first.
  std::this_thread::sleep_until(deadline + std::chrono::milliseconds(1));
  // Built with the deadline already past, so even the quick photo must time out and save nothing.
  const platform::net::FileDownload spent(platform::net::DownloadKind::Photo, deadline);
  EXPECT_EQ(spent.Save(server.base_url() + "photo.png", folder.file("photo.png")), CURLE_OPERATION_TIMEDOUT);
  EXPECT_TRUE(FilesIn(folder.path()).empty());
}

TEST_F(UrlDownload, AcceptsBackslashPaths) {
  // The program's '\' form of the path must still land at the '/' location.
  std::string target = folder.file("photo.png");
  std::replace(target.begin(), target.end(), '/', '\\');
  EXPECT_EQ(Download("photo.png", target), S_OK);
  EXPECT_EQ(ScratchFolder::read(folder.file("photo.png")), "PNGBYTES");
}

}  // namespace

namespace {

// A picture cut off because the program ends: its partial file goes with the process, as
// ExitProcess ends it (the exit's hook stands in for the end itself).
TEST_F(UrlDownload, TheProgramsEndRemovesADownloadUnderWay) {
  // Every request is held 1.5 s, long enough to call ExitProcess while the download is still
  // waiting.
  server.hold_every_request(std::chrono::milliseconds(1500));
  const std::string target = folder.file("slow.png");
  std::thread download([&] { Download("photo.png", target); });
  bool started = false;
  // Waits up to 200 times 5 ms for the one partial file to appear, which shows the download has
  // begun.
  for (int wait = 0; wait < 200 && !started; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    started = FilesIn(folder.path()).size() == 1u;
  }
  ASSERT_TRUE(started) << "the partial file is there while the picture comes";
  UINT exitCode = 99;
  // The hook receives the exit code in place of ending the test process, so the test can then
  // check what ExitProcess removed.
  platform::SetExitProcessHook([&](UINT code) { exitCode = code; });
  ExitProcess(0);
  // Cleared at once so no later ExitProcess is caught by this hook.
  platform::SetExitProcessHook(nullptr);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(FilesIn(folder.path()).empty()) << "nothing is left of it";
  // Ending the hold lets the download thread finish, so the join below returns.
  server.hold_every_request(std::chrono::milliseconds(0));
  download.join();
  EXPECT_TRUE(FilesIn(folder.path()).empty()) << "and the download, ending after, leaves nothing either";
}

}  // namespace
