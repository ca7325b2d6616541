#pragma once
// One libcurl easy handle, owned: cleaned up once, by whichever CurlEasy holds it last.
// Opening the first one also does libcurl's process-wide set-up, which is not thread-safe
// and must come before any handle, so no caller has to remember it.
//
// Every handle opened here speaks http and https only, redirects included, follows at
// most kMaxRedirects of them, and once a transfer has reached an https address it never
// goes on to a plain http one: addresses come from servers and their replies, and a
// file:// address or a downgrade to plain text must not pass for a picture or a reply.
#include <curl/curl.h>

#include <memory>

namespace platform::net {

class CurlEasy {
 public:
  static constexpr long kMaxRedirects = 5;

  // No handle; Open makes one.
  CurlEasy() = default;
  ~CurlEasy();
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;
  CurlEasy(CurlEasy&& other) noexcept;
  CurlEasy& operator=(CurlEasy&& other) noexcept;

  // A new handle with the rules above, or an empty CurlEasy when libcurl cannot make one
  // or refuses the rules.
  static CurlEasy Open();

  CURL* get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Cleans the handle up now; the object is empty afterwards.
  void Reset();

  // What the handle's transfers have reached so far; libcurl reads it before each request.
  struct Hops {
    CURL* handle = nullptr;
    bool secure = false;
  };

 private:
  explicit CurlEasy(CURL* handle);

  CURL* handle_ = nullptr;
  std::unique_ptr<Hops> hops_;
};

}  // namespace platform::net
