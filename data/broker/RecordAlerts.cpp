/*
 * Keeps the installed alerts in a function-local shared pointer, guarded by a function-local
 * mutex. Both are built on first use.
 */
#include "data/broker/RecordAlerts.h"

#include <mutex>
#include <utility>

#include "data/broker/LoggingRecordAlerts.h"

namespace {

std::mutex& AlertsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<RecordAlerts>& Installed() {
  // It starts as the logging alerts, so Current never returns null.
  static std::shared_ptr<RecordAlerts> alerts = std::make_shared<LoggingRecordAlerts>();
  return alerts;
}

}  // namespace

std::shared_ptr<RecordAlerts> RecordAlerts::Current() {
  std::lock_guard<std::mutex> lock(AlertsMutex());
  return Installed();
}

std::shared_ptr<RecordAlerts> RecordAlerts::Install(std::shared_ptr<RecordAlerts> alerts) {
  if (!alerts) alerts = std::make_shared<LoggingRecordAlerts>();
  std::lock_guard<std::mutex> lock(AlertsMutex());
  // After the swap, the argument holds the replaced alerts, and those are returned.
  std::swap(Installed(), alerts);
  return alerts;
}
