#pragma once
// Rewriting a system string in place, for the callers that hand one text after another
// to automation calls.
#include "platform/base/text/Bstr.h"

// Replaces *bstr with length characters of text (null: zeros), in the block *bstr already
// has when it is large enough, so a string rewritten again and again stops allocating.
INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT length);
