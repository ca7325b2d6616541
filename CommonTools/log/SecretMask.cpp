#include "CommonTools/log/SecretMask.h"

#include <algorithm>
#include <cctype>

namespace CommonTools {

namespace {

const std::string::size_type kShownWhenLong = 4;
const std::string::size_type kLongSecret = 16;
const char kMask[] = "***";
const char* const kSecretKeys[] = {"token", "access_token", "qv_tk", "password", "pwd"};

bool IsSecretKey(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(std::begin(kSecretKeys), std::end(kSecretKeys), [&](const char* k) { return key == k; });
}

// "scheme://user:pass@host..." -> "scheme://***:***@host...".
std::string MaskUserInfo(const std::string& url) {
  const std::string::size_type scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const std::string::size_type start = scheme + 3;
  const std::string::size_type authorityEnd = url.find_first_of("/?#", start);
  const std::string::size_type at = url.rfind('@', authorityEnd == std::string::npos ? url.size() : authorityEnd);
  if (at == std::string::npos || at < start) return url;
  const bool hasPassword = url.find(':', start) < at;
  return url.substr(0, start) + kMask + (hasPassword ? std::string(":") + kMask : std::string()) + url.substr(at);
}

std::string MaskQuery(const std::string& url) {
  const std::string::size_type mark = url.find('?');
  if (mark == std::string::npos) return url;
  const std::string::size_type fragment = url.find('#', mark);
  const std::string::size_type end = fragment == std::string::npos ? url.size() : fragment;
  std::string masked = url.substr(0, mark + 1);
  std::string::size_type start = mark + 1;
  while (start <= end) {
    std::string::size_type stop = url.find('&', start);
    if (stop == std::string::npos || stop > end) stop = end;
    const std::string pair = url.substr(start, stop - start);
    const std::string::size_type equals = pair.find('=');
    if (equals != std::string::npos && IsSecretKey(pair.substr(0, equals))) {
      masked += pair.substr(0, equals + 1) + mask_secret(pair.substr(equals + 1));
    } else {
      masked += pair;
    }
    if (stop < end) masked += '&';
    start = stop + 1;
  }
  return masked + url.substr(end);
}

}  // namespace

std::string mask_secret(const std::string& secret) {
  if (secret.empty()) return secret;
  if (secret.size() < kLongSecret) return kMask;
  return secret.substr(0, kShownWhenLong) + kMask;
}

std::string mask_url(const std::string& url) { return MaskQuery(MaskUserInfo(url)); }

}  // namespace CommonTools
