/*
 * Formats wide text by Windows rules without handing a Windows-style format to the C library.
 * VFormatW copies the argument list and runs one Formatter over the format. Literal characters are
 * copied as they stand, and each "%" is parsed into a Spec. Convert then pulls that conversion's
 * argument by its Windows size and appends its text. Numbers and floating values go through narrow
 * snprintf with a rebuilt standard specification, while characters and strings are converted or
 * copied and padded here. The CRT-style functions all call VFormatW and differ only in how they
 * copy the result into the caller's buffer and what they return.
 */
#include "platform/base/text/WideFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/base/text/CodePage.h"

namespace platform {
namespace {

// The argument size a conversion's length prefix asks for.
enum class Size { Default, Char, Short, Long, LongLong, Pointer, LongDouble, Wide };

// One parsed conversion; flags keeps repeats and the written order because NarrowSpec copies them
// verbatim.
struct Spec {
  std::string flags;  // any of "-+ #0", in the order written
  // -1 when no width is given; a negative "*" width becomes the "-" flag plus its magnitude, so
  // width never falls below -1.
  int width = -1;
  int precision = -1;  // -1: none given
  Size size = Size::Default;
  wchar_t conversion = 0;

  bool Has(char flag) const { return flags.find(flag) != std::string::npos; }
};

// Formats one conversion at a time, pulling each argument with its Windows type, so the
// format never reaches the C library in Windows form and the argument list is walked
// exactly once.
class Formatter {
 public:
  // The Formatter advances p_ and consumes from *args_, so one instance serves exactly one pass;
  // args_ points at a single list so every va_arg moves the same position.
  Formatter(const wchar_t* format, va_list* args) : p_(format), args_(args) {}

  // Stops at the format's terminator. A "%" that Parse rejects, such as "%y" or a trailing "%", is
  // copied from start to where parsing stopped, though any "*" argument already read stays
  // consumed; only Convert's refusal fails the whole run.
  bool Run(std::wstring* out) {
    while (*p_) {
      if (*p_ != L'%') {
        out->push_back(*p_++);
        continue;
      }
      const wchar_t* start = p_++;
      Spec spec;
      if (!Parse(&spec)) {
        out->append(start, p_);  // not a conversion: the text stands as written
        continue;
      }
      if (!Convert(spec, out)) return false;
    }
    return true;
  }

 private:
  // Reads flags, width, precision, size and conversion in printf's order; each "*" takes its int
  // argument when met, so width and precision arguments are consumed before the value they apply
  // to.
  bool Parse(Spec* spec) {
    while (*p_ && std::wcschr(L"-+ #0", *p_)) spec->flags.push_back(static_cast<char>(*p_++));
    if (*p_ == L'*') {
      ++p_;
      spec->width = va_arg(*args_, int);
      if (spec->width < 0) {
        spec->flags.push_back('-');
        spec->width = -spec->width;
      }
    } else {
      spec->width = ReadNumber();
    }
    if (*p_ == L'.') {
      ++p_;
      if (*p_ == L'*') {
        ++p_;
        spec->precision = va_arg(*args_, int);
        // A negative "*" precision counts as none given.
        if (spec->precision < 0) spec->precision = -1;
      } else {
        const int precision = ReadNumber();
        // A dot with no digits ("%.f") makes ReadNumber give -1, which is read as precision 0.
        spec->precision = precision < 0 ? 0 : precision;
      }
    }
    spec->size = ReadSize();
    // A format ending right after the prefix, as in "%5l", is not a conversion.
    if (!*p_) return false;
    spec->conversion = *p_;
    // "n" passes this check on purpose so Convert can refuse it and fail the whole format rather
    // than print it as text.
    if (!std::wcschr(L"diuxXoeEfFgGaAcCsSpn%", spec->conversion)) return false;
    ++p_;
    return true;
  }

  // -1 when no digit stands at p_. Digits past 100000000 are skipped but not added, so the largest
  // value is 999999999 and "%99999999999d" cannot overflow int.
  int ReadNumber() {
    if (*p_ < L'0' || *p_ > L'9') return -1;
    long value = 0;
    while (*p_ >= L'0' && *p_ <= L'9') {
      if (value < 100000000) value = value * 10 + (*p_ - L'0');
      ++p_;
    }
    return static_cast<int>(value);
  }

  Size ReadSize() {
    // Multi-character prefixes are tried before single letters so "I64" and "ll" are not taken as
    // "I" or "l"; a lone "I", "z" or "t" means pointer size, and "j" is read as 64 bits.
    if (std::wcsncmp(p_, L"I64", 3) == 0) return p_ += 3, Size::LongLong;
    if (std::wcsncmp(p_, L"I32", 3) == 0) return p_ += 3, Size::Default;
    if (std::wcsncmp(p_, L"ll", 2) == 0) return p_ += 2, Size::LongLong;
    if (std::wcsncmp(p_, L"hh", 2) == 0) return p_ += 2, Size::Char;
    switch (*p_) {
      case L'h': return ++p_, Size::Short;
      case L'l': return ++p_, Size::Long;
      case L'w': return ++p_, Size::Wide;
      case L'L': return ++p_, Size::LongDouble;
      case L'j': return ++p_, Size::LongLong;
      case L'I':
      case L'z':
      case L't': return ++p_, Size::Pointer;
      default: return Size::Default;
    }
  }

  bool Convert(const Spec& spec, std::wstring* out) {
    // Each case returning true has consumed exactly the arguments its conversion takes; "%%" takes
    // none.
    switch (spec.conversion) {
      case L'%':
        out->push_back(L'%');
        return true;
      case L'd':
      case L'i':
        Number(spec, SignedArgument(spec.size), out);
        return true;
      case L'u':
      case L'x':
      case L'X':
      case L'o':
        // Unsigned values travel as long long bits and print with "%llu"-style specs, which read
        // them back as unsigned: %I64u of 2^64-1 is carried as -1 and prints 18446744073709551615.
        Number(spec, UnsignedArgument(spec.size), out);
        return true;
      case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
        Floating(spec, out);
        return true;
      case L'c':
      case L'C':
        Pad(spec, Character(spec), out);
        return true;
      case L's':
      case L'S':
        Pad(spec, Text(spec), out);
        return true;
      case L'p':
        Pointer(spec, out);
        return true;
      default:
        return false;  // %n: writing through an argument is refused
    }
  }

  long long SignedArgument(Size size) {
    switch (size) {
      // char and short arguments arrive promoted to int, so they are read as int and narrowed:
      // %hhd of 300 prints 44.
      case Size::Char: return static_cast<signed char>(va_arg(*args_, int));
      case Size::Short: return static_cast<short>(va_arg(*args_, int));
      case Size::LongLong: return va_arg(*args_, long long);
      case Size::Pointer: return va_arg(*args_, intptr_t);
      default: return va_arg(*args_, int);  // Windows' long is 32 bits
    }
  }

  long long UnsignedArgument(Size size) {
    switch (size) {
      case Size::Char: return static_cast<unsigned char>(va_arg(*args_, unsigned));
      case Size::Short: return static_cast<unsigned short>(va_arg(*args_, unsigned));
      case Size::LongLong: return static_cast<long long>(va_arg(*args_, unsigned long long));
      case Size::Pointer: return static_cast<long long>(va_arg(*args_, uintptr_t));
      default: return va_arg(*args_, unsigned);
    }
  }

  // The C library's narrow formatting serves numbers: its output is ASCII and the
  // process locale is never changed from "C".
  static std::string NarrowSpec(const Spec& spec, const char* length, wchar_t conversion) {
    // Rebuilds a standard narrow spec from resolved numbers and the given length: "%-*.3I64d" with
    // a "*" width of 8 becomes "%-8.3lld".
    std::string text = "%" + spec.flags;
    if (spec.width >= 0) text += std::to_string(spec.width);
    if (spec.precision >= 0) text += "." + std::to_string(spec.precision);
    text += length;
    text.push_back(static_cast<char>(conversion));
    return text;
  }

  template <typename T>
  static void AppendNarrow(const std::string& spec, T value, std::wstring* out) {
    // The first call only measures. The buffer gets one extra byte because snprintf always writes
    // a terminator, which resize then drops. A negative or zero length appends nothing, and each
    // byte is widened as a character.
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0) return;
    std::string text(length + 1, '\0');
    std::snprintf(&text[0], text.size(), spec.c_str(), value);
    text.resize(length);
    out->append(text.begin(), text.end());
  }

  static void Number(const Spec& spec, long long value, std::wstring* out) {
    // Always "ll", since SignedArgument and UnsignedArgument already widened every integer to long
    // long.
    AppendNarrow(NarrowSpec(spec, "ll", spec.conversion), value, out);
  }

  void Floating(const Spec& spec, std::wstring* out) {
    // Only "L" reads a long double; every other size reads double, which float arguments are
    // promoted to.
    if (spec.size == Size::LongDouble) {
      AppendNarrow(NarrowSpec(spec, "L", spec.conversion), va_arg(*args_, long double), out);
      return;
    }
    AppendNarrow(NarrowSpec(spec, "", spec.conversion), va_arg(*args_, double), out);
  }

  // "h" forces narrow and "l" or "w" forces wide; otherwise uppercase C/S take narrow arguments
  // and lowercase c/s wide, the reverse of the C library's rule for wide formats.
  bool WantsNarrow(const Spec& spec) const {
    if (spec.size == Size::Short) return true;
    if (spec.size == Size::Long || spec.size == Size::Wide) return false;
    return spec.conversion == L'C' || spec.conversion == L'S';
  }

  std::wstring Character(const Spec& spec) {
    // Either kind of character arrives promoted to int, so one read serves both.
    const int value = va_arg(*args_, int);
    if (!WantsNarrow(spec)) return std::wstring(1, static_cast<wchar_t>(value));
    const std::string narrow(1, static_cast<char>(value));
    const std::wstring wide = codepage::GbkToWide(narrow);
    // When GbkToWide gives nothing for the single byte, "?" stands in its place.
    return wide.empty() ? std::wstring(L"?") : wide;
  }

  std::wstring Text(const Spec& spec) {
    std::wstring text;
    if (WantsNarrow(spec)) {
      const char* narrow = va_arg(*args_, const char*);
      // A null pointer of either kind prints "(null)".
      text = narrow ? codepage::GbkToWide(narrow) : L"(null)";
    } else {
      const wchar_t* wide = va_arg(*args_, const wchar_t*);
      text = wide ? wide : L"(null)";
    }
    // Precision cuts the converted wide text, so it counts wide characters rather than GBK bytes:
    // "%.2S" of two double-byte characters keeps both.
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) {
      text.resize(spec.precision);
    }
    return text;
  }

  // Windows pads text with zeros too when the 0 flag is given.
  static void Pad(const Spec& spec, const std::wstring& text, std::wstring* out) {
    // No width, or width 0, means no padding; width 5 with "-" turns "ab" into "ab   ".
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    const size_t fill = width > text.size() ? width - text.size() : 0;
    if (spec.Has('-')) {
      out->append(text);
      out->append(fill, L' ');
      return;
    }
    out->append(fill, spec.Has('0') ? L'0' : L' ');
    out->append(text);
  }

  // Windows prints every hexadecimal digit of a pointer, upper case, without "0x".
  void Pointer(const Spec& spec, std::wstring* out) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(*args_, void*));
    std::wstring digits;
    // The digit count follows pointer size, 16 digits on a 64-bit build: 0x1A prints as
    // "000000000000001A".
    for (int shift = static_cast<int>(sizeof(void*) * 8) - 4; shift >= 0; shift -= 4) {
      digits.push_back(L"0123456789ABCDEF"[(value >> shift) & 0xF]);
    }
    Spec padding = spec;
    // The 0 flag is dropped so any extra width pads with spaces, left of the digits or right with
    // "-".
    padding.flags.erase(std::remove(padding.flags.begin(), padding.flags.end(), '0'),
                        padding.flags.end());
    Pad(padding, digits, out);
  }

  const wchar_t* p_;
  va_list* args_;
};

}  // namespace

std::wstring VFormatW(const wchar_t* format, va_list args, bool* ok) {
  std::wstring out;
  // A null format fails without reading any argument.
  if (!format) {
    if (ok) *ok = false;
    return out;
  }
  va_list copy;
  // The Formatter consumes a copy, so the caller's args is left as passed.
  va_copy(copy, args);
  const bool formatted = Formatter(format, &copy).Run(&out);
  va_end(copy);
  if (ok) *ok = formatted;
  // A failed run clears the text so partial output never reaches a caller.
  if (!formatted) out.clear();
  return out;
}

std::wstring FormatW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  // ok is not asked for, so a refused format yields an empty string.
  std::wstring text = VFormatW(format, args);
  va_end(args);
  return text;
}

}  // namespace platform

namespace {

// Copies count characters and, when asked, a terminator.
void Store(wchar_t* buffer, const std::wstring& text, size_t count, bool terminate) {
  // buffer must hold count characters, plus one more when terminate is set.
  std::wmemcpy(buffer, text.data(), count);
  if (terminate) buffer[count] = L'\0';
}

}  // namespace

// Copies at most 1023 characters plus a terminator and returns the count copied, so 1500
// characters yield 1023 with no error. A null buffer or refused format gives -1 and leaves the
// buffer untouched.
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
  const size_t kLimit = 1024;
  bool ok = false;
  const std::wstring text = platform::VFormatW(format, args, &ok);
  if (!buffer || !ok) return -1;
  const size_t count = text.size() < kLimit ? text.size() : kLimit - 1;
  Store(buffer, text, count, true);
  return static_cast<int>(count);
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int result = wvsprintfW(buffer, format, args);
  va_end(args);
  return result;
}

int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
  bool ok = false;
  const std::wstring text = platform::VFormatW(format, args, &ok);
  if (!ok) return -1;
  // With a null buffer and count 0 the full length is returned, for sizing a buffer first.
  if (!buffer) return count == 0 ? static_cast<int>(text.size()) : -1;
  if (text.size() < count) {
    Store(buffer, text, text.size(), true);
    return static_cast<int>(text.size());
  }
  // No terminator here. count 5 with "hello" returns 5; with "hello!" five characters are written
  // and -1 returned.
  Store(buffer, text, count, false);
  return text.size() == count ? static_cast<int>(count) : -1;
}

int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = _vsnwprintf(buffer, count, format, args);
  va_end(args);
  return result;
}

int _vscwprintf(const wchar_t* format, va_list args) {
  bool ok = false;
  const std::wstring text = platform::VFormatW(format, args, &ok);
  // Length without the terminator; -1 for a null or refused format.
  return ok ? static_cast<int>(text.size()) : -1;
}

int _scwprintf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = _vscwprintf(format, args);
  va_end(args);
  return result;
}

int vswprintf_s(wchar_t* buffer, size_t sizeInWords, const wchar_t* format, va_list args) {
  // Nothing is written and nothing formatted when there is no room even for a terminator.
  if (!buffer || sizeInWords == 0) return -1;
  bool ok = false;
  const std::wstring text = platform::VFormatW(format, args, &ok);
  // The text plus its terminator must fit: with sizeInWords 5, "hell" fits and "hello" gives an
  // empty buffer and -1.
  if (!ok || text.size() >= sizeInWords) {
    buffer[0] = L'\0';
    return -1;
  }
  Store(buffer, text, text.size(), true);
  return static_cast<int>(text.size());
}

int swprintf_s(wchar_t* buffer, size_t sizeInWords, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = vswprintf_s(buffer, sizeInWords, format, args);
  va_end(args);
  return result;
}

int _vsnwprintf_s(wchar_t* buffer, size_t sizeInWords, size_t count, const wchar_t* format,
                  va_list args) {
  if (!buffer || sizeInWords == 0) return -1;
  bool ok = false;
  const std::wstring text = platform::VFormatW(format, args, &ok);
  if (!ok) {
    buffer[0] = L'\0';
    return -1;
  }
  // _TRUNCATE cuts to the buffer: sizeInWords 4 and "hello" leave "hel" and return -1.
  if (count == _TRUNCATE) {
    if (text.size() < sizeInWords) {
      Store(buffer, text, text.size(), true);
      return static_cast<int>(text.size());
    }
    Store(buffer, text, sizeInWords - 1, true);
    return -1;
  }
  // Otherwise count caps the characters, and those plus a terminator must fit. count 3, size 10:
  // "hello" leaves "hel" and -1, "hi" returns 2.
  const size_t written = text.size() < count ? text.size() : count;
  if (written >= sizeInWords) {
    buffer[0] = L'\0';
    return -1;
  }
  Store(buffer, text, written, true);
  return text.size() > count ? -1 : static_cast<int>(written);
}

int _snwprintf_s(wchar_t* buffer, size_t sizeInWords, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = _vsnwprintf_s(buffer, sizeInWords, count, format, args);
  va_end(args);
  return result;
}
