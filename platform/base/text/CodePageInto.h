#pragma once
// GBK to wide text into a buffer the caller keeps, whose room is used before any is
// added: one buffer serves a run of texts (the cells of an export) without allocating.
#include <string>

#include "platform/base/text/CodePage.h"

namespace platform {
namespace codepage {

// As GbkToWide, into `*into`.
void GbkToWideInto(const std::string& text, std::wstring* into, Policy policy = Policy::DefaultChar,
                   bool* complete = nullptr);

}  // namespace codepage
}  // namespace platform
