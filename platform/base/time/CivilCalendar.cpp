/*
 * Calendar helpers for the date picker on SYSTEMTIME values. Validity and day arithmetic go
 * through CivilDate via DateOf, which reads only year, month and day. Leap years, month lengths
 * and month stepping are computed here.
 */
#include "platform/base/time/CivilCalendar.h"

#include <algorithm>

#include "platform/base/time/CivilDate.h"

namespace platform {

namespace {

std::optional<CivilDate> DateOf(const SYSTEMTIME& date) {
  return CivilDate::FromNumbers(date.wYear, date.wMonth, date.wDay);
}

}  // namespace

// The rule itself rather than Boost's, whose years end at 1400 and 9999.
bool CivilCalendar::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CivilCalendar::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1900 has 28 days in February (divisible by 100 but not 400); 2000 has 29.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int CivilCalendar::DayOfWeek(int year, int month, int day) {
  const std::optional<CivilDate> date = CivilDate::FromNumbers(year, month, day);
  return date ? date->DayOfWeek() : -1;
}

bool CivilCalendar::IsValid(const SYSTEMTIME& date) {
  // The range check keeps out 1400 to 1600, which CivilDate alone accepts.
  return date.wYear >= kMinYear && date.wYear <= kMaxYear && DateOf(date).has_value();
}

SYSTEMTIME CivilCalendar::AddDays(const SYSTEMTIME& date, int days) {
  const std::optional<CivilDate> from = DateOf(date);
  // A date that does not exist comes back unchanged, day of the week included.
  if (!from) return date;
  // PlusDays stops at CivilDate's own first and last days.
  const CivilDate to = from->PlusDays(days);
  SYSTEMTIME moved = date;
  moved.wYear = WORD(to.Year());
  moved.wMonth = WORD(to.Month());
  moved.wDay = WORD(to.Day());
  moved.wDayOfWeek = WORD(to.DayOfWeek());
  return moved;
}

SYSTEMTIME CivilCalendar::AddMonths(const SYSTEMTIME& date, int months) {
  // Months counted from year 0: 2024-01-31 plus 1 gives index 24289, which is year 2024, month 2,
  // and day min(31, 29) = 29.
  const int index = date.wYear * 12 + (date.wMonth - 1) + months;
  SYSTEMTIME moved = date;
  moved.wYear = WORD(std::clamp(index / 12, kMinYear, kMaxYear));
  // An index before kMinYear lands on its January and one past kMaxYear on its December.
  moved.wMonth = WORD(index / 12 < kMinYear ? 1 : index / 12 > kMaxYear ? 12 : index % 12 + 1);
  moved.wDay = WORD(std::min<int>(date.wDay, DaysInMonth(moved.wYear, moved.wMonth)));
  moved.wDayOfWeek = WORD(DayOfWeek(moved.wYear, moved.wMonth, moved.wDay));
  return moved;
}

}  // namespace platform
