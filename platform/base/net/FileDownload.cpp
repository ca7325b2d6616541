/*
 * Saves an http or https address into a temporary file beside the target, which is renamed over
 * the target only after a successful transfer. Save makes and cleans up the temporary file.
 * Transfer opens a CurlEasy handle bounded by the kind's byte cap and the remaining deadline, and
 * streams the body through WriteBody into a Sink that the progress callback shares. The Sink
 * records when the cap stopped the body, so that case wins over libcurl's own code.
 */
#include "platform/base/net/FileDownload.h"

#include <stdio.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/net/CurlEasy.h"
#include "platform/base/net/WindowThreadGuard.h"

namespace platform::net {

namespace {

constexpr std::uint64_t kMebibyte = 1u << 20;

struct Sink {
  FILE* file = nullptr;
  std::uint64_t cap = 0;
  std::uint64_t written = 0;
  bool overCap = false;
  FileDownload::Progress progress = nullptr;
  void* progressData = nullptr;
};

// Taking less than was delivered ends the transfer: a body without a declared size is
// stopped at the cap as it arrives.
size_t WriteBody(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<Sink*>(target);
  const std::uint64_t bytes = static_cast<std::uint64_t>(size) * count;
  // A chunk that would carry the total past the cap is refused whole: with 20 MiB - 100 bytes
  // written, a 16 KiB chunk writes nothing and ends the transfer.
  if (sink->written + bytes > sink->cap) {
    sink->overCap = true;
    return 0;
  }
  // A short fwrite returns fewer bytes than were delivered, which libcurl takes as a write error.
  const size_t put = fwrite(data, 1, bytes, sink->file);
  sink->written += put;
  return put;
}

int ReportProgress(void* target, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  const auto* sink = static_cast<const Sink*>(target);
  sink->progress(sink->progressData, static_cast<std::uint64_t>(total), static_cast<std::uint64_t>(received));
  return 0;
}

bool IsWebAddress(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

long RemainingMs(FileDownload::Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<long>(left.count());
}

}  // namespace

std::uint64_t FileDownload::CapOf(DownloadKind kind) {
  switch (kind) {
    case DownloadKind::Photo:
    case DownloadKind::Icon: return 20 * kMebibyte;
    case DownloadKind::RunPicture: return 50 * kMebibyte;
  }
  return 20 * kMebibyte;
}

FileDownload::FileDownload(DownloadKind kind) : FileDownload(kind, std::chrono::steady_clock::now() + kDeadline) {}

FileDownload::FileDownload(DownloadKind kind, Deadline deadline) : m_cap(CapOf(kind)), m_deadline(deadline) {}

FileDownload& FileDownload::SetProgress(Progress progress, void* data) {
  m_progress = progress;
  m_progressData = data;
  return *this;
}

CURLcode FileDownload::Transfer(const std::string& utf8Url, FILE* file) const {
  const long remaining = RemainingMs(m_deadline);
  // A spent deadline returns before a handle is opened, so no request is sent.
  if (remaining <= 0) return CURLE_OPERATION_TIMEDOUT;
  WindowThreadGuard::Check("FileDownload");
  const CurlEasy easy = CurlEasy::Open();
  if (!easy) return CURLE_FAILED_INIT;
  CURL* curl = easy.get();
  Sink sink;
  sink.file = file;
  sink.cap = m_cap;
  sink.progress = m_progress;
  sink.progressData = m_progressData;
  curl_easy_setopt(curl, CURLOPT_URL, utf8Url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectLimit.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Fewer than 1 byte a second over the silence limit, counted in whole seconds, aborts the
  // transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(kSilentLimit.count() / 1000));
  // The remaining deadline bounds the whole transfer: with 5 s left, libcurl gets 5000 ms, not
  // 60000.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, remaining);
  // A declared size over the cap is refused before the body comes; WriteBody stops bodies that
  // declare none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_cap));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (m_progress != nullptr) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  }
  const CURLcode code = curl_easy_perform(curl);
  // Refusing a chunk makes libcurl report a write error, which this replaces.
  if (sink.overCap) return CURLE_FILESIZE_EXCEEDED;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // curl lets some refusals through its own check (authentication answers among them).
  if (code == CURLE_OK && status >= 400) return CURLE_HTTP_RETURNED_ERROR;
  return code;
}

CURLcode FileDownload::Save(const std::string& utf8Url, const std::string& nativePath) const {
  if (!IsWebAddress(utf8Url)) return CURLE_UNSUPPORTED_PROTOCOL;
  const size_t slash = nativePath.rfind('/');
  // The folder keeps its trailing slash: "/a/b.png" gives "/a/", and a bare name gives the current
  // folder.
  const std::string folder = slash == std::string::npos ? std::string() : nativePath.substr(0, slash + 1);
  std::string temp = folder + ".download-XXXXXX";
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) return CURLE_WRITE_ERROR;
  fchmod(fd, 0644);  // as a file the program writes itself, not mkstemp's private one
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temp.c_str());
    return CURLE_WRITE_ERROR;
  }
  CURLcode result = Transfer(utf8Url, file);
  // A failed close can lose buffered bytes, so it fails a transfer that had succeeded.
  if (fclose(file) != 0 && result == CURLE_OK) result = CURLE_WRITE_ERROR;
  if (result == CURLE_OK && rename(temp.c_str(), nativePath.c_str()) != 0) result = CURLE_WRITE_ERROR;
  // Any failure, the rename's included, removes the temporary file and leaves the target
  // untouched.
  if (result != CURLE_OK) unlink(temp.c_str());
  return result;
}

}  // namespace platform::net
