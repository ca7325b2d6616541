/*
 * Turns calendar numbers and date texts into local times through the platform's CivilDate. Any
 * date that does not exist gives kLongAgo instead.
 */
#include "app/records/LocalCalendar.h"

#include <cstdlib>

#include "platform/base/time/Clock.h"
#include "platform/base/time/CivilDate.h"

std::time_t LocalCalendar::Time(int year, int month, int day, int hour, int minute) {
  const std::optional<platform::CivilDate> date = platform::CivilDate::FromNumbers(year, month, day);
  return date ? date->LocalTime(hour, minute) : kLongAgo;
}

int LocalCalendar::Number(const std::string& text, std::size_t start, std::size_t count) {
  // A start at or past the end of the text gives 0 before substr runs; substr would throw past the
  // end.
  if (start >= text.size()) return 0;
  // atoi stops at the first non-digit, so "08:30" read from 0 for 2 gives 8, and "ab" gives 0.
  return std::atoi(text.substr(start, count).c_str());
}

std::time_t LocalCalendar::DateTextTime(const std::string& date, int hour, int minute) {
  const std::optional<platform::CivilDate> day = platform::CivilDate::ParseLeading(date);
  return day ? day->LocalTime(hour, minute) : kLongAgo;
}

std::time_t LocalCalendar::NowToTheMinute() {
  const std::time_t now = platform::WallClockSeconds();
  // Drops the seconds: 12:34:56 becomes 12:34:00.
  return now - now % 60;
}
