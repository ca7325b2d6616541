#pragma once
// Local times as the result tabs compare them, read off the one calendar of the platform
// layer, and the date texts the tabs read them from. A date that does not exist (garbage,
// or an impossible day such as 2023-02-29) reads as kLongAgo, before every real day, so
// a range or a plan built on it keeps nothing, as an unreadable date always did.
#include <ctime>
#include <string>

class LocalCalendar {
 public:
  // 0001-01-01 00:00 UTC.
  static constexpr std::time_t kLongAgo = -62135596800;

  static std::time_t Time(int year, int month, int day, int hour, int minute);
  // A date text YYYY-MM-DD (one-digit months and days too, anything after it such as a
  // time of day left alone) at that hour and minute.
  static std::time_t DateTextTime(const std::string& date, int hour, int minute);
  // The wall clock's local time now, to the minute.
  static std::time_t NowToTheMinute();
  // The leading decimal digits of up to `count` characters from `start`; 0 when none.
  static int Number(const std::string& text, std::size_t start, std::size_t count);
};
