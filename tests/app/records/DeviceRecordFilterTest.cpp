// What the device-record and system-log tabs keep of the server's lists.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "app/records/DeviceRecordFilter.h"
#include "app/records/DeviceRecordIndex.h"
#include "app/records/DeviceRecordTypeName.h"
#include "app/records/LocalCalendar.h"
#include "app/records/SystemLogFilter.h"

namespace {

// Builds a record with only its time, reader name and person name set; every other field keeps its
// default. Times are twelve digits, two each for year, month, day, hour, minute and second, as the
// TimeText check below reads them.
DeviceRecordInfo Record(const std::string& time, const std::string& reader = "一号机",
                        const std::string& person = "张三") {
  DeviceRecordInfo record;
  record.strTime = time;
  record.strDeviceName = reader;
  record.strPeopleName = person;
  return record;
}

// The result keeps the list's order, so comparing it with a vector checks both which records
// survived and the order they came out in.
std::vector<std::string> Times(const std::list<DeviceRecordInfo>& records) {
  std::vector<std::string> times;
  for (const DeviceRecordInfo& record : records) times.push_back(record.strTime);
  return times;
}

TEST(DeviceRecordFilter, KeepsTheMinutesOfTheRange) {
  const std::list<DeviceRecordInfo> records = {Record("220601075959"), Record("220601080000"),
                                               Record("220601083059"), Record("220601083100"), Record("2206010830")};
  const struct {
    const char* what;
    int startMinute, endMinute;
    std::vector<std::string> kept;
  } cases[] = {
      {"08:00 to 08:30", 0, 30, {"220601080000", "220601083059"}},
      {"equal start and end", 30, 30, {"220601083059"}},
  };
  // With equal start and end the range is the single minute 08:30, so only 08:30:59 of the five
  // records is kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty search matches every name, so only the range decides here.
    const auto kept = DeviceRecordFilter::Filter(records, L"", LocalCalendar::Time(2022, 6, 1, 8, c.startMinute),
                                                 LocalCalendar::Time(2022, 6, 1, 8, c.endMinute));
    EXPECT_EQ(Times(kept), c.kept);
  }
}

TEST(DeviceRecordFilter, SearchesReaderAndPersonNames) {
  const std::list<DeviceRecordInfo> records = {Record("220601080000", "一号机", "张三"),
                                               Record("220601080100", "二号机", "李四")};
  // The range spans the whole day, so only the search decides which records are kept.
  const std::time_t start = LocalCalendar::Time(2022, 6, 1, 0, 0);
  const std::time_t end = LocalCalendar::Time(2022, 6, 1, 23, 59);
  // "李" appears only in the second person's name and "一号" only in the first reader's name, so the
  // search reaches both fields. "王" appears in neither and keeps nothing.
  EXPECT_EQ(Times(DeviceRecordFilter::Filter(records, L"李", start, end)), std::vector<std::string>{"220601080100"});
  EXPECT_EQ(Times(DeviceRecordFilter::Filter(records, L"一号", start, end)), std::vector<std::string>{"220601080000"});
  EXPECT_TRUE(DeviceRecordFilter::Filter(records, L"王", start, end).empty());
}

TEST(DeviceRecordFilter, WordsAndTimeText) {
  // Types 0 and 2 share one word, while 4 and 5 each have their own.
  EXPECT_EQ(DeviceRecordTypeName(4), "手动报警");
  EXPECT_EQ(DeviceRecordTypeName(5), "低电报警");
  EXPECT_EQ(DeviceRecordTypeName(0), "位置打卡");
  EXPECT_EQ(DeviceRecordTypeName(2), "位置打卡");
  // TimeText spreads the twelve digits into a full date with the century added, so "220601083059"
  // becomes "2022-06-01 08:30:59". The four-digit "2206" is too short and comes back unchanged.
  EXPECT_EQ(DeviceRecordFilter::TimeText("220601083059"), "2022-06-01 08:30:59");
  EXPECT_EQ(DeviceRecordFilter::TimeText("2206"), "2206");
}

// A refetch redraws the page only when the records differ, so a change in any one field
// of one record, or in their order, must count.
TEST(DeviceRecordIndex, RecordsAreTheSameOnlyWhenEveryFieldOfEveryRecordIs) {
  // The two records differ in reader and person, so reversing them is a real change of order.
  const std::list<DeviceRecordInfo> held = {Record("220601080000"), Record("220601080100", "二号机", "李四")};
  const struct {
    const char* what;
    std::function<void(std::list<DeviceRecordInfo>&)> change;
    bool same;
  } cases[] = {
      {"nothing", [](std::list<DeviceRecordInfo>&) {}, true},
      {"id", [](std::list<DeviceRecordInfo>& r) { r.back().iID = 9; }, false},
      {"type", [](std::list<DeviceRecordInfo>& r) { r.back().iType = 4; }, false},
      {"reader code", [](std::list<DeviceRecordInfo>& r) { r.back().strDeviceCode = "R9"; }, false},
      {"reader name", [](std::list<DeviceRecordInfo>& r) { r.back().strDeviceName = "三号机"; }, false},
      {"person code", [](std::list<DeviceRecordInfo>& r) { r.back().strPeopleCode = "9"; }, false},
      {"person name", [](std::list<DeviceRecordInfo>& r) { r.back().strPeopleName = "王五"; }, false},
      {"checkpoint code", [](std::list<DeviceRecordInfo>& r) { r.back().strInspectPositionDeviceCode = "P9"; }, false},
      {"checkpoint name", [](std::list<DeviceRecordInfo>& r) { r.back().strPositionName = "西门"; }, false},
      {"area", [](std::list<DeviceRecordInfo>& r) { r.back().strAreaName = "二号楼"; }, false},
      {"time", [](std::list<DeviceRecordInfo>& r) { r.back().strTime = "220601080200"; }, false},
      {"reserve", [](std::list<DeviceRecordInfo>& r) { r.back().strReserve = "x"; }, false},
      {"order", [](std::list<DeviceRecordInfo>& r) { r.reverse(); }, false},
      {"one more", [](std::list<DeviceRecordInfo>& r) { r.push_back(r.front()); }, false},
  };
  // One index serves all cases, so SameRecords must compare against the held records without being
  // changed by earlier calls.
  const DeviceRecordIndex index(held);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy of the held list, so only its own change is compared.
    std::list<DeviceRecordInfo> fetched = held;
    c.change(fetched);
    EXPECT_EQ(index.SameRecords(fetched), c.same);
  }
}

// The index is what the page filters with: one index asked again and again gives each
// search and range its own records, whatever it was asked before.
TEST(DeviceRecordIndex, EachAskKeepsItsOwnSearchAndRange) {
  // Index 2 carries a ten-digit time and is never kept. Index 3, at 09:00:00, sits in the end
  // minute of an 08:00 to 09:00 range and is kept.
  const DeviceRecordIndex index({Record("220601080000", "一号机", "张三"), Record("220601080100", "二号机", "李四"),
                                 Record("2206010801", "二号机", "李四"), Record("220601090000", "一号机", "李四")});
  const std::time_t eight = LocalCalendar::Time(2022, 6, 1, 8, 0);
  const std::time_t nine = LocalCalendar::Time(2022, 6, 1, 9, 0);
  // In "a person over a narrower range", eight + 60 is 08:01, so 08:01:00 of index 1 is kept and
  // 09:00:00 of index 3 is not.
  const struct {
    const char* what;
    std::wstring search;
    std::time_t start, end;
    std::vector<std::size_t> kept;
  } cases[] = {
      {"all of the hour, not the short time", L"", eight, nine, {0, 1, 3}},
      {"a person", L"李四", eight, nine, {1, 3}},
      {"a reader", L"一号", eight, nine, {0, 3}},
      {"a person over a narrower range", L"李四", eight, eight + 60, {1}},
      {"everyone again", L"", eight, nine, {0, 1, 3}},
      {"nobody", L"王", eight, nine, {}},
  };
  // The cases run in order on the same index. "everyone again" repeats the first ask after
  // narrower ones, to show no search or range carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(index.Kept(c.search, c.start, c.end), c.kept);
  }
  // Record looks up by the same position Kept returns, so 3 names the fourth record.
  EXPECT_EQ(index.Record(3).strTime, "220601090000");
}

TEST(SystemLogFilter, KeepsWholeDaysAndSearchesNamesAndEvents) {
  // Log times are full "YYYY-MM-DD hh:mm:ss" text, unlike the device records' twelve digits.
  SystemLogInfo late;
  late.strUser = "admin";
  late.strUserIP = "10.0.0.8";
  late.strTime = "2022-06-02 23:59:59";
  late.strEvent = "删除路线-东区";
  // The copy differs only in its time, so it matches every search too. A kept count of 1 can then
  // only come from the time check.
  SystemLogInfo nextDay = late;
  nextDay.strTime = "2022-06-03 00:00:00";
  const std::list<SystemLogInfo> entries = {late, nextDay};
  const std::time_t first = LocalCalendar::Time(2022, 6, 1, 0, 0);
  // The range is given as days. An end of 2022-06-02 00:00 still keeps 23:59:59 of that day, while
  // the entry at 00:00:00 on the next day falls outside.
  const std::time_t last = LocalCalendar::Time(2022, 6, 2, 0, 0);
  // The IP address holds "10.0" but is not searched, so that case keeps nothing. A start after the
  // end keeps nothing either.
  const struct {
    const char* what;
    std::wstring search;
    std::time_t start, end;
    size_t kept;
  } cases[] = {
      {"23:59:59 on the end day kept, the next day not", L"", first, last, 1},
      {"found in the event", L"东区", first, last, 1},
      {"found in the user name", L"adm", first, last, 1},
      {"found only in the IP address", L"10.0", first, last, 0},
      {"start after end", L"", last, first, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto kept = SystemLogFilter::Filter(entries, c.search, c.start, c.end);
    // ASSERT ends the case before front() could be read on an empty result.
    ASSERT_EQ(kept.size(), c.kept);
    if (c.kept == 1) {
      EXPECT_EQ(kept.front().strTime, "2022-06-02 23:59:59");
    }
  }
}

// A reader clock or a log line naming a day that does not exist once rolled over into a
// real one and landed in its range.
TEST(DeviceRecordFilter, KeepsNoRecordOfADayThatDoesNotExist) {
  // 2023 is not a leap year, so 23-02-29 names no day, and months 13 and 0 name no month. Only
  // 23-03-01 is a real date inside the range.
  const std::list<DeviceRecordInfo> records = {Record("230229080000"), Record("221301080000"), Record("230001080000"),
                                               Record("230301080000")};
  const std::time_t start = LocalCalendar::Time(2023, 1, 1, 0, 0);
  const std::time_t end = LocalCalendar::Time(2023, 3, 1, 23, 59);
  EXPECT_EQ(Times(DeviceRecordFilter::Filter(records, L"", start, end)), std::vector<std::string>{"230301080000"});
  std::time_t time = 0;
  // RecordTime reports failure for the impossible day instead of giving a time.
  EXPECT_FALSE(DeviceRecordFilter::RecordTime("230229080000", time));

  SystemLogInfo impossible;
  impossible.strTime = "2023-02-29 10:00:00";
  SystemLogInfo real = impossible;
  real.strTime = "2023-03-01 10:00:00";
  const std::time_t march = LocalCalendar::Time(2023, 3, 1, 0, 0);
  // Start and end are the same day, so the range is all of 2023-03-01. The impossible 02-29 entry
  // must not land there.
  const auto kept = SystemLogFilter::Filter({impossible, real}, L"", march, march);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().strTime, "2023-03-01 10:00:00");
  // A date text that names no real day maps to kLongAgo rather than to a time in March.
  EXPECT_EQ(LocalCalendar::DateTextTime("2023-02-29", 0, 0), LocalCalendar::kLongAgo);
}

}  // namespace
