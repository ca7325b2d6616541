#pragma once
// The outcome of one REST exchange: the reply (GBK), or the failure that left the caller
// without one.
#include <string>

#include "CommonTools/net/RequestFailure.h"

namespace CommonTools {

struct HttpReply {
  RequestFailure failure;
  // The reply on success; empty after a failure (an error status keeps its body in the
  // failure).
  std::string body;
};

}  // namespace CommonTools
