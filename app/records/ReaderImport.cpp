/*
 * Imports a patrol reader's records into the server and then reads the server's device records
 * back. Run calls Import and closes the device on every path, a failed open included. Import opens
 * the device, reads its ID, has it write its records to a file, and reads that file back. It
 * checks that the two counts match, then posts each record, and clears the reader only when every
 * post succeeded. Each failing step shows a toast, and most also log at level 3, then return the
 * outcome as it was constructed.
 */
#include "app/records/ReaderImport.h"

#include <string>

#include "CommonTools/log/Log.h"
#include "app/records/ReaderRecord.h"
#include "app/records/RecordsFile.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShellServices.h"
#include "data/access/DAL_PatrolServer.h"
#include "platform/reader/JCommApi.h"

namespace {

using platform::reader::JComm;

const int kToastSeconds = 3;

void Toast(const std::wstring& text) { ShowToast(text, kToastSeconds); }

}  // namespace

ReaderImport::Outcome ReaderImport::Run() {
  Outcome outcome = Import();
  JComm().CloseDevice();
  return outcome;
}

int ReaderImport::PostAll(const std::list<ReaderRecord>& records, int readerId) {
  DAL_PatrolServer server;
  int failed = 0;
  for (const ReaderRecord& record : records) {
    const DalResult<int> result = server.DAL_DeviceRecord_Add(record.iType, std::to_string(readerId), record.strPeopleCode,
                                                              record.strPositionCode, record.strTime, "--");
    // Both a failed call and a negative value returned by the server count as a failed record.
    if (!result.Ok() || result.Value() < 0) ++failed;
  }
  return failed;
}

ReaderImport::Outcome ReaderImport::Import() {
  Outcome outcome;
  const long opened = JComm().OpenDevice();
  if (opened < 0) {
    Toast(L"设备未连接，请先连接巡更设备!");
    g_log.Write(3, "登陆巡更设备失败，OpenDevice()接口返回值%ld！\n", opened);
    return outcome;
  }
  const long id = JComm().GetDeviceId();
  if (id < 0) {
    Toast(L"获取巡更设备ID失败!");
    g_log.Write(3, "获取巡更设备ID失败，GetDeviceId()接口返回值%ld！\n", id);
    return outcome;
  }
  const std::string path = RecordsFile::Path();
  JComm().Ordinal5(0);
  // A negative count is an error, and 0 means the reader holds no records.
  const long count = JComm().GetRecords(path.c_str(), 0);
  if (count < 0) {
    Toast(L"获取巡更设备ID失败!");
    g_log.Write(3, "获取巡更设备ID失败，GetRecords()接口返回值%ld！\n", count);
    return outcome;
  }
  if (count == 0) {
    Toast(L"当前巡更设备无巡更记录!");
    return outcome;
  }
  std::list<ReaderRecord> records;
  if (!RecordsFile::Read(path, records)) {
    Toast(L"记录文件不存在读取失败!");
    // A file that does not read leaves no records, so the read count is 0. That cannot match the
    // positive count, and the next check stops the import.
    records.clear();
  }
  const int read = static_cast<int>(records.size());
  // For example, if the reader reports 12 records and the file gives 11, the import stops with
  // nothing posted and the reader left as it was.
  if (read != count) {
    Toast(L"读取巡更设备记录失败!");
    g_log.Write(3, "巡更设备记录数量%d，实际读取数量%d！\n", static_cast<int>(count), read);
    return outcome;
  }
  // The reader forgets its records after 5(0) and 8: only once the server holds them all.
  const int failed = PostAll(records, static_cast<int>(id));
  // With even one failed post, the reader keeps all its records, so the import can be run again.
  if (failed == 0) {
    JComm().Ordinal5(0);
    JComm().Ordinal8();
    Toast(L"读取巡更设备记录成功,共读取" + std::to_wstring(read) + L"条记录");
  } else {
    Toast(L"读取巡更设备记录失败!");
    g_log.Write(3, "上传巡更设备记录失败%d条，共%d条！\n", failed, read);
  }
  // A read that failed is no list of the server's records: the page keeps what it showed.
  DalResult<std::list<DeviceRecordInfo>> after = DAL_PatrolServer().DAL_DeviceRecord_Get();
  if (!after.Ok()) {
    Toast(FailureWords::OfRead(after.Failure()));
    return outcome;
  }
  outcome.records = after.TakeValue();
  // refreshed is set only after a successful read, and only then do the records replace what the
  // page showed.
  outcome.refreshed = true;
  return outcome;
}
