#pragma once
// The two fetches the result page makes when it opens for the tabs not in view, made off
// the page's thread so that the first tab shows at once: every device record, and the log
// kept by the log tab's days and search, one after the other; when both are in, the page
// takes them on its own thread. The page's end waits for those two requests, never for
// more.
#include <ctime>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "app/records/DeviceRecordIndex.h"
#include "data/records/SystemLogInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/win32.h"

class ResultOpeningFetch {
 public:
  struct Answer {
    std::shared_ptr<const DeviceRecordIndex> records;  // none when they could not be read
    std::optional<std::list<SystemLogInfo>> log;  // none when the log was not asked for or not read
    bool logFailed = false;                       // asked for, and the read failed
  };

  // What the log tab keeps: its search text and its days.
  struct LogQuery {
    std::wstring search;
    std::time_t start = 0;
    std::time_t end = 0;
  };

  ResultOpeningFetch() = default;
  ResultOpeningFetch(const ResultOpeningFetch&) = delete;
  ResultOpeningFetch& operator=(const ResultOpeningFetch&) = delete;

  // Once per page; without a log query only the device records are fetched. `fetched`
  // runs on the page's thread with what came, unless the page is gone by then.
  void Start(HWND owner, std::optional<LogQuery> log, std::function<void(Answer)> fetched);
  // Started and not yet handed over.
  bool Fetching() const { return m_worker.Busy(); }

 private:
  bool m_started = false;
  platform::WindowWorker m_worker{"result opening"};
};
