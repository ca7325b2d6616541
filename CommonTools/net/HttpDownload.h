#pragma once
// Saving a run's picture from a URL into a local file, through platform::net::FileDownload.
#include "platform/base/net/FileDownload.h"

// 0 after a successful transfer, -1 when an argument is null, otherwise libcurl's result
// code (an HTTP status of 400 or more, an address that is not http or https, a body over a
// run picture's cap and a transfer past its deadline among them). The URL is used as given.
// The body goes to a temporary file first; a failed transfer leaves no file behind, neither
// a part of the new one nor the one that was there.
int http_download(const char* szSourceFilePath, const char* szDstLocalFilePath);
// The same within a deadline shared with other work.
int http_download(const char* szSourceFilePath, const char* szDstLocalFilePath,
                  platform::net::FileDownload::Deadline deadline);
