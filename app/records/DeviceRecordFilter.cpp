/*
 * Reads a reader's YYMMDDhhmmss time text as a local time or as display text. It filters records
 * by indexing them in a DeviceRecordIndex and copying out the positions that the index keeps.
 */
#include "app/records/DeviceRecordFilter.h"

#include "app/records/DeviceRecordIndex.h"
#include "app/records/LocalCalendar.h"
#include "platform/base/time/CivilDate.h"

namespace {

// The twelve digits are two each for year, month, day, hour, minute and second.
const std::size_t kReaderTimeLength = 12;

}  // namespace

bool DeviceRecordFilter::RecordTime(const std::string& readerTime, std::time_t& time) {
  if (readerTime.size() < kReaderTimeLength) return false;
  // The year digits count from 2000. "250314083059" gives 14 March 2025 at 08:30, and the seconds
  // at offset 10 are never read.
  const auto two = [&](std::size_t at) { return LocalCalendar::Number(readerTime, at, 2); };
  const std::optional<platform::CivilDate> day = platform::CivilDate::FromNumbers(2000 + two(0), two(2), two(4));
  if (!day) return false;
  time = day->LocalTime(two(6), two(8));
  return true;
}

std::string DeviceRecordFilter::TimeText(const std::string& readerTime) {
  // Shorter text is returned whole, so the fixed slices below never run past its end.
  if (readerTime.size() < kReaderTimeLength) return readerTime;
  const auto two = [&](std::size_t at) { return readerTime.substr(at, 2); };
  return "20" + two(0) + "-" + two(2) + "-" + two(4) + " " + two(6) + ":" + two(8) + ":" + two(10);
}

std::list<DeviceRecordInfo> DeviceRecordFilter::Filter(const std::list<DeviceRecordInfo>& records,
                                                       const std::wstring& search, std::time_t start,
                                                       std::time_t end) {
  // The index covers only this call's records, so each kept record is copied out into the returned
  // list.
  const DeviceRecordIndex index(records);
  std::list<DeviceRecordInfo> kept;
  for (std::size_t position : index.Kept(search, start, end)) kept.push_back(index.Record(position));
  return kept;
}
