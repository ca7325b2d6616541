// Handles for the system libraries the program names, and the exports it looks up.
#include <cstring>
#include <string>

#include "platform/base/crash/DbgHelp.h"
#include "platform/base/core/Error.h"
#include "platform/base/crash/ExceptionFilter.h"
#include "platform/base/process/SystemModules.h"
#include "platform/gdi/drawing/Msimg32Exports.h"
#include "platform/user/window/Layered.h"
#include "platform/user/window/ModuleExports.h"
#include "platform/user/window/Modules.h"

#ifndef ERROR_MOD_NOT_FOUND
// Fallback definitions, used only when the included headers do not already provide these error
// codes.
#define ERROR_MOD_NOT_FOUND 126L
#endif
#ifndef ERROR_PROC_NOT_FOUND
#define ERROR_PROC_NOT_FOUND 127L
#endif

namespace {

std::wstring ModuleName(HMODULE module) {
  const wchar_t* name = platform::SystemModuleName(module);
  return name ? name : L"";
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (!lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HMODULE module = platform::SystemModuleHandle(lpLibFileName);
  if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  // A null name is forwarded instead of being rejected here, so the caller gets the same error
  // code LoadLibraryW sets.
  if (!lpLibFileName) return LoadLibraryW(nullptr);
  std::wstring wide;
  // Each byte widens to the code point of the same value, so ASCII names pass unchanged and bytes
  // 0x80 to 0xFF become U+0080 to U+00FF, as in Latin-1.
  for (const char* p = lpLibFileName; *p; ++p) wide.push_back(wchar_t(static_cast<unsigned char>(*p)));
  return LoadLibraryW(wide.c_str());
}

// Nothing is released; the result only reports whether a non-null handle was passed, so freeing
// the same handle twice still succeeds.
BOOL FreeLibrary(HMODULE hLibModule) { return hLibModule ? TRUE : FALSE; }

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  // In Win32, a name whose pointer value is below 0x10000 is an export ordinal, not a string; such
  // names are refused without being read.
  if (!lpProcName || (uintptr_t(lpProcName) >> 16) == 0) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // An unknown handle gives an empty name, which matches none of the branches below and falls
  // through to ModuleExports::Find, which returns null when the handle has no file name.
  const std::wstring module = ModuleName(hModule);
  void* address = nullptr;
  if (module == L"user32.dll" && std::strcmp(lpProcName, "SetLayeredWindowAttributes") == 0) {
    address = reinterpret_cast<void*>(&SetLayeredWindowAttributes);
  } else if (module == L"user32.dll" && std::strcmp(lpProcName, "UpdateLayeredWindow") == 0) {
    address = reinterpret_cast<void*>(&UpdateLayeredWindow);
  } else if (module == L"dbghelp.dll" && std::strcmp(lpProcName, "MiniDumpWriteDump") == 0) {
    address = reinterpret_cast<void*>(&MiniDumpWriteDump);
  } else if (module == L"kernel32.dll" && std::strcmp(lpProcName, "SetUnhandledExceptionFilter") == 0) {
    address = reinterpret_cast<void*>(&SetUnhandledExceptionFilter);
  } else if (module == L"msimg32.dll") {
    address = platform::gdi::Msimg32Export(lpProcName);
  } else {
    address = platform::user::ModuleExports::Find(hModule, lpProcName);
  }
  if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(address);
}
