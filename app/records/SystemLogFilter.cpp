/*
 * Keeps the log entries that match a search text and fall in an inclusive day range, in their
 * input order.
 */
#include "app/records/SystemLogFilter.h"

#include "app/records/LocalCalendar.h"
#include "platform/base/text/CodePage.h"

namespace {

bool Contains(const std::string& gbk, const std::wstring& search) {
  // Case-sensitive substring match on the wide form of the GBK text.
  return platform::codepage::GbkToWide(gbk).find(search) != std::wstring::npos;
}

}  // namespace

std::list<SystemLogInfo> SystemLogFilter::Filter(const std::list<SystemLogInfo>& entries, const std::wstring& search,
                                                 std::time_t startDay, std::time_t endDay) {
  std::list<SystemLogInfo> kept;
  for (const SystemLogInfo& entry : entries) {
    // An empty search keeps every entry; otherwise the user or the event must contain it.
    if (!search.empty() && !Contains(entry.strUser, search) && !Contains(entry.strEvent, search)) continue;
    const std::time_t day = LocalCalendar::DateTextTime(entry.strTime, 0, 0);
    // Both ends of the range count.
    if (day >= startDay && day <= endDay) kept.push_back(entry);
  }
  return kept;
}
