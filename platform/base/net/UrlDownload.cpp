/*
 * Wraps FileDownload in the Windows download call. The wide path and address are converted, the
 * download runs with its own kDeadline, and libcurl's result becomes the HRESULT Windows would
 * give.
 */
#include "platform/base/net/UrlDownloadOfKind.h"

#include <string>

#include "platform/base/text/CodePage.h"
#include "platform/base/files/Path.h"

namespace {

HRESULT ResultOf(CURLcode code) {
  switch (code) {
    case CURLE_OK: return S_OK;
    // Transfer gives this code when no handle could be opened.
    case CURLE_FAILED_INIT: return E_OUTOFMEMORY;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return INET_E_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return INET_E_CONNECTION_TIMEOUT;
    case CURLE_HTTP_RETURNED_ERROR: return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_TOO_MANY_REDIRECTS: return INET_E_REDIRECT_FAILED;
    default: return INET_E_DOWNLOAD_FAILURE;
  }
}

}  // namespace

HRESULT URLDownloadToFileOfKindW(LPCWSTR szURL, LPCWSTR szFileName, platform::net::DownloadKind kind) {
  if (szURL == nullptr || szFileName == nullptr || *szURL == L'\0' || *szFileName == L'\0') return E_INVALIDARG;
  const std::string target = platform::NativePath(std::wstring(szFileName));
  return ResultOf(platform::net::FileDownload(kind).Save(platform::codepage::WideToUtf8(szURL), target));
}

HRESULT URLDownloadToFileW(LPVOID, LPCWSTR szURL, LPCWSTR szFileName, DWORD, LPVOID) {
  // Every caller of the Windows name is capped as a photo, at 20 MiB.
  return URLDownloadToFileOfKindW(szURL, szFileName, platform::net::DownloadKind::Photo);
}
