/*
 * Implements BSTR allocation on malloc. Each block holds a DWORD byte count, then the characters
 * and a terminator, and the BSTR handed out points just past the count. HeaderOf steps back over
 * the count to read the length or free the block, so every BSTR passed in must come from these
 * functions. SysReAllocStringLen reuses the old block when malloc_usable_size shows enough room.
 * Otherwise it allocates, copies and frees, as SysReAllocString does.
 */
#include "platform/base/text/Bstr.h"
#include "platform/base/text/BstrRealloc.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The block holds the length in bytes, then the characters and a terminator.
struct BstrHeader {
  DWORD bytes;
};
static_assert(sizeof(BstrHeader) % alignof(OLECHAR) == 0, "characters must stay aligned");

BstrHeader* HeaderOf(BSTR bstr) { return reinterpret_cast<BstrHeader*>(bstr) - 1; }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
  // A byte count above this bound gives null before anything is allocated.
  if (bytes > 0xFFFFFFF0u) return nullptr;
  void* block = std::malloc(sizeof(BstrHeader) + bytes + sizeof(OLECHAR));
  if (!block) return nullptr;
  BstrHeader* header = static_cast<BstrHeader*>(block);
  header->bytes = static_cast<DWORD>(bytes);
  BSTR chars = reinterpret_cast<BSTR>(header + 1);
  if (text) std::memcpy(chars, text, bytes);
  else std::memset(chars, 0, bytes);
  // The terminator is always written, so the source text does not need one of its own.
  chars[length] = L'\0';
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

INT SysReAllocString(BSTR* bstr, const OLECHAR* text) {
  if (!bstr) return FALSE;
  // The copy is made before the old string is freed, which is what lets text point into *bstr.
  BSTR copy = SysAllocString(text);
  // A null text leaves *bstr null and still succeeds; only a failed copy of real text fails.
  if (text && !copy) return FALSE;
  SysFreeString(*bstr);
  *bstr = copy;
  return TRUE;
}

INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT length) {
  if (!bstr) return FALSE;
  const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
  // The usable size can be larger than the size first asked for. A string shrunk and then grown
  // again within that size keeps its block.
  if (*bstr && bytes <= 0xFFFFFFF0u &&
      malloc_usable_size(HeaderOf(*bstr)) >= sizeof(BstrHeader) + bytes + sizeof(OLECHAR)) {
    BSTR chars = *bstr;
    if (text) std::memmove(chars, text, bytes);  // text may lie inside the old string
    else std::memset(chars, 0, bytes);
    chars[length] = L'\0';
    HeaderOf(chars)->bytes = static_cast<DWORD>(bytes);
    return TRUE;
  }
  BSTR copy = SysAllocStringLen(text, length);
  if (!copy) return FALSE;
  SysFreeString(*bstr);
  *bstr = copy;
  return TRUE;
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(HeaderOf(bstr));
}

// The count is in bytes, so 10 bytes give 5 characters.
UINT SysStringLen(BSTR bstr) { return bstr ? HeaderOf(bstr)->bytes / sizeof(OLECHAR) : 0; }
