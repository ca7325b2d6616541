// Registering and reading window classes.
#include <cwchar>

#include "platform/base/core/Error.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/window/WindowClass.h"
#include "platform/user/window/WindowClassRegistry.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;

namespace {

// Shared by both register calls. Negative extra-byte counts are refused before the lock is taken.
// On other failures the registry sets the last error and 0 comes back.
ATOM Register(const WNDCLASSEXW& info) {
  if (info.cbClsExtra < 0 || info.cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SystemClasses::Ensure();
  Guard guard = UserLock::Acquire();
  // false marks the class as the program's own, so the registry resolves a null hInstance to the
  // program module.
  ClassRecord* record = WindowClassRegistry::Instance().Register(info, false);
  return record ? record->atom : 0;
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx) {
  // A size that does not cover the fields is a caller's mistake, not a short form.
  if (!lpwcx || lpwcx->cbSize != sizeof(WNDCLASSEXW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*lpwcx);
}

// The fields are copied into the extended form. hIconSm stays null from value-initialisation, so a
// class registered this way has no small icon.
ATOM RegisterClassW(const WNDCLASSW* lpWndClass) {
  if (!lpWndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW ex{};
  ex.cbSize = sizeof(ex);
  ex.style = lpWndClass->style;
  ex.lpfnWndProc = lpWndClass->lpfnWndProc;
  ex.cbClsExtra = lpWndClass->cbClsExtra;
  ex.cbWndExtra = lpWndClass->cbWndExtra;
  ex.hInstance = lpWndClass->hInstance;
  ex.hIcon = lpWndClass->hIcon;
  ex.hCursor = lpWndClass->hCursor;
  ex.hbrBackground = lpWndClass->hbrBackground;
  ex.lpszMenuName = lpWndClass->lpszMenuName;
  ex.lpszClassName = lpWndClass->lpszClassName;
  return Register(ex);
}

// Fails while any window of the class exists. Success only marks the record, and later look-ups
// then skip it.
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
  Guard guard = UserLock::Acquire();
  return WindowClassRegistry::Instance().Unregister(lpClassName, hInstance) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx) {
  SystemClasses::Ensure();
  Guard guard = UserLock::Acquire();
  // Without a module only the classes every module shares are found.
  WindowClassRegistry& registry = WindowClassRegistry::Instance();
  // With a module, the look-up finds that module's own class or else a system or global one. A
  // null module is not mapped to the program here, unlike in Find.
  ClassRecord* record = hInstance ? registry.Find(lpszClass, hInstance) : registry.FindShared(lpszClass);
  // A null output pointer is reported as a missing class too.
  if (!record || !lpwcx) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  record->FillInfo(lpwcx);
  return record->atom;  // non-zero, as Windows answers
}

// A null lpWndClass fails without a last error. Every field is copied back except cbSize and
// hIconSm, which WNDCLASSW lacks.
BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass) {
  WNDCLASSEXW ex{};
  ex.cbSize = sizeof(ex);
  const BOOL atom = lpWndClass ? GetClassInfoExW(hInstance, lpClassName, &ex) : FALSE;
  if (!atom) return FALSE;
  lpWndClass->style = ex.style;
  lpWndClass->lpfnWndProc = ex.lpfnWndProc;
  lpWndClass->cbClsExtra = ex.cbClsExtra;
  lpWndClass->cbWndExtra = ex.cbWndExtra;
  lpWndClass->hInstance = ex.hInstance;
  lpWndClass->hIcon = ex.hIcon;
  lpWndClass->hCursor = ex.hCursor;
  lpWndClass->hbrBackground = ex.hbrBackground;
  lpWndClass->lpszMenuName = ex.lpszMenuName;
  lpWndClass->lpszClassName = ex.lpszClassName;
  return atom;
}

// Copies at most nMaxCount-1 characters and always terminates the string. For example, "Button"
// with nMaxCount 4 gives "But" and returns 3. A bad handle returns 0 without a last error.
int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || !w->cls || !lpClassName || nMaxCount <= 0) return 0;
  const std::wstring& name = w->cls->name;
  const size_t n = std::min(name.size(), size_t(nMaxCount - 1));
  std::wmemcpy(lpClassName, name.c_str(), n);
  lpClassName[n] = 0;
  return int(n);
}

namespace {

// Lock held: a class value by index, negative for the fixed ones, else the class's
// extra bytes (`size` of them).
bool ReadClassLong(const ClassRecord& c, int index, size_t size, LONG_PTR* value) {
  // The fixed indices are read from the record's fields whatever `size` is. GCLP_HMODULE gives the
  // instance as reported at registration, not the one the class is keyed by.
  switch (index) {
    case GCLP_HBRBACKGROUND: *value = LONG_PTR(c.background); return true;
    case GCLP_HCURSOR: *value = LONG_PTR(c.cursor); return true;
    case GCLP_HICON: *value = LONG_PTR(c.icon); return true;
    case GCLP_HICONSM: *value = LONG_PTR(c.iconSmall); return true;
    case GCLP_HMODULE: *value = LONG_PTR(c.reportedInstance); return true;
    case GCLP_WNDPROC: *value = LONG_PTR(c.proc); return true;
    case GCL_STYLE: *value = LONG_PTR(c.style); return true;
    case GCL_CBWNDEXTRA: *value = c.wndExtra; return true;
    case GCL_CBCLSEXTRA: *value = c.clsExtra; return true;
    case GCW_ATOM: *value = c.atom; return true;
    default: return c.ReadExtra(index, size, value);
  }
}

// Only six fixed values can be written here. Every other index, including the read-only fixed ones
// such as the atom or extra counts, is handed to WriteExtra.
bool WriteClassLong(ClassRecord& c, int index, size_t size, LONG_PTR value) {
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = HBRUSH(value); return true;
    case GCLP_HCURSOR: c.cursor = HCURSOR(value); return true;
    case GCLP_HICON: c.icon = HICON(value); return true;
    case GCLP_HICONSM: c.iconSmall = HICON(value); return true;
    case GCLP_WNDPROC: c.proc = WNDPROC(value); return true;
    case GCL_STYLE: c.style = UINT(value); return true;
    default: return c.WriteExtra(index, size, value);
  }
}

// Passes 0 as WithWindow's fallback for a handle that does not resolve. A class without a record,
// or an index the class cannot read, sets ERROR_INVALID_INDEX.
LONG_PTR GetClassValue(HWND hWnd, int nIndex, size_t size) {
  return WithWindow(hWnd, LONG_PTR(0), [nIndex, size](WindowObject* w) -> LONG_PTR {
    LONG_PTR value = 0;
    if (!w->cls || !ReadClassLong(*w->cls, nIndex, size, &value)) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    return value;
  });
}

}  // namespace

// The size decides how wide a read from the extra bytes is: LONG_PTR here, LONG in GetClassLongW.
ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex) { return ULONG_PTR(GetClassValue(hWnd, nIndex, sizeof(LONG_PTR))); }

DWORD GetClassLongW(HWND hWnd, int nIndex) { return DWORD(GetClassValue(hWnd, nIndex, sizeof(LONG))); }

// The old value is read first, so an index that cannot be read fails before anything is written. A
// result of 0 can mean failure or an old value of 0; only the last error tells them apart.
ULONG_PTR SetClassLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return WithWindow(hWnd, ULONG_PTR(0), [nIndex, dwNewLong](WindowObject* w) -> ULONG_PTR {
    LONG_PTR old = 0;
    if (!w->cls || !ReadClassLong(*w->cls, nIndex, sizeof(LONG_PTR), &old) ||
        !WriteClassLong(*w->cls, nIndex, sizeof(LONG_PTR), dwNewLong)) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    return ULONG_PTR(old);
  });
}

// dwNewLong is sign-extended to LONG_PTR on its way to WriteClassLong, and the old value is
// truncated to DWORD.
DWORD SetClassLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
  return WithWindow(hWnd, DWORD(0), [nIndex, dwNewLong](WindowObject* w) -> DWORD {
    LONG_PTR old = 0;
    if (!w->cls || !ReadClassLong(*w->cls, nIndex, sizeof(LONG), &old) ||
        !WriteClassLong(*w->cls, nIndex, sizeof(LONG), dwNewLong)) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    return DWORD(old);
  });
}
