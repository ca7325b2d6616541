/*
 * MiniDumpWriteDump runs on the crash dump writer. It accepts only the calling process and refuses
 * user streams and callbacks with ERROR_INVALID_PARAMETER. It looks up the descriptor behind hFile
 * in the file handle table, and passes the exception pointers, thread and data-segment choice on
 * to CrashDumpWriter::Write.
 */
#include "platform/base/crash/DbgHelp.h"

#include <unistd.h>

#include "platform/base/crash/CrashDumpWriter.h"
#include "platform/base/core/Error.h"
#include "platform/base/files/FileApi.h"

// The pseudo handle is the value -1 cast to a handle, and MiniDumpWriteDump compares hProcess
// against it.
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

BOOL MiniDumpWriteDump(HANDLE hProcess, DWORD ProcessId, HANDLE hFile, MINIDUMP_TYPE DumpType,
                       PMINIDUMP_EXCEPTION_INFORMATION ExceptionParam, PVOID UserStreamParam, PVOID CallbackParam) {
  if (hProcess != GetCurrentProcess() || ProcessId != static_cast<DWORD>(getpid()) || UserStreamParam != nullptr ||
      CallbackParam != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int fd = platform::FileDescriptorOf(hFile);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A null ExceptionParam gives a dump with no exception information and thread 0.
  const EXCEPTION_POINTERS* pointers = ExceptionParam != nullptr ? ExceptionParam->ExceptionPointers : nullptr;
  const DWORD thread = ExceptionParam != nullptr ? ExceptionParam->ThreadId : 0;
  const bool withData = (DumpType & MiniDumpWithDataSegs) != 0;
  return platform::CrashDumpWriter::Write(fd, pointers, thread, withData) ? TRUE : FALSE;
}
