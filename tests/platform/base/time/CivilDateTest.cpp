// The one calendar: which texts are days, how days step, and where a day begins on the
// local clock, also on the days the clocks change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/time/CivilDate.h"

namespace {

using platform::CivilDate;

std::string TextOf(const std::optional<CivilDate>& date) { return date ? date->Text() : "none"; }

CivilDate Day(int year, int month, int day) { return CivilDate::FromNumbers(year, month, day).value(); }

TEST(CivilDate, ReadsOnlyDaysThatExist) {
  const struct {
    const char* text;
    const char* strict;   // Parse: exactly YYYY-MM-DD
    const char* leading;  // ParseLeading: a day at the start of a text
  } cases[] = {
      {"2024-03-08", "2024-03-08", "2024-03-08"},
      {"1400-01-01", "1400-01-01", "1400-01-01"},
      {"9999-12-31", "9999-12-31", "9999-12-31"},
      // leap years: every fourth, but not a century unless it divides by 400
      {"2024-02-29", "2024-02-29", "2024-02-29"},
      {"2000-02-29", "2000-02-29", "2000-02-29"},
      {"1900-02-29", "none", "none"},
      {"2023-02-29", "none", "none"},
      // impossible days never roll over into the next month or year
      {"2023-02-30", "none", "none"},
      {"2023-04-31", "none", "none"},
      {"2023-13-01", "none", "none"},
      {"2023-00-10", "none", "none"},
      {"2023-01-00", "none", "none"},
      {"1399-12-31", "none", "none"},
      // the looser forms callers read from the servers
      {"2023-5-7", "none", "2023-05-07"},
      {"2023-05-07 08:30:00", "none", "2023-05-07"},
      {"2023-05-07T08:30", "none", "2023-05-07"},
      // garbage
      {"", "none", "none"},
      {"abc", "none", "none"},
      {"2023", "none", "none"},
      {"2023-05", "none", "none"},
      {"2023-05-", "none", "none"},
      {"-", "none", "none"},
      {"2023/05/07", "none", "none"},
      {" 2023-05-07", "none", "none"},
      {"+023-05-07", "none", "none"},
      {"2023-05-071", "none", "none"},
      {"2023-0a-07", "none", "none"},
      {"20230-05-07", "none", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextOf(CivilDate::Parse(c.text)), c.strict);
    EXPECT_EQ(TextOf(CivilDate::ParseLeading(c.text)), c.leading);
  }
}

TEST(CivilDate, StepsCountsAndNamesDays) {
  const struct {
    CivilDate from;
    long days;
    const char* to;
    int dayOfWeek;  // of `to`, 0 Sunday
  } cases[] = {
      {Day(1970, 1, 1), 0, "1970-01-01", 4},
      {Day(2024, 2, 28), 1, "2024-02-29", 4},
      {Day(2024, 2, 28), 2, "2024-03-01", 5},
      {Day(2023, 2, 28), 1, "2023-03-01", 3},
      {Day(2023, 12, 31), 1, "2024-01-01", 1},
      {Day(2024, 1, 1), -1, "2023-12-31", 0},
      {Day(2000, 3, 1), -1, "2000-02-29", 2},
      {Day(2024, 3, 8), 366, "2025-03-09", 0},
      {Day(1970, 1, 1), 19790, "2024-03-08", 5},
      // the calendar's ends are as far as it goes
      {Day(9999, 12, 30), 5, "9999-12-31", 5},
      {Day(1400, 1, 2), -5, "1400-01-01", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.Text() + " + " + std::to_string(c.days));
    const CivilDate to = c.from.PlusDays(c.days);
    EXPECT_EQ(to.Text(), c.to);
    EXPECT_EQ(to.DayOfWeek(), c.dayOfWeek);
    if (to != Day(9999, 12, 31) && to != Day(1400, 1, 1)) {
      EXPECT_EQ(to.DaysSince(c.from), c.days);
      EXPECT_EQ(c.from.DaysSince(to), -c.days);
    }
  }
  EXPECT_LT(Day(2023, 12, 31), Day(2024, 1, 1));
  EXPECT_EQ(CivilDate(), Day(1970, 1, 1));
}

// The process's zone for one test, given back afterwards.
class ZoneFor {
 public:
  explicit ZoneFor(const char* zone) {
    const char* old = std::getenv("TZ");
    if (old != nullptr) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneFor() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneFor(const ZoneFor&) = delete;
  ZoneFor& operator=(const ZoneFor&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(CivilDate, ADayBeginsAtItsFirstLocalMomentAlsoWhenTheClocksChange) {
  const struct {
    const char* zone;
    CivilDate day;
    std::time_t midnight;  // seconds since the epoch, UTC
    long seconds;          // to the next day's beginning
  } cases[] = {
      {"Europe/Berlin", Day(2024, 3, 31), 1711839600, 23 * 3600},
      {"Europe/Berlin", Day(2024, 10, 27), 1729980000, 25 * 3600},
      {"Europe/Berlin", Day(2024, 7, 1), 1719784800, 24 * 3600},
      {"America/New_York", Day(2024, 3, 10), 1710046800, 23 * 3600},
      {"America/New_York", Day(2024, 11, 3), 1730606400, 25 * 3600},
      // Chile moves its clocks at midnight: that day begins at 01:00
      {"America/Santiago", Day(2024, 9, 7), 1725681600, 24 * 3600},
      {"America/Santiago", Day(2024, 9, 8), 1725768000, 23 * 3600},
      {"UTC", Day(2024, 3, 31), 1711843200, 24 * 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.day.Text());
    const ZoneFor zone(c.zone);
    const std::time_t midnight = c.day.LocalMidnight();
    EXPECT_EQ(midnight, c.midnight);
    EXPECT_EQ(c.day.PlusDays(1).LocalMidnight() - midnight, c.seconds);
    EXPECT_EQ(CivilDate::OfLocalTime(midnight), c.day);
    EXPECT_EQ(CivilDate::OfLocalTime(midnight - 1), c.day.PlusDays(-1));
  }
}

TEST(CivilDate, AWallTimeOnAClockChangeDayIsThatReading) {
  const ZoneFor zone("Europe/Berlin");
  // 12:00 summer time, two hours ahead of UTC, on the day summer time begins
  EXPECT_EQ(Day(2024, 3, 31).LocalTime(12, 0), 1711879200);
  EXPECT_EQ(Day(2024, 3, 30).LocalTime(24, 0), Day(2024, 3, 31).LocalMidnight()) << "24:00 is the next midnight";
}

}  // namespace
