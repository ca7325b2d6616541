/*
 * Implements the Windows C runtime and kernel string helpers declared in Crt.h, mapping each onto
 * the shared code-page routes, one process-wide locale object, or plain loops. WcsToMbs and
 * MbsToWcs convert the whole text first under the Stop policy and then copy into the caller's
 * buffer, so a failing character is reported only when the buffer had room up to it. Wide
 * classification, case mapping and _wtof all read the single locale made by Utf8Locale. The
 * comparison, case-changing and Char calls build on ToLowerW and ToUpperW, number formatting goes
 * through Digits and SignedDigits, and the _s copies share CopyBounded.
 */
#include "platform/base/text/Crt.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/base/text/CodePage.h"

namespace platform {
namespace {

// Bytes of the GBK character starting at p (the text came out of a CP936 conversion).
size_t GbkCharLength(const unsigned char* p) { return (*p >= 0x81 && *p <= 0xFE) ? 2 : 1; }

}  // namespace

// Example with n = 3 and a conversion giving one ASCII byte then two double-byte characters (5
// bytes): the loop copies 1 byte, then 2 to reach 3, then stops because 3 + 2 > 3, answering 3
// with no terminator and no failure report, even if later input failed.
size_t WcsToMbs(char* dst, const wchar_t* src, size_t n) {
  bool complete = true;
  // Stop keeps the GBK bytes converted before the first unmappable character, so the copy below
  // can still deliver that prefix.
  const std::string converted = codepage::WideToGbk(src, codepage::Policy::Stop, &complete);
  // With no buffer the answer is the full byte count, or (size_t)-1 when any character could not
  // be converted; n is not read.
  if (!dst) return complete ? converted.size() : static_cast<size_t>(-1);
  // Never split a double-byte character at the limit.
  size_t written = 0;
  while (written < converted.size()) {
    const size_t length = GbkCharLength(reinterpret_cast<const unsigned char*>(&converted[written]));
    // A character that would pass n ends the copy with no terminator; the answer is the bytes
    // already written.
    if (written + length > n) return written;
    std::memcpy(dst + written, &converted[written], length);
    written += length;
  }
  if (written == n) return n;  // the limit came before any character that would fail
  // Room is left, so terminate; only here does an earlier failure turn the answer into (size_t)-1.
  dst[written] = '\0';
  return complete ? written : static_cast<size_t>(-1);
}

size_t MbsToWcs(wchar_t* dst, const char* src, size_t n) {
  bool complete = true;
  const std::wstring converted = codepage::GbkToWide(src, codepage::Policy::Stop, &complete);
  if (!dst) return complete ? converted.size() : static_cast<size_t>(-1);
  if (converted.size() >= n) {
    std::wmemcpy(dst, converted.data(), n);
    // The limit was reached before any character that would have failed.
    return n;
  }
  // The whole prefix fits with a unit to spare for the terminator, e.g. 4 units into n = 5.
  std::wmemcpy(dst, converted.data(), converted.size());
  dst[converted.size()] = L'\0';
  return complete ? converted.size() : static_cast<size_t>(-1);
}

// Wide classes and case mapping -------------------------------------------------------

namespace {

// One locale object for the whole process, made once; the _l functions read it without
// touching the process locale.
locale_t Utf8Locale() {
  // A function-local static is built once, and C++ makes that first construction thread-safe; the
  // locale is never freed while the process uses it.
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // When newlocale cannot make C.UTF-8 it returns null, and the plain C locale is the fallback.
    return made ? made : newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

// The number is read under the locale object rather than the process locale, so a process locale
// with a comma decimal point does not change the result.
double ParseDouble(const wchar_t* text) { return wcstod_l(text, nullptr, Utf8Locale()); }

}  // namespace

// Each class and case mapping passes the character straight to the matching _l function with the
// shared locale.
bool IsAlphaW(wchar_t c) { return iswalpha_l(c, Utf8Locale()) != 0; }
bool IsAlnumW(wchar_t c) { return iswalnum_l(c, Utf8Locale()) != 0; }
bool IsDigitW(wchar_t c) { return iswdigit_l(c, Utf8Locale()) != 0; }
bool IsSpaceW(wchar_t c) { return iswspace_l(c, Utf8Locale()) != 0; }
bool IsUpperW(wchar_t c) { return iswupper_l(c, Utf8Locale()) != 0; }
bool IsLowerW(wchar_t c) { return iswlower_l(c, Utf8Locale()) != 0; }
bool IsPunctW(wchar_t c) { return iswpunct_l(c, Utf8Locale()) != 0; }
wchar_t ToLowerW(wchar_t c) { return static_cast<wchar_t>(towlower_l(c, Utf8Locale())); }
wchar_t ToUpperW(wchar_t c) { return static_cast<wchar_t>(towupper_l(c, Utf8Locale())); }

}  // namespace platform

// Text to number -------------------------------------------------------------------------

namespace {

// Space and the control characters tab through carriage return (0x09 to 0x0D), the set skipped
// before the sign.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// The decimal number at the start of text, clamped to [low, high].
long long ParseInteger(const wchar_t* text, long long low, long long high) {
  // A null text parses as 0, as does text with no digits after the blanks and sign.
  if (!text) return 0;
  while (IsBlank(*text)) ++text;
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  // The largest magnitude allowed: for low = INT32_MIN the unsigned negation gives 2147483648, one
  // more than the positive limit 2147483647.
  const unsigned long long limit =
      negative ? 0ULL - static_cast<unsigned long long>(low) : static_cast<unsigned long long>(high);
  unsigned long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    const unsigned digit = *text - L'0';
    // Overflow test that cannot itself overflow: with limit 2147483647, value 214748364 and digit
    // 8, (2147483647 - 8) / 10 = 214748363 is below value, so the result clamps; digit 7 passes
    // and gives exactly 2147483647.
    if (value > (limit - digit) / 10) {
      // errno is set only on clamping and never cleared, so a caller must zero it first to tell a
      // clamp from an earlier error.
      errno = ERANGE;
      return negative ? low : high;
    }
    value = value * 10 + digit;
  }
  // Negating in unsigned arithmetic lets a magnitude of 2^63 come back as INT64_MIN for _wtoi64.
  return negative ? static_cast<long long>(0ULL - value) : static_cast<long long>(value);
}

}  // namespace

int _wtoi(const wchar_t* text) {
  return static_cast<int>(ParseInteger(text, INT32_MIN, INT32_MAX));
}

// Clamped to the 32-bit range even where long is wider, so results match _wtoi.
long _wtol(const wchar_t* text) { return static_cast<long>(ParseInteger(text, INT32_MIN, INT32_MAX)); }

long long _wtoi64(const wchar_t* text) { return ParseInteger(text, INT64_MIN, INT64_MAX); }

// A null text yields 0.0 without calling the parser.
double _wtof(const wchar_t* text) { return text ? platform::ParseDouble(text) : 0.0; }

// Number to text -------------------------------------------------------------------------

namespace {

// Digits of value in radix, a minus sign first when negative is set.
template <typename Char>
std::basic_string<Char> Digits(unsigned long long value, bool negative, int radix) {
  std::basic_string<Char> text;
  // A radix outside 2 to 36 yields an empty string, which Put writes as an empty text.
  if (radix < 2 || radix > 36) return text;
  // do/while so zero still gives one digit, "0"; each pass puts the lowest digit in front, so 255
  // in radix 16 becomes "f" then "ff".
  do {
    text.insert(text.begin(), static_cast<Char>("0123456789abcdefghijklmnopqrstuvwxyz"[value % radix]));
    value /= radix;
  } while (value);
  if (negative) text.insert(text.begin(), static_cast<Char>('-'));
  return text;
}

template <typename Char>
std::basic_string<Char> SignedDigits(long long value, unsigned long long twosComplement,
                                     int radix) {
  // Only radix 10 shows a sign; the negation is done unsigned so the minimum value converts
  // without overflow.
  if (radix == 10 && value < 0) {
    return Digits<Char>(0ULL - static_cast<unsigned long long>(value), true, radix);
  }
  // Other radixes print the caller's two's complement, e.g. -1 from _itow in radix 16 becomes
  // "ffffffff", and from _i64tow sixteen f's.
  return Digits<Char>(value < 0 ? twosComplement : static_cast<unsigned long long>(value), false,
                      radix);
}

template <typename Char>
Char* Put(const std::basic_string<Char>& text, Char* buffer) {
  // The caller's buffer must hold text.size() + 1 characters; a null buffer writes nothing and
  // comes back null.
  if (!buffer) return buffer;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return buffer;
}

}  // namespace

wchar_t* _itow(int value, wchar_t* buffer, int radix) {
  return Put(SignedDigits<wchar_t>(value, static_cast<uint32_t>(value), radix), buffer);
}

errno_t _itow_s(int value, wchar_t* buffer, size_t sizeInWords, int radix) {
  if (!buffer || sizeInWords == 0) return EINVAL;
  // The buffer is emptied before the radix check, so a rejected radix or a text that does not fit
  // leaves an empty string.
  buffer[0] = L'\0';
  if (radix < 2 || radix > 36) return EINVAL;
  const std::wstring text = SignedDigits<wchar_t>(value, static_cast<uint32_t>(value), radix);
  // The terminator needs a word too: -123 in radix 10 is 4 characters and needs sizeInWords of at
  // least 5.
  if (text.size() >= sizeInWords) return ERANGE;
  Put(text, buffer);
  return 0;
}

wchar_t* _ltow(long value, wchar_t* buffer, int radix) {
  // The 32-bit two's complement keeps other radixes at Windows' long width even where long is
  // wider.
  return Put(SignedDigits<wchar_t>(value, static_cast<uint32_t>(value), radix), buffer);
}

wchar_t* _i64tow(long long value, wchar_t* buffer, int radix) {
  return Put(SignedDigits<wchar_t>(value, static_cast<unsigned long long>(value), radix), buffer);
}

wchar_t* _ultow(unsigned long value, wchar_t* buffer, int radix) {
  return Put(Digits<wchar_t>(value, false, radix), buffer);
}

char* _itoa(int value, char* buffer, int radix) {
  return Put(SignedDigits<char>(value, static_cast<uint32_t>(value), radix), buffer);
}

// Case-insensitive comparison -------------------------------------------------------------

namespace {

const int kCompareError = 0x7FFFFFFF;  // what the Windows library answers for a null text

// Only A to Z fold, so bytes of GBK characters pass through unchanged.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
  if (!a || !b) return kCompareError;
  for (size_t i = 0; i < count; ++i) {
    const wchar_t la = platform::ToLowerW(a[i]);
    const wchar_t lb = platform::ToLowerW(b[i]);
    // The answer is the difference of the lower-cased units; a shorter text meets its terminator
    // against a nonzero unit and sorts first.
    if (la != lb) return static_cast<int>(la) - static_cast<int>(lb);
    // Both texts ended together, so they are equal.
    if (!la) return 0;
  }
  return 0;
}

// The largest size_t acts as no limit; only the terminators end the loop.
int _wcsicmp(const wchar_t* a, const wchar_t* b) { return _wcsnicmp(a, b, static_cast<size_t>(-1)); }

int _strnicmp(const char* a, const char* b, size_t count) {
  if (!a || !b) return kCompareError;
  for (size_t i = 0; i < count; ++i) {
    // Bytes compare as unsigned, so bytes of 0x80 and above sort after every ASCII character.
    const unsigned char la = static_cast<unsigned char>(AsciiLower(a[i]));
    const unsigned char lb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (la != lb) return static_cast<int>(la) - static_cast<int>(lb);
    if (!la) return 0;
  }
  return 0;
}

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, static_cast<size_t>(-1)); }

wchar_t* _wcslwr(wchar_t* text) {
  // A null text skips the loop and comes back null; the change is made in place.
  for (wchar_t* p = text; p && *p; ++p) *p = platform::ToLowerW(*p);
  return text;
}

wchar_t* _wcsupr(wchar_t* text) {
  for (wchar_t* p = text; p && *p; ++p) *p = platform::ToUpperW(*p);
  return text;
}

wchar_t* _wcsdup(const wchar_t* text) {
  if (!text) return nullptr;
  // The size counts the terminator, so memcpy copies it too; a failed malloc gives null.
  const size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
  wchar_t* copy = static_cast<wchar_t*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

// strdup allocates with malloc, so free() releases this copy as it does _wcsdup's.
char* _strdup(const char* text) { return text ? strdup(text) : nullptr; }

// Bounds-checked copies -------------------------------------------------------------------

namespace {

// A count that never cuts the source, unlike _TRUNCATE.
const size_t kWhole = static_cast<size_t>(-2);

// Counts characters up to the first terminator but never past limit, so with limit = count it
// measures only the part a counted copy may take.
template <typename Char>
size_t Length(const Char* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length]) ++length;
  return length;
}

// Copies at most count characters of src to dst (the whole of src for _TRUNCATE).
template <typename Char>
errno_t CopyBounded(Char* dst, size_t size, const Char* src, size_t count) {
  if (!dst || size == 0) return EINVAL;
  // A null source empties the destination; it is an error unless count asks for nothing.
  if (!src) {
    dst[0] = 0;
    return count == 0 ? 0 : EINVAL;
  }
  // Only _TRUNCATE, (size_t)-1, allows cutting; kWhole is -2, so it still measures the whole
  // source but fails with ERANGE when it does not fit.
  const bool truncate = count == _TRUNCATE;
  // With a smaller count the length stops at count: copying "hello" with count 2 into 4 places
  // gives "he" and 0.
  const size_t length = Length(src, count);
  // length < size leaves a place for the terminator.
  if (length < size) {
    std::copy(src, src + length, dst);
    dst[length] = 0;
    return 0;
  }
  if (!truncate) {
    dst[0] = 0;
    return ERANGE;
  }
  // Cut to size - 1 characters: "hello" into 4 places with _TRUNCATE gives "hel" and STRUNCATE.
  std::copy(src, src + size - 1, dst);
  dst[size - 1] = 0;
  return STRUNCATE;
}

}  // namespace

errno_t wcscpy_s(wchar_t* dst, size_t sizeInWords, const wchar_t* src) {
  return CopyBounded(dst, sizeInWords, src, kWhole);
}

errno_t wcsncpy_s(wchar_t* dst, size_t sizeInWords, const wchar_t* src, size_t count) {
  return CopyBounded(dst, sizeInWords, src, count);
}

errno_t wcscat_s(wchar_t* dst, size_t sizeInWords, const wchar_t* src) {
  if (!dst || sizeInWords == 0) return EINVAL;
  // used stops at sizeInWords, so a destination with no terminator inside its size is caught
  // instead of read past.
  const size_t used = Length(dst, sizeInWords);
  if (!src || used == sizeInWords) {  // no source, or a destination with no terminator
    dst[0] = 0;
    return EINVAL;
  }
  // Appends into the room after the existing text: size 8 holding "abc" leaves 5 places, so "defg"
  // fits and "defgh" fails.
  const errno_t result = wcscpy_s(dst + used, sizeInWords - used, src);
  // On failure the whole destination is emptied, not only the appended tail that wcscpy_s cleared.
  if (result != 0) dst[0] = 0;
  return result;
}

errno_t strcpy_s(char* dst, size_t size, const char* src) {
  return CopyBounded(dst, size, src, kWhole);
}

errno_t strncpy_s(char* dst, size_t size, const char* src, size_t count) {
  return CopyBounded(dst, size, src, count);
}

// Kernel string calls ---------------------------------------------------------------------

int lstrlenW(LPCWSTR text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

int lstrlenA(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src) {
  if (!dst) return nullptr;
  // A null source copies an empty text.
  return std::wcscpy(dst, src ? src : L"");
}

LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int maxLength) {
  // A maxLength of zero or less leaves dst untouched.
  if (!dst || maxLength <= 0) return dst;
  // maxLength counts the terminator, so at most maxLength - 1 characters are copied: "hello" with
  // maxLength 4 gives "hel".
  const size_t length = src ? Length(src, static_cast<size_t>(maxLength - 1)) : 0;
  std::wmemcpy(dst, src ? src : L"", length);
  dst[length] = L'\0';
  return dst;
}

LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src) {
  if (!dst) return nullptr;
  return std::wcscat(dst, src ? src : L"");
}

int lstrcmpW(LPCWSTR a, LPCWSTR b) {
  // A null compares as an empty text, so it sorts before any nonempty one.
  return Sign(std::wcscmp(a ? a : L"", b ? b : L""));
}

// Nulls become empty texts before _wcsicmp, so kCompareError never arises here.
int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return Sign(_wcsicmp(a ? a : L"", b ? b : L"")); }

namespace {

// Values up to 0xFFFF, null included, are taken as a character rather than a pointer;
// CharLowerW(nullptr) thus returns null, the lower case of character 0.
bool IsCharacterValue(const void* p) { return reinterpret_cast<uintptr_t>(p) <= 0xFFFF; }

}  // namespace

LPWSTR CharLowerW(LPWSTR text) {
  if (IsCharacterValue(text)) {
    // The character travels in the pointer's low bits and the mapped one goes back the same way.
    const wchar_t c = static_cast<wchar_t>(reinterpret_cast<uintptr_t>(text));
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(platform::ToLowerW(c)));
  }
  return _wcslwr(text);
}

LPWSTR CharUpperW(LPWSTR text) {
  if (IsCharacterValue(text)) {
    const wchar_t c = static_cast<wchar_t>(reinterpret_cast<uintptr_t>(text));
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(platform::ToUpperW(c)));
  }
  return _wcsupr(text);
}

DWORD CharLowerBuffW(LPWSTR text, DWORD length) {
  if (!text) return 0;
  // Exactly length units are mapped, terminators included; the text is not scanned for one.
  for (DWORD i = 0; i < length; ++i) text[i] = platform::ToLowerW(text[i]);
  return length;
}

LPWSTR CharNextW(LPCWSTR current) {
  if (!current) return nullptr;
  // At the terminator the pointer does not move; otherwise it steps one wchar_t.
  return const_cast<LPWSTR>(*current ? current + 1 : current);
}

LPWSTR CharPrevW(LPCWSTR start, LPCWSTR current) {
  if (!start || !current) return nullptr;
  // At or before start the answer is start itself.
  return const_cast<LPWSTR>(current > start ? current - 1 : start);
}

// Each maps the platform answer onto TRUE or FALSE.
BOOL IsCharAlphaW(WCHAR c) { return platform::IsAlphaW(c) ? TRUE : FALSE; }
BOOL IsCharAlphaNumericW(WCHAR c) { return platform::IsAlnumW(c) ? TRUE : FALSE; }
BOOL IsCharUpperW(WCHAR c) { return platform::IsUpperW(c) ? TRUE : FALSE; }
BOOL IsCharLowerW(WCHAR c) { return platform::IsLowerW(c) ? TRUE : FALSE; }
