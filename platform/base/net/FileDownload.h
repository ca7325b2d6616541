#pragma once
// The one way the program saves a file from an address a server gave it (a user's photo,
// an identity icon, a run's pictures): http or https only, redirects too (see CurlEasy),
// no more bytes than the kind of file may have, and within an overall deadline. The body
// goes to a temporary file beside the target, which takes the target's name only once the
// whole body is there: whatever fails, no temporary file stays and a good file already at
// the target is kept; one still under way when the process ends is removed then
// (PartialDownloads).
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace platform::net {

enum class DownloadKind { Photo, Icon, RunPicture };

class FileDownload {
 public:
  using Deadline = std::chrono::steady_clock::time_point;
  // Called as the body arrives, with the bytes expected (0 while unknown) and received.
  using Progress = void (*)(void* data, std::uint64_t total, std::uint64_t received);

  static constexpr std::chrono::milliseconds kConnectLimit{10000};
  // A server that sends nothing for this long has gone quiet.
  static constexpr std::chrono::milliseconds kSilentLimit{30000};
  // The whole download, however steadily the server keeps sending.
  static constexpr std::chrono::milliseconds kDeadline{60000};

  // The largest file of the kind.
  static std::uint64_t CapOf(DownloadKind kind);

  // Bounded by kDeadline from now.
  explicit FileDownload(DownloadKind kind);
  // Bounded by a deadline shared with other work (the downloads of one export).
  FileDownload(DownloadKind kind, Deadline deadline);

  FileDownload& SetProgress(Progress progress, void* data);

  // CURLE_OK once the whole body is in the file at `nativePath`. Otherwise libcurl's code:
  // CURLE_UNSUPPORTED_PROTOCOL for an address that is not http or https,
  // CURLE_FILESIZE_EXCEEDED for a body over the kind's cap, CURLE_OPERATION_TIMEDOUT past
  // the deadline, CURLE_HTTP_RETURNED_ERROR for a status of 400 or more, CURLE_WRITE_ERROR
  // when the folder cannot take the file (nothing is then asked of the server).
  CURLcode Save(const std::string& utf8Url, const std::string& nativePath) const;

 private:
  CURLcode Transfer(const std::string& utf8Url, FILE* file) const;

  std::uint64_t m_cap;
  Deadline m_deadline;
  Progress m_progress = nullptr;
  void* m_progressData = nullptr;
};

}  // namespace platform::net
