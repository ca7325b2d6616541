#pragma once
// A test that takes a read's value as it stands, the failure's empty value included, says
// so: the check on results taken unlooked is for the program's pages, which must tell a
// failure instead of showing its empty value.
#include <utility>

namespace test_support {

template <class Result>
Result&& Looked(Result&& result) {
  (void)result.Ok();
  return std::forward<Result>(result);
}

}  // namespace test_support
