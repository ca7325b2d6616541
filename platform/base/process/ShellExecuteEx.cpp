/*
 * Adapts ShellExecuteW to the structure form. It checks that the caller's structure reaches
 * hInstApp, forwards the fields, stores the raw result and turns any result of 32 or below into
 * FALSE with a Win32 error chosen by ErrorOf.
 */
#include "platform/base/process/ShellExecuteEx.h"

#include <cstddef>

#include "platform/base/core/Error.h"
#include "platform/base/process/Shell.h"

namespace {

// The size a caller's structure must have for every field read or written here.
const size_t kCoveredSize = offsetof(SHELLEXECUTEINFOW, hInstApp) + sizeof(HINSTANCE);

DWORD ErrorOf(INT_PTR code) {
  switch (code) {
    case SE_ERR_FNF:
      return ERROR_FILE_NOT_FOUND;
    case SE_ERR_PNF:
      return ERROR_PATH_NOT_FOUND;
    case SE_ERR_OOM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_NOASSOC:
      return ERROR_NO_ASSOCIATION;
    default:
      // SE_ERR_ACCESSDENIED lands here, along with any value a hook returns that is not listed.
      return ERROR_ACCESS_DENIED;
  }
}

}  // namespace

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* pExecInfo) {
  // cbSize must reach the end of hInstApp, the last field written. A smaller structure fails
  // before anything is started.
  if (pExecInfo == nullptr || pExecInfo->cbSize < kCoveredSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const HINSTANCE result = ShellExecuteW(pExecInfo->hwnd, pExecInfo->lpVerb, pExecInfo->lpFile,
                                         pExecInfo->lpParameters, pExecInfo->lpDirectory, pExecInfo->nShow);
  // Written on failure too, so a caller can still read the SE_ERR code.
  pExecInfo->hInstApp = result;
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code > 32) return TRUE;
  SetLastError(ErrorOf(code));
  return FALSE;
}
