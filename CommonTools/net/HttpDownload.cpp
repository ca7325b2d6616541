/*
 * Saves a run picture from a URL into a local file, printing a progress line as bytes arrive. Both
 * public overloads build a run-picture FileDownload (one with the caller's deadline), attach the
 * same progress printer and pass it to one shared routine, which checks the arguments, converts
 * the destination path and deletes the file when the transfer fails.
 */
#include "CommonTools/net/HttpDownload.h"

#include <cstdio>
#include <unistd.h>
#include <string>

#include "CommonTools/log/Log.h"
#include "platform/win32.h"

namespace {

using platform::net::DownloadKind;
using platform::net::FileDownload;

// The prefix of every progress line, handed to the callback as its data pointer.
const char kProgressData[] = "* ";

void PrintProgress(void* data, std::uint64_t total, std::uint64_t received) {
  // An unknown total of 0 prints a share of 0 instead of dividing by zero; 512 of 2048 bytes
  // prints 25.
  const double share = total > 0 ? static_cast<double>(received) * 100.0 / static_cast<double>(total) : 0.0;
  printf("%s %g / %g (%g %%)\n", static_cast<const char*>(data), static_cast<double>(received),
         static_cast<double>(total), share);
}

int Download(const char* source, const char* destination, const FileDownload& download) {
  if (!source || !destination) {
    g_log.Write(3, "[http_download]szSourceFilePath or szDstLocalFilePath is NULL.\n");
    return -1;
  }
  const std::string path = platform::NativePath(std::string(destination));
  const CURLcode result = download.Save(source, path);
  if (result == CURLE_OK) return 0;
  // The older file would have been replaced by this one: a failure leaves neither.
  ::unlink(path.c_str());
  g_log.Write(3, "[http_download]curl_easy_perform() failed: %s\n", curl_easy_strerror(result));
  // libcurl's codes are never negative, so callers can tell them from the -1 of a null argument.
  return result;
}

}  // namespace

int http_download(const char* szSourceFilePath, const char* szDstLocalFilePath) {
  FileDownload download(DownloadKind::RunPicture);
  download.SetProgress(&PrintProgress, const_cast<char*>(kProgressData));
  return Download(szSourceFilePath, szDstLocalFilePath, download);
}

int http_download(const char* szSourceFilePath, const char* szDstLocalFilePath,
                  platform::net::FileDownload::Deadline deadline) {
  FileDownload download(DownloadKind::RunPicture, deadline);
  download.SetProgress(&PrintProgress, const_cast<char*>(kProgressData));
  return Download(szSourceFilePath, szDstLocalFilePath, download);
}
