#pragma once
// URLDownloadToFileW through platform::net::FileDownload: an address that is not http or
// https, redirects included (INET_E_INVALID_URL), more than five redirects
// (INET_E_REDIRECT_FAILED), a body over the kind's cap or a download past its deadline is
// a failure too. URLDownloadToFileW itself fetches a user's photo or an identity icon,
// which share their cap; URLDownloadToFileOfKindW a file of any kind.
#include "platform/base/core/WinTypes.h"
#include "platform/base/net/FileDownload.h"
#include "platform/base/net/UrlDownload.h"

#define INET_E_REDIRECT_FAILED ((HRESULT)0x800C0014L)

HRESULT URLDownloadToFileOfKindW(LPCWSTR szURL, LPCWSTR szFileName, platform::net::DownloadKind kind);
