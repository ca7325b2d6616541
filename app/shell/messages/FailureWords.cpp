/*
 * Turns a RequestFailure into the user's message. Why picks the reason from the failure's kind,
 * and OfRead and OfWrite put a prefix before it. Both return empty for a failure that did not
 * happen.
 */
#include "app/shell/messages/FailureWords.h"

using CommonTools::FailureKind;

std::wstring FailureWords::Why(const CommonTools::RequestFailure& failure) {
  switch (failure.Kind()) {
    case FailureKind::NoAnswer:
      return L"请检查网络后重试!";
    case FailureKind::Deadline:
      return L"服务器响应超时，请检查网络后重试!";
    case FailureKind::Certificate:
      return L"服务器的证书不受信任，请联系管理员!";
    case FailureKind::HttpStatus:
      // The HTTP status is embedded, so 500 reads "服务器出错(500)，请稍后重试!".
      return L"服务器出错(" + std::to_wstring(failure.Status()) + L")，请稍后重试!";
    case FailureKind::Unreadable:
      return L"服务器的回复无法识别，请联系管理员!";
    case FailureKind::Refused:
      return L"服务器拒绝了请求!";
    case FailureKind::Fault:
      return L"程序内部出错，请重试!";
    case FailureKind::None:
      break;
  }
  // Reached only for FailureKind::None, which gives no reason.
  return std::wstring();
}

std::wstring FailureWords::OfRead(const CommonTools::RequestFailure& failure) {
  if (!failure.Failed()) return std::wstring();
  return L"查询失败，" + Why(failure);
}

std::wstring FailureWords::OfWrite(const CommonTools::RequestFailure& failure, const std::wstring& action) {
  if (!failure.Failed()) return std::wstring();
  // A server refusal gets no reason, only the action and "失败!".
  if (failure.Kind() == FailureKind::Refused) return action + L"失败!";
  return action + L"失败，" + Why(failure);
}
