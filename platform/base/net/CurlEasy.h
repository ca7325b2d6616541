#pragma once
// One libcurl easy handle, owned: cleaned up once, by whichever CurlEasy holds it last.
// Opening the first one also does libcurl's process-wide set-up, which is not thread-safe
// and must come before any handle, so no caller has to remember it.
#include <curl/curl.h>

namespace platform::net {

class CurlEasy {
 public:
  // No handle; Open makes one.
  CurlEasy() = default;
  ~CurlEasy();
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;
  CurlEasy(CurlEasy&& other) noexcept;
  CurlEasy& operator=(CurlEasy&& other) noexcept;

  // A new handle, or an empty CurlEasy when libcurl cannot make one.
  static CurlEasy Open();

  CURL* get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Cleans the handle up now; the object is empty afterwards.
  void Reset();

 private:
  explicit CurlEasy(CURL* handle) : handle_(handle) {}

  CURL* handle_ = nullptr;
};

}  // namespace platform::net
