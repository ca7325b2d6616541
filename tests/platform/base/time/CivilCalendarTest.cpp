// The month-grid arithmetic of the date picker and the month calendar on SYSTEMTIME.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/time/CivilCalendar.h"

namespace {

using platform::CivilCalendar;

// Zero-initialises, so seconds, milliseconds and wDayOfWeek start at 0 whatever the test later
// checks.
SYSTEMTIME Date(int year, int month, int day, int hour = 0, int minute = 0) {
  SYSTEMTIME date{};
  date.wYear = WORD(year);
  date.wMonth = WORD(month);
  date.wDay = WORD(day);
  date.wHour = WORD(hour);
  date.wMinute = WORD(minute);
  return date;
}

// Includes wDayOfWeek, so each expected text also checks that a move recomputed the weekday (0 is
// Sunday).
std::string Text(const SYSTEMTIME& date) {
  return std::to_string(date.wYear) + "-" + std::to_string(date.wMonth) + "-" + std::to_string(date.wDay) + " w" +
         std::to_string(date.wDayOfWeek);
}

// Valid dates run from 1601-01-01 to 9999-12-31, and 1900 is not a leap year. DayOfWeek still
// answers for 1600-12-31, a real day outside the range, but returns -1 for days that do not exist.
// DaysInMonth returns 0 for month 13.
TEST(CivilCalendar, KnowsWhichDatesExist) {
  const struct {
    SYSTEMTIME date;
    bool valid;
    int dayOfWeek;
  } cases[] = {
      {Date(2024, 2, 29), true, 4},   {Date(2023, 2, 29), false, -1}, {Date(1900, 2, 29), false, -1},
      {Date(2000, 2, 29), true, 2},   {Date(2023, 4, 31), false, -1}, {Date(2023, 13, 1), false, -1},
      {Date(2023, 0, 1), false, -1},  {Date(2023, 1, 0), false, -1},  {Date(1601, 1, 1), true, 1},
      {Date(1600, 12, 31), false, 0}, {Date(9999, 12, 31), true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(CivilCalendar::IsValid(c.date), c.valid);
    EXPECT_EQ(CivilCalendar::DayOfWeek(c.date.wYear, c.date.wMonth, c.date.wDay), c.dayOfWeek);
  }
  EXPECT_EQ(CivilCalendar::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(CivilCalendar::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(CivilCalendar::DaysInMonth(2023, 13), 0);
}

// AddDays stops at 9999-12-31. AddMonths keeps the day unless the target month is shorter: Jan 31
// plus one month gives Feb 29 in 2024, and Mar 31 minus 13 months gives 2023-02-28. It also stops
// at the first or last month of the range. Starting at 2024-02-26, 41 days is the last of a
// 42-cell grid, Apr 7.
TEST(CivilCalendar, MovesByDaysAndMonthsKeepingTheTimeOfDay) {
  const struct {
    const char* what;
    SYSTEMTIME moved;
    const char* expected;
  } cases[] = {
      {"a day into a leap day", CivilCalendar::AddDays(Date(2024, 2, 28, 9, 30), 1), "2024-2-29 w4"},
      {"back over a year's end", CivilCalendar::AddDays(Date(2024, 1, 1, 9, 30), -1), "2023-12-31 w0"},
      {"six weeks of a grid", CivilCalendar::AddDays(Date(2024, 2, 26, 9, 30), 41), "2024-4-7 w0"},
      {"past the calendar's last day", CivilCalendar::AddDays(Date(9999, 12, 27, 9, 30), 14), "9999-12-31 w5"},
      {"a month onto a shorter one", CivilCalendar::AddMonths(Date(2024, 1, 31, 9, 30), 1), "2024-2-29 w4"},
      {"a year's months back", CivilCalendar::AddMonths(Date(2024, 3, 31, 9, 30), -13), "2023-2-28 w2"},
      {"beyond the last year", CivilCalendar::AddMonths(Date(9999, 11, 15, 9, 30), 3), "9999-12-15 w3"},
      {"before the first year", CivilCalendar::AddMonths(Date(1601, 2, 15, 9, 30), -3), "1601-1-15 w1"},
  };
  // Every move must keep 09:30, the time of day the inputs carry.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(c.moved), c.expected);
    EXPECT_EQ(c.moved.wHour, 9);
    EXPECT_EQ(c.moved.wMinute, 30);
  }
}

}  // namespace
