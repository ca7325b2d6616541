/*
 * Opens the program's log in a dated folder beside the executable, and sends the errors of window
 * jobs that threw into it. InitLog cuts the executable's path after its last separator,
 * MakeLogFolder adds the dated subfolder and creates it, and only then does g_log.Init get the
 * folder.
 */
#include "app/client/ProgramLog.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/Log.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/win32.h"

namespace {

const int kThreshold = 7;
const int kSizeLimit = 104857600;  // 100 MiB a file

// A window's job that threw: its window is told it failed, and the log says why.
void LogThrownJob(const char* thread, const char* what) {
  g_log.Write(3, "[%s]a job threw: %s\n", thread, what);
}

}  // namespace

void MakeLogFolder(std::string& folder) {
  if (folder.empty()) return;
  SYSTEMTIME today;
  ::GetLocalTime(&today);
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.wYear, today.wMonth, today.wDay);
  folder += "log/Wardenfell/";
  folder += date;
  std::error_code error;
  // A failure to create the folder is kept in error and ignored, so Init still gets the path.
  std::filesystem::create_directories(platform::NativePath(folder), error);
}

void InitLog() {
  wchar_t module[MAX_PATH] = {0};
  const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::string folder = CommonTools::wstring_to_string(std::wstring(module, length));
  const size_t separator = platform::LastPathSeparator(folder);
  // With no separator the folder stays empty, MakeLogFolder returns early and Init gets an empty
  // folder.
  folder = separator == std::string::npos ? std::string() : folder.substr(0, separator + 1);
  MakeLogFolder(folder);
  g_log.Init("log", kThreshold, kSizeLimit, folder);
  g_log.Write(6, "log path dir is: %s\n", folder.c_str());
  // From here on, a window job's exception is written to this log.
  platform::WindowWorker::SetThrowReporter(&LogThrownJob);
}
