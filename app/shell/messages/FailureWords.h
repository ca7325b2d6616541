#pragma once
// What every page says of a failed request, in the program's words: the same failure reads
// the same on every page, and only a failure of the network asks the user to check it.
#include <string>

#include "CommonTools/net/RequestFailure.h"

class FailureWords {
 public:
  // A read: "查询失败，…" and why.
  static std::wstring OfRead(const CommonTools::RequestFailure& failure);
  // A write: `action` ("添加", "编辑", "删除", "保存") + "失败，…" and why. The server's own
  // refusal ("-1") keeps the page's plain text, which may name what the server refuses.
  static std::wstring OfWrite(const CommonTools::RequestFailure& failure, const std::wstring& action);
  // Why alone, for a page that names what failed itself: "请检查网络后重试!", "服务器出错(500)!"…
  static std::wstring Why(const CommonTools::RequestFailure& failure);
};
