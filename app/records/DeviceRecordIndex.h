#pragma once
// The device records held by the device-record tab, read once for filtering: each
// record's minute as a time and its reader and person names as wide text. Building it
// costs a conversion and a calendar sum per record, which for a school's hundred thousand
// records is far too long for the page's thread, so it is built where the records are
// fetched; a page turn or a search edit then only compares numbers and searches names.
// Once built it is never changed, so threads may share it.
#include <cstddef>
#include <ctime>
#include <list>
#include <string>
#include <vector>

#include "data/records/DeviceRecordInfo.h"

class DeviceRecordIndex {
 public:
  DeviceRecordIndex() = default;
  explicit DeviceRecordIndex(std::list<DeviceRecordInfo> records);

  // Positions of the records within [start, end] whose reader or person name contains
  // the search (any record for an empty search), in reply order.
  std::vector<std::size_t> Kept(const std::wstring& search, std::time_t start, std::time_t end) const;

  const DeviceRecordInfo& Record(std::size_t position) const { return m_records[position]; }
  std::size_t Size() const { return m_records.size(); }
  // The same records, field by field, in the same order: a fetch that brought nothing new
  // is told before an index of it is built.
  bool SameRecords(const std::list<DeviceRecordInfo>& fetched) const;

 private:
  struct Entry {
    bool timed = false;  // false for a time text no range keeps
    std::time_t time = 0;
    std::wstring reader;
    std::wstring person;
  };

  std::vector<DeviceRecordInfo> m_records;
  std::vector<Entry> m_entries;
};
