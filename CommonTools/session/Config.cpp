#include "CommonTools/session/Config.h"

#include <atomic>
#include <string>

#include "CommonTools/log/LogHelper.h"
#include "CommonTools/text/Conversions.h"
#include "platform/base/files/PrivateProfile.h"

namespace CommonTools {

namespace {

const DWORD kPathBuffer = MAX_PATH + 1;
const DWORD kValueBuffer = MAX_PATH + 1;

std::wstring ConfigPath() { return get_exe_dir() + L"\\" + L"Config.ini"; }

// A file that is there yet cannot be opened for reading (a folder by that name, no right
// to read it).
bool IsReadable(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Once per process: start-up reads several keys in a row.
void LogUnreadable(const std::wstring& path) {
  static std::atomic<bool> logged{false};
  if (logged.exchange(true)) return;
  log_helper::write(2, "[read_login_config]出错，错误信息为：无法读取配置文件" + wstring_to_string(path));
}

}  // namespace

std::wstring get_exe_dir() {
  WCHAR path[kPathBuffer] = {0};
  GetModuleFileNameW(NULL, path, kPathBuffer);
  std::wstring dir(path);
  const std::wstring::size_type cut = platform::LastPathSeparator(dir);
  if (cut == std::wstring::npos) return dir;
  return dir.substr(0, cut);
}

// The value is never logged: it may be the remembered password.
BOOL write_config(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  const std::wstring path = ConfigPath();
  // The file keeps the remembered account and password.
  const BOOL written = platform::KeepProfilePrivate(path.c_str()) &&
                       WritePrivateProfileStringW(section, key, value, path.c_str());
  if (!written) {
    log_helper::write(2, "[write_config]出错，错误信息为：无法写入配置文件" + wstring_to_string(path) + "的" +
                             wstring_to_string(section ? section : L"") + "/" + wstring_to_string(key ? key : L""));
  }
  return written;
}

std::wstring read_login_config(LPCWSTR key) {
  const std::wstring path = ConfigPath();
  if (!PathFileExistsW(path.c_str())) return std::wstring();
  if (!IsReadable(path)) {
    LogUnreadable(path);
    return std::wstring();
  }
  WCHAR value[kValueBuffer] = {0};
  GetPrivateProfileStringW(L"LoginInfo", key, NULL, value, kValueBuffer, path.c_str());
  return value;
}

}  // namespace CommonTools
