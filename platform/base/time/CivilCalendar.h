#pragma once
// The month grids of the date picker and the month calendar: whole dates as SYSTEMTIME,
// between the years the picker offers.
#include "platform/base/core/WinTypes.h"

namespace platform {

class CivilCalendar {
 public:
  static constexpr int kMinYear = 1601;
  static constexpr int kMaxYear = 9999;

  static bool IsLeapYear(int year);
  // 0 for a month that does not exist.
  static int DaysInMonth(int year, int month);
  // 0 for Sunday to 6 for Saturday; -1 for a date that does not exist.
  static int DayOfWeek(int year, int month, int day);
  // A whole date (year, month and day) that exists.
  static bool IsValid(const SYSTEMTIME& date);
  // The date `days` later (earlier when negative), its day of the week filled in; the
  // calendar's own first and last days are as far as it goes.
  static SYSTEMTIME AddDays(const SYSTEMTIME& date, int days);
  // The same day `months` later, moved back to the month's last day when it has fewer.
  static SYSTEMTIME AddMonths(const SYSTEMTIME& date, int months);
};

}  // namespace platform
