#include "platform/base/net/CurlEasy.h"

#include <strings.h>
#include <sys/socket.h>

#include <mutex>
#include <string>
#include <utility>

namespace platform::net {

namespace {

const char kWebProtocols[] = "http,https";

void InitialiseLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && strncasecmp(text, prefix, std::char_traits<char>::length(prefix)) == 0;
}

// Called before each request of a transfer, the first and every redirect: a plain http
// request after an https one is the downgrade the rules forbid, so nothing is sent.
int CheckHop(void* data, char*, char*, int, int) {
  auto* hops = static_cast<CurlEasy::Hops*>(data);
  char* url = nullptr;
  curl_easy_getinfo(hops->handle, CURLINFO_EFFECTIVE_URL, &url);
  if (StartsWith(url, "https://")) {
    hops->secure = true;
    return CURL_PREREQFUNC_OK;
  }
  return hops->secure ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

// The library's own sockets are inherited by every process started while they are open
// (the web engine's among them), which then holds the transfer's connection: each is
// close-on-exec from its first moment.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address) {
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

bool ApplyRules(CURL* handle, CurlEasy::Hops* hops) {
  return curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kWebProtocols) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_MAXREDIRS, CurlEasy::kMaxRedirects) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &CheckHop) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_PREREQDATA, hops) == CURLE_OK;
}

}  // namespace

CurlEasy::CurlEasy(CURL* handle) : handle_(handle) {
  if (handle_ == nullptr) return;
  hops_ = std::make_unique<Hops>();
  hops_->handle = handle_;
  if (!ApplyRules(handle_, hops_.get())) Reset();
}

CurlEasy::~CurlEasy() { Reset(); }

CurlEasy::CurlEasy(CurlEasy&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), hops_(std::move(other.hops_)) {}

CurlEasy& CurlEasy::operator=(CurlEasy&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  handle_ = std::exchange(other.handle_, nullptr);
  hops_ = std::move(other.hops_);
  return *this;
}

CurlEasy CurlEasy::Open() {
  InitialiseLibraryOnce();
  return CurlEasy(curl_easy_init());
}

// The handle goes before what it points at.
void CurlEasy::Reset() {
  if (handle_ != nullptr) curl_easy_cleanup(std::exchange(handle_, nullptr));
  hops_.reset();
}

}  // namespace platform::net
