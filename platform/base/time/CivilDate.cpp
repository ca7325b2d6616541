/*
 * Builds and reads CivilDate values, checking month lengths against Boost's Gregorian calendar and
 * doing day arithmetic in Boost dates. Each factory goes through FromNumbers, so every CivilDate
 * built from numbers or text is a day that exists within kMinYear to kMaxYear. Members convert
 * back to a Boost date on each call. Local-clock conversions use localtime_r and mktime and so
 * follow the process's time zone.
 */
#include "platform/base/time/CivilDate.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <cstdio>

namespace platform {

namespace {

namespace greg = boost::gregorian;

// Called only with a CivilDate's fields or the range bounds.
greg::date BoostDate(int year, int month, int day) {
  return greg::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                    static_cast<unsigned short>(day));
}

// Built once, on first use, as PlusDays's lower clamp; LastDay is its upper one.
const greg::date& FirstDay() {
  static const greg::date first = BoostDate(CivilDate::kMinYear, 1, 1);
  return first;
}

const greg::date& LastDay() {
  static const greg::date last = BoostDate(CivilDate::kMaxYear, 12, 31);
  return last;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits from `at`, at least one and at most `most`; `at` moves past them.
std::optional<int> Digits(const std::string& text, std::size_t& at, std::size_t most) {
  int value = 0;
  const std::size_t start = at;
  while (at < text.size() && at - start < most && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
  if (at == start) return std::nullopt;
  return value;
}

bool Skip(const std::string& text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

std::tm LocalTm(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

}  // namespace

std::optional<CivilDate> CivilDate::FromNumbers(int year, int month, int day) {
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1) return std::nullopt;
  const int monthDays = greg::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                   static_cast<unsigned short>(month));
  if (day > monthDays) return std::nullopt;
  return CivilDate(year, month, day);
}

std::optional<CivilDate> CivilDate::Parse(const std::string& text) {
  // Dashes must stand at 4 and 7 and the day must reach 10, so "2023-5-07" and "2023-05-7x" fail;
  // these positions also prove each field had a digit before the optionals are dereferenced.
  if (text.size() != 10) return std::nullopt;
  std::size_t at = 0;
  const std::optional<int> year = Digits(text, at, 4);
  if (at != 4 || !Skip(text, at, '-')) return std::nullopt;
  const std::optional<int> month = Digits(text, at, 2);
  if (at != 7 || !Skip(text, at, '-')) return std::nullopt;
  const std::optional<int> day = Digits(text, at, 2);
  if (at != 10) return std::nullopt;
  return FromNumbers(*year, *month, *day);
}

std::optional<CivilDate> CivilDate::ParseLeading(const std::string& text) {
  std::size_t at = 0;
  const std::optional<int> year = Digits(text, at, 4);
  if (!year || !Skip(text, at, '-')) return std::nullopt;
  const std::optional<int> month = Digits(text, at, 2);
  if (!month || !Skip(text, at, '-')) return std::nullopt;
  const std::optional<int> day = Digits(text, at, 2);
  // A digit after the day means a day field longer than two digits, as in "2023-05-071", so
  // nothing is read.
  if (!day || (at < text.size() && IsDigit(text[at]))) return std::nullopt;
  return FromNumbers(*year, *month, *day);
}

CivilDate CivilDate::OfLocalTime(std::time_t time) {
  const std::tm local = LocalTm(time);
  // tm_year counts from 1900 and tm_mon from 0.
  return CivilDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string CivilDate::Text() const {
  char text[16];
  // Sixteen bytes hold the ten characters and terminator for any year up to 9999.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year_, month_, day_);
  return text;
}

// Boost numbers the week from Sunday as 0.
int CivilDate::DayOfWeek() const { return BoostDate(year_, month_, day_).day_of_week().as_number(); }

CivilDate CivilDate::PlusDays(long days) const {
  const greg::date from = BoostDate(year_, month_, day_);
  // forward is the non-negative distance to the last day and back the non-positive distance to the
  // first; from 9999-12-30, adding 5 days yields 9999-12-31.
  const long forward = (LastDay() - from).days();
  const long back = (FirstDay() - from).days();
  const greg::date to = from + greg::days(days > forward ? forward : days < back ? back : days);
  return CivilDate(to.year(), to.month(), to.day());
}

long CivilDate::DaysSince(const CivilDate& earlier) const {
  // 2024-03-01 since 2024-02-28 is 2, counting the leap day.
  return (BoostDate(year_, month_, day_) - BoostDate(earlier.year_, earlier.month_, earlier.day_)).days();
}

std::time_t CivilDate::LocalTime(int hour, int minute) const {
  std::tm local{};
  local.tm_year = year_ - 1900;
  local.tm_mon = month_ - 1;
  local.tm_mday = day_;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;  // the library knows whether daylight saving holds then; we do not
  // mktime normalizes the fields, so hour 25 gives 01:00 of the next day.
  return std::mktime(&local);
}

// Where the clocks skip midnight, the C library reads 00:00 as the end of the gap, the
// day's first moment.
std::time_t CivilDate::LocalMidnight() const { return LocalTime(0, 0); }

}  // namespace platform
