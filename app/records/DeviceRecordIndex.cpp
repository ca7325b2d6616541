/*
 * Turns a fetched list of device records into two parallel vectors: the records, and one entry per
 * record holding its parsed time and its reader and person names as wide text. Position i of both
 * vectors describes the same record. Kept walks the entries and returns positions, which Record
 * maps back to records. SameRecords compares a new fetch with the held records field by field.
 */
#include "app/records/DeviceRecordIndex.h"

#include <algorithm>
#include <utility>

#include "app/records/DeviceRecordFilter.h"
#include "platform/base/text/CodePage.h"

namespace {

bool SameRecord(const DeviceRecordInfo& a, const DeviceRecordInfo& b) {
  return a.iID == b.iID && a.iType == b.iType && a.strDeviceCode == b.strDeviceCode &&
         a.strDeviceName == b.strDeviceName && a.strPeopleCode == b.strPeopleCode &&
         a.strPeopleName == b.strPeopleName && a.strInspectPositionDeviceCode == b.strInspectPositionDeviceCode &&
         a.strPositionName == b.strPositionName && a.strAreaName == b.strAreaName && a.strTime == b.strTime &&
         a.strReserve == b.strReserve;
}

}  // namespace

DeviceRecordIndex::DeviceRecordIndex(std::list<DeviceRecordInfo> records) {
  m_records.reserve(records.size());
  m_entries.reserve(records.size());
  // Each record leaves the list as it is taken, so that a school's records are not held
  // twice over while they are indexed.
  while (!records.empty()) {
    DeviceRecordInfo& record = records.front();
    Entry entry;
    entry.timed = DeviceRecordFilter::RecordTime(record.strTime, entry.time);
    entry.reader = platform::codepage::GbkToWide(record.strDeviceName);
    entry.person = platform::codepage::GbkToWide(record.strPeopleName);
    m_entries.push_back(std::move(entry));
    // The record is moved only after the entry's fields were read from it, because a moved-from
    // record's strings can no longer be relied on.
    m_records.push_back(std::move(record));
    records.pop_front();
  }
}

std::vector<std::size_t> DeviceRecordIndex::Kept(const std::wstring& search, std::time_t start,
                                                 std::time_t end) const {
  std::vector<std::size_t> kept;
  for (std::size_t position = 0; position < m_entries.size(); ++position) {
    const Entry& entry = m_entries[position];
    // Both bounds are inclusive, so a record timed exactly at start or end is kept.
    if (!entry.timed || entry.time < start || entry.time > end) continue;
    if (!search.empty() && entry.reader.find(search) == std::wstring::npos &&
        entry.person.find(search) == std::wstring::npos) {
      continue;
    }
    kept.push_back(position);
  }
  return kept;
}

bool DeviceRecordIndex::SameRecords(const std::list<DeviceRecordInfo>& fetched) const {
  // The size check comes first because std::equal with three iterators reads as many fetched
  // records as there are held ones.
  return m_records.size() == fetched.size() && std::equal(m_records.begin(), m_records.end(), fetched.begin(), SameRecord);
}
