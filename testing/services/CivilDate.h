#pragma once
// Calendar days as the journeys write them: plain fields to pick in a date picker and
// day numbers to step through periods, over the platform layer's calendar, which does
// the arithmetic. A day that does not exist is no date here either.
#include <ctime>
#include <optional>
#include <string>

#include "platform/base/time/CivilDate.h"

namespace test_support {

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;

  // Days since 1970-01-01.
  long to_days() const { return civil().DaysSince(platform::CivilDate()); }
  static CivilDate from_days(long days) { return of(platform::CivilDate().PlusDays(days)); }
  // False when the text is not "YYYY-MM-DD" of a day that exists.
  static bool parse(const std::string& text, CivilDate& date) {
    const std::optional<platform::CivilDate> parsed = platform::CivilDate::Parse(text);
    if (!parsed) return false;
    date = of(*parsed);
    return true;
  }
  static CivilDate today() { return of(platform::CivilDate::OfLocalTime(std::time(nullptr))); }

  std::string text() const { return civil().Text(); }
  // 1 Monday .. 7 Sunday.
  int weekday() const { return (civil().DayOfWeek() + 6) % 7 + 1; }
  CivilDate plus(long days) const { return of(civil().PlusDays(days)); }

 private:
  platform::CivilDate civil() const { return platform::CivilDate::FromNumbers(year, month, day).value(); }
  static CivilDate of(const platform::CivilDate& date) { return CivilDate{date.Year(), date.Month(), date.Day()}; }
};

}  // namespace test_support
