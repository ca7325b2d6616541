#include "platform/base/net/CurlEasy.h"

#include <mutex>
#include <utility>

namespace platform::net {

namespace {

void InitialiseLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

}  // namespace

CurlEasy::~CurlEasy() { Reset(); }

CurlEasy::CurlEasy(CurlEasy&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

CurlEasy& CurlEasy::operator=(CurlEasy&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  handle_ = std::exchange(other.handle_, nullptr);
  return *this;
}

CurlEasy CurlEasy::Open() {
  InitialiseLibraryOnce();
  return CurlEasy(curl_easy_init());
}

void CurlEasy::Reset() {
  if (handle_ == nullptr) return;
  curl_easy_cleanup(std::exchange(handle_, nullptr));
}

}  // namespace platform::net
