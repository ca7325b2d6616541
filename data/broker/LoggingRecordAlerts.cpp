/*
 * Writes each alert as one information line of the data layer's log. Wide text is converted to
 * narrow, and record strings go through logged_text before they are joined.
 */
#include "data/broker/LoggingRecordAlerts.h"

#include "CommonTools/log/LoggedText.h"
#include "CommonTools/text/Conversions.h"
#include "data/exchange/DalLog.h"
#include "data/records/InspectRecordInfo.h"

void LoggingRecordAlerts::ShowToast(const std::wstring& text, int seconds) {
  // Example: a 3-second toast is logged with "3 s: " before its text.
  DalLog::InfoLine("[LoggingRecordAlerts::ShowToast] " + std::to_string(seconds) + " s: " +
                   CommonTools::wstring_to_string(text) + "\n");
}

// No window, so nothing for `opened` to register: the alarm is over as soon as it is told.
void LoggingRecordAlerts::ShowAlarm(const InspectRecordInfo& record, const AlarmOpened&) {
  // The id is written as a plain number. Plan, date and time go through logged_text.
  DalLog::InfoLine("[LoggingRecordAlerts::ShowAlarm] record " + std::to_string(record.iID) +
                   ", plan " + CommonTools::logged_text(record.strPlanName) + ", " +
                   CommonTools::logged_text(record.strDate) + " " + CommonTools::logged_text(record.strTime) +
                   "\n");
}

void LoggingRecordAlerts::ShowUnreadAlarm(int recordId, const AlarmOpened&) {
  // The line carries ShowAlarm's tag, so both alarms share one prefix in the log.
  DalLog::InfoLine("[LoggingRecordAlerts::ShowAlarm] record " + std::to_string(recordId) + " could not be read\n");
}
