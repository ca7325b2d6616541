#pragma once
// A day of the Gregorian calendar, from 1400-01-01 to 9999-12-31, and where it lies on
// the local clock. A day that does not exist is never made: the factories answer nothing
// for 2023-02-29 or 2023-13-01 instead of rolling it over into a day nobody wrote.
#include <ctime>
#include <optional>
#include <string>

namespace platform {

class CivilDate {
 public:
  static constexpr int kMinYear = 1400;
  static constexpr int kMaxYear = 9999;

  // 1970-01-01, for members filled in later.
  CivilDate() = default;

  static std::optional<CivilDate> FromNumbers(int year, int month, int day);
  // Exactly "YYYY-MM-DD", as the servers write days.
  static std::optional<CivilDate> Parse(const std::string& text);
  // A day at the start of a text, followed by its end or by anything that is no digit (a
  // time of day): a year of one to four digits, a month and a day of one or two, joined
  // by "-". "2023-05-07 08:30:00" and "2023-5-7" are both the seventh of May.
  static std::optional<CivilDate> ParseLeading(const std::string& text);
  // The local day the moment falls on.
  static CivilDate OfLocalTime(std::time_t time);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  // "YYYY-MM-DD".
  std::string Text() const;
  // 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const;
  // The day `days` later (earlier when negative); stops at the first and last day.
  CivilDate PlusDays(long days) const;
  // Positive when this day comes after `earlier`.
  long DaysSince(const CivilDate& earlier) const;

  // The first moment of the day on the local clock: midnight, or the end of the gap when
  // the clocks skip midnight for daylight saving.
  std::time_t LocalMidnight() const;
  // The local wall time on this day; an hour or minute past its range carries into the
  // next, as a clock reading would.
  std::time_t LocalTime(int hour, int minute) const;

  bool operator==(const CivilDate& other) const { return DaysSince(other) == 0; }
  bool operator!=(const CivilDate& other) const { return DaysSince(other) != 0; }
  bool operator<(const CivilDate& other) const { return DaysSince(other) < 0; }
  bool operator>(const CivilDate& other) const { return DaysSince(other) > 0; }
  bool operator<=(const CivilDate& other) const { return DaysSince(other) <= 0; }
  bool operator>=(const CivilDate& other) const { return DaysSince(other) >= 0; }

 private:
  CivilDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

  int year_ = 1970;
  int month_ = 1;
  int day_ = 1;
};

}  // namespace platform
