/*
 * Talks to the platform's login pages with one blocking libcurl exchange per call. Each method
 * builds its URL from the base address, a page and a query, with the system ID added. Exchange
 * gives the body only for a completed transfer with status 200. JsonOf turns that body into a
 * parsed tree or nothing. A transfer error, another status and unparsable JSON therefore all end
 * as an empty optional. Text travels as UTF-8 and is handed back as wide strings.
 */
#include "platform/login/OnlineUserService.h"

#include <curl/curl.h>
#include <json/json.h>

#include <memory>

#include "platform/base/text/CodePage.h"
#include "platform/base/text/ForeignJson.h"
#include "platform/base/net/CurlEasy.h"
#include "platform/base/net/WindowThreadGuard.h"

namespace platform::login {

namespace {

const char kUserPage[] = "UserMgr/Login/Api/OnlineUser.ashx";
const char kTokenPage[] = "UserMgr/Login/Api/Login.ashx";
// A reply may hold at most 1 << 20 = 1,048,576 bytes.
constexpr size_t kReplyLimit = 1 << 20;

// The libcurl write callback. Returning fewer bytes than were offered makes libcurl end the
// transfer with an error. With 1,048,000 bytes already held, a chunk of 1,000 is refused.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  auto* reply = static_cast<std::string*>(target);
  const size_t bytes = size * count;
  if (reply->size() + bytes > kReplyLimit) return 0;  // ends the transfer as a failure
  reply->append(data, bytes);
  return bytes;
}

// The text is converted to UTF-8 and percent-encoded. If curl_easy_escape gives nothing, the
// result is an empty string.
std::string Escaped(const std::wstring& text) {
  const std::string utf8 = codepage::WideToUtf8(text);
  char* escaped = curl_easy_escape(nullptr, utf8.c_str(), static_cast<int>(utf8.size()));
  std::string result = escaped != nullptr ? escaped : "";
  curl_free(escaped);
  return result;
}

// The reply of a completed exchange with status 200; nothing for any failure.
std::optional<std::string> Exchange(const std::string& url, const std::string* form) {
  net::WindowThreadGuard::Check("OnlineUserService");
  const net::CurlEasy curl = net::CurlEasy::Open();
  if (!curl) return std::nullopt;
  std::string reply;
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // This keeps libcurl from using signals for its timeouts, which matters when several threads run
  // transfers.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, OnlineUserService::kLimitMilliseconds);
  // The read limit: no byte for that long ends the exchange.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // The time is in seconds: 30000 / 1000 gives 30 seconds below one byte per second.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, OnlineUserService::kLimitMilliseconds / 1000);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
  // A form makes the exchange a POST with its length given explicitly. Without a form it stays a
  // GET. The form must live until the transfer ends, which it does because the caller owns it.
  if (form != nullptr) {
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, form->c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
  }
  if (curl_easy_perform(handle) != CURLE_OK) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // Any other status counts as a failure, including a redirect, because redirects are not
  // followed.
  if (status != 200) return std::nullopt;
  return reply;
}

std::optional<Json::Value> JsonOf(const std::optional<std::string>& reply) {
  if (!reply) return std::nullopt;
  Json::Value root;
  std::string errors;
  if (!ForeignJson::Parse(reply->data(), reply->data() + reply->size(), root, errors)) return std::nullopt;
  return root;
}

// A missing key, null, a number or any value that is not a string gives an empty string.
std::wstring Text(const Json::Value& object, const char* key) {
  const Json::Value& value = object[key];
  return value.isString() ? codepage::Utf8ToWide(value.asString()) : std::wstring();
}

}  // namespace

OnlineUserService::OnlineUserService(std::wstring baseAddress, std::wstring systemId)
    : base_(codepage::WideToUtf8(baseAddress)), systemId_(codepage::WideToUtf8(systemId)) {
  if (!base_.empty() && base_.back() != '/') base_ += '/';
}

std::string OnlineUserService::Url(const std::string& page, const std::string& query) const {
  // The system ID is stored in UTF-8, so it is widened again only so that Escaped can encode it.
  // The query is used as given, so callers escape their own values.
  return base_ + page + "?" + query + "&sysID=" + Escaped(codepage::Utf8ToWide(systemId_));
}

std::optional<std::wstring> OnlineUserService::Login(const std::wstring& account, const std::wstring& password) const {
  const std::string form = "account=" + Escaped(account) + "&password=" + Escaped(password);
  const std::optional<std::string> reply = Exchange(Url(kUserPage, "method=Login"), &form);
  if (!reply) return std::nullopt;
  // The login reply is the raw "code|text" string and is not parsed as JSON.
  return codepage::Utf8ToWide(*reply);
}

std::optional<OnlineUserRecord> OnlineUserService::UserByToken(const std::wstring& token) const {
  const std::optional<Json::Value> root = JsonOf(Exchange(Url(kUserPage, "method=GetUser&token=" + Escaped(token)), nullptr));
  if (!root) return std::nullopt;
  OnlineUserRecord user;
  // A reply that parses but is not an object gives the empty record, the same as an unknown token.
  if (!root->isObject()) return user;
  const Json::Value& type = (*root)["UserType"];
  user.userType = type.isInt() ? type.asInt() : 0;
  user.userID = Text(*root, "UserID");
  user.userName = Text(*root, "UserName");
  user.schoolID = Text(*root, "SchoolID");
  user.schoolName = Text(*root, "SchoolName");
  user.extra1 = Text(*root, "Extra1");
  user.extra2 = Text(*root, "Extra2");
  user.extra3 = Text(*root, "Extra3");
  user.extra4 = Text(*root, "Extra4");
  user.photoUrl = Text(*root, "PhotoUrl");
  // The token comes from the argument, not from the reply.
  user.token = token;
  return user;
}

std::optional<bool> OnlineUserService::CheckToken(const std::wstring& token) const {
  // This page is built by hand: the system ID goes in as the params value rather than as sysID.
  const std::optional<Json::Value> root =
      JsonOf(Exchange(base_ + kTokenPage + "?token=" + Escaped(token) + "&method=TokenCheck&params=" + systemId_, nullptr));
  // Only a boolean at data.result counts. Any other shape is reported like a failed exchange.
  if (!root || !root->isObject() || !(*root)["data"].isObject()) return std::nullopt;
  const Json::Value& result = (*root)["data"]["result"];
  if (!result.isBool()) return std::nullopt;
  return result.asBool();
}

bool OnlineUserService::Logout(const std::wstring& token) const {
  const std::string form = "token=" + Escaped(token);
  // Returns true whenever the exchange ends with status 200, whatever the body says.
  return Exchange(Url(kUserPage, "method=Logout"), &form).has_value();
}

}  // namespace platform::login
