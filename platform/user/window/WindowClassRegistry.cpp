/*
 * Keeps the process's window classes in one list that only grows. Names are matched by atom or,
 * for ASCII letters, case-insensitively. Register refuses a repeat of (name, instance) and hands
 * out atoms from a counter. Find prefers the instance's own class and falls back to a system or
 * global one. Unregister only flags a record, so pointers held by windows stay valid and a flagged
 * record is invisible to every later match.
 */
#include "platform/user/window/WindowClassRegistry.h"

#include "platform/base/core/Error.h"
#include "platform/base/process/Module.h"
#include "platform/user/window/WindowClass.h"

namespace platform::user {
namespace {

// Only A to Z are folded. Other characters, including non-ASCII letters, must match exactly.
wchar_t Fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c; }

// b must end exactly where a ends: "Edit" matches "EDIT" but not "EDITX" or "Edi".
bool SameName(const std::wstring& a, LPCWSTR b) {
  size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == 0 || Fold(a[i]) != Fold(b[i])) return false;
  }
  return b[i] == 0;
}

// A class the program registers or asks for without naming a module is its own.
HINSTANCE ProgramInstance(HINSTANCE instance) { return instance ? instance : GetModuleHandleW(nullptr); }

}  // namespace

// Allocated once and never destroyed, so the registry stays usable during static destruction.
WindowClassRegistry& WindowClassRegistry::Instance() {
  static WindowClassRegistry* registry = new WindowClassRegistry;
  return *registry;
}

bool WindowClassRegistry::Matches(const ClassRecord& record, LPCWSTR name) const {
  if (record.unregistered || !name) return false;
  // An atom name compares its low 16 bits with the record's atom.
  if (IS_INTRESOURCE(name)) return record.atom == ATOM(ULONG_PTR(name));
  return SameName(record.name, name);
}

ClassRecord* WindowClassRegistry::Register(const WNDCLASSEXW& info, bool system) {
  // Atoms and empty strings are refused as names: a class needs a real string.
  if (!info.lpszClassName || IS_INTRESOURCE(info.lpszClassName) || info.lpszClassName[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // System classes are keyed by a null instance. Program classes with a null hInstance are keyed
  // by the program module.
  const HINSTANCE instance = system ? nullptr : ProgramInstance(info.hInstance);
  for (const auto& record : classes_) {
    if (Matches(*record, info.lpszClassName) && record->instance == instance) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return nullptr;
    }
  }
  auto record = std::make_unique<ClassRecord>();
  record->name = info.lpszClassName;
  // Atoms run upward from 0xC000, one per registration. A class registered again after being
  // unregistered gets a new atom.
  record->atom = nextAtom_++;
  record->instance = instance;
  // A non-system global class reports hInstance exactly as passed, even null, while it is still
  // keyed by the resolved module.
  record->reportedInstance = (info.style & CS_GLOBALCLASS) && !system ? info.hInstance : instance;
  record->style = info.style;
  record->proc = info.lpfnWndProc;
  record->clsExtra = info.cbClsExtra > 0 ? info.cbClsExtra : 0;
  record->wndExtra = info.cbWndExtra > 0 ? info.cbWndExtra : 0;
  record->icon = info.hIcon;
  record->cursor = info.hCursor;
  record->background = info.hbrBackground;
  if (info.lpszMenuName && !IS_INTRESOURCE(info.lpszMenuName)) record->menuName = info.lpszMenuName;
  record->system = system;
  record->extra.assign(size_t(record->clsExtra), 0);
  record->iconSmall = info.hIconSm;
  classes_.push_back(std::move(record));
  return classes_.back().get();
}

ClassRecord* WindowClassRegistry::Find(LPCWSTR name, HINSTANCE instance) {
  instance = ProgramInstance(instance);
  ClassRecord* fallback = nullptr;
  for (const auto& record : classes_) {
    if (!Matches(*record, name)) continue;
    // An exact instance match wins at once. Otherwise the last matching system or global record
    // seen is returned.
    if (record->instance == instance) return record.get();
    if (record->system || (record->style & CS_GLOBALCLASS)) fallback = record.get();
  }
  return fallback;
}

ClassRecord* WindowClassRegistry::FindShared(LPCWSTR name) {
  for (const auto& record : classes_) {
    if (Matches(*record, name) && (record->system || (record->style & CS_GLOBALCLASS))) return record.get();
  }
  return nullptr;
}

bool WindowClassRegistry::Unregister(LPCWSTR name, HINSTANCE instance) {
  instance = ProgramInstance(instance);
  for (const auto& record : classes_) {
    // System classes can never be unregistered. Because Matches skips flagged records, a second
    // unregister fails with ERROR_CLASS_DOES_NOT_EXIST.
    if (!Matches(*record, name) || record->instance != instance || record->system) continue;
    if (record->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return false;
    }
    record->unregistered = true;
    return true;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return false;
}

}  // namespace platform::user
