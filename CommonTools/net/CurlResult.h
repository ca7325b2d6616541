#pragma once
// The outcome of one form-transport request: the reply in GBK, or a message, and whether
// the transfer completed. A completed transfer is ok whatever its HTTP status, and its
// body is the text (some services answer with an error status and their usual reply);
// `failure` says what went wrong, an error status included, for the caller to name.
#include <string>

#include "CommonTools/net/RequestFailure.h"

struct CurlResult {
  std::string text;
  bool ok = false;
  CommonTools::RequestFailure failure;
};
