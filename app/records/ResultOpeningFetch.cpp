#include "app/records/ResultOpeningFetch.h"

#include <utility>

#include "app/records/SystemLogFilter.h"
#include "data/access/DAL_PatrolServer.h"

void ResultOpeningFetch::Start(HWND owner, std::optional<LogQuery> log, std::function<void(Answer)> fetched) {
  if (m_started) return;
  m_started = true;
  m_worker.Start(
      owner,
      [log = std::move(log)](const platform::WindowWorker::StopFlag& stop) {
        // One after the other: two replies of a hundred thousand rows read at once would
        // double the program's peak for no time won on a server that answers in turn.
        Answer answer;
        // Records that could not be read are no records: the device tab, once chosen,
        // fetches them again and tells if that fails too.
        DalResult<std::list<DeviceRecordInfo>> records = DAL_PatrolServer().DAL_DeviceRecord_Get();
        if (records.Ok()) answer.records = std::make_shared<DeviceRecordIndex>(records.TakeValue());
        if (log && !stop) {
          DalResult<std::list<SystemLogInfo>> read = DAL_PatrolServer().DAL_SystemLog_Get();
          answer.logFailed = !read.Ok();
          if (read.Ok()) answer.log = SystemLogFilter::Filter(read.TakeValue(), log->search, log->start, log->end);
        }
        return answer;
      },
      std::move(fetched));
}
